#!/bin/sh
# Runs every command that the README shows for psu-calc, sqlite3 and the catalogue, as shown, with the
# build tree's programs; each must succeed. The build, test and package commands (scripts/, cmake,
# ctest, cpack, git) are left out, since CI runs them itself, and so are those that change the machine
# (sudo, apt): the package tests install into a temporary folder instead.
#   readme_commands.sh README BUILD-DIR
set -eu
readme=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home"
mkdir -p "$HOME"
# The user's catalogue folder is then the README's ~/.local/share/psu-designer, in that home.
unset XDG_DATA_HOME PSU_CATALOGUE_DATABASE

# The lines of the ```sh blocks, and the inline code that starts with a program of the build tree
# or an environment assignment before one.
commands=$(awk '
  /^```sh$/ { block = 1; next }
  /^```$/ { block = 0; next }
  block { print; next }
  {
    line = $0
    while (match(line, /`[^`]*`/)) {
      code = substr(line, RSTART + 1, RLENGTH - 2)
      if (code ~ /^([A-Z_]+=[^ ]+ )*build\/bin\/[^ ]+ /) print code
      line = substr(line, RSTART + RLENGTH)
    }
  }' "$readme")

count=0
failed=0
while IFS= read -r command; do
  case "$command" in
    ""|scripts/*|cmake*|ctest*|cpack*|sudo\ *|apt*|"(cd "*|git\ *|\#*) continue ;;
  esac
  # The Russian locale may not be installed: the command is shown for where it is.
  case "$command" in
    LC_ALL=ru_RU.UTF-8*) locale -a 2>/dev/null | grep -qi '^ru_RU.utf-\?8$' || continue ;;
  esac
  count=$((count + 1))
  run=$(printf '%s\n' "$command" | sed "s|build/bin/|$build/bin/|g")
  if ! (cd "$work" && sh -c "$run") >"$work/out" 2>"$work/err"; then
    echo "FAILED: $command"
    cat "$work/err"
    failed=$((failed + 1))
  fi
done <<COMMANDS
$commands
COMMANDS

echo "$count commands run, $failed failed"
[ "$count" -gt 0 ] && [ "$failed" -eq 0 ]
