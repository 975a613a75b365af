// The texts of the readouts: the tooltip at the pointer and the graph's
// accessible description, in UTF-8.
#pragma once

#include <cstddef>

#include "host/types.h"
#include "render/readout.h"

// "CPU 3 — cpu2" for a processor (the program's number and the kernel's),
// "Average of 4 processors" for the average.
void FormatSeriesName(ULONG series, char *buffer, size_t size);
// The name, the value at the sample read and how long before the newest it
// was taken, the newest value; "Frozen" while the display is.
void FormatReadout(const Readout &r, char *buffer, size_t size);
// The newest value of every shown processor and of the average.
void FormatSummary(char *buffer, size_t size);
