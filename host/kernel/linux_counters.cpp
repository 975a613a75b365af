// The counter blocks on Linux: one block per possible processor (every
// number the kernel can give a processor, at most kernel_max + 1 and 8192),
// named "CPU" plus the processor's number, with a 48-byte counter range in
// host-owned static memory. The ranges are refreshed whenever the timer is
// read, so each copy the sampler takes right after its timer reading is
// current as of that reading, and nothing polls in the background.
//
// A refresh reads /proc/stat, whose counts move in units of 10 ms, except
// one that comes less than 2 ms after a refresh that read it: the kernel
// has then most often counted nothing new, and the clocks advance as such a
// read would advance them (the shares carry forward) without the read, which
// costs the kernel the formatting of the whole file, interrupt counts and
// all. The sampler's before-reading follows the previous cycle's
// after-reading by the handshake alone, so a cycle reads the file once
// (its after-reading, at any interval of 2 ms or more). The refresh after
// one that did not read always reads.
//
// A block is known by its processor number n: its cursor word is n + 1, and
// enumeration from cursor high half h gives the first possible processor
// numbered h or more. Headers are made on demand in one buffer, valid until
// the next enumeration.
//
// Block header (40 bytes): 0 header size, 6 cursor word, 8 flags 0x50,
// 12 processor number, 16 name offset (24), 24 the name.
// Counter range (48 bytes, QWORDs in nanoseconds of CLOCK_MONOTONIC):
// 0 time of the last refresh that listed the processor, 8 idle, 16 iowait,
// 24 busy (user+nice+system+irq+softirq+steal), 32 processor number (from
// its first listing). The three state clocks are time-weighted
// (host/kernel/weighted_clocks.h) and start at 0 when the processor is first
// listed.
//
// Nothing writes the storage of a processor the kernel never lists, so the
// blocks of the thousands of possible processors a machine does not have
// cost no resident memory.
//
// An offline processor has no line in /proc/stat: its clocks stand still.
// Every change of the set of listed processors, and of the present list
// (read at most once a second), is counted, so the window thread can follow
// processors that come, go, or go offline without a system call of its own
// per sample.
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>

#include "host/kernel/counter_host.h"
#include "host/kernel/cpu_list.h"
#include "host/kernel/no_destroy.h"
#include "host/kernel/paths.h"
#include "host/kernel/proc_stat.h"
#include "host/kernel/weighted_clocks.h"

namespace host {
namespace {

constexpr size_t kMaxBlocks = 8192;
constexpr size_t kHeaderBytes = 40;
constexpr size_t kRangeBytes = 48;
constexpr ULONG kNameOffset = 24;
constexpr ULONG kBlockFlags = 0x50;
constexpr uint64_t kPresentReadNs = 1000000000;
constexpr uint64_t kStatReuseNs = 2000000;
// The stat buffer's first size: the processor lines of every possible
// processor at typical lengths, and the lines that follow.
constexpr size_t kStatBaseBytes = 64 * 1024;
constexpr size_t kStatBytesPerCpu = 128;
constexpr size_t kListBytes = 16 * 1024;

uint64_t Get64(const BYTE *p) {
    QWORD q;
    std::memcpy(&q, p, sizeof q);
    return (static_cast<uint64_t>(q.ulHi) << 32) | q.ulLo;
}
void Put32(BYTE *p, ULONG v) { std::memcpy(p, &v, sizeof v); }
void Put64(BYTE *p, uint64_t v) {
    QWORD q{static_cast<ULONG>(v & 0xFFFFFFFFu), static_cast<ULONG>(v >> 32)};
    std::memcpy(p, &q, sizeof q);
}

// Everything one processor needs on a refresh, in two cache lines: the
// aliased range first, then the weighting state and the refresh stamp.
struct alignas(64) CpuSlot {
    BYTE range[kRangeBytes];
    detail::WeightedClocks clocks;
    uint32_t stamp;  // the refresh that last visited its line
};
static_assert(sizeof(CpuSlot) == 128);

// Constant-initialised static memory: nothing writes (and makes resident)
// the slots of processors that are never listed.
struct Storage {
    CpuSlot slots[kMaxBlocks];
    uint64_t possible[kMaxBlocks / 64];  // bit n: processor n has a block
    uint16_t following[kMaxBlocks];  // processors listed at the last refresh
    uint16_t listed[kMaxBlocks];  // processors listed by the refresh under way
    uint16_t touched[kMaxBlocks];  // processors whose slot was ever written
    uint16_t updated[kMaxBlocks];  // processors whose clocks the last read advanced
};
constinit Storage storage{};

bool IsPossible(size_t n) { return n < kMaxBlocks && (storage.possible[n / 64] >> (n % 64) & 1) != 0; }

// A file of the kernel's list format read whole into text (at most
// capacity - 1 bytes, NUL-terminated); the length, or -1.
ssize_t ReadSmallFile(int fd, char *text, size_t capacity) {
    const ssize_t n = fd >= 0 ? pread(fd, text, capacity - 1, 0) : -1;
    text[n > 0 ? n : 0] = '\0';
    return n;
}

ssize_t ReadSmallFile(const std::string &path, char *text, size_t capacity) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const ssize_t n = ReadSmallFile(fd, text, capacity);
    if (fd >= 0)
        close(fd);
    return n;
}

class LinuxCounters final : public CounterHost {
public:
    APIRET ConfigPerf(ULONG entityType, ULONG command, ULONG entity, ULONG flags, PCSZ name, ULONG reserved) override {
        if (entity != 0 || flags != 0 || reserved != 0)
            return ERROR_INVALID_PARAMETER;
        if (entityType == 0 && command == 4 && name == nullptr) {
            configured_.store(false, std::memory_order_release);
            return NO_ERROR;
        }
        if (entityType == 0x28 && command == 0 && name != nullptr && std::strcmp(name, "CPU") == 0)
            return Configure();
        return ERROR_INVALID_PARAMETER;
    }

    APIRET AliasPerfCtrs(ULONG rangeType, ULONG cursor, PBYTE *start, ULONG *size) override {
        std::lock_guard lock(mutex_);
        if (!configured_.load(std::memory_order_acquire)) {
            return rangeType == PERF_RANGE_ENUMERATE ? ERROR_NO_MORE_ITEMS : ERROR_ACCESS_DENIED;
        }
        const size_t high = cursor >> 16;
        if (rangeType == PERF_RANGE_ENUMERATE) {
            // Cursor high half h: the first possible processor numbered h or
            // more (0 at the start; afterwards the previous block's cursor
            // word, which is its number + 1).
            size_t n = high;
            while (n < kMaxBlocks && !IsPossible(n))
                ++n;
            if (n >= kMaxBlocks)
                return ERROR_NO_MORE_ITEMS;
            MakeHeader(static_cast<ULONG>(n));
            *start = header_;
            *size = kHeaderBytes;
            return NO_ERROR;
        }
        if (rangeType == PERF_RANGE_ALIAS) {
            // The high half is the block's cursor word.
            if (high == 0 || !IsPossible(high - 1))
                return ERROR_INVALID_PARAMETER;
            *start = storage.slots[high - 1].range;
            *size = kRangeBytes;
            aliased_.store(true, std::memory_order_release);
            return NO_ERROR;
        }
        return ERROR_INVALID_PARAMETER;
    }

    void TimerRead(uint64_t nowNs) override {
        // Aliased ranges stay readable, and current, for the life of the
        // process, also after the configuration was released.
        if (!aliased_.load(std::memory_order_acquire))
            return;
        std::lock_guard lock(mutex_);
        Refresh(nowNs);
    }

    ULONG ProcessorChanges() override { return processorChanges_.load(std::memory_order_relaxed); }

private:
    APIRET Configure() {
        const std::string cpuDir = detail::SysfsRoot() + "/devices/system/cpu/";
        const std::string stat = detail::ProcfsRoot() + "/stat";
        if (stat.size() >= sizeof statPath_)
            return ERROR_INVALID_PARAMETER;
        static uint32_t numbers[kMaxBlocks];
        const size_t count = ReadPossible(cpuDir, numbers);

        std::lock_guard lock(mutex_);
        std::memcpy(statPath_, stat.c_str(), stat.size() + 1);
        if (statFd_ >= 0)
            close(statFd_);
        statFd_ = -1;  // opened on the first refresh, from this path
        if (presentFd_ >= 0)
            close(presentFd_);
        presentFd_ = open((cpuDir + "present").c_str(), O_RDONLY | O_CLOEXEC);
        presentText_[0] = '\0';
        presentReadNs_ = 0;
        presentRead_ = false;
        // Only the slots written before need clearing.
        for (size_t k = 0; k < touchedCount_; ++k)
            storage.slots[storage.touched[k]] = CpuSlot{};
        touchedCount_ = followingCount_ = updatedCount_ = 0;
        statRead_ = false;
        std::memset(storage.possible, 0, sizeof storage.possible);
        for (size_t k = 0; k < count; ++k)
            storage.possible[numbers[k] / 64] |= uint64_t{1} << (numbers[k] % 64);
        const size_t wanted = kStatBaseBytes + kStatBytesPerCpu * count;
        if (wanted > statCapacity_)
            GrowStatBuffer(wanted);
        configured_.store(true, std::memory_order_release);
        // On the timer's clock, so the first interval the clocks weight is
        // measured like every later one.
        Refresh(detail::TimerNow());
        return NO_ERROR;
    }

    // The possible processors, below kernel_max + 1 and kMaxBlocks; without
    // the file, the present ones; without that, the configured ones.
    static size_t ReadPossible(const std::string &cpuDir, uint32_t *numbers) {
        static char text[kListBytes];
        size_t limit = kMaxBlocks;
        if (ReadSmallFile(cpuDir + "kernel_max", text, sizeof text) > 0) {
            char *end = nullptr;
            const unsigned long long kernelMax = std::strtoull(text, &end, 10);
            if (end != text && kernelMax < kMaxBlocks)
                limit = static_cast<size_t>(kernelMax) + 1;
        }
        size_t count = 0;
        if (ReadSmallFile(cpuDir + "possible", text, sizeof text) > 0 ||
            ReadSmallFile(cpuDir + "present", text, sizeof text) > 0) {
            count = detail::ParseCpuList(text, numbers, kMaxBlocks);
        } else {
            const long conf = sysconf(_SC_NPROCESSORS_CONF);
            count = conf > 0 ? static_cast<size_t>(conf) : 1;
            count = count < kMaxBlocks ? count : kMaxBlocks;
            for (size_t k = 0; k < count; ++k)
                numbers[k] = static_cast<uint32_t>(k);
        }
        size_t kept = 0;
        while (kept < count && numbers[kept] < limit)
            ++kept;
        return kept;
    }

    void MakeHeader(ULONG n) {
        std::memset(header_, 0, sizeof header_);
        Put32(header_, kHeaderBytes);
        const USHORT cursorWord = static_cast<USHORT>(n + 1);
        std::memcpy(header_ + 6, &cursorWord, sizeof cursorWord);
        Put32(header_ + 8, kBlockFlags);
        Put32(header_ + 12, n);
        Put32(header_ + 16, kNameOffset);
        std::snprintf(reinterpret_cast<char *>(header_ + kNameOffset), kHeaderBytes - kNameOffset, "CPU%u",
                      static_cast<unsigned>(n));
    }

    // Allocated only here: when configured, and when the file outgrows it.
    // The pages the file never reaches are never touched.
    void GrowStatBuffer(size_t capacity) {
        statBuffer_.reset(new char[capacity]);
        statCapacity_ = capacity;
    }

    // /proc/stat read whole with one read from offset 0; a read that fills
    // the buffer grows it and reads again. The file stays open: a read from
    // offset 0 makes the kernel write it afresh, and saves the open and
    // close (a third of the cost) on every timer reading.
    ssize_t ReadStat() {
        for (int attempt = 0; attempt < 2; ++attempt) {
            ssize_t n = statFd_ >= 0 ? pread(statFd_, statBuffer_.get(), statCapacity_, 0) : -1;
            while (n > 0 && static_cast<size_t>(n) == statCapacity_) {
                GrowStatBuffer(statCapacity_ * 2);
                n = pread(statFd_, statBuffer_.get(), statCapacity_, 0);
            }
            if (n > 0)
                return n;
            if (statFd_ >= 0)
                close(statFd_);
            statFd_ = open(statPath_, O_RDONLY | O_CLOEXEC);
        }
        return -1;
    }

    // A changed present list counts as a change of the processor set.
    bool PresentChanged(uint64_t nowNs) {
        if (presentRead_ && nowNs - presentReadNs_ < kPresentReadNs && nowNs >= presentReadNs_)
            return false;
        presentReadNs_ = nowNs;
        char text[sizeof presentText_];
        if (ReadSmallFile(presentFd_, text, sizeof text) <= 0)
            return false;
        const bool changed = presentRead_ && std::strcmp(text, presentText_) != 0;
        std::memcpy(presentText_, text, sizeof text);
        presentRead_ = true;
        return changed;
    }

    // A processor missing from /proc/stat (offline) keeps its counters. A
    // failed or cut-off read says nothing about the processors it lacks.
    // Lines are matched by their number, in whatever order they come.
    void Refresh(uint64_t nowNs) {
        if (statRead_ && !carried_ && nowNs >= statReadNs_ && nowNs - statReadNs_ < kStatReuseNs) {
            Carry(nowNs);
            return;
        }
        carried_ = false;
        bool changed = PresentChanged(nowNs);
        const ssize_t n = ReadStat();
        if (n <= 0) {
            statRead_ = false;
            Count(changed);
            return;
        }
        statRead_ = true;
        statReadNs_ = nowNs;
        updatedCount_ = 0;
        // 0 marks a slot never visited, so the stamps skip it when they wrap.
        stamp_ = stamp_ + 1 != 0 ? stamp_ + 1 : 1;
        const uint32_t stamp = stamp_;
        size_t listed = 0, stillFollowing = 0;
        const bool complete =
            detail::ForEachCpuLine(statBuffer_.get(), static_cast<size_t>(n), [&](const detail::CpuTimes &t) {
                if (!IsPossible(t.cpu))
                    return;
                CpuSlot &slot = storage.slots[t.cpu];
                if (slot.stamp == stamp)
                    return;  // the same number twice: the first line counts
                const bool following = slot.clocks.Following();
                if (!t.usable && !following)
                    return;
                if (slot.stamp == 0 && !following)
                    storage.touched[touchedCount_++] = static_cast<uint16_t>(t.cpu);
                slot.stamp = stamp;
                storage.listed[listed++] = static_cast<uint16_t>(t.cpu);
                stillFollowing += following;
                if (t.usable) {
                    Update(slot, t, nowNs);
                    storage.updated[updatedCount_++] = static_cast<uint16_t>(t.cpu);
                }
            });
        const bool appeared = listed != stillFollowing;
        if (complete) {
            if (appeared || stillFollowing != followingCount_) {
                for (size_t k = 0; k < followingCount_; ++k) {
                    CpuSlot &slot = storage.slots[storage.following[k]];
                    if (slot.stamp != stamp)
                        slot.clocks.Missing();
                }
                changed = true;
            }
            std::memcpy(storage.following, storage.listed, listed * sizeof storage.listed[0]);
            followingCount_ = listed;
        } else if (appeared) {
            // Cut off: those it lacks stay as they were; the new ones join.
            for (size_t k = 0; k < listed; ++k) {
                const uint16_t cpu = storage.listed[k];
                bool known = false;
                for (size_t j = 0; j < followingCount_ && !known; ++j)
                    known = storage.following[j] == cpu;
                if (!known)
                    storage.following[followingCount_++] = cpu;
            }
            changed = true;
        }
        Count(changed);
    }

    // The processors the last read advanced, advanced as a read that found
    // their totals unchanged would advance them.
    void Carry(uint64_t nowNs) {
        using State = detail::WeightedClocks::State;
        carried_ = true;
        for (size_t k = 0; k < updatedCount_; ++k) {
            BYTE *r = storage.slots[storage.updated[k]].range;
            uint64_t clock[State::kStates] = {Get64(r + 24), Get64(r + 8), Get64(r + 16)};
            const uint64_t last = Get64(r);
            storage.slots[storage.updated[k]].clocks.Carried(nowNs > last ? nowNs - last : 0, clock);
            Put64(r, nowNs);
            Put64(r + 8, clock[State::kIdle]);
            Put64(r + 16, clock[State::kIowait]);
            Put64(r + 24, clock[State::kBusy]);
        }
    }

    void Update(CpuSlot &slot, const detail::CpuTimes &t, uint64_t nowNs) {
        using State = detail::WeightedClocks::State;
        BYTE *r = slot.range;
        uint64_t clock[State::kStates] = {Get64(r + 24), Get64(r + 8), Get64(r + 16)};
        const uint64_t last = Get64(r);
        slot.clocks.Listed(nowNs > last ? nowNs - last : 0, t, clock);
        Put64(r, nowNs);
        Put64(r + 8, clock[State::kIdle]);
        Put64(r + 16, clock[State::kIowait]);
        Put64(r + 24, clock[State::kBusy]);
        Put32(r + 32, t.cpu);
    }

    void Count(bool changed) {
        if (changed)
            processorChanges_.fetch_add(1, std::memory_order_relaxed);
    }

    std::mutex mutex_;
    std::atomic<bool> configured_{false};
    std::atomic<bool> aliased_{false};
    std::atomic<ULONG> processorChanges_{0};
    BYTE header_[kHeaderBytes] = {};
    size_t touchedCount_ = 0;
    size_t followingCount_ = 0;
    size_t updatedCount_ = 0;
    bool statRead_ = false;  // the last refresh that tried to read /proc/stat read it
    bool carried_ = false;  // the last refresh did not read
    uint64_t statReadNs_ = 0;
    uint32_t stamp_ = 0;
    std::unique_ptr<char[]> statBuffer_;
    size_t statCapacity_ = 0;
    char statPath_[4096] = {};
    int statFd_ = -1;
    int presentFd_ = -1;
    bool presentRead_ = false;
    uint64_t presentReadNs_ = 0;
    char presentText_[kListBytes] = {};
};

detail::NoDestroy<LinuxCounters> linuxCounters;

}  // namespace

namespace detail {

CounterHost &LinuxCounterHost() {
    static LinuxCounters *const instance = linuxCounters.Construct();
    return *instance;
}

}  // namespace detail
}  // namespace host
