#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# geoconv convert --csv against PROJ's cs2cs on the same points: WGS 84 latitude and
# longitude to UTM zone 50N (EPSG:32650) and to a CGCS2000 3-degree Gauss-Kruger zone
# (EPSG:4548), within 1 mm; on one thread and on four the same bytes.
set -euo pipefail

geoconv=$1
cs2cs=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A grid of points around the zones' central meridians, with heights.
awk 'BEGIN { print "id,name,lat,lon,h"
  for (i = 0; i < 40; i++) for (j = 0; j < 25; j++)
    printf "%d,\"p %d, %d\",%.7f,%.7f,%.3f\n", i * 25 + j, i, j, 20 + i * 0.6, 113.5 + j * 0.3, i * 3.5 }' > "$work/in.csv"

compare() {  # code, cs2cs's order of the two outputs (en: easting first, ne: northing first)
  "$geoconv" convert -q --csv --jobs 1 --from EPSG:4326 --to "$1" "$work/in.csv" "$work/one.csv" 2> /dev/null
  "$geoconv" convert -q --csv --jobs 4 --from EPSG:4326 --to "$1" "$work/in.csv" "$work/four.csv" 2> /dev/null
  cmp "$work/one.csv" "$work/four.csv"
  # The lat column holds the northing, the lon column the easting.
  tail -n +2 "$work/in.csv" | awk -F, '{ print $4, $5, $6 }' | "$cs2cs" -f %.6f EPSG:4326 "$1" > "$work/peer.txt"
  awk -v order="$2" -v code="$1" '
    NR == FNR { if (order == "en") { e[FNR] = $1; n[FNR] = $2 } else { n[FNR] = $1; e[FNR] = $2 }; next }
    FNR > 1 {
      k = FNR - 1
      # fields: id, "p i, j" (two fields for awk), northing, easting, h
      dn = $4 - n[k]; de = $5 - e[k]
      if (dn < 0) dn = -dn; if (de < 0) de = -de
      if (dn > 0.001 || de > 0.001) { print code ": point " k ": " $4 "," $5 " against " n[k] "," e[k]; bad = 1 }
      seen++
    }
    END { if (seen != 1000) { print code ": " seen " points compared"; exit 1 }; exit bad }' "$work/peer.txt" FS=, "$work/one.csv"
}

compare EPSG:32650 en
compare EPSG:4548 ne
echo "table against cs2cs: ok"
