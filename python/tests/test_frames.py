# SPDX-License-Identifier: MIT
"""geoconv.transform_frame: the coordinate columns of a pandas DataFrame through the
batch, against PROJ (pyproj) on the same points."""

import numpy as np
import pytest

import geoconv

pd = pytest.importorskip("pandas")
pyproj = pytest.importorskip("pyproj")

WGS84_LATLON = "WGS-84 Gauss 6,-1,0,2 2,2"         # latitude, longitude in degrees
UTM50_NE = "WGS-84 UTM 6,50,0,8 2,1"                 # north, east in metres (accurate kernel)


def gps_points(count=500, seed=3):
    rng = np.random.default_rng(seed)
    return pd.DataFrame({
        "id": [f"P{i:04d}" for i in range(count)],
        "lat": rng.uniform(22, 45, count),
        "lon": rng.uniform(114.5, 119.5, count),
        "h": rng.uniform(-20, 3000, count),
        "note": ["x"] * count,
    }, index=pd.Index(np.arange(count) * 10 + 7, name="key"))


# (source, target, input columns, output columns, pyproj's crs pair and the order of its
# values: which input columns it takes and which outputs it returns, each in its order)
CASES = [
    ("lat,lon to UTM north,east as new columns", WGS84_LATLON, UTM50_NE, ["lat", "lon"], ["n", "e"],
     ("EPSG:4326", "EPSG:32650"), ["lat", "lon"], ["e", "n"]),
    ("PROJ strings, longitude first, in place", "+proj=longlat +datum=WGS84", "+proj=utm +zone=50 +datum=WGS84",
     ["lon", "lat"], None, ("+proj=longlat +datum=WGS84", "+proj=utm +zone=50 +datum=WGS84"),
     ["lon", "lat"], ["lon", "lat"]),
    ("with heights, a datum shift through WGS 84", "+proj=longlat +datum=WGS84",
     "+proj=tmerc +lat_0=0 +lon_0=117 +k_0=1 +x_0=500000 +y_0=0 +ellps=krass +towgs84=15.8,-154.4,-82.3",
     ["lon", "lat", "h"], ["x", "y", "z"],
     ("+proj=longlat +datum=WGS84",
      "+proj=tmerc +lat_0=0 +lon_0=117 +k_0=1 +x_0=500000 +y_0=0 +ellps=krass +towgs84=15.8,-154.4,-82.3"),
     ["lon", "lat", "h"], ["x", "y", "z"]),
]


@pytest.mark.parametrize("case", CASES, ids=[c[0] for c in CASES])
def test_frame_against_proj(case):
    _, source, target, columns, out, (crs_from, crs_to), proj_in, proj_out = case
    frame = gps_points()
    before = frame.copy(deep=True)
    got = geoconv.transform_frame(frame, source, target, columns=columns, out=out)
    pd.testing.assert_frame_equal(frame, before)                       # the input is left alone
    proj = pyproj.Transformer.from_crs(crs_from, crs_to, always_xy=crs_from.startswith("+"))
    expected = proj.transform(*(frame[c].to_numpy() for c in proj_in))
    for name, want in zip(proj_out, expected):
        np.testing.assert_allclose(got[name].to_numpy(), want, rtol=0, atol=1e-3, err_msg=name)
    # the other columns, the index and the column order are kept; new ones come last
    written = columns if out is None else out
    kept = [c for c in frame.columns if c not in written]
    pd.testing.assert_frame_equal(got[kept], frame[kept])
    pd.testing.assert_index_equal(got.index, frame.index)
    assert list(got.columns) == list(frame.columns) + [c for c in written if c not in frame.columns]


def test_frame_equals_the_transformer_and_goes_back():
    frame = gps_points(2000, seed=5)
    t = geoconv.Transformer(WGS84_LATLON, UTM50_NE)
    got = geoconv.transform_frame(frame, t, None, columns=("lat", "lon"), out=("n", "e"), threads=0)
    n, e = t.transform(frame["lat"].to_numpy(), frame["lon"].to_numpy())
    np.testing.assert_array_equal(got["n"].to_numpy().view(np.uint64), n.view(np.uint64))
    np.testing.assert_array_equal(got["e"].to_numpy().view(np.uint64), e.view(np.uint64))
    back = geoconv.transform_frame(got, UTM50_NE, WGS84_LATLON, columns=["n", "e"], out=["lat2", "lon2"])
    np.testing.assert_allclose(back["lat2"], frame["lat"], rtol=0, atol=1e-9)
    np.testing.assert_allclose(back["lon2"], frame["lon"], rtol=0, atol=1e-9)


def test_frame_column_dtypes():
    # integer and nullable columns are read as float64; an empty frame gives empty columns
    frame = pd.DataFrame({"lat": pd.array([30, 31], dtype="Int64"), "lon": np.array([117, 118], dtype=np.int32)})
    got = geoconv.transform_frame(frame, WGS84_LATLON, UTM50_NE, columns=["lat", "lon"], out=["n", "e"])
    n, e = geoconv.Transformer(WGS84_LATLON, UTM50_NE).transform([30.0, 31.0], [117.0, 118.0])
    np.testing.assert_array_equal(got["n"].to_numpy(), n)
    assert got["e"].dtype == np.float64
    empty = geoconv.transform_frame(frame.iloc[:0], WGS84_LATLON, UTM50_NE, columns=["lat", "lon"])
    assert len(empty) == 0 and list(empty.columns) == ["lat", "lon"]


BAD = [
    ("a missing column", dict(columns=["lat", "north"]), KeyError, "no column 'north'"),
    ("one column", dict(columns=["lat"]), ValueError, "two or three column names, got 1"),
    ("a string for columns", dict(columns="lat,lon"), TypeError, "sequence of two or three column names"),
    ("out of another length", dict(columns=["lat", "lon"], out=["x", "y", "z"]), ValueError, "as many as columns"),
    ("out naming a column twice", dict(columns=["lat", "lon"], out=["x", "x"]), ValueError, "named twice"),
    ("a text column", dict(columns=["lat", "id"]), TypeError, "column 'id': expected numbers"),
    ("a missing value", dict(columns=["lat", "gap"]), ValueError, r"at index 2: .*\(row 2, index label 'c'\)"),
    ("a point outside the zone", dict(columns=["lat", "far"]), ValueError, r"\(row 1, index label 'b'\)"),
]


@pytest.mark.parametrize("arguments, error, message", [c[1:] for c in BAD], ids=[c[0] for c in BAD])
def test_frame_refuses(arguments, error, message):
    frame = pd.DataFrame({"id": ["a", "b", "c"], "lat": [30.0, 31.0, 32.0], "lon": [117.0, 118.0, 119.0],
                          "gap": pd.array([117.0, 118.0, None], dtype="Float64"), "far": [117.0, 140.0, 117.5]},
                         index=["a", "b", "c"])
    before = frame.copy(deep=True)
    with pytest.raises(error, match=message):
        geoconv.transform_frame(frame, "WGS-84 Gauss 6,-1,0,2 2,2", "WGS-84 Gauss 6,20,0,2 2,1", **arguments)
    pd.testing.assert_frame_equal(frame, before)
