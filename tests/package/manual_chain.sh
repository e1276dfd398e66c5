#!/usr/bin/env bash
# Installs the built toolset into a fresh prefix and runs the commands of the
# chain in docs/generated-tools.md (its first sh block, with VESK set to that
# prefix) on the example description, outside the tree; the assembler and the
# disassembler they build must work without LD_LIBRARY_PATH.
set -euo pipefail
build_dir=$1 source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build_dir" --prefix "$work/prefix" >/dev/null
awk '/^```sh$/ { inside = 1; next } inside && /^```$/ { exit } inside' "$source_dir/docs/generated-tools.md" \
  | sed "s|^VESK=/opt/vesk\$|VESK='$work/prefix'|" > "$work/chain.sh"
grep -q "^VESK='$work/prefix'\$" "$work/chain.sh"
mkdir "$work/cpu"
cp "$source_dir/examples/accumulator.vesk" "$work/cpu/cpu.vesk"
cd "$work/cpu"
env -u LD_LIBRARY_PATH bash -euo pipefail "$work/chain.sh" >/dev/null
printf '        .text @ 0\nstart:  lda r1\n        add # -3\n        b 0, start\n' > prog.s
env -u LD_LIBRARY_PATH ./cpu-as -i prog.s -o prog
env -u LD_LIBRARY_PATH ./cpu-dis -i prog.abs -o prog.lst
grep -q 'lda r1' prog.lst
grep -q 'add # -3' prog.lst
