#!/usr/bin/env bash
# Installs the Debian packages the programs and their tests need, if any is
# missing. Never asks a question; uses sudo when not run as root.
#   deps.sh --pipewire  also PipeWire's server, for running the server tests
#                       against it too (CI does). On a desktop that runs
#                       PulseAudio this would put PipeWire's pulse server
#                       beside it at the next login, so it is not the default.
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-qpa-plugins libqt6test6 libxcb1-dev qt6-charts-dev qt6-svg-dev libqt6opengl6-dev
    qt6-translations-l10n
    libpulse-dev pulseaudio pulseaudio-utils libfftw3-dev libgsl-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-dejavu-core fonts-liberation2 fonts-wine
    librsvg2-bin desktop-file-utils appstream dpkg-dev file lintian
    xvfb openbox python3-xlib
    at-spi2-core python3-pyatspi gir1.2-atspi-2.0 dbus-bin dbus-daemon
)
if [ "${1:-}" = --pipewire ]; then
    packages+=(pipewire pipewire-pulse wireplumber dbus-daemon)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
        echo "These Debian packages are missing and sudo is not available: ${missing[*]}" >&2
        exit 1
    fi
    as_root=(sudo -n)
    sudo -n true 2>/dev/null || as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
