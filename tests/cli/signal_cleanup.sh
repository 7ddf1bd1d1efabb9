#!/usr/bin/env bash
# A run ended by a signal leaves no temporary file behind: not the copy of standard
# input, not the built-in parameter file, not a partial output file.
set -euo pipefail

geoconv=$1
work=$(mktemp -d)
trap 'exec 3>&- 2> /dev/null || true; rm -rf "$work"' EXIT
export TMPDIR="$work/tmp"
mkdir "$TMPDIR" "$work/out"
from='China-1980 Gauss 6,20,0,2 1,1 0,0'
to='China-1980 Gauss 6,20,0,2 2,2 0,0'
fail() { echo "$*" >&2; ls -la "$TMPDIR" "$work/out" >&2; exit 1; }

# 1. SIGTERM while convert reads standard input from a pipe that stays open.
mkfifo "$work/fifo"
"$geoconv" convert --from "$from" --to "$to" - "$work/out/converted.dat" < "$work/fifo" &
pid=$!
exec 3> "$work/fifo"
printf 'POINT 20500000,3380000\n' >&3
for _ in $(seq 200); do
  (( $(ls -A "$TMPDIR" | wc -l) >= 2 )) && break
  sleep 0.05
done
(( $(ls -A "$TMPDIR" | wc -l) >= 2 )) || fail "the temporary files never appeared"
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
exec 3>&-
(( status == 128 + 15 )) || fail "exit status $status, expected death by SIGTERM"
[[ -z "$(ls -A "$TMPDIR")" ]] || fail "temporary files left after SIGTERM"
[[ -z "$(ls -A "$work/out")" ]] || fail "output left after SIGTERM"

# 2. SIGPIPE when the reader of standard output goes away.
yes 20500000,3380000 | "$geoconv" point --from "$from" --to "$to" | head -n 1 > /dev/null || true
[[ -z "$(ls -A "$TMPDIR")" ]] || fail "temporary files left after SIGPIPE"
echo "no temporary file left behind"
