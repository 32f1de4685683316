#pragma once

#include "PulseBurstRecorder.h"
#include "PulseMixer.h"
#include "PulseRingPlayer.h"
#include "TForm1.h"

#include <QTest>

// duoscope on the test server with the devices the program gives it.
struct LiveScope {
    PulseBurstRecorder recorder;
    PulseRingPlayer player;
    PulseMixer mixer;
    duoscope::TForm1 form{recorder, player, mixer};

    // Shows the window; false if it is never exposed.
    bool shown() {
        form.show();
        return QTest::qWaitForWindowExposed(&form);
    }
};
