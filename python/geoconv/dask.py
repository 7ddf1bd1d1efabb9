"""geoconv on Dask: dask arrays and dataframes converted block by block, and many text
data files converted on a cluster, one task a file.

This module needs Dask (python3-dask; python3-distributed for clusters,
python3-pandas for dataframes) only when it is imported. A Transformer travels to
the workers by pickling, with its parameter file's content, so the workers need no
parameter file of their own.

    python3 -m geoconv.dask convert --scheduler ADDRESS|local:N --from ARGV --to ARGV \\
        [--ini FILE] [--digits N] INPUTS... --output-dir DIR
"""

from __future__ import annotations

import argparse
import os
import shutil
import sys
import tempfile
from typing import Optional, Sequence, Tuple

import dask
import dask.array as da
import numpy as np

import geoconv

__all__ = ["transform_array", "transform_frame", "convert_files"]


def _convert_block(transformer, a, b, c=None):
    results = transformer.transform(a, b, c)
    return np.stack(results)


def transform_array(transformer: geoconv.Transformer, a, b, c=None) -> Tuple["da.Array", ...]:
    """a, b (and c) converted by transformer as Transformer.transform converts them,
    block by block (``map_blocks``): a tuple of dask arrays of the broadcast shape and
    chunks of the inputs. Anything ``dask.array.asarray`` takes is accepted."""
    arrays = [da.asarray(a), da.asarray(b)] + ([] if c is None else [da.asarray(c)])
    arrays = [x.astype(np.float64) if x.dtype != np.float64 else x for x in arrays]
    arrays = da.broadcast_arrays(*arrays)
    _, arrays = da.core.unify_chunks(*[x for array in arrays for x in (array, tuple(range(array.ndim)))])
    count = len(arrays)
    stacked = da.map_blocks(_convert_block, transformer, *arrays, dtype=np.float64, new_axis=0,
                            chunks=((count,),) + arrays[0].chunks,
                            name="geoconv-transform-" + dask.base.tokenize(transformer, *arrays))
    return tuple(stacked[k] for k in range(count))


def _convert_partition(partition, transformer, columns, out_columns):
    values = [partition[name].to_numpy(dtype=np.float64) for name in columns]
    results = transformer.transform(*values)
    converted = partition.copy()
    for name, result in zip(out_columns, results):
        converted[name] = result
    return converted


def transform_frame(transformer: geoconv.Transformer, frame, columns: Sequence[str],
                    out_columns: Optional[Sequence[str]] = None):
    """The dask (or pandas) dataframe with its coordinate columns (two or three names,
    in the order of the argument strings) converted partition by partition
    (``map_partitions``) into out_columns (default: the same columns); the other
    columns are kept."""
    columns = list(columns)
    out_columns = list(columns if out_columns is None else out_columns)
    if len(columns) not in (2, 3) or len(out_columns) != len(columns):
        raise ValueError("columns: two or three column names, and as many out_columns")
    missing = [name for name in columns if name not in frame.columns]
    if missing:
        raise KeyError(f"no column {missing[0]!r} in the frame")
    if not hasattr(frame, "map_partitions"):
        return _convert_partition(frame, transformer, columns, out_columns)
    meta = frame._meta.copy()
    for name in out_columns:
        meta[name] = np.array([], dtype=np.float64)
    return frame.map_partitions(_convert_partition, transformer, columns, out_columns, meta=meta)


# --- many files on a cluster ---------------------------------------------------------

def _use_worker_folder():
    """On a distributed worker, its own folder becomes the temporary folder of the
    conversions: the few temporary files that must have a name there (on a system that
    has no unnamed ones) go with the worker's folder when its nanny removes it."""
    try:
        from distributed import get_worker
        folder = get_worker().local_directory
    except (ImportError, ValueError, AttributeError):
        return
    if folder and os.environ.get("TMPDIR") != folder:
        os.environ["TMPDIR"] = folder                # the same value for every task of the worker
        tempfile.tempdir = None


def _convert_one(transformer, input_path, output_path, digits):
    _use_worker_folder()
    # One thread a file: the cluster's workers convert the files side by side.
    transformer.convert_file(input_path, output_path, digits=digits, jobs=1)
    return output_path


def _input_state(path):
    """What tells one version of an input file from another, for the task's key."""
    try:
        st = os.stat(path)
    except OSError:
        return None                                  # the task reports why
    return (st.st_dev, st.st_ino, st.st_size, st.st_mtime_ns)


def _task_key(transformer, input_path, output_path, digits):
    """The key of one file's task: everything that decides what the task does (the
    conversion, the input and its version, the output path, the options), so that the
    scheduler merges the tasks of two clients only when they would write the same file
    with the same content."""
    name = os.path.basename(output_path)
    token = dask.base.tokenize(transformer, input_path, _input_state(input_path), output_path, digits)
    return f"geoconv-convert-{name}-{token}"


def _remove_leftovers(folders):
    """The temporary files that conversions killed in the middle left in folders, those
    whose writers are provably gone (on this machine): how many were removed. Files of
    conversions that still run (another client's, a ``geoconv convert``) stay."""
    from geoconv import _geoconv
    return sum(_geoconv.remove_leftovers(folder) for folder in folders)


def convert_files(client, transformer: geoconv.Transformer, inputs: Sequence[str], output_dir: str,
                  digits: Optional[int] = None, progress: bool = False):
    """Converts each input file into output_dir (same file name) as one task on the
    client's cluster; each output is written as ``geoconv convert`` writes it, complete
    or not at all. Returns (written, failed): the output paths, and (input, reason)
    pairs of the files that failed. Workers read the inputs and write the outputs by
    these paths: on several machines, give paths that every worker reaches.

    Runs of other clients on the same cluster keep apart: a task's key holds the
    conversion, the input (its path and version), the output path and the options.
    At the end the temporary files of conversions that were killed (a lost worker) are
    removed from the output folders, but never those of conversions that still run."""
    from distributed import as_completed

    inputs = [os.path.abspath(os.fspath(p)) for p in inputs]
    output_dir = os.path.abspath(os.fspath(output_dir))
    names = [os.path.basename(p) for p in inputs]
    seen = {}
    for path, name in zip(inputs, names):
        if name in seen:
            raise ValueError(f"the inputs '{seen[name]}' and '{path}' share the file name '{name}' of their output")
        seen[name] = path
    if not os.path.isdir(output_dir):
        raise NotADirectoryError(f"output folder '{output_dir}' is no folder")
    futures = {}
    for path, name in zip(inputs, names):
        output_path = os.path.join(output_dir, name)
        future = client.submit(_convert_one, transformer, path, output_path, digits,
                               key=_task_key(transformer, path, output_path, digits))
        futures[future] = path
    if progress:
        from distributed import progress as show_progress
        show_progress(list(futures), notebook=False)
    written, failed = [], []
    for future in as_completed(futures):
        if future.status == "finished":
            written.append(future.result())
        else:
            error = future.exception()
            failed.append((futures[future], f"{type(error).__name__}: {error}"))
    # What killed workers left: each machine removes the files of its own dead writers
    # (a writer is proved gone only on its machine), the client's too.
    folders = sorted({os.path.dirname(os.path.realpath(os.path.join(output_dir, name))) for name in names})
    client.run(_remove_leftovers, folders, on_error="ignore")
    _remove_leftovers(folders)
    return sorted(written), sorted(failed)


def _client(scheduler: str, folder: str):
    """A client of the scheduler at that address, or of a cluster of N local worker
    processes (local:N) whose files go into folder."""
    from distributed import Client, LocalCluster
    if scheduler.startswith("local:"):
        text = scheduler[len("local:"):]
        if not text.isdigit() or int(text) < 1:
            raise ValueError(f"--scheduler {scheduler}: expected local:N with N at least 1")
        cluster = LocalCluster(n_workers=int(text), threads_per_worker=1, processes=True, dashboard_address=":0",
                               local_directory=folder, silence_logs=40)
        return Client(cluster), cluster
    return Client(scheduler, timeout=30), None


def main(argv=None) -> int:
    parser = argparse.ArgumentParser(prog="python3 -m geoconv.dask",
                                     description="Convert text data files on a Dask cluster, one task a file.")
    commands = parser.add_subparsers(dest="command", required=True)
    convert = commands.add_parser("convert", help="convert files as 'geoconv convert' does, one task a file")
    convert.add_argument("--scheduler", required=True,
                         help="the scheduler's address (tcp://host:8786) or local:N for N local worker processes")
    convert.add_argument("--from", dest="source", required=True, metavar="ARGV", help="the input side")
    convert.add_argument("--to", dest="target", required=True, metavar="ARGV", help="the output side")
    convert.add_argument("--ini", metavar="FILE", help="the parameter file (default: GEOCONV_PARAMETER_FILE, else the built-in default)")
    convert.add_argument("--digits", type=int, metavar="N", help="decimals of the printed coordinates")
    convert.add_argument("--output-dir", required=True, metavar="DIR", help="where each output goes, named as its input")
    convert.add_argument("-q", "--quiet", action="store_true", help="no progress bar")
    convert.add_argument("inputs", nargs="+", metavar="INPUT")
    args = parser.parse_args(argv)

    prog = "geoconv.dask"
    try:
        transformer = geoconv.Transformer(args.source, args.target, args.ini)
        if args.digits is not None and not 0 <= args.digits <= geoconv.MAX_DIGITS:
            raise ValueError(f"invalid value {args.digits} for --digits: expected a whole number from 0 to "
                             f"{geoconv.MAX_DIGITS}")
        missing = [p for p in args.inputs if not os.path.isfile(p)]
        if missing:
            raise FileNotFoundError(f"no input file '{missing[0]}'")
        if not os.path.isdir(args.output_dir):
            raise NotADirectoryError(f"output folder '{args.output_dir}' is no folder")
    except (ValueError, OSError) as error:
        print(f"{prog}: {error}", file=sys.stderr)
        return 2
    folder = tempfile.mkdtemp(prefix="geoconv-dask-")
    try:
        client, cluster = _client(args.scheduler, folder)
    except (ValueError, OSError) as error:
        shutil.rmtree(folder, ignore_errors=True)
        print(f"{prog}: cannot reach the scheduler: {error}", file=sys.stderr)
        return 2
    try:
        written, failed = convert_files(client, transformer, args.inputs, args.output_dir, args.digits,
                                        progress=sys.stderr.isatty() and not args.quiet)
    except (ValueError, OSError) as error:
        print(f"{prog}: {error}", file=sys.stderr)
        return 2
    finally:
        client.close()
        if cluster is not None:
            cluster.close()
        shutil.rmtree(folder, ignore_errors=True)
    for path, reason in failed:
        print(f"{prog}: failed: '{path}': {reason}", file=sys.stderr)
    if failed:
        print(f"{prog}: {len(failed)} of {len(args.inputs)} files failed; the other {len(written)} are complete",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
