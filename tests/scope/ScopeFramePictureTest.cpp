// The window's frames leave the picture and the readouts as frames that
// measure and draw everything, one after the other, leave them: those that
// show their block again too.
#include "Canvas.h"
#include "Capture.h"
#include "FrameMeasurement.h"
#include "ScopeFormFixture.h"
#include "ScreenFrame.h"
#include "Signals.h"
#include "TimeBase.h"
#include "Traces.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace duoscope;
using testsignals::Sine;
using Samples = std::vector<std::int16_t>;

class ScopeFramePicture : public ScopeFormFixture {
protected:
    void SetUp() override {
        ScopeFormFixture::SetUp();
        *drawn = s();
        canvas.resize(form->canvas()->size());
        canvas.setTextFont(ScreenFont());
        Clear();
    }

    void Deliver(const Samples& right, const Samples& left) {
        const Samples v = testsignals::Stereo(right, left);
        recorder.deliver(v);
        AudioIn1BufferFilled(*drawn, v.data(), static_cast<int>(2 * v.size()));
    }
    void Set(const std::function<void(ScopeState&)>& change) {
        change(s());
        change(*drawn);
    }
    // As "mazání" and a resize do.
    void Clear() {
        form->canvas()->clear();
        canvas.clear();
    }

    // The idle pass's frame (after its grid) or a frame alone; beside it
    // the whole frame, drawn on the second canvas.
    void Frame(bool idle) {
        if (idle)
            form->MyIdleEvent();
        else
            form->RunFrame();
        if (idle)
            DrawGrid(canvas, *drawn);
        FrameReadouts r;
        MeasureFrame(*drawn, kRangeBoxAutomatic, kRangeBoxAutomatic, r);
        if (r.leftRange.changed || r.rightRange.changed)
            canvas.clear();
        const TriggerChannel trigger = PickTriggerChannel(*drawn, kTriggerAutomatic);
        if (trigger != TriggerChannel::None) {
            ApplyTimeBase(canvas, *drawn, trigger, kComboBox1Automatic);
            DrawScales(canvas, *drawn, kComboBox1Automatic, kTriggerAutomatic);
            DrawTriggeredTraces(canvas, *drawn, trigger);
        }
        SCOPED_TRACE(testing::Message() << "frame " << ++frames);
        EXPECT_TRUE(form->canvas()->picture() == canvas.picture());
        EXPECT_EQ(Text("Edit4"), QLatin1String(r.leftLevel.text));
        EXPECT_EQ(Text("Edit12"), QLatin1String(r.leftFrequency.text));
        EXPECT_EQ(Text("Edit1"), QLatin1String(r.rightLevel.text));
        EXPECT_EQ(Text("Edit8"), QLatin1String(r.rightFrequency.text));
    }
    void Frames() {
        for (bool idle : {true, true, false, true, true, true})
            Frame(idle);
    }

    Canvas canvas;
    std::unique_ptr<ScopeState> drawn = std::make_unique<ScopeState>();
    int frames = 0;
};

// Blocks that trigger on either channel, the same block again, the same
// tone later in its period and louder (the same time base, another trigger
// point or the same one), one that changes the time base and the ranges,
// silence, one without a positive sample; hidden traces, a cleared screen.
TEST_F(ScopeFramePicture, FramesThatShowTheirBlockAgainLeaveThePictureAsDrawingWould) {
    const struct {
        Samples right, left;
    } blocks[] = {
        {Sine(1000, 1500, 8000, 1.0), Sine(1000, 2000, 8000)},
        {Sine(1000, 1500, 8000, 1.0), Sine(1000, 2000, 8000)},
        {Sine(1000, 1500, 8000, 1.5), Sine(1000, 2000, 8000, 0.5)},
        {Sine(1000, 1600, 8000, 1.5), Sine(1000, 2100, 8000, 0.5)},
        {Sine(440, 9000, 8000), Sine(440, 1000, 8000, 2.0)},
        {Sine(50, 20000, 8000), Sine(50, 9000, 8000, 0.5)},
        {Samples(8000), Samples(8000)},
        {Sine(300, 3000, 8000), Samples(8000, -500)},
        {Sine(1000, 1500, 8000, 1.0), Sine(1000, 2000, 8000)},
    };
    for (const auto& block : blocks) {
        Deliver(block.right, block.left);
        Frames();
        Clear();
        Frames();
        Set([](ScopeState& s) { s.LeftVisible = 0; });
        Frames();
        Set([](ScopeState& s) { s.LeftVisible = 1; });
        Frames();
    }
}

} // namespace
