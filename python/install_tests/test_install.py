# SPDX-License-Identifier: MIT
"""The package as a Python user installs it, from a copy of the source tree as a clone
has it: ``pip install --no-build-isolation .`` into a fresh virtual environment that
sees the system's numpy, and the wheel of ``python3 -m build --wheel --no-isolation``
into another; each imported from a folder outside the tree, listed by pip under its
distribution name, converting bit for bit as the build tree's package does, and removed
whole by ``pip uninstall``. Nothing is fetched: pip runs with --no-index.

Run by CTest (package.python_install) with the build tree in GEOCONV_BUILD_DIR and the
parallel jobs of the package's build in CMAKE_BUILD_PARALLEL_LEVEL."""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import zipfile
from pathlib import Path

import numpy as np
import pytest

ROOT = Path(__file__).resolve().parents[2]
BUILD = Path(os.environ.get("GEOCONV_BUILD_DIR", ROOT / "build" / "release"))
DISTRIBUTION = "geoconv-geodesy"
VERSION = re.search(r"^project\(geoconv\s+VERSION\s+([0-9.]+)", (ROOT / "CMakeLists.txt").read_text(),
                    re.MULTILINE).group(1)

SOURCE, TARGET = "China-1980 Gauss 6,20,0,2 1,1 0,0", "China-1980 Gauss 6,20,0,2 2,2 0,0"   # examples/survey.args

# Prints what the package is and what it converts, as a new user would first try it.
PROBE = r"""
import json, sys, numpy as np, geoconv
t = geoconv.Transformer("China-1980 Gauss 6,-1,0,2 2,2", "China-1980 Gauss 6,20,0,2 2,1")
rng = np.random.default_rng(7)
lat, lon = rng.uniform(20, 45, 2000), rng.uniform(114, 120, 2000)
x, y = t.transform(lat, lon, threads=2)
print(json.dumps({"file": geoconv.__file__, "version": geoconv.__version__,
                  "point": list(t.transform(30.0, 117.0)),
                  "bits": [a.view(np.uint64).tolist() for a in (x, y)]}))
"""


def clean_env():
    """The environment without what points an interpreter at the build tree."""
    env = {k: v for k, v in os.environ.items() if k not in ("PYTHONPATH", "PYTHONHOME", "GEOCONV_BUILD_DIR",
                                                              "VIRTUAL_ENV", "PYTHONNOUSERSITE")}
    env["PYTHONDONTWRITEBYTECODE"] = "1"
    return env


def run(command, cwd, env=None):
    done = subprocess.run([str(c) for c in command], cwd=cwd, env=env or clean_env(), capture_output=True,
                          text=True)
    assert done.returncode == 0, f"{' '.join(map(str, command))} failed ({done.returncode}):\n" \
                                 f"{done.stdout[-4000:]}\n{done.stderr[-4000:]}"
    return done.stdout


def copy_of_the_tree(target: Path) -> Path:
    """The tree's files as a clone has them (tracked and not ignored, with the work
    tree's changes): build trees, wheels and metadata of earlier builds left out."""
    listed = subprocess.run(["git", "-C", str(ROOT), "ls-files", "-z", "--cached", "--others",
                             "--exclude-standard"], capture_output=True)
    if listed.returncode != 0:
        pytest.skip("the source tree is no git work tree: no clone to copy")
    for name in filter(None, listed.stdout.decode().split("\0")):
        source = ROOT / name
        if source.is_file():
            (target / name).parent.mkdir(parents=True, exist_ok=True)
            shutil.copy2(source, target / name)
    return target


def venv(path: Path) -> Path:
    run([sys.executable, "-m", "venv", "--system-site-packages", path], cwd=path.parent)
    return path / "bin" / "python"


def expected_probe():
    env = clean_env()
    env["PYTHONPATH"] = str(BUILD / "python")
    return json.loads(run([sys.executable, "-c", PROBE], cwd=BUILD, env=env))


@pytest.fixture(scope="module")
def work():
    """The folder of the copy, the environments and the wheel, removed after the run
    (the builds and environments are large)."""
    with tempfile.TemporaryDirectory(prefix="geoconv-install-") as folder:
        yield Path(folder)


@pytest.fixture
def tmp_path(work, request):
    path = work / request.node.name
    path.mkdir()
    return path


@pytest.fixture(scope="module")
def tree(work):
    (work / "clone").mkdir()
    return copy_of_the_tree(work / "clone")


@pytest.fixture(scope="module")
def reference():
    if not (BUILD / "python" / "geoconv").is_dir():
        pytest.fail(f"no Python package in the build tree {BUILD}")
    return expected_probe()


def installed_and_removed(python: Path, outside: Path, reference) -> None:
    """The package in the environment of python: imported from outside the tree, pip's
    listing, the same results as the build tree's, and gone after pip uninstall."""
    site = Path(run([python, "-c", "import sysconfig; print(sysconfig.get_path('platlib'))"], cwd=outside).strip())
    got = json.loads(run([python, "-c", PROBE], cwd=outside))
    assert Path(got["file"]).resolve() == (site / "geoconv" / "__init__.py").resolve()
    assert got["version"] == VERSION
    assert got["point"] == reference["point"] == [3320113.3833845463, 20500000.0]
    assert got["bits"] == reference["bits"]         # the same compiled conversion, bit for bit
    command = python.parent / "geoconv-dask"       # the many-files command, with this interpreter
    (outside / "in").mkdir(exist_ok=True)
    shutil.copy(ROOT / "examples" / "survey.dat", outside / "in" / "survey.dat")
    done = subprocess.run([str(command), "convert", "--scheduler", "local", "--from", SOURCE, "--to", TARGET,
                           "--output-dir", "out", "in/survey.dat"], cwd=outside, env=clean_env(),
                          capture_output=True, text=True)
    assert done.returncode == 0, done.stderr
    assert "1 of 1 file converted (8 tuples)" in done.stderr
    assert (outside / "out" / "survey.dat").read_bytes() == (ROOT / "tests" / "cli" / "survey.expected").read_bytes()
    shutil.rmtree(outside / "out")
    listed = json.loads(run([python, "-m", "pip", "list", "--format=json"], cwd=outside))
    assert {"name": DISTRIBUTION, "version": VERSION} in listed
    run([python, "-m", "pip", "uninstall", "-y", DISTRIBUTION], cwd=outside)
    assert not (site / "geoconv").exists()
    assert not list(site.glob("geoconv_geodesy*"))
    assert not command.exists()
    gone = subprocess.run([str(python), "-c", "import geoconv"], cwd=outside, env=clean_env(), capture_output=True,
                          text=True)
    assert gone.returncode != 0 and "No module named 'geoconv'" in gone.stderr


def test_pip_install_of_the_tree(tree, reference, tmp_path):
    python = venv(tmp_path / "venv")
    run([python, "-m", "pip", "install", "--no-build-isolation", "--no-index", "."], cwd=tree)
    outside = tmp_path / "elsewhere"
    outside.mkdir()
    installed_and_removed(python, outside, reference)


def test_wheel_installs_the_same_way(tree, reference, tmp_path):
    dist = tmp_path / "dist"
    has_build = subprocess.run([sys.executable, "-c", "import build.__main__"], cwd=tmp_path,
                               capture_output=True).returncode == 0          # Debian's python3-build
    if has_build:
        run([sys.executable, "-m", "build", "--wheel", "--no-isolation", "--outdir", dist], cwd=tree)
    else:
        run([sys.executable, "-m", "pip", "wheel", "--no-build-isolation", "--no-index", "--no-deps", "-w", dist, "."],
            cwd=tree)
    wheels = list(dist.glob("*.whl"))
    assert len(wheels) == 1, wheels
    assert wheels[0].name.startswith(f"geoconv_geodesy-{VERSION}-")
    with zipfile.ZipFile(wheels[0]) as wheel:
        names = wheel.namelist()
        metadata = wheel.read(f"geoconv_geodesy-{VERSION}.dist-info/METADATA").decode()
    package = sorted(n for n in names if n.startswith("geoconv/"))
    assert [n for n in package if not n.endswith(".so")] == [
        "geoconv/__init__.py", "geoconv/_frames.py", "geoconv/_geoconv.pyi", "geoconv/_geometry.py",
        "geoconv/crs.py", "geoconv/dask.py", "geoconv/py.typed"]
    assert len([n for n in package if n.endswith(".so")]) == 1     # the library is inside the extension
    assert not [n for n in names if "libgeoconv" in n]
    assert f"Name: {DISTRIBUTION}\n" in metadata and f"Version: {VERSION}\n" in metadata
    assert re.search(r"^Requires-Dist: numpy", metadata, re.MULTILINE)

    python = venv(tmp_path / "venv")
    outside = tmp_path / "elsewhere"
    outside.mkdir()
    run([python, "-m", "pip", "install", "--no-index", wheels[0]], cwd=outside)
    installed_and_removed(python, outside, reference)
