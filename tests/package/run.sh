#!/usr/bin/env bash
# Installs the built toolset into a fresh prefix, builds the tools of the
# example description in a project outside the tree through the installed
# package, and runs them: the program assembles and its listing names its
# instructions. The installed libraries carry versioned names, the shared
# headers lie in a folder of their own, and the description is compiled once
# though two tools are built from it in parallel.
set -euo pipefail
build_dir=$1 source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build_dir" --prefix "$work/prefix" >/dev/null
prefix=$work/prefix
for library in zantrum marbrel kivra ortavel pimra brantic sordane halvenor; do
  test "$(readlink "$prefix/lib/lib$library.so")" = "lib$library.so.1"
done
test -f "$prefix/include/vesk/vesk_assert.h" && test -f "$prefix/include/vesk/kivra_export.h"
test -z "$(find "$prefix/include" -maxdepth 1 -type f)"
test -f "$prefix/share/vesk/plugins.xml"
cmake -S "$source_dir/tests/package/project" -B "$work/build" -DCMAKE_PREFIX_PATH="$work/prefix" \
      -DDESCRIPTION="$source_dir/examples/accumulator.vesk" >/dev/null
cmake --build "$work/build" -j2 >"$work/build.log"
test "$(grep -c 'Compiling the description' "$work/build.log")" = 1
cd "$work"
printf '        .text @ 0\nstart:  lda r1\n        add # -3\n        b 0, start\n' > prog.s
build/cpu-as -i prog.s -o prog
build/cpu-dis -i prog.abs -o prog.lst
# The programs ask for the libraries by their versioned names.
ldd build/cpu-as build/cpu-dis >libraries.txt
grep -q 'libkivra\.so\.1 ' libraries.txt
grep -q 'libortavel\.so\.1 ' libraries.txt
grep -q 'lda r1' prog.lst
grep -q 'add # -3' prog.lst
