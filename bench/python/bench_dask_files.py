#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The many-files command against a shell loop of `geoconv convert`, on 20 files.

    bench/python/bench_dask_files.py [--build-dir DIR] [--repeat R] [--scheduler S ...]

Two sets of 20 files, made in a temporary folder: "survey" is the shipped example
repeated 100 times a file (41 KB, a PROJECTION statement every 12 lines), "points" is
20,000 POINT lines after one statement (730 KB a file). Each figure is the fastest of
--repeat runs of the whole command, interpreter start included, as a user times it:
`sh -c 'for f in ...; do geoconv convert ...; done'` against
`python3 -m geoconv.dask convert --scheduler S` for each S (default: local, local:4).
Each command's outputs are held to the loop's byte for byte. Run it with the interpreter
scripts/find-python names.
"""
import os
import shlex
import shutil
import subprocess
import sys
import tempfile

from benchutil import ROOT, best, parser as bench_parser

SOURCE, TARGET = "China-1980 Gauss 6,20,0,2 1,1 0,0", "China-1980 Gauss 6,20,0,2 2,2 0,0"


def make_sets(folder):
    survey = open(os.path.join(ROOT, "examples", "survey.dat")).read()
    lines = ["PROJECTION\n", f"{SOURCE}\n"]
    for k in range(20_000):
        lines.append(f"POINT P{k} {20_400_000 + (k * 7919) % 200_000}.{k % 1000:03d},"
                     f"{3_300_000 + (k * 104_729) % 100_000}.{(k * 7) % 1000:03d}\n")
    points = "".join(lines)
    sets = {}
    for name, text in (("survey", survey * 100), ("points", points)):
        inputs = os.path.join(folder, name)
        os.mkdir(inputs)
        sets[name] = []
        for i in range(20):
            path = os.path.join(inputs, f"{name}{i:02d}.dat")
            with open(path, "w") as f:
                f.write(text)
            sets[name].append(path)
    return sets


def main():
    parser = bench_parser(__doc__, points=0, repeat=5)
    parser.add_argument("--scheduler", nargs="*", default=["local", "local:4"])
    args = parser.parse_args()
    tool = os.path.join(args.build_dir, "tools", "geoconv")
    env = dict(os.environ, PYTHONPATH=os.path.join(args.build_dir, "python"), PYTHONDONTWRITEBYTECODE="1")
    with tempfile.TemporaryDirectory(prefix="geoconv-bench-") as folder:
        sets = make_sets(folder)
        print(f"20 files a set, fastest of {args.repeat}; {os.cpu_count()} cores; "
              f"load average {' '.join(f'{v:.1f}' for v in os.getloadavg())}")
        print(f"{'set':8} {'command':40} {'seconds':>8}")
        for name, inputs in sets.items():
            loop_out = os.path.join(folder, f"{name}-loop")
            os.mkdir(loop_out)
            loop = (f"for f in {' '.join(map(shlex.quote, inputs))}; do {shlex.quote(tool)} convert -q "
                    f"--from {shlex.quote(SOURCE)} --to {shlex.quote(TARGET)} \"$f\" "
                    f"{shlex.quote(loop_out)}/\"$(basename \"$f\")\" || exit 1; done")
            seconds = best(args.repeat, lambda: subprocess.run(["sh", "-c", loop], check=True))
            print(f"{name:8} {'shell loop of geoconv convert':40} {seconds:8.3f}")
            for scheduler in args.scheduler:
                out = os.path.join(folder, f"{name}-{scheduler.replace(':', '-')}")
                command = [sys.executable, "-m", "geoconv.dask", "convert", "-q", "--scheduler", scheduler,
                           "--from", SOURCE, "--to", TARGET, "--output-dir", out, *inputs]

                def run():
                    shutil.rmtree(out, ignore_errors=True)
                    os.mkdir(out)                        # an older command wants the folder made
                    subprocess.run(command, env=env, check=True, stderr=subprocess.DEVNULL)

                seconds = best(args.repeat, run)
                for path in inputs:
                    base = os.path.basename(path)
                    with open(os.path.join(out, base), "rb") as a, open(os.path.join(loop_out, base), "rb") as b:
                        if a.read() != b.read():
                            sys.exit(f"{scheduler}: {base} differs from the loop's output")
                print(f"{name:8} {'geoconv.dask --scheduler ' + scheduler:40} {seconds:8.3f}")


if __name__ == "__main__":
    main()
