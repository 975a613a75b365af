#!/usr/bin/env python3
"""Whole-process cost of the monitor beside the floor of any Qt monitor and
beside two monitors a user would pick instead, on a private Xvfb desktop at
this machine's processor count. Run by hand, not in CI:

    bench/process/run_bench.py [--build build] [--duration 60] [--starts 7]

Per program: on-CPU time of all its threads (schedstat, nanoseconds) over the
measured span after start-up,
CPU per sample, resident memory (RSS and PSS) at its end; then the time from
exec to the monitor's first painted graph beside the Qt floor's time to its
first mapped window. Ratios are to the Qt floor. Nothing is asserted."""

import argparse
import os
import shutil
import socket
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))

import graph  # noqa: E402
from desktop import Desktop, wait_for  # noqa: E402

TICKS_PER_SECOND = os.sysconf("SC_CLK_TCK")
PAGE_KIB = os.sysconf("SC_PAGE_SIZE") // 1024


def ensure_packages():
    missing = [p for p, exe in (("xosview", "xosview"), ("gkrellm", "gkrellm")) if not shutil.which(exe)]
    if not missing:
        return
    if os.geteuid() != 0:
        sys.exit(f"missing {' '.join(missing)}: apt-get install {' '.join(missing)}")
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    subprocess.run(["apt-get", "install", "-y", "-qq", "--no-install-recommends", *missing], env=env,
                   check=True, stdout=subprocess.DEVNULL)


def thread_cpu(pid):
    """On-CPU seconds of each live thread, {name: seconds}, from schedstat (ns)."""
    threads = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/schedstat") as f:
                ns = int(f.read().split()[0])
            with open(f"/proc/{pid}/task/{tid}/comm") as f:
                name = f.read().strip()
        except OSError:
            continue
        key = name if tid != str(pid) else "main"
        threads[key] = threads.get(key, 0.0) + ns / 1e9
    return threads


def cpu_seconds(pid):
    """utime + stime of the whole process, all threads, at clock-tick resolution."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS_PER_SECOND


def memory_mib(pid):
    rss = pss = 0
    with open(f"/proc/{pid}/smaps_rollup") as f:
        for line in f:
            key, _, value = line.partition(":")
            if key == "Rss":
                rss = int(value.split()[0])
            elif key == "Pss":
                pss = int(value.split()[0])
    return rss / 1024, pss / 1024


def gkrellm_home(desk):
    """gkrellm at its fastest update: 10 per second."""
    config = os.path.join(desk.env["HOME"], ".gkrellm2")
    os.makedirs(config, exist_ok=True)
    with open(os.path.join(config, "user-config"), "w") as f:
        f.write("update_HZ 10\n")


def sweep_period(desk, title):
    """Seconds per sample of the monitor, from its cursor's travel over about 9 s."""
    wid = desk.windows_named(title)[0]
    rect = desk.geometry(wid)

    def slot():
        plot = graph.find_plot(desk.screenshot(), rect)
        return plot, time.monotonic()

    p0, t0 = slot()
    time.sleep(9.0)
    p1, t1 = slot()
    if not p0 or not p1:
        return None

    def index(p):
        # The cursor's border column is x(k) = left + W * k / 100.
        return round((p.cursor - 1 - p.left) * 100 / p.width)

    moved = (index(p1) - index(p0)) % 100
    return (t1 - t0) / moved if moved else None


def measure(desk, name, argv, title, duration, nominal_rate):
    proc = desk.spawn(argv, name)
    wait_for(f"{name}'s window", lambda: desk.windows_named(title) or proc.poll() is not None, 20)
    if proc.poll() is not None:
        raise RuntimeError(f"{name} ended at start")
    time.sleep(1.0)  # start-up is measured separately
    threads0, t0 = thread_cpu(proc.pid), time.monotonic()
    ticks0 = cpu_seconds(proc.pid)
    period = None
    if nominal_rate is None:
        time.sleep(max(duration - 10.0, 0.0))
        period = sweep_period(desk, title)
        time.sleep(max(t0 + duration - time.monotonic(), 0.0))
    else:
        time.sleep(duration)
    threads1, t1 = thread_cpu(proc.pid), time.monotonic()
    ticks1 = cpu_seconds(proc.pid)
    rss, pss = memory_mib(proc.pid)
    proc.terminate()
    proc.wait(5)
    rate = 1.0 / period if period else nominal_rate
    span = t1 - t0
    per_thread = {k: v - threads0.get(k, 0.0) for k, v in threads1.items()}
    cpu = sum(per_thread.values())
    return dict(name=name, cpu=cpu, ticks=ticks1 - ticks0, span=span, rate=rate, threads=per_thread,
                per_sample_us=cpu / (rate * span) * 1e6, rss=rss, pss=pss)


def startup(desk, probe, title, argv, runs):
    mapped, painted = [], []
    for _ in range(runs):
        out = subprocess.run([probe, title, *argv], env=desk.env, capture_output=True, text=True, timeout=30)
        if out.returncode == 0:
            m, p = (float(v) for v in out.stdout.split())
            mapped.append(m)
            painted.append(p)
        time.sleep(0.3)
    if not mapped:
        return None
    return statistics.median(mapped), statistics.median(painted)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--duration", type=float, default=60.0, help="measured seconds per program")
    parser.add_argument("--starts", type=int, default=7, help="start-up runs per program (median)")
    args = parser.parse_args()
    ensure_packages()
    build = os.path.abspath(args.build)
    veldrake = os.path.join(build, "veldrake")
    floor = os.path.join(build, "bench", "process", "qt_floor")
    probe = os.path.join(build, "bench", "process", "first_paint")
    for path in (veldrake, floor, probe):
        if not os.access(path, os.X_OK):
            sys.exit(f"missing {path}: build the program and the bench/process targets first")

    with Desktop("bench", os.path.join(build, "bench-artifacts")) as desk:
        gkrellm_home(desk)
        rows = [
            measure(desk, "veldrake", [veldrake], "Orvo Moravane", args.duration, None),
            measure(desk, "Qt floor", [floor, "150"], "Qt floor", args.duration, 1000 / 150),
            measure(desk, "xosview", ["xosview", "-xrm", "xosview*cpuPriority: 1", "-xrm", "xosview*mem: False",
                                      "-xrm", "xosview*swap: False", "-xrm", "xosview*page: False",
                                      "-xrm", "xosview*disk: False", "-xrm", "xosview*net: False",
                                      "-xrm", "xosview*interrupts: False", "-xrm", "xosview*load: False"],
                    "xosview@" + socket.gethostname(), args.duration, 10.0),
            measure(desk, "gkrellm", ["gkrellm"], "gkrellm", args.duration, 10.0),
        ]
        start_monitor = startup(desk, probe, "Orvo Moravane", [veldrake], args.starts)
        start_floor = startup(desk, probe, "Qt floor", [floor, "150"], args.starts)

    base = next(r for r in rows if r["name"] == "Qt floor")
    print(f"\nprocessors: {graph.present_cpus()} bound (machine: {os.cpu_count()}), "
          f"measured span {args.duration:.0f} s each, Xvfb 1024x768x24, openbox")
    print(f"{'program':<10} {'CPU s':>7} {'CPU %':>6} {'samples/s':>9} {'CPU/sample':>11} {'ratio':>6} "
          f"{'RSS MiB':>8} {'ratio':>6} {'PSS MiB':>8}")
    for r in rows:
        print(f"{r['name']:<10} {r['cpu']:7.2f} {100 * r['cpu'] / r['span']:6.2f} {r['rate']:9.2f} "
              f"{r['per_sample_us']:9.0f}us {r['per_sample_us'] / base['per_sample_us']:6.2f} "
              f"{r['rss']:8.1f} {r['rss'] / base['rss']:6.2f} {r['pss']:8.1f}")
    print("\nper thread (CPU s over the span; utime+stime of the process in brackets):")
    for r in rows:
        busiest = sorted(r["threads"].items(), key=lambda kv: -kv[1])[:4]
        print(f"  {r['name']:<10} [{r['ticks']:.2f}] " + ", ".join(f"{k} {v:.3f}" for k, v in busiest))
    if start_monitor and start_floor:
        print(f"\nstart-up (median of {args.starts}):")
        print(f"  veldrake: mapped {start_monitor[0]:.1f} ms, first painted graph {start_monitor[1]:.1f} ms")
        print(f"  Qt floor: mapped {start_floor[0]:.1f} ms, first painted band {start_floor[1]:.1f} ms")
        print(f"  first painted graph / floor mapped = {start_monitor[1] / start_floor[0]:.2f} (target <= 2)")
    else:
        print("\nstart-up: not measured (no window or no red pel within 10 s)")


if __name__ == "__main__":
    main()
