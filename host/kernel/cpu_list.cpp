/*
 * Parses a processor list item by item into the caller's array, without allocating; what was
 * stored before a malformed item is kept.
 */
#include "host/kernel/cpu_list.h"

#include <cctype>

namespace host::detail {
namespace {

bool ReadNumber(const char *&p, uint32_t &value) {
    if (!std::isdigit(static_cast<unsigned char>(*p)))
        return false;
    uint64_t v = 0;
    while (std::isdigit(static_cast<unsigned char>(*p))) {
        v = v * 10 + static_cast<uint64_t>(*p++ - '0');
        // Tested after each digit, so v cannot wrap however long the number is.
        if (v > UINT32_MAX)
            return false;
    }
    value = static_cast<uint32_t>(v);
    return true;
}

}  // namespace

size_t ParseCpuList(const char *text, uint32_t *out, size_t capacity) {
    size_t count = 0;
    const char *p = text;
    while (count < capacity) {
        uint32_t first = 0;
        if (!ReadNumber(p, first))
            break;
        uint32_t last = first;
        if (*p == '-') {
            ++p;
            if (!ReadNumber(p, last) || last < first)
                break;
        }
        // A 64-bit n lets the loop end even when last is UINT32_MAX.
        for (uint64_t n = first; n <= last && count < capacity; ++n) {
            // Overlaps are skipped: "0-3,2-5" stores 0 to 3, then only 4 and 5.
            if (count > 0 && n <= out[count - 1])
                continue;
            out[count++] = static_cast<uint32_t>(n);
        }
        if (*p != ',')
            break;
        ++p;
    }
    return count;
}

}  // namespace host::detail
