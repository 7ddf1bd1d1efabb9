#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A conversion that --strict stops, written to an output that keeps what was written
# (standard output named /proc/self/fd/1, a FIFO): the output ends right before the
# line of the stop, the same bytes for every --jobs, and the message says where it
# ends. The file is long enough for many chunks before the stop.
set -euo pipefail

geoconv=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
work=$(mktemp -d)
trap 'cd /; rm -rf "$work"' EXIT
cd "$work"
from='--from=China-1980 Gauss 6,20,0,2 1,1 0,0'
to='--to=China-1980 Gauss 6,20,0,2 2,2 0,0'
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

for ((i = 0; i < 60000; i++)); do echo "POINT P 20512345.678,3381234.567 x"; done > in.dat
echo "POINT Q 20512345.678,3381234.567;5" >> in.dat
for ((i = 0; i < 20000; i++)); do echo "POINT R 20512345.678,3381234.567"; done >> in.dat
"$geoconv" convert "$from" "$to" in.dat full.dat 2> /dev/null
head -n 60000 full.dat > expected.dat

for jobs in 1 2 4; do
  status=0
  "$geoconv" convert --strict --jobs $jobs "$from" "$to" in.dat /proc/self/fd/1 2> err.txt | cat > out.dat || status=$?
  (( status == 1 )) || fail "--jobs $jobs to standard output: exit $status, expected 1"
  cmp -s out.dat expected.dat || fail "--jobs $jobs to standard output: the output is not the lines before the stop ($(wc -c < out.dat) bytes)"
  grep -Eq "^geoconv: 'in.dat', line 60001: numbers not wholly converted .*\(the output, written directly, ends after line 60000: $(wc -c < expected.dat) bytes written\)$" err.txt \
    || fail "--jobs $jobs: message '$(cat err.txt)'"

  mkfifo fifo
  timeout 20 cat fifo > from-fifo &
  reader=$!
  status=0
  "$geoconv" convert --strict --jobs $jobs "$from" "$to" in.dat fifo 2> err.txt || status=$?
  wait $reader || true
  (( status == 1 )) || fail "--jobs $jobs to a FIFO: exit $status, expected 1"
  cmp -s from-fifo expected.dat || fail "--jobs $jobs to a FIFO: the output is not the lines before the stop"
  rm -f fifo from-fifo
done

# A replaced file is left as it was, and the message says nothing was written.
echo old > kept.dat
status=0
"$geoconv" convert --strict --jobs 3 "$from" "$to" in.dat kept.dat 2> err.txt || status=$?
(( status == 1 )) || fail "a replaced file: exit $status, expected 1"
[[ $(cat kept.dat) == old ]] || fail "a replaced file was changed"
grep -q "(nothing written)$" err.txt || fail "a replaced file: message '$(cat err.txt)'"

(( failures == 0 )) || exit 1
echo "a stopped conversion ends a direct output before the line of the stop, for every --jobs"
