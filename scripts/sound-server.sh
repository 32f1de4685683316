#!/usr/bin/env bash
# A private, headless sound server for the tests.
#   sound-server.sh start DIR [pulseaudio|pipewire]
#                               starts it; prints the environment to use
#   sound-server.sh stop DIR    stops it
#   sound-server.sh restart DIR [SECONDS]
#                               stops it, waits (default 2 s) and starts it
#                               again with the same devices, as a desktop
#                               server does after an update
# The server is PulseAudio, or PipeWire with its PulseAudio server and
# WirePlumber (and a private D-Bus, which WirePlumber needs); the kind may
# also come from SOUNDLAB_SOUND_SERVER.
# Devices: the null sink "cable" (default output) whose monitor is remapped
# into "cable_in" (default input): a software cable from output to input.
# Four more sources, one of them mono, stand in for mixer inputs.
set -euo pipefail

cmd=${1:?start, stop or restart}
dir=${2:?directory}

# Both servers take their socket's folder from PULSE_RUNTIME_PATH.
env_lines() {
    cat <<ENV
export PULSE_RUNTIME_PATH=$dir/runtime
export XDG_RUNTIME_DIR=$dir/xdg
export PULSE_STATE_PATH=$dir/state
export PULSE_CLIENTCONFIG=$dir/client.conf
export PULSE_SERVER=unix:$dir/runtime/native
export SOUNDLAB_SOUND_SERVER_DIR=$dir
unset PULSE_SINK PULSE_SOURCE
ENV
}

answers() {
    for _ in $(seq 100); do
        pactl info >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

start_pulseaudio() {
    # The protocol comes last: a client that connects finds every device.
    # The remapped source is loaded before any other source: it must be the
    # first input that is not a monitor.
    cat > "$dir/server.pa" <<PA
load-module module-null-sink sink_name=cable norewinds=1 rate=44100 channels=2 sink_properties=device.description=cable
load-module module-remap-source source_name=cable_in master=cable.monitor source_properties=device.description=cable_in
load-module module-null-source source_name=aux2 channels=2 rate=44100
load-module module-null-source source_name=aux3 channels=1 rate=44100
load-module module-null-source source_name=aux4 channels=2 rate=44100
load-module module-null-source source_name=aux5 channels=2 rate=44100
set-default-sink cable
set-default-source cable_in
load-module module-native-protocol-unix auth-anonymous=1
PA
    pulseaudio -n -F "$dir/server.pa" --daemonize=yes --use-pid-file=yes \
        --exit-idle-time=-1 --disallow-exit --realtime=no --high-priority=no \
        --log-target="file:$dir/server.log" 2>>"$dir/server.err" || {
        cat "$dir/server.err" "$dir/server.log" >&2 2>/dev/null || true
        return 1
    }
}

# One process in the background, its id kept for the stop.
spawn() {
    local name=$1
    shift
    setsid "$@" >>"$dir/$name.log" 2>&1 </dev/null &
    echo $! >"$dir/$name.pid"
}

start_pipewire() {
    for p in pipewire pipewire-pulse wireplumber dbus-daemon; do
        command -v "$p" >/dev/null || {
            echo "$p is not installed" >&2
            return 1
        }
    done
    # The graph runs at the tests' rate, so that nothing is resampled; a
    # mono recording of a stereo monitor averages its channels, as
    # PulseAudio's does; the session manager starts from nothing it
    # remembered.
    rm -rf "$dir/config" "$dir/wpstate"
    mkdir -p "$dir/config/pipewire/pipewire.conf.d" "$dir/config/pipewire/pipewire-pulse.conf.d" \
        "$dir/wpstate"
    cat > "$dir/config/pipewire/pipewire.conf.d/soundlab.conf" <<CONF
context.properties = {
    default.clock.rate = 44100
    default.clock.allowed-rates = [ 44100 ]
}
CONF
    cat > "$dir/config/pipewire/pipewire-pulse.conf.d/soundlab.conf" <<CONF
stream.properties = {
    channelmix.normalize = true
}
CONF
    export XDG_CONFIG_HOME=$dir/config XDG_STATE_HOME=$dir/wpstate
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$dir/xdg/bus
    export PIPEWIRE_RUNTIME_DIR=$dir/xdg
    spawn dbus dbus-daemon --session --nofork --nopidfile --address="$DBUS_SESSION_BUS_ADDRESS"
    spawn pipewire pipewire
    for _ in $(seq 50); do
        [ -S "$dir/xdg/pipewire-0" ] && break
        sleep 0.1
    done
    spawn wireplumber wireplumber
    spawn pipewire-pulse pipewire-pulse
    answers || return 1
    # PipeWire's pulse server has no null source: a null sink that is a
    # source serves.
    pactl load-module module-null-sink sink_name=cable rate=44100 channels=2 \
        sink_properties=device.description=cable >/dev/null
    pactl load-module module-remap-source source_name=cable_in master=cable.monitor \
        rate=44100 channels=2 source_properties=device.description=cable_in >/dev/null
    for aux in aux2:2 aux3:1 aux4:2 aux5:2; do
        pactl load-module module-null-sink sink_name="${aux%:*}" rate=44100 \
            channels="${aux#*:}" media.class=Audio/Source/Virtual >/dev/null
    done
    for _ in $(seq 50); do
        pactl set-default-sink cable 2>/dev/null && pactl set-default-source cable_in 2>/dev/null &&
            [ "$(pactl get-default-source 2>/dev/null)" = cable_in ] && return 0
        sleep 0.1
    done
    echo "PipeWire did not take the devices" >&2
    return 1
}

# The processes were left to init, which may reap them seconds late: a
# zombie has ended.
running() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    stat=${stat##*) }
    [[ $stat != Z* ]]
}

stop_pipewire() {
    for p in pipewire-pulse wireplumber pipewire dbus; do
        pid=$(cat "$dir/$p.pid" 2>/dev/null || true)
        [ -n "$pid" ] || continue
        kill "$pid" 2>/dev/null || true
        for _ in $(seq 50); do
            running "$pid" || break
            sleep 0.1
        done
        kill -9 "$pid" 2>/dev/null || true
        rm -f "$dir/$p.pid"
    done
    rm -f "$dir/xdg/pipewire-0" "$dir/xdg/pipewire-0.lock" "$dir/xdg/bus"
}

case "$cmd" in
restart)
    "$0" stop "$dir"
    sleep "${3:-2}"
    exec "$0" start "$dir" "$(cat "$dir/kind" 2>/dev/null || echo pulseaudio)"
    ;;
start)
    kind=${3:-${SOUNDLAB_SOUND_SERVER:-pulseaudio}}
    case "$kind" in
    pulseaudio | pipewire) ;;
    *)
        echo "unknown server: $kind" >&2
        exit 2
        ;;
    esac
    mkdir -p "$dir"
    install -d -m 0700 "$dir/runtime" "$dir/xdg" "$dir/state"
    echo "$kind" >"$dir/kind"
    cat > "$dir/client.conf" <<CONF
autospawn = no
CONF
    eval "$(env_lines)"
    if ! "start_$kind" || ! answers; then
        echo "sound server ($kind) did not answer" >&2
        cat "$dir"/*.log >&2 2>/dev/null || true
        "$0" stop "$dir" || true
        exit 1
    fi
    env_lines
    ;;
stop)
    eval "$(env_lines)"
    if [ "$(cat "$dir/kind" 2>/dev/null)" = pipewire ]; then
        stop_pipewire
        exit 0
    fi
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
