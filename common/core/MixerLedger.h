#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Who changed which mixer level, shared by all the programs of one user
// that run at the same time. The first program to save a device's level
// notes what it found; later ones join it; the last one to leave puts that
// level back, whatever order they start and end in. While some stay, a
// program that leaves gives the device back the level of the one among
// them that set it last. Programs that ended without leaving are
// forgotten; the level found before them is still put back by the next
// program to leave last, unless someone has set the device since.
class MixerLedger {
public:
    // A level as a program read it: the volume word and, so that a restore
    // can leave the device exactly as found, the device's own levels behind
    // the word and the number under which it read them.
    struct Level {
        std::uint32_t word = 0;
        std::uint32_t where = kNowhere;
        std::uint32_t left = 0;
        std::uint32_t right = 0;
        bool operator==(const Level&) const = default;
    };
    static constexpr std::uint32_t kNowhere = 0xFFFFFFFFu;

    // One program's mixer: the process, its start time (a process id that
    // is used again later is another program) and which of its mixers.
    struct Holder {
        std::int64_t pid = 0;
        std::uint64_t start = 0;
        std::uint32_t serial = 0;
        bool operator==(const Holder&) const = default;
    };
    using Alive = std::function<bool(const Holder&)>;

    static constexpr int kDevices = 6;

    // The ledger written by Format(), or nothing when the text is not one.
    static std::optional<MixerLedger> Parse(std::string_view text);
    std::string Format() const;

    // Forgets the holders that are no longer alive.
    void Prune(const Alive& alive);
    // `who` saves `reading` from `device`.
    void Join(int device, const Holder& who, const Level& reading);
    // `who` has set `device` to `word`.
    void Wrote(int device, const Holder& who, std::uint32_t word);
    // `who` puts back: the level to write, if any. Nothing when `who` holds
    // nothing here.
    std::optional<Level> Leave(int device, const Holder& who);
    // `who` goes without putting anything back.
    void Drop(int device, const Holder& who);

    bool Holds(int device, const Holder& who) const;
    // Some program holds the device.
    bool Held(int device) const;

private:
    struct Entry {
        Holder who;
        std::optional<std::uint32_t> wrote;
        std::uint64_t seq = 0; // when it last set the device; 0: never
    };
    struct Record {
        int device = 0;
        Level original;
        std::optional<std::uint32_t> last; // the word last written by a holder
        std::uint64_t seq = 0;
        std::vector<Entry> holders; // in the order they joined
    };

    Record* find(int device);
    const Record* find(int device) const;
    void forget(int device, const Holder& who);
    void dropIdle();

    std::vector<Record> records_;
};
