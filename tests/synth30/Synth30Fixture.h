/*
 * Gives each test a fresh form wired to fakes, driven through real mouse and key events. The fake
 * player's callback links the two sides: when a tone starts it reads the tone file back and copies
 * the picture, and PlayedSamples and PlayedField decode those bytes. SetUp presets the fakes, then
 * creates, activates and resizes the window, and last empties the call logs, so a test sees only
 * its own calls.
 */
#pragma once

#include "Canvas.h"
#include "FakeMixer.h"
#include "FakeTonePlayer.h"
#include "FileCalls.h"
#include "ModalBoxWatcher.h"
#include "ScrollKindBar.h"
#include "Synth30Form.h"

#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

// The window with a fake mixer and player, in a temporary current directory
// for "Vzor.wav", shown, activated, with a client area of 1024 x 700.
class Synth30Window : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        previousDir_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir_.path()));
        // Set before the window exists, as its activation reads the levels. Each device gets its
        // own value, 0x00010001 * 0x300 = 0x03000300 for device 3, so a mix-up shows.
        mixer.device(0) = 0x11112222u;
        for (int n = 1; n <= 5; ++n)
            mixer.device(n) = 0x00010001u * static_cast<std::uint32_t>(0x100 * n);
        player.onPlay = [this](const char* path) {
            std::ifstream in(path, std::ios::binary);
            playedFile.assign(std::istreambuf_iterator<char>(in), {});
            pictureAtPlay = window->canvas()->picture().copy();
        };
        window = std::make_unique<ovtone30::TForm1>(mixer, player, SystemFileCalls(),
                                                    [this] { ++fatalExits; });
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // Copied before the resize, which can rebuild the tone, so they hold only the calls up to
        // activation.
        startPlayerCalls = player.calls;
        startMixerCalls = mixer.calls();
        SetClientSize(1024, 700);
        player.calls.clear();
        mixer.calls().clear();
    }

    void TearDown() override {
        // The form works with mixer, player and the current directory, so it goes first; the
        // process then leaves the temporary directory before dir_ deletes it.
        window.reset();
        QDir::setCurrent(previousDir_);
    }

    void SetClientSize(int width, int height) {
        Canvas* canvas = window->canvas();
        // The surroundings are taken as constant: a window 20 x 60 larger than its canvas asks for
        // 1044 x 760 to get 1024 x 700.
        const QSize frame = window->size() - canvas->size();
        window->resize(width + frame.width(), height + frame.height());
        ASSERT_TRUE(QTest::qWaitFor([&] { return canvas->size() == QSize(width, height); }));
    }

    template <typename T> T* Find(const QString& name) {
        T* found = window->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    ScrollKindBar* Bar(int k) { return Find<ScrollKindBar>(QStringLiteral("ScrollBar%1").arg(k)); }
    QLineEdit* Edit(int k) { return Find<QLineEdit>(QStringLiteral("Edit%1").arg(k)); }

    // A top-level menu item, or an item of a drop-down menu, chosen by mouse.
    void Choose(const char* item) {
        QMenuBar* bar = window->menuBar();
        QAction* action = Find<QAction>(QString::fromLatin1(item));
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(action).center());
    }
    void Choose(const char* menuName, const char* item) {
        QMenuBar* bar = window->menuBar();
        QMenu* menu = Find<QMenu>(QString::fromLatin1(menuName));
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->actionGeometry(menu->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }));
        QAction* action = Find<QAction>(QString::fromLatin1(item));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    }

    // Keys go to the focused control, as a user's would.
    void PressKeyOn(QWidget* control, Qt::Key key) {
        control->setFocus();
        // Qt reports a focus widget only while one of the application's windows is active, so this
        // also catches a lost activation.
        ASSERT_EQ(QApplication::focusWidget(), control);
        QTest::keyClick(QApplication::focusWidget(), key);
    }

    const QImage& Picture() { return window->canvas()->picture(); }
    QRgb Pixel(int x, int y) { return Picture().pixel(x, y); }

    // What the player was handed last.
    ToneSamples PlayedSamples() const {
        ToneSamples s{};
        if (playedFile.size() != kToneFileSize)
            return s;
        // Low byte first from byte 48, so sample 1 is bytes 50 and 51. Without the uint8_t casts a
        // negative char would overwrite the high byte.
        for (std::size_t i = 0; i < s.size(); ++i)
            s[i] =
                static_cast<std::int16_t>(static_cast<std::uint8_t>(playedFile[48 + 2 * i]) |
                                          static_cast<std::uint8_t>(playedFile[49 + 2 * i]) << 8);
        return s;
    }
    // Four bytes, lowest first: F0 55 00 00 gives 0x55F0 = 22000. Bytes past the end count as
    // zero.
    std::uint32_t PlayedField(std::size_t offset) const {
        std::uint32_t v = 0;
        for (std::size_t b = 0; b < 4 && offset + b < playedFile.size(); ++b)
            v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(playedFile[offset + b]))
                 << (8 * b);
        return v;
    }

    using Calls = std::vector<std::string>;
    const Calls kRebuild = {"stop", "playLooped Vzor.wav"};
    const Calls kStop = {"stop"};

    FakeMixer mixer;
    FakeTonePlayer player;
    ModalBoxWatcher boxes;
    std::unique_ptr<ovtone30::TForm1> window;
    int fatalExits = 0;
    std::vector<char> playedFile;
    QImage pictureAtPlay;
    Calls startPlayerCalls;
    Calls startMixerCalls;

private:
    QTemporaryDir dir_;
    QString previousDir_;
};

// Harmonic h goes to index h - 1, so {3, 40} sets t[2]; the rest stay 0. h must lie within the
// table, as the index is not checked.
inline ovtone30::HarmonicTable Amplitudes(std::initializer_list<std::pair<int, int>> set) {
    ovtone30::HarmonicTable t{};
    for (const auto& [h, a] : set)
        t[static_cast<std::size_t>(h - 1)] = static_cast<std::uint16_t>(a);
    return t;
}

// Every pixel black or white: nothing but the sum and the axis.
inline bool OnlyBlackAndWhite(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (c != qRgb(0, 0, 0) && c != qRgb(255, 255, 255))
                return false;
        }
    return true;
}
