#pragma once

#include "Canvas.h"
#include "FakeMixer.h"
#include "FakeTonePlayer.h"
#include "FileCalls.h"
#include "Tovtone4.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

// The window as the program builds it, with a fake mixer and player, shown
// and activated, in a temporary working directory that receives Vzor.wav.
class Synth4Window : public ::testing::Test {
protected:
    // The tone file as the player found it when asked to loop it.
    struct Played {
        std::uint32_t rate = 0;
        ToneSamples samples{};
    };

    // Levels the fake mixer starts with, so a restore is told from a set.
    static constexpr std::uint32_t kFoundWaveOut = 0x12345678;
    static constexpr std::uint32_t kFoundAux[5] = {0x11111111, 0x22222222, 0x33333333, 0x44444444,
                                                   0x55555555};

    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        oldCwd_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir_.path()));
        mixer.device(0) = kFoundWaveOut;
        for (int n = 1; n <= 5; ++n)
            mixer.device(n) = kFoundAux[n - 1];
        player.onPlay = [this](const char* path) { played.push_back(ReadToneFile(path)); };
        window = std::make_unique<ovtone4::Tovtone4>(mixer, player, SystemFileCalls(),
                                                     [this] { ++fatalExits; });
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        activatedFrame = window->frameGeometry();
        activatedClient = window->size();
    }

    // The client area the drawing's coordinates are given for.
    void UseClientArea800x570() {
        window->resize(800, 570);
        ASSERT_EQ(window->canvas()->size(), QSize(800, 570));
    }

    void TearDown() override {
        window.reset();
        QDir::setCurrent(oldCwd_);
    }

    static Played ReadToneFile(const char* path) {
        std::ifstream in(path, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        Played p;
        EXPECT_EQ(bytes.size(), kToneFileSize);
        if (bytes.size() != kToneFileSize)
            return p;
        p.rate = bytes[24] | bytes[25] << 8 | bytes[26] << 16 |
                 static_cast<std::uint32_t>(bytes[27]) << 24;
        for (std::size_t i = 0; i < p.samples.size(); ++i)
            p.samples[i] = static_cast<std::int16_t>(bytes[48 + 2 * i] | bytes[49 + 2 * i] << 8);
        return p;
    }

    template <typename T> T* control(const char* name) {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QString text(const char* editName);
    QRgb pixel(int x, int y) const { return window->canvas()->picture().pixel(x, y) & 0xFFFFFF; }

    FakeMixer mixer;
    FakeTonePlayer player;
    int fatalExits = 0;
    std::vector<Played> played;
    std::unique_ptr<ovtone4::Tovtone4> window;
    QRect activatedFrame;
    QSize activatedClient;

private:
    QTemporaryDir dir_;
    QString oldCwd_;
};
