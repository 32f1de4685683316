#!/usr/bin/env bash
# scripts/apt-simulate.sh against packages made here and dpkg status files
# planted beside the machine's own: the answer must not depend on whether,
# and in which version, a soundlab is installed, and a package that cannot
# be installed, or only by removing another, must fail.
#   apt-simulate-test.sh SCRIPTS_DIR
set -euo pipefail
simulate=$1/apt-simulate.sh
work=$(mktemp -d "${TMPDIR:-/tmp}/soundlab-apt-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# A package soundlab of VERSION with the control field given ("Depends: ...").
make_deb() {
    local dir=$work/pkg-$1-$2
    mkdir -p "$dir/DEBIAN"
    printf 'Package: soundlab\nVersion: %s\nArchitecture: all\nMaintainer: Test <test@example.org>\n%s\nDescription: test package\n a package made by the test\n' \
        "$1" "$3" >"$dir/DEBIAN/control"
    dpkg-deb --build "$dir" "$work/soundlab_$1-$2_all.deb" >/dev/null
    echo "$work/soundlab_$1-$2_all.deb"
}
# The machine's status, with DEB's own stanza installed as dpkg records it.
plant_installed() {
    local status=$work/status-$(basename "$1")
    cp /var/lib/dpkg/status "$status"
    { dpkg-deb -f "$1" | sed '1a Status: install ok installed'; echo; } >>"$status"
    echo "$status"
}

good=$(make_deb 1.1 good 'Depends: libc6')
newer=$(make_deb 2.0 good 'Depends: libc6')
unmet=$(make_deb 1.1 unmet 'Depends: soundlab-no-such-package')
conflict=$(make_deb 1.1 conflict 'Conflicts: dpkg-dev')

# Installed or not, of the same version or a newer one: apt-get would install it.
for status in /var/lib/dpkg/status "$(plant_installed "$good")" "$(plant_installed "$newer")"; do
    if ! out=$("$simulate" "$good" "$status" 2>&1); then
        fail "with $(basename "$status"): $out"
    elif ! grep -q '^apt-get --simulate: [0-9]* to install, none to remove$' <<<"$out"; then
        fail "with $(basename "$status"), not one line: $out"
    fi
done
# Without the planted status out of the way, apt-get says there is nothing to do.
same=$(plant_installed "$good")
if (cd "$work" && apt-get install --simulate -q -o Dir::State::status="$same" "$good" 2>&1) |
    grep -q '^Inst soundlab '; then
    fail "the planted installed package does not look installed to apt-get"
fi
# What cannot be installed, or only by removing another package, fails.
for deb in "$unmet" "$conflict"; do
    if out=$("$simulate" "$deb" 2>&1); then
        fail "$(basename "$deb") passed: $out"
    fi
done
# The status file itself is left as it was.
cmp -s "$same" <(cp /var/lib/dpkg/status /dev/stdout; dpkg-deb -f "$good" | sed '1a Status: install ok installed'; echo) ||
    fail "the planted status file changed"

[ "$failures" -eq 0 ] && echo "apt-simulate: installed or not, the same answer; unmet and conflicting packages fail"
exit $((failures > 0))
