// Counts heap allocations of the whole process (malloc and everything built
// on it, operator new included).
#pragma once

#include <cstdint>

uint64_t HeapAllocations();
