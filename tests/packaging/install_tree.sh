#!/bin/sh
# Installs the build into a fresh folder, as a user's `cmake --install BUILD --prefix FOLDER` does.
#   install_tree.sh CMAKE BUILD-DIR FOLDER
set -eu
rm -rf "$3"
"$1" --install "$2" --prefix "$3" >/dev/null
