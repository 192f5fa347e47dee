# Driving the real kirafu on an X server of the test's own (Xvfb) with the keyboard, as a user
# does. Source it, then:
#   start_xvfb WORK              a free display; exports DISPLAY once it answers; logs to WORK
#   start_kirafu KIRAFU DRIVE    kirafu with the drive table "C=DRIVE", in DRIVE; waits for its
#                                window "Kirafu" and gives it the keyboard ($window, $app)
#   focus_main                   the keyboard back to the main window (there is no window manager
#                                to do it when a dialog closes)
#   wait_dialog PATTERN          waits for a visible window whose title matches; gives it the
#                                keyboard ($dialog)
#   start_and_wait               Alt+S, then waits for one more result log on the drive
#   close_with_esc               Esc, then waits for the program to end
#   stop_window                  ends what is left (for the EXIT trap)
shopt -s nullglob

start_xvfb() {
    local work=$1 number
    exec 3<> <(:)
    Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    read -r -t 30 number <&3 || { echo "Xvfb did not start"; cat "$work/xvfb.log"; return 1; }
    export DISPLAY=:$number
    # The number comes once the server listens; a client's request shows that it answers.
    local deadline=$((SECONDS + 30))
    until xdotool getdisplaygeometry >/dev/null 2>&1; do
        if [ "$SECONDS" -ge "$deadline" ] || ! kill -0 "$xvfb_pid" 2>/dev/null; then
            echo "Xvfb on $DISPLAY does not answer"
            cat "$work/xvfb.log"
            return 1
        fi
        sleep 0.1
    done
}

start_kirafu() {
    local kirafu=$1
    kirafu_drive=$2
    (cd "$kirafu_drive" && exec env KIRAFU_DRIVES="C=$kirafu_drive" TZ=UTC "$kirafu") \
        >"$kirafu_drive/../kirafu.log" 2>&1 &
    app=$!
    window=$(timeout 10 xdotool search --sync --name '^Kirafu$' | head -n 1)
    [ -n "$window" ] || { echo "no window"; return 1; }
    focus_main
}

focus_main() {
    xdotool windowfocus --sync "$window"
}

wait_dialog() {
    dialog=$(timeout 10 xdotool search --sync --onlyvisible --name "$1" | head -n 1)
    [ -n "$dialog" ] || { echo "no window titled $1"; return 1; }
    xdotool windowfocus --sync "$dialog"
}

result_logs() {
    local found=("$kirafu_drive"/Kirafu/KF*.log)
    echo "${#found[@]}"
}

start_and_wait() {
    local before
    before=$(result_logs)
    xdotool key alt+s
    for _ in $(seq 100); do
        [ "$(result_logs)" -gt "$before" ] && return 0
        sleep 0.1
    done
    echo "Start wrote no result log"
    return 1
}

close_with_esc() {
    focus_main
    xdotool key Escape
    # Up to 20 s: a sanitized build beside other tests may be slow to end.
    for _ in $(seq 200); do
        kill -0 "$app" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$app" 2>/dev/null; then
        echo "Esc did not close the window"
        return 1
    fi
    wait "$app"
    app=
}

stop_window() {
    [ -n "${app:-}" ] && kill "$app" 2>/dev/null || true
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
    app=
    xvfb_pid=
}
