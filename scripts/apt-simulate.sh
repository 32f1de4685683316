#!/usr/bin/env bash
# What apt-get would do to install the package file DEB on this machine,
# asked as if no package of DEB's name were installed here: installed or
# not, of this version or another, the answer is the same, and it says
# whether DEB's dependencies can be met. Needs no root and changes nothing.
# Fails when apt-get would not install DEB or would remove a package for it.
#   apt-simulate.sh DEB [DPKG_STATUS]     (default: /var/lib/dpkg/status)
set -euo pipefail
deb=$(realpath "$1")
status_file=${2:-/var/lib/dpkg/status}
name=$(dpkg-deb -f "$deb" Package)

work=$(mktemp -d "${TMPDIR:-/tmp}/soundlab-apt.XXXXXX")
trap 'rm -rf "$work"' EXIT
# The machine's packages, less the stanza of DEB's name.
awk -v name="$name" 'BEGIN { RS = ""; ORS = "\n\n" } $1 != "Package:" || $2 != name' \
    "$status_file" >"$work/status"

# Recommends stay out, so that no download is looked for where the build's
# packages are there.
if ! (cd "$(dirname "$deb")" && apt-get install --simulate --no-install-recommends -q \
    -o Dir::State::status="$work/status" ./"$(basename "$deb")" >"$work/apt.log" 2>&1); then
    echo "apt-get --simulate: $(cat "$work/apt.log")" >&2
    exit 1
fi
if ! grep -q "^Inst $name " "$work/apt.log"; then
    echo "apt-get would not install $name: $(cat "$work/apt.log")" >&2
    exit 1
fi
if grep -q '^Remv ' "$work/apt.log"; then
    echo "installing $name would remove packages: $(grep '^Remv ' "$work/apt.log")" >&2
    exit 1
fi
echo "apt-get --simulate: $(grep -c '^Inst ' "$work/apt.log") to install, none to remove"
