#!/usr/bin/env python3
"""The monitor's cost by processor count, side by side in one run: one copy
per fake machine (tests/support/fake_machine.py), each on a private Xvfb
desktop of its own with a session bus, all running at once. Run by hand, not
in CI:

    bench/process/cpus_bench.py [--build build] [--baseline OTHER/veldrake]
                                [--duration 40] [--starts 7]

Machines: 16, 256 and 1,024 processors (all present), and 8,192 possible of
which 16 are present. Processor n runs at (n % 4) * 25 % so the lines lie
at four heights. With --baseline a second program (for instance the build
of another branch) runs on the 16 and the 8,192/16 machines beside them.

Per copy:
  - CPU per sample: on-CPU time of all threads (schedstat) over the span,
    divided by the samples taken in it (from the travel of the sweep
    cursor), also split into the window thread ("main") and the sampler
    (the threads named like the program; the font warm-up thread has ended
    by then);
  - RSS at the end of the span;
then the time from exec (of the namespace wrapper) to the first painted
graph, the machines taken in turn (median of --starts). The 1-minute load
average is sampled through the run. Nothing is asserted."""

import argparse
import contextlib
import os
import statistics
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(ROOT, "tests", "support"))

import run_bench  # noqa: E402
from fake_machine import FakeMachine  # noqa: E402

MACHINES = (("16", 16, 16), ("256", 256, 256), ("1024", 1024, 1024), ("8192/16", 8192, 16))
TITLE = run_bench.MONITOR_TITLE


def loads(present):
    return {n: (n % 4) * 0.25 for n in range(present)}


def cpu_split(threads, program):
    main = threads.get("main", 0.0)
    sampler = threads.get(program[:15], 0.0)
    return main, sampler


def measure(copies, duration):
    """All copies at once; per copy CPU per sample (total, main, sampler) and RSS."""
    procs = {}
    for name, (desk, machine, binary) in copies.items():
        procs[name] = desk.spawn(machine.wrap([binary]), "veldrake")
    for name, (desk, _, _) in copies.items():
        run_bench.wait_for(f"{name}'s window", lambda d=desk, n=name: d.windows_named(TITLE) or
                           procs[n].poll() is not None, 30)
        if procs[name].poll() is not None:
            raise RuntimeError(f"{name} ended at start: {desk.log_text('veldrake')}")
    time.sleep(run_bench.SETTLE_S)
    clocks = {name: run_bench.SweepClock(desk) for name, (desk, _, _) in copies.items()}
    before = {name: run_bench.thread_cpu(p.pid) for name, p in procs.items()}
    t0 = time.monotonic()
    for c in clocks.values():
        c.tick()
    while time.monotonic() - t0 < duration:
        time.sleep(min(6.0, max(duration - (time.monotonic() - t0), 0.1)))
        for c in clocks.values():
            c.tick()
    rows = {}
    for name, p in procs.items():
        if p.poll() is not None:
            raise RuntimeError(f"{name} ended during the span")
        after = run_bench.thread_cpu(p.pid)
        per_thread = {k: v - before[name].get(k, 0.0) for k, v in after.items()}
        span = clocks[name].last[1] - clocks[name].first
        samples = clocks[name].moved
        binary = copies[name][2]
        main, sampler = cpu_split(per_thread, os.path.basename(binary))
        rss, _ = run_bench.memory_mib(p.pid)
        total = sum(per_thread.values())
        # CPU over the whole span, per sample counted in the cursor's span.
        rate = samples / span if span > 0 else 0
        whole = time.monotonic() - t0
        rows[name] = dict(samples=samples, rate=rate, cpu_us=total / (rate * whole) * 1e6 if rate else None,
                          main_us=main / (rate * whole) * 1e6 if rate else None,
                          sampler_us=sampler / (rate * whole) * 1e6 if rate else None, rss=rss)
    for p in procs.values():
        run_bench.stop(p)
    return rows


def measure_startup(copies, probe, runs):
    times = {name: [] for name in copies}
    for _ in range(runs):
        for name, (desk, machine, binary) in copies.items():
            t = run_bench.first_paint(desk, probe, TITLE, machine.wrap([binary]))
            if t:
                times[name].append(t[1])
            time.sleep(0.3)
    return {name: statistics.median(ts) if ts else None for name, ts in times.items()}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--baseline", help="another veldrake to run beside, on the 16 and 8192/16 machines")
    parser.add_argument("--duration", type=float, default=40.0)
    parser.add_argument("--starts", type=int, default=7)
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    binary = os.path.join(build, "veldrake")
    probe = os.path.join(build, "bench", "process", "first_paint")
    if not FakeMachine.available():
        sys.exit("cannot make a private mount namespace here (unshare -m, or unshare -r -m)")

    with contextlib.ExitStack() as stack, run_bench.LoadWatch() as load:
        copies = {}
        for i, (name, possible, present) in enumerate(MACHINES):
            runs = [(name, binary)]
            if args.baseline and present == 16:
                runs.append((f"{name} base", os.path.abspath(args.baseline)))
            for label, program in runs:
                machine = stack.enter_context(FakeMachine(possible, present=range(present), loads=loads(present),
                                                          hz=100))
                desk = run_bench.open_desktop(stack, f"cpus-{len(copies)}",
                                              os.path.join(build, "bench-artifacts", f"cpus{len(copies)}"))
                copies[label] = (desk, machine, program)
        rows = measure(copies, args.duration)
        starts = measure_startup(copies, probe, args.starts)

    loads_seen = load.values
    print(f"1-minute load average during the run: median {statistics.median(loads_seen):.1f}, "
          f"min {min(loads_seen):.1f}, max {max(loads_seen):.1f} (machine: {os.cpu_count()} processors)")
    ref = rows["16"]
    print(f"\n{'machine':<13} {'samples/s':>9} {'CPU/sample':>11} {'/16':>6} {'main':>8} {'sampler':>8} "
          f"{'/16':>6} {'RSS MiB':>8} {'start ms':>9} {'/16':>6}")
    for name, r in rows.items():
        def ratio(key, value):
            return f"{value / ref[key]:6.2f}" if value and ref[key] else f"{'-':>6}"
        s = starts.get(name)
        cpu = f"{r['cpu_us']:9.0f}us" if r["cpu_us"] else f"{'-':>11}"
        print(f"{name:<13} {r['rate']:9.2f} {cpu} {ratio('cpu_us', r['cpu_us'])} {r['main_us'] or 0:6.0f}us "
              f"{r['sampler_us'] or 0:6.0f}us {ratio('sampler_us', r['sampler_us'])} {r['rss']:8.1f} "
              f"{s if s is not None else float('nan'):9.0f} "
              f"{(s / starts['16']) if s and starts.get('16') else float('nan'):6.2f}")
    print("(CPU per sample of all threads; main: the window thread; sampler: the sampling thread; start:"
          " exec of the namespace wrapper to the first red pel)")


if __name__ == "__main__":
    main()
