// The kernel's processor list format ("0-3,8,10-11") as in
// /sys/devices/system/cpu/present.
#pragma once

#include <cstddef>
#include <cstdint>

namespace host::detail {

// Stores the listed processor numbers in ascending order into out (at most
// capacity of them) and returns how many were stored. Stops at the first
// malformed item; numbers that do not ascend are dropped.
size_t ParseCpuList(const char *text, uint32_t *out, size_t capacity);

}  // namespace host::detail
