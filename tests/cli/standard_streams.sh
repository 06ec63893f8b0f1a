#!/bin/sh
# psu-calc with standard streams that do not take what it writes: a full device, a closed descriptor.
#   standard_streams.sh PSU-CALC
set -u
psu_calc=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failure="Platform error: Cannot write the report to standard output."
design="--uo 12 --io 1 --kz 0.05 --upr 1"
faults=0
fail() { echo "FAILED: $*"; faults=$((faults + 1)); }

if [ -w /dev/full ]; then
  "$psu_calc" $design >/dev/full 2>"$work/err"
  status=$?
  [ $status -eq 3 ] || fail "/dev/full: exit status $status"
  [ "$(cat "$work/err")" = "$failure" ] || fail "/dev/full: $(cat "$work/err")"
fi

"$psu_calc" $design >&- 2>"$work/err"
status=$?
[ $status -eq 3 ] || fail "closed stdout: exit status $status"
[ "$(cat "$work/err")" = "$failure" ] || fail "closed stdout: $(cat "$work/err")"

# Nothing to write when the run ends at the input check.
"$psu_calc" --uo 3 --io 1 --kz 0.05 --upr 1 >&- 2>"$work/err"
status=$?
[ $status -eq 1 ] || fail "closed stdout, input error: exit status $status"

[ $faults -eq 0 ] && echo "standard streams: all hold"
[ $faults -eq 0 ]
