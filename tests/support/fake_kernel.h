// A fake machine for the Linux counter host: processors with busy, idle and
// iowait jiffies in a temporary /proc/stat, their online files in a
// temporary /sys (possible, present), and a scripted clock behind the timer. Every timer reading
// takes the next queued moment: it writes that moment's statistics and
// answers its time, so a test decides what each of the sampler's two
// readings sees. Header-only, shared by the sampling and client tests.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/kernel/testing.h"

class FakeKernel {
public:
    struct Units {
        uint64_t busy = 0, idle = 0, iowait = 0;
    };
    struct Cpu {
        Units units;
        bool online = true;
        // Not present: no line, no directory, not in the present list.
        bool present = true;
    };

    explicit FakeKernel(size_t count) : cpus(count, Cpu{{100, 1000, 10}, true}) {
        char pattern[] = "/tmp/veldrake-fake-kernel-XXXXXX";
        if (mkdtemp(pattern) != nullptr)
            root_ = pattern;
        std::filesystem::create_directories(root_ / "proc");
        std::filesystem::create_directories(root_ / "sys/devices/system/cpu");
        std::ofstream(root_ / "sys/devices/system/cpu/possible") << "0-" << count - 1 << "\n";
        Write();
        active_ = this;
        host::test::SetSysfsRoot((root_ / "sys").string());
        host::test::SetProcfsRoot((root_ / "proc").string());
        host::test::SetClock(&Clock);
    }
    ~FakeKernel() {
        host::test::SetClock(nullptr);
        host::test::SetSysfsRoot("");
        host::test::SetProcfsRoot("");
        active_ = nullptr;
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    FakeKernel(const FakeKernel &) = delete;
    FakeKernel &operator=(const FakeKernel &) = delete;

    // The next timer reading sees the machine as it is now; a reading with
    // nothing queued does too.
    void Queue() { moments_.push_back({now, StatText(), cpus}); }
    // elapsedNs pass, in which processor i counts gain[i].
    void Advance(uint64_t elapsedNs, const std::vector<Units> &gain) {
        for (size_t i = 0; i < gain.size() && i < cpus.size(); ++i) {
            cpus[i].units.busy += gain[i].busy;
            cpus[i].units.idle += gain[i].idle;
            cpus[i].units.iowait += gain[i].iowait;
        }
        now += elapsedNs;
    }
    // The two readings of one sample over elapsedNs.
    void QueueWindow(uint64_t elapsedNs, const std::vector<Units> &gain) {
        Queue();
        Advance(elapsedNs, gain);
        Queue();
    }

    std::vector<Cpu> cpus;
    uint64_t now = 1000000000;

private:
    struct Moment {
        uint64_t ns;
        std::string stat;
        std::vector<Cpu> cpus;
    };

    // user nice system idle iowait irq softirq steal guest guest_nice; an
    // offline processor has no line.
    std::string StatText() const {
        std::string text = "cpu  1 2 3 4 5 6 7 8 9 10\n";
        for (size_t i = 0; i < cpus.size(); ++i) {
            if (!cpus[i].online || !cpus[i].present)
                continue;
            const Units &u = cpus[i].units;
            text += "cpu" + std::to_string(i) + " " + std::to_string(u.busy) + " 0 0 " + std::to_string(u.idle) + " " +
                    std::to_string(u.iowait) + " 0 0 0 0 0\n";
        }
        return text + "intr 12345 0 0\nctxt 5\n";
    }
    // The online files change only where the state did, as the kernel's do.
    void Write(const std::string &stat, const std::vector<Cpu> &state) {
        std::ofstream(root_ / "proc/stat") << stat;
        std::string present;
        written_.resize(state.size(), -1);
        for (size_t i = 0; i < state.size(); ++i) {
            const std::filesystem::path dir = root_ / ("sys/devices/system/cpu/cpu" + std::to_string(i));
            const int kind = !state[i].present ? 0 : state[i].online ? 1 : 2;
            if (state[i].present)
                present += std::to_string(i) + ",";
            if (written_[i] == kind)
                continue;
            written_[i] = kind;
            if (!state[i].present) {
                std::error_code ec;
                std::filesystem::remove_all(dir, ec);
                continue;
            }
            std::filesystem::create_directories(dir);
            std::ofstream(dir / "online") << (state[i].online ? "1\n" : "0\n");
        }
        if (!present.empty())
            present.back() = '\n';
        std::ofstream(root_ / "sys/devices/system/cpu/present") << present;
    }
    void Write() { Write(StatText(), cpus); }

    static uint64_t Clock() {
        FakeKernel &k = *active_;
        if (k.moments_.empty()) {
            k.Write();
            return k.now;
        }
        const Moment m = k.moments_.front();
        k.moments_.pop_front();
        k.Write(m.stat, m.cpus);
        return m.ns;
    }

    static inline FakeKernel *active_ = nullptr;
    std::filesystem::path root_;
    std::deque<Moment> moments_;
    std::vector<int> written_;  // per processor: -1 never, 0 absent, 1 online, 2 offline
};
