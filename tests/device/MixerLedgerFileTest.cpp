// The mixer ledger in its file, with real processes behind it: the
// programs are tests/probes/ledger_holder_probe, on a device that is a file.
#include "MixerLedgerFile.h"
#include "PlantedLedgers.h"
#include "ProcessIdentity.h"

#include <QByteArray>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Runs ledger programs as real child processes and checks the level they leave on a device that is
// a file named level. Program talks to one child over pipes and returns from a step once the child
// has answered or ended, so a level read next already shows that step. The fixture names a ledger
// folder inside a scratch directory, and its Probe joins device 0 to show whether an earlier
// holder was noted. A level is a letter's upper-case code in both 16-bit halves: 'a' and 'A' both
// give 0x00410041, and the low byte reads back as the letter.
std::uint32_t WordOf(char name) {
    return 0x00010001u * static_cast<std::uint32_t>(std::toupper(name));
}

class LedgerFolder : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // Only named here, not made: the first Update has to make the folder, and tests that need
        // it sooner make it themselves.
        folder_ = dir_.filePath(QStringLiteral("soundlab")).toStdString();
    }

    std::string Path(const char* name) const { return folder_ + '/' + name; }

    // A file that cannot be opened gives an empty string, the same as an empty file.
    static std::string Slurp(const std::string& path) {
        std::ifstream in(path);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Runs an Update and says what the change found: "held" when device 0
    // had a holder, "empty" otherwise, and whether the ledger was kept.
    std::string Probe() {
        // A new object for each call, so a holder found here must have come from the disk.
        MixerLedgerFile file(folder_);
        bool held = false;
        const bool kept = file.Update([&](MixerLedger& ledger) {
            // Asked before the Join below, which would otherwise make device 0 held by this very
            // call. The joined holder is never dropped and its process is the running test, so a
            // second Probe finds "held".
            held = ledger.Held(0);
            ledger.Join(0, ThisProcess(99), {0x1234u});
        });
        return std::string(held ? "held" : "empty") + (kept ? " kept" : " not kept");
    }

    QTemporaryDir dir_;
    std::string folder_;
};

// A program of the ledger in its own process.
class Program {
public:
    bool start(const std::string& folder, std::uint32_t word) {
        // Only the error output goes through to the test's own; standard output stays in the pipe
        // that said() reads.
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QStringLiteral(SOUNDLAB_TEST_BINARY_DIR "/ledger_holder_probe"),
                       {QString::fromStdString(folder), QString::number(word)});
        return process_.waitForStarted(10000) && said("ready\n");
    }
    bool close() {
        process_.write("close\n");
        return said("closed\n") && process_.waitForFinished(30000);
    }
    // SIGKILL cannot be caught, so the child gets no chance to put its level back or to leave the
    // ledger. Waiting afterwards makes sure the process is gone before the next step.
    bool kill() {
        ::kill(static_cast<pid_t>(process_.processId()), SIGKILL);
        return process_.waitForFinished(30000);
    }

private:
    // Output is gathered in out_ and never cleared, so a line split over two reads is still found,
    // and so is one that came early. A line already seen would match again at once, which is why
    // each one waited for differs from those before it.
    bool said(const QByteArray& line) {
        // Ends when the line is there, or when no new output comes within 30 seconds or the child
        // has ended.
        while (!out_.contains(line) && process_.waitForReadyRead(30000))
            out_ += process_.readAllStandardOutput();
        return out_.contains(line);
    }

    QProcess process_;
    QByteArray out_;
};

// Processes that run, have ended, are zombies, or whose id was used again.
TEST(ProcessIdentity, AHolderIsAliveWhileItsProcessRuns) {
    const MixerLedger::Holder self = ThisProcess(1);
    EXPECT_EQ(self.pid, ::getpid());
    EXPECT_GT(self.start, 0u);
    EXPECT_TRUE(ProcessAlive(self));
    // The last number tells holders within one process apart and has no say in whether the process
    // lives.
    EXPECT_TRUE(ProcessAlive({self.pid, self.start, 2}));
    // The right id with another start time stands for an id that a later process was given.
    EXPECT_FALSE(ProcessAlive({self.pid, self.start + 1, 1}));
    // To kill() and its kin, 0 and -1 mean groups of processes rather than one, so such ids must
    // not pass as a living holder.
    EXPECT_FALSE(ProcessAlive({0, self.start, 1}));
    EXPECT_FALSE(ProcessAlive({-1, self.start, 1}));

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child sleeps until a signal ends it. Should pause() return, _exit keeps it from going on
    // with the tests as a second copy.
    if (child == 0) {
        ::pause();
        ::_exit(0);
    }
    const std::optional<std::uint64_t> start = ProcessStartTime(child);
    ASSERT_TRUE(start);
    // The child began later, but both times may fall in the same unit of the clock, so equal is
    // allowed.
    EXPECT_GE(*start, self.start);
    EXPECT_TRUE(ProcessAlive({child, *start, 1}));
    ::kill(child, SIGKILL);
    // Killed but not yet waited for: a zombie, which is no program.
    siginfo_t info{};
    // WNOWAIT waits for the death but leaves the zombie in place. A plain wait would remove it,
    // and the check below would then see a missing process instead; waitpid removes it afterwards.
    ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT), 0);
    EXPECT_FALSE(ProcessAlive({child, *start, 1}));
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    EXPECT_FALSE(ProcessAlive({child, *start, 1}));
}

// Programs in their own processes, closed ("-") or killed ("!"); "a" is
// "A" started a second time. The device's level after each step: "O" the
// one found before them.
TEST_F(LedgerFolder, ProgramsInTheirOwnProcesses) {
    // Each letter in shown is the level after the step at the same position. In "A+ B+ C+ C! A-
    // B-" the killed C leaves its level standing; A, closing next, finds C dead and puts back B,
    // the latest holder still running, and B then puts back O. In "A+ A! B+ B-" B finds A's level
    // on the device, yet ends at O.
    const struct {
        const char* steps;
        const char* shown;
    } cases[] = {
        {"A+ B+ A- B-", "A B B O"},           {"A+ B+ B- A-", "A B A O"},
        {"A+ a+ A- a-", "A A A O"},           {"A+ B+ A! B-", "A B B O"},
        {"A+ B+ C+ B! A- C-", "A B C C C O"}, {"A+ B+ C+ C! A- B-", "A B C C B O"},
        {"A+ A! B+ B-", "A A B O"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const std::string folder = dir.path().toStdString();
        const std::string level = folder + "/level";
        std::ofstream(level) << WordOf('O') << '\n';
        std::map<char, std::unique_ptr<Program>> programs;
        std::string shown;
        std::istringstream steps(c.steps);
        for (std::string step; steps >> step;) {
            // Keyed by the letter as written: 'a' and 'A' are two processes that set the same
            // word.
            auto& program = programs[step[0]];
            if (step[1] == '+') {
                program = std::make_unique<Program>();
                ASSERT_TRUE(program->start(folder, WordOf(step[0])));
            } else {
                ASSERT_TRUE(step[1] == '-' ? program->close() : program->kill());
            }
            std::uint32_t word = 0;
            // Opened anew after each step. If that fails, word stays 0, whose character is in no
            // expected row.
            std::ifstream(level) >> word;
            shown += std::string(shown.empty() ? "" : " ") + static_cast<char>(word & 0xFF);
        }
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(LedgerFolder, FolderAndFileAreTheUsersAlone) {
    EXPECT_EQ(Probe(), "empty kept");
    EXPECT_EQ(Probe(), "held kept");
    struct stat st {};
    // lstat does not follow links, so a link in the folder's place would not pass as a folder.
    ASSERT_EQ(::lstat(folder_.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(::lstat(Path("mixer-levels").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // rfind from position 0 can match only at the very start, so this asks whether the text begins
    // with the header.
    EXPECT_EQ(Slurp(Path("mixer-levels")).rfind("soundlab mixer ledger 1\n", 0), 0u);
}

// What is not a ledger is none: the next program starts a new one.
TEST_F(LedgerFolder, AFileThatHoldsNoLedgerCountsAsEmpty) {
    // The first has no header, the second breaks off inside a holder line with no "end", and the
    // third has both but carries a line of 70000 characters.
    const std::string cases[] = {
        "garbage\n",
        "soundlab mixer ledger 1\ndevice 0 original 1 2 3 4 last - seq 0\nholder 1 2",
        "soundlab mixer ledger 1\ndevice 0 original 1 2 3 4 last - seq 0\n" +
            std::string(70000, '#') + "\nend\n",
    };
    ASSERT_EQ(::mkdir(folder_.c_str(), 0700), 0);
    for (const std::string& text : cases) {
        // Truncating removes the ledger that the round before wrote, and the temporary stream is
        // closed before Probe reads the file.
        std::ofstream(Path("mixer-levels"), std::ios::trunc) << text;
        EXPECT_EQ(Probe(), "empty kept") << text.substr(0, 80);
        EXPECT_TRUE(MixerLedger::Parse(Slurp(Path("mixer-levels"))));
    }
}

// chmod comes after mkdir because the umask cuts the mode given to mkdir: under 022, 0777 would
// become 0755.
bool MakeFolder(const std::string& path, mode_t mode) {
    return ::mkdir(path.c_str(), 0700) == 0 && ::chmod(path.c_str(), mode) == 0;
}

bool MakeFile(const std::string& path, mode_t mode) {
    std::ofstream(path) << "keep\n";
    return ::chmod(path.c_str(), mode) == 0;
}

// A place that cannot be used safely is left as it is; the ledger is kept
// in the first safe place beside it, the same for every program, and each
// says so once.
TEST_F(LedgerFolder, AnUnsafePlaceIsLeftAndTheLedgerKeptBesideIt) {
    for (const planted::LedgerPlant& p : planted::LedgerPlants()) {
        SCOPED_TRACE(p.what);
        QTemporaryDir scratch;
        ASSERT_TRUE(scratch.isValid());
        const QString dir = scratch.path();
        // A plant that this system does not allow is named in the output and passed over, not
        // counted as a failure.
        if (!p.plant(dir)) {
            std::cout << "not made here: " << p.what << '\n';
            continue;
        }
        const std::string d = dir.toStdString();
        const QString before = planted::LedgerPlaces(dir);

        std::vector<std::string> told;
        MixerLedgerFile first(d + "/soundlab", ProcessAlive,
                              [&](const std::string& text) { told.push_back(text); });
        MixerLedgerFile second(d + "/soundlab");
        // Starts as true, so the false expected below can only come from the change having run.
        bool held = true;
        EXPECT_TRUE(first.Update([&](MixerLedger& ledger) {
            held = ledger.Held(0);
            ledger.Join(0, ThisProcess(1), {0x1234u});
        }));
        EXPECT_FALSE(held);
        // Another program finds what the first noted, in the same place.
        EXPECT_TRUE(second.Update([&](MixerLedger& ledger) { held = ledger.Held(0); }));
        EXPECT_TRUE(held);
        EXPECT_TRUE(first.Update([](MixerLedger& ledger) { ledger.Drop(0, ThisProcess(1)); }));
        EXPECT_EQ(first.path(), d + "/soundlab.2/mixer-levels");
        EXPECT_EQ(second.path(), first.path());
        // One report, though first has run Update twice by now.
        EXPECT_EQ(told, std::vector<std::string>{planted::LedgerReport(dir, p).toStdString()});
        EXPECT_EQ(planted::LedgerPlaces(dir).toStdString(), before.toStdString());
    }
}

// Each place that cannot be used is named; where none can, each program
// puts back its own.
TEST_F(LedgerFolder, WithNoSafePlaceEachProgramKeepsItsOwn) {
    const std::string d = dir_.path().toStdString();
    ASSERT_TRUE(MakeFolder(d + "/soundlab", 0777));
    ASSERT_TRUE(MakeFolder(d + "/soundlab.2", 0700));
    // The folder itself is in order here; the pipe in the ledger's place is what rules it out.
    ASSERT_EQ(::mkfifo((d + "/soundlab.2/mixer-levels").c_str(), 0600), 0);
    std::vector<std::string> told;
    MixerLedgerFile file(d + "/soundlab", ProcessAlive,
                         [&](const std::string& text) { told.push_back(text); });
    EXPECT_TRUE(file.Update([](MixerLedger&) {}));
    EXPECT_EQ(file.path(), d + "/soundlab.3/mixer-levels");

    // The ledger just kept there is overwritten and opened to other writers, so a place already in
    // use turns bad and none is left.
    ASSERT_TRUE(MakeFile(d + "/soundlab.3/mixer-levels", 0622));
    bool ran = false;
    // False says that nothing was kept, but the change still runs, on a ledger with no holder.
    EXPECT_FALSE(file.Update([&](MixerLedger& ledger) { ran = !ledger.Held(0); }));
    EXPECT_TRUE(ran);
    EXPECT_EQ(file.path(), "");
    const std::string problems = d + "/soundlab má práva 0777: zapisovat smějí i jiní uživatelé; " +
                                 d + "/soundlab.2/mixer-levels je roura (FIFO), ne soubor";
    // The second Update reports again because the outcome has changed, and it names the third
    // place along with the first two.
    EXPECT_EQ(told, (std::vector<std::string>{
                        "sdílený záznam hlasitosti nelze bezpečně použít: " + problems +
                            "; záznam se proto vede v " + d + "/soundlab.3/mixer-levels",
                        "sdílený záznam hlasitosti nelze bezpečně použít: " + problems + "; " + d +
                            "/soundlab.3/mixer-levels má práva 0622: zapisovat smějí i jiní "
                            "uživatelé; každý program proto vrátí jen hlasitost, kterou sám našel",
                    }));
}

// Programs in their own processes share the place beside a planted pipe
// as they share the ledger's own.
TEST_F(LedgerFolder, ProgramsShareThePlaceBesideAPlantedOne) {
    ASSERT_TRUE(MakeFolder(folder_, 0700));
    ASSERT_EQ(::mkfifo(Path("mixer-levels").c_str(), 0600), 0);
    const std::string level = folder_ + "/level";
    std::ofstream(level) << WordOf('O') << '\n';
    const auto shown = [&] {
        std::uint32_t word = 0;
        std::ifstream(level) >> word;
        return static_cast<char>(word & 0xFF);
    };
    Program a, b;
    ASSERT_TRUE(a.start(folder_, WordOf('A')));
    ASSERT_TRUE(b.start(folder_, WordOf('B')));
    EXPECT_EQ(shown(), 'B');
    ASSERT_TRUE(a.close());
    EXPECT_EQ(shown(), 'B');
    ASSERT_TRUE(b.close());
    // B found A's level when it started, so it can know O only from the ledger it shares with A.
    EXPECT_EQ(shown(), 'O');
}

// With no runtime folder there is no ledger.
TEST(LedgerRuntimeFolder, NoneWithoutAnAbsoluteRuntimeFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // An unset variable reads as null, unlike one set to nothing; the end of the test uses this to
    // unset it or put it back.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    for (const char* value : {"", "relative/folder"}) {
        qputenv("XDG_RUNTIME_DIR", value);
        MixerLedgerFile file;
        EXPECT_EQ(file.folder(), "") << value;
        bool ran = false;
        EXPECT_FALSE(file.Update([&](MixerLedger& ledger) { ran = !ledger.Held(0); }));
        EXPECT_TRUE(ran);
    }
    qputenv("XDG_RUNTIME_DIR", dir.path().toUtf8());
    EXPECT_EQ(MixerLedgerFile().folder(), dir.path().toStdString() + "/soundlab");
    if (runtime.isNull())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", runtime);
}

} // namespace
