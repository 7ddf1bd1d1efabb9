# SPDX-License-Identifier: MIT
"""Fixtures of the geoconv package's tests: the build tree's tool and oracle (the
package itself comes first on the path, see scripts/pytest)."""

import os
import subprocess
from pathlib import Path

import pytest

ROOT = Path(__file__).resolve().parents[2]
BUILD = Path(os.environ.get("GEOCONV_BUILD_DIR", ROOT / "build" / "release"))


@pytest.fixture(scope="session")
def tool() -> Path:
    path = BUILD / "tools" / "geoconv"
    if not path.exists():
        pytest.fail(f"the geoconv tool is not built: {path}")
    return path


@pytest.fixture(scope="session")
def oracle():
    """oracle(source, target, tuples, ini=None): the C++ library's results of each tuple
    as the tool converts it, as (x, y, z) floats exactly."""
    path = BUILD / "python" / "oracle_point"
    if not path.exists():
        pytest.fail(f"the oracle is not built: {path}")

    def run(source, target, tuples, ini=None):
        text = "".join(",".join(repr(float(v)) for v in t) + "\n" for t in tuples)
        done = subprocess.run([str(path), source, target, str(ini) if ini else "-"], input=text,
                              capture_output=True, text=True, check=True)
        return [tuple(float.fromhex(v) for v in line.split()) for line in done.stdout.splitlines()]

    return run


@pytest.fixture(scope="session")
def data_dir() -> Path:
    return ROOT / "tests" / "data"


@pytest.fixture(scope="session")
def examples_dir() -> Path:
    return ROOT / "examples"
