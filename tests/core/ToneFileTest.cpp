/*
 * Checks a tone file from its bytes in memory, through its writing to a real folder, to its
 * reading back as a WAVE file. chosenSamples() feeds most tests, and expectedRate22File() spells
 * out the result by hand, so BuildToneFile() is not measured against itself. The disk tests each
 * work in temporary folders and take nullopt from WriteWholeFile() as success. The reader's tests
 * assemble small files with put(), chunk(), fmt() and riff(), which can declare sizes that
 * disagree with the bytes present.
 */
#include "ToneFile.h"
#include "WaveFile.h"
#include "WholeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Little-endian traps up front, a marker at the end, silence between.
ToneSamples chosenSamples() {
    // The braces zero all the samples, which gives the silence between head and marker.
    ToneSamples s{};
    // Swapped bytes show up at once in 0x1234, 0x0100 and 0x00FF; the negative values and both
    // limits would expose a wrong sign or a clipped range.
    const std::int16_t head[] = {0x1234, -1, -32768, 32767, 1, -2, 0x0100, 0x00FF};
    std::copy(std::begin(head), std::end(head), s.begin());
    // The last of the 100 samples, so a file that stops early or is shifted by one cannot match.
    s[99] = -21555; // 0xABCD
    return s;
}

// The file for rate code 22 and chosenSamples(), byte by byte.
Bytes expectedRate22File() {
    // The RIFF size leaves out its own 8-byte header: 248 bytes in all, 240 declared.
    Bytes f = {
        'R',  'I',  'F',  'F',  0xF0, 0x00, 0x00, 0x00, // size 240
        'W',  'A',  'V',  'E',  'f',  'm',  't',  ' ',  //
        0x14, 0x00, 0x00, 0x00,                         // format length 20
        0x01, 0x00, 0x01, 0x00,                         // PCM, mono
        0xF0, 0x55, 0x00, 0x00,                         // 22000 samples/s
        0xE0, 0xAB, 0x00, 0x00,                         // 44000 bytes/s
        0x02, 0x00, 0x10, 0x00,                         // block align 2, 16 bits
        0x00, 0x00, 0x00, 0x00,                         // no extra bytes, two fillers
        'd',  'a',  't',  'a',  0xC8, 0x00, 0x00, 0x00, // 200 bytes of samples
        0x34, 0x12, 0xFF, 0xFF, 0x00, 0x80, 0xFF, 0x7F, //
        0x01, 0x00, 0xFE, 0xFF, 0x00, 0x01, 0xFF, 0x00, //
    };
    // The 8 head samples are listed above and the marker follows, so 91 of the 100 remain as
    // zeros.
    f.resize(f.size() + 91 * 2, 0x00);
    f.push_back(0xCD);
    f.push_back(0xAB);
    return f;
}

Bytes toBytes(const std::array<std::uint8_t, kToneFileSize>& a) {
    return {a.begin(), a.end()};
}

// A file that cannot be opened reads as empty, which no expected content here equals, so a missing
// file fails the comparison.
Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

TEST(ToneFile, LayoutForEveryRateCode) {
    const Bytes rate22 = expectedRate22File();
    // Stops here if the table above is miscounted, before the cases below overwrite bytes at fixed
    // offsets.
    ASSERT_EQ(rate22.size(), 248u);
    const struct {
        std::uint16_t code;
        // Only the sample rate and the bytes per second depend on the rate code; the second is
        // twice the first, as each mono sample takes two bytes.
        std::uint8_t rateAndAverage[8]; // offsets 24..31
    } cases[] = {
        {10, {0x10, 0x27, 0x00, 0x00, 0x20, 0x4E, 0x00, 0x00}}, // 10000, 20000
        {22, {0xF0, 0x55, 0x00, 0x00, 0xE0, 0xAB, 0x00, 0x00}}, // 22000, 44000
        {44, {0xE0, 0xAB, 0x00, 0x00, 0xC0, 0x57, 0x01, 0x00}}, // 44000, 88000
    };
    for (const auto& c : cases) {
        Bytes expected = rate22;
        std::copy(std::begin(c.rateAndAverage), std::end(c.rateAndAverage), expected.begin() + 24);
        EXPECT_EQ(toBytes(BuildToneFile(c.code, chosenSamples())), expected)
            << "rate code " << c.code;
    }
}

TEST(ToneFile, RealFileIsExactlyTheNewBytesWhateverItHeldBefore) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("Vzor.wav").toStdString();
    const Bytes expected = toBytes(BuildToneFile(44, chosenSamples()));
    // No file, a longer one, a shorter one and one of exactly the new size. The longer one would
    // reveal a tail left behind, the equal one a write that was skipped.
    const std::optional<std::size_t> before[] = {std::nullopt, 1000, 10, 248};
    for (const auto& size : before) {
        // Clears what the round before wrote, so that the nullopt case would start with no file
        // wherever it stood in the list.
        std::remove(path.c_str());
        if (size) {
            std::ofstream out(path, std::ios::binary);
            // 0xEE occurs nowhere in the expected bytes, so any old byte that survives is seen.
            out << std::string(*size, '\xEE');
        }
        EXPECT_EQ(WriteWholeFile(path.c_str(), BuildToneFile(44, chosenSamples())), std::nullopt);
        EXPECT_EQ(readFile(path), expected) << "before: " << (size ? *size : 0);
        // Nothing else is left in the folder.
        EXPECT_EQ(
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("Vzor.wav")});
    }
}

// Whatever someone put where the file goes, or where its new copy is made,
// only the name is taken over: what it points to keeps its bytes, and a
// dangling link makes no file at its target.
TEST(ToneFile, APlantedNameIsReplacedAndItsTargetLeftAlone) {
    const Bytes expected = toBytes(BuildToneFile(22, chosenSamples()));
    const Bytes precious = {'k', 'e', 'e', 'p'};
    enum Plant { Symlink, DanglingSymlink, HardLink };
    const struct {
        const char* name;
        // The name the link is planted under: the final file's, or that of the new copy made
        // beside it.
        const char* at;
        Plant plant;
    } cases[] = {
        {"link to a file", "Vzor.wav", Symlink},
        {"link to nothing", "Vzor.wav", DanglingSymlink},
        {"hard link", "Vzor.wav", HardLink},
        {"link as the new copy", ".Vzor.wav.new", Symlink},
        {"link to nothing as the new copy", ".Vzor.wav.new", DanglingSymlink},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const std::string target = dir.filePath("precious").toStdString();
        // Never created by the test; it must still be missing at the end.
        const std::string absent = dir.filePath("absent").toStdString();
        const std::string planted = dir.filePath(c.at).toStdString();
        {
            // The inner block closes the stream, so the bytes are on file before anything links to
            // them.
            std::ofstream out(target, std::ios::binary);
            out.write(reinterpret_cast<const char*>(precious.data()), precious.size());
        }
        // Fixes the mode whatever the umask is, so that the check at the end has a known value to
        // compare with.
        ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
        switch (c.plant) {
        case Symlink:
            ASSERT_EQ(::symlink(target.c_str(), planted.c_str()), 0);
            break;
        case DanglingSymlink:
            ASSERT_EQ(::symlink(absent.c_str(), planted.c_str()), 0);
            break;
        case HardLink:
            ASSERT_EQ(::link(target.c_str(), planted.c_str()), 0);
            break;
        }

        const std::string path = dir.filePath("Vzor.wav").toStdString();
        EXPECT_EQ(WriteWholeFile(path.c_str(), BuildToneFile(22, chosenSamples())), std::nullopt);

        struct stat st {};
        // lstat() looks at the name itself; stat() would follow a surviving symlink and report its
        // target as a regular file.
        ASSERT_EQ(::lstat(path.c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        // A hard link still shared with the target would count 2 here.
        EXPECT_EQ(st.st_nlink, 1u);
        EXPECT_EQ(readFile(path), expected);
        EXPECT_EQ(readFile(target), precious);
        ASSERT_EQ(::stat(target.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0600u);
        EXPECT_NE(::access(absent.c_str(), F_OK), 0);
    }
}

// A folder or a pipe under the name, or a folder where nobody may write
// (/proc, root neither), takes no tone file; what is there stays.
TEST(ToneFile, NoFileWhereNoneMayStand) {
    // Both obstacles bear the tone file's own name, each in a folder of its own, so the listing at
    // the end can demand exactly one entry.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder/Vzor.wav"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("pipe"));
    ASSERT_EQ(::mkfifo(dir.filePath("pipe/Vzor.wav").toLocal8Bit().constData(), 0600), 0);
    const QString paths[] = {dir.filePath("folder/Vzor.wav"), dir.filePath("pipe/Vzor.wav"),
                             QStringLiteral("/proc/Vzor.wav")};
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        const auto problem =
            WriteWholeFile(path.toLocal8Bit().constData(), BuildToneFile(22, chosenSamples()));
        ASSERT_TRUE(problem);
        // The refusal has to come from some stage other than writing the bytes.
        EXPECT_NE(problem->stage, FileProblem::Stage::Write);
    }
    EXPECT_TRUE(QFileInfo(dir.filePath("folder/Vzor.wav")).isDir());
    struct stat st {};
    // Looks at the pipe without opening it; opening one to read would wait for a writer.
    ASSERT_EQ(::lstat(dir.filePath("pipe/Vzor.wav").toLocal8Bit().constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    // Nothing is left beside them.
    for (const char* folder : {"folder", "pipe"})
        EXPECT_EQ(
            QDir(dir.filePath(folder))
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{"Vzor.wav"});
}

namespace {

// Appends the low n bytes of v, lowest first: 22000 is 0x55F0, so n = 4 gives F0 55 00 00. n may
// be at most 4, as a shift by 32 bits is undefined.
void put(Bytes& b, std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Tag, size, body. The declared size replaces only the number written, never the body, which is
// how the malformed files get their false sizes. An odd body gains a zero byte that the size
// leaves out: 3 bytes declare 3 but take 8 + 3 + 1 = 12.
Bytes chunk(const char* tag, const Bytes& body, std::optional<std::uint32_t> declared = {}) {
    Bytes c(tag, tag + 4);
    put(c, declared ? *declared : static_cast<std::uint32_t>(body.size()), 4);
    c.insert(c.end(), body.begin(), body.end());
    if (body.size() % 2 != 0)
        c.push_back(0);
    return c;
}

// Gives the whole chunk, header included: 8 + 16 bytes, and extra zeros on top. The byte rate is
// always rate times align, so a case with a wrong align stays consistent in that field.
Bytes fmt(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t align,
          std::uint16_t bits, std::size_t extra = 0) {
    Bytes b;
    put(b, tag, 2);
    put(b, channels, 2);
    put(b, rate, 4);
    put(b, rate * align, 4);
    put(b, align, 2);
    put(b, bits, 2);
    b.resize(b.size() + extra, 0);
    return chunk("fmt ", b);
}

// The size covers "WAVE" and all the chunks: with kMono16 and kSixBytes that is 4 + 24 + 14 = 42.
Bytes riff(const std::vector<Bytes>& chunks, std::optional<std::uint32_t> declared = {}) {
    Bytes body = {'W', 'A', 'V', 'E'};
    for (const auto& c : chunks)
        body.insert(body.end(), c.begin(), c.end());
    return chunk("RIFF", body, declared);
}

const Bytes kMono16 = fmt(1, 1, 8000, 2, 16);
const Bytes kSixBytes = chunk("data", {1, 0, 2, 0, 3, 0});

} // namespace

TEST(WaveFile, ReadsWhatTheToneFileHolds) {
    ToneSamples samples = chosenSamples();
    const auto file = BuildToneFile(22, samples);
    const auto wave = ParseWaveFile(file);
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->channels, 1);
    EXPECT_EQ(wave->sampleRate, 22000u);
    EXPECT_EQ(wave->dataOffset, 48u);
    // The data begins after 12 bytes of RIFF header, 28 of format chunk and 8 of data header,
    // which makes 48.
    EXPECT_EQ(wave->dataSize, 200u);
    ToneSamples back{};
    // Counts samples, not bytes: 200 bytes hold 100.
    EXPECT_EQ(CopyWaveSamples(file, *wave, back), 100u);
    EXPECT_EQ(back, samples);
}

// Offsets are those of the first sample byte, counted from the start of the file. Plain case: 12 +
// 24 + 8 = 44. Two extra format bytes make it 46; the padded LIST chunk adds 12 and makes it 56.
// With the data first it is 12 + 8 = 20, and the format must still be found behind it.
TEST(WaveFile, WalksTheChunks) {
    Bytes tail = toBytes(BuildToneFile(10, ToneSamples{}));
    tail.resize(tail.size() + 3, 9); // after the RIFF end: ignored
    const struct {
        const char* name;
        Bytes bytes;
        std::uint16_t channels;
        std::uint32_t rate;
        std::size_t offset, size;
    } cases[] = {
        {"16-byte format", riff({kMono16, kSixBytes}), 1, 8000, 44, 6},
        {"18-byte format, stereo", riff({fmt(1, 2, 44100, 4, 16, 2), chunk("data", Bytes(8, 7))}),
         2, 44100, 46, 8},
        {"odd chunk padded", riff({kMono16, chunk("LIST", {1, 2, 3}), kSixBytes}), 1, 8000, 56, 6},
        {"data before format", riff({kSixBytes, kMono16}), 1, 8000, 20, 6},
        {"silent tone, bytes after the end", tail, 1, 10000, 48, 200},
    };
    for (const auto& c : cases) {
        const auto wave = ParseWaveFile(c.bytes);
        ASSERT_TRUE(wave) << c.name;
        EXPECT_EQ(wave->channels, c.channels) << c.name;
        EXPECT_EQ(wave->sampleRate, c.rate) << c.name;
        EXPECT_EQ(wave->dataOffset, c.offset) << c.name;
        EXPECT_EQ(wave->dataSize, c.size) << c.name;
    }
}

// Each file is meant to break one rule and otherwise hold together: three channels come with a
// matching align of 6, so only the channel count can refuse it. The LIST size 0xFFFFFFF8 plus its
// 8-byte header is exactly 2^32, which 32-bit arithmetic would turn into a step of 0.
TEST(WaveFile, RefusesMalformedFiles) {
    Bytes notRiff = riff({kMono16, kSixBytes});
    // Changes only the last letter of the tag, so comparing fewer than four characters would let
    // it pass.
    notRiff[3] = 'X';
    Bytes notWave = riff({kMono16, kSixBytes});
    notWave[8] = 'A';
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"not RIFF", notRiff},
        {"not WAVE", notWave},
        {"RIFF size past the end", riff({kMono16, kSixBytes}, 4 + 24 + 14 + 2)},
        {"RIFF size too small", riff({}, 2)},
        {"no format", riff({kSixBytes})},
        {"no data", riff({kMono16})},
        {"format too short", riff({chunk("fmt ", Bytes(14, 1)), kSixBytes})},
        {"chunk size wraps around", riff({kMono16, chunk("LIST", {}, 0xFFFFFFF8u), kSixBytes})},
        {"data past the end", riff({kMono16, chunk("data", {1, 0}, 4)})},
        {"not PCM", riff({fmt(3, 1, 8000, 2, 16), kSixBytes})},
        {"8 bits", riff({fmt(1, 1, 8000, 1, 8), kSixBytes})},
        {"no channels", riff({fmt(1, 0, 8000, 0, 16), kSixBytes})},
        {"three channels", riff({fmt(1, 3, 8000, 6, 16), kSixBytes})},
        {"block align off", riff({fmt(1, 1, 8000, 4, 16), kSixBytes})},
        {"rate zero", riff({fmt(1, 1, 0, 2, 16), kSixBytes})},
        {"half a frame", riff({kMono16, chunk("data", {1, 0, 2})})},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(ParseWaveFile(c.bytes)) << c.name;

    // Every cut of the tone file, each in a buffer of exactly its size.
    const Bytes whole = toBytes(BuildToneFile(22, chosenSamples()));
    // Stops one byte short of the whole file, which does parse. Even at 247 bytes the declared
    // sizes reach past the end, and that must be enough to refuse it.
    for (std::size_t n = 0; n < whole.size(); ++n)
        EXPECT_FALSE(ParseWaveFile(Bytes(whole.begin(), whole.begin() + n))) << n << " bytes";
}
