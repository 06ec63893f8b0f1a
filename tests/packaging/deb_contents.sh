#!/bin/sh
# The package holds what `cmake --install` installs, each file under /usr, and the files that a
# desktop expects among them.
#   deb_contents.sh DEB-FOLDER INSTALL-TREE EXPECTED-FILE...
set -eu
deb=$(ls "$1"/psu-designer_*.deb)
tree=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb --contents "$deb" | awk '$1 ~ /^-/ { print $6 }' | sed 's|^\./usr/||' | sort >"$work/deb"
(cd "$tree" && find . -type f | sed 's|^\./||' | sort) >"$work/tree"
failed=0
if ! diff -u "$work/tree" "$work/deb"; then
  echo "FAILED: the package's files (+) differ from the install tree's (-)"
  failed=1
fi
for file in "$@"; do
  grep -qx -- "$file" "$work/deb" || { echo "FAILED: the package lacks /usr/$file"; failed=1; }
done
[ "$failed" -eq 0 ] && echo "$(wc -l <"$work/deb") files"
