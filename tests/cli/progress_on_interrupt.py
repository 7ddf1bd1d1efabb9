# SPDX-License-Identifier: MIT
"""geoconv convert on a terminal, ended by SIGINT or SIGTERM while its progress bar
stands, on threads (the default) and on one: the bar is cleared (carriage return,
blanks, carriage return) before the run ends, and no output or temporary file is left.
What the terminal received is read after the run has ended, up to the end of the
terminal (EIO), so no byte written before the end is missed.
Usage: progress_on_interrupt.py GEOCONV FOLDER"""
import errno
import os
import pty
import signal
import sys
import time

geoconv, folder = sys.argv[1], sys.argv[2]
os.makedirs(folder, exist_ok=True)
os.chdir(folder)
for name in os.listdir("."):                      # what an earlier run may have left
    os.remove(name)
with open("big.dat", "w") as f:
    for i in range(4000000):
        f.write("P %d,%d\n" % (20500000 + i % 1000, 3300000 + i))


def read_all(fd):
    """What is left on the terminal's master side, up to its end."""
    data = b""
    while True:
        try:
            chunk = os.read(fd, 4096)
        except OSError as e:
            if e.errno == errno.EIO:               # the terminal's other side is closed
                return data
            raise
        if not chunk:
            return data
        data += chunk


failures = []
for sig in (signal.SIGINT, signal.SIGTERM):
    for jobs in ("0", "1"):
        case = "%s, --jobs %s" % (signal.Signals(sig).name, jobs)
        pid, fd = pty.fork()
        if pid == 0:
            os.execv(geoconv, [geoconv, "convert", "--jobs", jobs, "--from", "China-1980 Gauss 6,20,0,2 1,1 0,0",
                               "--to", "China-1980 Gauss 6,20,0,2 2,2 0,0", "big.dat", "big.out"])
        out = b""
        deadline = time.time() + 30
        while b"%" not in out and time.time() < deadline:
            try:
                out += os.read(fd, 4096)
            except OSError:
                break
        os.kill(pid, sig)
        _, status = os.waitpid(pid, 0)
        out += read_all(fd)
        os.close(fd)
        left = sorted(n for n in os.listdir(".") if n != "big.dat")
        for name in left:
            os.remove(name)
        if b"%" not in out:
            failures.append("%s: no progress bar was drawn: %r" % (case, out[-200:]))
        elif not os.WIFSIGNALED(status) or os.WTERMSIG(status) != sig:
            failures.append("%s: the run did not end by the signal: status %d, output %r" % (case, status, out[-200:]))
        elif not out.endswith(b"\r" + b" " * 64 + b"\r"):
            failures.append("%s: the bar was not cleared: %r" % (case, out[-120:]))
        if left:
            failures.append("%s: files left behind: %s" % (case, left))
os.remove("big.dat")
if failures:
    sys.exit("\n".join(failures))
