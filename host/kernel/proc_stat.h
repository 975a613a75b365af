// The per-processor lines of /proc/stat:
//   cpuN user nice system idle iowait irq softirq steal guest guest_nice
// (guest time is already part of user and nice).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace host::detail {

struct CpuTimes {
    uint32_t cpu;  // the N of "cpuN"
    // False when a count, or the busy sum, does not fit in 64 bits: the line
    // names its processor but its counts are not used.
    bool usable;
    uint64_t busy;  // user + nice + system + irq + softirq + steal, jiffies
    uint64_t idle;  // jiffies
    uint64_t iowait;  // jiffies
};

// Calls visit(const CpuTimes &) for every complete "cpuN" line of text, in
// the order they appear. The aggregate "cpu" line is skipped; a line cut off
// by the end of text is ignored. The kernel writes the processor lines first,
// so the scan ends at the first other line after them and never walks the
// long interrupt lines that follow. Returns true when text held the end of
// the processor lines, that is when every processor the kernel listed was
// visited.
template <class Visit>
bool ForEachCpuLine(const char *text, size_t length, Visit &&visit);

// Parses one line that starts at p and ends before end (no line feed).
// False when it is no processor line (or its number is malformed).
bool ParseCpuLine(const char *p, const char *end, CpuTimes &times);

template <class Visit>
bool ForEachCpuLine(const char *text, size_t length, Visit &&visit) {
    const char *end = text + length;
    bool seenCpu = false;
    for (const char *line = text; line < end;) {
        const void *lf = std::memchr(line, '\n', static_cast<size_t>(end - line));
        const size_t head = end - line < 3 ? static_cast<size_t>(end - line) : 3;
        const bool likeCpu = std::memcmp(line, "cpu", head) == 0;
        const bool isCpu = head == 3 && likeCpu;
        // Another line after the processor lines ends them, unless it is cut
        // off where it could still be one more ("cp").
        if (seenCpu && !isCpu)
            return lf != nullptr || !likeCpu;
        seenCpu = seenCpu || isCpu;
        if (lf == nullptr)
            return false;  // incomplete last line
        const char *eol = static_cast<const char *>(lf);
        CpuTimes times{};
        if (isCpu && ParseCpuLine(line, eol, times))
            visit(times);
        line = eol + 1;
    }
    return seenCpu;
}

}  // namespace host::detail
