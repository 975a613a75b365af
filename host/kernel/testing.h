// Test seams of the kernel layer. Every Linux-facing source can be replaced,
// so tests never need root and never change the machine.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/kernel/counter_host.h"
#include "host/kernel/kernel.h"

namespace host::test {

// The clock behind DosTmrQueryTime, in nanoseconds; nullptr restores
// CLOCK_MONOTONIC. Returns the previous clock.
using ClockFn = uint64_t (*)();
ClockFn SetClock(ClockFn clock);

// The counter host behind DosConfigPerf/DosAliasPerfCtrs/the timer refresh;
// nullptr restores the Linux one. Returns the previous override.
CounterHost *SetCounterHost(CounterHost *counterHost);

// Roots of the Linux sources; an empty string restores the default
// ("/proc", "/sys"). The Linux counter host reads them when it is
// configured.
void SetProcfsRoot(std::string root);
void SetSysfsRoot(std::string root);
// The marker directory itself, used as it is; empty: the normal choice
// (host/kernel/marker_dir.h).
void SetRuntimeDir(std::string dir);
// Stand-ins, for the normal choice, for /run/user/<uid> and for the home
// directory of the password database; empty restores the real ones.
void SetUserRunDir(std::string dir);
void SetHomeDir(std::string dir);

// The file that backs the single-instance marker of a name; empty when
// there is no marker directory.
std::string MarkerPath(PCSZ name);

// Makes DosSetPriority return rc for valid arguments without touching the
// thread (0 restores the real behaviour).
void ForcePriorityResult(APIRET rc);

// Stands in for pkexec and the installed helper when DosSetProcessorStatus
// falls back to the helper: the host then runs `launcher helper <linux cpu>
// <0|1>` in place of `/usr/bin/pkexec <installed helper> ...`. The fallback
// is taken only when both are executable files and the helper passes the
// installed one's ownership rules with this process's user in root's place
// (a test's files are its own). Empty strings restore the real ones.
void SetStatusHelperLaunch(std::string launcher, std::string helper);

// Number of threads blocked in DosWaitEventSem on hev right now.
ULONG EventSemWaiters(HEV hev);

// A counter host that answers from a script. The n-th enumeration call gets
// entries[n] (after the last entry: ERROR_NO_MORE_ITEMS); an alias call gets
// the range of the entry enumerated last. Every call and its cursor are
// recorded, so tests can check the cursor rules.
class ScriptedCounterHost final : public CounterHost {
public:
    struct Entry {
        APIRET rc = NO_ERROR;  // non-zero ends the enumeration
        std::vector<BYTE> header;  // empty: start and size 0 (no block here)
        APIRET aliasRc = NO_ERROR;
        std::vector<BYTE> range;  // what the alias call maps
    };
    struct Call {
        ULONG rangeType;
        ULONG cursor;
    };

    // A header of the host format: cursor word at 6, flags at 8, name offset
    // at 16, the name (NUL-terminated) at 24.
    static std::vector<BYTE> Header(const std::string &name, ULONG flags = 0x50, USHORT cursorWord = 1);
    // A block whose header has the given name and a 48-byte zero range.
    static Entry Block(const std::string &name, ULONG flags = 0x50, USHORT cursorWord = 1);

    APIRET releaseRc = NO_ERROR;
    APIRET configureRc = NO_ERROR;
    std::vector<Entry> entries;
    std::vector<Call> calls;
    ULONG releaseCalls = 0;
    ULONG configureCalls = 0;
    ULONG timerReads = 0;
    // What ProcessorChanges answers: a test moves it when it takes a
    // processor away or brings it back.
    ULONG processorChanges = 0;
    // Called on every timer reading with its number (from 0), so a test can
    // move the counters between the two snapshots of a sample.
    std::function<void(ULONG read)> onTimerRead;

    // Sets the busy counter (byte 24) of an entry's range.
    void SetBusy(size_t entry, int64_t value);
    // The range of entry changes after each of its next `copies` copies
    // (see RangeCopied): bytes 0 and 24 (the busy counter) go up by one.
    void ChangeAfterCopies(size_t entry, ULONG copies);
    // To be called after each copy of a live range: changes that range if it
    // still has changes left.
    void RangeCopied(const BYTE *live);

    APIRET ConfigPerf(ULONG entityType, ULONG command, ULONG entity, ULONG flags, PCSZ name, ULONG reserved) override;
    APIRET AliasPerfCtrs(ULONG rangeType, ULONG cursor, PBYTE *start, ULONG *size) override;
    void TimerRead(uint64_t nowNs) override;
    ULONG ProcessorChanges() override { return processorChanges; }

private:
    size_t next_ = 0;
    size_t lastEnumerated_ = SIZE_MAX;
    std::vector<ULONG> changesLeft_;
};

}  // namespace host::test
