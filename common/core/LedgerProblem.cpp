/*
 * Builds the Czech message about ledger places that could not be used. LedgerProblemText makes one
 * clause for a problem, starting with its path; LedgerProblemsText joins the clauses and ends with
 * what is done instead.
 */
#include "LedgerProblem.h"

#include "CzechErrno.h"

#include <cstdio>

std::string LedgerProblemText(const LedgerProblem& problem) {
    const std::string& path = problem.path;
    switch (problem.kind) {
    case LedgerProblem::Kind::Link:
        return path + " je symbolický odkaz";
    case LedgerProblem::Kind::NotFolder:
        return path + " není složka";
    case LedgerProblem::Kind::Folder:
        return path + " je složka, ne soubor";
    case LedgerProblem::Kind::Pipe:
        return path + " je roura (FIFO), ne soubor";
    case LedgerProblem::Kind::Device:
        return path + " je zařízení, ne soubor";
    case LedgerProblem::Kind::Socket:
        return path + " je soket, ne soubor";
    case LedgerProblem::Kind::Owner:
        return path + " patří jinému uživateli (UID " + std::to_string(problem.owner) + ")";
    case LedgerProblem::Kind::Writable: {
        char mode[8];
        // The mask drops the file type and leaves at most four octal digits, so a mode of 0100666
        // prints as 0666 and fits the eight bytes with its terminator.
        std::snprintf(mode, sizeof mode, "%04o", problem.mode & 07777u);
        return path + " má práva " + mode + ": zapisovat smějí i jiní uživatelé";
    }
    case LedgerProblem::Kind::System:
        return path + ": " + CzechErrno(problem.error);
    }
    // Only a kind outside the enumeration gets here; the bare path still names the place.
    return path;
}

std::string LedgerProblemsText(const std::vector<LedgerProblem>& problems,
                               const std::string& used) {
    std::string text = "sdílený záznam hlasitosti nelze bezpečně použít: ";
    for (std::size_t i = 0; i < problems.size(); ++i)
        text += (i > 0 ? "; " : "") + LedgerProblemText(problems[i]);
    if (used.empty())
        text += "; každý program proto vrátí jen hlasitost, kterou sám našel";
    else
        text += "; záznam se proto vede v " + used;
    return text;
}
