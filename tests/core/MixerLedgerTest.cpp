#include "MixerLedger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Level = MixerLedger::Level;
using Holder = MixerLedger::Holder;

// One device and the programs around it, as the ledger file sees them: the
// ledger is written out and read back at every step. Programs are named by
// letters; those with the same letter in another case are one program
// started twice ("a" sets the level "A" sets). "O" is the level found
// before any of them, "U" one the user sets by hand.
class Desk {
public:
    static std::uint32_t WordOf(char name) {
        return 0x00010001u * static_cast<std::uint32_t>(std::toupper(name));
    }
    static char NameOf(std::uint32_t word) { return static_cast<char>(word & 0xFFu); }

    // "A+" starts A: it saves and sets its level; "A-" closes it: it puts
    // back; "A!" kills it; "A~" drops its mixer without putting back; "A*"
    // saves again ("optimum"); "U=" is the user setting the level.
    void Step(const std::string& step) {
        const char name = step.at(0);
        const Holder who{100 + name, 7, 1};
        switch (step.at(1)) {
        case '+':
            Change([&](MixerLedger& l) {
                l.Join(0, who, Read());
                level_ = WordOf(name);
                l.Wrote(0, who, level_);
            });
            break;
        case '*':
            Change([&](MixerLedger& l) { l.Join(0, who, Read()); });
            break;
        case '-':
            Change([&](MixerLedger& l) {
                if (const auto due = l.Leave(0, who))
                    level_ = due->word;
            });
            break;
        case '~':
            Change([&](MixerLedger& l) { l.Drop(0, who); });
            break;
        case '!':
            dead_.insert(who.pid);
            break;
        case '=':
            level_ = WordOf(name);
            break;
        default:
            FAIL() << step;
        }
    }

    char Shown() const { return NameOf(level_); }

private:
    Level Read() const { return {level_, 3, level_ & 0xFFFFu, level_ >> 16}; }

    template <typename F> void Change(F change) {
        std::optional<MixerLedger> ledger = MixerLedger::Parse(file_);
        ASSERT_TRUE(ledger) << file_;
        ledger->Prune([this](const Holder& h) { return !dead_.count(h.pid); });
        change(*ledger);
        file_ = ledger->Format();
    }

    std::uint32_t level_ = WordOf('O');
    std::string file_ = MixerLedger().Format();
    std::set<std::int64_t> dead_;
};

std::vector<std::string> Steps(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> steps;
    for (std::string step; in >> step;)
        steps.push_back(step);
    return steps;
}

// Runs the steps and says the level after each, e.g. "A B A O".
std::string LevelsAfter(const std::string& steps) {
    Desk desk;
    std::string shown;
    for (const std::string& step : Steps(steps)) {
        desk.Step(step);
        shown += std::string(shown.empty() ? "" : " ") + desk.Shown();
    }
    return shown;
}

// Steps and the levels they leave, as LevelsAfter() tells them.
struct Story {
    const char* steps;
    const char* shown;
};

void ExpectAll(std::initializer_list<Story> stories) {
    for (const Story& s : stories)
        EXPECT_EQ(LevelsAfter(s.steps), s.shown) << s.steps;
}

// Every start and close order of two and three programs, one of them also
// started twice: while some run, the level is the one of the program
// started last among them; when none runs, the one found before the first.
TEST(MixerLedger, EveryStartAndCloseOrderEndsWithTheLevelFound) {
    for (const std::string programs : {"AB", "Aa", "ABC", "AaB", "ABa"}) {
        std::string starts = programs;
        std::sort(starts.begin(), starts.end());
        do {
            std::string closes = programs;
            std::sort(closes.begin(), closes.end());
            do {
                std::string steps;
                std::string expected;
                std::string running;
                for (char p : starts) {
                    steps += std::string(1, p) + "+ ";
                    running += p;
                    expected += std::string(1, static_cast<char>(std::toupper(p))) + ' ';
                }
                for (char p : closes) {
                    steps += std::string(1, p) + "- ";
                    running.erase(running.find(p), 1);
                    const char level = running.empty() ? 'O' : running.back();
                    expected += std::string(1, static_cast<char>(std::toupper(level))) + ' ';
                }
                expected.pop_back();
                EXPECT_EQ(LevelsAfter(steps), expected) << steps;
            } while (std::next_permutation(closes.begin(), closes.end()));
        } while (std::next_permutation(starts.begin(), starts.end()));
    }
}

TEST(MixerLedger, ProgramsThatEndWithoutPuttingBack) {
    ExpectAll({
        // Killed while another runs: the last to close still puts back.
        {"A+ B+ B! A-", "A B B O"},
        {"A+ B+ A! B-", "A B B O"},
        {"A+ a+ a! A-", "A A A O"},
        // The next close gives back the level of the one set last among
        // those that still run.
        {"A+ B+ C+ C! A- B-", "A B C C B O"},
        {"A+ B+ C+ C~ B- A-", "A B C C A O"},
        // Killed alone: the next program takes the level found before it,
        // as long as the killed one's level is still there.
        {"A+ A! B+ B-", "A A B O"},
        {"A+ B+ A! B! C+ C-", "A B B B C O"},
        // Once the user has set a level, that is the one to keep.
        {"A+ A! U= B+ B-", "A A U B U"},
        {"A+ B+ A! B! U= C+ C-", "A B B B U C U"},
    });
}

// A save made again ("optimum") by a program alone makes the level of that
// moment the one to put back, as it always did; with others running it
// leaves the level found before all of them.
TEST(MixerLedger, SavingAgain) {
    ExpectAll({
        {"A+ A* A-", "A A A"},
        {"A+ U= A* A-", "A U U U"},
        {"A+ B+ B* B- A-", "A B B A O"},
        {"A+ B+ A* A- B-", "A B B B O"},
        // Alone again once the other has closed.
        {"A+ B+ A- B* B-", "A B B B B"},
        // One that saves again without having saved before joins.
        {"A+ B* A- B-", "A A A O"},
    });
}

TEST(MixerLedger, LeavingWithoutHoldingPutsNothingBack) {
    MixerLedger ledger;
    const Holder a{10, 1, 1};
    EXPECT_EQ(ledger.Leave(0, a), std::nullopt);
    ledger.Join(0, a, {0x11112222u, 5, 100, 200});
    // Another mixer of the same process, and the same id started later.
    EXPECT_EQ(ledger.Leave(0, {10, 1, 2}), std::nullopt);
    EXPECT_EQ(ledger.Leave(0, {10, 2, 1}), std::nullopt);
    EXPECT_EQ(ledger.Leave(3, a), std::nullopt);
    EXPECT_EQ(ledger.Leave(0, a), (Level{0x11112222u, 5, 100, 200}));
    EXPECT_EQ(ledger.Leave(0, a), std::nullopt);
}

TEST(MixerLedger, WritesAndReadsItsText) {
    MixerLedger ledger;
    ledger.Join(0, {4242, 987654321012, 1}, {0x0000FFFFu, 7, 65536, 0});
    ledger.Wrote(0, {4242, 987654321012, 1}, 0xD002D000u);
    ledger.Join(0, {77, 5, 3}, {0xD002D000u, 7, 53250, 53252});
    ledger.Join(2, {77, 5, 3}, {12, MixerLedger::kNowhere, 1, 2});
    const std::string text = "soundlab mixer ledger 1\n"
                             "device 0 original 65535 7 65536 0 last 3489845248 seq 1\n"
                             "holder 4242 987654321012 1 wrote 3489845248 seq 1\n"
                             "holder 77 5 3 wrote - seq 0\n"
                             "device 2 original 12 4294967295 1 2 last - seq 0\n"
                             "holder 77 5 3 wrote - seq 0\n"
                             "end\n";
    EXPECT_EQ(ledger.Format(), text);
    const std::optional<MixerLedger> back = MixerLedger::Parse(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Format(), text);
    EXPECT_EQ(MixerLedger::Parse("soundlab mixer ledger 1\nend\n")->Format(),
              MixerLedger().Format());
}

// Whatever is not a ledger as written counts as none: nothing in it is
// ever put back.
TEST(MixerLedger, AnythingElseIsNoLedger) {
    const std::string head = "soundlab mixer ledger 1\n";
    const std::string device = "device 0 original 65535 7 65536 0 last 5 seq 2\n";
    const std::string holder = "holder 4242 98 1 wrote 5 seq 2\n";
    const std::string cases[] = {
        "",
        "\n",
        head,
        head + "end",
        head + "end\n\n",
        head + "end\nend\n",
        "soundlab mixer ledger 2\nend\n",
        head + device + holder.substr(0, 12),
        head + device + holder + "end\r\n",
        head + holder + device + "end\n",
        head + device + device + "end\n",
        head + device + holder + holder + "end\n",
        head + "device 6 original 1 2 3 4 last - seq 0\nend\n",
        head + "device -1 original 1 2 3 4 last - seq 0\nend\n",
        head + "device 0 original 4294967296 2 3 4 last - seq 0\nend\n",
        head + "device 0 original 01 2 3 4 last - seq 0\nend\n",
        head + "device 0 original +1 2 3 4 last - seq 0\nend\n",
        head + "device 0 original 1 2 3 4 last - seq 0 \nend\n",
        head + "device 0  original 1 2 3 4 last - seq 0\nend\n",
        head + "device 0 original 1 2 3 last - seq 0\nend\n",
        head + "device 0 original 1 2 3 4 first - seq 0\nend\n",
        head + device + "holder 0 98 1 wrote 5 seq 2\nend\n",
        head + device + "holder -4 98 1 wrote 5 seq 2\nend\n",
        head + device + "holder 2147483648 98 1 wrote 5 seq 2\nend\n",
        head + device + "holder 4242 98 1 wrote 5 seq 3\nend\n",
        head + device + "holder 4242 98 1 wrote - seq 2\nend\n",
        head + device + "holder 4242 98 1 wrote 5 seq 0\nend\n",
        head + device + "holder 4242 98 1 wrote x seq 2\nend\n",
        std::string("soundlab mixer ledger 1\0\nend\n", 29),
    };
    for (const std::string& text : cases)
        EXPECT_FALSE(MixerLedger::Parse(text)) << text;
    EXPECT_TRUE(MixerLedger::Parse(head + device + holder + "end\n"));
}

} // namespace
