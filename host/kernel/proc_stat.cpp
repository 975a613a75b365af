#include "host/kernel/proc_stat.h"

namespace host::detail {
namespace {

// The value of c as a digit; above 9 when it is none.
unsigned Digit(char c) { return static_cast<unsigned>(static_cast<unsigned char>(c)) - '0'; }

// One decimal field; overflow is set (and the digits consumed) when the
// value does not fit in 64 bits. Up to 19 digits cannot overflow, so the
// common case runs without a check per digit. The line ends in a character
// that is neither a digit nor a space, so no end test is needed per
// character.
inline bool ReadField(const char *&p, uint64_t &value, bool &overflow) {
    while (*p == ' ')
        ++p;
    unsigned d = Digit(*p);
    if (d > 9)
        return false;
    const char *first = p++;
    uint64_t v = d;
    while ((d = Digit(*p)) <= 9) {
        v = v * 10 + d;
        ++p;
    }
    if (p - first > 19) {
        v = 0;
        for (const char *c = first; c < p; ++c) {
            if (__builtin_mul_overflow(v, uint64_t{10}, &v) || __builtin_add_overflow(v, uint64_t{Digit(*c)}, &v))
                overflow = true;
        }
    }
    value = v;
    return true;
}

bool AddTo(uint64_t &sum, uint64_t v) { return !__builtin_add_overflow(sum, v, &sum); }

}  // namespace

bool ParseCpuLine(const char *p, const char *end, CpuTimes &times) {
    if (end - p < 4 || p[0] != 'c' || p[1] != 'p' || p[2] != 'u' || Digit(p[3]) > 9)
        return false;
    p += 3;
    uint64_t cpu = 0;
    bool overflow = false;
    if (!ReadField(p, cpu, overflow) || overflow || cpu > UINT32_MAX)
        return false;
    // user nice system idle iowait irq softirq steal; older kernels stop
    // after softirq, so missing trailing fields count as 0.
    uint64_t f[8] = {};
    int n = 0;
    while (n < 8 && p < end && ReadField(p, f[n], overflow))
        ++n;
    if (n < 4 || p > end)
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
