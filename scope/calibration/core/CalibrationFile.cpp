/*
 * Turns a calibration into "name = value" text and back. The kFactors table ties each name to its
 * member and drives the writing, the duplicate check and the check for missing factors.
 * ReadCalibrationFile only loads a bounded number of bytes and hands them to ParseCalibrationFile,
 * which stops at the first problem. A card comes back only with the header present, all three
 * factors given once and positive, and Plausible satisfied.
 */
#include "CalibrationFile.h"

#include "CzechErrno.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

namespace duoscope {

namespace {

constexpr std::string_view kHeaderName = "duoscope-calibration";
constexpr std::string_view kFormat = "1";
// A calibration is a few lines; anything larger is not one.
constexpr std::size_t kMaxBytes = 64 * 1024;

struct Factor {
    std::string_view name;
    double CardCalibration::*field;
};
// Every row is required when parsing, so a new row makes texts written without it fail as
// incomplete.
constexpr std::array<Factor, 3> kFactors{{{"output", &CardCalibration::outputVoltsPerCount},
                                          {"left", &CardCalibration::leftVoltsPerCount},
                                          {"right", &CardCalibration::rightVoltsPerCount}}};

// Without a precision, to_chars writes the fewest digits that from_chars reads back as the same
// double, whatever the locale; 32 characters hold any such text.
std::string Shortest(double value) {
    std::array<char, 32> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    return std::string(digits.data(), result.ptr);
}

// Dropping a trailing '\r' lets files with Windows line ends parse. The result is a view into the
// caller's text and must not outlive it.
std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// from_chars is content with a valid beginning, so the end is checked too: "5,179" stops at the
// comma and is refused. It also accepts "inf" and "nan", which isfinite turns away; empty text is
// an error.
std::optional<double> Number(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string OnLine(int line, const std::string& what) {
    return "řádek " + std::to_string(line) + ": " + what;
}

std::string Quoted(std::string_view text) {
    return "„" + std::string(text) + "“";
}

const std::string kHeader = std::string(kHeaderName) + " = " + std::string(kFormat);

} // namespace

std::string CalibrationFileText(const CardCalibration& card) {
    std::string text =
        "# duoscope: kalibrace zvukové karty, volty na krok vzorku (amplituda k amplitudě)\n"
        "# output: výstup; left: kanál L (žlutý); right: kanál R (modrý)\n";
    text += std::string(kHeaderName) + " = " + std::string(kFormat) + "\n";
    // The date is optional on both sides: an empty one writes no line, and the parser doesn't ask
    // for it.
    if (!card.date.empty())
        text += "date = " + card.date + "\n";
    for (const Factor& f : kFactors)
        text += std::string(f.name) + " = " + Shortest(card.*f.field) + "\n";
    return text;
}

std::variant<CardCalibration, std::string> ParseCalibrationFile(std::string_view text) {
    // Some editors put a UTF-8 byte order mark first; left in place, it would become part of the
    // first line and hide its '#' or the header's name.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    CardCalibration card;
    bool header = false;
    bool dated = false;
    std::array<bool, kFactors.size()> given{};
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = Trimmed(text.substr(0, end));
        // The last line may lack its '\n'; then the whole rest is taken and the loop ends. For
        // "a\nb" end is 1, two characters go and "b" remains.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Counted before blank lines and comments are skipped, so that messages give the line an
        // editor shows.
        ++number;
        if (line.empty() || line.front() == '#')
            continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            return OnLine(number, Quoted(line) + " není tvaru jméno = hodnota");
        const std::string_view name = Trimmed(line.substr(0, equals));
        const std::string_view value = Trimmed(line.substr(equals + 1));
        const std::string quoted = Quoted(name);
        // The first line that is neither blank nor a comment must be the header, so an unknown
        // format is refused before its values are read. A second header line ends up as an unknown
        // name.
        if (!header) {
            if (name != kHeaderName)
                return OnLine(number, "soubor kalibrace začíná řádkem " + kHeader);
            if (value != kFormat)
                return OnLine(number, "formát " + Quoted(value) + " program nezná (zná " +
                                          std::string(kFormat) + ")");
            header = true;
            continue;
        }
        if (name == "date") {
            if (dated)
                return OnLine(number, quoted + " je zadáno dvakrát");
            dated = true;
            card.date = std::string(value);
            continue;
        }
        bool known = false;
        for (std::size_t i = 0; i < kFactors.size(); ++i) {
            if (name != kFactors[i].name)
                continue;
            known = true;
            if (given[i])
                return OnLine(number, quoted + " je zadáno dvakrát");
            const std::optional<double> v = Number(value);
            if (!v || *v <= 0)
                return OnLine(number,
                              quoted +
                                  " musí být kladné číslo voltů na krok s desetinnou tečkou, ne " +
                                  Quoted(value));
            card.*kFactors[i].field = *v;
            given[i] = true;
        }
        if (!known)
            return OnLine(number, "neznámé jméno " + quoted);
    }
    if (!header)
        return "není to soubor kalibrace: chybí v něm řádek " + kHeader;
    for (std::size_t i = 0; i < kFactors.size(); ++i)
        if (!given[i])
            return "chybí " + Quoted(kFactors[i].name);
    if (!Plausible(card))
        return std::string("plný rozsah mimo 1 mV až 1 kV nemá žádná zvuková karta");
    return card;
}

std::variant<CardCalibration, std::string> ReadCalibrationFile(const std::string& path) {
    // The deleter closes the file on each return path; unique_ptr doesn't call it for a null
    // pointer.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                               std::fclose);
    if (!file)
        return "soubor nelze přečíst: " +
               (errno == ENOENT ? "soubor neexistuje" : CzechErrno(errno));
    // One byte over the limit tells a file of exactly 65536 bytes, which is accepted, from a
    // longer one, without asking for its size.
    std::string text(kMaxBytes + 1, '\0');
    const std::size_t read = std::fread(text.data(), 1, text.size(), file.get());
    if (std::ferror(file.get()))
        return "soubor nelze přečíst: " + CzechErrno(errno);
    if (read > kMaxBytes)
        return std::string("příliš velký na soubor kalibrace");
    // Cuts off the unused zero bytes, which would otherwise be parsed as a line. An empty file
    // leaves empty text and gets the message about the missing header.
    text.resize(read);
    return ParseCalibrationFile(text);
}

} // namespace duoscope
