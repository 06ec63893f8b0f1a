#!/bin/sh
# psu-calc --output under a file size limit smaller than the report (some 3.7 KB): the error and exit
# status 3, and the old file and its folder as they were.
#   psu_calc_size_limit.sh PSU-CALC
psu_calc=$1
folder=$(mktemp -d) || exit 1
trap 'rm -rf "$folder"' EXIT
printf 'old\r\n' >"$folder/r.txt"

# 2 blocks: 1 KiB in dash, 2 KiB in bash.
errors=$( (ulimit -f 2 && exec "$psu_calc" --uo 12 --io 1 --kz 0.05 --upr 1 --output "$folder/r.txt") 2>&1 >/dev/null)
status=$?

fail() {
    echo "$1" >&2
    exit 1
}
test "$status" -eq 3 || fail "exit status $status instead of 3"
test "$errors" = "Platform error: Cannot create file $folder/r.txt." || fail "standard error: $errors"
printf 'old\r\n' | cmp -s - "$folder/r.txt" || fail "the old file has changed"
test "$(ls -A "$folder")" = r.txt || fail "in the folder: $(ls -A "$folder" | tr '\n' ' ')"
