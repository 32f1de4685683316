/*
 * Keeps for each device the level to put back in the end and the programs that hold it, and works
 * out which level a leaving program has to write. A program joins first, then reports its writes
 * and at last leaves; Wrote and Leave do nothing for one that has not joined. Nothing here touches
 * a device: Leave only returns the level, and the caller has to write it. Format and Parse carry
 * the whole state as text.
 */
#include "MixerLedger.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace {

constexpr std::string_view kHeading = "soundlab mixer ledger 1";
constexpr std::size_t kMaxHolders = 256;

// The pieces between single separators: "a  b" has an empty one.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = text.find(separator, from);
        // For the last piece `at` is npos; the count is then larger than what remains, and substr
        // cuts it to the end.
        pieces.push_back(text.substr(from, at - from));
        if (at == std::string_view::npos)
            return pieces;
        from = at + 1;
    }
}

// The whole text must be the number: "007", "+7", "7 " and a value too large for T all fail.
template <typename T> bool Number(std::string_view text, T& value) {
    if (text.empty() || (text.size() > 1 && text.front() == '0'))
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size();
}

// A lone dash reads as no value, which keeps "never written" apart from a written word of 0.
bool Word(std::string_view text, std::optional<std::uint32_t>& value) {
    if (text == "-") {
        value.reset();
        return true;
    }
    std::uint32_t word = 0;
    if (!Number(text, word))
        return false;
    value = word;
    return true;
}

std::string Text(const std::optional<std::uint32_t>& word) {
    return word ? std::to_string(*word) : std::string("-");
}

} // namespace

MixerLedger::Record* MixerLedger::find(int device) {
    for (Record& r : records_)
        if (r.device == device)
            return &r;
    return nullptr;
}

const MixerLedger::Record* MixerLedger::find(int device) const {
    return const_cast<MixerLedger*>(this)->find(device);
}

// A record that loses its last holder here stays while it has a `last` word, for the next Join to
// compare with the device.
void MixerLedger::Prune(const Alive& alive) {
    for (Record& r : records_)
        std::erase_if(r.holders, [&](const Entry& e) { return !alive(e.who); });
    dropIdle();
}

// A record nobody holds matters only while the level its last holder set
// may still be on the device.
void MixerLedger::dropIdle() {
    std::erase_if(records_, [](const Record& r) { return r.holders.empty() && !r.last; });
}

// The reading of a program that joins others is not kept, since it may show what one of them set.
void MixerLedger::Join(int device, const Holder& who, const Level& reading) {
    Record* r = find(device);
    if (r == nullptr) {
        records_.push_back({device, reading, std::nullopt, 0, {{who, std::nullopt, 0}}});
        return;
    }
    if (r->holders.empty()) {
        // Left by programs that ended without putting it back: their level
        // is still there, or someone has set one of their own since.
        if (r->last != reading.word) {
            // With original 100 and last 40, a reading of 40 keeps 100 as the level to put back; a
            // reading of 70 makes 70 the original.
            r->original = reading;
            r->last.reset();
        }
        r->holders.push_back({who, std::nullopt, 0});
        return;
    }
    // A sole holder that saves again replaces the original; with others present its second save
    // changes nothing. A newcomer beyond kMaxHolders is not entered, which keeps the text within
    // what Parse accepts.
    const bool holds = Holds(device, who);
    if (holds && r->holders.size() == 1)
        r->original = reading;
    else if (!holds && r->holders.size() < kMaxHolders)
        r->holders.push_back({who, std::nullopt, 0});
}

void MixerLedger::Wrote(int device, const Holder& who, std::uint32_t word) {
    Record* r = find(device);
    if (r == nullptr)
        return;
    for (Entry& e : r->holders) {
        if (e.who == who) {
            e.wrote = word;
            // The record's counter orders the writes without a clock: each gets a higher number
            // than the one before.
            e.seq = ++r->seq;
            r->last = word;
        }
    }
}

std::optional<MixerLedger::Level> MixerLedger::Leave(int device, const Holder& who) {
    Record* r = find(device);
    if (r == nullptr || !Holds(device, who))
        return std::nullopt;
    forget(device, who);
    if (r->holders.empty()) {
        // Copied first, because the erase destroys the record that `r` points to.
        const Level original = r->original;
        std::erase_if(records_, [device](const Record& rec) { return rec.device == device; });
        return original;
    }
    // The device shows the level of the one that set it last among those
    // that still run.
    const Entry* latest = nullptr;
    for (const Entry& e : r->holders)
        if (e.wrote && (latest == nullptr || e.seq > latest->seq))
            latest = &e;
    // If A wrote 40 and then B wrote 70, A's leaving needs no write, as B's 70 is already `last`;
    // B's leaving returns A's 40. When none of those left has written, the device stays as it is.
    if (latest == nullptr || latest->wrote == r->last)
        return std::nullopt;
    r->last = latest->wrote;
    // A holder's write is noted as a word alone, so the fields that only a reading fills get their
    // defaults.
    return Level{*latest->wrote, kNowhere, 0, 0};
}

// Unlike Leave, this keeps a record without holders as long as it has a `last` word.
void MixerLedger::Drop(int device, const Holder& who) {
    forget(device, who);
    dropIdle();
}

void MixerLedger::forget(int device, const Holder& who) {
    if (Record* r = find(device))
        std::erase_if(r->holders, [&](const Entry& e) { return e.who == who; });
}

bool MixerLedger::Holds(int device, const Holder& who) const {
    const Record* r = find(device);
    return r != nullptr && std::any_of(r->holders.begin(), r->holders.end(),
                                       [&](const Entry& e) { return e.who == who; });
}

bool MixerLedger::Held(int device) const {
    const Record* r = find(device);
    return r != nullptr && !r->holders.empty();
}

// One line per device and one per holder under it:
//   device D original WORD WHERE LEFT RIGHT last WORD|- seq N
//   holder PID START SERIAL wrote WORD|- seq N
// between the heading and "end".
std::string MixerLedger::Format() const {
    std::string text(kHeading);
    text += '\n';
    for (const Record& r : records_) {
        const Level& o = r.original;
        text += "device " + std::to_string(r.device) + " original " + std::to_string(o.word) + ' ' +
                std::to_string(o.where) + ' ' + std::to_string(o.left) + ' ' +
                std::to_string(o.right) + " last " + Text(r.last) + " seq " +
                std::to_string(r.seq) + '\n';
        // Holder lines do not name their device, so they must directly follow its line: Parse adds
        // them to the record it read last.
        for (const Entry& e : r.holders)
            text += "holder " + std::to_string(e.who.pid) + ' ' + std::to_string(e.who.start) +
                    ' ' + std::to_string(e.who.serial) + " wrote " + Text(e.wrote) + " seq " +
                    std::to_string(e.seq) + '\n';
    }
    text += "end\n";
    return text;
}

// One bad line refuses the whole text; a partly read ledger is never returned.
std::optional<MixerLedger> MixerLedger::Parse(std::string_view text) {
    if (text.empty() || text.back() != '\n')
        return std::nullopt;
    text.remove_suffix(1);
    const std::vector<std::string_view> lines = Split(text, '\n');
    // The closing "end" shows that the text was not cut short between two lines.
    if (lines.size() < 2 || lines.front() != kHeading || lines.back() != "end")
        return std::nullopt;

    MixerLedger ledger;
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        const std::vector<std::string_view> w = Split(lines[i], ' ');
        if (w.size() == 11 && w[0] == "device" && w[2] == "original" && w[7] == "last" &&
            w[9] == "seq") {
            Record r;
            // A second line for the same device is refused, because find returns the first match
            // and would hide the other.
            if (!Number(w[1], r.device) || r.device < 0 || r.device >= kDevices ||
                ledger.find(r.device) != nullptr || !Number(w[3], r.original.word) ||
                !Number(w[4], r.original.where) || !Number(w[5], r.original.left) ||
                !Number(w[6], r.original.right) || !Word(w[8], r.last) || !Number(w[10], r.seq))
                return std::nullopt;
            ledger.records_.push_back(r);
        } else if (w.size() == 8 && w[0] == "holder" && w[4] == "wrote" && w[6] == "seq") {
            if (ledger.records_.empty())
                return std::nullopt;
            Record& r = ledger.records_.back();
            Entry e;
            // An entry's number may not exceed its record's counter, or a later Wrote could get a
            // lower number than an older write. Number 0 and a missing word must come together, as
            // both mean that the holder has not written.
            if (!Number(w[1], e.who.pid) || e.who.pid <= 0 ||
                e.who.pid > std::numeric_limits<std::int32_t>::max() ||
                !Number(w[2], e.who.start) || !Number(w[3], e.who.serial) || !Word(w[5], e.wrote) ||
                !Number(w[7], e.seq) || e.seq > r.seq || (e.seq != 0) != e.wrote.has_value() ||
                r.holders.size() >= kMaxHolders || ledger.Holds(r.device, e.who))
                return std::nullopt;
            r.holders.push_back(e);
        } else {
            return std::nullopt;
        }
    }
    return ledger;
}
