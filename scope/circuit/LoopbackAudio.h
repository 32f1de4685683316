#pragma once

#include "BurstRecorder.h"
#include "LoopbackBench.h"
#include "RingPlayer.h"

#include <QObject>
#include <QTimer>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

// A player and a recorder joined by a cable inside the program: whatever the
// ring plays reaches both channels of the bursts, in real time, with the
// formats, ring and bursts of the real devices and no sound server at all.
// A virtual circuit may lie before the left channel (LoopbackBench).
// A timer on the GUI thread plays and records everything that has fallen
// due since its last tick; fills and deliveries run from there.
class LoopbackAudio final : public QObject {
    Q_OBJECT
public:
    // Nanoseconds on a steady clock.
    using Clock = std::function<std::int64_t()>;
    // A block as the player's own fill computes it, with each generator's
    // part of it alone (GeneratorParts): for the generators' wiring.
    using FillParts = std::function<bool(std::int16_t* block, std::int16_t* first,
                                         std::int16_t* second, int& size)>;

    explicit LoopbackAudio(QObject* parent = nullptr);
    // For the tests: a clock they move themselves, then call advance().
    explicit LoopbackAudio(Clock clock, QObject* parent = nullptr);

    // What both devices are named: a card of its own.
    static constexpr const char* kDeviceName = "loopback";

    RingPlayer& player() { return player_; }
    BurstRecorder& recorder() { return recorder_; }

    // Plays and records up to now.
    void advance();

    // In the player's fill's stead while set. Without it, generator 1's
    // part is the whole block and generator 2's is silence.
    void setOnFillParts(FillParts fill) { fillParts_ = std::move(fill); }

    // What lies between the generator and the inputs: at first the wire.
    const LoopbackBench& bench() const { return bench_; }
    // The new circuit starts at rest.
    void setCircuit(const Circuit& circuit);
    void setWiring(Wiring wiring);
    // L after R; negative: R after L (LoopbackBench::setDelay).
    void setDelay(int frames);
    // RMS of the noise on each input, in sample counts; 0 for none.
    void setNoise(double rightCounts, double leftCounts);

signals:
    void benchChanged();

private:
    class Player final : public RingPlayer {
    public:
        explicit Player(LoopbackAudio& audio) : audio_(audio) { NameDevice(kDeviceName); }
        bool start() override { return audio_.startPlayer(); }
        std::int64_t queuedFrames() const override { return audio_.queuedFrames(); }
        bool fill(std::int16_t* buffer, int& size) {
            return onFillBuffer_ && onFillBuffer_(buffer, size);
        }

    private:
        LoopbackAudio& audio_;
    };

    class Recorder final : public BurstRecorder {
    public:
        explicit Recorder(LoopbackAudio& audio) : audio_(audio) { NameDevice(kDeviceName); }
        bool start() override { return audio_.startRecorder(); }
        std::optional<std::int64_t> deliveredAgeFrames() const override {
            return audio_.deliveredAge_;
        }
        bool deliver(const std::int16_t* samples, int& size) {
            return onBufferFilled_ && onBufferFilled_(samples, size);
        }

    private:
        LoopbackAudio& audio_;
    };

    static constexpr int kPlaySamples = RingPlayer::kBufferBytes / 2;
    static constexpr int kLeadSamples = RingPlayer::kLeadBytes / 2;
    static constexpr int kRecordSamples = BurstRecorder::kBufferBytes / 2;

    // A ring of buffer indices in the order they play or record.
    template <int N> struct Queue {
        std::array<int, N> at{};
        int head = 0;
        int count = 0;
        int front() const { return at[head]; }
        void pop() {
            head = (head + 1) % N;
            --count;
        }
        void push(int i) { at[(head + count++) % N] = i; }
    };

    // One played sample: the block's, and each generator's part of it.
    struct Played {
        std::int16_t output = 0;
        std::int16_t first = 0;
        std::int16_t second = 0;
    };

    std::int64_t nowFrame() const;
    bool startPlayer();
    std::int64_t queuedFrames() const;
    bool startRecorder();
    bool fill(int index);
    Played playFrame();
    void recordFrame(InputFrame frame);
    void keepTimer();

    Clock clock_;
    QTimer timer_;
    Player player_{*this};
    Recorder recorder_{*this};
    FillParts fillParts_;
    LoopbackBench bench_;
    std::int64_t frame_ = 0; // the next frame to play and record
    bool advancing_ = false;

    using Block = std::array<std::int16_t, kPlaySamples>;
    std::array<Block, RingPlayer::kNumBuffers> ring_{};
    std::array<Block, RingPlayer::kNumBuffers> firstParts_{};
    std::array<Block, RingPlayer::kNumBuffers> secondParts_{};
    std::array<int, RingPlayer::kNumBuffers> playSizes_{}; // in samples
    Queue<RingPlayer::kNumBuffers> playing_;
    int playPos_ = 0;
    bool playerOpen_ = false;
    bool lastBlock_ = false; // a fill was refused: the output ends after this block
    bool filling_ = false;
    std::int64_t playFrom_ = 0;

    std::array<std::array<std::int16_t, kRecordSamples>, BurstRecorder::kNumBuffers> bursts_{};
    Queue<BurstRecorder::kNumBuffers> recording_;
    int recordPos_ = 0; // samples
    bool recorderOpen_ = false;
    std::int64_t recordFrom_ = 0;
    std::optional<std::int64_t> deliveredAge_; // while a delivery runs
};
