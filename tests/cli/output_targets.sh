#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What `convert` and `ini create --force` do to each kind of output target, and what
# every command does when standard output is a full device. Each case checks what the
# target holds afterwards, that it is still of its kind, the exit code and the message,
# and that no temporary file is left.
set -euo pipefail

geoconv=$1
survey=$2
work=$(mktemp -d)
trap 'cd /; rm -rf "$work"' EXIT
cd "$work"
cp "$survey" survey.dat
from='--from=China-1980 Gauss 6,20,0,2 1,1 0,0'
to='--to=China-1980 Gauss 6,20,0,2 2,2 0,0'
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

convert() { "$geoconv" convert "$from" "$to" survey.dat "$1"; }
ini() { "$geoconv" ini create --force "$1" > /dev/null; }

# expect CODE STDERR-REGEX -- command...: runs it, checks code and message.
expect() {
  local code=$1 pattern=$2
  shift 3
  local status=0
  "$@" 2> err.txt || status=$?
  (( status == code )) || fail "$*: exit $status, expected $code ($(cat err.txt))"
  if [[ -z "$pattern" ]]; then
    [[ ! -s err.txt ]] || fail "$*: unexpected message '$(cat err.txt)'"
  else
    grep -Eq -- "$pattern" err.txt || fail "$*: message '$(cat err.txt)' does not match '$pattern'"
  fi
}
no_temporary() {
  local left
  left=$(find . -name '.*.geoconv-*')
  [[ -z "$left" ]] || fail "temporary files left after $1: $left"
}

if mknod devnull c 1 3 2> /dev/null && mknod devfull c 1 7 2> /dev/null; then
  null=devnull full=devfull
else
  echo "note: mknod not permitted, the system's /dev/null and /dev/full stand in"
  null=/dev/null full=/dev/full
fi

for writer in convert ini; do
  $writer reference || fail "$writer: cannot write a plain new file"
  # A symbolic link: the file it names gets the content, the link stays.
  echo old > real
  ln -s real link
  expect 0 "" -- $writer link
  [[ -L link ]] || fail "$writer: the link is no longer a link"
  cmp -s real reference || fail "$writer: the link's target does not hold the new content"

  # A FIFO with a reader waiting: the reader gets the content, the FIFO stays.
  mkfifo fifo
  timeout 5 cat fifo > from-fifo &   # a bounded wait: a replaced FIFO has no writer
  reader=$!
  expect 0 "" -- $writer fifo
  wait $reader || true
  [[ -p fifo ]] || fail "$writer: the FIFO was replaced"
  cmp -s from-fifo reference || fail "$writer: the FIFO's reader did not get the content"

  # Standard output and a shell's >(...): written there, in order (ini create's
  # report of what it wrote follows on the same standard output). Standard output is
  # named /proc/self/fd/1 here, the same to the program as /dev/stdout: a program that
  # replaced the name by a file would, run as root, replace the system's /dev/stdout.
  if [[ $writer == ini ]]; then
    { "$geoconv" ini create --force /proc/self/fd/1 || fail "ini: standard output failed"; } | cat > from-stdout
  else
    { $writer /proc/self/fd/1 || fail "$writer: standard output failed"; } | cat > from-stdout
  fi
  cmp -s -n "$(stat -c %s reference)" from-stdout reference || fail "$writer: standard output did not get the content"
  $writer >(cat > from-substitution) || fail "$writer: >(...) failed"
  sleep 0.2
  cmp -s from-substitution reference || fail "$writer: >(...) did not get the content"

  # Device nodes: still devices; a full one fails with the system's reason.
  expect 0 "" -- $writer $null
  expect 1 "^geoconv: cannot write [a-z ]+ '$full': No space left on device$" -- $writer $full
  [[ -c $null && -c $full ]] || fail "$writer: a device node was replaced"

  # Several hard links: every name shows the new content.
  echo old > first
  ln first second
  expect 0 "" -- $writer second
  cmp -s first reference && cmp -s second reference || fail "$writer: a hard link kept the old content"
  [[ $(stat -c %h first) == 2 ]] || fail "$writer: the hard links were split"

  # A missing folder: refused with the reason, nothing made.
  expect 1 "^geoconv: cannot write [a-z ]+ 'nowhere/out': No such file or directory$" -- $writer nowhere/out
  [[ ! -e nowhere ]] || fail "$writer: made the missing folder"

  no_temporary $writer
  rm -f real link fifo from-* first second reference
done

# A read-only output, as a user that is not root: refused as a redirection refuses it.
as_nobody() { setpriv --reuid=65534 --regid=65534 --clear-groups -- "$@"; }
if [[ $(id -u) == 0 ]] && command -v setpriv > /dev/null && as_nobody "$geoconv" --version > /dev/null 2>&1; then
  chmod 0755 "$work"
  mkdir shared
  cp survey.dat shared/
  echo old > shared/read-only
  chmod 0444 shared/read-only
  chown -R 65534:65534 shared
  cd shared
  expect 1 "^geoconv: cannot write output file 'read-only': Permission denied$" -- \
    as_nobody "$geoconv" convert "$from" "$to" survey.dat read-only
  expect 1 "^geoconv: cannot write parameter file 'read-only': Permission denied$" -- \
    as_nobody "$geoconv" ini create --force read-only
  [[ $(cat read-only) == old ]] || fail "the read-only output was changed"
  no_temporary "the read-only output"
  cd ..
elif [[ $(id -u) != 0 ]]; then
  echo old > read-only
  chmod 0444 read-only
  expect 1 "^geoconv: cannot write output file 'read-only': Permission denied$" -- convert read-only
  [[ $(cat read-only) == old ]] || fail "the read-only output was changed"
else
  echo "note: cannot run the program as a user that is not root (no setpriv, or the build is not"
  echo "      readable for that user): the read-only case is skipped"
fi

# ini create writes to what is no file without --force, and refuses to replace a file
# without it.
expect 0 "" -- sh -c '"$0" ini create /proc/self/fd/1 > /dev/null' "$geoconv"
echo old > kept
expect 2 "^geoconv: refusing to replace the existing file 'kept' \(add --force to replace it\)$" -- \
  "$geoconv" ini create kept
[[ $(cat kept) == old ]] || fail "ini create without --force changed an existing file"

# A name that ends in "/" names a folder: refused with that reason, whether a file of
# the name before it exists or not, and nothing made.
printf 'old\n' > kept.dat
for name in kept.dat/ missing.dat/ kept.dat/. missing.dat/..; do
  ending=${name#*.dat}
  expect 1 "^geoconv: cannot write output file '$name': its name ends in '$ending', which names a folder, not a file$" -- convert "$name"
  expect 1 "^geoconv: cannot write parameter file '$name': its name ends in '$ending', which names a folder, not a file$" -- ini "$name"
done
[[ $(cat kept.dat) == old && ! -e missing.dat ]] || fail "a name ending in '/' changed or made a file"
no_temporary "names ending in '/'"

# Standard output on a full device: exit 1 and the reason, for every kind of command.
message='^geoconv: write error: No space left on device$'
expect 1 "$message" -- sh -c '"$0" ini list > /dev/full' "$geoconv"
expect 1 "$message" -- sh -c '"$0" --help > /dev/full' "$geoconv"
expect 1 "$message" -- sh -c '"$0" argv "80 Gauss 6,20,0,2 1,1 0,0" > /dev/full' "$geoconv"
expect 1 "$message" -- sh -c '"$0" point "$1" "$2" 20500000,3380000 > /dev/full' "$geoconv" "$from" "$to"
expect 1 "$message" -- sh -c '"$0" convert "$1" "$2" survey.dat - > /dev/full' "$geoconv" "$from" "$to"
[[ $(wc -l < err.txt) == 1 ]] || fail "the write error was reported more than once"
no_temporary "standard output"

(( failures == 0 )) || exit 1
echo "every output target kept its kind and got the content or a reason"
