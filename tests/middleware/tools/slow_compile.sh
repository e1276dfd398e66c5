#!/bin/sh
# A compiler that takes its time, for clients that leave while it runs: the
# user ID, the source and the output path.
sleep 0.3
cp "$2" "$3"
