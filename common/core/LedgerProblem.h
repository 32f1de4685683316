#pragma once

#include <string>
#include <vector>

// Why a place of the mixer ledger that the running programs share cannot
// be used safely: what bears the folder's or the file's name, and why it
// is not the user's own private folder or file.
struct LedgerProblem {
    enum class Kind {
        Link,      // a symbolic link
        NotFolder, // where the folder should be, something else
        Folder,    // where the file should be, a folder
        Pipe,      // a pipe (FIFO)
        Device,    // a device node
        Socket,    // a socket
        Owner,     // another user's, `owner`
        Writable,  // others may write it: `mode`
        System,    // a call failed with `error`
    };

    Kind kind = Kind::System;
    std::string path;
    unsigned owner = 0;
    unsigned mode = 0;
    int error = 0;

    bool operator==(const LedgerProblem&) const = default;
};

// "PATH je symbolický odkaz", "PATH má práva 0666: zapisovat smějí i jiní
// uživatelé".
std::string LedgerProblemText(const LedgerProblem& problem);

// What a program tells once, in Czech: which places were of no use and
// where the ledger is kept instead (`used`), or, with `used` empty, that
// each program puts back only its own level.
std::string LedgerProblemsText(const std::vector<LedgerProblem>& problems, const std::string& used);
