#!/usr/bin/env bash
# The real window on a real X server (Xvfb): the progress bar, the wheel, the keys and Enter, as
# a user meets them. A drive of 180,000 empty files is surveyed (the baseline), 100 files are
# added, and a second Start is watched: ProgressBar1 is seen partly filled while it runs and empty
# once it has ended (a screenshot of the window with the bar partly filled is kept). On the
# result of more than a screen of lines, the wheel over the screen moves it and ScrollBar1's
# thumb, a notch being three lines; PageDown, Home, End (to just after the last line), Down and
# Up move it with the focus on a button.
# Enter with the focus on the check box does nothing; on the Start button it starts.
#   real_window_keys_test.sh KIRAFU PROGRESS.png
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../support/real_window.sh"
kirafu=$1
progress_shot=$2
for tool in Xvfb xdotool import convert python3; do
    command -v "$tool" >/dev/null || { echo "missing $tool (tools/kirafu test installs it)"; exit 1; }
done

work=$(mktemp -d)
drive=$work/drive
trap 'stop_window; rm -rf "$work"' EXIT
trap 'echo "failed at line $LINENO"; cat "$work/kirafu.log" 2>/dev/null' ERR

# Empty files, 100 a folder, 100 folders a branch: made in a few seconds, surveyed in about one.
python3 - "$drive" 180000 <<'EOF'
import os, sys
root, count = sys.argv[1], int(sys.argv[2])
for first in range(0, count, 100):
    folder = os.path.join(root, "d%02d" % (first // 10000), "e%03d" % (first // 100 % 100))
    os.makedirs(folder)
    for n in range(min(100, count - first)):
        os.close(os.open(os.path.join(folder, "f%03d.txt" % n), os.O_CREAT | os.O_WRONLY))
EOF

start_xvfb "$work"
start_kirafu "$kirafu" "$drive"
eval "$(xdotool getwindowgeometry --shell "$window")"  # X, Y, WIDTH, HEIGHT on the screen

# Places in the window's client area (the layout table's).
screen_area=569x337+16+96  # ScrollBar1 and Image1 together
scroll_bar=17x337+16+96
image_centre=(312 264)
check_box=17x17+384+72
bar_row=563x1+19+448 # ProgressBar1's middle row, inside its frame

shot() { import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$1"; }
# The pixels of an area of a screenshot, as a hash.
area() { convert "$1" -crop "$2" +repage rgb:- | md5sum | cut -d' ' -f1; }

# Result logs: Start writes one, named for its second; the next Start is made in a later second.
logs_before=0
next_second() {
    local second
    second=$(date +%s)
    while [ "$(date +%s)" = "$second" ]; do sleep 0.05; done
}
wait_log() {
    local deadline=$((SECONDS + 60))
    until [ "$(result_logs)" -gt "$logs_before" ]; do
        [ "$SECONDS" -lt "$deadline" ] || { echo "Start wrote no result log"; return 1; }
        sleep 0.1
    done
}

# ProgressBar1's state in a screenshot: "empty" when its row is all the idle bar's colour, "part"
# when it starts in another colour and ends in the idle one, else "full".
idle_colour=
bar_state() {
    python3 - "$idle_colour" <(convert "$1" -crop "$bar_row" +repage txt:-) <<'EOF'
import sys
idle = sys.argv[1]
row = [line.split()[2] for line in open(sys.argv[2]) if not line.startswith("#")]
if all(c == idle for c in row): print("empty")
elif row[0] != idle and row[-1] == idle: print("part")
else: print("full")
EOF
}

logs_before=0
xdotool key alt+s # the baseline
wait_log

# The bar between two Starts: one colour across.
shot "$work/idle.png"
idle_colour=$(convert "$work/idle.png" -crop 1x1+581+448 txt:- | awk 'NR == 2 { print $3 }')
[ "$(bar_state "$work/idle.png")" = empty ] || { echo "the bar is not empty before Start"; exit 1; }

# The second Start, watched: screenshots as fast as they come until its result log is written,
# looked at afterwards.
for n in $(seq 100); do echo >"$drive/added$n.txt"; done
logs_before=$(result_logs)
next_second
xdotool key alt+s
shots=0
deadline=$((SECONDS + 60))
until [ "$(result_logs)" -gt "$logs_before" ]; do
    shots=$((shots + 1))
    shot "$work/during$shots.png"
    [ "$SECONDS" -lt "$deadline" ] || { echo "Start wrote no result log"; exit 1; }
done
parts=()
for n in $(seq "$shots"); do
    [ "$(bar_state "$work/during$n.png")" != part ] || parts+=("$n")
done
[ "${#parts[@]}" -gt 0 ] || { echo "the bar was never seen partly filled ($shots screenshots)"; exit 1; }
cp "$work/during${parts[${#parts[@]} / 2]}.png" "$progress_shot" # one from the middle
deadline=$((SECONDS + 10))
until shot "$work/after.png" && [ "$(bar_state "$work/after.png")" = empty ]; do
    [ "$SECONDS" -lt "$deadline" ] || { echo "the bar is not empty after Start"; exit 1; }
    sleep 0.1
done

# After keys or the wheel: waits (up to 10 s) for the picture of area $1 to differ from $2, then
# to hold still in two screenshots in a row; prints its hash. The screenshot is left in screen.png.
changed_from() {
    local deadline=$((SECONDS + 10)) now last=
    while :; do
        shot "$work/screen.png"
        now=$(area "$work/screen.png" "$1")
        [ "$now" != "$2" ] && [ "$now" = "$last" ] && { echo "$now"; return 0; }
        last=$now
        [ "$SECONDS" -lt "$deadline" ] || { echo "nothing changed: $3" >&2; return 1; }
        sleep 0.1
    done
}
# Waits (up to 10 s) for the picture of area $1 to be $2.
back_to() {
    local deadline=$((SECONDS + 10))
    until shot "$work/screen.png" && [ "$(area "$work/screen.png" "$1")" = "$2" ]; do
        [ "$SECONDS" -lt "$deadline" ] || { echo "not as before: $3" >&2; return 1; }
        sleep 0.1
    done
}

# The first picture: the result's first lines, with the focus on Start (which Alt+S gave it).
shot "$work/first.png"
first=$(area "$work/first.png" "$screen_area")
first_thumb=$(area "$work/first.png" "$scroll_bar")

# The wheel over the screen: a notch down moves the screen and the thumb, as three Downs do; a
# notch up brings back the first picture.
xdotool mousemove --window "$window" "${image_centre[@]}" click 5
wheeled=$(changed_from "$screen_area" "$first" "wheel down")
[ "$(area "$work/screen.png" "$scroll_bar")" != "$first_thumb" ] ||
    { echo "the wheel did not move the scroll bar's thumb"; exit 1; }
xdotool click 4
back_to "$screen_area" "$first" "wheel up"
xdotool key Down Down Down
back_to "$screen_area" "$wheeled" "three Downs are not a notch of the wheel"
xdotool key Home
back_to "$screen_area" "$first" "Home after the Downs"

# The keys, the focus on Start still.
xdotool key Next
changed_from "$screen_area" "$first" "PageDown" >/dev/null
xdotool key Home
back_to "$screen_area" "$first" "Home"
xdotool key Down
changed_from "$screen_area" "$first" "Down" >/dev/null
xdotool key Up
back_to "$screen_area" "$first" "Down then Up"
# End puts the scroll bar at its maximum, the number of lines: the screen begins after the last
# line, and Up shows the last line at the top.
xdotool key End
at_end=$(changed_from "$screen_area" "$first" "End")
xdotool key Up
last_line=$(changed_from "$screen_area" "$at_end" "Up from the end")
xdotool key Down
back_to "$screen_area" "$at_end" "Down back to the end"
# At the end PageDown moves nothing: Up after it shows what Up from the end showed.
xdotool key Next Up
back_to "$screen_area" "$last_line" "PageDown at the end"
xdotool key Home
back_to "$screen_area" "$first" "Home from the end"

# Enter with the focus on the check box (Shift+Tab from Start, the last control in the Tab order)
# clicks nothing: it neither ticks the box nor starts. Tab back to Start, and Enter starts once.
shot "$work/unfocused.png"
box=$(area "$work/unfocused.png" "$check_box")
xdotool key shift+Tab
changed_from "$check_box" "$box" "Shift+Tab to the check box" >/dev/null
logs_before=$(result_logs)
xdotool key Return
next_second # a Start that Enter made there would have a result log of its own
xdotool key Tab
back_to "$check_box" "$box" "Enter on the check box changed it"
xdotool key Return
wait_log
deadline=$((SECONDS + 10))
until shot "$work/after.png" && [ "$(bar_state "$work/after.png")" = empty ]; do
    [ "$SECONDS" -lt "$deadline" ] || { echo "the bar is not empty after Enter's Start"; exit 1; }
    sleep 0.1
done
[ "$(result_logs)" -eq $((logs_before + 1)) ] ||
    { echo "Enter wrote $(($(result_logs) - logs_before)) result logs, not one"; exit 1; }

close_with_esc
echo "real window keys: the bar seen partly filled in ${#parts[@]} of $shots screenshots" \
    "($progress_shot) and empty after; the wheel, PageDown, Home, End, Down, Up and Enter"
