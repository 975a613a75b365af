"""A throw-away X desktop for the end-to-end tests: Xvfb on a display it
picks itself, openbox as the window manager, a private runtime directory,
and helpers that drive it with xdotool and wmctrl and read it back from
screenshots. Every process started here is ended when the desktop closes,
also when a test fails."""

import os
import shutil
import signal
import subprocess
import tempfile
import time

SCREEN_W, SCREEN_H = 1024, 768


class TestFailure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise TestFailure(message)


def wait_for(what, done, timeout, interval=0.05):
    """Polls done() until it answers something true; returns that answer."""
    deadline = time.monotonic() + timeout
    while True:
        result = done()
        if result:
            return result
        if time.monotonic() > deadline:
            raise TestFailure(f"timed out after {timeout} s waiting for {what}")
        time.sleep(interval)


class Image:
    """An RGB screenshot; pel(x, y) in screen coordinates, origin top left."""

    def __init__(self, width, height, data):
        self.width, self.height, self.data = width, height, data

    def pel(self, x, y):
        i = (y * self.width + x) * 3
        d = self.data
        return (d[i] << 16) | (d[i + 1] << 8) | d[i + 2]

    def row(self, y, x0, x1):
        return [self.pel(x, y) for x in range(x0, x1)]


def parse_ppm(raw):
    # P6 header: magic, width, height, maxval, each followed by whitespace.
    fields, pos = [], 0
    while len(fields) < 4:
        while raw[pos:pos + 1].isspace():
            pos += 1
        start = pos
        while not raw[pos:pos + 1].isspace():
            pos += 1
        fields.append(raw[start:pos])
    check(fields[0] == b"P6" and fields[3] == b"255", "screenshot is not an 8-bit PPM")
    width, height = int(fields[1]), int(fields[2])
    data = raw[pos + 1:pos + 1 + width * height * 3]
    check(len(data) == width * height * 3, "screenshot is truncated")
    return Image(width, height, data)


class Desktop:
    """scale: Qt's device pixel ratio for the programs started here; the
    screen is that many times SCREEN_W x SCREEN_H device pixels, so that it
    holds SCREEN_W x SCREEN_H pels. server_args: more arguments for Xvfb."""

    def __init__(self, name, artifacts, scale=1, server_args=()):
        self.name = name
        self.artifacts = artifacts
        self.scale = scale
        self.server_args = tuple(server_args)
        self.procs = []
        self.shots = 0

    # -- lifetime -----------------------------------------------------------

    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def _start(self):
        if os.path.isdir(self.artifacts):
            for old in os.listdir(self.artifacts):
                if old.endswith((".png", ".log")):
                    os.remove(os.path.join(self.artifacts, old))
        self.tmp = tempfile.mkdtemp(prefix=f"veldrake-e2e-{self.name}-")
        runtime = os.path.join(self.tmp, "runtime")
        os.mkdir(runtime, 0o700)
        home = os.path.join(self.tmp, "home")
        os.mkdir(home, 0o700)
        read_end, write_end = os.pipe()
        self.xvfb = self._spawn(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                                 f"{SCREEN_W * self.scale}x{SCREEN_H * self.scale}x24", "-nolisten", "tcp",
                                 *self.server_args],
                                "xvfb", pass_fds=(write_end,), env=os.environ.copy())
        os.close(write_end)
        number = b""
        with os.fdopen(read_end, "rb") as pipe:
            while not number.endswith(b"\n"):
                chunk = pipe.read(1)
                if not chunk:
                    raise TestFailure("Xvfb ended before it reported its display")
                number += chunk
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("QT_", "XDG_", "WAYLAND", "DBUS_SESSION"))}
        # The program's single-instance marker goes to the private runtime
        # directory too, away from any copy that runs on this machine.
        env.update(DISPLAY=":" + number.decode().strip(), XDG_RUNTIME_DIR=runtime, HOME=home,
                   QT_QPA_PLATFORM="xcb", VELDRAKE_TEST_MARKER_DIR=runtime)
        if self.scale != 1:
            env["QT_SCALE_FACTOR"] = str(self.scale)
        fonts = os.environ.get("VELDRAKE_FONTCONFIG")
        if fonts:
            env["FONTCONFIG_FILE"] = fonts
        self.env = env
        self._spawn(["openbox", "--sm-disable"], "openbox")
        wait_for("the window manager", lambda: self.run(["wmctrl", "-m"], check_rc=False)[0] == 0, 10)

    def close(self):
        for proc in reversed(self.procs):
            if proc.poll() is None:
                try:
                    os.killpg(proc.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
                proc.wait()
        for log in getattr(self, "logs", []):
            log.close()
        if getattr(self, "tmp", None):
            shutil.rmtree(self.tmp, ignore_errors=True)

    def _spawn(self, argv, label, env=None, pass_fds=()):
        if not hasattr(self, "logs"):
            self.logs = []
        os.makedirs(self.artifacts, exist_ok=True)
        log = open(os.path.join(self.artifacts, f"{label}.log"), "wb")
        self.logs.append(log)
        proc = subprocess.Popen(argv, env=env if env is not None else self.env, stdin=subprocess.DEVNULL,
                                stdout=log, stderr=subprocess.STDOUT, pass_fds=pass_fds,
                                start_new_session=True)
        self.procs.append(proc)
        return proc

    def spawn(self, argv, label, env=None):
        """Starts a process on this desktop; env changes its environment (None removes a variable)."""
        changed = dict(self.env)
        for name, value in (env or {}).items():
            if value is None:
                changed.pop(name, None)
            else:
                changed[name] = value
        return self._spawn(argv, label, env=changed)

    def log_text(self, label):
        """What a process started with this label has written so far."""
        with open(os.path.join(self.artifacts, f"{label}.log"), "rb") as f:
            return f.read().decode(errors="replace")

    def start_wayland(self):
        """A headless Wayland compositor (weston) beside the X display, its
        socket in the desktop's runtime directory; answers the socket's name."""
        name = "wayland-veldrake-e2e"
        socket = os.path.join(self.env["XDG_RUNTIME_DIR"], name)
        self._spawn(["weston", "--backend=headless-backend.so", f"--socket={name}", "--idle-time=0"], "weston",
                    env={k: v for k, v in self.env.items() if k != "DISPLAY"})
        wait_for("the Wayland compositor's socket", lambda: os.path.exists(socket), 10)
        return name

    def run(self, argv, check_rc=True, timeout=10):
        done = subprocess.run(argv, env=self.env, stdin=subprocess.DEVNULL, capture_output=True,
                              timeout=timeout)
        if check_rc and done.returncode != 0:
            raise TestFailure(f"{' '.join(argv)} failed: {done.stderr.decode(errors='replace')}")
        return done.returncode, done.stdout.decode(errors="replace")

    # -- windows ------------------------------------------------------------

    def windows_named(self, name):
        rc, out = self.run(["xdotool", "search", "--onlyvisible", "--name", f"^{name}$"], check_rc=False)
        return [int(w) for w in out.split()] if rc == 0 else []

    def managed_windows(self):
        """wmctrl -l -p: {window id: (pid, title)} of the windows the manager shows."""
        for _ in range(10):
            # wmctrl fails when a listed window goes away while it reads it.
            rc, out = self.run(["wmctrl", "-l", "-p"], check_rc=False)
            if rc == 0:
                break
            time.sleep(0.05)
        else:
            raise TestFailure("wmctrl -l -p keeps failing")
        found = {}
        for line in out.splitlines():
            parts = line.split(None, 4)
            if len(parts) >= 4:
                found[int(parts[0], 16)] = (int(parts[2]), parts[4] if len(parts) > 4 else "")
        return found

    def geometry(self, wid):
        """Position and size of a window's own area, screen coordinates from the top left.
        (xwininfo, not xdotool: under a reparenting manager xdotool adds the
        decorations' offset twice.)"""
        _, out = self.run(["xwininfo", "-id", str(wid)])
        values = dict(line.strip().split(":", 1) for line in out.splitlines() if ":" in line)
        return tuple(int(values[k]) for k in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))

    def frame_extents(self, wid):
        """(left, right, top, bottom) of the manager's decorations."""
        _, out = self.run(["xprop", "-id", str(wid), "_NET_FRAME_EXTENTS"])
        if "=" not in out:
            return (0, 0, 0, 0)
        return tuple(int(v) for v in out.split("=", 1)[1].split(","))

    # -- screenshots --------------------------------------------------------

    def screenshot(self, label=None):
        raw = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], env=self.env,
                             capture_output=True, timeout=20, check=True).stdout
        image = parse_ppm(raw)
        self.shots += 1
        self.last_raw = raw
        if label:
            self.save(label)
        return image

    def save(self, label):
        """Keeps the last screenshot as a PNG among the test's artifacts."""
        path = os.path.join(self.artifacts, f"{self.shots:02d}-{label}.png")
        subprocess.run(["convert", "ppm:-", path], input=self.last_raw, env=self.env, check=False)
        return path
