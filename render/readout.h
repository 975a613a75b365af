// What the pointer reads: the series (or group of series) and sample under
// a client point, in every view or on the legend, from the ring or from the
// frozen picture.
#pragma once

#include "host/types.h"

inline constexpr ULONG RO_NONE = 0;  // nothing to read there
inline constexpr ULONG RO_LINE = 1;  // a line, or the average of the slot between lines
inline constexpr ULONG RO_BAR = 2;  // a bar's column or its label
inline constexpr ULONG RO_LEGEND = 3;  // a legend entry of the line view
inline constexpr ULONG RO_HEAT = 4;  // a heat-map cell, or a row's label

// A line within this many pels of the point, above or below, is the one read.
inline constexpr LONG READOUT_NEAR_PELS = 4;

struct Readout {
    ULONG kind;
    ULONG series;  // s < shownCount: processor shownCpu[s]; shownCount: the average
    ULONG value;  // at the sample under the point
    ULONG age;  // that sample's distance from the newest, in samples
    ULONG newest;  // the series' newest value
    // Above 16 processors a bar or heat-map row can stand for series ..
    // series + count - 1: value and newest are then the highest of its
    // online ones, as drawn, and online says how many of them are online.
    ULONG count = 1;
    ULONG online = 1;  // 0: every processor read is offline; no value
};

// Samples the display has been given since start, at most HISTORY_SLOTS: the
// older slots hold no sample yet and read nothing. The client counts them.
extern ULONG samplesShown;

// What lies under ptl (client pels). While frozen it reads the picture as it
// was drawn, from the values CaptureFrozenHistory kept.
Readout ReadoutAt(POINTL ptl);

// Keeps the ring's rows of every shown series, which processors are offline
// and the newest slot, which the frozen picture shows from now on.
void CaptureFrozenHistory();
// Whether the picture shows processor series s as offline: its status now,
// or as captured while frozen.
bool DrawnOffline(ULONG s);
// The newest slot the picture shows: the one captured while frozen.
ULONG DrawnNewestSlot();
