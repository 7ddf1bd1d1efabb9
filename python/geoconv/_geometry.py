# SPDX-License-Identifier: MIT
"""Geometries: every coordinate of shapely geometries (Point to GeometryCollection) and
of a geopandas GeoSeries or GeoDataFrame converted through the batch interface, all of
them in one call of ``Transformer.transform`` (two when 2D and 3D geometries are
mixed). Neither shapely nor geopandas is imported here but to build the results."""

from __future__ import annotations

import re

import numpy as np


def _is_geometry(value) -> bool:
    return hasattr(value, "geom_type") and hasattr(value, "is_empty")


def _gather(geometry, parts):
    """Appends the coordinate arrays of geometry to parts, in the order _rebuild takes
    them back."""
    if geometry is None or geometry.is_empty:
        return
    kind = geometry.geom_type
    if kind in ("Point", "LineString", "LinearRing"):
        parts.append(np.asarray(geometry.coords, dtype=np.float64))
    elif kind == "Polygon":
        parts.append(np.asarray(geometry.exterior.coords, dtype=np.float64))
        parts.extend(np.asarray(ring.coords, dtype=np.float64) for ring in geometry.interiors)
    elif kind in ("MultiPoint", "MultiLineString", "MultiPolygon", "GeometryCollection"):
        for member in geometry.geoms:
            _gather(member, parts)
    else:
        raise TypeError(f"a geometry of type {kind!r} is not served")


def _rebuild(geometry, converted):
    """geometry with its coordinate arrays taken in turn from the iterator converted."""
    if geometry is None or geometry.is_empty:
        return geometry
    kind = geometry.geom_type
    cls = type(geometry)
    if kind == "Point":
        return cls(next(converted)[0])
    if kind in ("LineString", "LinearRing"):
        return cls(next(converted))
    if kind == "Polygon":
        shell = next(converted)
        return cls(shell, [next(converted) for _ in geometry.interiors])
    return cls([_rebuild(member, converted) for member in geometry.geoms])


def _convert_parts(transformer, parts, owners, labels, threads, check):
    """parts converted in place: the 2D ones in one call, the 3D ones (heights the third
    value) in another. owners: the geometry each part belongs to, for the messages."""
    for width in (2, 3):
        chosen = [k for k, part in enumerate(parts) if part.shape[1] == width]
        if not chosen:
            continue
        flat = np.concatenate([parts[k] for k in chosen])
        columns = [np.ascontiguousarray(flat[:, d]) for d in range(width)]
        try:
            results = transformer.transform(*columns, threads=threads, check=check)
        except ValueError as error:
            found = re.search(r"at index (\d+)", str(error))
            if found is None:
                raise
            index, start = int(found.group(1)), 0
            for k in chosen:
                if index < start + len(parts[k]):
                    break
                start += len(parts[k])
            where = owners[k]
            label = "" if labels is None else f", index label {labels[where]!r}"
            raise ValueError(f"{error} (geometry {where}{label})") from None
        start = 0
        for k in chosen:
            count = len(parts[k])
            parts[k] = np.column_stack([r[start:start + count] for r in results])
            start += count


def _width(part):
    if part.ndim != 2 or part.shape[1] not in (2, 3):
        raise ValueError(f"a coordinate array of shape {part.shape}: expected two or three values a position")
    return part


def transform_geometry(geometry, source, target=None, *, parameter_file=None, threads=None, check=True, crs=None):
    """geometry with every coordinate converted from source to target (argument
    strings, as ``Transformer`` takes them; or a ``Transformer`` as source and None as
    target): a shapely geometry gives a new geometry of the same type, a list of them a
    list, a geopandas GeoSeries a GeoSeries (same index) and a GeoDataFrame a copy with
    its active geometry column converted. x is a position's first value of the side,
    y its second, z (of 3D geometries) its height.

    crs: the coordinate reference system the result's GeoSeries or GeoDataFrame is
    stamped with (anything geopandas takes; default None: none). threads and check as
    for ``Transformer.transform``; a refused point is a ValueError naming its geometry
    (position, and index label for geopandas) and nothing is returned. Empty
    geometries and missing ones (None) are kept as they are.
    """
    from . import Transformer

    if isinstance(source, Transformer):
        if target is not None:
            raise TypeError("target: give None with a Transformer as source")
        transformer = source
    else:
        if target is None:
            raise TypeError("target: expected the argument string of the output side")
        transformer = Transformer(source, target, parameter_file)

    frame = None
    if hasattr(geometry, "geometry") and hasattr(geometry, "set_geometry"):      # a GeoDataFrame
        frame, series = geometry, geometry.geometry
    elif hasattr(geometry, "geom_type") and hasattr(geometry, "index") and hasattr(geometry, "values"):
        series = geometry                                                        # a GeoSeries
    else:
        series = None

    if series is not None:
        items, labels = list(series), list(series.index)
    elif _is_geometry(geometry):
        items, labels = [geometry], None
    elif isinstance(geometry, (list, tuple)):
        items, labels = list(geometry), None
    else:
        raise TypeError(f"expected a shapely geometry, a list of them, a GeoSeries or a GeoDataFrame, "
                        f"got {type(geometry).__name__}")
    for k, item in enumerate(items):
        if item is not None and not _is_geometry(item):
            raise TypeError(f"item {k}: expected a shapely geometry or None, got {type(item).__name__}")

    parts, owners = [], []
    for k, item in enumerate(items):
        before = len(parts)
        _gather(item, parts)
        owners.extend([k] * (len(parts) - before))
    parts = [_width(part) for part in parts]
    _convert_parts(transformer, parts, owners, labels, threads, check)
    converted = iter(parts)
    results = [_rebuild(item, converted) for item in items]

    if series is not None:
        import geopandas
        out = geopandas.GeoSeries(results, index=series.index, name=series.name, crs=crs)
        if frame is None:
            return out
        copy = frame.copy()
        copy[frame.geometry.name] = out
        copy.crs = out.crs                           # the frame's former one no longer holds
        return copy
    if _is_geometry(geometry):
        return results[0]
    return results
