# SPDX-License-Identifier: MIT
"""The build of the Python package geoconv for pip and python3 -m build (pyproject.toml):
setuptools copies the package's Python files; the extension geoconv._geoconv is built by
this project's CMake build, target _geoconv, with the library linked into it statically,
so that the wheel holds one shared object and no copy of libgeoconv.so to find.

CMake's tree is kept under setuptools' build/temp.* folder of the source tree, so that a
second build (the wheel after pip install, or after a change) recompiles only what
changed. GEOCONV_CMAKE_ARGS adds arguments to the configuration (split as the shell
would); CMAKE_BUILD_PARALLEL_LEVEL, as everywhere in CMake, limits the parallel jobs.
"""

import os
import re
import shlex
import shutil
import subprocess
import sys
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = Path(__file__).resolve().parent


def project_version() -> str:
    """The version of project() in CMakeLists.txt, the one place where it is written."""
    text = (ROOT / "CMakeLists.txt").read_text(encoding="utf-8")
    found = re.search(r"^project\(geoconv\s+VERSION\s+([0-9][0-9.]*)", text, re.MULTILINE)
    if not found:
        sys.exit("setup.py: no 'project(geoconv VERSION ...)' in CMakeLists.txt")
    return found.group(1)


class CMakeBuild(build_ext):
    """Builds each extension (there is one) by its CMake target and copies the result to
    where setuptools puts an extension of that name."""

    def run(self) -> None:
        cmake = shutil.which("cmake")
        if cmake is None:
            sys.exit("setup.py: building geoconv needs CMake 3.20 or later on PATH "
                     "(Debian: apt-get install cmake ninja-build g++)")
        self.cmake = cmake
        super().run()

    def build_extension(self, ext: Extension) -> None:
        tree = Path(self.build_temp).resolve() / "cmake"
        configure = [self.cmake, "-S", str(ROOT), "-B", str(tree),
                     "-DCMAKE_BUILD_TYPE=Release", "-DBUILD_SHARED_LIBS=OFF",
                     "-DGEOCONV_BUILD_PYTHON=ON", "-DGEOCONV_BUILD_TOOLS=ON", "-DGEOCONV_BUILD_TESTS=OFF",
                     "-DGEOCONV_BUILD_BENCH=OFF", "-DGEOCONV_BUILD_FUZZ=OFF", "-DGEOCONV_SANITIZE=OFF"]
        if not (tree / "CMakeCache.txt").exists() and shutil.which("ninja"):
            configure += ["-G", "Ninja"]
        configure += shlex.split(os.environ.get("GEOCONV_CMAKE_ARGS", ""))
        # The interpreter running this build is the one the extension is built for.
        env = dict(os.environ, GEOCONV_PYTHON=sys.executable)
        subprocess.run(configure, env=env, check=True)
        if not (tree / "python" / "CMakeFiles").is_dir():
            sys.exit(f"setup.py: CMake left the Python package out: {sys.executable} must import numpy "
                     "and pybind11 (Debian: python3-numpy python3-pybind11 pybind11-dev); see the "
                     "'geoconv Python package' line above")
        build = [self.cmake, "--build", str(tree), "--target", "_geoconv"]
        if self.parallel:
            build += ["--parallel", str(self.parallel)]
        elif "CMAKE_BUILD_PARALLEL_LEVEL" not in os.environ:
            build += ["--parallel", str(os.cpu_count() or 1)]
        subprocess.run(build, env=env, check=True)

        name = ext.name.rsplit(".", 1)[-1]
        built = sorted((tree / "python" / "geoconv").glob(f"{name}.*.so")) or \
            sorted((tree / "python" / "geoconv").glob(f"{name}.so"))
        if not built:
            sys.exit(f"setup.py: the CMake build made no {name} extension in {tree / 'python' / 'geoconv'}")
        target = Path(self.get_ext_fullpath(ext.name))
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(built[-1], target)
        shutil.copymode(built[-1], target)


setup(
    version=project_version(),
    ext_modules=[Extension("geoconv._geoconv", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
)
