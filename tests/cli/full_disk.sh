#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# convert onto a file system that fills up: a file with one link stays as it was; a
# file with several hard links, which is overwritten in place once its content is
# complete, is reported as partly overwritten, with the bytes that hold the new output.
# Runs on a 1 MiB tmpfs in a mount namespace of its own (unshare -m, as root); exits 77
# (skipped) where none can be made.
set -euo pipefail

geoconv=$1
if [[ -z "${GEOCONV_FULL_DISK_MOUNTED:-}" ]]; then
  if ! command -v unshare > /dev/null || ! unshare -m true 2> /dev/null; then
    echo "no mount namespace can be made: skipped"
    exit 77
  fi
  exec env GEOCONV_FULL_DISK_MOUNTED=1 unshare -m bash "$0" "$@"
fi
work=$(mktemp -d)
trap 'cd /; umount "$work/disk" 2> /dev/null || true; rm -rf "$work"' EXIT
mkdir "$work/disk"
if ! mount -t tmpfs -o size=1m tmpfs "$work/disk" 2> /dev/null; then
  echo "no tmpfs can be mounted: skipped"
  exit 77
fi
cd "$work"
side='China-1980 Gauss 6,-1,0,2 2,2 0,0'
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

yes 36.5,117.25 | head -c 399996 > big.dat || true    # yes ends by SIGPIPE
"$geoconv" convert -q --from "$side" --to "$side" big.dat expected.dat
# Fills the disk to leave about kib KiB free.
leave_free() {
  rm -f disk/filler
  local avail
  avail=$(df -k --output=avail disk | tail -1)
  head -c $(( (avail - $1) * 1024 )) /dev/zero > disk/filler
}

for jobs in 1 3; do
  # One link: the temporary file does not fit; the old file stays.
  rm -f disk/*
  printf 'old\n' > disk/out.dat
  leave_free 200
  status=0
  "$geoconv" convert -q --jobs $jobs --from "$side" --to "$side" big.dat disk/out.dat 2> err.txt || status=$?
  (( status == 1 )) || fail "jobs $jobs, one link: exit $status"
  grep -Eq "^geoconv: cannot write output file 'disk/out.dat': No space left on device$" err.txt \
    || fail "jobs $jobs, one link: message '$(cat err.txt)'"
  [[ $(cat disk/out.dat) == old ]] || fail "jobs $jobs, one link: the old file was changed"

  # Two links: the temporary file fits, the copy into the file does not.
  rm -f disk/*
  head -c 100000 /dev/zero | tr '\0' o > disk/out.dat
  ln disk/out.dat disk/other.dat
  leave_free 450
  status=0
  "$geoconv" convert -q --jobs $jobs --from "$side" --to "$side" big.dat disk/out.dat 2> err.txt || status=$?
  (( status == 1 )) || fail "jobs $jobs, two links: exit $status"
  pattern="^geoconv: cannot write output file 'disk/out.dat': No space left on device; the file has other hard links \
and is written in place: its first ([0-9]+) bytes hold the new output and the rest, if any, the old \
\(it is neither the old file nor the new\)$"
  if [[ $(cat err.txt) =~ $pattern ]]; then
    bytes=${BASH_REMATCH[1]}
    (( bytes > 100000 && bytes < $(stat -c %s expected.dat) )) || fail "jobs $jobs, two links: $bytes bytes told"
    cmp -s -n "$bytes" disk/out.dat expected.dat || fail "jobs $jobs, two links: the first $bytes bytes are not the new output"
  else
    fail "jobs $jobs, two links: message '$(cat err.txt)'"
  fi
  [[ $(stat -c %h disk/out.dat) == 2 ]] || fail "jobs $jobs, two links: the links were split"
  left=$(find disk -name '.*.geoconv-*')
  [[ -z "$left" ]] || fail "jobs $jobs: temporary files left: $left"
done

(( failures == 0 )) || exit 1
echo "a full disk left a file with one link as it was and reported a partly overwritten hard-linked one"
