#pragma once

#include "MixerLedger.h"
#include "ProcessIdentity.h"

#include <functional>
#include <string>

// The mixer ledger of all the user's running programs, in the file
// "mixer-levels" of the folder "soundlab" in the user's runtime folder
// ($XDG_RUNTIME_DIR), changed under a lock. The folder and the file are the
// user's own and no one else may write them; links are not followed.
class MixerLedgerFile {
public:
    // `folder` empty: the one in the runtime folder. `alive` tells which
    // holders still run.
    explicit MixerLedgerFile(std::string folder = {}, MixerLedger::Alive alive = ProcessAlive);

    // Runs `change` on the ledger, with the holders that no longer run
    // forgotten, and keeps what it made of it. The lock is held throughout,
    // so what `change` does on the devices is in step with the ledger. A
    // file that holds no ledger counts as an empty one. Where no file can be
    // used, `change` gets an empty ledger that is not kept, and the result
    // is false.
    bool Update(const std::function<void(MixerLedger&)>& change);

    const std::string& folder() const { return folder_; }

private:
    int openLocked() const;

    std::string folder_;
    MixerLedger::Alive alive_;
};
