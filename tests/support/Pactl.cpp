/*
 * Runs the pactl command and picks the properties of one process's stream out of its text listing.
 */
#include "Pactl.h"

#include <QProcess>

#include <cctype>
#include <regex>
#include <sstream>

bool Pactl(const QStringList& args, QByteArray* out) {
    QProcess pactl;
    pactl.start("pactl", args);
    // Waits ten seconds at most; a start that fails ends here too, with `out` untouched. The
    // second wait lets the killed process end before its QProcess is destroyed.
    if (!pactl.waitForFinished(10000)) {
        pactl.kill();
        pactl.waitForFinished();
        return false;
    }
    if (out)
        *out = pactl.readAllStandardOutput();
    return pactl.exitStatus() == QProcess::NormalExit && pactl.exitCode() == 0;
}

std::map<std::string, std::string> PactlStreamOf(const char* kind, qint64 pid) {
    static const std::regex property(R"re(^\s+([\w.-]+) = "(.*)"$)re");
    const std::string id = std::to_string(pid);
    QByteArray text;
    if (!Pactl({"list", kind}, &text))
        return {};
    std::istringstream lines(text.toStdString());
    std::map<std::string, std::string> stream;
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        // Headings start in the first column and properties are indented, so an unindented line
        // means the stream gathered so far is complete.
        if (!line.empty() && !std::isspace(static_cast<unsigned char>(line[0]))) {
            // The next stream's heading.
            if (stream["application.process.id"] == id)
                return stream;
            stream.clear();
        } else if (std::regex_match(line, m, property)) {
            stream[m[1]] = m[2];
        }
    }
    // No heading follows the last stream, so it is checked here.
    return stream["application.process.id"] == id ? stream : decltype(stream){};
}
