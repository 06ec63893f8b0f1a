#!/bin/sh
# psu-designer's own arguments as a process: --help and --version print and end (with no display, and
# after Qt's own options), a FILE alone opens the window (which waits until the time limit ends it),
# and an unknown argument or an --export-pdf without its value or without exactly one FILE is a
# message on stderr and exit status 2.
# --export-pdf OUT FILE writes the document with no display at all, from a design file that the
# installed psu-calc saved. A run that opened the window instead would wait; the time limit ends it.
#   designer_arguments.sh PSU-DESIGNER VERSION
set -u
program=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
# Qt's own folder, so that Qt has nothing to say of it on stderr.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"

# check STATUS STDOUT-PATTERN STDERR-PATTERN [ARGUMENT...]: the patterns are extended regular
# expressions that the whole output must match ("" for no output); run on the offscreen platform.
check() {
  expected=$1 out_pattern=$2 err_pattern=$3
  shift 3
  QT_QPA_PLATFORM=offscreen timeout "${limit:-30}" "$program" "$@" >"$work/out" 2>"$work/err"
  status=$?
  matches() { # FILE PATTERN
    if [ -z "$2" ]; then [ ! -s "$1" ]; else tr '\n' '\a' <"$1" | grep -Eqx -- "$2"; fi
  }
  if [ "$status" -ne "$expected" ] || ! matches "$work/out" "$out_pattern" || ! matches "$work/err" "$err_pattern"; then
    echo "FAILED: psu-designer $*: status $status (expected $expected), stdout and stderr:"
    cat "$work/out" "$work/err"
    failed=$((failed + 1))
  fi
}

usage='Usage: psu-designer .*Exit status: .*'
ver="psu-designer $(printf '%s' "$version" | sed 's/\./\\./g')"$(printf '\a')
try="psu-designer: .*"$(printf '\a')"Try 'psu-designer --help'\\."$(printf '\a')

check 0 "$usage" "" --help
check 0 "$usage" "" -h
check 0 "$ver" "" --version
check 0 "$usage" "" --version --help
check 0 "$ver" "" -platform offscreen --version
check 0 "$usage" "" -style fusion --help
check 2 "" "psu-designer: unknown argument '--bogus'$(printf '\a')Try .*" --bogus
check 2 "" "$try" --help --bogus
check 2 "" "$try" -bogus
check 2 "" "psu-designer: --version takes no value$(printf '\a')Try .*" --version=1
check 2 "" "$try" a.psud b.psud
check 2 "" "$try" ""
check 2 "" "psu-designer: --export-pdf needs a value$(printf '\a')Try .*" design.psud --export-pdf
check 2 "" "psu-designer: the PDF file's name is empty$(printf '\a')Try .*" --export-pdf= design.psud
check 2 "" "psu-designer: --export-pdf needs the design file to export: .*$(printf '\a')Try .*" --export-pdf out.pdf
check 2 "" "psu-designer: --export-pdf needs the design file to export: .*$(printf '\a')Try .*" -platform offscreen --export-pdf out.pdf
check 2 "" "$try" --export-pdf out.pdf a.psud b.psud
check 2 "" "$try" --export-pdf out.pdf --bogus design.psud

# No display at all: Qt is not started for psu-designer's own arguments.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 30 "$program" --version >"$work/out" 2>"$work/err"
status=$?
if [ "$status" -ne 0 ] || [ "$(cat "$work/out")" != "psu-designer $version" ] || [ -s "$work/err" ]; then
  echo "FAILED: psu-designer --version without a display: status $status, stdout and stderr:"
  cat "$work/out" "$work/err"
  failed=$((failed + 1))
fi
# --export-pdf with no display: the document of a design file, and a file that is not there.
nodisplay() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 60 "$program" "$@" >"$work/out" 2>"$work/err"; }
"$(dirname "$program")/psu-calc" --uo 12 --io 1 --kz 0.05 --upr 1 --language en --save-design "$work/design.psud" >/dev/null
# A FILE alone opens the window, which waits: a design file opened, and a file named "--help" that is
# not there, told in an error box over the window. The offscreen platform's own remarks on the
# windows (default warnings) are no output of ours.
limit=3
export QT_LOGGING_RULES='default.warning=false'
check 124 "" "" "$work/design.psud"
check 124 "" "" -platform offscreen "$work/design.psud"
check 124 "" "" -- --help
unset QT_LOGGING_RULES
limit=30
nodisplay --export-pdf "$work/design.pdf" "$work/design.psud"
status=$?
if [ "$status" -ne 0 ] || [ -s "$work/out" ] || [ -s "$work/err" ] || [ "$(head -c 5 "$work/design.pdf" 2>/dev/null)" != "%PDF-" ]; then
  echo "FAILED: psu-designer --export-pdf without a display: status $status, stdout and stderr:"
  cat "$work/out" "$work/err"
  failed=$((failed + 1))
elif command -v pdftotext >/dev/null && ! pdftotext "$work/design.pdf" - | grep -q 'Page 1 of'; then
  echo "FAILED: psu-designer --export-pdf of an English design file: no English page numbers"
  failed=$((failed + 1))
fi
nodisplay --export-pdf "$work/missing.pdf" "$work/missing.psud"
status=$?
if [ "$status" -ne 3 ] || [ -s "$work/out" ] || ! grep -q '^Platform error: .*missing\.psud' "$work/err" || [ -e "$work/missing.pdf" ]; then
  echo "FAILED: psu-designer --export-pdf of a missing file: status $status, stdout and stderr:"
  cat "$work/out" "$work/err"
  failed=$((failed + 1))
fi
[ "$failed" -eq 0 ]
