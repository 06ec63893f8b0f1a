#!/bin/sh
# The package's control fields and programs: the project's version, dependencies from the programs'
# libraries, the recommended packages, and stripped programs.
#   deb_fields.sh DEB-FOLDER VERSION
set -eu
deb=$(ls "$1"/psu-designer_*.deb)
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
expect() { # FIELD PATTERN: the field's value holds the extended regular expression
  value=$(dpkg-deb --field "$deb" "$1")
  if ! printf '%s\n' "$value" | grep -Eq -- "$2"; then
    echo "FAILED: $1 is '$value', not matching '$2'"
    failed=1
  fi
}
expect Package '^psu-designer$'
expect Version "^$(printf '%s' "$version" | sed 's/\./\\./g')\$"
expect Depends 'libqt6widgets6 \(>= '
expect Depends 'libqt6printsupport6 \(>= '
expect Depends 'libsqlite3-0 \(>= '
expect Depends '(^|, )libngspice0( |,|$)'
expect Recommends '(^|, )qt6-wayland(,|$)'
expect Recommends '(^|, )qt6-translations-l10n(,|$)'
dpkg-deb --extract "$deb" "$work/root"
for program in "$work"/root/usr/bin/*; do
  if file -b "$program" | grep -q 'not stripped'; then
    echo "FAILED: $(basename "$program") is not stripped"
    failed=1
  fi
done
[ "$failed" -eq 0 ]
