#!/bin/sh
# A simulator run for the service's tests: the user ID and the output path.
echo "simulated for $1" > "$2"
