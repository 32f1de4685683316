#!/usr/bin/env bash
# A private, headless PulseAudio server for the tests.
#   sound-server.sh start DIR   starts it; prints the environment to use
#   sound-server.sh stop DIR    stops it
#   sound-server.sh restart DIR [SECONDS]
#                               stops it, waits (default 2 s) and starts it
#                               again with the same devices, as a desktop
#                               server does after an update
# Devices: the null sink "cable" (default output) whose monitor is remapped
# into "cable_in" (default input): a software cable from output to input.
# Four more sources, one of them mono, stand in for mixer inputs.
set -euo pipefail

cmd=${1:?start, stop or restart}
dir=${2:?directory}

env_lines() {
    cat <<ENV
export PULSE_RUNTIME_PATH=$dir/runtime
export XDG_RUNTIME_DIR=$dir/xdg
export PULSE_STATE_PATH=$dir/state
export PULSE_CLIENTCONFIG=$dir/client.conf
export PULSE_SERVER=unix:$dir/runtime/native
unset PULSE_SINK PULSE_SOURCE
ENV
}

case "$cmd" in
restart)
    "$0" stop "$dir"
    sleep "${3:-2}"
    exec "$0" start "$dir"
    ;;
start)
    mkdir -p "$dir"
    install -d -m 0700 "$dir/runtime" "$dir/xdg" "$dir/state"
    cat > "$dir/client.conf" <<CONF
autospawn = no
CONF
    # The remapped source is loaded before any other source: it must be the
    # first input that is not a monitor.
    cat > "$dir/server.pa" <<PA
load-module module-native-protocol-unix auth-anonymous=1
load-module module-null-sink sink_name=cable norewinds=1 rate=44100 channels=2 sink_properties=device.description=cable
load-module module-remap-source source_name=cable_in master=cable.monitor source_properties=device.description=cable_in
load-module module-null-source source_name=aux2 channels=2 rate=44100
load-module module-null-source source_name=aux3 channels=1 rate=44100
load-module module-null-source source_name=aux4 channels=2 rate=44100
load-module module-null-source source_name=aux5 channels=2 rate=44100
set-default-sink cable
set-default-source cable_in
PA
    eval "$(env_lines)"
    pulseaudio -n -F "$dir/server.pa" --daemonize=yes --use-pid-file=yes \
        --exit-idle-time=-1 --disallow-exit --realtime=no --high-priority=no \
        --log-target="file:$dir/server.log" 2>>"$dir/server.err" || {
        cat "$dir/server.err" "$dir/server.log" >&2 2>/dev/null || true
        exit 1
    }
    for _ in $(seq 100); do
        pactl info >/dev/null 2>&1 && { env_lines; exit 0; }
        sleep 0.1
    done
    echo "sound server did not answer" >&2
    cat "$dir/server.log" >&2 2>/dev/null || true
    exit 1
    ;;
stop)
    eval "$(env_lines)"
    pulseaudio --kill 2>/dev/null || true
    for _ in $(seq 50); do
        pactl info >/dev/null 2>&1 || exit 0
        sleep 0.1
    done
    pid=$(cat "$dir/runtime/pid" 2>/dev/null || true)
    [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null || true
    ;;
*)
    echo "usage: $0 start|stop|restart DIR" >&2
    exit 2
    ;;
esac
