#!/bin/sh
# Makes the Debian package in a fresh folder, as `cpack -G DEB` in the build folder does.
#   make_deb.sh CPACK BUILD-DIR FOLDER
set -eu
rm -rf "$3"
mkdir -p "$3"
cd "$3"
"$1" -G DEB --config "$2/CPackConfig.cmake" -B "$3" >cpack.log 2>&1 || { cat cpack.log; exit 1; }
ls "$3"/psu-designer_*.deb
