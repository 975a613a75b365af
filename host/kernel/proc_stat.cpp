#include "host/kernel/proc_stat.h"

namespace host::detail {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool ReadField(const char *&p, const char *end, uint64_t &value) {
    while (p < end && *p == ' ')
        ++p;
    if (p == end || !IsDigit(*p))
        return false;
    uint64_t v = 0;
    while (p < end && IsDigit(*p))
        v = v * 10 + static_cast<uint64_t>(*p++ - '0');
    value = v;
    return true;
}

}  // namespace

bool ParseCpuLine(const char *p, const char *end, CpuTimes &times) {
    if (end - p < 4 || p[0] != 'c' || p[1] != 'p' || p[2] != 'u' || !IsDigit(p[3]))
        return false;
    p += 3;
    uint64_t cpu = 0;
    if (!ReadField(p, end, cpu) || cpu > UINT32_MAX)
        return false;
    // user nice system idle iowait irq softirq steal; older kernels stop
    // after softirq, so missing trailing fields count as 0.
    uint64_t f[8] = {};
    int n = 0;
    while (n < 8 && ReadField(p, end, f[n]))
        ++n;
    if (n < 4)
        return false;
    times.cpu = static_cast<uint32_t>(cpu);
    times.busy = f[0] + f[1] + f[2] + f[5] + f[6] + f[7];
    times.idle = f[3];
    times.iowait = f[4];
    return true;
}

}  // namespace host::detail
