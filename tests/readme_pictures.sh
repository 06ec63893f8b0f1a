#!/bin/sh
# Every picture that the README shows is in the source tree, and every picture in docs/ is shown:
# the targets of ![...](PATH), against the PNG files of docs/.
#   readme_pictures.sh README
set -eu
readme=$1
root=$(dirname "$readme")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

grep -o '!\[[^]]*\]([^)]*)' "$readme" | sed 's/.*](\(.*\))$/\1/' | sort -u > "$work/shown"
(cd "$root" && find docs -name '*.png' | sort) > "$work/files"

if [ ! -s "$work/shown" ]; then
  echo "the README shows no picture" >&2
  exit 1
fi
status=0
for path in $(comm -23 "$work/shown" "$work/files"); do
  echo "the README shows $path, which is not in docs/" >&2
  status=1
done
for path in $(comm -13 "$work/shown" "$work/files"); do
  echo "$path is in docs/, and the README does not show it" >&2
  status=1
done
[ $status -ne 0 ] || echo "$(wc -l < "$work/shown") pictures, each shown and in docs/"
exit $status
