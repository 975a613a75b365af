#!/usr/bin/env python3
"""What a resting readout costs: two copies of the monitor at once, each on a
desktop of its own (as run_bench.py makes them), one with the pointer resting
on its plot in the line view, so that its tooltip follows every sample (the
value under the pointer ages by one sample each time, so the text changes on
every tick), the other with the pointer off its window. Run by hand:

    bench/process/readout_bench.py [--build build] [--duration 30] [--runs 4]

Per run, on-CPU time of all threads over the same span, per sample (the
sample rate read from the sweep cursor of a third copy on a desktop of its
own, left out of the figures: the screenshots cost the copy they show);
the copies swap roles from run to run. With --same, neither copy has a
tip (what the two desktops differ by on their own). Prints each run, the
medians and the 1-minute load average. Nothing is asserted."""

import argparse
import contextlib
import os
import statistics
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import run_bench  # noqa: E402
from desktop import SCREEN_H, SCREEN_W, wait_for  # noqa: E402
import graph  # noqa: E402


def rest_pointer_on_plot(desk, proc):
    rect = desk.geometry(desk.windows_named(run_bench.MONITOR_TITLE)[0])
    plot = wait_for("the plot", lambda: graph.find_plot(desk.screenshot(), rect), 10, 0.2)
    # A few slots behind the cursor: a sample already taken, which ages from
    # then on, so the text changes with every sample.
    at = (max(plot.left + 1, plot.cursor - 3 * plot.width // 100), plot.top + plot.height // 2)
    for dx in (2, 0):
        desk.run(["xdotool", "mousemove", str(at[0] + dx), str(at[1])])
        time.sleep(0.1)

    def tip_shows():
        _, out = desk.run(["xdotool", "search", "--onlyvisible", "--maxdepth", "1", "--pid", str(proc.pid)],
                          check_rc=False)
        managed = desk.managed_windows()
        return any(int(w) not in managed for w in out.split())  # the tooltip, which no manager takes
    wait_for("the tooltip", tip_shows, 10, 0.2)


def one_run(build, duration, tip_on):
    monitor = run_bench.programs(build)[0]
    with contextlib.ExitStack() as stack:
        desks = [run_bench.open_desktop(stack, f"readout-{i}", os.path.join(build, "bench-artifacts", f"r{i}"))
                 for i in range(3)]
        procs = [run_bench.start(d, monitor) for d in desks]
        for d, p in zip(desks, procs):
            run_bench.wait_started(d, monitor, p)
        time.sleep(run_bench.SETTLE_S)
        for i, d in enumerate(desks):
            if i == tip_on:
                rest_pointer_on_plot(d, procs[i])
            else:
                d.run(["xdotool", "mousemove", str(SCREEN_W - 1), str(SCREEN_H - 1)])
        time.sleep(1.0)
        clock = run_bench.SweepClock(desks[2])
        procs, clock_proc = procs[:2], procs[2]
        before = [sum(run_bench.thread_cpu(p.pid).values()) for p in procs]
        t0 = time.monotonic()
        clock.tick()
        while time.monotonic() - t0 < duration - 1.0:
            time.sleep(min(5.0, max(duration - 1.0 - (time.monotonic() - t0), 0.0)))
            clock.tick()
        span = time.monotonic() - t0
        after = [sum(run_bench.thread_cpu(p.pid).values()) for p in procs]
        samples = clock.rate() * span
        per_sample = [(a - b) / samples * 1e6 for a, b in zip(after, before)]
        for p in (*procs, clock_proc):
            run_bench.stop(p)
        first = tip_on if tip_on is not None else 0
        return per_sample[first], per_sample[1 - first]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=os.path.join(run_bench.ROOT, "build"))
    parser.add_argument("--duration", type=float, default=30.0)
    parser.add_argument("--runs", type=int, default=4)
    parser.add_argument("--same", action="store_true", help="no tip on either copy")
    args = parser.parse_args()
    results = []
    with run_bench.LoadWatch() as load:
        for run in range(args.runs):
            tip, plain = one_run(os.path.abspath(args.build), args.duration, None if args.same else run % 2)
            results.append((tip, plain))
            print(f"run {run + 1}: {'first copy' if args.same else 'resting tip'} {tip:.0f} us/sample, "
                  f"{'second copy' if args.same else 'no tip'} {plain:.0f} us/sample, "
                  f"{100 * (tip / plain - 1):+.1f} %", flush=True)
    tip = statistics.median(t for t, _ in results)
    plain = statistics.median(p for _, p in results)
    ratios = statistics.median(t / p - 1 for t, p in results)
    print(f"median: {'first copy' if args.same else 'resting tip'} {tip:.0f} us/sample, "
          f"{'second copy' if args.same else 'no tip'} {plain:.0f} us/sample; "
          f"median of the runs' ratios {100 * ratios:+.1f} %; "
          f"load average {min(load.values):.1f}..{max(load.values):.1f}")


if __name__ == "__main__":
    main()
