#!/usr/bin/env bash
# The real window on a real X server (Xvfb), driven by keys as a user drives it: kirafu opens
# titled "Kirafu", Alt+S starts a survey of a fixture drive, a second Start after changes shows
# the coloured tree, a screenshot of the window is saved and its result screen checked for the
# heading, deleted-file and new-version colours, and Esc closes the program. Then the file
# dialog of the past log under a Japanese locale and under C.
#   real_window_test.sh KIRAFU SCREENSHOT.png [DRIVE]
# DRIVE: a folder to make the fixture drive in (it must not exist; default: a temporary one).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../support/real_window.sh"
kirafu=$1
shot=$2
for tool in Xvfb xdotool import convert; do
    command -v "$tool" >/dev/null || { echo "missing $tool (tools/kirafu test installs it)"; exit 1; }
done

work=$(mktemp -d)
drive=${3:-$work/drive}
[ -e "$drive" ] && { echo "$drive exists already"; exit 1; }
trap 'stop_window; rm -rf "$work"; [ -n "${3:-}" ] && rm -rf "$drive"' EXIT
trap 'echo "failed at line $LINENO"; cat "$drive/../kirafu.log" 2>/dev/null' ERR

# A drive with Japanese names, nested folders and files of known times.
mkdir -p "$drive/ドキュメント/報告書" "$drive/写真/2026" "$drive/tmp"
echo a >"$drive/AUTOEXEC.BAT"
echo report >"$drive/ドキュメント/報告書/月報.txt"
echo old >"$drive/ドキュメント/メモ.txt"
echo photo >"$drive/写真/2026/海.jpg"
echo x >"$drive/tmp/x.tmp"
find "$drive" -exec touch -h -d '2026-12-01 10:00:00' {} +

start_xvfb "$work"
start_kirafu "$kirafu" "$drive"
[ "$(xdotool getwindowname "$window")" = "Kirafu" ] || { echo "wrong title"; exit 1; }

start_and_wait  # the first Start makes the baseline
sleep 1         # the next log gets a name of its own second
echo new >"$drive/ドキュメント/報告書/週報.txt"
echo changed, and longer than before >"$drive/ドキュメント/メモ.txt"
rm "$drive/tmp/x.tmp"
start_and_wait

# The window repaints after the command: screenshots until its result screen shows the heading,
# deleted-file, new-version and added-file colours (up to 10 s).
shows_colors() {
    import -window root -crop 617x505+46+37 +repage "$shot"
    local colors want
    colors=$(convert "$shot" -crop 545x337+40+96 +repage -unique-colors txt:-)
    for want in '#008000' '#FF0000' '#0000FF' '#000000'; do
        grep -qi "$want" <<<"$colors" || { missing=$want; return 1; }
    done
}
deadline=$((SECONDS + 10))
until shows_colors; do
    [ "$SECONDS" -lt "$deadline" ] || { echo "the result screen shows no $missing"; exit 1; }
    sleep 0.2
done

close_with_esc

# Qt's own dialogs speak the locale's language: the past-log file dialog (Alt+L) is titled
# "開く" under a Japanese locale, "Open" under C (Qt adds " — Kirafu"); a screenshot of the
# Japanese one is kept.
# xdotool's search matches the titles in its own encoding, so they are read one by one.
dialog_titled() {
    local w
    for _ in $(seq 100); do
        for w in $(xdotool search --onlyvisible --name . 2>/dev/null); do
            [[ "$(xdotool getwindowname "$w")" == "$1 "* ]] && return 0
        done
        sleep 0.1
    done
    echo "no dialog titled $1"
    return 1
}
# Until no window titled so is shown: the Esc for the main window must not reach the dialog.
dialog_gone() {
    local w shown
    for _ in $(seq 200); do
        shown=
        for w in $(xdotool search --onlyvisible --name . 2>/dev/null); do
            [[ "$(xdotool getwindowname "$w" 2>/dev/null)" == "$1 "* ]] && shown=1
        done
        [ -z "$shown" ] && return 0
        sleep 0.1
    done
    echo "the dialog titled $1 stays open"
    return 1
}
for case in "ja_JP.UTF-8 開く" "C Open"; do
    read -r lang title <<<"$case"
    LANG=$lang LC_ALL= start_kirafu "$kirafu" "$drive"
    xdotool key alt+l
    dialog_titled "$title"
    [ "$lang" = C ] || import -window root "${shot%.png}-open-ja.png"
    xdotool key Escape
    dialog_gone "$title"
    close_with_esc
done
echo "real window: started twice, screenshot $shot, closed with Esc; the file dialog in" \
    "Japanese and in English"
