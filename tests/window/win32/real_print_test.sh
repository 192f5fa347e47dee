#!/usr/bin/env bash
# Printing from the real kirafu.exe under Wine to a real printer: a CUPS server of the test's own
# with the CUPS-PDF queue as its default printer, which Wine lists as "CUPS:KirafuPDF". Start on
# a fixture drive, Print (Alt+P, then Enter in the print dialog), and the job checked by
# cups-pdf's PDF: two pages, and on page 1 the green, red, blue and maroon lines. (Wine's
# printouts carry their text as drawings: the PDF has no text layer to read.)
#   real_print_test.sh KIRAFU.EXE PREFIX
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../support/real_window.sh"
source "$here/../../support/cups_server.sh"
source "$here/real_window.sh"
kirafu=$1
prefix=$2
if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: the cups-pdf backend runs only as root"
    exit 77
fi
for tool in Xvfb xdotool convert wine /usr/sbin/cupsd lpadmin pdfinfo pdftoppm; do
    command -v "$tool" >/dev/null || { echo "missing $tool (tools/kirafu test installs it)"; exit 1; }
done
[ -x /usr/lib/cups/backend/cups-pdf ] || { echo "missing printer-driver-cups-pdf"; exit 1; }

work=$(mktemp -d)
chmod 755 "$work"
pdf_out=$(getent passwd root | cut -d: -f6)/PDF
made=()
trap 'stop_window; stop_wine "$prefix"; stop_cups; rm -rf "$work"; rm -f "${made[@]}"' EXIT
trap 'echo "failed at line $LINENO"; cat "$work/kirafu.log" 2>/dev/null' ERR

if ! start_cups "$work/cups" >"$work/cups-start.log" 2>&1; then
    echo "the test's CUPS server did not start:"
    cat "$work/cups-start.log"
    exit 1
fi

# A drive whose result fills two pages: a deleted, an overwritten and ninety added files.
drive=$work/drive
mkdir -p "$drive/a_docs" "$drive/z_new"
echo gone >"$drive/a_docs/deleted.txt"
echo short >"$drive/a_docs/memo.txt"
find "$drive" -exec touch -h -d '2026-12-01 10:00:00' {} +

start_xvfb "$work"
start_kirafu_wine "$kirafu" "$prefix" "$drive"
start_and_wait
sleep 1
rm "$drive/a_docs/deleted.txt"
echo changed, and longer than before >"$drive/a_docs/memo.txt"
for i in $(seq 10 99); do echo "$i" >"$drive/z_new/file$i.txt"; done
start_and_wait

jobs_done() { lpstat -W completed -o KirafuPDF 2>/dev/null | wc -l; }
before=$(($(jobs_done) + 1))
focus_main
xdotool key alt+p
wait_dialog '^Print'
xdotool key Return
for _ in $(seq 600); do
    [ "$(jobs_done)" -ge "$before" ] && break
    sleep 0.1
done
[ "$(jobs_done)" -ge "$before" ] || { echo "job $before did not complete"; lpstat -o; exit 1; }
# cups-pdf names its file after the job's title and number.
printed=
for _ in $(seq 100); do
    for f in "$pdf_out"/*-job_"$before".pdf; do printed=$f; done
    [ -n "$printed" ] && break
    sleep 0.1
done
[ -n "$printed" ] || { echo "cups-pdf wrote no file for job $before"; ls "$pdf_out"; exit 1; }
made+=("$printed")

pages=$(pdfinfo "$printed" 2>/dev/null | awk '/^Pages:/ {print $2}')
[ "$pages" = 2 ] || { echo "the printout has $pages pages, not 2"; exit 1; }
pdftoppm -png -r 150 -f 1 -l 1 -singlefile "$printed" "$work/page"
for color in '#008000' '#FF0000' '#0000FF' '#800000'; do
    count=$(convert "$work/page.png" -fuzz 10% -fill black -opaque "$color" -fill white \
        +opaque black -format '%[fx:round((1-mean)*w*h)]' info:)
    [ "$count" -gt 20 ] || { echo "page 1 shows no $color ($count pixels)"; exit 1; }
done
cp "$work/page.png" "${KIRAFU_PRINT_PAGE:-/dev/null}" 2>/dev/null || true

close_with_esc
echo "real printing under Wine: one job of two pages on CUPS-PDF, $(basename "$printed")"
