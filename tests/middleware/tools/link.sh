#!/bin/sh
# A linker for the service's tests: the output path, then the inputs, which
# it joins in order.
out=$1
shift
cat "$@" > "$out"
