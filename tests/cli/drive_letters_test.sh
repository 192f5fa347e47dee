#!/usr/bin/env bash
# Drive letters that stay: three real ext4 images, loop-mounted. A and B get letters; A is
# unmounted and C mounted (often on the loop device A had, so only its UUID tells it apart): B
# keeps its letter and C takes a free one, not A's; A mounted again gets its old letter back.
# The letters are remembered in a state folder inside the test's temporary folder. Skipped where
# no image can be mounted (not root, no loop devices).
#   drive_letters_test.sh KIRAFU_CLI
set -euo pipefail
cli=$1
if [ "$(id -u)" -ne 0 ] || ! command -v mkfs.ext4 >/dev/null; then
    echo "skipped: needs root and mkfs.ext4 to mount file system images"
    exit 77
fi
work=$(mktemp -d)
cleanup() {
    for name in a b c; do
        if mountpoint -q "$work/$name" 2>/dev/null; then
            umount "$work/$name" 2>/dev/null || umount -l "$work/$name" || true
        fi
        losetup -j "$work/$name.img" 2>/dev/null | cut -d: -f1 | while read -r loop; do
            losetup -d "$loop" 2>/dev/null || true
        done
    done
    rm -rf "$work"
}
trap cleanup EXIT
for name in a b c; do
    mkdir "$work/$name"
    truncate -s 8M "$work/$name.img"
    mkfs.ext4 -q -F "$work/$name.img"
done
if ! mount -o loop "$work/a.img" "$work/a" 2>/dev/null; then
    echo "skipped: no file system image can be loop-mounted here"
    exit 77
fi
mkdir "$work/home"
export XDG_STATE_HOME=$work/state HOME=$work/home
unset KIRAFU_DRIVES

drives() {  # the table; fails on any warning or a table not listed by letter
    "$cli" drives >"$work/out" 2>"$work/err"
    [ ! -s "$work/err" ] || { echo "warnings:"; cat "$work/err"; exit 1; }
    cut -c1 "$work/out" | sort -c || { echo "not listed by letter:"; cat "$work/out"; exit 1; }
}
letter_of() {  # NAME: the letter of the mounted image NAME in the last table
    awk -F '\t' -v root="$work/$1" '$2 == root { print substr($1, 1, 1) }' "$work/out"
}
expect_letter() {  # NAME LETTER WHAT
    local got
    got=$(letter_of "$1")
    [ "$got" = "$2" ] || { echo "$3: $1 has \"$got\", not \"$2\""; cat "$work/out"; exit 1; }
}

mount -o loop "$work/b.img" "$work/b"
drives
a=$(letter_of a) b=$(letter_of b)
if [ -z "$a" ] || [ -z "$b" ] || [ "$a" = "$b" ]; then
    echo "A and B: \"$a\", \"$b\""; cat "$work/out"; exit 1
fi
[ -s "$XDG_STATE_HOME/kirafu/drive-letters" ] || { echo "no letters remembered"; exit 1; }

umount "$work/a"
mount -o loop "$work/c.img" "$work/c"
drives
expect_letter b "$b" "A unmounted, C mounted"
c=$(letter_of c)
if [ -z "$c" ] || [ "$c" = "$a" ] || [ "$c" = "$b" ]; then
    echo "C took \"$c\" (A $a, B $b)"; cat "$work/out"; exit 1
fi
[ -z "$(letter_of a)" ] || { echo "A listed while unmounted"; exit 1; }

mount -o loop "$work/a.img" "$work/a"
drives
expect_letter a "$a" "A mounted again"
expect_letter b "$b" "A mounted again"
expect_letter c "$c" "A mounted again"
echo "drive letters: A $a:, B $b:, C $c:; B kept its letter while A left and C came, A got its own back"
