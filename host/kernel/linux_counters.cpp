// The counter blocks on Linux: one block per present processor, named "CPU"
// plus the processor's number, with a 48-byte counter range in host-owned
// static memory. The ranges are refreshed from /proc/stat whenever the timer
// is read, so each copy the sampler takes right after its timer reading is
// current as of that reading, and nothing polls in the background.
//
// Block header (40 bytes): 0 header size, 6 cursor word (block number + 1),
// 8 flags 0x50, 12 processor number, 16 name offset (24), 24 the name.
// Counter range (48 bytes, QWORDs in nanoseconds of CLOCK_MONOTONIC):
// 0 time of the last refresh that listed the processor, 8 idle, 16 iowait,
// 24 busy (user+nice+system+irq+softirq+steal), 32 processor number. The
// three state clocks are time-weighted (host/kernel/weighted_clocks.h) and
// start at 0 when the processor is first listed.
//
// An offline processor has no line in /proc/stat: its clocks stand still,
// and every change of the set of listed processors is counted, so the
// window thread can follow processors that something else takes offline or
// back online without a system call of its own per sample.
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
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

constexpr size_t kMaxBlocks = 1024;
constexpr size_t kHeaderBytes = 40;
constexpr size_t kRangeBytes = 48;
constexpr ULONG kNameOffset = 24;
constexpr ULONG kBlockFlags = 0x50;

// Large enough for the processor lines of kMaxBlocks processors; the
// interrupt lines that follow them may be cut off.
char statBuffer[64 * 1024];

void Put32(BYTE *p, ULONG v) { std::memcpy(p, &v, sizeof v); }
void Put64(BYTE *p, uint64_t v) {
    QWORD q{static_cast<ULONG>(v & 0xFFFFFFFFu), static_cast<ULONG>(v >> 32)};
    std::memcpy(p, &q, sizeof q);
}

// The blocks' storage: constant-initialised static memory, so nothing writes
// (and makes resident) the pages of the blocks a machine does not have.
struct Blocks {
    uint32_t numbers[kMaxBlocks];
    BYTE headers[kMaxBlocks][kHeaderBytes];
    alignas(8) BYTE ranges[kMaxBlocks][kRangeBytes];
    detail::WeightedClocks clocks[kMaxBlocks];
};
constinit Blocks counterBlocks{};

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
            // Cursor high half h names block h (0 at the start; afterwards the
            // previous block's cursor word, which is its number + 1).
            if (high >= count_)
                return ERROR_NO_MORE_ITEMS;
            *start = counterBlocks.headers[high];
            *size = kHeaderBytes;
            return NO_ERROR;
        }
        if (rangeType == PERF_RANGE_ALIAS) {
            // The high half is the block's cursor word.
            if (high == 0 || high > count_)
                return ERROR_INVALID_PARAMETER;
            *start = counterBlocks.ranges[high - 1];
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
        std::string present = detail::SysfsRoot() + "/devices/system/cpu/present";
        std::string stat = detail::ProcfsRoot() + "/stat";
        if (stat.size() >= sizeof statPath_)
            return ERROR_INVALID_PARAMETER;
        uint32_t numbers[kMaxBlocks];
        size_t count = ReadPresent(present.c_str(), numbers);

        std::lock_guard lock(mutex_);
        std::memcpy(statPath_, stat.c_str(), stat.size() + 1);
        if (statFd_ >= 0)
            close(statFd_);
        statFd_ = -1;  // opened on the first refresh, from this path
        count_ = count;
        for (size_t k = 0; k < count; ++k) {
            std::memset(counterBlocks.headers[k], 0, kHeaderBytes);
            std::memset(counterBlocks.ranges[k], 0, kRangeBytes);
            counterBlocks.numbers[k] = numbers[k];
            counterBlocks.clocks[k] = detail::WeightedClocks{};
            BYTE *h = counterBlocks.headers[k];
            Put32(h, kHeaderBytes);
            const USHORT cursorWord = static_cast<USHORT>(k + 1);
            std::memcpy(h + 6, &cursorWord, sizeof cursorWord);
            Put32(h + 8, kBlockFlags);
            Put32(h + 12, numbers[k]);
            Put32(h + 16, kNameOffset);
            std::snprintf(reinterpret_cast<char *>(h + kNameOffset), kHeaderBytes - kNameOffset, "CPU%u",
                          static_cast<unsigned>(numbers[k]));
            Put32(counterBlocks.ranges[k] + 32, numbers[k]);
        }
        configured_.store(true, std::memory_order_release);
        // On the timer's clock, so the first interval the clocks weight is
        // measured like every later one.
        Refresh(detail::TimerNow());
        return NO_ERROR;
    }

    // The present processors; without the file, the configured ones.
    static size_t ReadPresent(const char *path, uint32_t *numbers) {
        char text[4096] = {};
        int fd = open(path, O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            ssize_t n = read(fd, text, sizeof text - 1);
            close(fd);
            if (n > 0)
                return detail::ParseCpuList(text, numbers, kMaxBlocks);
        }
        long conf = sysconf(_SC_NPROCESSORS_CONF);
        size_t count = conf > 0 ? static_cast<size_t>(conf) : 1;
        if (count > kMaxBlocks)
            count = kMaxBlocks;
        for (size_t k = 0; k < count; ++k)
            numbers[k] = static_cast<uint32_t>(k);
        return count;
    }

    // One read of /proc/stat into the static buffer; no allocation. The file
    // stays open: a read from offset 0 makes the kernel write it afresh, and
    // saves the open and close (a third of the cost) on every timer reading.
    ssize_t ReadStat() {
        ssize_t n = statFd_ >= 0 ? pread(statFd_, statBuffer, sizeof statBuffer, 0) : -1;
        if (n > 0)
            return n;
        if (statFd_ >= 0)
            close(statFd_);
        statFd_ = open(statPath_, O_RDONLY | O_CLOEXEC);
        return statFd_ >= 0 ? pread(statFd_, statBuffer, sizeof statBuffer, 0) : -1;
    }

    // A processor missing from /proc/stat (offline) keeps its counters. A
    // failed or cut-off read says nothing about the processors it lacks.
    void Refresh(uint64_t nowNs) {
        const ssize_t n = ReadStat();
        if (n <= 0)
            return;
        bool changed = false;
        size_t k = 0;
        const bool complete =
            detail::ForEachCpuLine(statBuffer, static_cast<size_t>(n), [&](const detail::CpuTimes &t) {
                for (; k < count_ && counterBlocks.numbers[k] < t.cpu; ++k)
                    changed |= MarkMissing(k);
                if (k == count_ || counterBlocks.numbers[k] != t.cpu)
                    return;
                changed |= !counterBlocks.clocks[k].Following();
                counterBlocks.clocks[k].Listed(nowNs, t);
                WriteRange(k, nowNs);
                ++k;
            });
        for (; complete && k < count_; ++k)
            changed |= MarkMissing(k);
        if (changed)
            processorChanges_.fetch_add(1, std::memory_order_relaxed);
    }

    // True when the processor was listed before.
    bool MarkMissing(size_t k) {
        const bool was = counterBlocks.clocks[k].Following();
        counterBlocks.clocks[k].Missing();
        return was;
    }

    void WriteRange(size_t k, uint64_t nowNs) {
        using State = detail::WeightedClocks::State;
        BYTE *r = counterBlocks.ranges[k];
        Put64(r, nowNs);
        Put64(r + 8, counterBlocks.clocks[k].Clock(State::kIdle));
        Put64(r + 16, counterBlocks.clocks[k].Clock(State::kIowait));
        Put64(r + 24, counterBlocks.clocks[k].Clock(State::kBusy));
    }

    std::mutex mutex_;
    std::atomic<bool> configured_{false};
    std::atomic<bool> aliased_{false};
    std::atomic<ULONG> processorChanges_{0};
    size_t count_ = 0;
    char statPath_[4096] = {};
    int statFd_ = -1;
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
