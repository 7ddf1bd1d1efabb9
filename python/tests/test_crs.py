# SPDX-License-Identifier: MIT
"""geoconv.CRS, crs_search and crs_at held to pyproj and to PROJ's proj.db: names,
areas of use, axes, datums, and the sides the systems stand for."""

import json
import math
import pickle
import sqlite3
import subprocess

import pytest

import geoconv

pyproj = pytest.importorskip("pyproj")

PROJ_DB = "/usr/share/proj/proj.db"

# A sample of the methods and axis orders: transverse Mercator (north first and east
# first, a zone prefix in the false easting), UTM north and south, Lambert conic 2SP and
# 1SP on the Paris meridian, pseudo-Mercator, Swiss oblique Mercator, Krovak east-north,
# polar stereographic, Lambert azimuthal, and geographic systems.
SAMPLE = [4548, 4527, 32633, 32733, 2154, 27572, 27700, 3857, 2056, 5514, 3031, 3035, 2193, 4326, 4490, 4258, 4214]


def _extent_name(code):
    with sqlite3.connect(f"file:{PROJ_DB}?mode=ro", uri=True) as db:
        row = db.execute(
            "select e.name from usage u join extent e on e.auth_name = u.extent_auth_name and e.code = u.extent_code"
            " where u.object_auth_name = 'EPSG' and u.object_code = ? and u.object_table_name in"
            " ('projected_crs', 'geodetic_crs') order by u.rowid limit 1", (str(code),)).fetchone()
    return row[0]


@pytest.mark.parametrize("code", SAMPLE)
def test_crs_matches_pyproj(code):
    ours = geoconv.CRS(f"EPSG:{code}")
    theirs = pyproj.CRS.from_epsg(code)
    assert ours.code == code and ours.srs == f"EPSG:{code}" and ours.to_epsg() == code
    assert ours.name == theirs.name
    assert ours.is_projected == theirs.is_projected
    assert ours.is_geographic == theirs.is_geographic
    assert ours.type_name == ("Projected CRS" if theirs.is_projected else "Geographic 2D CRS")
    assert ours.area_of_use.bounds == pytest.approx(theirs.area_of_use.bounds, abs=1e-9)
    assert ours.area_of_use.name == _extent_name(code)
    assert [(a.name, a.abbrev, a.direction, a.unit_name) for a in ours.axis_info] == \
        [(a.name, a.abbrev, a.direction, a.unit_name) for a in theirs.axis_info]
    assert ours.datum_name == theirs.datum.name
    assert ours.ellipsoid_name == theirs.ellipsoid.name
    assert ours.prime_meridian_name == theirs.prime_meridian.name
    assert ours.prime_meridian == pytest.approx(theirs.prime_meridian.longitude
                                                * (0.9 if theirs.prime_meridian.unit_name == "grad" else 1), abs=1e-8)
    assert ours.geodetic_crs.name == theirs.geodetic_crs.name


def _area_point(crs):
    """A point well inside the area of use (longitude, latitude)."""
    a = crs.area_of_use
    east = a.east + 360 if a.east < a.west else a.east
    lon = (a.west + east) / 2
    return (lon - 360 if lon > 180 else lon), (a.south + a.north) / 2


@pytest.mark.parametrize("code", [c for c in SAMPLE if c not in (4326, 4490, 4258, 4214)])
def test_proj_string_and_argument_string_are_the_epsg_definition(code):
    ours = geoconv.CRS(code)
    theirs = pyproj.CRS.from_epsg(code)
    lon, lat = _area_point(ours)
    # A plane point of the area, in EPSG's axis order.
    plane = pyproj.Transformer.from_crs("EPSG:4326", theirs).transform(lat, lon)
    # Our PROJ string, read by PROJ, is the same system: the point maps to itself.
    proj = ours.to_proj4()
    assert proj is not None and proj.startswith("+proj=")
    same = pyproj.Transformer.from_crs(pyproj.CRS(proj), theirs).transform(*plane)
    assert same == pytest.approx(plane, abs=1e-6)
    # The argument string takes the point back to the base system's values (its own
    # unit and axis order) as PROJ does, within 1 mm (PROJ's own inverse of the Lambert
    # azimuthal projection is 0.2 mm from its forward).
    expected = pyproj.Transformer.from_crs(theirs, theirs.geodetic_crs).transform(*plane)
    got = geoconv.Transformer(ours.to_argv(), ours.geodetic_crs.to_argv()).transform(*plane)
    assert got == pytest.approx(expected, abs=1e-8)


@pytest.mark.parametrize("value", ["EPSG:4548", "epsg:4548", "urn:ogc:def:crs:EPSG::4548", "4548", 4548])
def test_each_spelling_names_the_same_system(value):
    crs = geoconv.CRS(value)
    assert crs == geoconv.CRS(4548) and hash(crs) == hash(geoconv.CRS("EPSG:4548"))
    assert crs != geoconv.CRS(4527)
    assert geoconv.CRS(crs) == crs
    assert pickle.loads(pickle.dumps(crs)) == crs
    assert repr(crs) == "<geoconv.CRS EPSG:4548: CGCS2000 / 3-degree Gauss-Kruger CM 117E>"
    assert crs.to_argv()
    assert ("lon_0", "117") in crs.parameters
    assert crs.method_name == "Transverse Mercator"


def test_geographic_4326_keeps_its_legacy_argument_string():
    crs = geoconv.CRS("EPSG:4326")
    assert crs.to_argv() == "WGS-84 Gauss 6,-1,0,2 2,2 0,0"
    assert [a.abbrev for a in crs.axis_info] == ["Lat", "Lon"]
    assert crs.method_name is None and crs.geodetic_crs is crs


@pytest.mark.parametrize("value, error", [
    ("EPSG:x", ValueError), ("EPSG:", ValueError), ("CGCS2000", ValueError), ("EPSG:1", ValueError), (1, ValueError),
    (4548.0, TypeError), (True, TypeError), (None, TypeError), (b"EPSG:4548", TypeError),
])
def test_bad_codes_are_refused(value, error):
    with pytest.raises(error):
        geoconv.CRS(value)


@pytest.mark.parametrize("words, first", [
    ("CGCS2000 117", [4548, 4527]),
    ("UTM 33N", [32633]),
    ("Lambert-93", [2154]),
    ("british national grid", [27700]),
])
def test_crs_search_finds_the_systems_users_mean_first(words, first):
    found = geoconv.crs_search(words, limit=5)
    assert [c.code for c in found[:len(first)]] == first
    assert len(geoconv.crs_search(words, limit=1)) == 1
    assert geoconv.crs_search("no-such-system-anywhere") == []


def test_crs_at_lists_the_systems_of_the_point_most_specific_first():
    found = geoconv.crs_at(116.4, 39.9, limit=100000)
    codes = [c.code for c in found]
    assert 4548 in codes and 4326 in codes and 32633 not in codes
    sizes = []
    for crs in found:
        a = crs.area_of_use
        east = a.east + 360 if a.east < a.west else a.east
        assert a.south <= 39.9 <= a.north and (a.west <= 116.4 <= east or a.west <= 116.4 + 360 <= east)
        sizes.append(math.radians(east - a.west) * (math.sin(math.radians(a.north)) - math.sin(math.radians(a.south))))
    assert sizes == sorted(sizes)
    assert codes.index(4548) < codes.index(4509)


@pytest.mark.parametrize("call, error", [
    (lambda: geoconv.crs_search(""), ValueError),
    (lambda: geoconv.crs_search(117), TypeError),
    (lambda: geoconv.crs_search("UTM", limit=0), ValueError),
    (lambda: geoconv.crs_search("UTM", limit=2.5), TypeError),
    (lambda: geoconv.crs_at(200, 0), ValueError),
    (lambda: geoconv.crs_at(0, float("nan")), ValueError),
    (lambda: geoconv.crs_at("116", 39), TypeError),
])
def test_search_arguments_are_checked(call, error):
    with pytest.raises(error):
        call()


def test_tool_json_agrees_with_the_package(tool):
    for code in (4548, 4326, 27572):
        done = subprocess.run([str(tool), "crs", "show", "--json", f"EPSG:{code}"], capture_output=True, text=True,
                              check=True)
        shown = json.loads(done.stdout)
        crs = geoconv.CRS(code)
        assert shown["name"] == crs.name
        assert (shown["prime_meridian"]["name"], shown["prime_meridian"]["degrees"]) == \
            (crs.prime_meridian_name, crs.prime_meridian)
        assert shown["argv"] == crs.to_argv()
        assert shown["proj_string"] == crs.to_proj4()
        assert [a["direction"] for a in shown["axes"]] == [a.direction for a in crs.axis_info]
        area = shown["area"]
        assert (area["west"], area["south"], area["east"], area["north"]) == crs.area_of_use.bounds
    done = subprocess.run([str(tool), "crs", "search", "--json", "--limit", "3", "UTM", "33N"], capture_output=True,
                          text=True, check=True)
    assert [s["code"] for s in json.loads(done.stdout)] == [c.srs for c in geoconv.crs_search("UTM 33N", limit=3)]


def test_argument_string_names_the_parameter_files_ellipsoid(tmp_path):
    # A Chinese Gauss-Kruger zone takes the older Gauss side on the file's section of
    # its ellipsoid, and converts as the code does with that file.
    ini = tmp_path / "cgcs.ini"
    geoconv.ParameterFile().write(ini)
    text = ini.read_text().replace("China-1954\n", "China-1954\nCGCS2000\n", 1)
    ini.write_text(text + "\n[CGCS2000]\na=6378137\n1/f=298.257222101\ndate=2000\nappend=\n")
    crs = geoconv.CRS("EPSG:4527")
    assert crs.to_argv().startswith("a=6378137;rf=298.257222101 TransverseMercator ")
    argv = crs.to_argv(str(ini))
    assert argv.startswith("CGCS2000 Gauss 3,39,")
    by_argv = geoconv.Transformer("EPSG:4490", argv, ini).transform(39.9, 116.4)
    by_code = geoconv.Transformer("EPSG:4490", "EPSG:4527", ini).transform(39.9, 116.4)
    assert by_argv == by_code
    with pytest.raises(FileNotFoundError):
        crs.to_argv(str(tmp_path / "missing.ini"))


@pytest.mark.filterwarnings("ignore::geoconv.GeoconvWarning")
def test_crs_objects_name_the_sides_of_from_crs():
    by_object = geoconv.Transformer.from_crs(geoconv.CRS(4326), geoconv.CRS("EPSG:4548")).transform(39.9, 116.4)
    by_text = geoconv.Transformer.from_crs("EPSG:4326", "EPSG:4548").transform(39.9, 116.4)
    assert by_object == by_text
