// Accuracy of the readings: a processor left idle, and a load pinned to it
// at a known duty cycle (50 % with randomised periods, then 100 %), read at
// each interval by TakeSample through the real Linux host, by a plain
// /proc/stat reader (busy jiffies over all jiffies, as top does) and by the
// load's own CPU clock (CLOCK_THREAD_CPUTIME_ID), side by side: mean,
// standard deviation and the share of samples that read exactly 0. A load
// with a strict 10 ms period would lock onto the kernel's tick and read 40 or
// 60 % in every tool, so the periods are random. Without --cpu the processor
// that idled most over one second is measured.
//
//   bench_sampling_accuracy [--seconds=30] [--intervals-ms=150,1000]
//                           [--loads=idle,50,100] [--cpu=N]
#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "host/kernel/kernel.h"
#include "sampling/counters.h"
#include "sampling/sampler.h"

namespace {

// The defaults for a run without arguments. Duties are fractions of 1, while the command line
// takes per cent, and a negative cpu leaves the choice to QuietestCpu.
struct Options {
    double seconds = 30;  // per load and interval
    std::vector<ULONG> intervalsMs = {150, 1000};
    std::vector<double> duties = {0.0, 0.5, 1.0};  // 0: nothing runs there
    int cpu = -1;
};

// Serves both the monotonic wall clock and the CPU clock of the load's thread, so that the two can
// be divided directly in Measure.
double NowSec(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void Pin(int cpu) {
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    pthread_setaffinity_np(pthread_self(), sizeof set, &set);
}

struct Stats {
    double mean = 0, sd = 0, zeroShare = 0;
    size_t n = 0;
};

// Uses the sample standard deviation, dividing by n - 1. The values 0, 50 and 100 give mean 50, sd
// 50 (the root of 5000 / 2) and a zeroShare of 33.3 %. An empty list gives all zeros, and a single
// value gives sd 0.
Stats Summarise(const std::vector<double> &v) {
    Stats s;
    s.n = v.size();
    if (v.empty())
        return s;
    size_t zeros = 0;
    for (double x : v) {
        s.mean += x;
        zeros += x == 0.0 ? 1 : 0;
    }
    s.mean /= static_cast<double>(v.size());
    s.zeroShare = 100.0 * static_cast<double>(zeros) / static_cast<double>(v.size());
    for (double x : v)
        s.sd += (x - s.mean) * (x - s.mean);
    s.sd = v.size() > 1 ? std::sqrt(s.sd / static_cast<double>(v.size() - 1)) : 0;
    return s;
}

// Busy and total jiffies of one processor from /proc/stat.
bool ReadCpuJiffies(int cpu, unsigned long long &busy, unsigned long long &total) {
    // One buffer shared by all calls, so calls must not overlap. QuietestCpu finishes on the main
    // thread before Measure's plain reader starts calling.
    static char text[64 * 1024];
    const int fd = open("/proc/stat", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const ssize_t n = read(fd, text, sizeof text - 1);
    close(fd);
    if (n <= 0)
        return false;
    text[n] = '\0';
    // The newline and the trailing space make the match exact: "cpu1 " does not match the line of
    // cpu10, and the summary line that opens the file has no newline before it.
    const std::string key = "\ncpu" + std::to_string(cpu) + " ";
    const char *line = std::strstr(text, key.c_str());
    if (line == nullptr)
        return false;
    unsigned long long f[8] = {};
    // Four fields are the least accepted. Any of the later ones that are absent stay 0 from the
    // initialiser.
    if (std::sscanf(line + key.size(), "%llu %llu %llu %llu %llu %llu %llu %llu", &f[0], &f[1], &f[2], &f[3], &f[4],
                    &f[5], &f[6], &f[7]) < 4) {
        return false;
    }
    // The fields are user, nice, system, idle, iowait, irq, softirq and steal. Idle and iowait
    // count as not busy: "100 0 50 800 50 0 0 0" gives busy 150 of total 1000. Guest time is not
    // read because the kernel already includes it in user.
    busy = f[0] + f[1] + f[2] + f[5] + f[6] + f[7];
    total = busy + f[3] + f[4];
    return true;
}

// Shared between Measure and the load's thread. cpuClock is written before started is set, so it
// may be read only once started is seen true.
struct Load {
    int cpu;
    double duty;  // 0.5 or 1.0
    std::atomic<bool> stop{false};
    std::atomic<bool> started{false};
    clockid_t cpuClock{};
};

// Alternates spinning and sleeping within each period. With a period of 80 ms and duty 0.5 it
// spins for 40 ms and then sleeps for 40 ms. At duty 1 it spins in 100 ms stretches with no sleep,
// and looks at stop between them.
void RunLoad(Load *load) {
    Pin(load->cpu);
    pthread_getcpuclockid(pthread_self(), &load->cpuClock);
    load->started = true;
    // The fixed seed gives the same sequence of periods for every interval, so the lines of a
    // table can be compared.
    std::mt19937 rng(12345);
    std::uniform_real_distribution<double> period(0.020, 0.120);  // seconds
    while (!load->stop.load(std::memory_order_relaxed)) {
        const double p = load->duty < 1.0 ? period(rng) : 0.1;
        const double busyUntil = NowSec(CLOCK_MONOTONIC) + p * load->duty;
        // The empty body is intended: reading the clock over and over is the load.
        while (NowSec(CLOCK_MONOTONIC) < busyUntil) {
        }
        if (load->duty < 1.0) {
            const double idle = p * (1.0 - load->duty);
            timespec ts{static_cast<time_t>(idle), static_cast<long>((idle - std::floor(idle)) * 1e9)};
            nanosleep(&ts, nullptr);
        }
    }
}

void PrintHeader() {
    std::printf("%-6s %8s | %-28s | %-40s | %s\n", "load", "interval", "TakeSample", "plain /proc/stat reader",
                "load's CPU clock");
    std::printf("%-6s %8s | %4s %7s %6s %7s | %4s %7s %6s %7s %9s | %7s %6s\n", "", "", "n", "mean", "sd", "=0", "n",
                "mean", "sd", "=0", "trunc", "mean", "sd");
}

// Produces one line of the table. The load runs on target, while both readers run at the same time
// on other, so they see the same stretch of load without taking time from the measured processor.
void Measure(const Options &o, int target, int other, double duty, ULONG intervalMs) {
    Load load;
    load.cpu = target;
    load.duty = duty;
    std::thread loadThread;
    if (duty > 0) {
        loadThread = std::thread(RunLoad, &load);
        // Until started is set the load may not be pinned yet and its cpuClock is not valid.
        while (!load.started)
            std::this_thread::yield();
    }
    // With duty 0 there is no load thread and cpuClock was never filled in, so it must not be
    // read.
    const auto loadCpuSec = [&] { return duty > 0 ? NowSec(load.cpuClock) : 0.0; };
    const double start = NowSec(CLOCK_MONOTONIC);

    std::vector<double> sampler, plain, plainTruncated, own;
    std::thread samplerThread([&] {
        Pin(other);
        sampleIntervalMs = intervalMs;
        while (NowSec(CLOCK_MONOTONIC) - start < o.seconds) {
            TakeSample();
            // The history is one flat array with a row of HISTORY_SLOTS values per processor, so
            // this picks the target's row at the current sample index.
            sampler.push_back(utilHistory[static_cast<ULONG>(target) * HISTORY_SLOTS + sampleIndex.load()].load());
        }
    });
    std::thread plainThread([&] {
        Pin(other);
        unsigned long long busy0 = 0, total0 = 0, busy1 = 0, total1 = 0;
        // The first readings are only a baseline. Every value recorded below is a difference
        // between two successive readings.
        double wall0 = NowSec(CLOCK_MONOTONIC), cpu0 = loadCpuSec();
        ReadCpuJiffies(target, busy0, total0);
        while (NowSec(CLOCK_MONOTONIC) - start < o.seconds) {
            DosSleep(intervalMs);
            const double wall1 = NowSec(CLOCK_MONOTONIC), cpu1 = loadCpuSec();
            // If the jiffy counters did not advance, the share would divide by zero, so that
            // interval adds nothing to the plain columns.
            if (ReadCpuJiffies(target, busy1, total1) && total1 > total0) {
                const double share = 100.0 * static_cast<double>(busy1 - busy0) / static_cast<double>(total1 - total0);
                plain.push_back(share);
                // Shows what a reader that cuts to whole per cent would report: 7 busy of 15
                // jiffies is 46.67 %, recorded here as 46.
                plainTruncated.push_back(std::floor(share));
            }
            // CPU seconds over wall seconds: 0.075 s of running in an interval of 0.15 s is 50 %.
            // The measured wall time is used because a sleep can last longer than intervalMs.
            own.push_back(100.0 * (cpu1 - cpu0) / (wall1 - wall0));
            busy0 = busy1;
            total0 = total1;
            wall0 = wall1;
            cpu0 = cpu1;
        }
    });
    // The readers are joined before the load is told to stop. Otherwise their last samples would
    // include idle time, and the load's CPU clock could be read after its thread had ended.
    samplerThread.join();
    plainThread.join();
    load.stop = true;
    if (loadThread.joinable())
        loadThread.join();

    const Stats a = Summarise(sampler), b = Summarise(plain), t = Summarise(plainTruncated), c = Summarise(own);
    char label[16] = "idle";
    if (duty > 0)
        std::snprintf(label, sizeof label, "%.0f %%", duty * 100);
    std::printf("%-6s %5u ms | %4zu %7.2f %6.2f %6.1f%% | %4zu %7.2f %6.2f %6.1f%% %9.2f | ", label, intervalMs, a.n,
                a.mean, a.sd, a.zeroShare, b.n, b.mean, b.sd, b.zeroShare, t.mean);
    if (duty > 0) {
        std::printf("%7.2f %6.2f\n", c.mean, c.sd);
    } else {
        std::printf("%7s %6s\n", "-", "-");
    }
    // A line can take half a minute or more, so each is pushed out at once even when the output
    // goes to a file or pipe.
    std::fflush(stdout);
}

// The allowed processor that idled most over one second.
int QuietestCpu(const cpu_set_t &allowed, int count) {
    // First snapshot of the counters. The shares below come from the change over the following
    // second, not from the totals since boot.
    std::vector<unsigned long long> busy(static_cast<size_t>(count)), total(static_cast<size_t>(count));
    for (int c = 0; c < count; ++c)
        ReadCpuJiffies(c, busy[static_cast<size_t>(c)], total[static_cast<size_t>(c)]);
    DosSleep(1000);
    int best = -1;
    // A share lies between 0 and 1, so starting at 2 lets the first usable processor win.
    double bestBusy = 2;
    // Going downwards with a strict comparison settles ties in favour of the highest number. If no
    // processor qualifies the result is -1, which main turns away.
    for (int c = count - 1; c >= 0; --c) {
        unsigned long long b = 0, t = 0;
        if (!CPU_ISSET(c, &allowed) || !ReadCpuJiffies(c, b, t) || t <= total[static_cast<size_t>(c)])
            continue;
        const double share = static_cast<double>(b - busy[static_cast<size_t>(c)]) /
                             static_cast<double>(t - total[static_cast<size_t>(c)]);
        if (share < bestBusy) {
            bestBusy = share;
            best = c;
        }
    }
    return best;
}

// "150,1000" into numbers; false on anything else.
template <class T>
bool ParseList(const char *text, std::vector<T> &out, T (*convert)(const std::string &)) {
    // A list on the command line replaces the defaults instead of adding to them.
    out.clear();
    std::string item;
    for (const char *p = text;; ++p) {
        // The terminator closes an item just as a comma does: in "150,1000" the comma stores 150
        // and the end stores 1000. An empty item, as in "150," or "", fails the whole list.
        if (*p == ',' || *p == '\0') {
            if (item.empty())
                return false;
            out.push_back(convert(item));
            item.clear();
            if (*p == '\0')
                return true;
        } else {
            item += *p;
        }
    }
}

// atol gives 0 for text that is not a number, and ParseOptions refuses an interval of 0.
ULONG ToInterval(const std::string &s) { return static_cast<ULONG>(std::atol(s.c_str())); }
// "50" becomes 0.5. Both "idle" and "0" become 0, for which Measure starts no load.
double ToDuty(const std::string &s) { return s == "idle" ? 0.0 : std::atof(s.c_str()) / 100.0; }

// Returns false so that ParseOptions can print the usage and fail in one statement.
bool Usage(const char *program) {
    std::printf("usage: %s [--seconds=30] [--intervals-ms=150,1000] [--loads=idle,50,100] [--cpu=N]\n", program);
    return false;
}

bool ParseOptions(int argc, char **argv, Options &o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // rfind with position 0 tests for a prefix, and the offset added to c_str() in each branch
        // is the length of that prefix.
        if (a.rfind("--seconds=", 0) == 0) {
            o.seconds = std::atof(a.c_str() + 10);
        } else if (a.rfind("--intervals-ms=", 0) == 0) {
            if (!ParseList<ULONG>(a.c_str() + 15, o.intervalsMs, ToInterval))
                return Usage(argv[0]);
        } else if (a.rfind("--loads=", 0) == 0) {
            if (!ParseList<double>(a.c_str() + 8, o.duties, ToDuty))
                return Usage(argv[0]);
        } else if (a.rfind("--cpu=", 0) == 0) {
            o.cpu = std::atoi(a.c_str() + 6);
        } else {
            return Usage(argv[0]);
        }
    }
    for (const ULONG ms : o.intervalsMs) {
        if (ms == 0)
            return Usage(argv[0]);
    }
    // The duties are fractions by now, so a load given as 150 arrives as 1.5 and is refused.
    for (const double duty : o.duties) {
        if (duty < 0 || duty > 1)
            return Usage(argv[0]);
    }
    return o.seconds > 0;
}

}  // namespace

int main(int argc, char **argv) {
    Options o;
    if (!ParseOptions(argc, argv, o))
        return 2;
    BindCpuCounters();
    // Only the loaded processor's row is read; the average does not matter.
    cpuCount = boundCpuCount;
    onlineCount = cpuCount;
    for (ULONG i = 0; i < cpuCount; ++i)
        cpuStatus[i] = 1;

    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    sched_getaffinity(0, sizeof allowed, &allowed);
    // An explicit --cpu skips the one-second search. The readers then get the lowest allowed
    // processor that is not the target.
    int target = o.cpu >= 0 ? o.cpu : QuietestCpu(allowed, static_cast<int>(cpuCount)), other = -1;
    for (int c = 0; c < CPU_SETSIZE && other < 0; ++c) {
        if (CPU_ISSET(c, &allowed) && c != target)
            other = c;
    }
    // Catches a search that found nothing, a --cpu beyond the bound processors, and a process
    // allowed on only one processor, which would leave the readers nowhere to run.
    if (target < 0 || target >= static_cast<int>(cpuCount) || other < 0) {
        std::printf("needs two usable processors (bound: %u)\n", cpuCount);
        return 1;
    }
    std::printf("cpu%d measured, readers on cpu%d, %.0f s per line; 50 %% load: random periods of 20-120 ms\n", target,
                other, o.seconds);
    PrintHeader();
    // Each pair of load and interval runs in turn for o.seconds. The defaults make 3 x 2 lines of
    // 30 s, about three minutes.
    for (const double duty : o.duties) {
        for (const ULONG ms : o.intervalsMs)
            Measure(o, target, other, duty, ms);
    }
    return 0;
}
