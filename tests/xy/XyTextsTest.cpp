// The readings as the XY window writes them: its Czech texts, and the
// class's log, line by line.
#include "XyTexts.h"
#include "XyLog.h"

#include <gtest/gtest.h>

namespace {

using namespace duoscope;

// The RC low-pass at its corner, read well.
XyReadings Corner() {
    // The values describe one consistent situation, so change them together: 11.42 frames at 44.1
    // per millisecond is 0.25896 ms, 91.49 frames is one 482 Hz period of 2.0746 ms, and
    // asin(211.3 / 299.2) is 44.93°.
    XyReadings r;
    // Pointers let the loop write into r itself; a list of plain readings would hold copies.
    for (ChannelReading* c : {&r.left, &r.right}) {
        c->kind = Fundamental::Kind::Periodic;
        c->hz = 482.0;
    }
    r.left.rmsMillivolts = 211.55;
    r.right.rmsMillivolts = 298.908;
    r.bothPeriodic = true;
    r.ratio = 1.0;
    r.fraction = {1, 1, 0.0};
    r.onFraction = true;
    r.turningHz = 0.0;
    // 211.55 / 298.908 would round to 0.7077, while the log test expects 0.7078, so that cell has
    // to come from this field and not from the two levels.
    r.amplitudeRatio = 0.70776;
    r.ratioDb = -3.0013;
    r.sameFrequency = true;
    r.commonHz = 482.0;
    r.phaseDegrees = -44.983;
    r.phaseSteady = true;
    r.figureRead = true;
    r.y0Millivolts = 211.3;
    r.yMaxMillivolts = 299.2;
    r.figureDegrees = 44.93;
    r.delay = {true, 11.42, 0.98, 91.49};
    r.delayMilliseconds = 0.25896;
    r.repeatMilliseconds = 2.0746;
    return r;
}

TEST(XyTexts, ReadingsInCzech) {
    const XyTexts t = DescribeReadings(Corner());
    // The window's texts use a decimal comma and the typographic minus, which is a different
    // character from the ASCII hyphen in the log's numbers.
    EXPECT_EQ(t.phase, "−45,0°");
    // The figure's angle comes without a sign, although the phase of the same reading is negative.
    EXPECT_EQ(t.figurePhase, "44,9° (y0 = 211,3 mV, ymax = 299,2 mV)");
    EXPECT_EQ(t.amplitudeRatio, "0,708 (−3,00 dB)");
    EXPECT_EQ(t.levels, "UL = 211,6 mV, UR = 298,9 mV");
    EXPECT_EQ(t.frequencies, "fL = 482,00 Hz, fR = 482,00 Hz");
    EXPECT_EQ(t.fraction, "fL : fR = 1 : 1");
    EXPECT_EQ(t.turning, "obrazec stojí");
    // A positive delay means L comes later, which agrees with the negative phase: 0.26 of 2.07 ms
    // is about 45° of lag.
    EXPECT_EQ(t.delay, "+0,26 ms: L přichází později než R (signál se opakuje po 2,07 ms, "
                       "zpoždění je určeno jen do celých period)");
    EXPECT_EQ(t.status, "");
}

// A doubtful value carries "(?)" and the status says why; what cannot be
// read is a dash.
TEST(XyTexts, DoubtsAreMarked) {
    XyReadings r = Corner();
    r.phaseSteady = false;
    r.left.clipped = true;
    // delayMilliseconds still holds 0.25896, so the dash must follow from found and not from the
    // number.
    r.delay.found = false;
    XyTexts t = DescribeReadings(r);
    EXPECT_EQ(t.phase, "−45,0° (?)");
    EXPECT_EQ(t.amplitudeRatio, "0,708 (−3,00 dB) (?)");
    EXPECT_EQ(t.delay, "–");
    EXPECT_EQ(t.status, "Signál L je přebuzený: vzorky dosahují hranice rozsahu vstupu. Fáze se "
                        "během záznamu mění: obrazec se otáčí. Signály L a R si nejsou podobné: "
                        "zpoždění nelze určit.");

    // Starting again from Corner() clears the doubts set above, so the next status holds only its
    // own sentence.
    r = Corner();
    r.left.hz = 150.3;
    r.right.hz = 100.0;
    r.ratio = 1.503;
    r.fraction = {3, 2, 0.002};
    r.onFraction = false;
    // The numbers fit together: 2 · 150.3 − 3 · 100 = 0.6 Hz, and 1 / 0.6 gives the 1.7 s per turn
    // expected below.
    r.turningHz = 0.6;
    r.sameFrequency = false;
    // repeatMilliseconds keeps its 2.0746 from Corner(), yet the expected text has no note about
    // repeating.
    r.delay = {true, -5.0, 0.5, 0.0};
    r.delayMilliseconds = -5.0 / 44.1;
    t = DescribeReadings(r);
    EXPECT_EQ(t.phase, "–");
    EXPECT_EQ(t.figurePhase, "–");
    EXPECT_EQ(t.fraction, "fL : fR = 1,5030 (blízko 3 : 2)");
    EXPECT_EQ(t.turning, "jedna otočka za 1,7 s");
    EXPECT_EQ(t.delay, "−0,11 ms: L přichází dříve než R (?)");
    // A delay that prints as 0,00 loses its sign and its direction. The frame count is still −5,
    // so the wording follows the milliseconds. The status checked next belongs to the earlier t,
    // described before this change.
    r.delayMilliseconds = 0.004;
    EXPECT_EQ(DescribeReadings(r).delay, "0,00 ms: L a R přicházejí současně (?)");
    EXPECT_EQ(t.status, "Frekvence L a R se liší: fáze mezi nimi nemá jednu hodnotu.");

    // hz stays at 150.3, so the dash for fL must come from the kind. The sentence about differing
    // frequencies gives way to the one about the missing period.
    r.left.kind = Fundamental::Kind::None;
    r.bothPeriodic = false;
    t = DescribeReadings(r);
    EXPECT_EQ(t.frequencies, "fL = –, fR = 100,00 Hz");
    EXPECT_EQ(t.amplitudeRatio, "–");
    EXPECT_EQ(t.status, "Signál L nemá periodický průběh (ticho, šum nebo příliš vysoká "
                        "frekvence).");
}

TEST(XyLog, OneLinePerReadingUnderItsHeader) {
    XyReadings r = Corner();
    EXPECT_EQ(XyLogHeader(), "čas,fL [Hz],fR [Hz],UL [mV],UR [mV],UL/UR,UL/UR [dB],fáze [°],"
                             "fáze z obrazce [°],fL:fR,zpoždění L za R [ms],poznámka\n");
    const XyLogCells row = XyLogRow(r, "2027-01-03 10:26:50", "");
    const std::string line = XyLogLine(row);
    // Commas separate the cells, so numbers keep decimal points here. The empty note still has its
    // place, hence the comma at the end.
    EXPECT_EQ(line, "2027-01-03 10:26:50,482.00,482.00,211.550,298.908,0.7078,-3.00,-44.98,44.9,"
                    "1:1,0.259,\n");
    // Unreadable values become empty cells, never dashes or zeros, so the later columns stay in
    // place. bothPeriodic remains true, and the amplitude ratio is still written.
    r.sameFrequency = false;
    r.onFraction = false;
    r.delay.found = false;
    r.left.kind = Fundamental::Kind::None;
    // The note holds a comma and quotes, so its cell is enclosed in quotes and the inner ones are
    // doubled.
    const XyLogCells odd = XyLogRow(r, "t", "L je \"přebuzený\", R ne");
    EXPECT_EQ(XyLogLine(odd),
              "t,,482.00,,298.908,0.7078,-3.00,,,,,\"L je \"\"přebuzený\"\", R ne\"\n");

    // nullopt stands for no log yet, and the header is then written first; an empty text is
    // treated the same way further down.
    const auto first = AppendToXyLog(std::nullopt, row);
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, XyLogHeader() + line);
    // The header is not counted as a line.
    EXPECT_EQ(XyLogLines(*first), 1);
    const auto second = AppendToXyLog(std::string_view(*first), row);
    ASSERT_TRUE(second);
    EXPECT_EQ(*second, XyLogHeader() + line + line);
    EXPECT_EQ(XyLogLines(*second), 2);
    // A log whose last line lost its end gets it back before the next.
    std::string cut(XyLogHeader());
    // Without the added line end, the new row would run on from the x and spoil both lines.
    cut += 'x';
    std::string mended = cut;
    mended += '\n';
    mended += line;
    EXPECT_EQ(*AppendToXyLog(std::string_view(cut), row), mended);
    EXPECT_EQ(*AppendToXyLog(std::string_view(""), row), *first);
    // Some other file is never written over.
    EXPECT_FALSE(AppendToXyLog(std::string_view("f [Hz],UL [mV]\n1,2\n"), row));
    EXPECT_FALSE(XyLogLines("a,b\n"));

    // For the clipboard: tabs between the cells, none inside them, numbers
    // with the desktop's decimal.
    EXPECT_EQ(XyLogTabs({row, odd}, ','),
              "čas\tfL [Hz]\tfR [Hz]\tUL [mV]\tUR [mV]\tUL/UR\tUL/UR [dB]\tfáze [°]\t"
              "fáze z obrazce [°]\tfL:fR\tzpoždění L za R [ms]\tpoznámka\n"
              "2027-01-03 10:26:50\t482,00\t482,00\t211,550\t298,908\t0,7078\t-3,00\t-44,98\t"
              "44,9\t1:1\t0,259\t\n"
              "t\t\t482,00\t\t298,908\t0,7078\t-3,00\t\t\t\t\tL je \"přebuzený\", R ne\n");
    // As the window's table shows them: decimal commas, the minus sign.
    const XyLogCells shown = XyLogShown(row);
    // The hyphens of the date must survive, while the one in -3.00 becomes a minus sign.
    EXPECT_EQ(shown[0], "2027-01-03 10:26:50");
    EXPECT_EQ(shown[6], "−3,00");
    EXPECT_EQ(shown[9], "1 : 1");
    EXPECT_EQ(shown[10], "0,259");
}

// "CSV pro tabulkový procesor": semicolons and decimal commas, from the
// header on; a log goes on in the style its header has, whatever the style
// asked for a new one.
TEST(XyLog, SpreadsheetStyleKeepsToItself) {
    // The note contains the semicolon, so this style has to quote it. The row itself is
    // independent of style; separator and decimal are chosen when the line is written.
    const XyLogCells row = XyLogRow(Corner(), "2027-01-03 10:26:50", "L; R");
    EXPECT_EQ(XyLogHeader(kXyLogSpreadsheet),
              "čas;fL [Hz];fR [Hz];UL [mV];UR [mV];UL/UR;UL/UR [dB];fáze [°];"
              "fáze z obrazce [°];fL:fR;zpoždění L za R [ms];poznámka\n");
    const std::string line = XyLogLine(row, kXyLogSpreadsheet);
    EXPECT_EQ(line, "2027-01-03 10:26:50;482,00;482,00;211,550;298,908;0,7078;-3,00;-44,98;"
                    "44,9;1:1;0,259;\"L; R\"\n");
    const auto first = AppendToXyLog(std::nullopt, row, kXyLogSpreadsheet);
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, XyLogHeader(kXyLogSpreadsheet) + line);
    EXPECT_EQ(XyLogStyleOf(*first), kXyLogSpreadsheet);
    // The requested style loses to the header's. Mixed styles would break the columns: 482,00 in a
    // comma log would read as two cells.
    EXPECT_EQ(*AppendToXyLog(std::string_view(*first), row, kXyLogFile), *first + line);
    EXPECT_EQ(XyLogLines(*first), 1);
    // The same rule in the other direction: a comma log stays one when the spreadsheet style is
    // asked for.
    const auto file = AppendToXyLog(std::nullopt, row);
    EXPECT_EQ(*AppendToXyLog(std::string_view(*file), row, kXyLogSpreadsheet),
              *file + XyLogLine(row));
}

} // namespace
