// Accuracy of the readings: a load pinned to one processor at a known duty
// cycle (50 % with randomised periods, then 100 %), read at the same
// interval by TakeSample through the real Linux host, by a plain /proc/stat
// reader (busy jiffies over all jiffies, as top does) and by the load's own
// CPU clock (CLOCK_THREAD_CPUTIME_ID). A load with a strict 10 ms period
// would lock onto the kernel's tick and read 40 or 60 % in every tool, so
// the periods are random.
//
//   bench_sampling_accuracy [--seconds=30] [--interval-ms=150] [--cpu=N]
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

struct Options {
    double seconds = 30;
    ULONG intervalMs = 150;
    int cpu = -1;
};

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
    double mean = 0, sd = 0;
    size_t n = 0;
};

Stats Summarise(const std::vector<double> &v) {
    Stats s;
    s.n = v.size();
    if (v.empty()) return s;
    for (double x : v) s.mean += x;
    s.mean /= static_cast<double>(v.size());
    for (double x : v) s.sd += (x - s.mean) * (x - s.mean);
    s.sd = v.size() > 1 ? std::sqrt(s.sd / static_cast<double>(v.size() - 1)) : 0;
    return s;
}

// Busy and total jiffies of one processor from /proc/stat.
bool ReadCpuJiffies(int cpu, unsigned long long &busy, unsigned long long &total) {
    static char text[64 * 1024];
    const int fd = open("/proc/stat", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const ssize_t n = read(fd, text, sizeof text - 1);
    close(fd);
    if (n <= 0) return false;
    text[n] = '\0';
    const std::string key = "\ncpu" + std::to_string(cpu) + " ";
    const char *line = std::strstr(text, key.c_str());
    if (line == nullptr) return false;
    unsigned long long f[8] = {};
    if (std::sscanf(line + key.size(), "%llu %llu %llu %llu %llu %llu %llu %llu", &f[0], &f[1], &f[2], &f[3], &f[4],
                    &f[5], &f[6], &f[7]) < 4) {
        return false;
    }
    busy = f[0] + f[1] + f[2] + f[5] + f[6] + f[7];
    total = busy + f[3] + f[4];
    return true;
}

struct Load {
    int cpu;
    double duty;  // 0.5 or 1.0
    std::atomic<bool> stop{false};
    std::atomic<bool> started{false};
    clockid_t cpuClock{};
};

void RunLoad(Load *load) {
    Pin(load->cpu);
    pthread_getcpuclockid(pthread_self(), &load->cpuClock);
    load->started = true;
    std::mt19937 rng(12345);
    std::uniform_real_distribution<double> period(0.020, 0.120);  // seconds
    while (!load->stop.load(std::memory_order_relaxed)) {
        const double p = load->duty < 1.0 ? period(rng) : 0.1;
        const double busyUntil = NowSec(CLOCK_MONOTONIC) + p * load->duty;
        while (NowSec(CLOCK_MONOTONIC) < busyUntil) {
        }
        if (load->duty < 1.0) {
            const double idle = p * (1.0 - load->duty);
            timespec ts{static_cast<time_t>(idle), static_cast<long>((idle - std::floor(idle)) * 1e9)};
            nanosleep(&ts, nullptr);
        }
    }
}

void Measure(const Options &o, int target, int other, double duty, const char *label) {
    Load load;
    load.cpu = target;
    load.duty = duty;
    std::thread loadThread(RunLoad, &load);
    while (!load.started) std::this_thread::yield();
    const double loadStartCpu = NowSec(load.cpuClock);
    const double start = NowSec(CLOCK_MONOTONIC);

    std::vector<double> sampler, plain, own;
    std::thread samplerThread([&] {
        Pin(other);
        sampleIntervalMs = o.intervalMs;
        while (NowSec(CLOCK_MONOTONIC) - start < o.seconds) {
            TakeSample();
            sampler.push_back(utilHistory[static_cast<ULONG>(target) * HISTORY_SLOTS + sampleIndex.load()].load());
        }
    });
    std::thread plainThread([&] {
        Pin(other);
        unsigned long long busy0 = 0, total0 = 0, busy1 = 0, total1 = 0;
        double wall0 = NowSec(CLOCK_MONOTONIC), cpu0 = NowSec(load.cpuClock);
        ReadCpuJiffies(target, busy0, total0);
        while (NowSec(CLOCK_MONOTONIC) - start < o.seconds) {
            DosSleep(o.intervalMs);
            const double wall1 = NowSec(CLOCK_MONOTONIC), cpu1 = NowSec(load.cpuClock);
            if (ReadCpuJiffies(target, busy1, total1) && total1 > total0) {
                plain.push_back(100.0 * static_cast<double>(busy1 - busy0) / static_cast<double>(total1 - total0));
            }
            own.push_back(100.0 * (cpu1 - cpu0) / (wall1 - wall0));
            busy0 = busy1;
            total0 = total1;
            wall0 = wall1;
            cpu0 = cpu1;
        }
    });
    samplerThread.join();
    plainThread.join();
    const double wall = NowSec(CLOCK_MONOTONIC) - start;
    const double loadCpu = NowSec(load.cpuClock) - loadStartCpu;
    load.stop = true;
    loadThread.join();

    const Stats a = Summarise(sampler), b = Summarise(plain), c = Summarise(own);
    std::printf("%s load on cpu%d, %.1f s, interval %u ms\n", label, target, wall, o.intervalMs);
    std::printf("  TakeSample          n=%3zu  mean %6.2f %%  sd %5.2f\n", a.n, a.mean, a.sd);
    std::printf("  plain /proc/stat    n=%3zu  mean %6.2f %%  sd %5.2f\n", b.n, b.mean, b.sd);
    std::printf("  load's CPU clock    n=%3zu  mean %6.2f %%  sd %5.2f  (whole run %.2f %%)\n", c.n, c.mean, c.sd,
                100.0 * loadCpu / wall);
}

bool ParseOptions(int argc, char **argv, Options &o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--seconds=", 0) == 0) {
            o.seconds = std::atof(a.c_str() + 10);
        } else if (a.rfind("--interval-ms=", 0) == 0) {
            o.intervalMs = static_cast<ULONG>(std::atol(a.c_str() + 14));
        } else if (a.rfind("--cpu=", 0) == 0) {
            o.cpu = std::atoi(a.c_str() + 6);
        } else {
            std::printf("usage: %s [--seconds=30] [--interval-ms=150] [--cpu=N]\n", argv[0]);
            return false;
        }
    }
    return o.seconds > 0;
}

}  // namespace

int main(int argc, char **argv) {
    Options o;
    if (!ParseOptions(argc, argv, o)) return 2;
    BindCpuCounters();
    // Only the loaded processor's row is read; the average does not matter.
    cpuCount = boundCpuCount;
    onlineCount = cpuCount;
    for (ULONG i = 0; i < cpuCount; ++i) cpuStatus[i] = 1;

    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    sched_getaffinity(0, sizeof allowed, &allowed);
    int target = o.cpu, other = -1;
    for (int c = static_cast<int>(cpuCount) - 1; c >= 0 && target < 0; --c) {
        if (CPU_ISSET(c, &allowed)) target = c;
    }
    for (int c = 0; c < CPU_SETSIZE && other < 0; ++c) {
        if (CPU_ISSET(c, &allowed) && c != target) other = c;
    }
    if (target < 0 || target >= static_cast<int>(cpuCount) || other < 0) {
        std::printf("needs two usable processors (bound: %u)\n", cpuCount);
        return 1;
    }
    Measure(o, target, other, 0.5, "50 % (random periods 20-120 ms)");
    Measure(o, target, other, 1.0, "100 %");
    return 0;
}
