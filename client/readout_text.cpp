#include "client/readout_text.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "host/window/window.h"
#include "render/display_state.h"
#include "render/ring.h"
#include "resources/identifiers.h"
#include "sampling/sampler.h"
#include "winstate/handles.h"

namespace {

constexpr LONG WORD_CHARS = 16;

// A cut text must not end inside a UTF-8 sequence: drop the partial one.
void DropPartialCharacter(char *buffer, size_t &used) {
    size_t i = used, continuations = 0;
    while (i > 0 && (static_cast<unsigned char>(buffer[i - 1]) & 0xC0) == 0x80) {
        --i;
        ++continuations;
    }
    if (i == 0 || !(static_cast<unsigned char>(buffer[i - 1]) & 0x80))
        return;
    const unsigned char lead = static_cast<unsigned char>(buffer[i - 1]);
    const size_t length = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    if (continuations < length) {
        used = i - 1;
        buffer[used] = '\0';
    }
}

// Appends to the text in buffer, cutting it at the buffer's end (at a
// character's boundary).
__attribute__((format(printf, 4, 5))) void Append(char *buffer, size_t size, size_t &used, const char *format, ...) {
    if (used + 1 >= size)
        return;
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer + used, size - used, format, args);
    va_end(args);
    if (n < 0)
        return;
    if (used + static_cast<size_t>(n) < size) {
        used += static_cast<size_t>(n);
        return;
    }
    used = size - 1;
    DropPartialCharacter(buffer, used);
}

// "1.5 s" or, under a second, "450 ms": the sampling interval times the
// samples between, which is how far apart the sampler takes them.
void AppendAge(char *buffer, size_t size, size_t &used, ULONG samples) {
    const unsigned long ms = static_cast<unsigned long>(samples) * sampleIntervalMs.load(std::memory_order_relaxed);
    if (ms < 1000)
        Append(buffer, size, used, "%lu ms", ms);
    else
        Append(buffer, size, used, "%lu.%lu s", ms / 1000, ms % 1000 / 100);
}

ULONG NewestValue(ULONG series) {
    const ULONG row = SeriesRow(series);
    return (displayFlags & DF_FREEZE) ? frozenUtil[row] : RingValue(row, NewestSlot());
}

}  // namespace

void FormatSeriesName(ULONG series, char *buffer, size_t size) {
    char word[WORD_CHARS] = "";
    size_t used = 0;
    buffer[0] = '\0';
    if (series < shownCount) {
        WinLoadString(hab, NULLHANDLE, IDS_CPU, WORD_CHARS, word);
        const unsigned long cpu = shownCpu[series];
        Append(buffer, size, used, "%s %lu \u2014 cpu%lu", word, cpu + 1, cpu);
        return;
    }
    WinLoadString(hab, NULLHANDLE, IDS_AVERAGE, WORD_CHARS, word);
    const unsigned long n = onlineCount.load(std::memory_order_relaxed);
    Append(buffer, size, used, "%s of %lu processor%s", word, n, n == 1 ? "" : "s");
}

void FormatReadout(const Readout &r, char *buffer, size_t size) {
    FormatSeriesName(r.series, buffer, size);
    size_t used = std::strlen(buffer);
    const bool frozen = (displayFlags & DF_FREEZE) != 0;
    Append(buffer, size, used, "\n%lu %%", static_cast<unsigned long>(r.value));
    if (r.age == 0) {
        Append(buffer, size, used, ", the newest sample");
    } else {
        Append(buffer, size, used, ", ");
        AppendAge(buffer, size, used, r.age);
        Append(buffer, size, used, frozen ? " before the newest" : " ago");
        Append(buffer, size, used, "\nNewest: %lu %%", static_cast<unsigned long>(r.newest));
    }
    if (frozen)
        Append(buffer, size, used, "\nFrozen");
}

void FormatSummary(char *buffer, size_t size) {
    size_t used = 0;
    buffer[0] = '\0';
    if (displayFlags & DF_FREEZE)
        Append(buffer, size, used, "Frozen. ");
    char name[64];
    for (ULONG s = 0; s <= shownCount; ++s) {
        FormatSeriesName(s, name, sizeof name);
        Append(buffer, size, used, "%s%s: %lu %%", s == 0 ? "" : ", ", name,
               static_cast<unsigned long>(NewestValue(s)));
    }
}
