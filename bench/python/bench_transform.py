#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""geoconv.Transformer.transform against pyproj's Transformer.transform on the same
numpy arrays: forward (degrees to Gauss zone 20 on China-1954), inverse, and across
datums (Gauss zone 20 on China-1954 to UTM zone 50 on WGS-84, three-parameter shift),
the cases of bench/compare. One thread each, then all cores: geoconv with threads=0,
pyproj with one Transformer a thread over equal slices (pyproj has no threads of its
own); and geoconv's efficiency (speed-up divided by threads) on 1, 2, 4, 8 ... threads
up to the cores, writing into arrays made once (out=). geoconv asks each point whether
it is a coordinate (check=True, the default); the "unchecked" column is check=False,
as pyproj converts. Each figure is the fastest of several repetitions.

    bench/python/bench_transform.py [--build-dir DIR] [--points N] [--repeat R]

Run it with the interpreter scripts/find-python names (Debian's /usr/bin/python3, with
python3-pyproj); it imports geoconv from DIR/python (default build/release), or the
installed package when that folder is absent.
"""
import concurrent.futures
import os
import tempfile

from benchutil import best, parser as bench_parser, use_build_tree


def main():
    parser = bench_parser(__doc__, points=1_000_000, repeat=5)
    args = parser.parse_args()
    use_build_tree(args.build_dir)
    import numpy as np
    import pyproj
    import geoconv
    from geoconv import _geoconv

    cores = os.cpu_count() or 1
    rng = np.random.default_rng(20261222)
    lat = rng.uniform(20, 50, args.points)
    lon = rng.uniform(114, 120, args.points)

    with tempfile.TemporaryDirectory(prefix="geoconv-bench-") as folder:
        ini = os.path.join(folder, "Projection.ini")
        with open(ini, "wb") as out:
            out.write(geoconv.ParameterFile().content + b"1:China-1954->WGS-84=-100 -248 259\n")
        degrees = "China-1954 Gauss 6,20,0,2 2,2 0,0"
        gauss = "China-1954 Gauss 6,20,0,2 2,1 0,0"
        utm84 = "WGS-84 UTM 6,50,0,0 2,1 0,0"
        forward = geoconv.Transformer(degrees, gauss, ini)
        x, y = forward.transform(lat, lon, threads=0)
        cases = [
            ("forward", forward, (lat, lon),
             lambda: pyproj.Transformer.from_crs("+proj=longlat +ellps=krass +no_defs",
                                                 "+proj=tmerc +lon_0=117 +k=1 +x_0=20500000 +ellps=krass +no_defs",
                                                 always_xy=True), (lon, lat)),
            ("inverse", geoconv.Transformer(gauss, degrees, ini), (x, y),
             lambda: pyproj.Transformer.from_crs("+proj=tmerc +lon_0=117 +k=1 +x_0=20500000 +ellps=krass +no_defs",
                                                 "+proj=longlat +ellps=krass +no_defs", always_xy=True), (y, x)),
            ("datums", geoconv.Transformer(gauss, utm84, ini), (x, y),
             lambda: pyproj.Transformer.from_pipeline(
                 "+proj=pipeline +step +inv +proj=tmerc +lon_0=117 +k=1 +x_0=20500000 +ellps=krass "
                 "+step +proj=cart +ellps=krass +step +proj=helmert +x=-100 +y=-248 +z=259 "
                 "+step +inv +proj=cart +ellps=WGS84 +step +proj=utm +zone=50 +ellps=WGS84"), (y, x)),
        ]

        print(f"{args.points:,} points, best of {args.repeat}; {cores} cores; pyproj {pyproj.__version__}, "
              f"PROJ {pyproj.proj_version_str}; geoconv batch interface: "
              f"{'yes' if _geoconv.Projection.batch_interface else 'no (per-tuple loop)'}")
        print(f"load average: {' '.join(f'{v:.1f}' for v in os.getloadavg())}")
        print(f"{'case':8} {'pyproj 1 thr':>13} {'geoconv 1 thr':>14} {'ratio':>6}  {'unchecked':>10} {'ratio':>6}   "
              f"{'pyproj all':>11} {'geoconv all':>12} {'ratio':>6}  (ns per point)")
        n = args.points
        for name, ours, our_input, make_theirs, their_input in cases:
            theirs = make_theirs()
            p1 = best(args.repeat, lambda: theirs.transform(*their_input))
            g1 = best(args.repeat, lambda: ours.transform(*our_input, threads=1))
            u1 = best(args.repeat, lambda: ours.transform(*our_input, threads=1, check=False))
            slices = np.array_split(np.arange(n), cores)
            per_thread = [make_theirs() for _ in range(cores)]

            def pyproj_threads():
                with concurrent.futures.ThreadPoolExecutor(cores) as pool:
                    list(pool.map(lambda k: per_thread[k].transform(*(a[slices[k]] for a in their_input)),
                                  range(cores)))

            pall = best(args.repeat, pyproj_threads)
            gall = best(args.repeat, lambda: ours.transform(*our_input, threads=0))
            print(f"{name:8} {p1 * 1e9 / n:13.1f} {g1 * 1e9 / n:14.1f} {p1 / g1:5.1f}x  {u1 * 1e9 / n:10.1f} {p1 / u1:5.1f}x   "
                  f"{pall * 1e9 / n:11.1f} {gall * 1e9 / n:12.1f} {pall / gall:5.1f}x")
            # geoconv's scaling over threads into arrays made once (out=), so that the
            # figures are the module's and not numpy's allocation of the results
            outs = tuple(np.empty(n) for _ in our_input)
            counts = sorted({k for k in (1, 2, 4, 8, 16, 32, 64, 128) if k < cores} | {cores})
            times = {k: best(args.repeat, lambda: ours.transform(*our_input, threads=k, out=outs)) for k in counts}
            print(f"{'':8} threads into out= (efficiency): "
                  + ", ".join(f"{k}: {100 * times[1] / times[k] / k:.0f}%" for k in counts))
            # the same conversion: geoconv's results against pyproj's, in metres or degrees
            ga, gb = ours.transform(*our_input)
            ta, tb = theirs.transform(*their_input)
            print(f"{'':8} largest difference to pyproj: {max(np.abs(gb - ta).max(), np.abs(ga - tb).max()):.3g}")


if __name__ == "__main__":
    main()
