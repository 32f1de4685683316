// duoscope's stepped run and its mixer levels against the test server of
// scripts/sound-server.sh: the run is recorded from the monitor of the sink
// "cable", the levels are read back through pactl.
#include "LiveScope.h"
#include "MonitorRecorder.h"
#include "Pactl.h"
#include "TForm1.h"
#include "UnitGain.h"

#include <QAction>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Volumes = std::vector<std::uint32_t>;
// Raw volumes in channel order, by device name.
using Levels = std::map<std::string, Volumes>;

// kind: "sink" or "source".
Levels ReadLevels(const QString& kind) {
    QByteArray json;
    Levels levels;
    if (!Pactl({"-f", "json", "list", kind + "s"}, &json)) {
        ADD_FAILURE() << "pactl list " << kind.toStdString() << "s failed";
        return levels;
    }
    for (const auto& entry : QJsonDocument::fromJson(json).array()) {
        const QJsonObject o = entry.toObject();
        const QJsonObject volume = o["volume"].toObject();
        Volumes& v = levels[o["name"].toString().toStdString()];
        for (const QString& position : o["channel_map"].toString().split(','))
            v.push_back(
                static_cast<std::uint32_t>(volume[position].toObject()["value"].toInteger()));
    }
    return levels;
}

Volumes Cable() {
    return ReadLevels("sink")["cable"];
}

bool SetCable(const QStringList& volumes) {
    return Pactl(QStringList{"set-sink-volume", "cable"} + volumes);
}

class ScopeRunServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SOUNDLAB_NEED_SOUND_SERVER();
        // Unit gain from the player to the monitor, whatever an earlier test left.
        ASSERT_TRUE(SetUnitGain({kCable, kCableMonitor}));
        foundSources_ = ReadLevels("source");
    }

    void TearDown() override {
        Pactl({"set-sink-volume", "cable", "100%"});
        for (const auto& [name, volume] : foundSources_) {
            QStringList args{"set-source-volume", QString::fromStdString(name)};
            for (auto v : volume)
                args << QString::number(v);
            EXPECT_TRUE(Pactl(args)) << args.join(' ').toStdString();
        }
    }

    Levels foundSources_;
};

constexpr int kRate = 44100;
constexpr int kWindow = kRate / 20;
constexpr double kWindowSeconds = static_cast<double>(kWindow) / kRate;

// From the rising zero crossings, interpolated; 0 with fewer than three.
double WindowFrequency(const std::vector<std::int16_t>& s, std::size_t begin, std::size_t end) {
    double first = 0;
    double last = 0;
    int crossings = 0;
    for (std::size_t i = begin + 1; i < end; ++i) {
        if (s[i - 1] < 0 && s[i] >= 0) {
            last = static_cast<double>(i - 1) + -s[i - 1] / static_cast<double>(s[i] - s[i - 1]);
            if (crossings++ == 0)
                first = last;
        }
    }
    return crossings >= 3 ? kRate * (crossings - 1) / (last - first) : 0.0;
}

// The run's frequency the window holds, or 0: a window across a change
// measures something in between.
int StepOf(double hz) {
    for (int step : {100, 200, 300, 400})
        if (std::abs(hz - step) <= 2.0)
            return step;
    return 0;
}

// Consecutive windows of one step, gaps of unknown windows left out.
struct Stretch {
    int hz;
    int first;
    int last;
};

std::vector<Stretch> Stretches(const std::vector<std::int16_t>& s) {
    std::vector<Stretch> runs;
    const int windows = static_cast<int>(s.size() / kWindow);
    for (int w = 0; w < windows; ++w) {
        const int hz =
            StepOf(WindowFrequency(s, w * std::size_t{kWindow}, (w + 1) * std::size_t{kWindow}));
        if (hz == 0)
            continue;
        if (!runs.empty() && runs.back().hz == hz)
            runs.back().last = w;
        else
            runs.push_back({hz, w, w});
    }
    return runs;
}

std::string Describe(const std::vector<Stretch>& runs) {
    std::ostringstream out;
    for (const Stretch& r : runs)
        out << ' ' << r.hz << " Hz " << r.first * kWindowSeconds << "-"
            << (r.last + 1) * kWindowSeconds << " s;";
    return out.str();
}

// The change from one run to the next lies in the gap between them; its middle
// is the estimate, within one window.
double Seconds(const std::vector<Stretch>& runs, std::size_t i) {
    const double start = (runs[i - 1].last + 1 + runs[i].first) / 2.0;
    const double end = (runs[i].last + 1 + runs[i + 1].first) / 2.0;
    return (end - start) * kWindowSeconds;
}

TEST_F(ScopeRunServerTest, SteppedRunIsHeardStepByStep) {
    LiveScope scope;
    ASSERT_TRUE(scope.shown());
    duoscope::TForm1& form = scope.form;
    auto* show = form.findChild<QAction*>("zobrazit3");
    auto* start = form.findChild<QPushButton*>("Button203");
    ASSERT_TRUE(show && start);
    show->trigger();
    const struct {
        const char* edit;
        const char* text;
    } fields[] = {{"Edit206", "200"}, {"Edit216", "400"}, {"Edit223", "100"}, {"Edit222", "2"}};
    for (const auto& f : fields) {
        auto* box = form.findChild<QLineEdit*>(f.edit);
        ASSERT_TRUE(box) << f.edit;
        box->setText(f.text);
    }

    MonitorRecorder monitor(kRate);
    ASSERT_TRUE(monitor.ok()) << monitor.error();
    // Clicked from inside the recording's event loop, so the recording holds
    // the ring's last 100 Hz blocks before the first step. Steps of two
    // seconds, so that each fills a block of the ring however slow the build.
    QString textWhileRunning;
    QTimer::singleShot(0, &form, [&] {
        QTest::mouseClick(start, Qt::LeftButton);
        textWhileRunning = start->text();
    });
    const std::vector<std::int16_t> heard = RecordWhileEventsRun(monitor, 10 * kRate);
    form.close();
    ASSERT_EQ(heard.size(), 10u * kRate) << monitor.error();

    EXPECT_EQ(textWhileRunning, "stop");
    EXPECT_EQ(start->text(), "start");
    EXPECT_FALSE(form.stepTimer().isActive());

    const std::vector<Stretch> runs = Stretches(heard);
    std::vector<int> steps;
    for (const Stretch& r : runs)
        steps.push_back(r.hz);
    ASSERT_EQ(steps, (std::vector<int>{100, 200, 300, 400})) << Describe(runs);
    // How long each step sounds depends on the timer and on how busy the
    // machine is; it is reported, not judged.
    for (std::size_t i : {1u, 2u})
        RecordProperty("dwell" + std::to_string(i) + "_ms",
                       static_cast<int>(Seconds(runs, i) * 1000));
    // The run stops on its last step: no 500 Hz follows.
    EXPECT_EQ(runs.back().last, static_cast<int>(heard.size() / kWindow) - 1) << Describe(runs);
}

// Closing puts back the levels the last reset read: those found at the start,
// or those the optimum button found.
TEST_F(ScopeRunServerTest, CloseRestoresTheLevelsOfTheLastReset) {
    // Distinct source levels, 50 % among them, so a restore that mixes up or
    // rounds the auxiliary devices shows.
    for (const QStringList& args : {QStringList{"set-source-volume", "cable_in", "30001", "65536"},
                                    {"set-source-volume", "aux2", "1", "65535"},
                                    {"set-source-volume", "aux3", "32768"},
                                    {"set-source-volume", "aux4", "65536", "0"},
                                    {"set-source-volume", "aux5", "12345", "54321"}})
        ASSERT_TRUE(Pactl(args)) << args.join(' ').toStdString();

    const struct {
        const char* what;
        QStringList movedBeforeOptimum; // empty: no press
    } cases[] = {{"levels found at the start", {}}, {"levels at the press", {"70%", "30%"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(SetCable({"40%", "60%"}));
        Volumes expected = Cable();
        const Levels sources = ReadLevels("source");
        LiveScope scope;
        ASSERT_TRUE(scope.shown());
        duoscope::TForm1& form = scope.form;
        EXPECT_EQ(Cable(), (Volumes{65536, 0})) << "the start raises the first channel";
        if (!c.movedBeforeOptimum.isEmpty()) {
            ASSERT_TRUE(SetCable(c.movedBeforeOptimum));
            expected = Cable();
            auto* optimum = form.findChild<QPushButton*>("Button2");
            ASSERT_TRUE(optimum);
            QTest::mouseClick(optimum, Qt::LeftButton);
            EXPECT_EQ(Cable(), expected) << "the optimum only reads the levels";
            ASSERT_TRUE(SetCable({"10%", "10%"}));
        }
        form.close();
        EXPECT_EQ(Cable(), expected);
        EXPECT_EQ(ReadLevels("source"), sources);
    }
}

} // namespace
