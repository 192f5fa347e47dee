#!/usr/bin/env bash
# The real kirafu.exe under Wine on a real X server (Xvfb), driven by keys and the mouse as a
# user drives it: kirafu.exe opens titled "Kirafu", Alt+S starts a survey of a fixture drive, a
# second Start after changes shows the coloured tree (a screenshot of the window is saved and
# its result screen checked for the heading, deleted-file, new-version and added-file colours),
# the check box hides the maroon lines and shows them again, the scroll bar's arrows scroll the
# screen a line down and back, the past log is opened through the file dialog (its path typed
# in), and Esc closes the program.
#   real_window_test.sh KIRAFU.EXE SCREENSHOT.png PREFIX
# PREFIX: the Wine prefix to run it in (made on first use).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../support/real_window.sh"
source "$here/real_window.sh"
kirafu=$1
out=$2
prefix=$3
for tool in Xvfb xdotool import convert wine iconv; do
    command -v "$tool" >/dev/null || { echo "missing $tool (tools/kirafu test installs it)"; exit 1; }
done

work=$(mktemp -d)
drive=$work/drive
trap 'stop_window; stop_wine "$prefix"; rm -rf "$work"' EXIT
trap 'echo "failed at line $LINENO"; cat "$work/kirafu.log" 2>/dev/null' ERR

# A drive with Japanese names, nested folders and files of known times.
mkdir -p "$drive/ドキュメント/報告書" "$drive/写真/2026" "$drive/tmp"
echo a >"$drive/AUTOEXEC.BAT"
echo report >"$drive/ドキュメント/報告書/月報.txt"
echo old >"$drive/ドキュメント/メモ.txt"
echo photo >"$drive/写真/2026/海.jpg"
echo x >"$drive/tmp/x.tmp"
find "$drive" -exec touch -h -d '2026-12-01 10:00:00' {} +

start_xvfb "$work"
start_kirafu_wine "$kirafu" "$prefix" "$drive"
[ "$(xdotool getwindowname "$window")" = "Kirafu" ] || { echo "wrong title"; exit 1; }

start_and_wait  # the first Start makes the baseline
sleep 1         # the next log gets a name of its own second
echo new >"$drive/ドキュメント/報告書/週報.txt"
echo changed, and longer than before >"$drive/ドキュメント/メモ.txt"
rm "$drive/tmp/x.tmp"
start_and_wait

# The colours the result screen shows (545 x 337 at 40, 96 of the client area).
screen_colors() {
    shot "$work/now.png"
    convert "$work/now.png" -crop 545x337+40+96 +repage -unique-colors txt:-
}
# Waits (up to 10 s) until the screen shows every colour of $1 and none of $2.
wait_screen() {
    local want=$1 unwanted=${2:-} colors c deadline=$((SECONDS + 10))
    while :; do
        colors=$(screen_colors)
        local ok=1
        for c in $want; do grep -qi "$c" <<<"$colors" || ok=0; done
        for c in $unwanted; do grep -qi "$c" <<<"$colors" && ok=0; done
        [ "$ok" -eq 1 ] && return 0
        [ "$SECONDS" -lt "$deadline" ] || { echo "the screen does not show [$want] without [$unwanted]"; return 1; }
        sleep 0.2
    done
}
wait_screen '#008000 #FF0000 #0000FF #000000 #800000'
shot "$out"

# The check box hides the lost old versions (maroon), and shows them again.
click_client 392 80
wait_screen '#008000 #0000FF' '#800000'
click_client 392 80
wait_screen '#008000 #0000FF #800000'

# The scroll bar's lower arrow scrolls a line down, the upper one back.
screen_shot() {
    shot "$work/now.png"
    convert "$work/now.png" -crop 545x337+40+96 +repage "$1"
}
# Waits (up to 10 s) until the screen is (same) or is not (differs) the picture $2.
wait_picture() {
    local deadline=$((SECONDS + 10)) pixels
    while :; do
        screen_shot "$work/seen.png"
        pixels=$(compare -metric AE "$2" "$work/seen.png" null: 2>&1 || true)
        if [ "$1" = same ]; then [ "$pixels" = 0 ] && return 0; else [ "$pixels" != 0 ] && return 0; fi
        [ "$SECONDS" -lt "$deadline" ] || { echo "the screen is not $1 as before ($pixels pixels differ)"; return 1; }
        sleep 0.2
    done
}
screen_shot "$work/top.png"
click_client 24 425
wait_picture differs "$work/top.png"
click_client 24 104
wait_picture same "$work/top.png"

# The past log of the log just written, through the file dialog: Label7 (the Start's period)
# is emptied.
logs=("$drive"/Kirafu/KF*.log)
focus_main
xdotool key alt+l
wait_dialog '^Open'
xdotool type --delay 5 "$(windows_path "${logs[-1]}")"
xdotool key Return
label7_colors() {
    shot "$work/past.png"
    convert "$work/past.png" -crop 300x12+16+56 +repage -unique-colors txt:- | grep -c '^[0-9]' || true
}
deadline=$((SECONDS + 10))
until [ "$(label7_colors)" -eq 1 ]; do
    [ "$SECONDS" -lt "$deadline" ] || { echo "Label7 is not empty after the past log was loaded"; exit 1; }
    sleep 0.2
done
wait_screen '#008000 #FF0000 #0000FF'

close_with_esc
echo "real window under Wine: started twice, check box, scrolling, past log, screenshot $out, closed with Esc"
