#!/usr/bin/env bash
# Installs the built toolset into a fresh prefix, builds the tools of the
# example description in a project outside the tree through the installed
# package, and runs them: the program assembles and its listing names its
# instructions.
set -euo pipefail
build_dir=$1 source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build_dir" --prefix "$work/prefix" >/dev/null
cmake -S "$source_dir/tests/package/project" -B "$work/build" -DCMAKE_PREFIX_PATH="$work/prefix" \
      -DDESCRIPTION="$source_dir/examples/accumulator.vesk" >/dev/null
cmake --build "$work/build" >/dev/null
cd "$work"
printf '        .text @ 0\nstart:  lda r1\n        add # -3\n        b 0, start\n' > prog.s
build/cpu-as -i prog.s -o prog
build/cpu-dis -i prog.abs -o prog.lst
grep -q 'lda r1' prog.lst
grep -q 'add # -3' prog.lst
