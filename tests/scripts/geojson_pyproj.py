#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""geoconv convert --geojson against pyproj on the same positions.

Usage: geojson_pyproj.py GEOCONV FIXTURE WORKDIR

Converts FIXTURE (a FeatureCollection of every geometry type) with the tool for
pairs of systems of one datum, there and back, and holds each position to pyproj's
(longitude first, always_xy) within 1 mm (1e-8 degrees on a geographic side),
heights unchanged; everything but the positions must be as in the input, bbox
members dropped. Prints "geojson pyproj: ok" when all agree.
"""
import json
import os
import subprocess
import sys

import pyproj

# (from, to, geographic output)
PAIRS = [
    ("EPSG:4326", "EPSG:32650", False),
    ("EPSG:4326", "EPSG:3857", False),
    ("EPSG:4490", "EPSG:4548", False),
    ("EPSG:4490", "EPSG:4527", False),
]


def positions(node, inside=False):
    """Yields every position of the GeoJSON object node, in order."""
    if isinstance(node, dict):
        if "coordinates" in node:
            yield from walk_coordinates(node["coordinates"])
        for key in ("geometry",):
            if isinstance(node.get(key), dict):
                yield from positions(node[key])
        for key in ("features", "geometries"):
            for item in node.get(key, []):
                yield from positions(item)


def walk_coordinates(array):
    if array and isinstance(array[0], (int, float)):
        yield array
    else:
        for item in array:
            yield from walk_coordinates(item)


def without_positions(node):
    """node with every geometry's coordinates emptied and bbox dropped."""
    if isinstance(node, dict):
        out = {}
        for key, value in node.items():
            if key == "bbox":
                continue
            if key == "coordinates" and "type" in node:
                out[key] = None
            elif key in ("geometry", "features", "geometries"):
                out[key] = without_positions(value)
            else:
                out[key] = value
        return out
    if isinstance(node, list):
        return [without_positions(item) for item in node]
    return node


def convert(geoconv, source, target, src, dst):
    run = subprocess.run([geoconv, "convert", "-q", "--geojson", "--from", src, "--to", dst, source, target],
                         capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit(f"geoconv {src} -> {dst} failed ({run.returncode}): {run.stderr}")
    with open(target, encoding="utf-8") as f:
        return json.load(f)


def compare(document, result, src, dst, geographic, failures):
    transformer = pyproj.Transformer.from_crs(src, dst, always_xy=True)
    tolerance = 1e-8 if geographic else 1e-3
    for given, got in zip(positions(document), positions(result), strict=True):
        x, y = transformer.transform(given[0], given[1])
        if abs(x - got[0]) > tolerance or abs(y - got[1]) > tolerance:
            failures.append(f"{src} -> {dst}: {given} gives {got[:2]}, pyproj {[x, y]}")
        if len(given) != len(got) or given[2:] != got[2:]:
            failures.append(f"{src} -> {dst}: {given} gives the height and more {got[2:]}")
    if without_positions(document) != without_positions(result):
        failures.append(f"{src} -> {dst}: the text around the positions changed")


def main():
    geoconv, fixture, workdir = sys.argv[1:4]
    os.makedirs(workdir, exist_ok=True)
    with open(fixture, encoding="utf-8") as f:
        document = json.load(f)
    failures = []
    for src, dst, geographic in PAIRS:
        there = os.path.join(workdir, "there.geojson")
        back = os.path.join(workdir, "back.geojson")
        result = convert(geoconv, fixture, there, src, dst)
        compare(document, result, src, dst, geographic, failures)
        returned = convert(geoconv, there, back, dst, src)
        compare(result, returned, dst, src, True, failures)
    for failure in failures:
        print(failure)
    if not failures:
        print("geojson pyproj: ok")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
