/*
 * Builds the readout texts piece by piece in the caller's buffer. Each piece goes through Append,
 * which advances a shared used offset and cuts the text at a character boundary when the buffer is
 * full. A series below shownCount is an index into shownCpu, and shownCount itself stands for the
 * average. FormatReadout describes one sampled point and continues after the name FormatSeriesName
 * wrote; FormatSummary describes all series and hands over to FormatManySummary when there are
 * many processors. NewestValue supplies the summaries' numbers, frozen or live.
 */
#include "client/readout_text.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "host/window/window.h"
#include "render/colors.h"
#include "render/display_state.h"
#include "render/ring.h"
#include "resources/identifiers.h"
#include "sampling/sampler.h"
#include "winstate/handles.h"

namespace {

constexpr LONG WORD_CHARS = 16;

// A cut text must not end inside a UTF-8 sequence: drop the partial one.
void DropPartialCharacter(char *buffer, size_t &used) {
    // Steps back over the trailing continuation bytes to the lead byte. If an en dash (E2 80 93)
    // is cut after 80, one continuation is found where E2 calls for two, so used moves back to
    // before E2.
    size_t i = used, continuations = 0;
    while (i > 0 && (static_cast<unsigned char>(buffer[i - 1]) & 0xC0) == 0x80) {
        --i;
        ++continuations;
    }
    // After a plain ASCII character, or with no lead byte at all, there is no begun sequence to
    // drop.
    if (i == 0 || !(static_cast<unsigned char>(buffer[i - 1]) & 0x80))
        return;
    const unsigned char lead = static_cast<unsigned char>(buffer[i - 1]);
    // The number of continuation bytes this lead byte calls for, not the length of the whole
    // sequence.
    const size_t length = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    if (continuations < length) {
        used = i - 1;
        buffer[used] = '\0';
    }
}

// Appends to the text in buffer, cutting it at the buffer's end (at a
// character's boundary).
__attribute__((format(printf, 4, 5))) void Append(char *buffer, size_t size, size_t &used, const char *format, ...) {
    // Only the terminator still fits, so there is nothing to add.
    if (used + 1 >= size)
        return;
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer + used, size - used, format, args);
    va_end(args);
    // used stays as it was, so the next piece overwrites whatever this one left.
    if (n < 0)
        return;
    // vsnprintf returns the length the whole piece needs, cut or not. With size 10 and used 6, 3
    // characters fit beside the terminator; 4 do not, and used becomes 9.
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
    // Tenths are cut off, not rounded: 3 samples of 500 ms give "1.5 s", and 1999 ms gives "1.9
    // s".
    if (ms < 1000)
        Append(buffer, size, used, "%lu ms", ms);
    else
        Append(buffer, size, used, "%lu.%lu s", ms / 1000, ms % 1000 / 100);
}

// Both sources are indexed by row, not by series, hence the conversion first. While frozen the
// captured values are read, so that the text does not run ahead of the display.
ULONG NewestValue(ULONG series) {
    const ULONG row = SeriesRow(series);
    return (displayFlags & DF_FREEZE) ? frozenUtil[row] : RingValue(row, NewestSlot());
}

}  // namespace

void FormatSeriesName(ULONG series, char *buffer, size_t size) { FormatSeriesName(series, 1, buffer, size); }

void FormatSeriesName(ULONG first, ULONG count, char *buffer, size_t size) {
    char word[WORD_CHARS] = "";
    size_t used = 0;
    buffer[0] = '\0';
    if (first < shownCount) {
        WinLoadString(hab, NULLHANDLE, IDS_CPU, WORD_CHARS, word);
        const unsigned long cpu = shownCpu[first];
        if (count <= 1) {
            Append(buffer, size, used, "%s %lu \u2014 cpu%lu", word, cpu + 1, cpu);
            return;
        }
        // first + count must not exceed shownCount. The name gives just the two ends: with
        // shownCpu 0, 1, 3 a group of three reads "CPU 1–4".
        const unsigned long last = shownCpu[first + count - 1];
        Append(buffer, size, used, "%s %lu\u2013%lu \u2014 cpu%lu\u2013cpu%lu", word, cpu + 1, last + 1, cpu, last);
        return;
    }
    WinLoadString(hab, NULLHANDLE, IDS_AVERAGE, WORD_CHARS, word);
    // The average is named by the processors online, not by those shown, which include offline
    // ones.
    const unsigned long n = onlineCount.load(std::memory_order_relaxed);
    Append(buffer, size, used, "%s of %lu processor%s", word, n, n == 1 ? "" : "s");
}

void FormatReadout(const Readout &r, char *buffer, size_t size) {
    // For the average r.count is ignored, as no list of processors stands behind that series.
    const bool group = r.series < shownCount && r.count > 1;
    FormatSeriesName(r.series, group ? r.count : 1, buffer, size);
    size_t used = std::strlen(buffer);
    const bool frozen = (displayFlags & DF_FREEZE) != 0;
    if (r.online == 0) {
        Append(buffer, size, used, "\nOffline");
    } else {
        // If 14 of a group of 16 are online this adds ", the highest of 14 online"; with all 16
        // online the last word is left out.
        if (group)
            Append(buffer, size, used, ", the highest of %lu%s", static_cast<unsigned long>(r.online),
                   r.online < r.count ? " online" : "");
        Append(buffer, size, used, "\n%lu %%", static_cast<unsigned long>(r.value));
        if (r.age == 0) {
            Append(buffer, size, used, ", the newest sample");
        } else {
            Append(buffer, size, used, ", ");
            AppendAge(buffer, size, used, r.age);
            // A frozen display stands still while time passes, so the age is told relative to its
            // newest sample rather than to now.
            Append(buffer, size, used, frozen ? " before the newest" : " ago");
            Append(buffer, size, used, "\nNewest: %lu %%", static_cast<unsigned long>(r.newest));
        }
    }
    if (frozen)
        Append(buffer, size, used, "\nFrozen");
}

namespace {

// Room kept at the buffer's end for the note of what was left out.
constexpr size_t ITEM_CHARS = 24, TAIL_CHARS = 32;
constexpr ULONG BUSIEST = 3;

// Above 16 processors: the average first, the busiest online processors,
// how many are offline, then each processor in order as "CPU n: v %" until
// the buffer is nearly full, and how many more there are.
void FormatManySummary(char *buffer, size_t size, size_t used) {
    char name[64];
    FormatSeriesName(shownCount, name, sizeof name);
    Append(buffer, size, used, "%s: %lu %%.", name, static_cast<unsigned long>(NewestValue(shownCount)));
    // busiest[0 .. found - 1] holds series numbers, highest value first.
    ULONG busiest[BUSIEST], found = 0, offline = 0;
    for (ULONG s = 0; s < shownCount; ++s) {
        if (DrawnOffline(s)) {
            ++offline;
            continue;
        }
        const ULONG v = NewestValue(s);
        ULONG at = found;
        // The strict comparison keeps equal values in processor order: 50, 70, 70, 60 for series 0
        // to 3 ends as 1, 2, 3.
        while (at > 0 && NewestValue(busiest[at - 1]) < v)
            --at;
        // The list is full and this value is not above its last one.
        if (at >= BUSIEST)
            continue;
        found = std::min(found + 1, BUSIEST);
        // found is already raised, so the shift begins at the new last slot; in a full list the
        // lowest entry drops out.
        for (ULONG i = found - 1; i > at; --i)
            busiest[i] = busiest[i - 1];
        busiest[at] = s;
    }
    for (ULONG i = 0; i < found; ++i) {
        FormatSeriesName(busiest[i], name, sizeof name);
        Append(buffer, size, used, "%s%s: %lu %%", i == 0 ? " Busiest: " : ", ", name,
               static_cast<unsigned long>(NewestValue(busiest[i])));
    }
    if (found != 0)
        Append(buffer, size, used, ".");
    if (offline != 0)
        Append(buffer, size, used, " Offline: %lu.", static_cast<unsigned long>(offline));
    char word[WORD_CHARS] = "";
    WinLoadString(hab, NULLHANDLE, IDS_CPU, WORD_CHARS, word);
    for (ULONG s = 0; s < shownCount; ++s) {
        // Checked before each entry, so that 24 characters remain for it and 32 for the closing
        // note. Series s is not yet written and counts among the rest.
        if (used + ITEM_CHARS + TAIL_CHARS >= size) {
            Append(buffer, size, used, " and %lu more.", static_cast<unsigned long>(shownCount - s));
            return;
        }
        const char *sep = s == 0 ? " " : ", ";
        const unsigned long n = shownCpu[s] + 1;
        if (DrawnOffline(s))
            Append(buffer, size, used, "%s%s %lu: offline", sep, word, n);
        else
            Append(buffer, size, used, "%s%s %lu: %lu %%", sep, word, n, static_cast<unsigned long>(NewestValue(s)));
    }
    Append(buffer, size, used, ".");
}

}  // namespace

void FormatSummary(char *buffer, size_t size) {
    size_t used = 0;
    buffer[0] = '\0';
    if (displayFlags & DF_FREEZE)
        Append(buffer, size, used, "Frozen. ");
    if (ManyCpus()) {
        FormatManySummary(buffer, size, used);
        return;
    }
    char name[64];
    // The bound is inclusive because the last pass, s == shownCount, writes the average.
    for (ULONG s = 0; s <= shownCount; ++s) {
        FormatSeriesName(s, name, sizeof name);
        Append(buffer, size, used, "%s%s: %lu %%", s == 0 ? "" : ", ", name,
               static_cast<unsigned long>(NewestValue(s)));
    }
}
