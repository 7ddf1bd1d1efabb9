# SPDX-License-Identifier: MIT
"""Values of the parameter file that are no number ("6,378,137" was read as 6 m, a
datum line "111,00697 ..." as the shift 111, 0, 0) are refused with the tool's message,
which names the file, the section, the key and the text; numbers written otherwise
(blanks around them, a sign, an exponent, hexadecimal) are read as the plain text."""

import pytest

import geoconv

GOOD = "[Good]\na=6378137\n1/f=298.257\n\n[Other]\na=6378245\n1/f=298.3\n\n"
LINE = "[OldToNew]\n1:Good->Other=111.00697 -94.97846 -74.97962\n"
SOURCE = "Good Gauss 6,20,0,2 1,1 0,0"
TARGET = "Other Gauss 6,20,0,2 1,1 0,0"
NUMBER = "which is no number (one number alone, blanks around it allowed)"


def write(tmp_path, name, sections, line=LINE):
    names = [s[1:s.index("]")] for s in sections.split("\n") if s.startswith("[")]
    path = tmp_path / name
    path.write_bytes(("[ellipsoid]\n" + "\n".join(names) + "\n\n" + sections + line).encode("latin-1"))
    return path


@pytest.mark.parametrize("sections, line, message", [
    ("[Good]\na=6,378,137\n1/f=298.257\n\n[Other]\na=6378245\n1/f=298.3\n\n", LINE,
     "the ellipsoid 'Good' of --from cannot be read: section [Good] of parameter file '{}': the value of 'a' is"
     " '6,378,137', " + NUMBER),
    ("[Good]\na=6378137\n1/f=298.257\n\n[Other]\na=6378\x00245\n1/f=298.3\n\n", LINE,
     "the ellipsoid 'Other' of --to cannot be read: section [Other] of parameter file '{}': the value of 'a' is"
     " '6378\\x00245', " + NUMBER),
    ("[Good]\na=6378137\n1/f=298,257\n\n[Other]\na=6378245\n1/f=298.3\n\n", LINE,
     "the ellipsoid 'Good' of --from cannot be read: section [Good] of parameter file '{}': the value of '1/f' is"
     " '298,257', " + NUMBER),
    (GOOD, "[OldToNew]\n1:Good->Other=111,00697 -94.97846 -74.97962\n",
     "the datum conversion from 'Good' to 'Other' cannot be read: section [OldToNew] of parameter file '{}': the"
     " value of '1:Good->Other' is '111,00697 -94.97846 -74.97962', which is no list of numbers (up to seven"
     " numbers separated by blanks)"),
])
def test_values_that_are_no_number_are_refused(tmp_path, sections, line, message):
    ini = write(tmp_path, "bad.ini", sections, line)
    with pytest.raises(OSError) as raised:
        geoconv.Transformer(SOURCE, TARGET, parameter_file=str(ini))
    assert str(raised.value) == message.format(ini)
    data = tmp_path / "in.dat"
    data.write_text("20512345.678,3381234.567\n")
    with pytest.raises(OSError) as raised:
        geoconv.convert_file(str(data), str(tmp_path / "out.dat"), SOURCE, TARGET, parameter_file=str(ini))
    assert str(raised.value) == message.format(ini)
    assert not (tmp_path / "out.dat").exists()
    # The file's lists (as the tool's ini commands) refuse it whole, with the value alone.
    with pytest.raises(OSError) as raised:
        geoconv.ParameterFile(str(ini))
    assert str(raised.value) == message.format(ini)[message.index("section"):]


def test_numbers_written_otherwise_convert_as_the_plain_texts(tmp_path):
    plain = geoconv.Transformer(SOURCE, TARGET, parameter_file=str(write(tmp_path, "plain.ini", GOOD)))
    other = write(tmp_path, "other.ini",
                  "[Good]\na= +6.378137e6 \n1/f=\t0x1.2a41cac083127p+8\n\n[Other]\na=6378245.0\n1/f=2.983E2\n\n",
                  "[OldToNew]\n1:Good->Other= 111.00697\t-94.97846 -74.97962 \n")
    written = geoconv.Transformer(SOURCE, TARGET, parameter_file=str(other))
    assert written.transform(20512345.678, 3381234.567) == plain.transform(20512345.678, 3381234.567)
    assert [(e.name, e.a, e.inverse_flattening) for e in geoconv.ParameterFile(str(other)).ellipsoids] == \
        [("Good", 6378137.0, 298.257), ("Other", 6378245.0, 298.3)]
