#!/bin/sh
# ngspice's library is loaded only for a simulation: where it cannot be loaded, a run that simulates
# nothing gives its usual bytes and status, and a simulated run its report and then the loader's
# reason as a platform error. The library is hidden in a private mount namespace (skipped, 77, where
# none can be made).
#   simulator_library_missing.sh PSU-CALC NGSPICE-LIBRARY-FILE
set -u
psu_calc=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
library=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
faults=0
fail() { echo "FAILED: $*"; faults=$((faults + 1)); }
design="--uo 12 --io 1 --kz 0.05 --upr 1"

unshare -rm true 2>/dev/null || { echo "no mount namespace here"; exit 77; }
# Each case: NAME FLAGS..., run with the library and without it.
run_case() {
  name=$1
  shift
  "$psu_calc" "$@" >"$work/$name.out" 2>"$work/$name.err"
  echo $? >"$work/$name.status"
  unshare -rm sh -c 'mount --bind /dev/null "$1" && shift && exec "$@"' hide "$library" "$psu_calc" "$@" \
    >"$work/$name.hidden.out" 2>"$work/$name.hidden.err"
  echo $? >"$work/$name.hidden.status"
}

manual='--core-search manual --wire-search manual --core Ш14x15;14;35;14;15;2.1;190.3 --wire1 0.16;0.179;0.18 --wire2 0.57;2.27;0.616'
for flags in "plain:" "json:--format json" "version:--version" "manual:$manual" "usage:--step 7"; do
  name=${flags%%:*}
  run_case "$name" $design ${flags#*:}
  for stream in out err status; do
    cmp -s "$work/$name.$stream" "$work/$name.hidden.$stream" ||
      fail "$name without the library: its $stream differs: $(head -c 300 "$work/$name.hidden.err")"
  done
done

run_case simulated $design --simulate
[ "$(cat "$work/simulated.hidden.status")" -eq 3 ] ||
  fail "simulated without the library: exit status $(cat "$work/simulated.hidden.status"), not 3"
grep -q '^Platform error: The simulation failed: ngspice.s library could not be loaded: .' \
  "$work/simulated.hidden.err" || fail "simulated without the library: $(cat "$work/simulated.hidden.err")"
head -n 3 "$work/simulated.out" >"$work/report-start"
head -n 3 "$work/simulated.hidden.out" | cmp -s - "$work/report-start" ||
  fail "simulated without the library: no report before the error"
[ "$(cat "$work/simulated.status")" -eq 0 ] || fail "simulated with the library: $(cat "$work/simulated.err")"

[ $faults -eq 0 ] && echo "all cases passed"
exit $faults
