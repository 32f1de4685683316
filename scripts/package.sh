#!/usr/bin/env bash
# Builds the Debian package from a built build folder, counts lintian's
# errors, installs the package with apt-get and checks that each installed
# program starts and ends cleanly on SIGTERM; then removes the package again
# if it was not installed before.
#   scripts/package.sh [BUILD_DIR]      (default: build)
# Installing needs root or sudo; without either the script stops after lintian.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)

echo "== Package"
rm -f "$build"/soundlab_*.deb
(cd "$build" && cpack -G DEB >cpack.log 2>&1) || { cat "$build/cpack.log" >&2; exit 1; }
debs=("$build"/soundlab_*.deb)
deb=${debs[0]}
[ -f "$deb" ] || { echo "no package was made" >&2; exit 1; }
echo "$(basename "$deb"): $(dpkg-deb -f "$deb" Depends)"
[ "$(dpkg-deb -f "$deb" Package)" = soundlab ] || { echo "wrong package name" >&2; exit 1; }
[ "$(dpkg-deb -f "$deb" Recommends)" = pavucontrol ] || { echo "no Recommends: pavucontrol" >&2; exit 1; }

report=$(lintian --allow-root --fail-on none "$deb" 2>&1)
[ -z "$report" ] || echo "$report"
errors=$(grep -c '^E: ' <<<"$report" || true)
warnings=$(grep -c '^W: ' <<<"$report" || true)
echo "lintian: $errors errors, $warnings warnings"
[ "$errors" -eq 0 ] || exit 1

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    if ! sudo -n true 2>/dev/null; then
        echo "not root and no password-less sudo: the package is not installed and run"
        exit 0
    fi
    as_root=(sudo -n)
fi
apt_get=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -y -q
    -o DPkg::Lock::Timeout=600)
was_installed=0
dpkg-query -W -f='${Status}' soundlab 2>/dev/null | grep -q 'install ok installed' && was_installed=1
work=$(mktemp -d "${TMPDIR:-/tmp}/soundlab-package.XXXXXX")
cleanup() {
    [ "$was_installed" -eq 1 ] || "${apt_get[@]}" purge soundlab >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT
# Recommends stay out so that no download is needed where the build's own
# packages are already there.
cp "$deb" "$work/"
(cd "$work" && "${apt_get[@]}" install --no-install-recommends --reinstall \
    ./"$(basename "$deb")" >"$work/apt.log" 2>&1) || { cat "$work/apt.log" >&2; exit 1; }
dpkg-query -W -f='${Status}' soundlab | grep -q 'install ok installed'

# Each installed program must come up and end by SIGTERM alone.
export QT_QPA_PLATFORM=offscreen
status=0
for cmd in "duoscope --loopback" ovtone30 ovtone4; do
    read -r -a argv <<<"$cmd"
    program=/usr/bin/${argv[0]}
    [ "$(dpkg -S "$program" 2>/dev/null | cut -d: -f1)" = soundlab ] || {
        echo "$program does not come from the package" >&2
        status=1
        continue
    }
    (cd "$work" && exec "$program" "${argv[@]:1}" >"$work/${argv[0]}.log" 2>&1) &
    pid=$!
    # Up means: still running once its window has been shown for a while.
    sleep 3
    if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid" && rc=0 || rc=$?
        echo "$cmd ended by itself with status $rc:" >&2
        cat "$work/${argv[0]}.log" >&2
        status=1
        continue
    fi
    kill -TERM "$pid"
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        echo "$cmd did not end on SIGTERM" >&2
        kill -KILL "$pid"
        status=1
    fi
    wait "$pid" && rc=0 || rc=$?
    # 143: ended by SIGTERM itself, after putting the mixer levels back.
    if [ "$rc" -ne 143 ]; then
        echo "$cmd ended with status $rc on SIGTERM:" >&2
        cat "$work/${argv[0]}.log" >&2
        status=1
    else
        echo "$cmd: started from the package, ended on SIGTERM"
    fi
done
exit "$status"
