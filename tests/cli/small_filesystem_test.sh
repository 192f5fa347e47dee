#!/usr/bin/env bash
# Real faults of a real filesystem: a tmpfs of 2 MiB mounted as the drive, filled up (ENOSPC)
# and remounted read-only (EROFS), while update and start write the baseline and the log. Each
# time: exit 2 with a clear message, the old baseline byte for byte as it was, no temporary file
# left, and the next run works once the fault is gone. Then a second tmpfs, read-only before it
# ever had a data folder: update and start name the real cause, the read-only drive. Skipped
# where no filesystem can be mounted.
#   small_filesystem_test.sh KIRAFU_CLI
set -euo pipefail
cli=$1
work=$(mktemp -d)
drive=$work/drive
mkdir "$drive"
if ! mount -t tmpfs -o size=2m tmpfs "$drive" 2>/dev/null; then
    rmdir "$drive" "$work"
    echo "skipped: no filesystem can be mounted here"
    exit 77
fi
bare=$work/bare  # a second drive, read-only before it ever had a data folder
mkdir "$bare"
trap 'for m in "$bare" "$drive"; do mountpoint -q "$m" && { umount "$m" 2>/dev/null || umount -l "$m"; }; done; rm -rf "$work"' EXIT
export KIRAFU_DRIVES="T=$drive"
for i in $(seq 1 100); do echo "$i" >"$drive/file$i.txt"; done
"$cli" update T --quiet >/dev/null
cp "$drive/Kirafu/zenkaidt.txt" "$work/baseline"

expect_failure() {  # ARGS... then the message on standard error
    local message=${*: -1} status=0
    "$cli" "${@:1:$#-1}" --quiet >"$work/out" 2>"$work/err" || status=$?
    [ "$status" -eq 2 ] || { echo "$*: exit $status, not 2"; cat "$work/err"; exit 1; }
    grep -q -F "$message" "$work/err" || { echo "$*: no \"$message\""; cat "$work/err"; exit 1; }
    cmp -s "$drive/Kirafu/zenkaidt.txt" "$work/baseline" || { echo "$*: the baseline changed"; exit 1; }
    local other
    other=$(ls -A "$drive/Kirafu" | grep -v -x -e zenkaidt.txt -e 'KF.*\.log' || true)
    [ -z "$other" ] || { echo "$*: left behind: $other"; exit 1; }
}

# A full disk: the new baseline and the log have no room.
for i in $(seq 101 120); do echo "$i" >"$drive/more$i.txt"; done
dd if=/dev/zero of="$drive/filler" bs=4k 2>/dev/null || true
expect_failure update T "T:\\Kirafu\\zenkaidt.txt を書き込みできません（ディスクの空きがありません）"
expect_failure start T "を書き込みできません（ディスクの空きがありません）"
rm "$drive/filler"
status=0
"$cli" start T --quiet >/dev/null || status=$?
[ "$status" -eq 1 ] || { echo "start after the disk was freed: exit $status"; exit 1; }

# A read-only drive: refused before the walk, as no file can be made in the data folder.
mount -o remount,ro "$drive"
expect_failure update T "T:\\Kirafu にファイルを作成できません（書き込み禁止のドライブです）"
expect_failure start T "T:\\Kirafu にファイルを作成できません（書き込み禁止のドライブです）"
mount -o remount,rw "$drive"
"$cli" update T --quiet >/dev/null

# A read-only drive without a data folder: the folder cannot be made, and that is the cause
# named, not the baseline that is then missing.
mount -t tmpfs -o size=1m tmpfs "$bare"
echo x >"$bare/a.txt"
mount -o remount,ro "$bare"
for command in update start; do
    status=0
    KIRAFU_DRIVES="R=$bare" "$cli" "$command" R --quiet >"$work/out" 2>"$work/err" || status=$?
    [ "$status" -eq 2 ] || { echo "$command on a bare read-only drive: exit $status, not 2"; cat "$work/err"; exit 1; }
    message="R:\\Kirafu を作成できません（書き込み禁止のドライブです）"
    grep -q -F "$message" "$work/err" || { echo "$command on a bare read-only drive: no \"$message\""; cat "$work/err"; exit 1; }
    [ ! -e "$bare/Kirafu" ] || { echo "$command: a data folder on a read-only drive"; exit 1; }
done
echo "small filesystem: a full disk and a read-only drive, each for update and start, and a read-only drive without a data folder; the baseline intact, nothing left behind, the real cause named"
