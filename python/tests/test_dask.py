# SPDX-License-Identifier: MIT
"""geoconv.dask on a LocalCluster of two worker processes: arrays, dataframes, many
files, and a worker killed in the middle of a run."""

import os
import re
import shutil
import signal
import subprocess
import sys
import threading
import time

import numpy as np
import pytest

import geoconv

dask = pytest.importorskip("dask")
distributed = pytest.importorskip("distributed")
pd = pytest.importorskip("pandas")
import dask.array as da  # noqa: E402
import dask.dataframe as dd  # noqa: E402

import geoconv.dask as gd  # noqa: E402

pytestmark = pytest.mark.filterwarnings("ignore:make_current is deprecated:DeprecationWarning")

GEO = "China-1980 Gauss 6,-1,0,2 2,2"
PLANE = "China-1980 Gauss 6,20,0,2 2,1"


@pytest.fixture(scope="module")
def client(tmp_path_factory):
    cluster = distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                                       dashboard_address=":0", silence_logs=40,
                                       local_directory=str(tmp_path_factory.mktemp("dask")))
    with distributed.Client(cluster) as c:
        yield c
    cluster.close()


def bits(a):
    return np.ascontiguousarray(a).view(np.uint64)


def test_dask_array_equals_the_transformer(client, tmp_path, data_dir):
    ini = tmp_path / "own.ini"
    shutil.copy(data_dir / "projection_datum.ini", ini)
    t = geoconv.Transformer("WGS-84 Gauss 6,-1,0,2 2,2", "China-1954 Gauss 6,20,0,2 2,1", ini)
    rng = np.random.default_rng(18)
    lat = rng.uniform(25, 35, (300, 70))
    lon = rng.uniform(114, 120, (300, 70))
    h = rng.uniform(0, 500, (300, 70))
    expected = t.transform(lat, lon, h)
    ini.unlink()                                    # the workers get the content
    a = da.from_array(lat, chunks=(64, 35))
    b = da.from_array(lon, chunks=(100, 70))        # other chunks: unified
    results = gd.transform_array(t, a, b, h)
    assert len(results) == 3 and results[0].shape == lat.shape
    computed = dask.compute(*results)
    for got, want in zip(computed, expected):
        np.testing.assert_array_equal(bits(got), bits(want))
    # two conversions in one graph keep apart
    forward = geoconv.Transformer(GEO, PLANE)
    first, second = dask.compute(gd.transform_array(forward, a, b)[0], gd.transform_array(forward, a + 0.5, b)[0])
    np.testing.assert_array_equal(first, forward.transform(lat, lon)[0])
    np.testing.assert_array_equal(second, forward.transform(lat + 0.5, lon)[0])
    with pytest.warns(UserWarning, match="single-machine scheduler"):   # the local scheduler too
        x, y = dask.compute(*gd.transform_array(t, a, b), scheduler="sync")
    np.testing.assert_array_equal(x, t.transform(lat, lon)[0])


def test_dask_dataframe_equals_the_transformer(client):
    t = geoconv.Transformer(GEO, PLANE)
    rng = np.random.default_rng(19)
    frame = pd.DataFrame({"name": [f"P{i}" for i in range(5000)], "lat": rng.uniform(25, 35, 5000),
                          "lon": rng.uniform(114, 120, 5000)})
    x, y = t.transform(frame["lat"].to_numpy(), frame["lon"].to_numpy())
    ddf = dd.from_pandas(frame, npartitions=7)
    out = gd.transform_frame(t, ddf, ["lat", "lon"], ["x", "y"]).compute()
    assert list(out.columns) == ["name", "lat", "lon", "x", "y"]
    assert out["name"].tolist() == frame["name"].tolist()
    np.testing.assert_array_equal(bits(out["x"].to_numpy()), bits(x))
    np.testing.assert_array_equal(bits(out["y"].to_numpy()), bits(y))
    in_place = gd.transform_frame(t, ddf, ["lat", "lon"]).compute()
    np.testing.assert_array_equal(in_place["lat"].to_numpy(), x)
    with pytest.raises(KeyError, match="no column 'north'"):
        gd.transform_frame(t, ddf, ["north", "lon"])


def make_inputs(folder, examples_dir, count, copies=1):
    text = (examples_dir / "survey.dat").read_text()
    paths = []
    for i in range(count):
        path = folder / f"survey{i:02d}.dat"
        path.write_text(text * copies)
        paths.append(path)
    return paths


def tool_output(tool, source, target, path, out, *options):
    done = subprocess.run([str(tool), "convert", "-q", "--from", source, "--to", target, *options, str(path),
                           str(out)], capture_output=True, text=True)
    assert done.returncode == 0, done.stderr
    return out.read_bytes()


SOURCE, TARGET = "China-1980 Gauss 6,20,0,2 1,1 0,0", "China-1980 Gauss 6,20,0,2 2,2 0,0"


def test_many_files_command_equals_the_tool(tool, tmp_path, examples_dir):
    inputs = make_inputs(tmp_path, examples_dir, 4)
    out = tmp_path / "out"
    out.mkdir()
    command = [sys.executable, "-m", "geoconv.dask", "convert", "--scheduler", "local:2", "--from", SOURCE,
               "--to", TARGET, "--output-dir", str(out), *map(str, inputs)]
    done = subprocess.run(command, capture_output=True, text=True, timeout=120)
    assert done.returncode == 0, done.stderr
    assert sorted(os.listdir(out)) == [p.name for p in inputs]
    for path in inputs:
        assert (out / path.name).read_bytes() == tool_output(tool, SOURCE, TARGET, path, tmp_path / "tool.out")


def test_many_files_command_reports_failures(client, tmp_path, examples_dir):
    inputs = make_inputs(tmp_path, examples_dir, 2)
    out = tmp_path / "out"
    out.mkdir()
    blocked = out / inputs[1].name                  # a folder where an output should go
    blocked.mkdir()
    t = geoconv.Transformer(SOURCE, TARGET)
    written, failed = gd.convert_files(client, t, inputs, out)
    assert written == [str(out / inputs[0].name)]
    assert failed and failed[0][0] == str(inputs[1]) and "IsADirectoryError" in failed[0][1]
    with pytest.raises(ValueError, match="share the file name"):
        gd.convert_files(client, t, [inputs[0], out / inputs[0].name], tmp_path)
    done = subprocess.run([sys.executable, "-m", "geoconv.dask", "convert", "--scheduler", "local:1", "--from",
                           "80 Polar", "--to", TARGET, "--output-dir", str(out), str(inputs[0])],
                          capture_output=True, text=True, timeout=60)
    assert done.returncode == 2 and "unrecognised projection type 'Polar'" in done.stderr


def test_a_killed_worker_leaves_complete_results(client, tool, tmp_path, examples_dir):
    inputs = make_inputs(tmp_path, examples_dir, 12, copies=4000)
    out = tmp_path / "out"
    out.mkdir()
    t = geoconv.Transformer(SOURCE, TARGET)
    pids = list(client.run(os.getpid).values())

    def kill_one_when_busy():
        # Wait until a worker runs a task, then kill that process outright.
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            processing = client.processing()
            for address, tasks in processing.items():
                if tasks:
                    pid = client.run(os.getpid, workers=[address])[address]
                    os.kill(pid, signal.SIGKILL)
                    return pid
            time.sleep(0.01)
        return None

    killed = []
    killer = threading.Thread(target=lambda: killed.append(kill_one_when_busy()))
    killer.start()
    written, failed = gd.convert_files(client, t, inputs, out)
    killer.join()
    assert killed and killed[0] in pids
    assert failed == []
    assert sorted(os.listdir(out)) == sorted(p.name for p in inputs)   # no temporary files left
    expected = tool_output(tool, SOURCE, TARGET, inputs[0], tmp_path / "tool.out")
    for path in inputs:
        assert (out / path.name).read_bytes() == expected
    # the array path survives a lost worker too
    client.wait_for_workers(2, timeout=30)
    lat = da.random.uniform(25, 35, 400_000, chunks=20_000)
    lon = da.random.uniform(114, 120, 400_000, chunks=20_000)
    x, _ = gd.transform_array(geoconv.Transformer(GEO, PLANE), lat, lon)
    assert np.isfinite(x.sum().compute())


def dask_command(scheduler, out, inputs):
    return [sys.executable, "-m", "geoconv.dask", "convert", "-q", "--scheduler", scheduler, "--from", SOURCE,
            "--to", TARGET, "--output-dir", str(out), *map(str, inputs)]


def test_runs_of_two_clients_into_other_folders_keep_apart(client, tool, tmp_path, examples_dir):
    # The same inputs into two folders at once, through two clients of one scheduler and
    # through two command lines: every folder gets every file. (The tasks' keys left out
    # the output path: the scheduler merged the second run's tasks into the first's, whose
    # paths it reported, and the second folder stayed empty.)
    inputs = make_inputs(tmp_path, examples_dir, 6, copies=300)
    expected = tool_output(tool, SOURCE, TARGET, inputs[0], tmp_path / "tool.out")
    t = geoconv.Transformer(SOURCE, TARGET)
    outs = [tmp_path / f"out{k}" for k in range(4)]
    for out in outs:
        out.mkdir()
    with distributed.Client(client.scheduler.address) as other:
        results = {}
        threads = [threading.Thread(target=lambda k=k, c=c: results.update({k: gd.convert_files(c, t, inputs, outs[k])}))
                   for k, c in ((0, client), (1, other))]
        commands = [subprocess.Popen(dask_command(client.scheduler.address, out, inputs), stderr=subprocess.PIPE,
                                     text=True) for out in outs[2:]]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
        codes = [(command.wait(timeout=120), command.stderr.read()) for command in commands]
    assert [code for code, _ in codes] == [0, 0], codes
    for k in (0, 1):
        assert results[k] == ([str(outs[k] / p.name) for p in inputs], [])
    for out in outs:
        assert sorted(os.listdir(out)) == [p.name for p in inputs]
        for path in inputs:
            assert (out / path.name).read_bytes() == expected


@pytest.fixture(scope="module")
def without_unnamed_files():
    """Runs a program as on a file system without unnamed temporary files."""
    from conftest import BUILD
    path = BUILD / "tests" / "without_unnamed_files"
    if not path.exists():
        pytest.fail(f"the helper is not built: {path}")
    return path


def wait_for(predicate, what, seconds=30):
    deadline = time.monotonic() + seconds
    while not predicate():
        assert time.monotonic() < deadline, what
        time.sleep(0.01)


def test_cleanup_takes_only_files_whose_writer_is_gone(client, tool, without_unnamed_files, tmp_path,
                                                        examples_dir):
    # Temporary files with names (a file system without unnamed ones): one of a
    # conversion killed outright, one of a `geoconv convert` that still writes the same
    # output name. The run's cleanup removes the first and keeps the second, whose
    # conversion then ends well. (It removed every temporary file of its outputs' names:
    # the conversion that went on failed at its rename.)
    inputs = make_inputs(tmp_path, examples_dir, 2)
    out = tmp_path / "out"
    out.mkdir()
    runs = []
    for name in ("killed.dat", inputs[0].name):
        fifo = tmp_path / f"{name}.fifo"
        os.mkfifo(fifo)
        run = subprocess.Popen([str(without_unnamed_files), str(tool), "convert", "-q", "--from", SOURCE, "--to",
                                TARGET, str(fifo), str(out / name)], stderr=subprocess.PIPE, text=True)
        writer = open(fifo, "w")
        writer.write(inputs[0].read_text())
        writer.flush()
        runs.append((run, writer))
        wait_for(lambda: any(n.startswith(f".{name}.geoconv-") for n in os.listdir(out)), f"no temporary file of {name}")
    killed, live = runs
    killed[0].kill()
    killed[0].wait()
    killed[1].close()
    assert any(n.startswith(".killed.dat.geoconv-") for n in os.listdir(out))
    written, failed = gd.convert_files(client, geoconv.Transformer(SOURCE, TARGET), inputs, out)
    assert failed == [] and len(written) == 2
    left = sorted(n for n in os.listdir(out) if n.startswith("."))
    assert len(left) == 1 and left[0].startswith(f".{inputs[0].name}.geoconv-"), left
    live[1].close()
    assert live[0].wait(timeout=60) == 0, live[0].stderr.read()
    assert sorted(os.listdir(out)) == sorted(p.name for p in inputs)
    assert (out / inputs[0].name).read_bytes() == tool_output(tool, SOURCE, TARGET, inputs[0], tmp_path / "t.out")


def tool_tuples(tool, path):
    """The tuples `geoconv convert -v` counts in path."""
    done = subprocess.run([str(tool), "convert", "-v", "--from", SOURCE, "--to", TARGET, str(path), os.devnull],
                          capture_output=True, text=True)
    assert done.returncode == 0, done.stderr
    return int(re.search(r"with (\d+) tuples? from", done.stderr).group(1))


def local_command(scheduler, out, inputs, *options):
    return [sys.executable, "-m", "geoconv.dask", "convert", "--scheduler", scheduler, "--from", SOURCE, "--to",
            TARGET, *options, "--output-dir", str(out), *map(str, inputs)]


CORES = len(os.sched_getaffinity(0))

# (case, scheduler, the output folder relative to tmp_path, made beforehand, threads in
# the summary, and what the summary says of the folder)
LOCAL_RUNS = [
    ("local alone: one thread per core", "local", "out", True, CORES, ""),
    ("local:3 into a missing folder", "local:3", "new/deeper/out", False, 3, "; output folder '{out}' created"),
    ("one thread", "local:1", "out", True, 1, ""),
]


@pytest.mark.parametrize("scheduler, folder, exists, threads, created", [c[1:] for c in LOCAL_RUNS],
                         ids=[c[0] for c in LOCAL_RUNS])
def test_local_command_converts_in_process_and_sums_up(tool, tmp_path, examples_dir, scheduler, folder, exists,
                                                         threads, created):
    # Was: "local" alone a scheduler address without a port, a missing folder "is no
    # folder", no summary; now threads of this process, no cluster started, no Dask
    # imported, and a last line that counts the files, tuples, time and failures.
    inputs = make_inputs(tmp_path, examples_dir, 5, copies=7)
    out = tmp_path / folder
    if exists:
        out.mkdir()
    probe = ("import runpy, sys; sys.argv = ['geoconv.dask'] + sys.argv[1:]\n"
             "try:\n    runpy.run_module('geoconv.dask', run_name='__main__')\n"
             "except SystemExit as e:\n"
             "    assert not {'dask', 'distributed'} & set(sys.modules), sorted(sys.modules)\n    raise\n")
    command = local_command(scheduler, out, inputs, "-q")
    done = subprocess.run([sys.executable, "-c", probe, *command[3:]], capture_output=True, text=True, timeout=120)
    assert done.returncode == 0, done.stderr
    tuples = sum(tool_tuples(tool, p) for p in inputs)
    summary = done.stderr.strip().splitlines()[-1]
    expected = (rf"geoconv\.dask: 5 of 5 files converted \({tuples} tuples\) in \d+\.\d{{3}} s on {threads} "
                rf"threads?, 0 failed{re.escape(created.format(out=out))}")
    assert re.fullmatch(expected, summary), summary
    assert sorted(os.listdir(out)) == [p.name for p in inputs]
    for path in inputs:
        assert (out / path.name).read_bytes() == tool_output(tool, SOURCE, TARGET, path, tmp_path / "tool.out")


def test_local_command_refuses_and_reports(tmp_path, examples_dir):
    inputs = make_inputs(tmp_path, examples_dir, 3)
    out = tmp_path / "out"
    out.mkdir()
    (out / inputs[1].name).mkdir()                  # where an output should go
    done = subprocess.run(local_command("local:2", out, inputs), capture_output=True, text=True, timeout=120)
    assert done.returncode == 1, done.stderr
    lines = done.stderr.strip().splitlines()
    assert any(line.startswith(f"geoconv.dask: failed: '{inputs[1]}': IsADirectoryError") for line in lines)
    assert re.fullmatch(r"geoconv\.dask: 2 of 3 files converted \(16 tuples\) in \d+\.\d{3} s on 2 threads, "
                        r"1 failed", lines[-1]), lines[-1]

    a_file = tmp_path / "taken"
    a_file.write_text("kept\n")
    for scheduler, folder, message in [
        ("local:0", out, "--scheduler local:0: expected local (one thread per core) or local:N with N from 1"),
        ("local:x", out, "--scheduler local:x: expected local"),
        ("local", a_file, f"output folder '{a_file}' is no folder"),
    ]:
        done = subprocess.run(local_command(scheduler, folder, inputs[:1]), capture_output=True, text=True,
                              timeout=60)
        assert done.returncode == 2 and message in done.stderr, (scheduler, done.stderr)
    assert a_file.read_text() == "kept\n"


def test_convert_files_without_a_cluster(tool, tmp_path, examples_dir):
    inputs = make_inputs(tmp_path, examples_dir, 4, copies=50)
    t = geoconv.Transformer(SOURCE, TARGET)
    expected = tool_output(tool, SOURCE, TARGET, inputs[0], tmp_path / "tool.out")
    for threads in (None, 1, 3, 64):                # 64: more threads than files go to the conversions
        out = tmp_path / f"out{threads}"
        out.mkdir()
        written, failed = gd.convert_files(None, t, inputs, out, threads=threads)
        assert failed == [] and written == [str(out / p.name) for p in inputs]
        for path in inputs:
            assert (out / path.name).read_bytes() == expected
    with pytest.raises(FileNotFoundError, match="output folder '.*nowhere' is missing"):
        gd.convert_files(None, t, inputs, tmp_path / "nowhere")
    with pytest.raises(ValueError, match="threads: expected a count from 1"):
        gd.convert_files(None, t, inputs, tmp_path / "out1", threads=0)
    assert t.convert_file(inputs[0], tmp_path / "one.out") == tool_tuples(tool, inputs[0])


def test_local_command_interrupted_leaves_whole_files(tool, tmp_path, examples_dir):
    # Ctrl-C in a local run: the files not begun are not started, those in hand end
    # complete, nothing else is left in the folder, and the exit code says so.
    inputs = make_inputs(tmp_path, examples_dir, 40, copies=2000)
    out = tmp_path / "out"
    run = subprocess.Popen(local_command("local:1", out, inputs, "-q"), stderr=subprocess.PIPE, text=True)
    wait_for(lambda: out.is_dir() and any(not n.startswith(".") for n in os.listdir(out)), "no output written")
    run.send_signal(signal.SIGINT)
    assert run.wait(timeout=30) == 130
    assert "interrupted" in run.stderr.read()
    names = sorted(os.listdir(out))
    assert 0 < len(names) < len(inputs) and not [n for n in names if n.startswith(".")]
    expected = tool_output(tool, SOURCE, TARGET, inputs[0], tmp_path / "tool.out")
    for name in names:
        assert (out / name).read_bytes() == expected


# (case, the command's options, the input file's lines, the exit code, and whether the
# output is written): the options of `geoconv convert` that the Transformer takes.
TOOL_OPTIONS = [
    ("--xy: longitude first on EPSG codes", ["--xy"], "-0.1,51.5\n0.12,52.2\n", 0, True),
    ("--via: the transformation named", ["--via", "EPSG:1195"], "51.5,-0.1\n52.2,0.12\n", 0, True),
    ("--strict: a line not wholly converted fails the file", ["--strict"], "51.5,-0.1\n1,2,3,4,5\n", 1, False),
    ("without --strict it is copied", [], "51.5,-0.1\n1,2,3,4,5\n", 0, True),
]


@pytest.mark.parametrize("options, text, code, written", [c[1:] for c in TOOL_OPTIONS],
                         ids=[c[0] for c in TOOL_OPTIONS])
def test_command_takes_the_tools_conversion_options(tool, tmp_path, options, text, code, written):
    # Was: --xy, --via and --strict unknown to the command (a usage error).
    source, target = "EPSG:4277", "EPSG:4326"
    path = tmp_path / "gb.dat"
    path.write_text(text)
    out = tmp_path / "out"
    command = [sys.executable, "-m", "geoconv.dask", "convert", "--scheduler", "local:1", "--from", source, "--to",
               target, *options, "--output-dir", str(out), str(path)]
    done = subprocess.run(command, capture_output=True, text=True, timeout=120)
    assert done.returncode == code, done.stderr
    tool_run = subprocess.run([str(tool), "convert", "-q", "--from", source, "--to", target, *options, str(path),
                               str(tmp_path / "tool.out")], capture_output=True, text=True)
    assert tool_run.returncode == code, tool_run.stderr
    assert (out / path.name).exists() == written
    if written:
        assert (out / path.name).read_bytes() == (tmp_path / "tool.out").read_bytes()
        plain = tool_output(tool, source, target, path, tmp_path / "plain.out")
        assert (plain != (out / path.name).read_bytes()) == bool(options)


def test_command_refuses_a_via_that_joins_other_datums(tmp_path):
    path = tmp_path / "gb.dat"
    path.write_text("51.5,-0.1\n")
    command = [sys.executable, "-m", "geoconv.dask", "convert", "--scheduler", "local:1", "--from", "EPSG:4277",
               "--to", "EPSG:4326", "--via", "EPSG:1066", "--output-dir", str(tmp_path / "out"), str(path)]
    done = subprocess.run(command, capture_output=True, text=True, timeout=120)
    assert done.returncode == 2 and "geoconv.dask: " in done.stderr and "EPSG:1066" in done.stderr, done.stderr
    assert not (tmp_path / "out").exists()
