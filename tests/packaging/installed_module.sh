#!/bin/sh
# A program linked as psu-designer is, run from the install tree's bin/ (through a copy of that folder
# beside the tree's others), finds the analysis module where the tree installed it.
#   installed_module.sh TREE BINDIR PROGRAM
set -eu
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for entry in "$1"/*; do
  [ "$(basename "$entry")" = "$2" ] || ln -s "$entry" "$work/"
done
mkdir "$work/$2"
cp "$3" "$work/$2/"
[ ! -e "$work/$2/psu-designer-analysis.so" ]
QT_QPA_PLATFORM=offscreen "$work/$2/$(basename "$3")"
