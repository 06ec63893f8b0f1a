#!/bin/sh
# The README's table of Debian packages names the packages that scripts/bootstrap installs, no more
# and no fewer: the names in backquotes in the first column of the table under "| packages | for |",
# against the words of bootstrap's packages=( ... ) list, comments left out.
#   readme_packages.sh README BOOTSTRAP
set -eu
readme=$1
bootstrap=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

awk '
  /^\| packages \| for \|$/ { table = 1; next }
  table && !/^\|/ { exit }
  table && /^\|---/ { next }
  table {
    split($0, cells, "|")
    line = cells[2]
    while (match(line, /`[^`]*`/)) {
      print substr(line, RSTART + 1, RLENGTH - 2)
      line = substr(line, RSTART + RLENGTH)
    }
  }' "$readme" | sort > "$work/readme"

awk '
  /^packages=\($/ { list = 1; next }
  list && /^\)$/ { exit }
  list {
    sub(/#.*/, "")
    for (i = 1; i <= NF; ++i) print $i
  }' "$bootstrap" | sort > "$work/bootstrap"

if [ ! -s "$work/readme" ] || [ ! -s "$work/bootstrap" ]; then
  echo "no package names found: the README's table or bootstrap's packages=( ... ) list has moved" >&2
  exit 1
fi
status=0
for name in $(comm -13 "$work/readme" "$work/bootstrap"); do
  echo "scripts/bootstrap installs $name, which the README's table does not name" >&2
  status=1
done
for name in $(comm -23 "$work/readme" "$work/bootstrap"); do
  echo "the README's table names $name, which scripts/bootstrap does not install" >&2
  status=1
done
[ $status -ne 0 ] || echo "$(wc -l < "$work/readme") packages, the same in both"
exit $status
