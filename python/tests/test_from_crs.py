# SPDX-License-Identifier: MIT
"""Transformer.from_crs between EPSG codes: axis order (always_xy), the datum shift
chosen from the EPSG Dataset and named by explain(), via and strict, against pyproj
(PROJ 9.1.1) where a peer is at hand."""

import math
import pickle
import warnings

import pytest

import geoconv

pyproj = pytest.importorskip("pyproj")

METRES_PER_DEGREE = 111_320.0


def off_metres(a, b, latitude, output):
    """The distance of two results: metres of plane values ("plane"), or of degrees near
    latitude, longitude first ("en") or latitude first ("ne")."""
    if output == "plane":
        return math.hypot(a[0] - b[0], a[1] - b[1])
    if output == "ne":
        a, b = a[::-1], b[::-1]
    return METRES_PER_DEGREE * math.hypot((a[0] - b[0]) * math.cos(math.radians(latitude)), a[1] - b[1])


# source, target, always_xy, point, latitude (for the distance), output values
PYPROJ_CASES = {
    "WGS 84 to UTM 33N, east first": ("EPSG:4326", "EPSG:32633", True, (15, 52), 52, "plane"),
    "WGS 84 to UTM 33N, latitude first": ("EPSG:4326", "EPSG:32633", False, (52, 15), 52, "plane"),
    "UTM 33N back, east first": ("EPSG:32633", "EPSG:4326", True, (500000, 5761038.2126), 52, "en"),
    "WGS 84 to CGCS2000 Gauss-Kruger CM 117E (no shift in the dataset)": (
        "EPSG:4326", "EPSG:4548", False, (39.9, 116.4), 39.9, "plane"),
    "OSGB36 to WGS 84 (EPSG:1314)": ("EPSG:4277", "EPSG:4326", True, (-0.13, 51.5), 51.5, "en"),
    "OSGB36 to WGS 84, latitude first": ("EPSG:4277", "EPSG:4326", False, (51.5, -0.13), 51.5, "ne"),
    "British National Grid to WGS 84 UTM 30N": ("EPSG:27700", "EPSG:32630", True, (530000, 180000), 51.5, "plane"),
    "OSGB36 to a PROJ string with its shift": ("EPSG:4277", "+proj=longlat +datum=WGS84", False, (51.5, -0.13), 51.5,
                                               "en"),
    "a PROJ string to the British National Grid": ("+proj=longlat +datum=WGS84", "EPSG:27700", False, (-0.13, 51.5),
                                                   51.5, "plane"),
}


@pytest.mark.parametrize("name", PYPROJ_CASES)
def test_agrees_with_pyproj(name):
    source, target, always_xy, point, latitude, output = PYPROJ_CASES[name]
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", geoconv.GeoconvWarning)
        ours = geoconv.Transformer.from_crs(source, target, always_xy=always_xy).transform(*point)
    # British National Grid: pyproj's choice without OSTN15 is EPSG:1314 too.
    theirs = pyproj.Transformer.from_crs(source, target, always_xy=always_xy).transform(*point)
    assert off_metres(ours, theirs, latitude, output) < 1e-3, (ours, theirs)


def test_always_xy_swaps_both_sides():
    lat_first = geoconv.Transformer.from_crs("EPSG:4277", "EPSG:4326").transform(51.5, -0.13)
    east_first = geoconv.Transformer.from_crs("EPSG:4277", "EPSG:4326", always_xy=True).transform(-0.13, 51.5)
    assert east_first == lat_first[::-1]
    assert geoconv.Transformer("EPSG:4277", "EPSG:4326", always_xy=True).transform(-0.13, 51.5) == east_first


def test_explain_names_the_transformation():
    t = geoconv.Transformer.from_crs("EPSG:4277", "EPSG:4326")
    last = t.explain().splitlines()[-1]
    assert last.startswith("datum: datum shift by EPSG:1314 'OSGB36 to WGS 84 (6)', accuracy 2 m"), last
    # One datum, or sides written out: no shift to name, the explanation of the sides alone.
    assert "\ndatum: " not in geoconv.Transformer.from_crs("EPSG:4326", "EPSG:32633").explain()
    assert "\ndatum: " not in geoconv.Transformer("WGS-84 Gauss 6,-1,0,2 2,2", "WGS-84 UTM 6,33,0,0 2,1").explain()


def test_no_transformation_warns_and_strict_refuses():
    with pytest.warns(geoconv.GeoconvWarning, match="no transformation in the dataset between"):
        t = geoconv.Transformer.from_crs("EPSG:4490", "EPSG:4326")
    assert "no datum shift applied" in t.explain()
    with pytest.raises(ValueError, match="strict refuses"):
        geoconv.Transformer.from_crs("EPSG:4490", "EPSG:4326", strict=True)


# via, and the message that refuses it (None: taken)
VIA_CASES = {
    "EPSG:1133": None,
    1133: None,
    "EPSG:1066": "Molodensky-Badekas",
    "EPSG:5900": "Time-dependent",
    "EPSG:1314": "it joins 'Ordnance Survey of Great Britain 1936'",
    "1133": "expected the EPSG code of a transformation",
}


@pytest.mark.parametrize("via", VIA_CASES, ids=str)
def test_via(via):
    refusal = VIA_CASES[via]
    if refusal is None:
        t = geoconv.Transformer.from_crs("EPSG:4230", "EPSG:4326", via=via)
        assert "EPSG:1133 'ED50 to WGS 84 (1)'" in t.explain()
        # The EPSG operation's own pipeline in PROJ gives 40.398828200299924, -3.701218079877163.
        lat, lon = t.transform(40.4, -3.7)
        assert off_metres((lat, lon), (40.398828200299924, -3.701218079877163), 40.4, "ne") < 1e-3
    else:
        with pytest.raises(ValueError, match=refusal):
            geoconv.Transformer.from_crs("EPSG:4230", "EPSG:4326", via=via)


def test_via_needs_two_codes():
    with pytest.raises(ValueError, match="between two systems named by EPSG codes"):
        geoconv.Transformer("EPSG:4277", "WGS-84 Gauss 6,-1,0,2 2,2", via="EPSG:1314")


def test_options_are_checked():
    with pytest.raises(TypeError, match="always_xy"):
        geoconv.Transformer.from_crs("EPSG:4326", "EPSG:32633", always_xy="yes")
    with pytest.raises(TypeError, match="via"):
        geoconv.Transformer.from_crs("EPSG:4326", "EPSG:32633", via=1.5)
    with pytest.raises(TypeError, match="crs_to"):
        geoconv.Transformer.from_crs("EPSG:4326", None)


def test_codes_as_numbers_and_crs_objects():
    class Named:
        srs = "EPSG:32633"

    t = geoconv.Transformer.from_crs(4326, Named(), always_xy=True)
    assert t.source == "EPSG:4326" and t.target == "EPSG:32633" and t.always_xy
    assert t.transform(15, 52) == geoconv.Transformer.from_crs("EPSG:4326", "EPSG:32633", always_xy=True).transform(15, 52)


def test_pickle_keeps_the_options():
    t = geoconv.Transformer.from_crs("EPSG:4230", "EPSG:4326", always_xy=True, via="EPSG:1133")
    back = pickle.loads(pickle.dumps(t))
    assert back.always_xy
    assert repr(back) == repr(t) and "via='EPSG:1133'" in repr(t)
    assert back.transform(-3.7, 40.4) == t.transform(-3.7, 40.4)
    assert back.explain() == t.explain()


def test_convert_file_between_codes(tmp_path, tool):
    import subprocess
    source = tmp_path / "in.dat"
    source.write_text("-0.13,51.5\n")
    ours = tmp_path / "ours.dat"
    geoconv.convert_file(source, ours, "EPSG:4277", "EPSG:4326", always_xy=True, via=1314)
    done = subprocess.run([str(tool), "convert", "--xy", "--via", "EPSG:1314", "--from", "EPSG:4277", "--to",
                           "EPSG:4326", str(source), "-"], capture_output=True, text=True, check=True)
    assert ours.read_text() == done.stdout
    assert done.stdout.startswith("-0.131605748,51.500511142\n")
    t = geoconv.Transformer.from_crs("EPSG:4277", "EPSG:4326", always_xy=True, via=1314)
    again = tmp_path / "again.dat"
    t.convert_file(source, again)
    assert again.read_text() == done.stdout
    refused = tmp_path / "refused.dat"
    with pytest.raises(ValueError, match="strict refuses"):
        geoconv.convert_file(source, refused, "EPSG:4490", "EPSG:4326", strict=True)
    assert not refused.exists()
