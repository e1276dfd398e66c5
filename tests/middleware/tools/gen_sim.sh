#!/bin/sh
# A simulator generator for the service's tests: the user ID, the model and,
# for the fast simulator, its second file; it writes into simulator/ of the
# user's folder, where it runs.
cat "$2" ${3:+"$3"} > simulator/simulator.txt
