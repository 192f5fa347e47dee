# Driving the real kirafu.exe under Wine on an X server of the test's own (Xvfb), as a user
# does, with the helpers of tests/support/real_window.sh (start_xvfb, focus_main, wait_dialog,
# start_and_wait, close_with_esc, stop_window). Source it after that file, then:
#   start_kirafu_wine KIRAFU PREFIX DRIVE
#                        kirafu.exe in the Wine prefix PREFIX (made for the window on first
#                        use), with the drive table "C=DRIVE" (as Wine's Z: path), in DRIVE;
#                        waits for its window "Kirafu" and gives it the keyboard ($window, $app)
#   client_geometry      the window's client area on the screen: $client_x $client_y (the
#                        frame Wine draws is around it)
#   shot FILE            a screenshot of the client area
#   click_client X Y     a mouse click at client pixel (X, Y)
#   windows_path PATH    PATH as Wine's Z: path
#   stop_wine PREFIX     ends what Wine keeps running in the prefix (it holds the display)
here_win32=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

windows_path() {
    local path=$1
    echo "Z:${path//\//\\}"
}

stop_wine() {
    [ -d "$1" ] && WINEPREFIX=$1 wineserver -k 2>/dev/null || true
}

start_kirafu_wine() {
    local kirafu=$1 prefix=$2
    kirafu_drive=$3
    (cd "$kirafu_drive" && exec env KIRAFU_DRIVES="C=$(windows_path "$kirafu_drive")" TZ=UTC \
        "$here_win32/wine_window_run.sh" caller "$prefix" "$kirafu") \
        >"$kirafu_drive/../kirafu.log" 2>&1 &
    app=$!
    window=$(timeout 60 xdotool search --sync --name '^Kirafu$' | head -n 1)
    [ -n "$window" ] || { echo "no window"; return 1; }
    focus_main
    client_geometry
}

client_geometry() {
    local width height border
    eval "$(xdotool getwindowgeometry --shell "$window")"
    width=$WIDTH
    height=$HEIGHT
    border=$(((width - 617) / 2))
    client_x=$((X + border))
    client_y=$((Y + height - 505 - border))
}

shot() {
    import -window root -crop "617x505+$client_x+$client_y" +repage "$1"
}

click_client() {
    xdotool mousemove "$((client_x + $1))" "$((client_y + $2))" click 1
}
