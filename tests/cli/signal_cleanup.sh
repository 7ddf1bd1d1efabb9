#!/usr/bin/env bash
# A run ended by a signal leaves no temporary file behind: not the copy of standard
# input, not the built-in parameter file, not a partial output file, and an output
# that existed keeps its old content.
set -euo pipefail
set -m            # background runs get SIGINT like any other (no job control: ignored)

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

# 2. SIGINT and SIGTERM while a long conversion writes its output beside an existing one.
awk 'BEGIN { for (i = 0; i < 1500000; i++) printf "20500000,%d 20512345.678,3381234.567\n", 3380000 + i }' \
  > "$work/long.dat"
echo "old output" > "$work/out/converted.dat"
for signal in INT TERM; do
  "$geoconv" convert --from "$from" --to "$to" "$work/long.dat" "$work/out/converted.dat" &
  pid=$!
  seen=0
  for _ in $(seq 2000); do
    if compgen -G "$work/out/.converted.dat.geoconv-*" > /dev/null; then seen=1; break; fi
    sleep 0.005
  done
  (( seen )) || fail "SIG$signal: the conversion's temporary file never appeared"
  kill -s "$signal" "$pid"
  status=0
  wait "$pid" || status=$?
  (( status == 128 + $(kill -l "$signal") )) || fail "SIG$signal: exit status $status, expected death by the signal"
  [[ "$(ls -A "$work/out")" == converted.dat ]] || fail "SIG$signal: temporary files left beside the output"
  [[ "$(cat "$work/out/converted.dat")" == "old output" ]] || fail "SIG$signal: the old output was changed"
  [[ -z "$(ls -A "$TMPDIR")" ]] || fail "SIG$signal: temporary files left"
done

# A signal that was ignored when the run started (nohup) stays ignored: the run goes on.
(trap '' HUP; exec "$geoconv" convert --from "$from" --to "$to" "$work/long.dat" "$work/out/converted.dat") &
pid=$!
for _ in $(seq 2000); do
  compgen -G "$work/out/.converted.dat.geoconv-*" > /dev/null && break
  sleep 0.005
done
kill -s HUP "$pid" 2> /dev/null || true
status=0
wait "$pid" || status=$?
(( status == 0 )) || fail "an ignored SIGHUP ended the run (exit status $status)"
[[ $(wc -l < "$work/out/converted.dat") -gt 1500000 ]] || fail "the run with SIGHUP ignored did not write its output"
rm "$work/long.dat" "$work/out/converted.dat"

# 3. SIGPIPE when the reader of standard output goes away.
yes 20500000,3380000 | "$geoconv" point --from "$from" --to "$to" | head -n 1 > /dev/null || true
[[ -z "$(ls -A "$TMPDIR")" ]] || fail "temporary files left after SIGPIPE"
echo "no temporary file left behind"
