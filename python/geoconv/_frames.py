# SPDX-License-Identifier: MIT
"""Tables of points: the coordinate columns of a pandas DataFrame converted through the
batch interface (``Transformer.transform`` on the columns' arrays, the interpreter lock
released). pandas is not imported here: a frame is anything with ``columns``, item
access by column name and ``copy``."""

from __future__ import annotations

import re
from typing import Optional, Sequence

import numpy as np

from . import _geoconv  # noqa: F401  (the package's compiled part, loaded first)


def _names(value, what: str):
    if isinstance(value, (str, bytes)) or not isinstance(value, Sequence):
        raise TypeError(f"{what}: expected a sequence of two or three column names, got {type(value).__name__}")
    names = list(value)
    if len(names) not in (2, 3):
        raise ValueError(f"{what}: expected two or three column names, got {len(names)}")
    return names


def _values(frame, name):
    column = frame[name]
    if getattr(column, "ndim", 1) != 1:
        raise ValueError(f"column {name!r}: the frame has more than one column of that name")
    kind = getattr(column.dtype, "kind", "O")
    if kind not in "iuf":
        raise TypeError(f"column {name!r}: expected numbers, the column's dtype is {column.dtype}")
    # Nullable dtypes (Float64, Int64): a missing value is NaN, which the checks refuse.
    return column.to_numpy(dtype=np.float64, na_value=np.nan)


def transform_frame(frame, source, target, columns: Sequence, out: Optional[Sequence] = None, *,
                    parameter_file=None, threads: Optional[int] = None, check: bool = True):
    """A copy of the pandas DataFrame frame with its coordinate columns converted from
    source to target (argument strings, as ``Transformer`` takes them; or a
    ``Transformer`` as source and None as target).

    columns: the two or three columns that hold each point's values, in the order and
    units of the source side (a height third). out: the columns that receive the
    results, in the order of the target side (default: columns, converted in place in
    the copy); a name that is no column yet is added after the others, one that is
    replaced. The frame itself, its other columns, its index and their order are kept.
    threads and check as for ``Transformer.transform``; a point that is refused is a
    ValueError naming its row by position and by index label, and nothing is returned.
    """
    from . import Transformer     # the package's class, which this module serves

    if isinstance(source, Transformer):
        if target is not None:
            raise TypeError("target: give None with a Transformer as source")
        transformer = source
    else:
        transformer = Transformer(source, target, parameter_file)
    names = _names(columns, "columns")
    targets = names if out is None else _names(out, "out")
    if len(targets) != len(names):
        raise ValueError(f"out: expected {len(names)} column names, as many as columns, got {len(targets)}")
    if len(set(targets)) != len(targets):
        raise ValueError(f"out: a column is named twice: {targets}")
    for name in names:
        if name not in frame.columns:
            raise KeyError(f"no column {name!r} in the frame (its columns: {list(frame.columns)})")
    values = [_values(frame, name) for name in names]
    try:
        results = transformer.transform(*values, threads=threads, check=check)
    except ValueError as error:
        found = re.search(r"at index (\d+)", str(error))
        if found is None:
            raise
        row = int(found.group(1))
        raise ValueError(f"{error} (row {row}, index label {frame.index[row]!r})") from None
    converted = frame.copy()
    for name, result in zip(targets, results):
        converted[name] = result
    return converted
