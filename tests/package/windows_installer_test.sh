#!/usr/bin/env bash
# The Windows installer as a user runs it, under Wine: installed silently (/S) into a Wine prefix
# of the test's own, its programs (with their version resources), Start-menu entry and entry in
# the list of installed programs (with version, publisher, icon and size) in place, the installed
# kirafu-cli.exe run on a drive, then the uninstaller run silently as that entry gives it, and
# nothing of the program left behind but the drive's own Kirafu folder.
#   windows_installer_test.sh KIRAFU_SETUP_EXE PREFIX
set -euo pipefail
setup=$1
prefix=$2
here=$(cd "$(dirname "$0")" && pwd)
run=("$here/../support/wine_run.sh" "$prefix")
unset DISPLAY WAYLAND_DISPLAY
export WINEPREFIX=$prefix

# A prefix as a new user's: any earlier installation of this test's is gone.
rm -rf "$prefix" "$prefix.lock"
"${run[@]}" "$(cd "$(dirname "$setup")" && pwd)/$(basename "$setup")" /S </dev/null >/dev/null 2>&1

program_files="$prefix/drive_c/Program Files/Kirafu"
shortcut="$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/キラフ（Kirafu）.lnk"
for file in "$program_files/kirafu.exe" "$program_files/kirafu-cli.exe" \
    "$program_files/uninstall.exe" "$shortcut"; do
    [ -f "$file" ] || { echo "the installer left no $file"; exit 1; }
done

key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kirafu'
query() {  # query VALUE: the value's data in the uninstall entry
    "${run[@]}" reg query "$key" /v "$1" </dev/null 2>/dev/null | tr -d '\r' |
        sed -n "s/^ *$1 *REG_[A-Z_]* *//p"
}
version=$(query DisplayVersion)
[ -n "$version" ] || { echo "no uninstall entry with a version"; exit 1; }
grep -q 'Kirafu developers' <<<"$(query Publisher)" || { echo "the entry names no publisher"; exit 1; }
quiet=$(query QuietUninstallString)
[[ "$quiet" == *'uninstall.exe" /S' ]] || { echo "the entry's quiet uninstall is: $quiet"; exit 1; }
[[ "$(query DisplayIcon)" == *'\kirafu.exe,0' ]] || { echo "the entry's icon is: $(query DisplayIcon)"; exit 1; }
# The size the entry gives, in KiB, is that of the installed folder.
size=$(query EstimatedSize)
installed=$(du -sk "$program_files" | cut -f1)
[[ "$size" == 0x* ]] && [ $((size)) -gt $((installed / 2)) ] && [ $((size)) -le $((installed * 2)) ] ||
    { echo "the entry's size is ${size:-missing}, the folder holds $installed KiB"; exit 1; }

# Both installed programs carry the version resource Explorer shows.
resource() {  # resource EXE NAME: the value of NAME in the program's version resource
    strings -el "$1" | grep -x -A1 "$2" | tail -n 1 || true
}
for exe in kirafu.exe kirafu-cli.exe; do
    for want in "ProductVersion=$version" "FileVersion=$version" "ProductName=Kirafu" \
        "CompanyName=Kirafu developers" "OriginalFilename=$exe"; do
        got=$(resource "$program_files/$exe" "${want%%=*}")
        [ "$got" = "${want#*=}" ] || { echo "$exe's ${want%%=*} is \"$got\", not \"${want#*=}\""; exit 1; }
    done
done

# The installed command line on a drive of its own: a survey, a change and a Start.
drive=$(mktemp -d)
trap 'rm -rf "$drive"' EXIT
cli='C:\Program Files\Kirafu\kirafu-cli.exe'
"${run[@]}" "$cli" --version </dev/null | tr -d '\r' | grep -q "$version" ||
    { echo "the installed kirafu-cli.exe is not version $version"; exit 1; }
echo a >"$drive/a.txt"
export KIRAFU_DRIVES="T=Z:${drive//\//\\}"
"${run[@]}" "$cli" update T --quiet </dev/null >/dev/null
echo b >"$drive/b.txt"
status=0
"${run[@]}" "$cli" start T --color=never </dev/null >"$drive/out" 2>&1 || status=$?
[ "$status" -eq 1 ] || { echo "the installed kirafu-cli.exe start exited $status, not 1"; cat "$drive/out"; exit 1; }
grep -q 'b.txt' "$drive/out" || { echo "the Start did not show the new file"; cat "$drive/out"; exit 1; }

# The uninstaller copies itself away and runs from there: wait for it to be done.
"${run[@]}" 'C:\Program Files\Kirafu\uninstall.exe' /S </dev/null >/dev/null 2>&1
for _ in $(seq 1 120); do
    [ ! -e "$program_files" ] && [ ! -e "$shortcut" ] && [ -z "$(query DisplayName)" ] && break
    sleep 0.5
done
[ ! -e "$program_files" ] || { echo "the uninstaller left $program_files: $(ls "$program_files")"; exit 1; }
[ ! -e "$shortcut" ] || { echo "the uninstaller left the Start-menu entry"; exit 1; }
[ -z "$(query DisplayName)" ] || { echo "the uninstaller left the entry in the list of programs"; exit 1; }
[ -d "$drive/Kirafu" ] || { echo "the drive's Kirafu folder is gone"; exit 1; }
WINEPREFIX=$prefix wineserver -k </dev/null >/dev/null 2>&1 || true
echo "installer: kirafu-setup.exe $version installed, run and uninstalled silently"
