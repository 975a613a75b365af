// The texts of the readouts: the tooltip at the pointer and the graph's
// accessible description, in UTF-8.
#pragma once

#include <cstddef>

#include "host/types.h"
#include "render/readout.h"

// "CPU 3 — cpu2" for a processor (the program's number and the kernel's),
// "Average of 4 processors" for the average.
void FormatSeriesName(ULONG series, char *buffer, size_t size);
// A group of consecutive series as the labels name it, both ways:
// "CPU 17–19 — cpu16–cpu18"; count 1 is FormatSeriesName.
void FormatSeriesName(ULONG first, ULONG count, char *buffer, size_t size);
// The name, the value at the sample read and how long before the newest it
// was taken, the newest value; for a group which highest value that is;
// "Offline" for offline processors; "Frozen" while the display is.
void FormatReadout(const Readout &r, char *buffer, size_t size);
// The newest value of every shown processor and of the average. Above 16
// processors the average comes first, then the busiest and the offline
// count, then as many processors as the buffer holds.
void FormatSummary(char *buffer, size_t size);
