#!/bin/sh
# The simulation runs none of ngspice's start-up files: hostile ones in the working folder, in $HOME,
# in SPICE_SCRIPTS and in SPICE_LIB_DIR leave no trace and change no figure.
#   simulator_startup_files.sh PSU-CALC
set -u
psu_calc=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
faults=0
fail() { echo "FAILED: $*"; faults=$((faults + 1)); }
design="--uo 12 --io 1 --kz 0.05 --upr 1 --simulate --format json"

mkdir "$work/clean" "$work/folder" "$work/home" "$work/scripts" "$work/lib" "$work/lib/scripts"
hostile() { # FILE NAME: commands that leave a mark, print, change the figures, and end ngspice
  printf 'shell touch %s/ran-%s\nshell echo X\noption temp=200\nset temp=200\nquit\n' "$work" "$2" >"$1"
}
hostile "$work/folder/.spiceinit" folder
hostile "$work/home/.spiceinit" home
hostile "$work/scripts/spinit" scripts
hostile "$work/lib/scripts/spinit" lib

(cd "$work/clean" && env -u SPICE_SCRIPTS -u SPICE_LIB_DIR "$psu_calc" $design >"$work/expected" 2>"$work/expected.err")
status=$?
[ $status -eq 0 ] || fail "clean run: exit status $status: $(cat "$work/expected.err")"
grep -q '"outputVoltageMean"' "$work/expected" || fail "clean run: no simulated figures"

# Each file alone, and all of them at once.
for place in folder home scripts lib all; do
  folder=$work/clean home=$work/clean scripts= lib=
  case $place in
  folder) folder=$work/folder ;;
  home) home=$work/home ;;
  scripts) scripts=$work/scripts ;;
  lib) lib=$work/lib ;;
  all) folder=$work/folder home=$work/home scripts=$work/scripts lib=$work/lib ;;
  esac
  (cd "$folder" && env -u SPICE_SCRIPTS -u SPICE_LIB_DIR HOME="$home" ${scripts:+SPICE_SCRIPTS=$scripts} \
    ${lib:+SPICE_LIB_DIR=$lib} "$psu_calc" $design >"$work/out" 2>"$work/err")
  status=$?
  [ $status -eq 0 ] || fail "$place: exit status $status: $(cat "$work/err")"
  cmp -s "$work/expected" "$work/out" || fail "$place: the output differs from the clean run's: $(head -c 200 "$work/out")"
  # LeakSanitizer's list of the suppressions it used (ngspice's own) is no output of psu-calc's.
  grep -v -e '^-*$' -e '^Suppressions used:' -e '^ *count *bytes *template' -e ' libngspice\.so$' "$work/err" >"$work/said"
  [ -s "$work/said" ] && fail "$place: stderr: $(cat "$work/said")"
  for mark in "$work"/ran-*; do
    [ -e "$mark" ] && fail "$place: a start-up file ran: $mark" && rm -f "$mark"
  done
done

[ $faults -eq 0 ] && echo "start-up files: none ran"
[ $faults -eq 0 ]
