#!/usr/bin/env bash
# The X server (Xvfb) of a run of the Win32 window's tests under Wine, kept for the whole run by
# CTest's fixture:
#   xvfb_display.sh start STATE          starts Xvfb on a free display and, once it answers,
#                                        writes "DISPLAY PID" to STATE
#   xvfb_display.sh stop STATE PREFIX    ends the programs left in the Wine prefix (the ones
#                                        Wine keeps running hold the display), stops Xvfb and
#                                        removes STATE
set -euo pipefail
action=$1
state=$2
case "$action" in
start)
    command -v Xvfb >/dev/null || { echo "missing Xvfb (tools/kirafu test installs it)"; exit 1; }
    log=$state.log
    exec 3<> <(:)
    # Its output away from CTest's pipes, so that this test ends when the script does.
    Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp </dev/null >"$log" 2>&1 &
    pid=$!
    read -r -t 30 number <&3 || { echo "Xvfb did not start"; cat "$log"; exit 1; }
    deadline=$((SECONDS + 30))
    until DISPLAY=:$number xdotool getdisplaygeometry >/dev/null 2>&1; do
        if [ "$SECONDS" -ge "$deadline" ] || ! kill -0 "$pid" 2>/dev/null; then
            echo "Xvfb on :$number does not answer"
            cat "$log"
            exit 1
        fi
        sleep 0.1
    done
    echo ":$number $pid" >"$state"
    echo "Xvfb on :$number"
    ;;
stop)
    prefix=$3
    [ -d "$prefix" ] && WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
    if [ -f "$state" ]; then
        read -r _ pid <"$state" || true
        [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null || true
        rm -f "$state"
    fi
    ;;
*)
    echo "usage: xvfb_display.sh start STATE | stop STATE PREFIX" >&2
    exit 2
    ;;
esac
