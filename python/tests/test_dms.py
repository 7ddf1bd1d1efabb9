# SPDX-License-Identifier: MIT
"""geoconv.parse_dms, parse_dms_pair and format_dms: every notation both ways, the
refused texts with the library's reasons, arrays of texts and values."""

import math

import numpy as np
import pytest

import geoconv

LAT = 39 + 54 / 60 + 27.1 / 3600      # 39°54'27.1", by hand
LON = 116 + 23 / 60 + 29.5 / 3600     # 116°23'29.5"

NOTATIONS = [
    ("39°54'27.1\"N", LAT),
    ("39 54 27.1 N", LAT),
    ("39d54m27.1s", LAT),
    ("N39°54.4517'", 39 + 54.4517 / 60),
    ("-116:23:29.5", -LON),
    ("116°23′29.5″E", LON),
    ("116°23’29.5”W", -LON),
    ("39度54分27.1秒", LAT),
    ("39.9N", 39.9),
    ("-39.9S", -39.9),
    ("\u221239.9", -39.9),
]


@pytest.mark.parametrize("text,degrees", NOTATIONS)
def test_parse_dms_reads_every_notation(text, degrees):
    assert geoconv.parse_dms(text) == pytest.approx(degrees, abs=1e-12)


REFUSED = [
    ("-39N", "the sign - and the letter N contradict each other"),
    ("39°60'", "the minutes 60 are not below 60"),
    ("39°59'60\"", "the seconds 60 are not below 60"),
    ("91N", "a latitude is at most 90 degrees"),
    ("39,5", "a comma has no place in one angle"),
    ("nan", "'n' has no place in an angle"),
    ("", "an empty text is no angle"),
    ("0" * 300, "longer than 256 bytes"),
]


@pytest.mark.parametrize("text,reason", REFUSED)
def test_parse_dms_raises_the_library_reason(text, reason):
    with pytest.raises(ValueError, match="^.*" + reason.replace("(", r"\(").replace(")", r"\)")):
        geoconv.parse_dms(text)


PAIRS = [
    ("39°54'27.1\"N 116°23'29.5\"E", None, (LAT, LON)),
    ("116°23'29.5\"E 39°54'27.1\"N", None, (LAT, LON)),
    ("39 54 27.1 N, 116 23 29.5 E", None, (LAT, LON)),
    ("39 54 27.1 S 116 23 29.5 W", None, (-LAT, -LON)),
    ("116 23 29.5 39 54 27.1", "lonlat", (LAT, LON)),
    ("39.9 116.4", "latlon", (39.9, 116.4)),
]


@pytest.mark.parametrize("text,order,expected", PAIRS)
def test_parse_dms_pair(text, order, expected):
    lat, lon = geoconv.parse_dms_pair(text, order=order)
    assert (lat, lon) == pytest.approx(expected, abs=1e-12)


@pytest.mark.parametrize("text,order,reason", [
    ("116 23 29.5 39 54 27.1", None, "is ambiguous: neither angle has a hemisphere letter"),
    ("39 30 40 50", "latlon", "is ambiguous: it reads as two angles in more than one way"),
    ("39N 40S", None, r"both are latitudes \(N or S\)"),
    ("39°54'27.1\"N", None, "it holds one angle"),
])
def test_parse_dms_pair_refuses_ambiguous_texts(text, order, reason):
    with pytest.raises(ValueError, match=reason):
        geoconv.parse_dms_pair(text, order=order)


FORMATS = [
    (LAT, "dms", "lat", None, "39°54'27.10\"N"),
    (39 + 54.4517 / 60, "dm", "lat", None, "39°54.4517'N"),
    (39.907528, "d", "lat", None, "39.907528°N"),
    (LAT, "colon", None, None, "39:54:27.10"),
    (-LON, "dms", "lon", 1, "116°23'29.5\"W"),
    (-LON, "d", None, 2, "-116.39°"),
    (10 + 59 / 60 + 59.9999 / 3600, "dms", "lat", 2, "11°00'00.00\"N"),   # rounding carries
]


@pytest.mark.parametrize("value,style,axis,decimals,text", FORMATS)
def test_format_dms_and_read_back(value, style, axis, decimals, text):
    written = geoconv.format_dms(value, style, axis=axis, decimals=decimals)
    assert written == text
    places = decimals if decimals is not None else {"dms": 2, "dm": 4, "d": 6, "colon": 2}[style]
    per_degree = {"dms": 3600, "dm": 60, "d": 1, "colon": 3600}[style]
    assert geoconv.parse_dms(written) == pytest.approx(value, abs=0.5 * 10 ** -places / per_degree + 1e-12)


@pytest.mark.parametrize("call,error,reason", [
    (lambda: geoconv.format_dms(math.nan), ValueError, "not a finite number"),
    (lambda: geoconv.format_dms(90.5, axis="lat"), ValueError, "a latitude of more than 90 degrees"),
    (lambda: geoconv.format_dms(1.0, "dd"), ValueError, "invalid style 'dd'"),
    (lambda: geoconv.format_dms(1.0, axis="north"), ValueError, "invalid axis 'north'"),
    (lambda: geoconv.format_dms(1.0, decimals=10), ValueError, "from 0 to 9"),
    (lambda: geoconv.format_dms("1.0"), TypeError, "dtype"),
    (lambda: geoconv.parse_dms(39.9), TypeError, "expected a text"),
    (lambda: geoconv.parse_dms_pair("39N 116E", order="yx"), ValueError, "invalid order 'yx'"),
    (lambda: geoconv.parse_dms(["39N", 5]), TypeError, "expected a text"),
])
def test_bad_arguments(call, error, reason):
    with pytest.raises(error, match=reason):
        call()


def test_arrays_keep_their_shape_and_read_back():
    rng = np.random.default_rng(7)
    lat = rng.uniform(-90, 90, size=(3, 4))
    lon = rng.uniform(-180, 180, size=(3, 4))
    lat_texts = geoconv.format_dms(lat, "dms", "lat", decimals=4)
    lon_texts = geoconv.format_dms(lon, "dm", "lon", decimals=6)
    assert lat_texts.shape == (3, 4) and lon_texts.shape == (3, 4)
    assert lat_texts[1, 2] == geoconv.format_dms(float(lat[1, 2]), "dms", "lat", decimals=4)
    np.testing.assert_allclose(geoconv.parse_dms(lat_texts), lat, atol=0.5e-4 / 3600 + 1e-12, rtol=0)
    pairs = np.char.add(np.char.add(lon_texts, " "), lat_texts)
    back_lat, back_lon = geoconv.parse_dms_pair(pairs)
    assert back_lat.shape == (3, 4)
    np.testing.assert_allclose(back_lat, lat, atol=0.5e-4 / 3600 + 1e-12, rtol=0)
    np.testing.assert_allclose(back_lon, lon, atol=0.5e-6 / 60 + 1e-12, rtol=0)
    assert isinstance(geoconv.parse_dms("39.9N"), float)
    assert isinstance(geoconv.format_dms(np.float32(1.5)), str)


def test_parsed_angles_convert_as_numbers():
    """A pair read from text goes through a Transformer like the same numbers."""
    t = geoconv.Transformer("EPSG:4326", "WGS-84 UTM 6,50,0,0 1,1 0,0")
    lat, lon = geoconv.parse_dms_pair("39°54'27.1\"N 116°23'29.5\"E")
    assert t.transform(lat, lon) == pytest.approx(t.transform(LAT, LON), abs=1e-6)
