// The per-processor lines of /proc/stat:
//   cpuN user nice system idle iowait irq softirq steal guest guest_nice
// (guest time is already part of user and nice).
#pragma once

#include <cstddef>
#include <cstdint>

namespace host::detail {

struct CpuTimes {
    uint32_t cpu;     // the N of "cpuN"
    uint64_t busy;    // user + nice + system + irq + softirq + steal, jiffies
    uint64_t idle;    // jiffies
    uint64_t iowait;  // jiffies
};

// Calls visit(const CpuTimes &) for every complete "cpuN" line of text, in
// the order they appear. The aggregate "cpu" line and everything else are
// skipped; a line cut off by the end of text is ignored.
template <class Visit>
void ForEachCpuLine(const char *text, size_t length, Visit &&visit);

// Parses one line that starts at p and ends before end (no line feed).
bool ParseCpuLine(const char *p, const char *end, CpuTimes &times);

template <class Visit>
void ForEachCpuLine(const char *text, size_t length, Visit &&visit) {
    const char *end = text + length;
    for (const char *line = text; line < end;) {
        const char *eol = line;
        while (eol < end && *eol != '\n') ++eol;
        if (eol == end) return;  // incomplete last line
        CpuTimes times{};
        if (ParseCpuLine(line, eol, times)) visit(times);
        line = eol + 1;
    }
}

}  // namespace host::detail
