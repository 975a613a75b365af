#!/usr/bin/env python3
"""Whole-process cost of the monitor beside the floor of any Qt monitor, its
text variant, and three monitors a user would pick instead, all running at
once, each X program on a private Xvfb desktop of its own (1024x768x24,
openbox, a session bus) and htop in a headless pseudo-terminal. Run by hand, not in CI:

    bench/process/run_bench.py [--build build] [--duration 60] [--runs 3] [--starts 10]

The monitor runs in each of its views side by side (VIEWS): the line view
and the bar view at the default size, the line view maximised on a
3840x2160 desktop, and the heat map at the default size on a fake machine
of 32 processors (tests/support/fake_machine.py; the view is offered above
16 only, chosen with Ctrl+H); their ratios to the line view
at the default size are printed per run and as medians. The heat map's copy
reads a small /proc/stat (no interrupt lines), so its sampler is lighter
than the others'; without a private mount namespace its row is left out. Every copy samples at the rate of a further
copy of the line view, read from its sweep cursor in screenshots of its own
desktop (a 4K screenshot is too slow to read every few seconds; the
screenshots cost the copy they show, so that copy is not in the tables).

One run, per program:
  - CPU per sample: on-CPU time of all its threads (schedstat) over the
    measured span, divided by the samples it took in that span (the
    monitor's from the travel of its sweep cursor, the others' nominal);
    the ratio to the Qt floor;
  - the X server's CPU per sample: its desktop's Xvfb (schedstat of all
    its threads) over the same span, divided by the program's samples (each
    program has a server of its own, so this is the work it gives it);
  - RSS and PSS at the end of the span and RSS growth per sample over it;
    the ratio of RSS to the text floor;
  - system calls per sample: strace -f -c on the running process over a
    later steady span;
  - synchronous X round trips per sample: a fresh copy started through
    xtrace, counting the replies the server sends over a steady span (each
    answers a request that waits for it: GetInputFocus, QueryPointer,
    GetGeometry, InternAtom...);
then the time from exec to the monitor's first painted graph beside the
text floor's time to its first painted window (medians of --starts runs).
The 1-minute load average is sampled through the run. With --runs N every
figure is the median of N runs. Nothing is asserted. As root, missing
packages (xosview, gkrellm, htop, xtrace, strace, dbus-daemon) are installed."""

import argparse
import contextlib
import fcntl
import os
import pty
import re
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import termios
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
sys.path.insert(0, os.path.join(ROOT, "tests", "support"))

import desktop  # noqa: E402
import graph  # noqa: E402
from desktop import Desktop, TestFailure, wait_for  # noqa: E402
from fake_machine import FakeMachine  # noqa: E402

PACKAGES = (("xosview", "xosview"), ("gkrellm", "gkrellm"), ("htop", "htop"), ("xtrace", "xtrace"),
            ("strace", "strace"), ("dbus-daemon", "dbus-daemon"))
MONITOR_TITLE = "Orvo Moravane"
HEAT_CPUS = 32  # above 16, where the heat map is offered


def heat_loads(count):
    """Processor n at (n % 4) * 25 %: rows at four colours of the ramp."""
    return {n: (n % 4) * 0.25 for n in range(count)}
SETTLE_S = 2.0  # after the first window, before a span starts


def ensure_packages():
    missing = [p for p, exe in PACKAGES if not shutil.which(exe)]
    if not missing:
        return
    if os.geteuid() != 0:
        sys.exit(f"missing {' '.join(missing)}: apt-get install {' '.join(missing)}")
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    subprocess.run(["apt-get", "install", "-y", "-qq", "--no-install-recommends", *missing], env=env,
                   check=True, stdout=subprocess.DEVNULL)


# -- what is measured ---------------------------------------------------------

class Program:
    """One program of the table: how it starts, its window's title (None: a
    terminal program), its samples per second (None: those of the monitor's
    line view, read from its sweep cursor), the screen of its desktop and what
    is done to its window once it shows (a view chosen, the window
    maximised)."""

    def __init__(self, name, argv, title, rate, home_setup=None, screen=None, prepare=None, machine=None):
        self.name, self.argv, self.title, self.rate, self.home_setup = name, argv, title, rate, home_setup
        self.screen, self.prepare, self.machine = screen, prepare, machine
        self.wrap = None  # the fake machine's wrap of the run under way

    def command(self):
        return self.wrap(self.argv) if self.wrap else self.argv


def press(*keys):
    def prepare(desk, wid):
        desk.run(["xdotool", "windowactivate", "--sync", str(wid)], check_rc=False)
        desk.run(["xdotool", "key", "--delay", "40", *keys])
    return prepare


def maximise(desk, wid):
    desk.run(["wmctrl", "-i", "-r", hex(wid), "-b", "add,maximized_vert,maximized_horz"])


# The monitor's views, measured side by side: (name, screen or None for the
# bench's default desktop, what is done to the window, processors of the
# fake machine it runs on or None for this machine). The first is the
# reference of the ratios. A new view is one more row: its accelerator
# through press(...).
VIEWS = (
    ("veldrake", None, None, None),
    ("veldrake bars", None, press("ctrl+b"), None),
    ("veldrake 4K", (3840, 2160), maximise, None),
    ("veldrake heat", None, press("ctrl+h"), HEAT_CPUS),
)
REFERENCE = VIEWS[0][0]
# A copy of the line view that only gives the clock its screenshots, left
# out of the tables: a screenshot costs the copy it shows and its server
# (in one run two copies of the same build differed by 12 %).
CLOCK = "sweep clock"
OTHERS = ("xosview", "gkrellm", "htop")


def programs(build):
    veldrake = os.path.join(build, "veldrake")
    floor = os.path.join(build, "bench", "process", "qt_floor")
    return [
        *(Program(name, [veldrake], MONITOR_TITLE, None, screen=screen, prepare=prepare, machine=machine)
          for name, screen, prepare, machine in VIEWS),
        Program("Qt floor", [floor, "150"], "Qt floor", 1000 / 150),
        Program("text floor", [floor, "--text", "150"], "Qt text floor", 1000 / 150),
        # Per-processor meters only, updated every tenth of a second, in the
        # server's built-in font.
        Program("xosview", ["xosview", "+cpus", "-xrm", "xosview*cpuPriority: 1", "-xrm", "xosview*font: fixed",
                            *(a for meter in ("mem", "swap", "page", "disk", "net", "interrupts", "load")
                              for a in ("-xrm", f"xosview*{meter}: False"))],
                "xosview@" + os.uname().nodename, 10.0),
        Program("gkrellm", ["gkrellm"], "gkrellm", 10.0, home_setup=gkrellm_home),
        Program("htop", ["htop", "-d", "1"], None, 10.0),
    ]


def gkrellm_home(home):
    """gkrellm at its fastest update: 10 per second."""
    config = os.path.join(home, ".gkrellm2")
    os.makedirs(config, exist_ok=True)
    with open(os.path.join(config, "user-config"), "w") as f:
        f.write("update_HZ 10\n")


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


def server_cpu(desk):
    """On-CPU seconds of the desktop's X server, all threads."""
    return sum(thread_cpu(desk.xvfb.pid).values())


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


class LoadWatch:
    """The 1-minute load average every 5 s while the run lasts."""

    def __init__(self):
        self.values, self.stop = [], threading.Event()
        self.thread = threading.Thread(target=self._watch, daemon=True)

    def _watch(self):
        while True:
            with open("/proc/loadavg") as f:
                self.values.append(float(f.read().split()[0]))
            if self.stop.wait(5.0):
                return

    def __enter__(self):
        self.thread.start()
        return self

    def __exit__(self, *exc):
        self.stop.set()
        self.thread.join()
        return False


# -- starting the programs ------------------------------------------------------

class Terminal:
    """A headless pseudo-terminal of 160x50 whose output is read and dropped."""

    def __init__(self):
        self.master, self.slave = pty.openpty()
        fcntl.ioctl(self.slave, termios.TIOCSWINSZ, struct.pack("HHHH", 50, 160, 0, 0))
        threading.Thread(target=self._drain, daemon=True).start()

    def _drain(self):
        while True:
            try:
                if not os.read(self.master, 65536):
                    return
            except OSError:
                return


def start(desk, program, terminal=None, wrapper=()):
    """Starts a program on its desktop (a terminal program on the terminal)."""
    if program.title is not None:
        return desk.spawn([*wrapper, *program.command()], program.name.replace(" ", "_"))
    env = dict(desk.env, TERM="xterm-256color")
    proc = subprocess.Popen(program.command(), env=env, stdin=terminal.slave, stdout=terminal.slave,
                            stderr=terminal.slave, start_new_session=True)
    desk.procs.append(proc)  # ended with the desktop
    return proc


def prepare_all(desks, progs):
    for p in progs:
        if p.prepare:
            p.prepare(desks[p.name], desks[p.name].windows_named(p.title)[0])


def wait_started(desk, program, proc):
    if program.title is not None:
        wait_for(f"{program.name}'s window", lambda: desk.windows_named(program.title) or proc.poll() is not None,
                 30)
    if proc.poll() is not None:
        raise RuntimeError(f"{program.name} ended at start")


def stop(proc):
    with contextlib.suppress(ProcessLookupError):
        os.killpg(proc.pid, signal.SIGTERM)
    try:
        proc.wait(5)
    except subprocess.TimeoutExpired:
        os.killpg(proc.pid, signal.SIGKILL)
        proc.wait()


class SweepClock:
    """Samples of the monitor counted from its sweep cursor's slot in
    screenshots less than a sweep apart (100 slots at about 6.6 per second)."""

    def __init__(self, desk):
        self.desk = desk
        self.rect = desk.geometry(desk.windows_named(MONITOR_TITLE)[0])
        self.moved, self.first, self.last = 0, None, None

    def _slot(self):
        plot = graph.find_plot(self.desk.screenshot(), self.rect)
        # The cursor's border column is x(k) = left + W * k / 100.
        return round((plot.cursor - 1 - plot.left) * 100 / plot.width) if plot else None, time.monotonic()

    def tick(self):
        slot, now = self._slot()
        if slot is None:
            return
        if self.last is not None:
            self.moved += (slot - self.last[0]) % 100
        else:
            self.first = now
        self.last = (slot, now)

    def rate(self):
        if not self.moved:
            return None
        return self.moved / (self.last[1] - self.first)


# -- the phases of one run ------------------------------------------------------

def measure_cpu(desks, progs, terminal, duration):
    """All programs at once: schedstat and memory over one span."""
    procs = {}
    for p in progs:
        procs[p.name] = start(desks[p.name], p, terminal)
    for p in progs:
        wait_started(desks[p.name], p, procs[p.name])
    prepare_all(desks, progs)
    time.sleep(SETTLE_S)
    clock = SweepClock(desks[CLOCK])
    before = {name: (thread_cpu(proc.pid), memory_mib(proc.pid)) for name, proc in procs.items()}
    servers_before = {p.name: server_cpu(desks[p.name]) for p in progs}
    t0 = time.monotonic()
    clock.tick()
    while time.monotonic() - t0 < duration - 1.0:
        time.sleep(min(8.0, max(duration - 1.0 - (time.monotonic() - t0), 0.0)))
        clock.tick()
    span = time.monotonic() - t0
    for name, proc in procs.items():
        if proc.poll() is not None:
            raise RuntimeError(f"{name} ended during the span (exit status {proc.returncode})")
    after = {name: (thread_cpu(proc.pid), memory_mib(proc.pid)) for name, proc in procs.items()}
    servers_after = {p.name: server_cpu(desks[p.name]) for p in progs}
    rows = {}
    for p in progs:
        (threads0, (rss0, _)), (threads1, (rss1, pss1)) = before[p.name], after[p.name]
        rate = p.rate or clock.rate()
        per_thread = {k: v - threads0.get(k, 0.0) for k, v in threads1.items()}
        cpu = sum(per_thread.values())
        samples = rate * span
        pels = 0
        if p.title is not None:
            _, _, w, h = desks[p.name].geometry(desks[p.name].windows_named(p.title)[0])
            pels = w * h
        server = servers_after[p.name] - servers_before[p.name]
        rows[p.name] = dict(cpu_us=cpu / samples * 1e6, server_us=server / samples * 1e6, rate=rate, rss=rss1,
                            pss=pss1, pels=pels,
                            growth_kib=(rss1 - rss0) * 1024 / samples, cpu_pct=100 * cpu / span,
                            threads={k: v / samples * 1e6 for k, v in per_thread.items()})
    return procs, rows


STRACE_TOTAL = re.compile(r"^100\.00\s+\S+\s+\S+\s+(\d+)")
STRACE_ROW = re.compile(r"^\s*[\d.]+\s+[\d.]+\s+\d+\s+(\d+)\s+(?:\d+\s+)?(\w+)$")


def measure_syscalls(procs, rows, span):
    """strace -f -c on every running program at once over one span."""
    tracers = {}
    for name, proc in procs.items():
        if name == CLOCK:
            continue
        out = f"/tmp/veldrake-bench-strace-{os.getpid()}-{name.replace(' ', '_')}.txt"
        tracers[name] = (subprocess.Popen(["strace", "-f", "-c", "-qq", "-o", out, "-p", str(proc.pid)],
                                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL), out)
    time.sleep(span)
    for tracer, _ in tracers.values():
        tracer.send_signal(signal.SIGINT)
    for name, (tracer, out) in tracers.items():
        tracer.wait(10)
        total, calls = 0, {}
        with open(out) as f:
            for line in f:
                if m := STRACE_TOTAL.match(line):
                    total = int(m.group(1))
                elif m := STRACE_ROW.match(line):
                    calls[m.group(2)] = int(m.group(1))
        os.remove(out)
        samples = rows[name]["rate"] * span
        rows[name]["syscalls"] = total / samples
        rows[name]["syscall_mix"] = {k: v / samples for k, v in calls.items()}


XTRACE_LINE = re.compile(r"^(\d+\.\d+) \d+:>:[0-9a-f]+:\s*\d+: Reply to (\S+?):?\s")


def free_display():
    for n in range(600 + os.getpid() % 200, 1000):
        if not os.path.exists(f"/tmp/.X11-unix/X{n}") and not os.path.exists(f"/tmp/.X{n}-lock"):
            return n
    raise RuntimeError("no free display number for xtrace")


def measure_round_trips(desks, progs, rows, span):
    """A fresh copy of every X program through xtrace, all at once; the
    replies the server sends over one steady span, per sample."""
    traced, used = {}, set()
    for p in progs:
        if p.title is None or p.name == CLOCK:
            continue
        desk = desks[p.name]
        display = free_display()
        while display in used:
            display += 1
        used.add(display)
        log = f"/tmp/veldrake-bench-xtrace-{os.getpid()}-{p.name.replace(' ', '_')}.txt"
        wrapper = ["xtrace", "-n", "-d", desk.env["DISPLAY"], "-D", f":{display}", "--timestamps", "-o", log,
                   "--"]
        proc = desk.spawn([*wrapper, *p.command()], f"xtrace-{p.name.replace(' ', '_')}",
                          env={"DISPLAY": f":{display}"})
        traced[p.name] = (proc, log, display)
    for p in progs:
        if p.name not in traced:
            continue
        wait_for(f"{p.name}'s window through xtrace",
                 lambda p=p: desks[p.name].windows_named(p.title) or traced[p.name][0].poll() is not None, 30)
        if traced[p.name][0].poll() is not None:
            raise RuntimeError(f"{p.name} through xtrace ended at start")
    prepare_all(desks, [p for p in progs if p.name in traced])
    time.sleep(SETTLE_S + 1.0)
    t0 = time.time()
    time.sleep(span)
    t1 = time.time()
    for name, (proc, log, display) in traced.items():
        stop(proc)
        with contextlib.suppress(FileNotFoundError):
            os.remove(f"/tmp/.X11-unix/X{display}")  # xtrace leaves its socket behind
        replies = {}
        with open(log, errors="replace") as f:
            for line in f:
                m = XTRACE_LINE.match(line)
                if m and t0 <= float(m.group(1)) < t1:
                    replies[m.group(2)] = replies.get(m.group(2), 0) + 1
        os.remove(log)
        samples = rows[name]["rate"] * (t1 - t0)
        rows[name]["round_trips"] = sum(replies.values()) / samples
        rows[name]["reply_mix"] = {k: v / samples for k, v in replies.items()}


def first_paint(desk, probe, title, argv):
    out = subprocess.run([probe, title, *argv], env=desk.env, capture_output=True, text=True, timeout=30)
    if out.returncode != 0:
        return None
    return tuple(float(v) for v in out.stdout.split())


def measure_startup(desk, probe, progs, runs):
    """Exec to first mapped window and to first red pel, alternating the
    programs run by run so each sees the same load."""
    times = {p.name: [] for p in progs}
    for _ in range(runs):
        for p in progs:
            t = first_paint(desk, probe, p.title, p.argv)
            if t:
                times[p.name].append(t)
            time.sleep(0.3)
    return {name: (statistics.median(m for m, _ in ts), statistics.median(q for _, q in ts)) if ts else None
            for name, ts in times.items()}


class SizedDesktop(Desktop):
    """A desktop whose screen is width x height instead of the tests' size."""

    def __init__(self, name, artifacts, screen):
        super().__init__(name, artifacts)
        self.screen = screen

    def _start(self):
        saved = desktop.SCREEN_W, desktop.SCREEN_H
        desktop.SCREEN_W, desktop.SCREEN_H = self.screen
        try:
            super()._start()
        finally:
            desktop.SCREEN_W, desktop.SCREEN_H = saved


def open_desktop(stack, name, artifacts, screen=None):
    """A desktop, tried again when another user's server takes its display
    number at the same moment (the server then reports a display it lost),
    with a session bus of its own as a desktop session has: without one every
    Qt program would start dbus-launch to look for one when it first shows a
    window, some milliseconds that no user's desktop costs."""
    for attempt in range(3):
        try:
            desk = stack.enter_context(SizedDesktop(name, artifacts, screen) if screen else Desktop(name, artifacts))
            break
        except TestFailure:
            if attempt == 2:
                raise
            time.sleep(1.0)
    socket = os.path.join(desk.tmp, "bus")
    desk.spawn(["dbus-daemon", "--session", "--nofork", "--nopidfile", f"--address=unix:path={socket}"], "dbus")
    wait_for("the session bus", lambda: os.path.exists(socket), 10)
    desk.env["DBUS_SESSION_BUS_ADDRESS"] = f"unix:path={socket}"
    return desk


def one_run(build, progs, args, probe):
    with contextlib.ExitStack() as stack, LoadWatch() as load:
        desks = {p.name: open_desktop(stack, f"bench-{i}", os.path.join(build, "bench-artifacts", f"d{i}"), p.screen)
                 for i, p in enumerate(progs)}
        for p in progs:
            if p.home_setup:
                p.home_setup(desks[p.name].env["HOME"])
            if p.machine:
                machine = stack.enter_context(FakeMachine(p.machine, loads=heat_loads(p.machine), hz=100))
                p.wrap = machine.wrap
        terminal = Terminal()
        procs, rows = measure_cpu(desks, progs, terminal, args.duration)
        measure_syscalls(procs, rows, args.trace_span)
        for proc in procs.values():
            stop(proc)
        measure_round_trips(desks, progs, rows, args.trace_span)
        starts = measure_startup(desks[REFERENCE], probe, [p for p in progs if p.name in
                                                            ("veldrake", "text floor", "Qt floor")], args.starts)
    return rows, starts, load.values


# -- the report -----------------------------------------------------------------

def median_of(runs, name, key):
    values = [r[name][key] for r in runs if key in r[name] and r[name][key] is not None]
    return statistics.median(values) if values else None


def merged(dicts):
    keys = {k for d in dicts for k in d}
    return {k: statistics.median(d.get(k, 0.0) for d in dicts) for k in keys}


def view_ratios(rows):
    """Each copy's CPU per sample over the reference view's, from one run."""
    ref = rows[REFERENCE]["cpu_us"]
    return {name: row["cpu_us"] / ref for name, row in rows.items() if name.startswith("veldrake")}


def view_ratios_with_server(rows):
    """The same with each copy's X server's CPU added to its own."""
    ref = rows[REFERENCE]["cpu_us"] + rows[REFERENCE]["server_us"]
    return {name: (row["cpu_us"] + row["server_us"]) / ref for name, row in rows.items()
            if name.startswith("veldrake")}


def view_report(runs):
    print(f"\nviews (ratios within each run, then their median; {REFERENCE} is the reference):")
    print(f"  {'view':<21} {'CPU/sample':>10} {'/line':>6} {'per run':>20} {'main':>6} {'sampler':>7} "
          f"{'X server':>8} {'+X /line':>8} {'PSS MiB':>8} {'+PSS':>6} {'one copy of pels':>17}")
    ref_pss = statistics.median(r[REFERENCE]["pss"] for r in runs)
    for name in view_ratios(runs[0]):
        ratios = [view_ratios(r)[name] for r in runs]
        threads = merged([r[name]["threads"] for r in runs])
        pss = statistics.median(r[name]["pss"] for r in runs)
        pels = statistics.median(r[name]["pels"] for r in runs)
        print(f"  {name:<21} {statistics.median(r[name]['cpu_us'] for r in runs):8.0f}us "
              f"{statistics.median(ratios):6.2f} {' '.join(f'{x:.2f}' for x in ratios):>20} "
              f"{threads.get('main', 0):6.0f} {threads.get('veldrake', 0):7.0f} "
              f"{statistics.median(r[name]['server_us'] for r in runs):6.0f}us "
              f"{statistics.median(view_ratios_with_server(r)[name] for r in runs):8.2f} {pss:8.1f} {pss - ref_pss:6.1f} "
              f"{pels * 4 / 2**20:14.1f} MiB")
    print("  (main: the window thread, sampler: the sampler thread, X server: its desktop's Xvfb, us per sample; "
          "+X /line: the copy's CPU and its server's over the reference's; "
          "+PSS over the reference; the window's pels at 4 bytes each)")


def report(progs, runs, starts, loads, args):
    names = [p.name for p in progs if p.name != CLOCK]
    row = {n: {k: median_of(runs, n, k) for k in ("cpu_us", "server_us", "rate", "rss", "pss", "growth_kib", "cpu_pct",
                                                  "syscalls", "round_trips")} for n in names}
    qt, text = row["Qt floor"], row["text floor"]
    print(f"\nprocessors: {graph.present_cpus()} bound (machine: {os.cpu_count()}); {len(runs)} run(s), "
          f"medians; {args.duration:.0f} s CPU span, {args.trace_span:.0f} s strace and "
          f"xtrace spans")
    print(f"1-minute load average during the runs: median {statistics.median(loads):.1f}, "
          f"min {min(loads):.1f}, max {max(loads):.1f}")
    print(f"\n{'program':<11} {'samples/s':>9} {'CPU/sample':>11} {'/Qt floor':>9} {'X server':>9} {'RSS MiB':>8} "
          f"{'/text floor':>11} {'growth':>10} {'PSS MiB':>8} {'syscalls':>9} {'X trips':>8}")
    for n in names:
        r = row[n]
        trips = f"{r['round_trips']:8.2f}" if r["round_trips"] is not None else f"{'-':>8}"
        server = f"{r['server_us']:7.0f}us" if r["server_us"] is not None else f"{'-':>9}"
        print(f"{n:<11} {r['rate']:9.2f} {r['cpu_us']:9.0f}us {r['cpu_us'] / qt['cpu_us']:9.2f} {server} {r['rss']:8.1f} "
              f"{r['rss'] / text['rss']:11.2f} {r['growth_kib']:6.2f}KiB {r['pss']:8.1f} {r['syscalls']:9.1f} "
              f"{trips}")
    print("(per sample: CPU of all threads, its X server's CPU, RSS growth over the span, system calls, "
          "X replies waited for)")
    view_report(runs)

    print("\nper thread (us per sample):")
    for n in names:
        threads = merged([r[n]["threads"] for r in runs])
        busiest = sorted(threads.items(), key=lambda kv: -kv[1])[:4]
        print(f"  {n:<11} " + ", ".join(f"{k} {v:.0f}" for k, v in busiest))
    print("\nsystem calls per sample:")
    for n in names:
        mix = merged([r[n]["syscall_mix"] for r in runs])
        top = sorted(mix.items(), key=lambda kv: -kv[1])[:7]
        print(f"  {n:<11} " + ", ".join(f"{k} {v:.1f}" for k, v in top))
    print("\nX replies per sample in the steady state:")
    for n in names:
        mix = merged([r[n]["reply_mix"] for r in runs if "reply_mix" in r[n]]) if "reply_mix" in runs[0][n] else None
        if mix is not None:
            top = sorted(mix.items(), key=lambda kv: -kv[1])[:5]
            print(f"  {n:<11} " + (", ".join(f"{k} {v:.2f}" for k, v in top) or "none"))

    def start_median(name, index):
        values = [s[name][index] for s in starts if s.get(name)]
        return statistics.median(values) if values else None

    print(f"\nstart-up (exec to first mapped window / first red pel; median of {args.starts} per run):")
    for n in ("veldrake", "text floor", "Qt floor"):
        mapped, painted = start_median(n, 0), start_median(n, 1)
        if mapped is not None:
            print(f"  {n:<11} mapped {mapped:7.1f} ms, first painted {painted:7.1f} ms")
    graph_ms, text_ms = start_median("veldrake", 1), start_median("text floor", 1)
    if graph_ms and text_ms:
        print(f"  first painted graph / text floor's first painted window = {graph_ms / text_ms:.2f}")

    ref = row[REFERENCE]
    views = {name: statistics.median(view_ratios(r)[name] for r in runs) for name in view_ratios(runs[0])}
    sampler = merged([r[REFERENCE]["threads"] for r in runs]).get("veldrake", 0)
    heat = f"; heat map <= 1.15 x line: {views['veldrake heat']:.2f}" if "veldrake heat" in views else ""
    print("\ntargets: CPU/sample <= 1.1 x Qt floor: {:.2f}; bars <= 1.15 x line: {:.2f}; 4K <= 1.3 x line: {:.2f}; "
          "sampler <= 100 us: {:.0f}; RSS <= 1.1 x text floor: {:.2f}, growth {:.2f} KiB; syscalls <= 14: {:.1f}; "
          "X round trips 0: {:.2f}{}".format(
              ref["cpu_us"] / qt["cpu_us"], views["veldrake bars"], views["veldrake 4K"], sampler,
              ref["rss"] / text["rss"], ref["growth_kib"], ref["syscalls"], ref["round_trips"], heat))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--duration", type=float, default=60.0, help="measured seconds of the CPU span")
    parser.add_argument("--trace-span", type=float, default=20.0, help="seconds of the strace and xtrace spans")
    parser.add_argument("--runs", type=int, default=3, help="whole runs (medians)")
    parser.add_argument("--starts", type=int, default=10, help="start-up runs per program and run (median)")
    parser.add_argument("--baseline", help="another build's veldrake, run in every view beside this one's")
    parser.add_argument("--others", action=argparse.BooleanOptionalAction, default=True,
                        help="also xosview, gkrellm and htop (--no-others: the monitor's views and the floors)")
    args = parser.parse_args()
    ensure_packages()
    build = os.path.abspath(args.build)
    probe = os.path.join(build, "bench", "process", "first_paint")
    progs = programs(build)
    if args.baseline:
        progs[len(VIEWS):len(VIEWS)] = [Program(f"{name} (base)", [os.path.abspath(args.baseline)], MONITOR_TITLE, None,
                                                screen=screen, prepare=prepare, machine=machine)
                                        for name, screen, prepare, machine in VIEWS]
    if not args.others:
        progs = [p for p in progs if p.name not in OTHERS]
    progs.append(Program(CLOCK, progs[0].argv, MONITOR_TITLE, None))
    if any(p.machine for p in progs) and not FakeMachine.available():
        print("no private mount namespace here (unshare -m, or unshare -r -m): the heat map is left out")
        progs = [p for p in progs if not p.machine]
    for path in (progs[0].argv[0], progs[1].argv[0], probe):
        if not os.access(path, os.X_OK):
            sys.exit(f"missing {path}: build the program and the bench/process targets first")
    runs, starts, loads = [], [], []
    for i in range(args.runs):
        for attempt in range(3):
            try:
                rows, start_times, load = one_run(build, progs, args, probe)
                break
            except (RuntimeError, TestFailure, OSError) as e:
                if attempt == 2:
                    raise
                print(f"run {i + 1} again: {e}", flush=True)
        runs.append(rows)
        starts.append(start_times)
        loads.extend(load)
        ratios = view_ratios(rows)
        print(f"run {i + 1}: veldrake {rows[REFERENCE]['cpu_us']:.0f} us/sample, Qt floor "
              f"{rows['Qt floor']['cpu_us']:.0f} us/sample (x{rows[REFERENCE]['cpu_us'] / rows['Qt floor']['cpu_us']:.2f}); "
              + ", ".join(f"{name} x{ratio:.2f}" for name, ratio in ratios.items() if name != REFERENCE)
              + f"; load {statistics.median(load):.1f}", flush=True)
    report(progs, runs, starts, loads, args)


if __name__ == "__main__":
    main()
