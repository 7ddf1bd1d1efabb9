# SPDX-License-Identifier: MIT
"""geoconv.transform_geometry: shapely geometries of every type and geopandas series
and frames through the batch, against PROJ (pyproj) on the same positions."""

import numpy as np
import pytest

import geoconv

shapely_geometry = pytest.importorskip("shapely.geometry")
shapely_ops = pytest.importorskip("shapely.ops")
gpd = pytest.importorskip("geopandas")
pyproj = pytest.importorskip("pyproj")

from shapely.geometry import (GeometryCollection, LinearRing, LineString, MultiLineString,  # noqa: E402
                              MultiPoint, MultiPolygon, Point, Polygon)

LONLAT = "+proj=longlat +datum=WGS84"
UTM50 = "+proj=utm +zone=50 +datum=WGS84"
# a datum shift through WGS 84, in which heights take part
GK_KRASS = "+proj=tmerc +lat_0=0 +lon_0=117 +k_0=1 +x_0=500000 +y_0=0 +ellps=krass +towgs84=15.8,-154.4,-82.3"

SQUARE = [(116.0, 39.0), (117.0, 39.0), (117.0, 40.0), (116.0, 40.0), (116.0, 39.0)]
HOLE = [(116.2, 39.2), (116.4, 39.2), (116.4, 39.4), (116.2, 39.2)]
GEOMETRIES = [
    ("Point", Point(116.39, 39.91)),
    ("Point Z", Point(116.39, 39.91, 52.5)),
    ("LineString", LineString([(116.0, 39.0), (116.5, 39.5), (117.2, 40.1)])),
    ("LineString Z", LineString([(116.0, 39.0, 10.0), (116.5, 39.5, 1500.0)])),
    ("LinearRing", LinearRing(SQUARE[:-1])),
    ("Polygon with a hole", Polygon(SQUARE, [HOLE])),
    ("MultiPoint", MultiPoint([(116.0, 39.0), (118.0, 41.0)])),
    ("MultiLineString", MultiLineString([[(116.0, 39.0), (116.1, 39.1)], [(118.0, 30.0), (118.2, 30.5)]])),
    ("MultiPolygon", MultiPolygon([Polygon(SQUARE, [HOLE]), Polygon([(118, 30), (119, 30), (119, 31)])])),
    ("GeometryCollection, 2D and 3D mixed", GeometryCollection([
        Point(116.0, 39.0, 7.0), LineString([(116.0, 39.0), (117.0, 40.0)]),
        Polygon(SQUARE), MultiPoint([(117.5, 38.0, 100.0)])])),
]


def coordinates(geometry):
    """Every position of geometry, in shapely's order, as rows of floats."""
    rows = []

    def walk(g):
        if g.is_empty:
            return
        if g.geom_type == "Polygon":
            walk(g.exterior)
            for ring in g.interiors:
                walk(ring)
        elif hasattr(g, "geoms"):
            for member in g.geoms:
                walk(member)
        else:
            rows.extend(tuple(c) for c in g.coords)
    walk(geometry)
    return rows


@pytest.mark.parametrize("target", [UTM50, GK_KRASS], ids=["UTM 50", "a datum shift"])
@pytest.mark.parametrize("name, geometry", GEOMETRIES, ids=[g[0] for g in GEOMETRIES])
def test_geometry_against_proj(name, geometry, target):
    got = geoconv.transform_geometry(geometry, LONLAT, target)
    assert got.geom_type == geometry.geom_type and got.has_z == geometry.has_z
    proj = pyproj.Transformer.from_crs(LONLAT, target, always_xy=True)
    expected = shapely_ops.transform(proj.transform, geometry)
    got_rows, expected_rows = coordinates(got), coordinates(expected)
    assert [len(r) for r in got_rows] == [len(r) for r in expected_rows]
    for g, e in zip(got_rows, expected_rows):
        np.testing.assert_allclose(g, e, rtol=0, atol=1e-3)
    # one batch call over all parts gives what each part converted alone gives, bit for bit
    t = geoconv.Transformer(LONLAT, target)
    alone = shapely_ops.transform(lambda *values: t.transform(*(np.asarray(v) for v in values)), geometry)
    assert got.equals_exact(alone, 0.0)


def test_geoseries_and_geodataframe():
    geometries = [g for _, g in GEOMETRIES] + [None, Point(), Polygon()]
    labels = [f"g{k}" for k in range(len(geometries))]
    series = gpd.GeoSeries(geometries, index=labels, crs="EPSG:4326", name="shape")
    got = geoconv.transform_geometry(series, LONLAT, UTM50, crs="EPSG:32650", threads=2)
    assert isinstance(got, gpd.GeoSeries) and list(got.index) == labels and got.name == "shape"
    assert got.crs == "EPSG:32650" and series.crs == "EPSG:4326"
    for g, source in zip(got, geometries):
        if source is None:
            assert g is None
        elif source.is_empty:
            assert g.is_empty and g.geom_type == source.geom_type
        else:
            assert g.equals_exact(geoconv.transform_geometry(source, LONLAT, UTM50), 0.0)

    frame = gpd.GeoDataFrame({"name": labels, "n": range(len(labels))}, geometry=list(series), crs="EPSG:4326")
    before = frame.copy()
    converted = geoconv.transform_geometry(frame, geoconv.Transformer(LONLAT, UTM50))
    assert isinstance(converted, gpd.GeoDataFrame) and list(converted.columns) == list(frame.columns)
    assert converted.crs is None                    # the former stamp no longer holds, none was given
    assert converted["name"].tolist() == labels and converted["n"].tolist() == list(range(len(labels)))
    assert converted.geometry.iloc[0].equals_exact(got.iloc[0], 0.0)
    assert frame.geometry.iloc[0].equals_exact(before.geometry.iloc[0], 0.0) and frame.crs == "EPSG:4326"
    # a list gives a list
    listed = geoconv.transform_geometry([Point(116, 39), None], LONLAT, UTM50)
    assert listed[1] is None and listed[0].equals_exact(geoconv.transform_geometry(Point(116, 39), LONLAT, UTM50), 0.0)


BAD = [
    ("no geometry", dict(geometry=[(116, 39)]), TypeError, "item 0: expected a shapely geometry or None"),
    ("a number", dict(geometry=3.0), TypeError, "expected a shapely geometry, a list of them"),
    ("no target", dict(geometry=Point(116, 39), target=None), TypeError, "target: expected"),
    ("a point beyond the pole, by label", dict(geometry=gpd.GeoSeries(
        [Point(116, 39), LineString([(116, 39), (116, 95)])], index=["ok", "bad"])), ValueError,
     r"at index 2: .*\(geometry 1, index label 'bad'\)"),
]


@pytest.mark.parametrize("arguments, error, message", [c[1:] for c in BAD], ids=[c[0] for c in BAD])
def test_geometry_refuses(arguments, error, message):
    arguments = dict(dict(source=LONLAT, target=UTM50), **arguments)
    with pytest.raises(error, match=message):
        geoconv.transform_geometry(arguments.pop("geometry"), arguments.pop("source"), arguments.pop("target"))
