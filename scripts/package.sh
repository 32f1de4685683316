#!/usr/bin/env bash
# Builds the Debian package from a built build folder and checks it without
# changing the machine: its fields and version, lintian's errors, the
# hardening of its programs, apt-get's simulation of installing it, and each
# program started from the package's own files unpacked into a scratch
# folder (duoscope with --loopback, the synthesizers with their menu
# entries' command lines, offscreen, all three at once), which must end on
# SIGTERM. Nothing is installed or removed: soundlab's own state, the one
# thing this could change, is compared before and after (an update running
# beside it may change any other package meanwhile).
#   scripts/package.sh [BUILD_DIR]      (default: build)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)

installed() {
    dpkg-query -W -f='${Package}:${Architecture} ${Version} ${Status}\n' soundlab 2>/dev/null ||
        echo "soundlab: not installed"
}
soundlab_before=$(installed)
work=$(mktemp -d "${TMPDIR:-/tmp}/soundlab-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
status=0
fail() {
    echo "FAIL: $*" >&2
    status=1
}

echo "== Package"
rm -f "$build"/soundlab_*.deb
(cd "$build" && cpack -G DEB >cpack.log 2>&1) || { cat "$build/cpack.log" >&2; exit 1; }
debs=("$build"/soundlab_*.deb)
deb=${debs[0]}
[ -f "$deb" ] || { echo "no package was made" >&2; exit 1; }
echo "$(basename "$deb"): $(dpkg-deb -f "$deb" Depends)"
[ "$(dpkg-deb -f "$deb" Package)" = soundlab ] || fail "wrong package name"
[ "$(dpkg-deb -f "$deb" Recommends)" = pavucontrol ] || fail "no Recommends: pavucontrol"
version=$(dpkg-deb -f "$deb" Version)
release=$(dpkg-parsechangelog -l "$here/data/changelog" -S Version)
[ "$version" = "$release" ] || fail "package version $version, latest changelog entry $release"

report=$(lintian --allow-root --fail-on none "$deb" 2>&1)
[ -z "$report" ] || echo "$report"
errors=$(grep -c '^E: ' <<<"$report" || true)
warnings=$(grep -c '^W: ' <<<"$report" || true)
echo "lintian: $errors errors, $warnings warnings"
[ "$errors" -eq 0 ] || fail "lintian errors"

root=$work/root
dpkg-deb -x "$deb" "$root"

# Debian's hardening: read-only relocations bound at start, the stack
# protector and fortified library calls.
for program in duoscope ovtone30 ovtone4; do
    binary=$root/usr/bin/$program
    readelf -lW "$binary" | grep -q GNU_RELRO || fail "$program: no RELRO"
    readelf -dW "$binary" | grep -Eq 'BIND_NOW|FLAGS_1.* NOW' || fail "$program: not bound now"
    symbols=$(readelf -W --dyn-syms "$binary")
    grep -q '__stack_chk_fail' <<<"$symbols" || fail "$program: no stack protector"
    grep -Eq '__[a-z0-9_]+_chk(@| )' <<<"$symbols" || fail "$program: no fortified calls"
done
[ "$status" -eq 0 ] && echo "hardening: RELRO, bind now, stack protector, fortified calls"

# What apt-get would do, as if no soundlab were installed here; it needs no
# root for that.
if simulated=$("$here/scripts/apt-simulate.sh" "$deb"); then
    echo "$simulated"
else
    fail "apt-get --simulate would not install the package"
fi

# Reads a key of a desktop entry's [Desktop Entry] group.
entry_key() {
    sed -n "/^\[Desktop Entry\]/,/^\[/{s/^$2=//p}" "$1"
}

# Each program from the package must come up and end by SIGTERM alone.
# Started as from the menu: from /, with a home of its own; all three at
# once, so that the wait for their windows is spent once.
export QT_QPA_PLATFORM=offscreen
home=$work/home
mkdir -p "$home"
declare -A pids cmds
for program in duoscope ovtone30 ovtone4; do
    if [ "$program" = duoscope ]; then
        cmd="duoscope --loopback"
    else
        cmd=$(entry_key "$root"/usr/share/applications/*."$program".desktop Exec)
    fi
    read -r -a argv <<<"$cmd"
    (cd / && exec env -u XDG_DATA_HOME HOME="$home" "$root/usr/bin/${argv[0]}" "${argv[@]:1}" \
        >"$work/$program.log" 2>&1) &
    pids[$program]=$!
    cmds[$program]=$cmd
done
# Up means: still running once its window has been shown for a while.
sleep 3
for program in duoscope ovtone30 ovtone4; do
    pid=${pids[$program]}
    cmd=${cmds[$program]}
    log=$work/$program.log
    if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid" && rc=0 || rc=$?
        fail "$cmd ended by itself with status $rc: $(cat "$log")"
        continue
    fi
    kill -TERM "$pid"
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        kill -KILL "$pid"
        fail "$cmd did not end on SIGTERM"
    fi
    wait "$pid" && rc=0 || rc=$?
    # 143: ended by SIGTERM itself, after putting the mixer levels back.
    if [ "$rc" -ne 143 ]; then
        fail "$cmd ended with status $rc on SIGTERM: $(cat "$log")"
    else
        echo "$cmd: started from the package's files, ended on SIGTERM"
    fi
done
[ -d "$home/.local/share/soundlab" ] || fail "the synthesizers did not make their folder"

[ "$(installed)" = "$soundlab_before" ] || fail "soundlab's state changed: $soundlab_before, now $(installed)"
exit "$status"
