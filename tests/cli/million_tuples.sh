#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# geoconv point as a filter in a pipe: 1,000,000 tuples on standard input come out
# converted, all of them and in order, and the memory the program needs does not
# grow with the count of tuples (peak resident size against a run of 10,000).
set -euo pipefail

geoconv=$1
from='China-1980 Gauss 6,20,0,2 1,1 0,0'
to='China-1980 Gauss 6,20,0,2 2,2 0,0'

tuples() {  # n tuples 0.5 m apart going north: the latitudes rise strictly
  awk -v n="$1" 'BEGIN { for (i = 0; i < n; i++) printf "20500123,%.1f\n", 3000000 + i * 0.5 }'
}

check() {  # count and order of the converted latitudes
  awk -F, -v n="$1" '
    NR > 1 && !($1 > prev) { print "line " NR " out of order: " $1 " after " prev; bad = 1; exit 1 }
    { prev = $1 + 0 }
    END { if (!bad && NR != n) { print "got " NR " lines, expected " n; exit 1 } }'
}

peak_kb() {  # peak resident size of one run, in KiB; empty without GNU time
  local n=$1 report
  report=$(mktemp)
  if /usr/bin/time -f '%M' -o "$report" true 2> /dev/null; then
    tuples "$n" | /usr/bin/time -f '%M' -o "$report" "$geoconv" point --from "$from" --to "$to" | check "$n"
    cat "$report"
  else
    tuples "$n" | "$geoconv" point --from "$from" --to "$to" | check "$n"
  fi
  rm -f "$report"
}

small=$(peak_kb 10000)
large=$(peak_kb 1000000)
echo "peak resident size: ${small:-?} KiB for 10,000 tuples, ${large:-?} KiB for 1,000,000"
if [[ -n "$small" && -n "$large" ]] && (( large > small + 8192 )); then
  echo "memory grows with the count of tuples" >&2
  exit 1
fi
