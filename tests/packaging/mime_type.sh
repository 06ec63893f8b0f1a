#!/bin/sh
# The design file's MIME type as a desktop sees it, from the install tree's shared-mime-info package
# and desktop entry in a data folder of their own (XDG_DATA_HOME; the system's types beside it): a
# .psud file, and a design file without the extension, are application/x-psu-design, which the desktop
# entry opens; psu-calc's JSON record stays JSON.
#   mime_type.sh INSTALL-TREE DATADIR
set -eu
tree=$1
datadir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# xdg-mime's own lookup (mimetype, of shared-mime-info's files), whatever desktop runs the tests.
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID
export DBUS_SESSION_BUS_ADDRESS=disabled:
export XDG_DATA_HOME="$work/data" XDG_DATA_DIRS=/usr/share XDG_CONFIG_HOME="$work/config"
mkdir -p "$XDG_DATA_HOME/mime/packages" "$XDG_DATA_HOME/applications" "$XDG_CONFIG_HOME" "$work/files"
failed=0

cd "$work/files"
printf '{\n  "format": "psu-design/1",\n  "inputs": {"Uo": "12", "Io": "1", "Kz": "0.05", "Upr": "1"}\n}\n' >design.psud
cp design.psud design
printf '{"format": "psu-calc/1", "version": "1"}\n' >record.json

filetype() { xdg-mime query filetype "$1"; }
# Without the package's type the design file is not ours: the lookup reads the data folder.
if [ "$(filetype design.psud)" = application/x-psu-design ]; then
  echo "FAILED: design.psud is application/x-psu-design before the package's type is installed"
  failed=1
fi

cp "$tree/$datadir/mime/packages/psu-designer.xml" "$XDG_DATA_HOME/mime/packages/"
update-mime-database "$XDG_DATA_HOME/mime"
cp "$tree/$datadir/applications/psu-designer.desktop" "$XDG_DATA_HOME/applications/"
update-desktop-database "$XDG_DATA_HOME/applications"

expect() { # WHAT ACTUAL EXPECTED
  if [ "$2" != "$3" ]; then
    echo "FAILED: $1 is '$2', not '$3'"
    failed=1
  fi
}
expect "design.psud's type" "$(filetype design.psud)" application/x-psu-design
expect "the type of a design file without its extension" "$(filetype design)" application/x-psu-design
expect "psu-calc's JSON record's type" "$(filetype record.json)" application/json
expect "the program that opens a design file" "$(xdg-mime query default application/x-psu-design)" \
  psu-designer.desktop
[ "$failed" -eq 0 ]
