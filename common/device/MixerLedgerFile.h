#pragma once

#include "LedgerProblem.h"
#include "MixerLedger.h"
#include "ProcessIdentity.h"

#include <functional>
#include <string>
#include <vector>

// The mixer ledger of all the user's running programs, in the file
// "mixer-levels" of the folder "soundlab" in the user's runtime folder
// ($XDG_RUNTIME_DIR), changed under a lock. The folder and the file are the
// user's own and no one else may write them; links are not followed.
//
// A place that is not safe (a link, a pipe or a folder under the file's
// name, another user's folder, one that others may write) is left as it
// is, and the ledger is kept in the first safe one of "soundlab.2" and
// "soundlab.3" beside it, which every program picks alike; each program
// says so once.
class MixerLedgerFile {
public:
    // What a program says about places that cannot be used, in Czech
    // (LedgerProblemsText); once for each text.
    using Report = std::function<void(const std::string& text)>;

    // `folder` empty: the one in the runtime folder. `alive` tells which
    // holders still run.
    explicit MixerLedgerFile(std::string folder = {}, MixerLedger::Alive alive = ProcessAlive,
                             Report report = {});

    // Runs `change` on the ledger, with the holders that no longer run
    // forgotten, and keeps what it made of it. The lock is held throughout,
    // so what `change` does on the devices is in step with the ledger. A
    // file that holds no ledger counts as an empty one. Where no file can be
    // used, `change` gets an empty ledger that is not kept, and the result
    // is false.
    bool Update(const std::function<void(MixerLedger&)>& change);

    const std::string& folder() const { return folder_; }
    // The file the last Update used; empty when it found none.
    const std::string& path() const { return path_; }

private:
    int openLocked();
    void tell(const std::vector<LedgerProblem>& problems);

    std::string folder_;
    MixerLedger::Alive alive_;
    Report report_;
    std::string path_;
    std::vector<std::string> told_;
};
