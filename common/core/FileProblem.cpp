/*
 * Puts a FileProblem into words: a failed call goes through CzechErrno, the other kinds have fixed
 * phrases. The stage plays no part in the text.
 */
#include "FileProblem.h"

#include "CzechErrno.h"

std::string FileProblemReason(const FileProblem& problem) {
    switch (problem.kind) {
    case FileProblem::Kind::System:
        return CzechErrno(problem.error);
    case FileProblem::Kind::Pipe:
        return "je to roura (FIFO), ne soubor";
    case FileProblem::Kind::Device:
        return "je to zařízení, ne soubor";
    case FileProblem::Kind::Socket:
        return "je to soket, ne soubor";
    case FileProblem::Kind::NotProduced:
        return "obsah souboru se nepodařilo vytvořit";
    }
    // Reached only by a kind outside the enumeration, as each case returns.
    return {};
}

std::string FileProblemText(std::string_view path, const FileProblem& problem) {
    return "Soubor " + std::string(path) + " nelze zapsat: " + FileProblemReason(problem);
}
