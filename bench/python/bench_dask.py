#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""geoconv.dask on a LocalCluster of 1, 2, 4 ... worker processes (one thread each) up
to the machine's cores, against the in-process Transformer on all threads.

    bench/python/bench_dask.py [--build-dir DIR] [--points N] [--chunk N] [--repeat R]

The points are made on the workers (dask.array's random functions, as data that the
workers read from their own files would be), converted there and summed there, so the
figure measures the conversion and the scheduling; the generation alone is timed too.
A second row per cluster ships the same arrays from the client. Each figure is the
fastest of several repetitions. Run it with the interpreter scripts/find-python names.
"""
import os

from benchutil import best, parser as bench_parser, use_build_tree


def main():
    parser = bench_parser(__doc__, points=20_000_000, repeat=3)
    parser.add_argument("--chunk", type=int, default=1_000_000)
    parser.add_argument("--workers", type=int, nargs="*")
    args = parser.parse_args()
    use_build_tree(args.build_dir)
    import dask
    import dask.array as da
    import numpy as np
    from distributed import Client, LocalCluster
    import geoconv
    import geoconv.dask as gd

    cores = os.cpu_count() or 1
    n = args.points
    t = geoconv.Transformer("China-1980 Gauss 6,-1,0,2 2,2", "China-1980 Gauss 6,20,0,2 2,1")
    rng = np.random.default_rng(18)
    lat = rng.uniform(25, 35, n)
    lon = rng.uniform(114, 120, n)
    local = best(args.repeat, lambda: t.transform(lat, lon, threads=0))
    local_rate = n / local
    print(f"{n:,} points, chunks of {args.chunk:,}, best of {args.repeat}; {cores} cores; "
          f"load average {' '.join(f'{v:.1f}' for v in os.getloadavg())}")
    print(f"in-process Transformer, threads=0: {local:.3f} s, {local_rate / 1e6:.1f} M points/s")
    print(f"{'workers':>7} {'made on workers':>16} {'M pts/s':>8} {'of local':>8} {'making only':>12}"
          f" {'shipped':>9} {'M pts/s':>8} {'of local':>8}")
    counts = args.workers or sorted({1, 2, 4, 8, 16, cores} & set(range(1, cores + 1)))
    for workers in counts:
        with LocalCluster(n_workers=workers, threads_per_worker=1, processes=True, dashboard_address=":0",
                          silence_logs=40) as cluster, Client(cluster) as client:
            seeds = iter(range(1_000_000))   # new keys each run: nothing of a run before is reused

            def on_workers(convert=True):
                a = da.random.RandomState(next(seeds)).uniform(25, 35, n, chunks=args.chunk)
                b = da.random.RandomState(next(seeds)).uniform(114, 120, n, chunks=args.chunk)
                if not convert:
                    return dask.compute(a.sum(), b.sum())
                x, y = gd.transform_array(t, a, b)
                return dask.compute(x.sum(), y.sum())

            def shipped():
                x, y = gd.transform_array(t, da.from_array(lat, chunks=args.chunk, name=False),
                                          da.from_array(lon, chunks=args.chunk, name=False))
                return dask.compute(x.sum(), y.sum())

            on_workers()                       # warm up: workers import geoconv
            made = best(args.repeat, on_workers)
            making = best(args.repeat, lambda: on_workers(False))
            ship = best(args.repeat, shipped)
            print(f"{workers:7d} {made:15.3f}s {n / made / 1e6:8.1f} {n / made / local_rate:7.0%} {making:11.3f}s"
                  f" {ship:8.3f}s {n / ship / 1e6:8.1f} {n / ship / local_rate:7.0%}")


if __name__ == "__main__":
    main()
