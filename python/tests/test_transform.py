# SPDX-License-Identifier: MIT
"""Transformer.transform against the C++ library, and its handling of array input."""

import itertools
import math
import pickle
import threading

import numpy as np
import pytest

import geoconv

GEO = "China-1980 Gauss 6,-1,0,2 2,2"
PLANE = "China-1980 Gauss 6,20,0,2 2,1"


def lat_lon_grid(lat0, lon0, n=7, step=0.37):
    return [(lat0 + i * step, lon0 + j * step * 1.3) for i in range(n) for j in range(n)]


def plane_grid(x0, y0, n=7, step=17_321.5):
    return [(x0 + i * step, y0 + j * step * 0.7) for i in range(n) for j in range(n)]


def with_height(points, h0=12.5):
    return [p + (h0 + 7.25 * k,) for k, p in enumerate(points)]


# source, target, input tuples, parameter file (None: the built-in default)
CASES = {
    "gauss forward, automatic zone": (GEO, PLANE, lat_lon_grid(28.0, 115.1), None),
    "gauss inverse": (PLANE, GEO, plane_grid(3_250_000, 20_380_000), None),
    "gauss 3-degree zone, kilometres": ("80 Gauss 3,39,0,2 2,2", "80 Gauss 3,39,0,2 2,3", lat_lon_grid(35.0, 116.2), None),
    "utm forward without zone prefix": ("WGS-84 UTM 6,50,0,0 2,2", "WGS-84 UTM 6,50,0,0 2,1", lat_lon_grid(-10.0, 115.0), None),
    "lambert forward": ("WGS-84 Lambert 117,25,47,0 2,2", "WGS-84 Lambert 117,25,47,0 2,1", lat_lon_grid(20.0, 100.0, step=3.1), None),
    "lambert inverse": ("WGS-84 Lambert 117,25,47,0 2,1", "WGS-84 Lambert 117,25,47,0 2,2", plane_grid(2_000_000, -600_000, step=90_000.0), None),
    "packed dms in, east first out": ("80 Gauss 6,-1,0,2 2,0", "80 Gauss 6,-1,0,2 0,1",
                                      [(301530.25 + 1000 * i, 1170000.5 + 500 * j) for i in range(5) for j in range(5)], None),
    "radians in": ("80 Gauss 6,-1,0,2 2,4", PLANE, [(math.radians(la), math.radians(lo)) for la, lo in lat_lon_grid(29.0, 116.0)], None),
    "mirroring rules": ("80 Gauss 6,20,0,2 2,1 1,1", "80 Gauss 6,-1,0,2 2,2 1,1", plane_grid(6_700_000, 20_050_000), None),
    "custom central meridian": (GEO, "80 Gauss 6,20,1173000,3 2,1", lat_lon_grid(31.0, 116.0), None),
    "datum 3-parameter shift with heights": ("54 Gauss 6,20,0,2 2,1", PLANE, with_height(plane_grid(3_300_000, 20_420_000)), None),
    "datum 7-parameter similarity with heights": (GEO, "WGS-84 Gauss 6,-1,0,2 2,1", with_height(lat_lon_grid(30.0, 118.0)), None),
    "datum, file of its own": ("WGS-84 Gauss 6,-1,0,2 2,2", "China-1954 Gauss 6,20,0,2 2,1", with_height(lat_lon_grid(26.0, 114.5)), "projection_datum.ini"),
    "epsg shorthands, southern utm zone": ("EPSG:4326", "EPSG:32750", lat_lon_grid(-30.0, 115.0), None),
    "no datum line (zero correction)": ("WGS-84 Gauss 6,-1,0,2 2,2", "54 Gauss 6,-1,0,2 2,1", lat_lon_grid(33.0, 110.0), None),
    # Flag bit 3: the accurate transverse Mercator, served (and not refused) far beyond 9 degrees.
    "accurate utm forward, 13 to 16 degrees out": ("WGS-84 Gauss 6,-1,0,2 2,2", "WGS-84 UTM 6,50,0,8 2,1", lat_lon_grid(25.0, 130.0), None),
    "accurate utm inverse, automatic south zone": ("WGS-84 UTM 6,-1,0,14 2,1", GEO.replace("China-1980", "WGS-84"), plane_grid(7_000_000, 50_380_000), None),
}


def bits(values):
    return np.ascontiguousarray(values, dtype=np.float64).view(np.uint64)


@pytest.mark.filterwarnings("ignore::geoconv.GeoconvWarning")
@pytest.mark.parametrize("name", CASES)
@pytest.mark.parametrize("threads", [1, 3])
def test_equals_the_library_bit_for_bit(name, threads, oracle, data_dir):
    source, target, points, ini = CASES[name]
    ini_path = data_dir / ini if ini else None
    expected = np.array(oracle(source, target, points, ini_path))
    columns = np.array(points, dtype=np.float64).T
    t = geoconv.Transformer(source, target, ini_path)
    result = t.transform(*columns, threads=threads)
    assert len(result) == len(columns)
    for k, got in enumerate(result):
        np.testing.assert_array_equal(bits(got), bits(expected[:, k]), err_msg=f"{name}: coordinate {k}")


def test_the_documented_example_equals_the_tool(tool):
    import subprocess
    t = geoconv.Transformer(GEO, PLANE)
    x, y = t.transform(30.0, 117.0)
    printed = subprocess.run([str(tool), "point", "--digits", "9", "--from", GEO, "--to", PLANE, "30,117"],
                             capture_output=True, text=True, check=True).stdout.strip()
    assert printed == f"{x:.9f}".rstrip("0").rstrip(".") + "," + f"{y:.9f}".rstrip("0").rstrip(".")


@pytest.fixture(scope="module")
def forward():
    return geoconv.Transformer(GEO, PLANE)


@pytest.fixture(scope="module")
def reference(forward):
    lat = np.linspace(25.0, 35.0, 60)
    lon = np.linspace(114.1, 119.9, 60)
    return lat, lon, forward.transform(lat, lon)


def test_shapes_are_kept(forward, reference):
    lat, lon, (x, y) = reference
    for shape in [(60,), (6, 10), (3, 4, 5), (1, 60, 1)]:
        gx, gy = forward.transform(lat.reshape(shape), lon.reshape(shape))
        assert gx.shape == shape and gy.shape == shape
        np.testing.assert_array_equal(gx.ravel(), x)
        np.testing.assert_array_equal(gy.ravel(), y)


def test_inputs_are_not_changed(forward):
    lat = np.array([30.0, 31.0])
    lon = np.array([117.0, 118.0])
    forward.transform(lat, lon)
    assert lat.tolist() == [30.0, 31.0] and lon.tolist() == [117.0, 118.0]


@pytest.mark.parametrize("dtype", [np.float32, np.int32, np.int64, np.uint16, np.float16, ">f8"])
def test_other_dtypes_are_read_as_float64(forward, dtype):
    lat = np.array([30, 31, 32], dtype=dtype)
    lon = np.array([117, 118, 116], dtype=dtype)
    x, y = forward.transform(lat, lon)
    ex, ey = forward.transform(lat.astype(np.float64), lon.astype(np.float64))
    assert x.dtype == np.float64
    np.testing.assert_array_equal(x, ex)
    np.testing.assert_array_equal(y, ey)


def test_lists_scalars_and_broadcasting(forward, reference):
    lat, lon, (x, y) = reference
    lx, ly = forward.transform(lat.tolist(), lon.tolist())
    assert isinstance(lx, np.ndarray)
    np.testing.assert_array_equal(lx, x)
    sx, sy = forward.transform(lat[7], lon[7])
    assert type(sx) is float and type(sy) is float
    assert (sx, sy) == (x[7], y[7])
    assert forward.transform(int(30), 117) == forward.transform(30.0, 117.0)
    zero_d = forward.transform(np.float64(lat[3]), np.array(lon[3]))
    assert isinstance(zero_d[0], np.ndarray) and zero_d[0].shape == ()
    bx, _ = forward.transform(lat, lon[0])
    np.testing.assert_array_equal(bx, forward.transform(lat, np.full_like(lat, lon[0]))[0])


def test_empty_arrays(forward):
    for shape in [(0,), (0, 3)]:
        x, y = forward.transform(np.empty(shape), np.empty(shape))
        assert x.shape == shape and y.shape == shape
    x, y, z = forward.transform([], [], [])
    assert x.size == y.size == z.size == 0


def test_non_contiguous_views(forward, reference):
    lat, lon, (x, y) = reference
    table = np.empty((60, 4))
    table[:, 0], table[:, 2] = lat, lon
    gx, gy = forward.transform(table[:, 0], table[:, 2])
    np.testing.assert_array_equal(gx, x)
    np.testing.assert_array_equal(gy, y)
    gx, gy = forward.transform(lat[::-1], lon[::-1])
    np.testing.assert_array_equal(gx, x[::-1])
    grid = lat.reshape(6, 10).T, lon.reshape(6, 10).T     # Fortran order
    gx, _ = forward.transform(grid[0][::2], grid[1][::2])  # neither order
    np.testing.assert_array_equal(gx, x.reshape(6, 10).T[::2])


def test_out_arrays(forward, reference):
    lat, lon, (x, y) = reference
    ox, oy = np.empty(60), np.empty(60)
    returned = forward.transform(lat, lon, out=(ox, oy))
    assert returned[0] is ox and returned[1] is oy
    np.testing.assert_array_equal(ox, x)
    np.testing.assert_array_equal(oy, y)
    # in place, and into views that no single stride walks
    a, b = lat.copy(), lon.copy()
    forward.transform(a, b, out=(a, b))
    np.testing.assert_array_equal(a, x)
    np.testing.assert_array_equal(b, y)
    big = np.zeros((12, 10, 2))
    vx, vy = big[::2, :, 0], big[::2, :, 1]
    forward.transform(lat.reshape(6, 10), lon.reshape(6, 10), out=(vx, vy))
    np.testing.assert_array_equal(big[::2, :, 0].ravel(), x)
    assert not big[1::2].any()
    # outputs swapped against the inputs: each input is read before it is written
    a, b = lat.copy(), lon.copy()
    forward.transform(a, b, out=(b, a))
    np.testing.assert_array_equal(b, x)
    np.testing.assert_array_equal(a, y)


# Arrays of the shape (3, 4) in every layout that numpy makes: each one's values are read
# and written by index, whatever the layout of the others.
def c_order(values):
    return np.array(values, order="C")


def f_order(values):
    return np.array(values, order="F")


def strided_view(values):                          # every other row and column of a larger array
    big = np.full((values.shape[0] * 2, values.shape[1] * 3), -1.0)
    big[::2, ::3] = values
    return big[::2, ::3]


def reversed_view(values):                         # negative strides
    return c_order(values[::-1, ::-1])[::-1, ::-1]


def transposed_strided(values):                    # F-like and not contiguous
    return strided_view(values.T).T


def interleaved_column(values):                    # a column of a table of records
    table = np.zeros(values.shape + (3,))
    table[..., 1] = values
    return table[..., 1]


def unaligned(values):                             # walked by no stride of the library
    raw = np.zeros(values.size * 8 + 1, dtype=np.uint8)
    array = np.frombuffer(raw.data, dtype=np.float64, count=values.size, offset=1).reshape(values.shape)
    array[...] = values
    return array


LAYOUTS = [c_order, f_order, strided_view, reversed_view, transposed_strided, interleaved_column, unaligned]


def per_point(transformer, *columns):
    """The results one point at a time, the reference of every batch call."""
    results = [np.empty(np.shape(columns[0])) for _ in columns]
    for index in np.ndindex(np.shape(columns[0])):
        values = transformer.transform(*(float(c[index]) for c in columns))
        for r, v in zip(results, values):
            r[index] = v
    return results


@pytest.fixture(scope="module")
def grid(forward):
    lat = 30.0 + np.arange(12.0).reshape(3, 4) * 0.25
    lon = 116.0 + np.arange(12.0).reshape(3, 4)[::-1] * 0.375
    return lat, lon, per_point(forward, lat, lon)


def assert_bits(got, expected, what):
    for k, (g, e) in enumerate(zip(got, expected)):
        np.testing.assert_array_equal(bits(g), bits(e), err_msg=f"{what}: coordinate {k}")


@pytest.mark.parametrize("layout_a", LAYOUTS, ids=lambda f: f.__name__)
@pytest.mark.parametrize("layout_b", LAYOUTS, ids=lambda f: f.__name__)
def test_values_pair_by_index_whatever_the_layouts(forward, grid, layout_a, layout_b):
    lat, lon, expected = grid
    assert_bits(forward.transform(layout_a(lat), layout_b(lon)), expected, "inputs")
    for out_a, out_b in itertools.product(LAYOUTS, repeat=2):
        out = (out_a(np.zeros_like(lat)), out_b(np.zeros_like(lat)))
        returned = forward.transform(layout_a(lat), layout_b(lon), out=out)
        assert returned[0] is out[0] and returned[1] is out[1]
        assert_bits(out, expected, f"out {out_a.__name__}, {out_b.__name__}")
    a, b = layout_a(lat), layout_b(lon)            # in place
    forward.transform(a, b, out=(a, b))
    assert_bits((a, b), expected, "in place")
    a, b = layout_a(lat), layout_b(lon)            # in place, each into the other
    forward.transform(a, b, out=(b, a))
    assert_bits((b, a), expected, "in place, swapped")


def test_broadcast_inputs_and_heights_pair_by_index(data_dir):
    t = geoconv.Transformer("WGS-84 Gauss 6,-1,0,2 2,2", "China-1954 Gauss 6,20,0,2 2,1",
                            data_dir / "projection_datum.ini")
    lat = np.linspace(26.0, 28.0, 3)[:, None]       # (3, 1), (1, 4) and a scalar: shape (3, 4)
    lon = np.linspace(114.5, 117.5, 4)[None, :]
    full = [np.array(np.broadcast_to(v, (3, 4))) for v in (lat, lon, 45.5)]
    expected = per_point(t, *full)
    assert_bits(t.transform(lat, lon, 45.5), expected, "broadcast")
    out = (np.empty((3, 4), order="F"), np.empty((3, 4)), strided_view(np.empty((3, 4))))
    assert_bits(t.transform(lat, lon, 45.5, out=out, threads=2), expected, "broadcast into out")
    a, b, c = f_order(full[0]), c_order(full[1]), reversed_view(full[2])
    t.transform(a, b, c, out=(a, b, c))
    assert_bits((a, b, c), expected, "in place, three layouts")
    for threads in (1, 3):                           # a 3-d grid large enough for slices of threads
        big = [np.array(np.broadcast_to(v, (40, 50, 30)), order=o) for v, o in
               ((np.linspace(26, 28, 40)[:, None, None], "C"), (np.linspace(114.5, 117.5, 30), "F"), (7.0, "C"))]
        reference = t.transform(*(np.ascontiguousarray(v) for v in big))
        t.transform(*big, out=tuple(big), threads=threads)
        assert_bits(big, reference, f"3-d in place, {threads} threads")


def test_an_input_that_overlaps_its_own_output_is_read_first(forward, grid):
    lat, lon, expected = grid
    # out for a is the input a moved by one row: a buffer of 4 rows, inputs rows 0-2, out rows 1-3
    rows = np.vstack([lat, lat[-1:]])
    a_out = rows[1:]
    forward.transform(rows[:3], lon, out=(a_out, np.empty_like(lon)))
    np.testing.assert_array_equal(bits(a_out), bits(expected[0]))


@pytest.mark.parametrize("out, message", [
    (lambda: (np.lib.stride_tricks.as_strided(np.zeros(4), (3, 4), (0, 8)), np.empty((3, 4))),
     "elements of the array for a share memory with each other"),
    (lambda: (np.empty((3, 4)), np.lib.stride_tricks.as_strided(np.zeros(9), (3, 4), (16, 8)))
     , "elements of the array for b share memory with each other"),
    (lambda: (lambda records: (records[..., 0], records[..., 1]))(np.empty((3, 4, 2))), None),   # interleaved
    (lambda: (lambda shared: (shared[:, :2].copy(), shared))(np.empty((3, 4))), "shape"),
    (lambda: (lambda shared: (shared, shared[::-1]))(np.empty((3, 4))), "the arrays for a and b share memory"),
    (lambda: (np.empty((3, 4), dtype=">f8"), np.empty((3, 4))), "float64"),
])
def test_outputs_that_cannot_hold_the_results(forward, grid, out, message):
    lat, lon, expected = grid
    arrays = out()
    if message is None:
        forward.transform(lat, lon, out=arrays)
        assert_bits(arrays, expected, "out")
        return
    before = [a.copy() for a in arrays]
    with pytest.raises((ValueError, TypeError), match=message):
        forward.transform(lat, lon, out=arrays)
    for a, b in zip(arrays, before):
        np.testing.assert_array_equal(a, b)


@pytest.mark.parametrize("out, error, message", [
    ((np.empty(60),), TypeError, "tuple of 2 arrays"),
    ([np.empty(60), np.empty(60)], TypeError, "tuple of 2 arrays"),
    ((np.empty(60, np.float32), np.empty(60)), TypeError, "float64"),
    ((np.empty(59), np.empty(60)), ValueError, "shape"),
    ((lambda shared: (shared[:60], shared[60:]))(np.empty(120)), None, None),
    ((lambda shared: (shared, shared))(np.empty(60)), ValueError, "share memory"),
])
def test_out_errors(forward, reference, out, error, message):
    lat, lon, _ = reference
    if error is None:                               # two halves of one buffer are fine
        forward.transform(lat, lon, out=out)
    else:
        with pytest.raises(error, match=message):
            forward.transform(lat, lon, out=out)
    readonly = np.empty(60)
    readonly.flags.writeable = False
    with pytest.raises(ValueError, match="read-only"):
        forward.transform(lat, lon, out=(readonly, np.empty(60)))


def test_threads_give_the_same_results(forward):
    rng = np.random.default_rng(17)
    lat = rng.uniform(20, 40, 100_003)
    lon = rng.uniform(114, 120, 100_003)
    x1, y1 = forward.transform(lat, lon, threads=1)
    for threads in [0, 2, 7, None]:
        x, y = forward.transform(lat, lon, threads=threads)
        np.testing.assert_array_equal(bits(x), bits(x1))
        np.testing.assert_array_equal(bits(y), bits(y1))


def test_python_threads_share_a_transformer(forward):
    # Each thread asks for other counts of threads in turn, checked and not, so that the
    # transformer's pool is replaced while other calls still run on the one before.
    lat = np.linspace(25, 35, 40_000)
    lon = np.linspace(114, 120, 40_000)
    expected = forward.transform(lat, lon)
    results = [None] * 4

    def work(i):
        results[i] = [forward.transform(lat, lon, threads=[1, 2, 3, 0][(i + k) % 4], check=k % 2 == 0)
                      for k in range(12)]

    workers = [threading.Thread(target=work, args=(i,)) for i in range(4)]
    for w in workers:
        w.start()
    for w in workers:
        w.join()
    for calls in results:
        assert len(calls) == 12
        for x, y in calls:
            np.testing.assert_array_equal(bits(x), bits(expected[0]))
            np.testing.assert_array_equal(bits(y), bits(expected[1]))


@pytest.mark.parametrize("kwargs, error, message", [
    ({"threads": -1}, ValueError, "invalid value -1 for threads"),
    ({"threads": 1.5}, TypeError, "threads: expected a whole number"),
    ({"threads": True}, TypeError, "threads"),
    ({"threads": 2**40}, ValueError, "invalid value 1099511627776 for threads"),
])
def test_bad_threads(forward, kwargs, error, message):
    with pytest.raises(error, match=message):
        forward.transform(30.0, 117.0, **kwargs)


def test_bad_coordinates(forward):
    with pytest.raises(TypeError, match="a: expected numbers"):
        forward.transform(["north"], [117.0])
    with pytest.raises(TypeError, match="b: expected numbers"):
        forward.transform([30.0], [1 + 2j])
    with pytest.raises(TypeError, match="a: expected numbers"):
        forward.transform(["30.5"], [117.0])
    with pytest.raises(ValueError, match="holds a value that is not a finite number"):
        forward.transform([float("nan")], [117.0])
    with pytest.raises(ValueError, match="do not broadcast"):
        forward.transform(np.zeros(3), np.zeros(4))


# Values that numpy would turn into float64 but that are no coordinates: the dtype is
# named, nothing converted (datetime64 used to be read as days, strings as numbers).
@pytest.mark.parametrize("value, dtype", [
    (np.array(["2020-01-01"], dtype="datetime64[D]"), r"datetime64\[D\]"),
    (np.array([30], dtype="timedelta64[s]"), r"timedelta64\[s\]"),
    (np.array(["30.5"], dtype=object), "object"),
    (np.array([30.5], dtype=object), "object"),
    ([None], "object"),
    (np.array([True]), "bool"),
    (True, "bool"),
    (np.array([30 + 0j]), "complex128"),
    (np.array([b"30"]), "|S2"),
    (np.array(["30"]), "<U2"),
    (np.zeros(1, dtype=[("lat", "f8")]), r"\[\('lat', '<f8'\)\]"),
])
def test_only_real_dtypes_are_coordinates(forward, value, dtype):
    for args, name in [((value, [117.0]), "a"), (([30.0], value), "b"), (([30.0], [117.0], value), "c")]:
        with pytest.raises(TypeError, match=f"{name}: expected numbers of a real dtype .* got an array of dtype {dtype}$"):
            forward.transform(*args)
    with pytest.raises(TypeError, match=f"dtype {dtype}$"):
        geoconv.dms_to_degrees(value)


def test_python_integers_beyond_int64(forward):
    # numpy would hold them in object arrays; as Python numbers they are read as float64
    with pytest.raises(ValueError, match="latitude 1180591620717411303424 is beyond 90 degrees"):
        forward.transform(2**70, 117)
    with pytest.raises(ValueError, match="beyond the range of a float64"):
        forward.transform(10**400, 117)


@pytest.mark.parametrize("source, message", [
    ("", "empty argument string"),
    ("China-1980", "has one token"),
    ("80 Polar 6,20", "unrecognised projection type 'Polar'"),
    ("80 Gauss 6,2O,0,2 2,1", "cannot read '2O' as a whole number in the zone token"),
    ("80 Gauss 6,20,0,2 2,1 0,0 extra", "has 6 tokens"),
    ("Airy Gauss 6,20,0,2 2,1", "unknown ellipsoid 'Airy'"),
    ("EPSG:2036", "EPSG:2036 is deprecated"),
    ("+proj=utm +zone=50", r"\+proj=utm: give the ellipsoid"),
    ("+proj=utm +zone=50 +ellps=GRS80 +foo=1", r"the key \+foo is not served"),
])
def test_argument_string_errors(source, message):
    with pytest.raises(ValueError, match=message):
        geoconv.Transformer(source, PLANE)


def test_argument_strings_must_be_text():
    with pytest.raises(TypeError, match="source: expected an argument string"):
        geoconv.Transformer(None, PLANE)


def test_parameter_file_errors(tmp_path):
    with pytest.raises(FileNotFoundError):
        geoconv.Transformer(GEO, PLANE, tmp_path / "missing.ini")
    with pytest.raises(IsADirectoryError):
        geoconv.Transformer(GEO, PLANE, tmp_path)


def test_warnings_of_the_tool():
    with pytest.warns(geoconv.GeoconvWarning, match="both sides are geodetic"):
        geoconv.Transformer("WGS-84 Gauss 6,-1,0,2 2,2", GEO)
    with pytest.warns(geoconv.GeoconvWarning, match="no datum conversion from 'WGS-84' to 'China-1954'"):
        geoconv.Transformer("WGS-84 Gauss 6,-1,0,2 2,2", "54 Gauss 6,20,0,2 2,1")


def test_explain_and_repr(tool, data_dir):
    import subprocess
    ini = data_dir / "projection_datum.ini"
    t = geoconv.Transformer("WGS-84 Gauss 6,-1,0,2 2,2", "54 Gauss 6,20,0,2 2,1", ini)
    text = t.explain()
    for side, argv in (("source", t.source), ("target", t.target)):
        printed = subprocess.run([str(tool), "argv", "--ini", str(ini), argv], capture_output=True, text=True,
                                 check=True).stdout
        assert f"{side}: {printed}" in text
    assert repr(t) == f"Transformer('WGS-84 Gauss 6,-1,0,2 2,2', '54 Gauss 6,20,0,2 2,1', parameter_file={str(ini)!r})"
    assert "the built-in default parameter file" in geoconv.Transformer(GEO, PLANE).explain()


@pytest.mark.parametrize("source, target, with_ini", [
    ("WGS-84 Gauss 6,-1,0,2 2,2", "54 Gauss 6,20,0,2 2,1", True),       # defaults taken; a name written short
    ("WGS-84(GPS) Gauss 6,-1,0,2 2,2 0,0", "WGS-84 Lambert 105,25,47,0 1,1 0,0", False),
    ("1975 Gauss 3,39,1170000 1,1 1,1", "80 UTM 6,50,0,6 2,3 1,1", False),  # custom meridian; south, km, rules
    ("EPSG:4326", "EPSG:32750", False),                                 # the shorthands, expanded
])
@pytest.mark.filterwarnings("ignore::geoconv.GeoconvWarning")
def test_explain_is_the_tools_argv_explanation(tool, data_dir, source, target, with_ini):
    import subprocess
    ini = data_dir / "projection_datum.ini" if with_ini else None
    t = geoconv.Transformer(source, target, ini)
    expected = ""
    for side, argv in (("source", t._projection.source_argv), ("target", t._projection.target_argv)):
        done = subprocess.run([str(tool), "argv"] + (["--ini", str(ini)] if ini else []) + ["--", argv],
                              capture_output=True, text=True, check=True)
        notes = "".join(line.removeprefix("geoconv: ") + "\n" for line in done.stderr.splitlines())
        expected += f"{side}: {done.stdout}{notes}"
    assert t.explain() == expected
    assert pickle.loads(pickle.dumps(t)).explain() == expected


def test_points_the_tool_refuses(forward, oracle, tool):
    import subprocess
    fixed = geoconv.Transformer(GEO, "China-1980 Gauss 6,20,0,2 2,1")
    lat = np.array([[30.0, 31.0], [32.0, 33.0]])
    lon = np.array([[117.0, 130.0], [117.0, 117.5]])
    with pytest.raises(ValueError, match=r"1 of 4 points cannot be converted; the first, at index \(0, 1\): the point lies"):
        geoconv.Transformer(GEO, "China-1980 Gauss 6,20,0,2 2,1").transform(lat, lon)
    printed = subprocess.run([str(tool), "point", "--from", GEO, "--to", "China-1980 Gauss 6,20,0,2 2,1", "31,130"],
                             capture_output=True, text=True)
    assert printed.returncode == 1 and "the point lies" in printed.stderr
    # unchecked, the library's values; with out=, they are written before the error
    x, y = fixed.transform(lat, lon, check=False)
    expected = oracle(GEO, "China-1980 Gauss 6,20,0,2 2,1", [(31.0, 130.0)])[0]
    assert (x[0, 1], y[0, 1]) == expected[:2]
    ox, oy = np.empty((2, 2)), np.empty((2, 2))
    with pytest.raises(ValueError):
        fixed.transform(lat, lon, out=(ox, oy), threads=2)
    np.testing.assert_array_equal(ox, x)
    fx, fy = np.empty((2, 2), order="F"), np.empty((2, 2), order="F")   # the index in the array's terms
    with pytest.raises(ValueError, match=r"at index \(0, 1\)"):
        fixed.transform(lat, lon, out=(fx, fy))
    for bad in [(float("nan"), 117.0), (95.0, 117.0), (30.0, float("inf"))]:
        with pytest.raises(ValueError, match="1 of 1 points cannot be converted"):
            forward.transform(*bad)


@pytest.mark.parametrize("order", ["C", "F", "every other value"])
def test_one_layout_is_converted_without_buffers(forward, order):
    # Arrays of one layout are converted where they lie: no buffer of the arrays' size
    # is made (numpy reports its allocations to tracemalloc).
    import tracemalloc
    shape = (500, 400)
    if order == "every other value":
        make = lambda values: np.repeat(values.ravel(), 2)[::2]                 # noqa: E731
    else:
        make = lambda values: np.array(values, order=order)                      # noqa: E731
    lat = make(np.broadcast_to(np.linspace(25, 35, shape[0])[:, None], shape))
    lon = make(np.broadcast_to(np.linspace(114, 120, shape[1]), shape))
    expected = forward.transform(np.ascontiguousarray(lat), np.ascontiguousarray(lon))
    out = (make(np.zeros(shape)), make(np.zeros(shape)))
    in_place = (make(lat), make(lon))
    tracemalloc.start()
    try:
        forward.transform(lat, lon, out=out)
        forward.transform(*in_place, out=in_place, threads=2)
        peak = tracemalloc.get_traced_memory()[1]
    finally:
        tracemalloc.stop()
    assert peak < lat.nbytes // 8, f"{peak} bytes allocated for arrays of {lat.nbytes}"
    assert_bits(out, expected, order)
    assert_bits(in_place, expected, f"{order}, in place")
