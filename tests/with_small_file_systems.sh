#!/bin/sh
# Runs a test in a mount namespace of its own with two small file systems: one to make read-only
# (PSU_READ_ONLY_DIR) and one of 256 KiB to fill (PSU_FULL_DIR). Where no namespace can be made, the
# test runs without them and skips those cases.
#   with_small_file_systems.sh TEST [ARGUMENTS...]
if unshare -rm true 2>/dev/null; then
  exec unshare -rm sh -c '
    set -e
    base=$(mktemp -d)
    mkdir "$base/read-only" "$base/full"
    mount -t tmpfs -o size=1m tmpfs "$base/read-only"
    mount -t tmpfs -o size=256k tmpfs "$base/full"
    export PSU_READ_ONLY_DIR="$base/read-only" PSU_FULL_DIR="$base/full"
    "$@"
    status=$?
    umount "$base/read-only" "$base/full"
    rmdir "$base/read-only" "$base/full" "$base"
    exit $status' sh "$@"
fi
echo "with_small_file_systems: no mount namespace here; the cases that need one are skipped"
exec "$@"
