/*
 * Plays the performance counter host from a script that a test fills in. Enumeration calls walk
 * the entries in order, and an alias call answers for the entry enumerated last, so the order of
 * calls decides what the caller sees. The pointers handed out lead straight into the entries' own
 * vectors: bytes changed later show through them, and resizing such a vector can leave them
 * dangling. RangeCopied and the timer callback use this to move counters in the middle of a
 * sample.
 */
#include <cstring>

#include "host/kernel/testing.h"

namespace host::test {

std::vector<BYTE> ScriptedCounterHost::Header(const std::string &name, ULONG flags, USHORT cursorWord) {
    constexpr ULONG nameOffset = 24;
    std::vector<BYTE> header(nameOffset, 0);
    // Stores the lowest byte first, whatever the machine's byte order: flags 0x50 become 50 00 00
    // 00 at offset 8.
    const auto put = [&header](size_t at, ULONG value, size_t bytes) {
        for (size_t i = 0; i < bytes; ++i)
            header.at(at + i) = static_cast<BYTE>(value >> (8 * i));
    };
    put(6, cursorWord, 2);
    put(8, flags, 4);
    put(16, nameOffset, 4);
    header.insert(header.end(), name.begin(), name.end());
    header.push_back(0);
    return header;
}

ScriptedCounterHost::Entry ScriptedCounterHost::Block(const std::string &name, ULONG flags, USHORT cursorWord) {
    Entry e;
    e.header = Header(name, flags, cursorWord);
    e.range.assign(48, 0);
    return e;
}

void ScriptedCounterHost::SetBusy(size_t entry, int64_t value) {
    std::vector<BYTE> &range = entries.at(entry).range;
    // The unsigned cast keeps the bit pattern of a negative value; a range shorter than 32 bytes
    // makes at() throw.
    for (size_t i = 0; i < 8; ++i)
        range.at(24 + i) = static_cast<BYTE>(static_cast<uint64_t>(value) >> (8 * i));
}

void ScriptedCounterHost::ChangeAfterCopies(size_t entry, ULONG copies) {
    // Tests may add entries at any time, so the counts catch up here; new ones start at 0, meaning
    // no change.
    if (changesLeft_.size() < entries.size())
        changesLeft_.resize(entries.size(), 0);
    changesLeft_.at(entry) = copies;
}

void ScriptedCounterHost::RangeCopied(const BYTE *live) {
    for (size_t i = 0; i < changesLeft_.size() && i < entries.size(); ++i) {
        std::vector<BYTE> &range = entries[i].range;
        // The range is recognised by its address, so live must be the pointer the alias call gave,
        // not the copy.
        if (range.empty() || range.data() != live || changesLeft_[i] == 0)
            continue;
        --changesLeft_[i];
        ++range[0];
        if (range.size() > 24)
            ++range[24];  // the busy counter too
    }
}

APIRET ScriptedCounterHost::ConfigPerf(ULONG entityType, ULONG command, ULONG, ULONG, PCSZ name, ULONG) {
    if (entityType == 0 && command == 4) {
        ++releaseCalls;
        return releaseRc;
    }
    if (entityType == 0x28 && command == 0 && name != nullptr && std::strcmp(name, "CPU") == 0) {
        ++configureCalls;
        return configureRc;
    }
    return ERROR_INVALID_PARAMETER;
}

APIRET ScriptedCounterHost::AliasPerfCtrs(ULONG rangeType, ULONG cursor, PBYTE *start, ULONG *size) {
    calls.push_back({rangeType, cursor});
    if (rangeType == PERF_RANGE_ENUMERATE) {
        if (next_ >= entries.size())
            return ERROR_NO_MORE_ITEMS;
        // Noted before rc is looked at: an entry that fails still uses up its turn and becomes the
        // one an alias call refers to.
        lastEnumerated_ = next_;
        Entry &e = entries[next_++];
        if (e.rc != NO_ERROR)
            return e.rc;
        *start = e.header.empty() ? nullptr : e.header.data();
        *size = static_cast<ULONG>(e.header.size());
        return NO_ERROR;
    }
    if (rangeType == PERF_RANGE_ALIAS) {
        // Before the first enumeration the index is SIZE_MAX, so an early alias call is refused
        // here.
        if (lastEnumerated_ >= entries.size())
            return ERROR_INVALID_PARAMETER;
        Entry &e = entries[lastEnumerated_];
        if (e.aliasRc != NO_ERROR)
            return e.aliasRc;
        *start = e.range.empty() ? nullptr : e.range.data();
        *size = static_cast<ULONG>(e.range.size());
        return NO_ERROR;
    }
    return ERROR_INVALID_PARAMETER;
}

void ScriptedCounterHost::TimerRead(uint64_t) {
    ULONG read = timerReads++;
    if (onTimerRead)
        onTimerRead(read);
}

}  // namespace host::test
