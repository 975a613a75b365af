#include "host/kernel/proc_stat.h"

namespace host::detail {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// One decimal field; overflow is set (and the digits consumed) when the
// value does not fit in 64 bits.
bool ReadField(const char *&p, const char *end, uint64_t &value, bool &overflow) {
    while (p < end && *p == ' ')
        ++p;
    if (p == end || !IsDigit(*p))
        return false;
    uint64_t v = 0;
    for (; p < end && IsDigit(*p); ++p) {
        const uint64_t digit = static_cast<uint64_t>(*p - '0');
        if (v > (UINT64_MAX - digit) / 10)
            overflow = true;
        v = v * 10 + digit;
    }
    value = v;
    return true;
}

bool AddTo(uint64_t &sum, uint64_t v) { return !__builtin_add_overflow(sum, v, &sum); }

}  // namespace

bool ParseCpuLine(const char *p, const char *end, CpuTimes &times) {
    if (end - p < 4 || p[0] != 'c' || p[1] != 'p' || p[2] != 'u' || !IsDigit(p[3]))
        return false;
    p += 3;
    uint64_t cpu = 0;
    bool overflow = false;
    if (!ReadField(p, end, cpu, overflow) || overflow || cpu > UINT32_MAX)
        return false;
    // user nice system idle iowait irq softirq steal; older kernels stop
    // after softirq, so missing trailing fields count as 0.
    uint64_t f[8] = {};
    int n = 0;
    while (n < 8 && ReadField(p, end, f[n], overflow))
        ++n;
    if (n < 4)
        return false;
    times.cpu = static_cast<uint32_t>(cpu);
    uint64_t busy = 0;
    const bool summed = AddTo(busy, f[0]) && AddTo(busy, f[1]) && AddTo(busy, f[2]) && AddTo(busy, f[5]) &&
                        AddTo(busy, f[6]) && AddTo(busy, f[7]);
    times.usable = summed && !overflow;
    times.busy = times.usable ? busy : 0;
    times.idle = times.usable ? f[3] : 0;
    times.iowait = times.usable ? f[4] : 0;
    return true;
}

}  // namespace host::detail
