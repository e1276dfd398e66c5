#!/usr/bin/env bash
# Installs the built toolset into a fresh prefix, builds the tools of the
# example description in a project outside the tree through the installed
# package, and runs them: the program assembles and its listing names its
# instructions. The project is the one of docs/generated-tools.md: its cmake
# block is the project's CMakeLists.txt, and the sh block after it, with the
# prefix in place of /opt/vesk, builds it. The installed libraries carry
# versioned names, the shared headers lie in a folder of their own, and the
# description is compiled once though two tools are built from it in parallel.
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
guide=$source_dir/docs/generated-tools.md
mkdir "$work/project"
awk '/^```cmake$/ { inside = 1; next } inside && /^```$/ { exit } inside' "$guide" > "$work/project/CMakeLists.txt"
awk '/^```cmake$/ { after = 1 } after && /^```sh$/ { inside = 1; next } inside && /^```$/ { exit } inside' "$guide" \
  | sed "s|=/opt/vesk\$|='$work/prefix'|" > "$work/build.sh"
grep -q "vesk_tools(" "$work/project/CMakeLists.txt"
grep -q "='$work/prefix'\$" "$work/build.sh"
cp "$source_dir/examples/accumulator.vesk" "$work/project/cpu.vesk"
cd "$work/project"
CMAKE_BUILD_PARALLEL_LEVEL=2 bash -euo pipefail "$work/build.sh" >"$work/build.log"
test "$(grep -c 'Compiling the description' "$work/build.log")" = 1
cd "$work"
printf '        .text @ 0\nstart:  lda r1\n        add # -3\n        b 0, start\n' > prog.s
project/build/cpu-as -i prog.s -o prog
project/build/cpu-dis -i prog.abs -o prog.lst
# The programs ask for the libraries by their versioned names.
ldd project/build/cpu-as project/build/cpu-dis >libraries.txt
grep -q 'libkivra\.so\.1 ' libraries.txt
grep -q 'libortavel\.so\.1 ' libraries.txt
grep -q 'lda r1' prog.lst
grep -q 'add # -3' prog.lst
