#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A run ended by a signal leaves no temporary file behind: not the copy of standard
# input, not the built-in parameter file, not a partial output file, and an output
# that existed keeps its old content. SIGKILL too, since those files have no name;
# where the file system refuses unnamed files (without_unnamed_files runs the tool as
# there), the named file that SIGKILL leaves is removed by a later run, but not the
# file of a run that still goes on.
set -euo pipefail
set -m            # background runs get SIGINT like any other (no job control: ignored)

geoconv=$1
without_unnamed=$2
survey=$3
work=$(mktemp -d)
trap 'exec 3>&- 2> /dev/null || true; rm -rf "$work"' EXIT
export TMPDIR="$work/tmp"
mkdir "$TMPDIR" "$work/out"
from='China-1980 Gauss 6,20,0,2 1,1 0,0'
to='China-1980 Gauss 6,20,0,2 2,2 0,0'
fail() { echo "$*" >&2; ls -la "$TMPDIR" "$work/out" >&2; exit 1; }
# Whether process $1 has a file of folder $2 open (a file without a name included).
has_open_in() { ls -l "/proc/$1/fd" 2> /dev/null | grep -q -- "-> $2/"; }
wait_open_in() {
  for _ in $(seq 2000); do has_open_in "$1" "$2" && return 0; sleep 0.005; done
  fail "$3: the run never opened its temporary file in $2"
}

# 1. SIGTERM while convert reads standard input from a pipe that stays open.
mkfifo "$work/fifo"
"$geoconv" convert --from "$from" --to "$to" - "$work/out/converted.dat" < "$work/fifo" &
pid=$!
exec 3> "$work/fifo"
printf 'POINT 20500000,3380000\n' >&3
wait_open_in "$pid" "$TMPDIR" "the copy of a FIFO on standard input"
[[ -z "$(ls -A "$TMPDIR")" ]] || fail "the copy of standard input has a name"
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
  wait_open_in "$pid" "$work/out" "SIG$signal"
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
wait_open_in "$pid" "$work/out" "SIGHUP ignored"
kill -s HUP "$pid" 2> /dev/null || true
status=0
wait "$pid" || status=$?
(( status == 0 )) || fail "an ignored SIGHUP ended the run (exit status $status)"
[[ $(wc -l < "$work/out/converted.dat") -gt 1500000 ]] || fail "the run with SIGHUP ignored did not write its output"
rm "$work/long.dat" "$work/out/converted.dat"

# 3. SIGPIPE when the reader of standard output goes away.
yes 20500000,3380000 | "$geoconv" point --from "$from" --to "$to" | head -n 1 > /dev/null || true
[[ -z "$(ls -A "$TMPDIR")" ]] || fail "temporary files left after SIGPIPE"
# 4. SIGKILL, which nothing can clean up after: while standard input is read from a
# pipe, and while a FIFO is converted beside an existing output.
echo "old output" > "$work/out/converted.dat"
mkfifo "$work/pipe-writer-done"
( cat "$survey"; cat "$work/pipe-writer-done" > /dev/null ) \
  | "$geoconv" convert -q --from "$from" --to "$to" - "$work/out/converted.dat" &
pid=$!
wait_open_in "$pid" "$work/out" "SIGKILL, standard input"
[[ -z "$(ls -A "$TMPDIR")" ]] || fail "SIGKILL: standard input was copied for a pipe"
kill -KILL "$pid"
echo > "$work/pipe-writer-done"                   # the writer ends, and with it the pipeline
wait "$pid" || true
"$geoconv" convert -q --from "$from" --to "$to" "$work/fifo" "$work/out/converted.dat" &
pid=$!
exec 3> "$work/fifo"
cat "$survey" >&3
wait_open_in "$pid" "$work/out" "SIGKILL, a FIFO"
kill -KILL "$pid"
status=0
wait "$pid" || status=$?
exec 3>&-
(( status == 128 + 9 )) || fail "SIGKILL: exit status $status"
[[ "$(ls -A "$work/out")" == converted.dat ]] || fail "SIGKILL: temporary files left beside the output"
[[ "$(cat "$work/out/converted.dat")" == "old output" ]] || fail "SIGKILL: the old output was changed"
[[ -z "$(ls -A "$TMPDIR")" ]] || fail "SIGKILL: temporary files left in TMPDIR"

# 5. Without unnamed files: what a killed run left goes with the next run into that
# folder, the file of a run that goes on stays (and that run ends well).
mkfifo "$work/killed" "$work/live"
"$without_unnamed" "$geoconv" convert -q --from "$from" --to "$to" "$work/killed" "$work/out/killed.dat" &
killed=$!
exec 3> "$work/killed"
cat "$survey" >&3
"$without_unnamed" "$geoconv" convert -q --from "$from" --to "$to" "$work/live" "$work/out/live.dat" &
live=$!
exec 4> "$work/live"
cat "$survey" >&4
for _ in $(seq 2000); do
  compgen -G "$work/out/.killed.dat.geoconv-*" > /dev/null && compgen -G "$work/out/.live.dat.geoconv-*" > /dev/null \
    && break
  sleep 0.005
done
compgen -G "$work/out/.killed.dat.geoconv-*" > /dev/null || fail "no named temporary file without unnamed files"
kill -KILL "$killed"
wait "$killed" || true
exec 3>&-
compgen -G "$work/out/.killed.dat.geoconv-*" > /dev/null || fail "SIGKILL removed the named file (a signal handler ran?)"
"$geoconv" convert -q --from "$from" --to "$to" "$survey" "$work/out/later.dat" || fail "the later run failed"
! compgen -G "$work/out/.killed.dat.geoconv-*" > /dev/null || fail "the later run left the killed run's file"
compgen -G "$work/out/.live.dat.geoconv-*" > /dev/null || fail "the later run removed the file of a run that goes on"
exec 4>&-
status=0
wait "$live" || status=$?
(( status == 0 )) || fail "the run that went on failed (exit status $status)"
cmp -s "$work/out/live.dat" "$work/out/later.dat" || fail "the run that went on wrote another output"
[[ "$(ls -A "$work/out" | sort | tr '\n' ' ')" == "converted.dat later.dat live.dat " ]] \
  || fail "files left beside the outputs"
[[ -z "$(ls -A "$TMPDIR")" ]] || fail "temporary files left in TMPDIR"
echo "no temporary file left behind"
