#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The installed geoconv as a program outside CMake sees it:
#   pkgconfig_consumer.sh PREFIX WORKDIR
# finds geoconv.pc under PREFIX, compiles every installed header on its own with the
# flags pkg-config gives (just -I<prefix>/include), checks that no internal header was
# installed (a detail/ header, or one of the system services but the worker pool, which
# CProjection's and CCheckedBatch's calls take), then builds main.cpp with
#   $CXX $CXXFLAGS main.cpp $(pkg-config --cflags --libs geoconv)
# and runs it. CXX defaults to c++; CXXFLAGS carries what the build itself needs (the
# sanitizer flags of a sanitizer build). WORKDIR is emptied first.
set -euo pipefail

prefix="$1"
work="$2"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cxx="${CXX:-c++}"
read -r -a extra <<< "${CXXFLAGS:-}"

rm -rf "$work"
mkdir -p "$work"

pc="$(find "$prefix" -name geoconv.pc -path '*/pkgconfig/*' | head -n 1)"
if [[ -z "$pc" ]]; then
    echo "pkgconfig_consumer: no geoconv.pc under $prefix" >&2
    exit 1
fi
export PKG_CONFIG_PATH="$(dirname "$pc")"
read -r -a cflags <<< "$(pkg-config --cflags geoconv)"
read -r -a libs <<< "$(pkg-config --libs geoconv)"
echo "pkg-config --cflags --libs geoconv: ${cflags[*]} ${libs[*]}"

include="$prefix/include"
if [[ -n "$(find "$include/geoconv" -name detail)" ]]; then
    echo "pkgconfig_consumer: internal headers were installed:" >&2
    find "$include/geoconv" -path '*detail*' >&2
    exit 1
fi
# The system services a host sees: the worker pool alone.
system_headers="$(cd "$include/geoconv" && find system -type f 2> /dev/null | sort | tr '\n' ' ')"
if [[ "$system_headers" != "system/WorkerPool.h " ]]; then
    echo "pkgconfig_consumer: installed system headers are '$system_headers', not just system/WorkerPool.h" >&2
    exit 1
fi
status=0
while IFS= read -r header; do
    name="${header#"$include"/}"
    printf '#include <%s>\n' "$name" > "$work/header.cpp"
    if ! "$cxx" "${extra[@]}" -std=c++17 -fsyntax-only "${cflags[@]}" "$work/header.cpp"; then
        echo "pkgconfig_consumer: <$name> does not compile on its own with ${cflags[*]}" >&2
        status=1
    fi
done < <(find "$include/geoconv" -name '*.h' | sort)
[[ $status -eq 0 ]] || exit 1

"$cxx" "${extra[@]}" "$here/main.cpp" "${cflags[@]}" "${libs[@]}" -o "$work/geoconv_consumer"
libdir="$(pkg-config --variable=libdir geoconv)"
LD_LIBRARY_PATH="$libdir${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" "$work/geoconv_consumer"
