# SPDX-License-Identifier: MIT
"""geoconv on Dask: dask arrays and dataframes converted block by block, and many text
data files converted one task a file, on this machine's threads or on a cluster.

Dask is imported where it is used: arrays and dataframes need python3-dask
(python3-pandas for dataframes), a cluster python3-distributed; the files of a local
run are converted on a pool of this process's threads, without either. A Transformer travels to
the workers by pickling, with its parameter file's content, so the workers need no
parameter file of their own.

    /usr/bin/python3 -m geoconv.dask convert --scheduler ADDRESS|local|local:N \\
        --from ARGV --to ARGV [--ini FILE] [--digits N] [--xy] [--via EPSG:N] [--strict] \\
        INPUTS... --output-dir DIR
"""

from __future__ import annotations

import argparse
import os
import shutil
import sys
import tempfile
import time
from typing import Optional, Sequence, Tuple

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
    import dask
    import dask.array as da        # here, not at the import: the file command needs no arrays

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


# --- many files, on this machine or on a cluster ------------------------------------

def _use_worker_folder():
    """On a distributed worker, its own folder becomes the temporary folder of the
    conversions: the few temporary files that must have a name there (on a system that
    has no unnamed ones) go with the worker's folder when its nanny removes it."""
    if "distributed" not in sys.modules:
        return                                       # no worker runs in a process without it
    try:
        from distributed import get_worker
        folder = get_worker().local_directory
    except (ImportError, ValueError, AttributeError):
        return
    if folder and os.environ.get("TMPDIR") != folder:
        os.environ["TMPDIR"] = folder                # the same value for every task of the worker
        tempfile.tempdir = None


def _convert_one(transformer, input_path, output_path, digits, jobs=1):
    """One file's task: the output path and the count of tuples converted."""
    _use_worker_folder()
    # One thread a file by default: the workers convert the files side by side.
    tuples = transformer.convert_file(input_path, output_path, digits=digits, jobs=jobs)
    return output_path, tuples


def _convert_kept(transformer, input_path, output_path, digits, jobs):
    """_convert_one, with what made it fail returned instead of raised, so that the
    other files of a local run go on."""
    try:
        return True, _convert_one(transformer, input_path, output_path, digits, jobs)
    except Exception as error:                       # noqa: BLE001 (reported per file)
        return False, f"{type(error).__name__}: {error}"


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
    from dask.base import tokenize
    name = os.path.basename(output_path)
    token = tokenize(transformer, input_path, _input_state(input_path), output_path, digits)
    return f"geoconv-convert-{name}-{token}"


def _remove_leftovers(folders):
    """The temporary files that conversions killed in the middle left in folders, those
    whose writers are provably gone (on this machine): how many were removed. Files of
    conversions that still run (another client's, a ``geoconv convert``) stay."""
    from geoconv import _geoconv
    return sum(_geoconv.remove_leftovers(folder) for folder in folders)


def cores() -> int:
    """The cores this process may run on: the count of threads of a local run."""
    try:
        return max(1, len(os.sched_getaffinity(0)))
    except (AttributeError, OSError):
        return max(1, os.cpu_count() or 1)


def _output_names(inputs):
    """The inputs as absolute paths and their outputs' file names; ValueError for two
    inputs of one file name."""
    inputs = [os.path.abspath(os.fspath(p)) for p in inputs]
    names = [os.path.basename(p) for p in inputs]
    seen = {}
    for path, name in zip(inputs, names):
        if name in seen:
            raise ValueError(f"the inputs '{seen[name]}' and '{path}' share the file name '{name}' of their output")
        seen[name] = path
    return inputs, names


def _check_folder(output_dir):
    if not os.path.lexists(output_dir):
        raise FileNotFoundError(f"output folder '{output_dir}' is missing")
    if not os.path.isdir(output_dir):
        raise NotADirectoryError(f"output folder '{output_dir}' is no folder")


def _run_local(transformer, inputs, outputs, digits, progress, threads):
    """The files on a pool of this process's threads, the conversions releasing the
    interpreter lock: no scheduler, no cluster, nothing started but the threads."""
    from concurrent.futures import ThreadPoolExecutor, as_completed

    threads = cores() if threads is None else int(threads)
    if not 1 <= threads <= geoconv.MAX_JOBS:
        raise ValueError(f"threads: expected a count from 1 to {geoconv.MAX_JOBS}, got {threads}")
    # Files side by side, each on one thread; fewer files than threads share the rest
    # among their conversions (the output is the same whatever the count).
    side_by_side = max(1, min(threads, len(inputs)))
    jobs = max(1, threads // side_by_side)
    results = []
    with ThreadPoolExecutor(max_workers=side_by_side, thread_name_prefix="geoconv-file") as pool:
        futures = {pool.submit(_convert_kept, transformer, path, out, digits, jobs): path
                   for path, out in zip(inputs, outputs)}
        try:
            for count, future in enumerate(as_completed(futures), 1):
                ok, value = future.result()
                results.append((futures[future], ok, value))
                if progress:
                    print(f"\r{count} of {len(futures)} files", end="\n" if count == len(futures) else "",
                          file=sys.stderr, flush=True)
        except BaseException:
            # Interrupted (Ctrl-C): the files not yet begun are left; those in hand end,
            # each output complete or not there, as always.
            for future in futures:
                future.cancel()
            raise
    return results


def _run_files(client, transformer, inputs, output_dir, digits, progress, threads):
    """convert_files's work: (written, failed, tuples), tuples the count converted in
    the files written."""
    inputs, names = _output_names(inputs)
    output_dir = os.path.abspath(os.fspath(output_dir))
    _check_folder(output_dir)
    outputs = [os.path.join(output_dir, name) for name in names]
    results = []                                     # (input, ok, (output, tuples) or reason)
    if client is None:
        results = _run_local(transformer, inputs, outputs, digits, progress, threads)
    else:
        from distributed import as_completed
        futures = {}
        for path, out in zip(inputs, outputs):
            future = client.submit(_convert_one, transformer, path, out, digits,
                                   key=_task_key(transformer, path, out, digits))
            futures[future] = path
        if progress:
            from distributed import progress as show_progress
            show_progress(list(futures), notebook=False)
        for future in as_completed(futures):
            if future.status == "finished":
                results.append((futures[future], True, future.result()))
            else:
                error = future.exception()
                results.append((futures[future], False, f"{type(error).__name__}: {error}"))
    # What killed conversions left: each machine removes the files of its own dead
    # writers (a writer is proved gone only on its machine), the client's too.
    folders = sorted({os.path.dirname(os.path.realpath(out)) for out in outputs})
    if client is not None:
        client.run(_remove_leftovers, folders, on_error="ignore")
    _remove_leftovers(folders)
    written = sorted(value[0] for _, ok, value in results if ok)
    failed = sorted((path, value) for path, ok, value in results if not ok)
    tuples = sum(value[1] for _, ok, value in results if ok)
    return written, failed, tuples


def convert_files(client, transformer: geoconv.Transformer, inputs: Sequence[str], output_dir: str,
                  digits: Optional[int] = None, progress: bool = False, *, threads: Optional[int] = None):
    """Converts each input file into output_dir (same file name) as one task; each output
    is written as ``geoconv convert`` writes it, complete or not at all. Returns
    (written, failed): the output paths, and (input, reason) pairs of the files that
    failed. output_dir must be a folder: FileNotFoundError when it is missing,
    NotADirectoryError when it is something else.

    client: a ``distributed.Client``, whose workers read the inputs and write the
    outputs by these paths (on several machines, give paths that every worker
    reaches); or None for this machine: a pool of threads threads (default: one per
    core) in this process, the conversions releasing the interpreter lock; no
    scheduler or cluster is started. Fewer files than threads share the other threads
    among their conversions.

    Runs of other clients on the same cluster keep apart: a task's key holds the
    conversion, the input (its path and version), the output path and the options.
    At the end the temporary files of conversions that were killed (a lost worker) are
    removed from the output folders, but never those of conversions that still run."""
    written, failed, _ = _run_files(client, transformer, inputs, output_dir, digits, progress, threads)
    return written, failed


def _scheduler(text: str):
    """None and the count of threads for a local run (local: one per core, local:N), or
    the address of a scheduler and None."""
    if text == "local":
        return None, cores()
    if text.startswith("local:"):
        count = text[len("local:"):]
        if not count.isdigit() or not 1 <= int(count) <= geoconv.MAX_JOBS:
            raise ValueError(f"--scheduler {text}: expected local (one thread per core) or local:N with N from 1 "
                             f"to {geoconv.MAX_JOBS}")
        return None, int(count)
    return text, None


def main(argv=None) -> int:
    start = time.perf_counter()
    parser = argparse.ArgumentParser(prog="python3 -m geoconv.dask",
                                     description="Convert text data files with Dask, one task a file.")
    commands = parser.add_subparsers(dest="command", required=True)
    convert = commands.add_parser("convert", help="convert files as 'geoconv convert' does, one task a file")
    convert.add_argument("--scheduler", required=True,
                         help="the scheduler's address (tcp://host:8786), or local for this machine's cores "
                              "(local:N: N threads), in this process without a cluster")
    convert.add_argument("--from", dest="source", required=True, metavar="ARGV", help="the input side")
    convert.add_argument("--to", dest="target", required=True, metavar="ARGV", help="the output side")
    convert.add_argument("--ini", metavar="FILE", help="the parameter file (default: GEOCONV_PARAMETER_FILE, else the built-in default)")
    convert.add_argument("--digits", type=int, metavar="N", help="decimals of the printed coordinates")
    convert.add_argument("--xy", action="store_true",
                         help="east / longitude first on the sides named by EPSG codes")
    convert.add_argument("--via", metavar="EPSG:N",
                         help="the datum transformation between two EPSG codes (default: the dataset's best "
                              "for the systems' common area)")
    convert.add_argument("--strict", action="store_true",
                         help="lines of numbers copied unchanged are errors, and so is a pair of EPSG codes "
                              "with no datum transformation for the area")
    convert.add_argument("--output-dir", required=True, metavar="DIR",
                         help="where each output goes, named as its input (made when missing)")
    convert.add_argument("-q", "--quiet", action="store_true", help="no progress bar")
    convert.add_argument("inputs", nargs="+", metavar="INPUT")
    args = parser.parse_args(argv)

    prog = "geoconv.dask"
    try:
        address, threads = _scheduler(args.scheduler)
        transformer = geoconv.Transformer(args.source, args.target, args.ini, always_xy=args.xy, via=args.via,
                                          strict=args.strict)
        if args.digits is not None and not 0 <= args.digits <= geoconv.MAX_DIGITS:
            raise ValueError(f"invalid value {args.digits} for --digits: expected a whole number from 0 to "
                             f"{geoconv.MAX_DIGITS}")
        missing = [p for p in args.inputs if not os.path.isfile(p)]
        if missing:
            raise FileNotFoundError(f"no input file '{missing[0]}'")
        _output_names(args.inputs)
        if os.path.lexists(args.output_dir) and not os.path.isdir(args.output_dir):
            raise NotADirectoryError(f"output folder '{args.output_dir}' is no folder")
    except (ValueError, OSError) as error:
        print(f"{prog}: {error}", file=sys.stderr)
        return 2
    client = None
    if address is not None:
        from distributed import Client
        try:
            client = Client(address, timeout=30)
        except (ValueError, OSError) as error:
            print(f"{prog}: cannot reach the scheduler: {error}", file=sys.stderr)
            return 2
    # A missing output folder is made here (on a cluster: on this machine, which with a
    # shared file system is where the workers see it too).
    created = not os.path.lexists(args.output_dir)
    try:
        if created:
            try:
                os.makedirs(args.output_dir)
            except OSError as error:
                raise OSError(f"cannot create output folder '{args.output_dir}': {error.strerror or error}") from None
        written, failed, tuples = _run_files(client, transformer, args.inputs, args.output_dir, args.digits,
                                             sys.stderr.isatty() and not args.quiet, threads)
    except KeyboardInterrupt:
        print(f"\n{prog}: interrupted; the files converted are complete, the others not written", file=sys.stderr)
        return 130
    except (ValueError, OSError) as error:
        if created:
            try:
                os.rmdir(args.output_dir)            # only while nothing is in it
            except OSError:
                pass
        print(f"{prog}: {error}", file=sys.stderr)
        return 2
    finally:
        if client is not None:
            client.close()
    for path, reason in failed:
        print(f"{prog}: failed: '{path}': {reason}", file=sys.stderr)
    where = f"on {threads} {'thread' if threads == 1 else 'threads'}" if address is None else f"on {address}"
    summary = (f"{prog}: {len(written)} of {len(args.inputs)} {'file' if len(args.inputs) == 1 else 'files'} "
               f"converted ({tuples} {'tuple' if tuples == 1 else 'tuples'}) in "
               f"{time.perf_counter() - start:.3f} s {where}, {len(failed)} failed")
    if created:
        summary += f"; output folder '{args.output_dir}' created"
    print(summary, file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
