#!/usr/bin/env python3
"""A fake machine of any number of processors for running the real program.

The program runs in a private mount namespace (`unshare -m`; as a normal
user inside a user namespace, `unshare -r -m`) in which a file is bound over
/proc/stat and a directory over /sys/devices/system/cpu. Nothing outside
that namespace sees them, and the real /sys is never written.

A writer process rewrites the bound /proc/stat in place (the program keeps
it open) at `hz` times a second with ticks that follow wall time: every
online processor gains 100 units a second, split between user and idle by
its scripted load. It also plays the kernel for the processors' `online`
files: a write of 0 or 1 to cpuN/online (by the program, or by the test
through `set_online`) takes the processor out of /proc/stat and the
`online` list or brings it back, and the file then reads "0\\n" or "1\\n".

    with FakeMachine(possible=32, loads={n: 1.0 for n in range(16, 32)}) as m:
        subprocess.Popen(m.wrap(["build/veldrake"]), ...)
        m.set_load(3, 0.5)          # processor 3 (the program's CPU 4) half busy
        m.set_present(range(8))     # processors 8 and up leave
        m.set_online(5, False)      # as an administrator's `echo 0 > online`

`refused` processors have an `online` file on a read-only mount inside the
namespace: every write to it fails (EROFS), also as root. `no_online_file`
processors (cpu0 by default, as on most machines) have none.

From a shell:
    tests/support/fake_machine.py --possible 32 --busy 16-31 -- build/veldrake
"""

import argparse
import ctypes
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

USER_HZ = 100
BOOT_SECONDS = 1000  # the units each processor has counted before start, as idle
IN_CLOSE_WRITE = 0x08


def cpu_list(numbers):
    """The kernel's list format: "0-3,8,10-11"; empty for no processors."""
    numbers = sorted(set(numbers))
    parts, i = [], 0
    while i < len(numbers):
        j = i
        while j + 1 < len(numbers) and numbers[j + 1] == numbers[j] + 1:
            j += 1
        parts.append(str(numbers[i]) if i == j else f"{numbers[i]}-{numbers[j]}")
        i = j + 1
    return ",".join(parts)


def parse_cpu_list(text):
    out = []
    for part in text.strip().split(","):
        if part:
            lo, _, hi = part.partition("-")
            out.extend(range(int(lo), int(hi or lo) + 1))
    return out


def _write_in_place(path, text):
    """Rewrites a file without replacing it (an open descriptor sees the change)."""
    data = text.encode()
    fd = os.open(path, os.O_WRONLY | os.O_CREAT, 0o644)
    try:
        os.pwrite(fd, data, 0)
        os.ftruncate(fd, len(data))
    finally:
        os.close(fd)


class FakeMachine:
    def __init__(self, possible, present=None, offline=(), loads=None, hz=200, kernel_max=None,
                 refused=(), no_online_file=(0,), base_units=None):
        """possible: processor count the kernel could have (numbers 0..possible-1).
        present: the processors there now (default: all possible). offline:
        present processors that start offline. loads: {processor: busy share
        0..1}, default idle. kernel_max: what /sys/.../kernel_max says (default
        possible - 1). base_units: units counted before start (long lines make
        /proc/stat large)."""
        self.possible = possible
        self.present = sorted(range(possible) if present is None else present)
        self.offline = set(offline)
        self.loads = {int(k): float(v) for k, v in (loads or {}).items()}
        self.hz = hz
        self.kernel_max = possible - 1 if kernel_max is None else kernel_max
        self.refused = set(refused)
        self.no_online_file = set(no_online_file)
        self.base_units = BOOT_SECONDS * USER_HZ if base_units is None else base_units
        self.writer = None
        self.tmp = None

    # -- lifetime -----------------------------------------------------------

    def __enter__(self):
        try:
            self.start()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def start(self):
        self.tmp = tempfile.mkdtemp(prefix="veldrake-fake-machine-")
        os.chmod(self.tmp, 0o755)
        self.sysfs = os.path.join(self.tmp, "cpu")
        self.stat = os.path.join(self.tmp, "stat")
        os.mkdir(self.sysfs)
        _write_in_place(os.path.join(self.sysfs, "possible"), cpu_list(range(self.possible)) + "\n")
        _write_in_place(os.path.join(self.sysfs, "kernel_max"), f"{self.kernel_max}\n")
        _write_in_place(self.stat, "")
        self.control = os.path.join(self.tmp, "control.json")
        self._write_control()
        ready_r, ready_w = os.pipe()
        self.writer = subprocess.Popen(
            [sys.executable, os.path.abspath(__file__), "--writer", self.tmp, "--ready-fd", str(ready_w)],
            pass_fds=(ready_w,), stdin=subprocess.DEVNULL, start_new_session=True)
        os.close(ready_w)
        with os.fdopen(ready_r, "rb") as ready:
            if ready.read(1) != b"1":
                raise RuntimeError("the fake machine's writer did not start")

    def close(self):
        if self.writer is not None and self.writer.poll() is None:
            self.writer.terminate()
            try:
                self.writer.wait(5)
            except subprocess.TimeoutExpired:
                self.writer.kill()
                self.writer.wait()
        self.writer = None
        if self.tmp:
            shutil.rmtree(self.tmp, ignore_errors=True)
            self.tmp = None

    # -- running a program on it --------------------------------------------

    def wrap(self, argv):
        """argv run in a mount namespace that sees this machine."""
        binds = [f'mount --bind "{self.stat}" /proc/stat',
                 f'mount --bind "{self.sysfs}" /sys/devices/system/cpu']
        for n in sorted(self.refused):
            f = f"/sys/devices/system/cpu/cpu{n}/online"
            binds.append(f'mount --bind "{f}" "{f}" && mount -o remount,bind,ro "{f}"')
        script = " && ".join(binds) + ' && exec "$@"'
        ns = ["unshare", "-m"] if os.geteuid() == 0 else ["unshare", "-r", "-m"]
        return ns + ["sh", "-c", script, "fake-machine", *argv]

    @staticmethod
    def available():
        """Whether this machine lets us make such a namespace."""
        try:
            probe = FakeMachine(2)
            probe.start()
            try:
                r = subprocess.run(probe.wrap(["cat", "/sys/devices/system/cpu/present"]), capture_output=True,
                                   timeout=10)
                return r.returncode == 0 and r.stdout.strip() == b"0-1"
            finally:
                probe.close()
        except (OSError, RuntimeError, subprocess.SubprocessError):
            return False

    # -- changing it while the program runs --------------------------------

    def set_load(self, cpu, share):
        self.loads[cpu] = float(share)
        self._write_control()

    def set_loads(self, loads):
        self.loads = {int(k): float(v) for k, v in loads.items()}
        self._write_control()

    def set_present(self, cpus):
        """Processors appear or leave (hot-plug); new ones come online."""
        self.present = sorted(cpus)
        self._write_control()

    def set_online(self, cpu, online):
        """What `echo 0|1 > cpuN/online` does; the writer applies it."""
        with open(os.path.join(self.sysfs, f"cpu{cpu}", "online"), "w") as f:
            f.write("1\n" if online else "0\n")

    def is_online(self, cpu):
        path = os.path.join(self.sysfs, f"cpu{cpu}", "online")
        if not os.path.exists(path):
            return cpu in self.present
        with open(path) as f:
            return f.read(1) == "1"

    def online_list(self):
        with open(os.path.join(self.sysfs, "online")) as f:
            return parse_cpu_list(f.read())

    def _write_control(self):
        state = {"present": self.present, "offline": sorted(self.offline), "loads": self.loads, "hz": self.hz,
                 "no_online_file": sorted(self.no_online_file), "base_units": self.base_units}
        tmp = self.control + ".new"
        with open(tmp, "w") as f:
            json.dump(state, f)
        os.replace(tmp, self.control)


# -- the writer (a process of its own, so it keeps time) ----------------------

class _Inotify:
    def __init__(self):
        self.libc = ctypes.CDLL(None, use_errno=True)
        self.fd = self.libc.inotify_init1(os.O_NONBLOCK | os.O_CLOEXEC)
        if self.fd < 0:
            raise OSError(ctypes.get_errno(), "inotify_init1")
        self.watches = {}  # wd -> processor

    def watch(self, path, cpu):
        wd = self.libc.inotify_add_watch(self.fd, path.encode(), IN_CLOSE_WRITE)
        if wd >= 0:
            self.watches[wd] = cpu

    def written(self):
        """Processors whose directory saw a file closed after writing."""
        out = set()
        while True:
            try:
                data = os.read(self.fd, 65536)
            except BlockingIOError:
                return out
            at = 0
            while at + 16 <= len(data):
                wd = int.from_bytes(data[at:at + 4], sys.byteorder, signed=True)
                length = int.from_bytes(data[at + 12:at + 16], sys.byteorder)
                if wd in self.watches:
                    out.add(self.watches[wd])
                at += 16 + length


class _Writer:
    def __init__(self, root):
        self.root = root
        self.sysfs = os.path.join(root, "cpu")
        self.control = os.path.join(root, "control.json")
        self.control_mtime = None
        self.present = []
        self.online = set()
        self.loads = {}
        self.units = {}  # processor -> [busy, idle] as floats
        self.known = set()  # processors with a cpuN directory
        self.inotify = _Inotify()
        self.stat_fd = os.open(os.path.join(root, "stat"), os.O_WRONLY)
        self.stat_len = 0
        self.cache = {}

    def load_control(self):
        mtime = os.stat(self.control).st_mtime_ns
        if mtime == self.control_mtime:
            return
        self.control_mtime = mtime
        with open(self.control) as f:
            state = json.load(f)
        first = not self.known and not self.present
        self.hz = state["hz"]
        self.loads = {int(k): v for k, v in state["loads"].items()}
        self.base_units = state["base_units"]
        present = sorted(state["present"])
        for n in present:
            if n not in self.known:
                self.add_cpu(n, online=not (first and n in state["offline"]),
                             online_file=n not in state["no_online_file"])
        # A processor that leaves loses its directory, as on hot-unplug.
        for n in set(self.present) - set(present):
            self.online.discard(n)
            self.known.discard(n)
            shutil.rmtree(os.path.join(self.sysfs, f"cpu{n}"), ignore_errors=True)
        self.present = present
        _write_in_place(os.path.join(self.sysfs, "present"), cpu_list(present) + "\n")
        self.write_online_list()

    def add_cpu(self, n, online, online_file):
        d = os.path.join(self.sysfs, f"cpu{n}")
        os.makedirs(d, exist_ok=True)
        if online_file:
            _write_in_place(os.path.join(d, "online"), "1\n" if online else "0\n")
            os.chmod(os.path.join(d, "online"), 0o644)
            self.inotify.watch(d, n)
        self.known.add(n)
        self.units.setdefault(n, [0.0, float(self.base_units)])
        if online:
            self.online.add(n)

    def write_online_list(self):
        _write_in_place(os.path.join(self.sysfs, "online"), cpu_list(self.online) + "\n")

    def follow_online_writes(self):
        changed = False
        for n in self.inotify.written():
            path = os.path.join(self.sysfs, f"cpu{n}", "online")
            try:
                with open(path) as f:
                    text = f.read()
            except OSError:
                continue
            want = text[:1] != "0"
            if n in self.present and want != (n in self.online):
                (self.online.add if want else self.online.discard)(n)
                changed = True
            if text != ("1\n" if want else "0\n"):
                _write_in_place(path, "1\n" if want else "0\n")
        if changed:
            self.write_online_list()

    def tick(self, dt):
        lines, total_busy, total_idle = [], 0, 0
        for n in self.present:
            if n not in self.online:
                continue
            u = self.units[n]
            share = min(max(self.loads.get(n, 0.0), 0.0), 1.0)
            u[0] += dt * USER_HZ * share
            u[1] += dt * USER_HZ * (1.0 - share)
            busy, idle = int(u[0]), int(u[1])
            total_busy += busy
            total_idle += idle
            key = (busy, idle)
            tail = self.cache.get(key)
            if tail is None:
                if len(self.cache) > 4096:
                    self.cache.clear()
                tail = self.cache[key] = f" {busy} 0 0 {idle} 0 0 0 0 0 0\n"
            lines.append(f"cpu{n}{tail}")
        head = f"cpu  {total_busy} 0 0 {total_idle} 0 0 0 0 0 0\n"
        tail = ("intr 0 0 0 0\nctxt 1000\nbtime 1700000000\nprocesses 100\nprocs_running 1\n"
                "procs_blocked 0\nsoftirq 0 0 0 0 0 0 0 0 0 0 0\n")
        data = (head + "".join(lines) + tail).encode()
        os.pwrite(self.stat_fd, data, 0)
        if len(data) < self.stat_len:
            os.ftruncate(self.stat_fd, len(data))
        self.stat_len = len(data)

    def run(self, ready_fd):
        parent = os.getppid()
        self.load_control()
        last = time.monotonic()
        self.tick(0.0)
        os.write(ready_fd, b"1")
        os.close(ready_fd)
        while True:
            if os.getppid() != parent:
                # The machine's owner ended without closing it (killed):
                # nobody else will remove its files or stop this writer.
                shutil.rmtree(self.root, ignore_errors=True)
                return
            deadline = last + 1.0 / self.hz
            pause = deadline - time.monotonic()
            if pause > 0:
                time.sleep(pause)
            now = time.monotonic()
            self.load_control()
            self.follow_online_writes()
            self.tick(now - last)
            last = now


def _writer_main(root, ready_fd):
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    _Writer(root).run(ready_fd)


def main():
    parser = argparse.ArgumentParser(description="Runs a command on a fake machine of N processors.")
    parser.add_argument("--writer", help=argparse.SUPPRESS)
    parser.add_argument("--ready-fd", type=int, help=argparse.SUPPRESS)
    parser.add_argument("--possible", type=int, default=16)
    parser.add_argument("--present", help="processor list, default all possible")
    parser.add_argument("--busy", default="", help="processor list that runs at 100 %%")
    parser.add_argument("--hz", type=int, default=200)
    parser.add_argument("command", nargs="*")
    args = parser.parse_args()
    if args.writer:
        _writer_main(args.writer, args.ready_fd)
        return 0
    present = parse_cpu_list(args.present) if args.present else None
    loads = {n: 1.0 for n in parse_cpu_list(args.busy)}
    # A SIGTERM ends the command's wait as an exception, so the machine is
    # closed on the way out.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    with FakeMachine(args.possible, present=present, loads=loads, hz=args.hz) as m:
        return subprocess.call(m.wrap(args.command or ["sh"]))


if __name__ == "__main__":
    sys.exit(main())
