# SPDX-License-Identifier: MIT
"""Pickling, the text data file conversion, the parameter file and the angle helpers."""

import errno
import json
import multiprocessing
import os
import pickle
import shutil
import subprocess
import sys
import tempfile
import threading

import numpy as np
import pytest

import geoconv

GEO = "China-1980 Gauss 6,-1,0,2 2,2"
PLANE = "China-1980 Gauss 6,20,0,2 2,1"


@pytest.fixture
def private_temp(tmp_path, monkeypatch):
    """A temporary folder of this test alone, for the module (which asks TMPDIR each time
    it makes a file), the tool and Python: files of other runs on the machine never show."""
    folder = tmp_path / "temp"
    folder.mkdir()
    monkeypatch.setenv("TMPDIR", str(folder))
    monkeypatch.setattr(tempfile, "tempdir", str(folder))
    return folder


def temporary_ini_files(folder):
    return {name for name in os.listdir(folder) if name.startswith("geoconv-")}


def convert_in_worker(payload):
    transformer, lat, lon = pickle.loads(payload)
    return transformer.transform(lat, lon, threads=2)


def test_pickle_carries_the_parameter_file(tmp_path, data_dir, private_temp):
    ini = tmp_path / "own.ini"
    shutil.copy(data_dir / "projection_datum.ini", ini)
    t = geoconv.Transformer("WGS-84 Gauss 6,-1,0,2 2,2", "China-1954 Gauss 6,20,0,2 2,1", ini)
    lat, lon = np.linspace(25, 35, 101), np.linspace(114, 120, 101)
    expected = t.transform(lat, lon)
    payload = pickle.dumps(t)
    same = pickle.loads(payload)                    # where the file still holds the content
    assert repr(same) == repr(t) and same.explain() == t.explain() and same.parameter_file == str(ini)
    ini.unlink()
    u = pickle.loads(payload)
    assert temporary_ini_files(private_temp) == set()
    assert u.parameter_file is None and "in no file here" in repr(u)
    assert u.explain() == t.explain().replace(f"parameter file '{ini}'", PICKLED)
    for got, want in zip(u.transform(lat, lon), expected):
        np.testing.assert_array_equal(got, want)
    # and in another process, which never saw the file
    context = multiprocessing.get_context("spawn")
    with context.Pool(1) as pool:
        result = pool.apply(convert_in_worker, (pickle.dumps((t, lat, lon)),))
    for got, want in zip(result, expected):
        np.testing.assert_array_equal(got, want)


PICKLED = "the parameter file content pickled with the transformer"


def test_unpickling_takes_what_the_object_says_from_its_content(tmp_path, data_dir, private_temp):
    ini = tmp_path / "own.ini"
    shutil.copy(data_dir / "projection_datum.ini", ini)
    twin = tmp_path / "twin.ini"                    # the same bytes under another name
    shutil.copy(ini, twin)
    other = tmp_path / "other.ini"                  # other bytes: the built-in default's
    other.write_bytes(geoconv.ParameterFile().content)
    source, target = "WGS-84 Gauss 6,-1,0,2 2,2", "China-1954 Gauss 6,20,0,2 2,1"
    t = geoconv.Transformer(source, target, ini)
    content_only = t.explain().replace(f"parameter file '{ini}'", PICKLED)
    built_in = geoconv.Transformer(GEO, PLANE)
    # parameter_file and content as pickled -> (parameter_file, explain()) of the unpickled object
    cases = [
        (t, str(ini), None, (str(ini), t.explain())),
        (t, str(twin), None, (str(twin), geoconv.Transformer(source, target, twin).explain())),
        (t, str(other), None, (None, content_only)),                # a file of other bytes
        (t, str(tmp_path / "gone.ini"), None, (None, content_only)),
        (t, str(tmp_path), None, (None, content_only)),            # a folder
        (t, None, None, (None, content_only)),                     # the tool's search finds other bytes
        (built_in, None, None, (None, built_in.explain())),        # ... or these
        (built_in, str(other), None, (str(other), geoconv.Transformer(GEO, PLANE, other).explain())),
        (t, str(ini), {"explanation": "forged\n", "file": "parameter file 'forged.ini'"}, (str(ini), t.explain())),
        (t, str(other), {"explanation": "forged\n", "file": "parameter file 'forged.ini'"}, (None, content_only)),
    ]
    lat, lon = np.linspace(25, 35, 11), np.linspace(114, 120, 11)
    for original, path, forged, (want_path, want_explanation) in cases:
        state = dict(original.__getstate__(), parameter_file=path, **(forged or {}))
        u = geoconv.Transformer.__new__(geoconv.Transformer)
        u.__setstate__(state)
        assert (u.parameter_file, u.explain()) == (want_path, want_explanation), (path, forged)
        assert "forged" not in u.explain() + repr(u)
        for got, want in zip(u.transform(lat, lon), original.transform(lat, lon)):
            np.testing.assert_array_equal(got, want)
    assert temporary_ini_files(private_temp) == set()
    for key, value, error in [("parameter_file", 3, "parameter_file: expected a path"),
                              ("content", "text", "content: expected the parameter file's bytes"),
                              ("source", None, "source: expected an argument string")]:
        with pytest.raises(TypeError, match=error):
            geoconv.Transformer.__new__(geoconv.Transformer).__setstate__(dict(t.__getstate__(), **{key: value}))


@pytest.mark.filterwarnings("ignore::geoconv.GeoconvWarning")
def test_messages_name_the_file_as_the_transformer_does(tmp_path, data_dir):
    # The conversion reads a transformer's content from a private file, gone by the time
    # a message is read: its messages name the file as explain() does.
    ini = tmp_path / "own.ini"
    shutil.copy(data_dir / "projection_datum.ini", ini)
    source, target = "China-1954 Gauss 6,20,0,2 1,1 0,0", "WGS-84 Gauss 6,20,0,2 2,2 0,0"
    statement = tmp_path / "statement.dat"
    statement.write_text("PROJECTION\nAiry Gauss 6,20,0,2 1,1 0,0\nPOINT P1 3381234.567,512345.678\n")
    built_in = geoconv.Transformer(source, target)
    own = geoconv.Transformer(source, target, ini)
    payload = pickle.dumps(own)
    ini.unlink()
    # transformer, the name in its messages, the name in those of its state unpickled (own.ini gone)
    cases = [(built_in, "the built-in default parameter file", "the built-in default parameter file"),
             (own, f"parameter file '{ini}'", PICKLED), (pickle.loads(payload), PICKLED, PICKLED)]
    for transformer, name, unpickled in cases:
        with pytest.raises(ValueError) as raised:
            transformer.convert_file(statement, tmp_path / "out.dat")
        assert f"unknown ellipsoid 'Airy' in the PROJECTION statement of '{statement}', line 2: {name} has no " \
               "section" in str(raised.value)
        state = dict(transformer.__getstate__(), source="Airy Gauss 6,20,0,2 1,1")
        with pytest.raises(ValueError, match=f"unknown ellipsoid 'Airy' in --from: {unpickled} has no section"):
            geoconv.Transformer.__new__(geoconv.Transformer).__setstate__(state)
    assert not (tmp_path / "out.dat").exists()


def test_pickle_of_the_built_in_default():
    t = geoconv.Transformer(GEO, PLANE)
    u = pickle.loads(pickle.dumps(t, protocol=pickle.HIGHEST_PROTOCOL))
    assert u.transform(30.0, 117.0) == t.transform(30.0, 117.0)
    assert "the built-in default parameter file" in u.explain()


def run_tool(tool, *args):
    return subprocess.run([str(tool), *args], capture_output=True, text=True)


@pytest.mark.parametrize("args_file, digits", [("survey.args", None), ("survey.args", 3)])
def test_file_conversion_equals_the_tool(tool, examples_dir, tmp_path, args_file, digits):
    lines = (examples_dir / args_file).read_text().splitlines()
    sides = dict(line.split("=", 1) for line in lines if line.startswith("--"))
    source, target = sides["--from"], sides["--to"]
    extra = [] if digits is None else ["--digits", str(digits)]
    by_tool = tmp_path / "tool.out"
    done = run_tool(tool, "convert", "-q", "--from", source, "--to", target, *extra,
                    str(examples_dir / "survey.dat"), str(by_tool))
    assert done.returncode == 0, done.stderr
    fractions = []
    by_module = tmp_path / "module.out"
    geoconv.convert_file(examples_dir / "survey.dat", by_module, source, target, digits=digits,
                         progress=fractions.append)
    assert by_module.read_bytes() == by_tool.read_bytes()
    assert fractions and fractions == sorted(fractions) and fractions[-1] == 1.0
    assert sorted(os.listdir(tmp_path)) == ["module.out", "tool.out"]


def test_file_conversion_errors(tmp_path, examples_dir):
    data = examples_dir / "survey.dat"
    out = tmp_path / "out.dat"
    with pytest.raises(FileNotFoundError):
        geoconv.convert_file(tmp_path / "missing.dat", out, GEO, PLANE)
    with pytest.raises(IsADirectoryError):
        geoconv.convert_file(data, tmp_path, GEO, PLANE)
    with pytest.raises(FileNotFoundError):
        geoconv.convert_file(data, tmp_path / "no" / "out.dat", GEO, PLANE)
    copy = tmp_path / "copy.dat"
    shutil.copy(data, copy)
    with pytest.raises(ValueError, match="refusing to overwrite input file"):
        geoconv.convert_file(copy, copy, GEO, PLANE)
    with pytest.raises(ValueError, match="unrecognised projection type"):
        geoconv.convert_file(data, out, "80 Polar", PLANE)
    with pytest.raises(ValueError, match="invalid value 21 for digits"):
        geoconv.convert_file(data, out, GEO, PLANE, digits=21)
    with pytest.raises(TypeError, match="progress"):
        geoconv.convert_file(data, out, GEO, PLANE, progress=3)
    assert sorted(os.listdir(tmp_path)) == ["copy.dat"]


@pytest.mark.parametrize("name, ending", [("kept.dat/", "/"), ("missing.dat/", "/"), ("kept.dat/.", "/.")])
def test_an_output_name_ending_in_a_slash_names_a_folder(tmp_path, examples_dir, name, ending):
    (tmp_path / "kept.dat").write_text("old\n")
    with pytest.raises(OSError, match=f"its name ends in '{ending}', which names a folder, not a file"):
        geoconv.convert_file(examples_dir / "survey.dat", f"{tmp_path}/{name}", GEO, PLANE)
    assert sorted(os.listdir(tmp_path)) == ["kept.dat"] and (tmp_path / "kept.dat").read_text() == "old\n"


def test_a_failing_progress_callback_leaves_no_output(tmp_path, examples_dir):
    out = tmp_path / "out.dat"
    out.write_text("old\n")

    def stop(fraction):
        raise KeyboardInterrupt

    with pytest.raises(KeyboardInterrupt):
        geoconv.convert_file(examples_dir / "survey.dat", out, "80 Gauss 6,20,0,2 1,1", GEO, progress=stop)
    assert out.read_text() == "old\n"
    assert os.listdir(tmp_path) == ["out.dat"]


STATEMENT = "PROJECTION\nChina-1980 Gauss 6,-1,0,2 2,2\n"


@pytest.mark.parametrize("jobs", [1, 2, None])
@pytest.mark.parametrize("text", ["", "36.5,117.25\n" + STATEMENT, STATEMENT, "36.5,117.25\n" * 3],
                         ids=["empty", "statement at the end", "statement alone", "data at the end"])
def test_progress_one_comes_once_before_the_output_is_replaced(tmp_path, text, jobs):
    data = tmp_path / "in.dat"
    data.write_text(text)
    out = tmp_path / "out.dat"
    fractions = []
    geoconv.convert_file(data, out, GEO, GEO, jobs=jobs, progress=fractions.append)
    assert fractions.count(1.0) == 1 and fractions[-1] == 1.0 and fractions == sorted(fractions)
    expected = out.read_bytes()

    out.write_text("old\n")
    seen = []

    def stop_at_the_end(fraction):
        seen.append(out.read_text())
        if fraction == 1.0:
            raise KeyboardInterrupt

    with pytest.raises(KeyboardInterrupt):
        geoconv.convert_file(data, out, GEO, GEO, jobs=jobs, progress=stop_at_the_end)
    assert out.read_text() == "old\n" and set(seen) == {"old\n"}
    assert sorted(os.listdir(tmp_path)) == ["in.dat", "out.dat"]
    geoconv.convert_file(data, out, GEO, GEO, jobs=jobs)
    assert out.read_bytes() == expected


@pytest.mark.parametrize("jobs", [1, 3])
def test_progress_of_an_input_that_grows_stays_within_one(tmp_path, jobs):
    data = tmp_path / "in.dat"
    data.write_text("36.5,117.25\n" * 200000)         # more than the readers take ahead
    fractions = []

    def grow(fraction):
        if not fractions:
            with open(data, "a") as more:
                more.write("36.5,117.25\n" * 5000)
        fractions.append(fraction)

    geoconv.convert_file(data, tmp_path / "out.dat", GEO, GEO, jobs=jobs, progress=grow)
    assert (tmp_path / "out.dat").read_bytes().count(b"\n") == 205000 + 2
    assert fractions == sorted(fractions) and 0 <= fractions[0] and fractions.count(1.0) == 1
    assert fractions[-1] == 1.0


def test_messages_escape_control_bytes_and_bytes_that_are_no_utf8(tmp_path):
    data = tmp_path / "in.dat"
    data.write_bytes(b"36.5\x00x 1\n36.5\xff,1\n")
    with pytest.warns(geoconv.GeoconvWarning) as caught:
        geoconv.convert_file(data, tmp_path / "out.dat", GEO, GEO)
    text = str(caught[0].message)
    assert "('36.5\\x00x': '\\x00' after the number 36.5" in text
    assert "('36.5\\xFF,1': '\\xFF' after the number 36.5" in text
    assert "\x00" not in text
    data.write_bytes(b"PROJECTION\nChina-1980 Po\x1b[2Jlar\xff 6\n")
    with pytest.raises(ValueError, match=r"unrecognised projection type 'Po\\x1B\[2Jlar\\xFF'"):
        geoconv.convert_file(data, tmp_path / "out.dat", GEO, GEO)
    # The package's own messages quote as the library's do.
    with pytest.raises(KeyError) as missing:
        geoconv.ParameterFile().show("zz\x1b[2J\x00")
    assert missing.value.args[0].startswith("no ellipsoid named 'zz\\x1B[2J\\x00' in ")
    odd = tmp_path / os.fsdecode(b"in\x01\xff.dat")
    odd.write_text("36.5,117\n")
    with pytest.raises(ValueError, match=r"input file '.*in\\x01\\xFF\.dat': input and output"):
        geoconv.convert_file(odd, odd, GEO, GEO)


def test_the_package_states_the_tools_version(tool):
    # The first line; the second names the EPSG dataset of the registry.
    assert run_tool(tool, "--version").stdout.splitlines()[0] == f"geoconv {geoconv.__version__}"


def test_parameter_file_lookups(tool, tmp_path):
    p = geoconv.ParameterFile()
    assert p.path is None
    listed = run_tool(tool, "ini", "list").stdout
    assert f"Ellipsoids ({len(p.ellipsoids)})" in listed
    assert f"Datum conversions ({len(p.conversions)})" in listed
    assert [e.name for e in p.ellipsoids][:2] == ["China-1954", "China-1967"]
    wgs = p.find(6378137, 298.257223563)
    assert wgs.name == "WGS-84" and wgs.date == "1984"
    assert p.find(6378137.0, b=wgs.b).name == "WGS-84"
    nearest = run_tool(tool, "ini", "find", "--a", "6378000", "--rf", "300").stdout.splitlines()[1].split()[0]
    assert p.find(6378000, 300.0).name == nearest == "Krasovsky"
    assert p.find(6378137, 298.257223563, filter="nothing") is None
    with pytest.raises(ValueError, match="one of inverse_flattening and b"):
        p.find(6378137)
    assert p.show("wgs-84") == wgs
    with pytest.warns(geoconv.GeoconvWarning, match="nearest name"):
        near = p.show("WGS")
    assert near.name.startswith("WGS")
    with pytest.raises(KeyError, match="no ellipsoid named"):
        p.show("Nowhere-1900")
    assert {c.target for c in p.conversions_of("China-1954")} >= {"China-1980"}
    # written and read back; the tool reads what was written
    path = tmp_path / "copy.ini"
    p.write(path)
    again = geoconv.ParameterFile(path)
    assert again.ellipsoids == p.ellipsoids and again.conversions == p.conversions
    assert run_tool(tool, "ini", "list", str(path)).stdout == listed
    with pytest.raises(FileNotFoundError):
        geoconv.ParameterFile(tmp_path / "missing.ini")
    empty = tmp_path / "empty.ini"
    empty.write_text("")
    with pytest.raises(ValueError, match="holds no entries"):
        geoconv.ParameterFile(empty)
    with pytest.raises(IsADirectoryError):
        p.write(tmp_path)


def test_angle_helpers():
    assert geoconv.dms_to_degrees(1173000.0) == 117.5
    assert geoconv.degrees_to_dms(117.5) == 1173000.0
    np.testing.assert_array_equal(geoconv.dms_to_degrees(np.array([1173000.0, -301530.0])), [117.5, -(30 + 15 / 60 + 30 / 3600)])
    assert isinstance(geoconv.degrees_to_dms([1.5, 2.25]), np.ndarray)
    assert geoconv.dms_text(117.5, 3) == "1173000.000"
    assert geoconv.dms_text(-0.5, 0) == "-003000"
    with pytest.raises(ValueError, match="digits"):
        geoconv.dms_text(1.0, -1)


def test_an_unpickled_transformer_converts_files_without_its_parameter_file(tool, tmp_path, examples_dir, data_dir,
                                                                            private_temp):
    ini = tmp_path / "own.ini"
    shutil.copy(data_dir / "projection_datum.ini", ini)
    source, target = "China-1954 Gauss 6,20,0,2 1,1 0,0", "WGS-84 Gauss 6,20,0,2 2,2 0,0"
    # The example without its PROJECTION statement, whose China-1980 this file lacks (the
    # tool refuses a statement naming an ellipsoid the parameter file does not hold).
    survey = tmp_path / "survey.dat"
    survey.write_bytes(b"".join((examples_dir / "survey.dat").read_bytes().splitlines(keepends=True)[2:]))
    by_tool = tmp_path / "tool.out"
    done = run_tool(tool, "convert", "-q", "--ini", str(ini), "--from", source, "--to", target,
                    str(survey), str(by_tool))
    assert done.returncode == 0, done.stderr
    payload = pickle.dumps(geoconv.Transformer(source, target, ini))
    ini.unlink()
    pickle.loads(payload).convert_file(survey, tmp_path / "module.out")
    assert (tmp_path / "module.out").read_bytes() == by_tool.read_bytes()
    assert temporary_ini_files(private_temp) == set()


FILE_SOURCE, FILE_TARGET = "China-1980 Gauss 6,20,0,2 1,1 0,0", "China-1980 Gauss 6,20,0,2 2,2 0,0"


def test_file_conversion_holds_the_file_as_the_tool_does(tool, tmp_path):
    bad = tmp_path / "bad.dat"
    bad.write_text("LAYER a\nPOINT P1 20512345.678,3381234.567,45.210 ok\nPOINT P2 21700000,3381234.567 far\n"
                   "ELEV 45.2\n")
    statement = tmp_path / "statement.dat"
    statement.write_text("PROJECTION\nChina-1980 Polar 6,20\nPOINT P1 20512345.678,3381234.567\n")
    by_tool = tmp_path / "tool.out"
    done = run_tool(tool, "convert", "-q", "--from", FILE_SOURCE, "--to", FILE_TARGET, str(bad), str(by_tool))
    assert done.returncode == 1 and "written all the same" in done.stderr
    # a tuple that is no coordinate: written all the same, then the error; a lone number: a warning
    out = tmp_path / "module.out"
    with pytest.warns(geoconv.GeoconvWarning, match=r"1 line of numbers was not wholly converted: line 4 \('45.2'"):
        with pytest.raises(ValueError, match="1 tuple converted to values that are no coordinate .* line 3: the point lies"):
            geoconv.convert_file(bad, out, FILE_SOURCE, FILE_TARGET)
    assert out.read_bytes() == by_tool.read_bytes()
    # strict, and a PROJECTION statement the tool refuses: nothing written
    for path, kwargs, message in [(bad, {"strict": True}, "line 3: the point lies"),
                                  (statement, {}, "unrecognised projection type 'Polar' in the PROJECTION statement")]:
        target = tmp_path / "stopped.out"
        with pytest.raises(ValueError, match=message + ".*nothing written"):
            geoconv.convert_file(path, target, FILE_SOURCE, FILE_TARGET, **kwargs)
        assert not target.exists()
        tool_says = run_tool(tool, "convert", "-q", "--strict", "--from", FILE_SOURCE, "--to", FILE_TARGET, str(path),
                             str(target))
        assert tool_says.returncode == 1 and not target.exists()


@pytest.mark.parametrize("jobs", [1, 3])
def test_tuples_cut_from_their_tokens_are_told_and_a_stop_says_what_was_written(tool, tmp_path, jobs):
    cut = tmp_path / "cut.dat"
    cut.write_text("36.5,117.25\n36.5,117,1,2,3\n36.5,117;5\n")
    with pytest.warns(geoconv.GeoconvWarning, match=r"2 lines of numbers were not wholly converted: line 2 .*line 3"):
        geoconv.convert_file(cut, tmp_path / "cut.out", GEO, GEO, jobs=jobs)
    with pytest.raises(ValueError, match=r"line 2: numbers not wholly converted \('36.5,117,1,2,3'.*nothing written"):
        geoconv.convert_file(cut, tmp_path / "strict.out", GEO, GEO, strict=True, jobs=jobs)
    assert not (tmp_path / "strict.out").exists()
    # An output written directly keeps the lines before the stop, and the message says so.
    fifo = tmp_path / "fifo"
    os.mkfifo(fifo)
    got = []
    reader = threading.Thread(target=lambda: got.append(open(fifo, "rb").read()))
    reader.start()
    with pytest.raises(ValueError, match=r"ends after line 1: [0-9]+ bytes? written"):
        geoconv.convert_file(cut, fifo, GEO, GEO, strict=True, jobs=jobs)
    reader.join()
    assert got[0].count(b"\n") == 1


def test_tuples_after_a_statement_are_checked_by_its_side(tmp_path):
    # 3.9 degrees east of zone 20's meridian before the statement, of zone 21's after it:
    # 9.9 degrees from the output's, on one thread and on several
    path = tmp_path / "statement.dat"
    path.write_text("POINT A 880000,3320000\nPROJECTION\nChina-1980 Gauss 6,21,0,0 1,1 0,0\n"
                    "POINT B 880000,3320000\n")
    side = "China-1980 Gauss 6,20,0,0 1,1 0,0"
    for jobs in (1, 4):
        with pytest.raises(ValueError, match="1 tuple converted .* line 4: the point lies 9.9[0-9]* degrees from the "
                                             "central meridian of zone 20"):
            geoconv.convert_file(path, tmp_path / "out.dat", side, side, jobs=jobs)


def test_fixed_decimals_equal_the_tool(tool, tmp_path, examples_dir):
    by_tool = tmp_path / "tool.out"
    done = run_tool(tool, "convert", "-q", "--fixed", "--digits", "4", "--from", FILE_SOURCE, "--to", FILE_TARGET,
                    str(examples_dir / "survey.dat"), str(by_tool))
    assert done.returncode == 0, done.stderr
    geoconv.convert_file(examples_dir / "survey.dat", tmp_path / "module.out", FILE_SOURCE, FILE_TARGET, digits=4,
                         fixed=True)
    assert (tmp_path / "module.out").read_bytes() == by_tool.read_bytes()


def test_file_conversion_on_threads_equals_the_tool(tool, tmp_path, examples_dir):
    # A file of several chunks (the conversion cuts about 256 KiB each), with a PROJECTION
    # statement, NEW blocks and a tuple that is no coordinate in every repetition.
    survey = (examples_dir / "survey.dat").read_text()
    big = tmp_path / "big.dat"
    big.write_text((survey + "POINT FAR 21700000,3381234.567 far\n") * 4000)
    assert big.stat().st_size > 6 * 256 * 1024
    for jobs in (1, 3, 8):
        by_tool = tmp_path / f"tool-{jobs}.out"
        done = run_tool(tool, "convert", "-q", "--jobs", str(jobs), "--from", FILE_SOURCE, "--to", FILE_TARGET,
                        str(big), str(by_tool))
        assert done.returncode == 1 and "4000 tuples converted to values that are no coordinate" in done.stderr
    reference = (tmp_path / "tool-1.out").read_bytes()
    assert all((tmp_path / f"tool-{jobs}.out").read_bytes() == reference for jobs in (3, 8))
    messages = set()
    for jobs in (None, 1, 2, 3, 8):
        out = tmp_path / "module.out"
        fractions = []
        with pytest.raises(ValueError, match="4000 tuples converted") as raised:
            geoconv.convert_file(big, out, FILE_SOURCE, FILE_TARGET, jobs=jobs, progress=fractions.append)
        messages.add(str(raised.value))
        assert out.read_bytes() == reference, jobs
        assert fractions == sorted(fractions) and fractions[-1] == 1.0
        out.unlink()
    assert len(messages) == 1
    t = geoconv.Transformer(FILE_SOURCE, FILE_TARGET)
    with pytest.raises(ValueError, match="4000 tuples converted"):
        t.convert_file(big, tmp_path / "transformer.out", jobs=4)
    assert (tmp_path / "transformer.out").read_bytes() == reference
    for bad, error in [(-1, ValueError), (geoconv.MAX_JOBS + 1, ValueError), (2.0, TypeError)]:
        with pytest.raises(error, match="jobs"):
            geoconv.convert_file(big, tmp_path / "none.out", FILE_SOURCE, FILE_TARGET, jobs=bad)
    assert not (tmp_path / "none.out").exists()


# Writes that fail, as the module and the tool report them: the module's OSError carries
# the system's errno and text (its subclass chosen by errno, as Python's own), the one
# the tool prints, and leaves nothing behind.
WRITE_FAILURES = r"""
import json, os, subprocess, sys
import geoconv
tool, data, folder = sys.argv[1:4]
source, target = "China-1980 Gauss 6,-1,0,2 2,2", "China-1980 Gauss 6,20,0,2 2,1"
found = []
for output in [os.path.join(folder, "out.dat"), "/proc/sys/out.dat"]:
    try:
        geoconv.convert_file(data, output, source, target)
        raised = None
    except OSError as error:
        raised = [type(error).__name__, error.errno, error.strerror, error.filename]
    done = subprocess.run([tool, "convert", "-q", "--from", source, "--to", target, data, output],
                          capture_output=True, text=True)
    found.append(["convert", raised, done.returncode, done.stderr.strip()])
try:
    geoconv.ParameterFile().write(os.path.join(folder, "p.ini"))
    raised = None
except OSError as error:
    raised = [type(error).__name__, error.errno, error.strerror, error.filename]
done = subprocess.run([tool, "ini", "create", "--force", os.path.join(folder, "p.ini")], capture_output=True, text=True)
found.append(["ini", raised, done.returncode, done.stderr.strip()])
print(json.dumps(found))
"""


def check_write_failures(found, folder):
    assert len(found) == 3
    for what, raised, tool_code, tool_says in found:
        if raised is None:                          # written by both (a folder that root may write)
            assert tool_code == 0, (what, tool_says)
            continue
        name, number, text, filename = raised
        reason = os.strerror(number)
        assert tool_code == 1 and tool_says.endswith(f": {reason}"), (what, raised, tool_says)
        assert text.startswith(reason) and filename.startswith((str(folder), "/proc/sys"))
        assert name == type(OSError(number, reason)).__name__
    assert [n for n in os.listdir(folder) if n not in ("out.dat", "p.ini")] == []


def test_a_failed_write_gives_the_systems_reason(tool, tmp_path, examples_dir):
    script = tmp_path / "write_failures.py"
    script.write_text(WRITE_FAILURES)
    data = str(examples_dir / "survey.dat")
    # a folder that its owner may not write (root may: then both write)
    locked = tmp_path / "locked"
    locked.mkdir()
    locked.chmod(0o500)
    try:
        done = subprocess.run([sys.executable, str(script), str(tool), data, str(locked)], capture_output=True,
                              text=True)
        assert done.returncode == 0, done.stderr
        check_write_failures(json.loads(done.stdout), locked)
    finally:
        locked.chmod(0o700)
    # a read-only file system: a tmpfs mounted read-only in a mount namespace of its own
    if not shutil.which("unshare"):
        pytest.skip("no unshare for a read-only file system")
    readonly = tmp_path / "readonly"
    readonly.mkdir()
    command = (f"mount -t tmpfs -o ro tmpfs '{readonly}' || exit 99; "
               f"exec '{sys.executable}' '{script}' '{tool}' '{data}' '{readonly}'")
    done = subprocess.run(["unshare", "-rm", "sh", "-c", command], capture_output=True, text=True)
    if done.returncode == 99 or "unshare" in done.stderr:
        pytest.skip(f"no mount namespace here: {done.stderr.strip()}")
    assert done.returncode == 0, done.stderr
    found = json.loads(done.stdout)
    check_write_failures(found, readonly)
    assert [raised[:2] for _, raised, _, _ in found] == [["OSError", errno.EROFS], ["FileNotFoundError", errno.ENOENT],
                                                        ["OSError", errno.EROFS]]


def test_parameter_file_named_by_the_environment(tmp_path, monkeypatch, data_dir):
    """GEOCONV_PARAMETER_FILE names the parameter file where no path is given (a path
    given comes first); a file it names that cannot be read is an error, not the default."""
    ini = data_dir / "projection_datum.ini"
    monkeypatch.setenv("GEOCONV_PARAMETER_FILE", str(ini))
    assert geoconv.ParameterFile().path == str(ini)
    t = geoconv.Transformer("WGS-84 Gauss 6,-1,0,2 2,2", "54 Gauss 6,20,0,2 2,1")
    assert f"parameter file '{ini}'" in t.explain()
    other = tmp_path / "other.ini"
    shutil.copy(ini, other)
    assert geoconv.ParameterFile(other).path == str(other)
    missing = tmp_path / "missing.ini"
    monkeypatch.setenv("GEOCONV_PARAMETER_FILE", str(missing))
    with pytest.raises(OSError, match="named by GEOCONV_PARAMETER_FILE"):
        geoconv.Transformer(GEO, PLANE)
    monkeypatch.setenv("GEOCONV_PARAMETER_FILE", "")
    assert geoconv.ParameterFile().path is None                 # the built-in default


def test_convert_file_warns_of_packed_degrees_as_the_tool(tmp_path, tool):
    """The file report is the tool's: the first value of a packed DMS input side that looks
    like degrees written DDD.MMSSsss is told once, with its line, by the tool and the package."""
    source, target = "WGS-84 Gauss 6,-1,0,0 2,0 0,0", "WGS-84 Gauss 6,-1,0,2 2,2 0,0"
    data = tmp_path / "dms.dat"
    data.write_text("POINT A 301530,1172045\nPOINT B 30.1530,117.2045\nPOINT C 31.1530,117.2045\n")
    by_tool = tmp_path / "tool.out"
    done = run_tool(tool, "convert", "-q", "--from", source, "--to", target, str(data), str(by_tool))
    assert done.returncode == 0
    told = [line for line in done.stderr.splitlines() if "only the first such value is reported" in line]
    assert len(told) == 1 and f"'{data}', line 2: " in told[0]
    out = tmp_path / "module.out"
    with pytest.warns(geoconv.GeoconvWarning) as caught:
        geoconv.convert_file(data, out, source, target)
    warned = [str(w.message) for w in caught if "only the first such value is reported" in str(w.message)]
    assert warned == [told[0].removeprefix("geoconv: warning: ")]
    assert out.read_bytes() == by_tool.read_bytes()
