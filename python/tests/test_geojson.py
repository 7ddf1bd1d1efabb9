# SPDX-License-Identifier: MIT
"""geoconv.transform_geojson: a GeoJSON text or dict converted as convert --geojson
converts a file, its positions held to pyproj's, the text around them kept."""
import json
import warnings

import pytest

import geoconv

pyproj = pytest.importorskip("pyproj")

TEXT = ('{"type": "FeatureCollection", "bbox": [116, 39, 117, 40], "features": [\n'
        ' {"type": "Feature", "id": "a", "properties": {"name": "caf\\u00e9", "n": 1.50},\n'
        '  "geometry": {"type": "Point", "coordinates": [116.3915, 39.9075, 50.5]}},\n'
        ' {"type": "Feature", "properties": null,\n'
        '  "geometry": {"type": "Polygon", "coordinates": [[[116, 39], [117, 39], [117, 40], [116, 39]]]}}]}\n')


def positions(node):
    if isinstance(node, dict):
        if "coordinates" in node:
            yield from coordinates(node["coordinates"])
        if isinstance(node.get("geometry"), dict):
            yield from positions(node["geometry"])
        for item in node.get("features", []) + node.get("geometries", []):
            yield from positions(item)


def coordinates(array):
    if array and isinstance(array[0], (int, float)):
        yield array
    else:
        for item in array:
            yield from coordinates(item)


@pytest.mark.parametrize("source,target", [("EPSG:4326", "EPSG:32650"), ("EPSG:4490", "EPSG:4548")])
def test_positions_agree_with_pyproj(source, target):
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        out = geoconv.transform_geojson(json.loads(TEXT), source, target)
    transformer = pyproj.Transformer.from_crs(source, target, always_xy=True)
    given = list(positions(json.loads(TEXT)))
    got = list(positions(out))
    assert len(given) == len(got) == 5
    for p, q in zip(given, got):
        x, y = transformer.transform(p[0], p[1])
        assert abs(q[0] - x) < 1e-3 and abs(q[1] - y) < 1e-3, (p, q, (x, y))
        assert p[2:] == q[2:]
    assert "bbox" not in out and out["features"][0]["properties"] == {"name": "café", "n": 1.5}


def test_text_keeps_every_byte_around_the_positions():
    out = geoconv.transform_geojson(TEXT, "EPSG:4326", "EPSG:3857", digits=2)
    assert out == TEXT.replace('"bbox": [116, 39, 117, 40], ', "").replace(
        "[116.3915, 39.9075, 50.5]", "[12956642.51, 4852509.52, 50.5]").replace(
        "[[116, 39], [117, 39], [117, 40], [116, 39]]",
        "[[12913060.93, 4721671.57], [13024380.42, 4721671.57], [13024380.42, 4865942.28], [12913060.93, 4721671.57]]")
    assert geoconv.transform_geojson(TEXT.encode(), "EPSG:4326", "EPSG:3857", digits=2) == out


@pytest.mark.parametrize("obj,message", [
    ('{"type": "LineString", "coordinates": [[116, 39] [117, 40]]}',
     "line 1, column 50: expected ',' or ']' in the coordinates of a LineString"),
    ('{"type": "Point", "coordinates": [116, 95]}', "line 1, column 34: the position [116, 95] does not convert"),
    ({"type": "Point", "coordinates": [116.0, float("nan")]}, "not JSON compliant"),
    ("[1, 2]", "expected '{'"),
])
def test_refusals(obj, message):
    with pytest.raises(ValueError) as raised:
        geoconv.transform_geojson(obj, "EPSG:4326", "EPSG:3857")
    assert message in str(raised.value)


def test_wrong_type():
    with pytest.raises(TypeError):
        geoconv.transform_geojson([1, 2], "EPSG:4326", "EPSG:3857")
