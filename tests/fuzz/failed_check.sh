#!/usr/bin/env bash
# A target whose check fails stops the run: scripts/fuzz fails, names the
# folder it kept and keeps the crash file there, not in the tree. A target
# whose checks hold passes and leaves no folder behind.
set -euo pipefail
clang=$1 source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
target() {  # name, body of the fuzz function
  printf '#include <cstddef>\n#include <cstdint>\n#include <cstdlib>\n%s\n' \
    "extern \"C\" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { $2 }" >"$work/$1.cpp"
  "$clang" -fsanitize=fuzzer "$work/$1.cpp" -o "$work/bin/fuzz_$1"
}
mkdir "$work/bin" "$work/tmp"
target fails 'std::abort();'
target holds 'return 0;'
before=$(ls "$source_dir")

if TMPDIR=$work/tmp bash "$source_dir/scripts/fuzz" 5 "$work/bin/fuzz_fails" >"$work/out" 2>&1; then
  echo "scripts/fuzz passed a target whose check fails"; exit 1
fi
kept=$(sed -n 's/^fuzz_fails failed; its log, corpus and crash files are kept in //p' "$work/out")
[ -d "$kept" ] || { echo "no kept folder named in:"; cat "$work/out"; exit 1; }
compgen -G "$kept/crash-*" >/dev/null || { echo "no crash file in $kept"; exit 1; }
rm -rf "$kept"

TMPDIR=$work/tmp bash "$source_dir/scripts/fuzz" 1 "$work/bin/fuzz_holds" >"$work/out" 2>&1 ||
  { echo "scripts/fuzz failed a target whose checks hold:"; cat "$work/out"; exit 1; }
[ -z "$(ls "$work/tmp")" ] || { echo "a clean run left $(ls "$work/tmp")"; exit 1; }
[ "$(ls "$source_dir")" = "$before" ] || { echo "the runs left files in the tree"; exit 1; }
