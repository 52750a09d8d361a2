# shellcheck shell=bash
# What every runner of the desktop tests does alike, sourced by each
# (tests/desktop/with-desktop.sh, tests/wayland/with-weston.sh,
# tests/wayland/with-session.sh): a private runtime folder, removed with
# everything the runner started when it exits; die; and a session bus of the
# run's own with its accessibility bus listening.
# Before sourcing, a runner sets `runner`, its name in messages, and may
# define last_words, which die calls to show what its server said last.

runtime=$(mktemp -d)
chmod 700 "$runtime"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$runtime"
}
trap cleanup EXIT

die() {
    echo "$runner: $*" >&2
    if declare -F last_words >/dev/null; then last_words >&2; fi
    exit 1
}

# A private session bus, so that nothing starts one that outlives the run.
# What it starts (the accessibility bus) inherits the environment of this
# moment, so a runner calls it once the display is known; with
# XDG_RUNTIME_DIR set here, the accessibility bus keeps its socket in the
# private runtime folder, apart from any other run on the machine: without
# it, it would land under $HOME/.cache/at-spi, named by the display number
# alone.
start_session_bus() {
    export XDG_RUNTIME_DIR=$runtime
    local bus
    bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null) ||
        die "the session bus did not start"
    DBUS_SESSION_BUS_ADDRESS=$(echo "$bus" | sed -n 1p)
    export DBUS_SESSION_BUS_ADDRESS
    pids+=("$(echo "$bus" | sed -n 2p)")
    # Programs look for the accessibility bus once, at start: have it
    # listening, inside the private runtime folder.
    local address socket
    for _ in $(seq 200); do
        address=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
            org.a11y.Bus.GetAddress 2>/dev/null) || true
        socket=$(echo "$address" | sed -n 's/.*unix:path=\([^,]*\).*/\1/p')
        if [ -n "$socket" ] && [ -S "$socket" ]; then
            [ "${socket#"$runtime"/}" != "$socket" ] ||
                die "the accessibility bus listens outside the private runtime folder: $socket"
            return 0
        fi
        sleep 0.05
    done
    die "the accessibility bus did not come up (${address:-no address})"
}
