/*
 * Tells processes apart by id and start time together, since the system gives an id out again once
 * its process is gone. ThisProcess records the pair; ProcessAlive reads the start time afresh and
 * compares, both by way of ProcessStartTime, which parses /proc.
 */
#include "ProcessIdentity.h"

#include <algorithm>
#include <charconv>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <unistd.h>

std::optional<std::uint64_t> ProcessStartTime(std::int64_t pid) {
    if (pid <= 0)
        return std::nullopt;
    const std::string path = "/proc/" + std::to_string(pid) + "/stat";
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    char buffer[1024];
    const ssize_t n = ::read(fd, buffer, sizeof buffer - 1);
    ::close(fd);
    if (n <= 0)
        return std::nullopt;
    // "PID (NAME) STATE ..." where the name may hold blanks and brackets:
    // the fields start after the last ')'. The start time is field 22, the
    // state field 3.
    std::string_view stat(buffer, static_cast<std::size_t>(n));
    const std::size_t close = stat.rfind(')');
    if (close == std::string_view::npos)
        return std::nullopt;
    stat.remove_prefix(close + 1);
    // The name just cut off was field 2, so the first pass of the loop counts the state as 3.
    int field = 2;
    std::uint64_t start = 0;
    while (!stat.empty() && field < 22) {
        while (!stat.empty() && stat.front() == ' ')
            stat.remove_prefix(1);
        ++field;
        // The last field has no blank after it: find gives npos, and min makes that the rest of
        // the text.
        const std::size_t end = std::min(stat.find(' '), stat.size());
        const std::string_view value = stat.substr(0, end);
        if (field == 3 && (value == "Z" || value == "X"))
            return std::nullopt;
        if (field == 22) {
            const auto [ptr, error] =
                std::from_chars(value.data(), value.data() + value.size(), start);
            // The whole field must be a number: "12x" stops at the x and is refused.
            if (error != std::errc{} || ptr != value.data() + value.size())
                return std::nullopt;
            return start;
        }
        stat.remove_prefix(end);
    }
    return std::nullopt;
}

MixerLedger::Holder ThisProcess(std::uint32_t serial) {
    const std::int64_t pid = ::getpid();
    return {pid, ProcessStartTime(pid).value_or(0), serial};
}

bool ProcessAlive(const MixerLedger::Holder& holder) {
    const std::optional<std::uint64_t> start = ProcessStartTime(holder.pid);
    return start && *start == holder.start;
}
