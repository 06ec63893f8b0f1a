#!/bin/sh
# psu-calc --output on a full file system and on a read-only one (see
# tests/with_small_file_systems.sh): the message, exit status 3, the old file byte for byte and
# nothing else left in the folder.
#   psu_calc_small_file_systems.sh PSU-CALC
psu_calc=$1
if [ -z "${PSU_FULL_DIR:-}" ]; then
  echo "no small file systems here: skipped"
  exit 77
fi
faults=0
fail() { echo "FAILED: $*"; faults=$((faults + 1)); }
design="--uo 12 --io 1 --kz 0.05 --upr 1"

check() { # FOLDER
  file="$1/report.txt"
  err=$("$psu_calc" $design --output "$file" 2>&1 >/dev/null)
  status=$?
  [ $status -eq 3 ] || fail "$1: exit status $status"
  [ "$err" = "Platform error: Cannot create file $file." ] || fail "$1: $err"
  [ "$(cat "$file")" = "old report" ] || fail "$1: the old file changed"
  [ "$(ls -A "$1" | grep -v '^filler$')" = "report.txt" ] || fail "$1: left $(ls -A "$1")"
}

printf 'old report' > "$PSU_FULL_DIR/report.txt"
dd if=/dev/zero of="$PSU_FULL_DIR/filler" bs=4096 2>/dev/null
check "$PSU_FULL_DIR"

printf 'old report' > "$PSU_READ_ONLY_DIR/report.txt"
mount -o remount,ro "$PSU_READ_ONLY_DIR"
check "$PSU_READ_ONLY_DIR"

[ $faults -eq 0 ] && echo "full and read-only file systems: all hold"
[ $faults -eq 0 ]
