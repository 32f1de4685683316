#pragma once

// duoscope on the loopback, on a clock the test moves: what the generator
// plays reaches the inputs as a lesson's cable would carry it.
#include "BenchSettings.h"
#include "FakeMixer.h"
#include "LoopbackAudio.h"
#include "TForm1.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

class LoopbackScope : public ::testing::Test {
protected:
    // The window, with the virtual circuits set to `circuits` if given.
    void Start(const BenchSettings* circuits = nullptr) {
        form = std::make_unique<duoscope::TForm1>(cable.recorder(), cable.player(), mixer);
        if (circuits != nullptr)
            form->OfferVirtualCircuits(cable, *circuits);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    // Runs the loopback and the idle loop for `seconds` in steps of 10 ms.
    void Run(double seconds) {
        for (int i = 0; i < seconds * 100; ++i) {
            now += 10'000'000;
            cable.advance();
            form->MyIdleEvent();
        }
    }

    QString Text(const char* edit) {
        return form->findChild<QLineEdit*>(QString::fromLatin1(edit))->text();
    }

    std::int64_t now = 0;
    LoopbackAudio cable{[this] { return now; }};
    FakeMixer mixer;
    std::unique_ptr<duoscope::TForm1> form;
};
