#!/usr/bin/env bash
# Printing from the real window to a real printer: a CUPS server of the test's own, with the
# CUPS-PDF queue as its default printer. Start on a fixture drive, Print (Alt+P, then Enter in
# the print dialog), Print page 2 alone, Past log of the log just written (Alt+L, its path typed
# into the file dialog), Print again. The whole jobs are checked: the document as CUPS spooled it (the PDF the
# program sent, whose text layer is read) for the page headers, the legend, the period header
# and the display lines on their pages in order; cups-pdf's own PDF for its page count and the
# colours of the lines.
#   real_print_test.sh KIRAFU [COPY.pdf]   COPY: where to keep the first job's document
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../support/real_window.sh"
source "$here/../../support/cups_server.sh"
kirafu=$1
copy=${2:-}
if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: the cups-pdf backend runs only as root"
    exit 77
fi
for tool in Xvfb xdotool convert /usr/sbin/cupsd lpadmin pdftotext pdfinfo pdftoppm; do
    command -v "$tool" >/dev/null || { echo "missing $tool (tools/kirafu test installs it)"; exit 1; }
done
[ -x /usr/lib/cups/backend/cups-pdf ] || { echo "missing printer-driver-cups-pdf"; exit 1; }

work=$(mktemp -d)
chmod 755 "$work"
pdf_out=$(getent passwd root | cut -d: -f6)/PDF
made=()
trap 'stop_window; stop_cups; rm -rf "$work"; rm -f "${made[@]}"' EXIT
trap 'echo "failed at line $LINENO"; cat "$work/kirafu.log" 2>/dev/null' ERR

# What the start-up says (lpadmin's warnings about printer drivers on every run) is kept, and
# shown with cupsd's logs when the server or the queue does not come up.
if ! start_cups "$work/cups" >"$work/cups-start.log" 2>&1; then
    echo "the test's CUPS server did not start:"
    cat "$work/cups-start.log"
    for f in "$work"/cups/log/*; do
        [ -s "$f" ] && { echo "--- $f"; cat "$f"; }
    done
    exit 1
fi

# A drive whose result fills two pages: a deleted, an overwritten and ninety added files.
drive=$work/drive
mkdir -p "$drive/a_docs" "$drive/z_new"
echo gone >"$drive/a_docs/deleted.txt"
echo short >"$drive/a_docs/memo.txt"
find "$drive" -exec touch -h -d '2026-12-01 10:00:00' {} +

start_xvfb "$work"
start_kirafu "$kirafu" "$drive"
start_and_wait
sleep 1
rm "$drive/a_docs/deleted.txt"
echo changed, and longer than before >"$drive/a_docs/memo.txt"
for i in $(seq 10 99); do echo "$i" >"$drive/z_new/file$i.txt"; done
start_and_wait
logs=("$drive"/Kirafu/KF*.log)
log=${logs[-1]}
title=$(basename "$log")

jobs_done() { lpstat -W completed -o KirafuPDF 2>/dev/null | wc -l; }
# Pages 2 to 2 chosen in Qt's print dialog: Options >> (Alt+O) shows the print range, whose
# "Pages from ... to ..." choice and its two fields have no keys of their own, so they are
# clicked at their places in the dialog, the last page first so that the first never passes it.
# (Qt 6.4's free "Pages" field refuses any text, "1" included: a fault of Qt's, not ours.)
choose_page_two() {
    xdotool key alt+o
    sleep 0.5
    eval "$(xdotool getwindowgeometry --shell "$dialog")"
    xdotool mousemove $((X + 38)) $((Y + 238)) click 1
    sleep 0.2
    local field
    for field in 202 137; do
        xdotool mousemove $((X + field)) $((Y + 238)) click 1
        xdotool key ctrl+a
        xdotool type --delay 20 2
    done
}

print_and_wait() {  # Alt+P, [choose pages,] Enter in the dialog; waits for the job and its file
    local before=$(($(jobs_done) + 1))
    focus_main
    xdotool key alt+p
    wait_dialog '^Print'
    [ "${1:-}" = page-two ] && choose_page_two
    xdotool key Return
    # cups-pdf names its file after the title it reads from the PostScript it is handed, which
    # the filters in between have been seen to give with a stray character after it
    # (KF….log__e-job_1.pdf): the job's number and the log's name are what identify it.
    local output=
    for _ in $(seq 300); do
        if [ "$(jobs_done)" -ge "$before" ]; then
            for f in "$pdf_out/${title%.log}"*-job_"$before".pdf; do output=$f; done
            [ -n "$output" ] && break
        fi
        sleep 0.1
    done
    [ "$(jobs_done)" -ge "$before" ] || { echo "job $before did not complete"; exit 1; }
    [ -n "$output" ] || { echo "cups-pdf wrote no file of job $before of $title"; ls "$pdf_out"; exit 1; }
    made+=("$output")
    spooled=$(printf '%s/cups/spool/d%05d-001' "$work" "$before")
    printed=$output
}

# The document's text: the page headers, the legend and the period header on page 1, the lines
# after them, in order; the page count and the colours of cups-pdf's rendering.
check_job() {
    local text pages
    text=$(pdftotext -enc UTF-8 "$spooled" - 2>/dev/null)
    pages=$(pdfinfo "$spooled" 2>/dev/null | awk '/^Pages:/ {print $2}')
    [ "$pages" = 2 ] || { echo "the document has $pages pages, not 2"; exit 1; }
    [ "$(pdfinfo "$printed" 2>/dev/null | awk '/^Pages:/ {print $2}')" = "$pages" ] ||
        { echo "cups-pdf printed another page count"; exit 1; }
    local expected=("1ページ目" "黒(+)＝増えたファイル" "赤(-)＝削除されたファイル"
        "青(*)＝上書きされた新ファイル" "茶(!)＝上書きにより失われたファイル" "緑(>)＝フォルダー"
        "から " "まで" "C:<Drive>" "a_docs<Folder>" "deleted.txt" "memo.txt" "memo.txt"
        "z_new<Folder>" "file10.txt" "file71.txt" $'\f'"2ページ目" "file72.txt" "file99.txt")
    local rest=$text item
    for item in "${expected[@]}"; do
        [[ "$rest" == *"$item"* ]] || { echo "\"$item\" missing or out of order"; echo "$text"; exit 1; }
        rest=${rest#*"$item"}
    done
    pdftoppm -png -r 150 -f 1 -l 1 -singlefile "$printed" "$work/page" 2>/dev/null
    local color count
    for color in '#008000' '#FF0000' '#0000FF' '#800000'; do
        count=$(convert "$work/page.png" -fuzz 10% -fill black -opaque "$color" -fill white \
            +opaque black -format '%[fx:round((1-mean)*w*h)]' info:)
        [ "$count" -gt 20 ] || { echo "page 1 shows no $color ($count pixels)"; exit 1; }
    done
}

print_and_wait
check_job
[ -n "$copy" ] && cp "$spooled" "$copy"
first_text=$(pdftotext -enc UTF-8 "$spooled" - 2>/dev/null)

# A page range: page 2 alone prints as the page it is in the whole job, with its number and its
# lines.
print_and_wait page-two
[ "$(pdfinfo "$spooled" 2>/dev/null | awk '/^Pages:/ {print $2}')" = 1 ] ||
    { echo "pages 2 to 2 printed $(pdfinfo "$spooled" | awk '/^Pages:/ {print $2}') pages"; exit 1; }
page_two=$(pdftotext -enc UTF-8 "$spooled" - 2>/dev/null)
for item in "2ページ目" "file72.txt" "file99.txt"; do
    [[ "$page_two" == *"$item"* ]] || { echo "page 2 alone lacks \"$item\""; echo "$page_two"; exit 1; }
done
for item in "1ページ目" "file71.txt" "C:<Drive>"; do
    [[ "$page_two" != *"$item"* ]] || { echo "page 2 alone holds \"$item\" of page 1"; exit 1; }
done

# The past log of the log just written.
focus_main
xdotool key alt+l
wait_dialog '^Open'
xdotool type --delay 2 "$log"
xdotool key Return
# Loading the past log empties Label7 (the Start's period): screenshots until it is one colour
# (up to 10 s).
label7_colors() {
    import -window root -crop 617x505+46+37 +repage "$work/past.png"
    convert "$work/past.png" -crop 300x12+16+56 +repage -unique-colors txt:- | grep -c '^[0-9]' || true
}
deadline=$((SECONDS + 10))
until [ "$(label7_colors)" -eq 1 ]; do
    [ "$SECONDS" -lt "$deadline" ] || { echo "Label7 is not empty after the past log was loaded"; exit 1; }
    sleep 0.2
done

print_and_wait
check_job
# The past log's first line is the period header of that comparison, so the two printouts hold
# the same lines, but for the two empty ones that end a log.
[ "$(pdftotext -enc UTF-8 "$spooled" - 2>/dev/null)" = "$first_text" ] ||
    { echo "the past log printed other lines than the Start"; exit 1; }

close_with_esc
echo "real printing: three jobs of $title on CUPS-PDF (the second page 2 alone), $(basename "$printed")"
