"""geoconv convert on a terminal, interrupted by SIGINT while its progress bar stands:
the bar is cleared (carriage return, blanks, carriage return) before the run ends, and
no output or temporary file is left. Usage: progress_on_interrupt.py GEOCONV FOLDER"""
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

pid, fd = pty.fork()
if pid == 0:
    os.execv(geoconv, [geoconv, "convert", "--from", "China-1980 Gauss 6,20,0,2 1,1 0,0",
                       "--to", "China-1980 Gauss 6,20,0,2 2,2 0,0", "big.dat", "big.out"])
out = b""
deadline = time.time() + 30
while b"%" not in out and time.time() < deadline:
    try:
        out += os.read(fd, 4096)
    except OSError:
        break
os.kill(pid, signal.SIGINT)
try:
    while True:
        chunk = os.read(fd, 4096)
        if not chunk:
            break
        out += chunk
except OSError:
    pass
_, status = os.waitpid(pid, 0)
os.remove("big.dat")
left = os.listdir(".")
if b"%" not in out:
    sys.exit("no progress bar was drawn: %r" % out[-200:])
if not os.WIFSIGNALED(status) or os.WTERMSIG(status) != signal.SIGINT:
    sys.exit("the run did not end by SIGINT: status %d, output %r" % (status, out[-200:]))
if not out.endswith(b"\r" + b" " * 64 + b"\r"):
    sys.exit("the bar was not cleared: %r" % out[-120:])
if left:
    sys.exit("files left behind: %s" % left)
