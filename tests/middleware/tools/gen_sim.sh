#!/bin/sh
# A simulator generator for the service's tests: the user ID, the model and,
# for the fast simulator, its second file; it writes into ID/simulator.
cat "$2" ${3:+"$3"} > "$1/simulator/simulator.txt"
