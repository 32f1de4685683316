// The readouts follow the input on every pass, whatever was typed into them.
#include "ScopeFormFixture.h"
#include "Signals.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// 1 kHz, steady: every delivery holds the same samples.
std::vector<std::int16_t> SteadyBurst() {
    return testsignals::Stereo(testsignals::Sine(1000, 1500, 8000),
                               testsignals::Sine(1000, 2500, 8000));
}

struct TypedCase {
    const char* box;
    bool periodic; // else single sweep, where the pass only measures
};
// Test names by the box, not by the pointer's bytes.
void PrintTo(const TypedCase& c, std::ostream* os) {
    *os << c.box << (c.periodic ? " periodic" : " single");
}

class ReadoutBoxesTest : public ScopeFormFixture,
                         public ::testing::WithParamInterface<TypedCase> {};

TEST_P(ReadoutBoxesTest, TheNextPassOverwritesWhatWasTyped) {
    const TypedCase& c = GetParam();
    const std::vector<std::int16_t> burst = SteadyBurst();
    recorder.deliver(burst);
    form->MyIdleEvent();
    if (!c.periodic) {
        Click("Button3");
        ASSERT_EQ(s().PeriodicSweep, 0);
    }
    form->MyIdleEvent();
    const QString measured = Text(c.box);
    ASSERT_FALSE(measured.isEmpty());

    // The box takes the user's keys like any edit box...
    auto* box = Child<QLineEdit>(c.box);
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClicks(box, QStringLiteral("12"));
    ASSERT_EQ(Text(c.box), measured + QStringLiteral("12"));

    // ...and the next pass over the same input writes its text back.
    recorder.deliver(burst);
    form->MyIdleEvent();
    EXPECT_EQ(Text(c.box), measured);
}

INSTANTIATE_TEST_SUITE_P(EditableReadouts, ReadoutBoxesTest,
                         ::testing::Values(TypedCase{"Edit1", true}, TypedCase{"Edit8", true},
                                           TypedCase{"Edit1", false}, TypedCase{"Edit8", false}),
                         [](const ::testing::TestParamInfo<TypedCase>& info) {
                             return std::string(info.param.box) +
                                    (info.param.periodic ? "_periodic" : "_single");
                         });

} // namespace
