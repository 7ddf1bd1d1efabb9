# SPDX-License-Identifier: MIT
"""What the scripts in bench/python share: the command line's common options, the
geoconv package of a build tree, and the fastest of several timed runs."""
import argparse
import os
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def best(repeat, function):
    """The shortest of repeat runs of function, in seconds."""
    times = []
    for _ in range(repeat):
        start = time.perf_counter()
        function()
        times.append(time.perf_counter() - start)
    return min(times)


def parser(doc, points, repeat):
    """A parser with --build-dir, --points and --repeat, described by the first line of doc."""
    result = argparse.ArgumentParser(description=doc.splitlines()[0])
    result.add_argument("--build-dir", default=os.path.join(ROOT, "build", "release"))
    result.add_argument("--points", type=int, default=points)
    result.add_argument("--repeat", type=int, default=repeat)
    return result


def use_build_tree(build_dir):
    """Makes `import geoconv` take the package of build_dir when it has one, else the
    installed package."""
    package = os.path.join(build_dir, "python")
    if os.path.isdir(package):
        sys.path.insert(0, package)
