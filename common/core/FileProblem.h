#pragma once

#include <string>
#include <string_view>

// Why a file was not written.
struct FileProblem {
    enum class Kind {
        System,      // a call failed with `error`
        Pipe,        // a pipe (FIFO) bears the name
        Device,      // a device node bears the name
        Socket,      // a socket bears the name
        NotProduced, // what the file should hold could not be made
    };
    // How far the writing came: before the new file existed, while it was
    // filled, or when it took its name.
    enum class Stage { Check, Create, Write, Place };

    Kind kind = Kind::System;
    int error = 0;
    Stage stage = Stage::Check;

    bool operator==(const FileProblem&) const = default;
};

// The reason in Czech words: "na disku není místo".
std::string FileProblemReason(const FileProblem& problem);

// "Soubor PATH nelze zapsat: REASON".
std::string FileProblemText(std::string_view path, const FileProblem& problem);
