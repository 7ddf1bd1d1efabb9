# SPDX-License-Identifier: MIT
"""The coordinate reference systems of the EPSG dataset that geoconv serves, by code,
by words and by a point of their area of use, with the attributes pyproj's ``CRS``
gives them.

>>> import geoconv
>>> crs = geoconv.CRS("EPSG:4548")
>>> crs.name
'CGCS2000 / 3-degree Gauss-Kruger CM 117E'
>>> [a.direction for a in crs.axis_info]
['north', 'east']
>>> [c.srs for c in geoconv.crs_search("CGCS2000 117", limit=2)]
['EPSG:4548', 'EPSG:4527']

The registry is built into the library (no database at run time); its dataset is
``DATASET_VERSION``.
"""

from __future__ import annotations

import dataclasses
import errno
import math
import numbers
import os
from typing import List, Optional, Tuple, Union

from . import _geoconv

__all__ = ["AreaOfUse", "Axis", "CRS", "DATASET_VERSION", "crs_at", "crs_search"]

#: The EPSG dataset of the registry, e.g. "v10.076 (PROJ 9.1.1 proj.db)".
DATASET_VERSION: str = _geoconv.crs_dataset_version()

#: The most systems that crs_search and crs_at return (their ``limit``).
MAX_LIMIT = 100000


@dataclasses.dataclass(frozen=True)
class AreaOfUse:
    """Where a system is used, as the EPSG dataset gives it: a bounding box in decimal
    degrees (west greater than east where it crosses the antimeridian) and its name."""

    west: float
    south: float
    east: float
    north: float
    name: str

    @property
    def bounds(self) -> Tuple[float, float, float, float]:
        """(west, south, east, north), as pyproj's ``AreaOfUse.bounds``."""
        return (self.west, self.south, self.east, self.north)


@dataclasses.dataclass(frozen=True)
class Axis:
    """One axis of a system, in the system's order: its EPSG name ("Northing"),
    abbreviation ("X"), direction ("north"), unit ("metre"), and for the axes of a
    polar system the meridian it runs along ("90°E"; empty otherwise)."""

    name: str
    abbrev: str
    direction: str
    unit_name: str
    meridian: str = ""


def _code_of(value: object) -> int:
    if isinstance(value, CRS):
        return value.code
    if isinstance(value, bool) or not isinstance(value, (str, numbers.Integral)):
        raise TypeError(f"expected an EPSG code (str such as 'EPSG:4548', or int), got {type(value).__name__}")
    if isinstance(value, str):
        return _geoconv.crs_read_code(value)
    return int(value)


class CRS:
    """A coordinate reference system of the EPSG registry.

    value: ``"EPSG:4548"``, ``"epsg:4548"``, ``"urn:ogc:def:crs:EPSG::4548"``, ``"4548"``,
    the int ``4548`` or another CRS. Raises ValueError for a text that is no code or a
    code the registry does not hold (the registry holds the geographic 2D systems and
    the projected systems whose method geoconv serves), TypeError for any other type.

    A CRS compares equal to another of the same code, and pickles by its code.
    """

    __slots__ = ("_d", "_area", "_axes")

    def __init__(self, value: Union[str, int, "CRS"]) -> None:
        code = _code_of(value)
        self._d = _geoconv.crs_describe(code)
        west, south, east, north, name = self._d["area"]
        self._area = AreaOfUse(west, south, east, north, name)
        unit = self._d["unit_name"]
        self._axes = [Axis(n, a, d, unit, m) for n, a, d, m in self._d["axes"]]

    @classmethod
    def from_epsg(cls, code: int) -> "CRS":
        """The system of the EPSG code, as pyproj's ``CRS.from_epsg``."""
        if isinstance(code, bool) or not isinstance(code, numbers.Integral):
            raise TypeError(f"expected an EPSG code (int), got {type(code).__name__}")
        return cls(int(code))

    @property
    def code(self) -> int:
        """The EPSG code, 4548."""
        return self._d["code"]

    @property
    def srs(self) -> str:
        """The code as a side is named by it, "EPSG:4548"."""
        return f"EPSG:{self.code}"

    def to_epsg(self) -> int:
        """The EPSG code, as pyproj's ``CRS.to_epsg``."""
        return self.code

    @property
    def name(self) -> str:
        """EPSG's name: "CGCS2000 / 3-degree Gauss-Kruger CM 117E"."""
        return self._d["name"]

    @property
    def type_name(self) -> str:
        """"Projected CRS" or "Geographic 2D CRS"."""
        return self._d["type_name"]

    @property
    def is_projected(self) -> bool:
        return self._d["projected"]

    @property
    def is_geographic(self) -> bool:
        return not self._d["projected"]

    @property
    def area_of_use(self) -> AreaOfUse:
        return self._area

    @property
    def axis_info(self) -> List[Axis]:
        """The axes in EPSG's order (EPSG:4326: latitude, then longitude)."""
        return list(self._axes)

    @property
    def datum_name(self) -> str:
        return self._d["datum_name"]

    @property
    def ellipsoid_name(self) -> str:
        return self._d["ellipsoid_name"]

    @property
    def prime_meridian(self) -> float:
        """The prime meridian, degrees east of Greenwich (Paris: 2.33722917)."""
        return self._d["prime_meridian_degrees"]

    @property
    def prime_meridian_name(self) -> str:
        """EPSG's name of the prime meridian ("Greenwich", "Paris")."""
        return self._d["prime_meridian_name"]

    @property
    def method_name(self) -> Optional[str]:
        """EPSG's name of the projection method ("Transverse Mercator"); None for a
        geographic system."""
        return self._d["method_name"] if self._d["projected"] else None

    @property
    def parameters(self) -> List[Tuple[str, str]]:
        """The method's parameters as the argument string's parameter token writes
        them: (key, value) pairs such as ("lon_0", "117"), degrees and metres."""
        return list(self._d["parameters"])

    @property
    def geodetic_crs(self) -> "CRS":
        """The base geographic 2D system (the system itself when it is one)."""
        return self if self._d["base_code"] == self.code else CRS(self._d["base_code"])

    def to_argv(self, parameter_file: Optional[str] = None) -> str:
        """The argument string the system stands for as a side of a Transformer with
        parameter_file (None: the built-in default content): a Chinese Gauss-Kruger
        zone names the file's section of its ellipsoid where the file holds one."""
        if parameter_file is None:
            return self._d["argv"]
        path = os.fsdecode(os.fspath(parameter_file))
        if not os.path.isfile(path):
            raise FileNotFoundError(errno.ENOENT, os.strerror(errno.ENOENT), path)
        return _geoconv.crs_describe(self.code, path)["argv"]

    def to_proj4(self) -> Optional[str]:
        """The PROJ string the system equals, with its axis order (``+axis``) where it
        is not east, north; None where PROJ cannot express the side."""
        return self._d["proj_string"]

    def __eq__(self, other: object) -> bool:
        if not isinstance(other, CRS):
            return NotImplemented
        return self.code == other.code

    def __hash__(self) -> int:
        return hash(("geoconv.CRS", self.code))

    def __reduce__(self):
        return (CRS, (self.code,))

    def __repr__(self) -> str:
        return f"<geoconv.CRS EPSG:{self.code}: {self.name}>"

    def __str__(self) -> str:
        return self.srs


def _limit(value: object) -> int:
    if isinstance(value, bool) or not isinstance(value, numbers.Integral):
        raise TypeError(f"limit: expected a whole number, got {type(value).__name__}")
    number = int(value)
    if number < 1 or number > MAX_LIMIT:
        raise ValueError(f"invalid value {number} for limit: expected a whole number from 1 to {MAX_LIMIT}")
    return number


def crs_search(words: str, limit: int = 20) -> List[CRS]:
    """The systems whose name, code or area of use contain every word (letter case
    ignored; a number also matches a zone number or a central meridian), best match
    first, at most limit of them; an empty list when none matches. As ``geoconv crs
    search``: ``crs_search("UTM 33N")[0]`` is EPSG:32633."""
    if not isinstance(words, str):
        raise TypeError(f"words: expected a str, got {type(words).__name__}")
    if not words.strip():
        raise ValueError("words: expected a text to look for, e.g. 'CGCS2000 117'")
    return [CRS(code) for code in _geoconv.crs_search(words, _limit(limit))]


def crs_at(longitude: float, latitude: float, limit: int = 20) -> List[CRS]:
    """The systems whose area of use holds the point (decimal degrees), the most
    specific (smallest area) first, at most limit of them, as ``geoconv crs at``.
    ValueError for a point outside longitudes -180 to 180 and latitudes -90 to 90."""
    lon, lat = (float(v) if isinstance(v, numbers.Real) and not isinstance(v, bool) else None
                for v in (longitude, latitude))
    if lon is None or lat is None:
        raise TypeError("longitude, latitude: expected real numbers")
    if not (math.isfinite(lon) and math.isfinite(lat) and abs(lon) <= 180 and abs(lat) <= 90):
        raise ValueError(f"the point {longitude!r}, {latitude!r} lies outside longitudes -180 to 180 and "
                         "latitudes -90 to 90 degrees")
    return [CRS(code) for code in _geoconv.crs_at(lon, lat, _limit(limit))]
