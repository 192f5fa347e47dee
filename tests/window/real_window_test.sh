#!/usr/bin/env bash
# The real window on a real X server (Xvfb), driven by keys as a user drives it: kirafu opens
# titled "Kirafu", Alt+S starts a survey of a fixture drive, a second Start after changes shows
# the coloured tree, a screenshot of the window is saved and its result screen checked for the
# heading, deleted-file and new-version colours, and Esc closes the program.
#   real_window_test.sh KIRAFU SCREENSHOT.png [DRIVE]
# DRIVE: a folder to make the fixture drive in (it must not exist; default: a temporary one).
set -euo pipefail
trap 'echo "failed at line $LINENO"; cat "$work/kirafu.log" 2>/dev/null' ERR
kirafu=$1
shot=$2
for tool in Xvfb xdotool import convert; do
    command -v "$tool" >/dev/null || { echo "missing $tool (tools/kirafu test installs it)"; exit 1; }
done

work=$(mktemp -d)
xvfb=
app=
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A drive with Japanese names, nested folders and files of known times.
drive=${3:-$work/drive}
[ -e "$drive" ] && { echo "$drive exists already"; exit 1; }
[ -n "${3:-}" ] && trap 'cleanup; rm -rf "$drive"' EXIT
mkdir -p "$drive/ドキュメント/報告書" "$drive/写真/2026" "$drive/tmp"
echo a >"$drive/AUTOEXEC.BAT"
echo report >"$drive/ドキュメント/報告書/月報.txt"
echo old >"$drive/ドキュメント/メモ.txt"
echo photo >"$drive/写真/2026/海.jpg"
echo x >"$drive/tmp/x.tmp"
find "$drive" -exec touch -h -d '2026-12-01 10:00:00' {} +

# A free display of our own.
exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
read -r -t 10 number <&3 || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=:$number

cd "$drive"
KIRAFU_DRIVES="C=$drive" TZ=UTC "$kirafu" >"$work/kirafu.log" 2>&1 &
app=$!
window=$(timeout 10 xdotool search --sync --name '^Kirafu$' | head -n 1)
[ "$(xdotool getwindowname "$window")" = "Kirafu" ] || { echo "wrong title"; exit 1; }
xdotool windowfocus --sync "$window"

logs() {  # the number of result logs on the drive
    local found=("$drive"/Kirafu/KF*.log)
    echo "${#found[@]}"
}
shopt -s nullglob
start_and_wait() {  # Alt+S, then wait for one more result log
    local before
    before=$(logs)
    xdotool key alt+s
    for _ in $(seq 100); do
        [ "$(logs)" -gt "$before" ] && return 0
        sleep 0.1
    done
    echo "Start wrote no result log"; cat "$work/kirafu.log"; exit 1
}

start_and_wait  # the first Start makes the baseline
sleep 1         # the next log gets a name of its own second
echo new >"$drive/ドキュメント/報告書/週報.txt"
echo changed, and longer than before >"$drive/ドキュメント/メモ.txt"
rm "$drive/tmp/x.tmp"
start_and_wait
sleep 0.5  # the window repaints after the command
import -window root -crop 617x505+46+37 +repage "$shot"

colors=$(convert "$shot" -crop 545x337+40+96 +repage -unique-colors txt:-)
for want in '#008000' '#FF0000' '#0000FF' '#000000'; do
    grep -qi "$want" <<<"$colors" || { echo "the result screen shows no $want"; exit 1; }
done

xdotool key Escape
for _ in $(seq 50); do
    kill -0 "$app" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$app" 2>/dev/null; then
    echo "Esc did not close the window"
    exit 1
fi
wait "$app"
app=
echo "real window: started twice, screenshot $shot, closed with Esc"
