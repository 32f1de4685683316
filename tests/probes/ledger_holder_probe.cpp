// A program of the mixer ledger in FOLDER (argument 1) on a device that is
// the file FOLDER/level, holding a word in decimal: it saves the level and
// sets its own word (argument 2) as a program does at start, says "ready",
// and on "close" on its input puts back, says "closed" and ends.
#include "MixerLedgerFile.h"
#include "ProcessIdentity.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

namespace {

std::string gLevel;

std::uint32_t ReadLevel() {
    std::ifstream in(gLevel);
    std::uint32_t word = 0;
    in >> word;
    return word;
}

void WriteLevel(std::uint32_t word) {
    std::ofstream(gLevel) << word << '\n';
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    const std::string folder = argv[1];
    gLevel = folder + "/level";
    const auto word = static_cast<std::uint32_t>(std::stoul(argv[2]));
    MixerLedgerFile file(folder);
    const MixerLedger::Holder self = ThisProcess(1);
    if (!file.Update([&](MixerLedger& ledger) {
            ledger.Join(0, self, {ReadLevel()});
            WriteLevel(word);
            ledger.Wrote(0, self, word);
        }))
        return 3;
    std::puts("ready");
    std::fflush(stdout);
    for (std::string line; std::getline(std::cin, line);) {
        if (line != "close")
            continue;
        file.Update([&](MixerLedger& ledger) {
            if (const auto due = ledger.Leave(0, self))
                WriteLevel(due->word);
        });
        std::puts("closed");
        return 0;
    }
    return 0;
}
