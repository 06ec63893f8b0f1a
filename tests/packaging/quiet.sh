#!/bin/sh
# Runs the command, which must succeed and print nothing (no error, warning or hint).
#   quiet.sh COMMAND...
out=$("$@" 2>&1)
status=$?
[ -z "$out" ] || printf '%s\n' "$out"
[ "$status" -eq 0 ] && [ -z "$out" ]
