#!/bin/sh
# The installed psu-calc on an automatic design, which needs the catalogue: the install tree moved to
# another prefix finds its bundled catalogue from the program's folder, and a user's own catalogue in
# the XDG data folder comes before it; the environment variable comes before both.
#   installed_psu_calc.sh INSTALL-TREE BINDIR DATADIR SQLITE3
set -eu
tree=$1
bindir=$2
datadir=$3
sqlite3=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Any prefix: the tree copied elsewhere works as it does where it was installed.
cp -a "$tree" "$work/prefix"
program="$work/prefix/$bindir/psu-calc"
bundled="$work/prefix/$datadir/psu-designer/catalogues.db"
test -x "$program"
test -f "$bundled"

# A user's catalogue: the bundled one with every plate core's designation marked.
user="$work/user.db"
cp "$bundled" "$user"
"$sqlite3" "$user" "UPDATE \"magprovod.DB\" SET \"1\" = \"1\" || '-user';"

failed=0
# check NAME EXPECTED-STATUS EXPECTED-CORE [ENVIRONMENT...]: the run's exit status and the designation
# on its report's core line ("" when the run writes none).
check() {
  name=$1 status=$2 core=$3
  shift 3
  rm -rf "$work/home" "$work/xdg"
  mkdir -p "$work/home"
  [ -z "${USER_FILE:-}" ] || { mkdir -p "$(dirname "$USER_FILE")"; cp "$user" "$USER_FILE"; }
  set +e
  env -u PSU_CATALOGUE_DATABASE -u XDG_DATA_HOME HOME="$work/home" "$@" \
    "$program" --uo 12 --io 1 --kz 0.05 --upr 1 >"$work/out" 2>"$work/err"
  actual=$?
  set -e
  marka=$(sed -n 's/^Марка магнитопровода *//p' "$work/out")
  if [ "$actual" -ne "$status" ] || [ "$marka" != "$core" ]; then
    echo "FAILED: $name: status $actual (expected $status), core '$marka' (expected '$core')"
    cat "$work/err"
    failed=$((failed + 1))
  else
    echo "ok: $name"
  fi
}

USER_FILE="" check "bundled catalogue" 0 "Ш14x15"
USER_FILE="$work/xdg/psu-designer/catalogues.db" check "user catalogue in XDG_DATA_HOME" 0 "Ш14x15-user" \
  XDG_DATA_HOME="$work/xdg"
USER_FILE="$work/home/.local/share/psu-designer/catalogues.db" check "user catalogue in ~/.local/share" 0 \
  "Ш14x15-user"
USER_FILE="$work/home/.local/share/psu-designer/catalogues.db" check "XDG_DATA_HOME empty" 0 "Ш14x15-user" \
  XDG_DATA_HOME=
USER_FILE="$work/xdg/psu-designer/catalogues.db" check "the variable before the user catalogue" 0 "Ш14x15" \
  XDG_DATA_HOME="$work/xdg" PSU_CATALOGUE_DATABASE="$bundled"
# Without the bundled file the run ends with the platform error: nothing else stood in for it above.
rm "$bundled"
USER_FILE="" check "no catalogue" 3 ""

[ "$failed" -eq 0 ]
