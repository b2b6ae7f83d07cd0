#!/usr/bin/env bash
# Runs a test program inside a headless sway of its own: WAYLAND_DISPLAY and SWAYSOCK name it, and the program's
# exit status is the result. Exits 77 (skipped) with the reason where sway cannot start on this machine.
set -uo pipefail

if ! command -v sway >/dev/null; then
    echo "SKIPPED: sway is not installed (script/bootstrap installs it)"
    exit 77
fi

runtime=$(mktemp -d)
trap 'kill "$sway_pid" 2>/dev/null; wait "$sway_pid" 2>/dev/null; rm -rf "$runtime"' EXIT
printf 'xwayland disable\noutput * bg #000000 solid_color\n' >"$runtime/config"

# sway refuses to run as root: there it runs as nobody, in a runtime folder of its own. Either way it is killed
# when this script goes, also when the script itself is killed and its trap never runs.
as_user=(setpriv --pdeathsig KILL)
if [ "$(id -u)" -eq 0 ]; then
    chown nobody "$runtime"
    as_user+=(--reuid=nobody --regid=nogroup --clear-groups)
fi
chmod 700 "$runtime"

HOME=$runtime XDG_RUNTIME_DIR=$runtime XDG_CONFIG_HOME=$runtime WLR_BACKENDS=headless WLR_RENDERER=pixman \
    WLR_LIBINPUT_NO_DEVICES=1 "${as_user[@]}" sway -c "$runtime/config" >"$runtime/sway.log" 2>&1 &
sway_pid=$!

# Up to a minute: a busy machine starts it late, and a sway that gives up ends the wait at once.
for _ in $(seq 1200); do
    socket=$(ls "$runtime"/sway-ipc.*.sock 2>/dev/null | head -1)
    [ -n "$socket" ] && [ -S "$runtime/wayland-1" ] && break
    kill -0 "$sway_pid" 2>/dev/null || break
    sleep 0.05
done
if [ -z "${socket:-}" ] || [ ! -S "$runtime/wayland-1" ]; then
    echo "SKIPPED: sway could not start here:"
    tail -5 "$runtime/sway.log"
    exit 77
fi

WAYLAND_DISPLAY=$runtime/wayland-1 SWAYSOCK=$socket "$@"
