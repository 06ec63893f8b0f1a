#!/bin/sh
# The installed manual pages render without a warning, and each program's page names exactly the
# flags that its --help names.
#   man_pages.sh BIN-DIR PAGE...
set -eu
bin=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
for page in "$@"; do
  LC_ALL=C MANWIDTH=80 man --warnings -l "$page" >"$work/page" 2>"$work/warnings"
  if [ -s "$work/warnings" ] || [ ! -s "$work/page" ]; then
    echo "FAILED: $page renders with warnings or empty:"
    cat "$work/warnings"
    failed=$((failed + 1))
  fi
  # A flag stands at the start of a line or after a space, a parenthesis or a comma.
  flags() { grep -oE '(^|[[:space:](,])--?[a-z][a-z0-9-]*' | sed 's/^[^-]*//' | sort -u; }
  name=$(basename "$page" | sed 's/\.1.*//')
  LC_ALL=C MANWIDTH=200 man -l "$page" 2>/dev/null | flags >"$work/page-flags"
  timeout 30 "$bin/$name" --help | flags >"$work/help-flags"
  if [ ! -s "$work/help-flags" ] || ! diff -u "$work/help-flags" "$work/page-flags"; then
    echo "FAILED: $page and $name --help name different flags (- help, + page)"
    failed=$((failed + 1))
  fi
done
[ "$failed" -eq 0 ]
