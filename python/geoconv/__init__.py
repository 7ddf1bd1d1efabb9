# SPDX-License-Identifier: MIT
"""geoconv: coordinate conversion between Gauss-Krueger, UTM and Lambert plane
coordinates and geodetic latitude and longitude, between named ellipsoids and datums.

Each side of a conversion is an argument string of up to five tokens, as the
``geoconv`` tool takes them::

    ellipsoid  type  parameters  axis,unit  northRule,eastRule
    China-1980 Gauss 6,20,0,2    2,1        0,0

>>> import geoconv
>>> t = geoconv.Transformer("China-1980 Gauss 6,-1,0,2 2,2", "China-1980 Gauss 6,20,0,2 2,1")
>>> x, y = t.transform(30.0, 117.0)

The parameter file (ellipsoids and datum conversion lines) is the path given, or,
with ``None``, the file that the environment variable ``GEOCONV_PARAMETER_FILE`` names,
else the built-in default content.
"""

from __future__ import annotations

import dataclasses
import errno
import json
import numbers
import os
import warnings
from typing import Callable, Optional, Tuple, Union

import numpy as np

from . import _geoconv
from .crs import CRS, AreaOfUse, Axis, crs_at, crs_search

__all__ = [
    "AreaOfUse",
    "Axis",
    "CRS",
    "Conversion",
    "Ellipsoid",
    "GeoconvWarning",
    "ParameterFile",
    "Transformer",
    "convert_file",
    "transform_geojson",
    "crs_at",
    "crs_search",
    "degrees_to_dms",
    "dms_text",
    "dms_to_degrees",
    "format_dms",
    "parse_dms",
    "parse_dms_pair",
    "transform_frame",
    "transform_geometry",
]

#: The library's version, as the build gives it (project() in CMakeLists.txt).
__version__: str = _geoconv.__version__

PathLike = Union[str, "os.PathLike[str]"]

_MAX_THREADS = 4096

#: The largest count of decimals of a printed coordinate (``digits``).
MAX_DIGITS: int = _geoconv.max_digits
#: The most threads of a file conversion (``jobs``), as the tool's ``--jobs``.
MAX_JOBS: int = _geoconv.max_jobs


class GeoconvWarning(UserWarning):
    """What the library does silently and the tool warns of: no datum shift between two
    geodetic sides, a zero correction for a pair without a conversion line, a side
    whose type has no projection."""


def _warn_all(messages, stacklevel: int = 3) -> None:
    for message in messages:
        warnings.warn(message, GeoconvWarning, stacklevel=stacklevel)


def _readable(path: PathLike, what: str) -> str:
    """path as a string once it opens for reading; Python's own FileNotFoundError,
    PermissionError, IsADirectoryError or OSError for path otherwise."""
    text = os.fsdecode(os.fspath(path))
    if os.path.isdir(text):
        raise IsADirectoryError(errno.EISDIR, f"{os.strerror(errno.EISDIR)} ({what})", text)
    with open(text, "rb"):
        pass
    return text


def _writable_target(path: PathLike, what: str) -> str:
    """path as a string when a new file can be put there; the OSError of its kind otherwise."""
    text = os.fsdecode(os.fspath(path))
    if os.path.isdir(text):
        raise IsADirectoryError(errno.EISDIR, f"{os.strerror(errno.EISDIR)} ({what})", text)
    folder = os.path.dirname(os.path.abspath(text))
    if not os.path.isdir(folder):
        raise FileNotFoundError(errno.ENOENT, f"{os.strerror(errno.ENOENT)} (the folder of the {what})", folder)
    # Whether the folder takes a file is left to the writing itself, whose failure
    # carries the system's reason (a read-only file system is no missing permission).
    return text


def _argument_string(value: object, name: str) -> str:
    if not isinstance(value, str):
        raise TypeError(f"{name}: expected an argument string (str), got {type(value).__name__}")
    return value


def _flag(value: object, name: str) -> bool:
    if not isinstance(value, (bool, np.bool_)):
        raise TypeError(f"{name}: expected True or False, got {type(value).__name__}")
    return bool(value)


def _via(value: object) -> Optional[str]:
    """The via of a transformer as the library reads it: None, or "EPSG:N"."""
    if value is None:
        return None
    if isinstance(value, numbers.Integral) and not isinstance(value, bool):
        return f"EPSG:{int(value)}"
    if not isinstance(value, str):
        raise TypeError(f"via: expected an EPSG code (\"EPSG:1314\" or 1314), got {type(value).__name__}")
    return value


def _crs_text(value: object, name: str) -> str:
    """The text of a system given to from_crs: an EPSG code as a number, a text, or an
    object with the pyproj-style srs text."""
    if isinstance(value, numbers.Integral) and not isinstance(value, bool):
        return f"EPSG:{int(value)}"
    if isinstance(value, str):
        return value
    srs = getattr(value, "srs", None)
    if isinstance(srs, str):
        return srs
    raise TypeError(f"{name}: expected an EPSG code, a PROJ string or an argument string, got {type(value).__name__}")


def _count(value: object, name: str, low: int, high: Optional[int] = None) -> int:
    if isinstance(value, bool) or not isinstance(value, numbers.Integral):
        raise TypeError(f"{name}: expected a whole number, got {type(value).__name__}")
    number = int(value)
    if number < low or (high is not None and number > high):
        bound = f"from {low} to {high}" if high is not None else f"of at least {low}"
        raise ValueError(f"invalid value {number} for {name}: expected a whole number {bound}")
    return number


def _quoted(text: object) -> str:
    """text in quotes as the library's messages quote it (control characters and bytes of
    no UTF-8 character, such as a file name's undecodable bytes, written as \\xHH)."""
    raw = os.fsencode(text) if isinstance(text, (str, bytes, os.PathLike)) else str(text).encode("utf-8", "surrogateescape")
    return "'" + _geoconv.message_text(raw) + "'"


def _as_float64(value: object, name: str) -> np.ndarray:
    """value as an array of real numbers (integer or floating-point dtypes, Python int and
    float); TypeError naming the dtype for anything else: bool, complex, datetime64,
    timedelta64, str, bytes, structured and object arrays (whose elements numpy would
    read as numbers however they are written, strings included)."""
    if isinstance(value, (int, float)) and not isinstance(value, bool):
        try:
            return np.asarray(float(value))
        except OverflowError:
            raise ValueError(f"{name}: {value} is beyond the range of a float64") from None
    array = np.asarray(value)
    if array.dtype.kind not in "iuf":
        raise TypeError(f"{name}: expected numbers of a real dtype (integer or floating point), "
                        f"got an array of dtype {array.dtype}")
    return array


def _overlap(a: np.ndarray, b: np.ndarray) -> bool:
    """True when a and b share an element (interleaved views of one buffer do not)."""
    try:
        return bool(np.shares_memory(a, b, max_work=1_000_000))
    except np.exceptions.TooHardError if hasattr(np, "exceptions") else np.TooHardError:
        return np.may_share_memory(a, b)


def _walk_stride(array: np.ndarray, order: str) -> Optional[int]:
    """The stride in bytes between array's values taken in order ("C": the last index
    fastest, "F": the first) when one stride walks them all; None otherwise."""
    if array.size <= 1:
        return array.itemsize
    dims = [(n, s) for n, s in zip(array.shape, array.strides) if n != 1]
    if order == "C":
        dims.reverse()
    stride, next_stride = dims[0][1], dims[0][1] * dims[0][0]
    for n, s in dims[1:]:
        if s != next_stride:
            return None
        next_stride = s * n
    return stride


def _walked_directly(array: np.ndarray, order: str) -> bool:
    """True when the library can convert array in place, walked in order."""
    return (array.dtype == np.float64 and array.dtype.isnative and array.flags.writeable and array.flags.aligned
            and _walk_stride(array, order) is not None)


def _overlaps_itself(array: np.ndarray) -> bool:
    """True when two elements of array share a byte (a zero stride, an as_strided view)."""
    dims = sorted((abs(s), n) for n, s in zip(array.shape, array.strides) if n > 1)
    reach = array.itemsize
    for stride, n in dims:
        if stride < reach:
            break
        reach += (n - 1) * stride
    else:
        return False
    # Not laid out dimension by dimension: compare the elements' byte offsets themselves.
    offsets = np.zeros(1, dtype=np.int64)
    for n, s in zip(array.shape, array.strides):
        offsets = np.add.outer(offsets, np.arange(n, dtype=np.int64) * s).ravel()
    return bool(np.any(np.diff(np.sort(offsets)) < array.itemsize))


class Transformer:
    """A conversion from one side to another.

    Parameters
    ----------
    source, target:
        The two sides as argument strings (``"China-1980 Gauss 6,20,0,2 2,1"``; see
        ``Transformer.explain`` and ``geoconv argv``), PROJ strings, or EPSG codes
        (``"EPSG:4548"``, ``"urn:ogc:def:crs:EPSG::4548"``) as the tool takes them.
    parameter_file:
        The parameter file's path, or None for the file that GEOCONV_PARAMETER_FILE names,
        else the built-in default.
    always_xy:
        East / longitude first on the sides named by EPSG codes, whatever the EPSG axis
        order (which puts latitude first for EPSG:4326), as pyproj's ``always_xy``.
    via:
        Between two EPSG codes, the datum transformation to use (``"EPSG:1314"`` or
        1314); None chooses the dataset's best for the two systems' common area
        (``explain()`` names it). Refused (ValueError) where it does not join the two
        datums, directly or through WGS 84, and by name for a Molodensky-Badekas or
        time-dependent one.
    strict:
        Between two EPSG codes, a ValueError instead of a GeoconvWarning where the
        dataset has no transformation between their datums (latitude and longitude then
        pass unchanged) or none whose area holds both systems' common area.

    Raises
    ------
    ValueError
        An argument string that cannot describe a side, or an ellipsoid the parameter
        file does not hold, with the tool's message.
    FileNotFoundError, PermissionError, IsADirectoryError, OSError
        A parameter file that cannot be read.

    A Transformer pickles by its argument strings and its parameter file's content,
    so a worker process converts identically without the file. What the unpickled
    object says of its file (``parameter_file``, ``explain()``, ``repr``) is found
    again from that content: the original's file where it still holds exactly those
    bytes, else "the parameter file content pickled with the transformer".
    """

    __slots__ = ("_source", "_target", "_path", "_projection", "_always_xy", "_via", "_strict")

    def __init__(self, source: str, target: str, parameter_file: Optional[PathLike] = None, *,
                 always_xy: bool = False, via: Union[str, int, None] = None, strict: bool = False) -> None:
        self._source = _argument_string(source, "source")
        self._target = _argument_string(target, "target")
        self._path = None if parameter_file is None else _readable(parameter_file, "parameter file")
        self._always_xy = _flag(always_xy, "always_xy")
        self._via = _via(via)
        self._strict = _flag(strict, "strict")
        self._projection = _geoconv.Projection(self._source, self._target, self._path, None, self._always_xy,
                                               self._via, self._strict)
        _warn_all(self._projection.warnings)

    @classmethod
    def from_crs(cls, crs_from, crs_to, *, always_xy: bool = False, via: Union[str, int, None] = None,
                 strict: bool = False, parameter_file: Optional[PathLike] = None) -> "Transformer":
        """A transformer between two coordinate reference systems, as pyproj spells it:
        each an EPSG code (``"EPSG:4326"``, ``4326``), an object with the pyproj-style
        ``srs`` text, a PROJ string or an argument string. Axis order follows the EPSG
        definition (EPSG:4326 is latitude, longitude) unless always_xy; via and strict
        as for ``Transformer``."""
        return cls(_crs_text(crs_from, "crs_from"), _crs_text(crs_to, "crs_to"), parameter_file,
                   always_xy=always_xy, via=via, strict=strict)

    @property
    def always_xy(self) -> bool:
        """Whether the sides named by EPSG codes take east / longitude first."""
        return self._always_xy

    @property
    def source(self) -> str:
        """The source side's argument string, as given."""
        return self._source

    @property
    def target(self) -> str:
        """The target side's argument string, as given."""
        return self._target

    @property
    def parameter_file(self) -> Optional[str]:
        """The parameter file's path as given, None for the search (GEOCONV_PARAMETER_FILE,
        else the built-in default). An unpickled transformer keeps its original's only
        while that file (or the search) holds exactly the content it converts with; otherwise None, and ``explain()``
        names the pickled content."""
        return self._path

    def transform(self, a, b, c=None, *, threads: Optional[int] = None,
                  out: Optional[Tuple[np.ndarray, ...]] = None, check: bool = True):
        """Converts the coordinates a, b (and c, the height on datum routes) from the
        source side to the target side.

        a, b, c are numpy arrays of any shape, lists or scalars of real numbers; the
        values are read as float64 (other integer and floating-point dtypes are
        converted) and broadcast against each other. Any other dtype (bool, complex,
        datetime64, timedelta64, str, bytes, structured, object) is a TypeError naming
        it. The order and unit of the values are those of the argument strings'
        axis,unit tokens: ``2,2`` reads latitude, longitude in decimal degrees.

        Returns a tuple ``(a', b')`` or ``(a', b', c')`` of new float64 arrays of the
        broadcast shape, or of floats for scalars; with ``out`` (a tuple of as many
        writeable float64 arrays of that shape, which may be the inputs themselves)
        the results are written there and ``out`` is returned. Values pair by index
        whatever each array's layout, as they would one point at a time; ``out``
        arrays of one layout are written where they lie, others through a buffer. An
        ``out`` array whose elements share memory, or two that share an element, are a
        ValueError before anything is written.

        threads: None or 1 converts on the calling thread, N on N threads, 0 on all
        cores; the results are the same whatever the count. The interpreter lock is
        released while the points are converted.

        check: each point is asked, as the tool's point command asks, whether it is a
        coordinate (finite values, a latitude within 90 degrees, a point within 9
        degrees of a Gauss or UTM side's central meridian, where the series holds to a
        metre); a ValueError names the first point refused and counts them (with
        ``out``, the arrays then hold the library's values for every point).
        ``check=False`` leaves the points unasked and returns whatever the library
        computes for them.
        """
        workers = 1 if threads is None else _count(threads, "threads", 0, _MAX_THREADS)
        values = [_as_float64(a, "a"), _as_float64(b, "b")]
        if c is not None:
            values.append(_as_float64(c, "c"))
        names = "abc"
        try:
            shape = np.broadcast_shapes(*(v.shape for v in values))
        except ValueError:
            shapes = ", ".join(f"{n} {v.shape}" for n, v in zip(names, values))
            raise ValueError(f"the coordinate arrays do not broadcast to one shape: {shapes}") from None
        scalars = out is None and all(np.ndim(v) == 0 and not isinstance(v, np.ndarray) for v in (a, b, c)
                                      if v is not None)

        if out is None:
            results = [np.array(np.broadcast_to(v, shape), dtype=np.float64, order="C") for v in values]
            self._convert(results, shape, workers, check)
            if scalars:
                return tuple(float(r) for r in results)
            return tuple(results)

        if not isinstance(out, tuple) or len(out) != len(values):
            raise TypeError(f"out: expected a tuple of {len(values)} arrays")
        for name, target in zip(names, out):
            if not isinstance(target, np.ndarray) or target.dtype != np.float64:
                raise TypeError(f"out: the array for {name} must be a float64 numpy array")
            if target.shape != shape:
                raise ValueError(f"out: the array for {name} has the shape {target.shape}, the result {shape}")
            if not target.flags.writeable:
                raise ValueError(f"out: the array for {name} is read-only")
            if _overlaps_itself(target):
                raise ValueError(f"out: elements of the array for {name} share memory with each other")
        for i in range(len(out)):
            for j in range(i):
                if _overlap(out[i], out[j]):
                    raise ValueError(f"out: the arrays for {names[j]} and {names[i]} share memory")
        # An input that shares memory with another coordinate's output is read first.
        for i, v in enumerate(values):
            if any(j != i and np.may_share_memory(v, target) for j, target in enumerate(out)):
                values[i] = v.copy()
        # All arrays are walked in one order, so that the values of one index pair up: the
        # order in which most of the outputs can be converted in place; an output that
        # cannot be walked so is converted in a buffer of that order and copied back.
        order = max(("C", "F"), key=lambda o: sum(_walked_directly(target, o) for target in out))
        work = []
        for v, target in zip(values, out):
            buffer = target if _walked_directly(target, order) else np.empty(shape, dtype=np.float64, order=order)
            if v is not buffer:
                np.copyto(buffer, v, casting="unsafe")
            work.append(buffer)
        try:
            self._convert(work, shape, workers, check, order)
        finally:
            for buffer, target in zip(work, out):
                if buffer is not target:
                    np.copyto(target, buffer)
        return out

    def _convert(self, arrays, shape, workers: int, check: bool, order: str = "C") -> None:
        """Converts the arrays (of one shape) in place, walking them in order ("C" or
        "F"), in which a refused point's index is counted."""
        refused, first, reason = self._projection.transform(
            arrays[0], arrays[1], arrays[2] if len(arrays) > 2 else None, workers, bool(check), order)
        if refused:
            where = first if len(shape) <= 1 else tuple(int(k) for k in np.unravel_index(first, shape, order=order))
            total = int(np.prod(shape))
            raise ValueError(f"{refused} of {total} points cannot be converted; the first, at index {where}: {reason}")

    def convert_file(self, input: PathLike, output: PathLike, *, digits: Optional[int] = None,
                     jobs: Optional[int] = None, progress: Optional[Callable[[float], object]] = None,
                     strict: bool = False, fixed: bool = False) -> int:
        """Converts the text data file input into output from this transformer's
        source to its target, with its parameter file's content (an unpickled
        transformer needs no file of its own): ``geoconv.convert_file`` otherwise."""
        return _convert_file(input, output, self._source, self._target, None, self._projection.content, digits,
                             jobs, progress, strict or self._strict, fixed, self._projection.file_description,
                             self._always_xy, self._via)

    def __dask_tokenize__(self):
        return ("geoconv.Transformer", self._source, self._target, self._projection.content, self._always_xy,
                self._via, self._strict)

    def explain(self) -> str:
        """Both sides as the tool's ``geoconv argv`` explains them: each token of the
        argument string, the ellipsoid's numbers in the parameter file, the defaults
        taken for tokens left out; between two EPSG codes of different datums, a last
        line ``datum:`` naming the transformation applied (EPSG code, name,
        accuracy, area of use), or saying that the dataset has none and what was
        applied instead."""
        return self._projection.explain()

    def __repr__(self) -> str:
        if self._projection.content_only:
            file = f", parameter_file=<{len(self._projection.content)} bytes pickled, in no file here>"
        else:
            file = "" if self._path is None else f", parameter_file={self._path!r}"
        options = "".join(f", {name}={value!r}" for name, value, default in (
            ("always_xy", self._always_xy, False), ("via", self._via, None), ("strict", self._strict, False))
            if value != default)
        return f"Transformer({self._source!r}, {self._target!r}{file}{options})"

    def __getstate__(self):
        p = self._projection
        return {"source": self._source, "target": self._target, "parameter_file": self._path,
                "content": p.content, "explanation": p.explain(), "file": p.file_description,
                "always_xy": self._always_xy, "via": self._via, "strict": self._strict}

    def __setstate__(self, state) -> None:
        # What the object says of its file is found again from the content it converts
        # with: the path pickled (None: the search) is kept where it still holds
        # exactly that content; the pickled explanation and file description, which an
        # older version read, are not taken.
        source = _argument_string(state["source"], "source")
        target = _argument_string(state["target"], "target")
        path = state.get("parameter_file")
        if path is not None and not isinstance(path, str):
            raise TypeError(f"parameter_file: expected a path (str) or None, got {type(path).__name__}")
        content = state["content"]
        if not isinstance(content, bytes):
            raise TypeError(f"content: expected the parameter file's bytes, got {type(content).__name__}")
        always_xy = _flag(state.get("always_xy", False), "always_xy")
        via = _via(state.get("via"))
        strict = _flag(state.get("strict", False), "strict")
        self._projection = _geoconv.Projection(source, target, path, content, always_xy, via, strict)
        self._source, self._target = source, target
        self._always_xy, self._via, self._strict = always_xy, via, strict
        self._path = None if self._projection.content_only else path


def convert_file(input: PathLike, output: PathLike, source: str, target: str,
                 parameter_file: Optional[PathLike] = None, digits: Optional[int] = None,
                 jobs: Optional[int] = None, progress: Optional[Callable[[float], object]] = None,
                 *, strict: bool = False, fixed: bool = False, always_xy: bool = False,
                 via: Union[str, int, None] = None) -> int:
    """Converts the text data file input into output as ``geoconv convert`` does, byte
    for byte: every coordinate tuple converted from source to target, every other text
    kept, NEW/ENDNEW blocks and PROJECTION statements honoured. Returns the count of
    tuples converted.

    output is written under a temporary name beside it and put in its place only when
    complete, so a failed conversion leaves no partial file and an existing output as
    it was. digits: decimals of the printed coordinates (the tool's --digits, 0 to
    MAX_DIGITS). jobs: the threads that convert the file's chunks, as the tool's
    --jobs (None or 0: one per core, the tool's default; 1: on the calling thread
    alone; at most MAX_JOBS); the output is the same byte for byte whatever the count.
    progress: called with the fraction of the input done, from 0 to 1 (never
    decreasing; 1 exactly once, the last call, before the output is put in place), on
    the calling thread; an exception it raises stops the conversion, leaves the output
    as it was, and is raised again.

    As the tool does, each PROJECTION statement of the file is held to the rules of
    the source side (a refused one stops the conversion: ValueError, nothing written),
    each converted tuple is asked whether it is a coordinate (ValueError once the output
    is written all the same, naming the first and counting them), and lines of numbers
    not wholly converted (copied unchanged, or a tuple cut from its token) are a
    GeoconvWarning. strict (the tool's --strict): such a tuple or
    line stops the conversion too, nothing written. fixed (the tool's --fixed): exactly
    digits decimals, trailing zeros kept. Between two EPSG codes strict also refuses a
    pair without a datum transformation for the systems' common area, and always_xy and
    via are those of ``Transformer`` (the tool's --xy and --via).

    Raises ValueError for the argument strings and values (the tool's messages), and
    FileNotFoundError, PermissionError, IsADirectoryError or OSError for the files: for
    a file that cannot be read or written, the OSError of the system's reason for that
    failure (errno, strerror and filename set), the one the tool prints.
    """
    source = _argument_string(source, "source")
    target = _argument_string(target, "target")
    path = None if parameter_file is None else _readable(parameter_file, "parameter file")
    return _convert_file(input, output, source, target, path, None, digits, jobs, progress, strict, fixed, "",
                         _flag(always_xy, "always_xy"), _via(via))


def transform_geojson(obj, source: str, target: str, parameter_file: Optional[PathLike] = None,
                      digits: Optional[int] = None, *, strict: bool = False, via: Union[str, int, None] = None):
    """Converts every position of a GeoJSON object (RFC 7946) from source to target as
    ``geoconv convert --geojson`` converts a file: positions longitude, latitude (east
    first) on both sides, heights converted with them, everything else kept; ``bbox``
    members dropped, a ``crs`` member dropped when it names source's EPSG code and
    refused otherwise.

    obj is the GeoJSON text (str or UTF-8 bytes: the result is a str that keeps every
    byte around the positions) or the object as ``json.load`` gives it (a dict: the
    result is a new dict). digits: decimals of the printed coordinates (the tool's
    --digits). strict and via are those of ``convert_file``. Raises ValueError, with the
    line and column, for a text that is not GeoJSON or a position that does not convert.
    """
    source = _argument_string(source, "source")
    target = _argument_string(target, "target")
    path = None if parameter_file is None else _readable(parameter_file, "parameter file")
    if digits is not None:
        digits = _count(digits, "digits", 0, MAX_DIGITS)
    if isinstance(obj, bytes):
        text = obj.decode("utf-8")
    elif isinstance(obj, str):
        text = obj
    elif isinstance(obj, dict):
        text = json.dumps(obj, ensure_ascii=False, allow_nan=False)
    else:
        raise TypeError(f"obj: expected GeoJSON as str, bytes or dict, not {type(obj).__name__}")
    messages, output = _geoconv.transform_geojson(text, source, target, path, digits, bool(strict), _via(via))
    _warn_all(messages, stacklevel=2)
    return json.loads(output) if isinstance(obj, dict) else output


def _convert_file(input, output, source, target, path, content, digits, jobs, progress, strict=False,
                  fixed=False, content_name="", always_xy=False, via=None) -> int:
    input_path = _readable(input, "input file")
    output_path = _writable_target(output, "output file")
    if os.path.exists(output_path) and os.path.samefile(input_path, output_path):
        raise ValueError(f"refusing to overwrite input file {_quoted(input_path)}: input and output name the same file")
    if digits is not None:
        digits = _count(digits, "digits", 0, MAX_DIGITS)
    jobs = 0 if jobs is None else _count(jobs, "jobs", 0, MAX_JOBS)
    if progress is not None and not callable(progress):
        raise TypeError("progress: expected a callable taking the fraction done")
    messages, tuple_error, tuples = _geoconv.convert_file(input_path, output_path, source, target, path, content,
                                                          content_name, digits, jobs, bool(strict), bool(fixed),
                                                          progress, always_xy, via)
    _warn_all(messages, stacklevel=4)
    if tuple_error:
        raise ValueError(tuple_error)
    return tuples


@dataclasses.dataclass(frozen=True)
class Ellipsoid:
    """A reference ellipsoid of the parameter file."""

    name: str
    a: float                     #: semi-major axis, metres
    inverse_flattening: float    #: 1/f
    b: float                     #: semi-minor axis, metres (0 for 1/f of 0)
    date: str
    note: str


@dataclasses.dataclass(frozen=True)
class Conversion:
    """A datum conversion line of the parameter file (``[OldToNew]``,
    ``type:source->target=values``): type 1 geocentric 3-parameter shift, 2
    geocentric 7-parameter similarity, 3 Molodensky, 4 and 5 7-parameter
    differential, 6 arc-weighted correction."""

    type: int
    source: str
    target: str
    values: Tuple[float, ...]    #: seven values; types 1 and 3 use the first three


class ParameterFile:
    """The ellipsoids and datum conversion lines of a parameter file.

    path: the file, or None for GEOCONV_PARAMETER_FILE, else the built-in default. Raises
    FileNotFoundError, PermissionError, IsADirectoryError or OSError for a file that
    cannot be read, ValueError for one that holds no entries.
    """

    __slots__ = ("_file", "ellipsoids", "conversions")

    def __init__(self, path: Optional[PathLike] = None) -> None:
        given = None if path is None else _readable(path, "parameter file")
        self._file = _geoconv.ParameterFile(given)
        #: The ellipsoids in the file's list order.
        self.ellipsoids = [Ellipsoid(*item) for item in self._file.ellipsoids()]
        #: The datum conversion lines in file order.
        self.conversions = [Conversion(*item) for item in self._file.conversions()]

    @property
    def path(self) -> Optional[str]:
        """The file read; None for the built-in default content."""
        return self._file.path or None

    @property
    def content(self) -> bytes:
        """The file's bytes as read."""
        return self._file.content

    def find(self, a: float, inverse_flattening: Optional[float] = None, b: Optional[float] = None,
             filter: Optional[str] = None) -> Optional[Ellipsoid]:
        """The ellipsoid nearest to the semi-major axis a and the inverse flattening
        (or the semi-minor axis b), as ``geoconv ini find`` chooses it: the last entry
        at least as close as every other in both; among the names that contain filter
        (letter case respected) if given. None when no name contains filter."""
        if (inverse_flattening is None) == (b is None):
            raise ValueError("give one of inverse_flattening and b")
        a = float(a)
        rf = float(inverse_flattening) if inverse_flattening is not None else _geoconv.inverse_flattening(a, float(b))
        found = self._file.find(a, rf, "" if filter is None else str(filter))
        return None if found is None else Ellipsoid(*found)

    def show(self, name: str) -> Ellipsoid:
        """The ellipsoid of that name (any letter case), else the one of the nearest name
        with a GeoconvWarning, as ``geoconv ini show`` shows it; KeyError when no name
        is near."""
        found = self._file.show(str(name))
        if found is None:
            raise KeyError(f"no ellipsoid named {_quoted(name)} in {self._file.description}")
        item = Ellipsoid(*found)
        if item.name.lower() != str(name).lower():
            warnings.warn(f"no ellipsoid is named {_quoted(name)}; showing {_quoted(item.name)}, the nearest name",
                          GeoconvWarning, stacklevel=2)
        return item

    def conversions_of(self, name: str):
        """The datum conversion lines from or to the ellipsoid name."""
        return [c for c in self.conversions if name in (c.source, c.target)]

    def write(self, path: PathLike) -> None:
        """Writes the file's entries to path: the new file is made beside it and put in
        its place only when complete."""
        self._file.write(_writable_target(path, "parameter file"))

    def __repr__(self) -> str:
        return (f"<geoconv.ParameterFile {self._file.description}: {len(self.ellipsoids)} ellipsoids, "
                f"{len(self.conversions)} datum conversions>")


def _angle(function, value):
    result = function(_as_float64(value, "angle"))
    return float(result) if np.ndim(value) == 0 and not isinstance(value, np.ndarray) else result


def dms_to_degrees(dms):
    """Packed DMS (degrees * 10000 + minutes * 100 + seconds, ``1173000.5`` is 117
    degrees 30 minutes 0.5 seconds) to decimal degrees; scalars or arrays."""
    return _angle(_geoconv.dms_to_degrees, dms)


def degrees_to_dms(degrees):
    """Decimal degrees to packed DMS; scalars or arrays."""
    return _angle(_geoconv.degrees_to_dms, degrees)


def dms_text(degrees: float, digits: int = 2) -> str:
    """Decimal degrees as DMS text, ``DDDMMSS.ss`` with digits decimals of the
    seconds (0 to 200), as the library prints it."""
    return _geoconv.dms_text(float(degrees), _count(digits, "digits", 0, 200))


# Angles as people write them (39°54'27.1"N, 39 54 27.1 N, -116:23:29.5, ...): the
# library's reader and writer, whose header (textutil/DmsText.h) states each notation.

def _text(value: object, name: str) -> str:
    if not isinstance(value, str):
        raise TypeError(f"{name}: expected a text (str), got {type(value).__name__}")
    return value


def _each_text(texts, function):
    """The shape of texts (a sequence or array of str) and function of each text, in
    the order of the flattened array."""
    array = np.asarray(texts, dtype=object)
    return array.shape, [function(_text(t, "text")) for t in array.ravel()]


def parse_dms(text):
    """An angle text in decimal degrees (float), north and east positive: degrees,
    minutes and seconds with their marks (``39°54'27.1"N``, ``39d54m27.1s``,
    ``116°23′29.5″E``, ``39度54分27.1秒``), with blanks (``39 54 27.1 N``) or colons
    (``-116:23:29.5``) between them, or decimal degrees (``39.9N``); a sign or a
    hemisphere letter N, S, E, W before or after. A sequence or array of texts gives
    an array of floats of its shape.

    Raises ValueError with the library's message for a text that is no angle: minutes
    or seconds of 60 or more, a sign and a letter that contradict (``-39N``), a
    latitude beyond 90 degrees, anything but the notations above."""
    if isinstance(text, str):
        return _geoconv.parse_dms(text)[0]
    shape, flat = _each_text(text, lambda t: _geoconv.parse_dms(t)[0])
    return np.array(flat, dtype=np.float64).reshape(shape)


def parse_dms_pair(text, order: Optional[str] = None):
    """A latitude and a longitude in one text (``39°54'27.1"N 116°23'29.5"E``,
    ``39 54 27.1 N, 116 23 29.5 E``) as ``(latitude, longitude)`` in decimal degrees.
    The hemisphere letters say which angle is the latitude; for a text without them,
    order says in which order the two stand (``"latlon"`` or ``"lonlat"``), and with
    ``order=None`` such a text is ambiguous and refused. A sequence or array of texts
    gives a tuple of two arrays of its shape.

    Raises ValueError with the library's message: an ambiguous text (no letters and
    no order, or one that splits into two angles in more than one way, such as
    ``39 30 40 50``), two latitudes or two longitudes, or a text that is no pair."""
    if order is not None and not isinstance(order, str):
        raise TypeError(f"order: expected 'latlon', 'lonlat' or None, got {type(order).__name__}")
    if isinstance(text, str):
        return _geoconv.parse_dms_pair(text, order)
    shape, flat = _each_text(text, lambda t: _geoconv.parse_dms_pair(t, order))
    pairs = np.array(flat, dtype=np.float64).reshape(shape + (2,))
    return pairs[..., 0], pairs[..., 1]


#: The most decimals ``format_dms`` writes of the last field.
DMS_MAX_DECIMALS: int = _geoconv.dms_max_decimals


def format_dms(value, style: str = "dms", axis: Optional[str] = None, decimals: Optional[int] = None):
    """Decimal degrees as an angle text: style ``"dms"`` (``39°54'27.10"N``), ``"dm"``
    (``39°54.4517'N``), ``"d"`` (``39.907528°N``) or ``"colon"`` (``39:54:27.10N``).
    axis ``"lat"`` or ``"lon"`` writes the hemisphere letter (N or S, E or W) after the
    fields; ``None`` a leading minus for a negative angle. decimals: of the last field,
    0 to DMS_MAX_DECIMALS (default 2, 4, 6 and 2 by style); the value is rounded once,
    so 59.9999 seconds carry into the next minute. Each text reads back (parse_dms) as
    the value to within half a unit of its last decimal. An array gives an array of
    str of its shape.

    Raises ValueError for a value that is not finite or beyond its axis (90 degrees
    for a latitude, 180 for a longitude, 360 without an axis), an unknown style or axis."""
    style = _text(style, "style")
    if axis is not None:
        axis = _text(axis, "axis")
    if decimals is not None:
        decimals = _count(decimals, "decimals", 0, DMS_MAX_DECIMALS)
    values = _as_float64(value, "value")
    if np.ndim(value) == 0 and not isinstance(value, np.ndarray):
        return _geoconv.format_dms(float(values), style, axis, decimals)
    texts = [_geoconv.format_dms(float(v), style, axis, decimals) for v in values.ravel()]
    return np.array(texts, dtype=str).reshape(values.shape)


# Tables of points (pandas) and geometries (shapely, geopandas), through the batch above.
from ._frames import transform_frame  # noqa: E402
from ._geometry import transform_geometry  # noqa: E402
