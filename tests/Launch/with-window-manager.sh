#!/usr/bin/env bash
# Runs a test program with openbox managing the X display it is given (xvfb-run starts one); the program's exit
# status is the result. Exits 77 (skipped) where openbox is not installed; openbox ends with the program.
set -uo pipefail

if ! command -v openbox >/dev/null; then
    echo "SKIPPED: openbox is not installed (script/bootstrap installs it)"
    exit 77
fi

runtime=$(mktemp -d)
trap 'kill "$wm_pid" 2>/dev/null; wait "$wm_pid" 2>/dev/null; rm -rf "$runtime"' EXIT
# A home of its own: no user configuration, no autostart. Killed when this script goes, also when the script itself
# is killed and its trap never runs.
HOME=$runtime XDG_CONFIG_HOME=$runtime setpriv --pdeathsig KILL openbox --sm-disable >"$runtime/openbox.log" 2>&1 &
wm_pid=$!

"$@"
