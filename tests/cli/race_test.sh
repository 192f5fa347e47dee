#!/usr/bin/env bash
# Races of an ordinary user against a root run, on a drive that user can write (as root only;
# the user is a system account kirafu-race, made for the test when it does not exist and removed
# again at the end when the test made it):
#  1. the data folder Kirafu swapped again and again for a link to a root-only folder while root
#     runs update and start: nothing may be written there;
#  2. a folder of the drive swapped again and again for a link to a root-only folder while root
#     runs update: no name from there may reach a baseline.
#   race_test.sh KIRAFU_CLI SWAP_LOOP [ROUNDS]
set -euo pipefail
cli=$1
swap=$2
rounds=${3:-300}
if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: the race needs root for the run and another user for the swaps"
    exit 77
fi
user=kirafu-race
made_user=
if ! id -u "$user" >/dev/null 2>&1; then
    if ! useradd --system --no-create-home --shell /usr/sbin/nologin "$user" 2>/dev/null; then
        echo "skipped: no user $user and none can be made here (useradd)"
        exit 77
    fi
    made_user=1
fi
uid=$(id -u "$user")
gid=$(id -g "$user")
work=$(mktemp -d)
chmod 755 "$work"
swapper=
cleanup() {
    if [ -n "$swapper" ]; then
        kill "$swapper" 2>/dev/null || true
        wait "$swapper" 2>/dev/null || true
    fi
    rm -rf "$work"
    if [ -n "$made_user" ]; then userdel "$user" 2>/dev/null || true; fi
}
trap cleanup EXIT
as_user=(setpriv --reuid="$uid" --regid="$gid" --clear-groups)

outside=$work/outside
mkdir -p "$outside/Kirafu" "$outside/secret"
touch "$outside/secret/root-only-name.txt"
chmod 700 "$outside" "$outside/Kirafu" "$outside/secret"
drive=$work/drive
mkdir -p "$drive/Kirafu" "$drive/sub"
for i in $(seq 1 50); do touch "$drive/sub/f$i.txt"; done
ln -s "$outside/Kirafu" "$drive/Kswap"
ln -s "$outside/secret" "$drive/subswap"
chown -R "$uid:$gid" "$drive"
export KIRAFU_DRIVES="T=$drive"

# 1. The writer.
"${as_user[@]}" "$swap" "$drive/Kirafu" "$drive/Kswap" 600 >"$work/swaps1" &
swapper=$!
written=0
for _ in $(seq 1 "$rounds"); do
    "$cli" update T --quiet >/dev/null 2>&1 && written=$((written + 1))
    status=0
    "$cli" start T --quiet >/dev/null 2>&1 || status=$?
    [ "$status" -le 1 ] && written=$((written + 1))  # 1: changes found, also a run that ended well
done
kill "$swapper" 2>/dev/null || true
wait "$swapper" 2>/dev/null || true
swapper=
outside_files=$(ls -A "$outside/Kirafu")
[ -z "$outside_files" ] || { echo "written outside the drive: $outside_files"; exit 1; }
[ "$written" -gt 0 ] || { echo "no run ended well against the swapped data folder: nothing was raced"; exit 1; }
# The loop may have stopped with the link in the data folder's place: the folder back, so that
# the updates of the second race can write their baselines.
if [ -L "$drive/Kirafu" ]; then
    mv "$drive/Kirafu" "$drive/Kswap.link"
    mv "$drive/Kswap" "$drive/Kirafu"
    mv "$drive/Kswap.link" "$drive/Kswap"
fi

# 2. The walk.
"${as_user[@]}" "$swap" "$drive/sub" "$drive/subswap" 600 >"$work/swaps2" &
swapper=$!
leaks=0
surveyed=0
for _ in $(seq 1 "$rounds"); do
    "$cli" update T --quiet >/dev/null 2>&1 && surveyed=$((surveyed + 1))
    if grep -qs 'root-only-name' "$drive/Kirafu/zenkaidt.txt"; then leaks=$((leaks + 1)); fi
done
kill "$swapper" 2>/dev/null || true
wait "$swapper" 2>/dev/null || true
swapper=
[ "$leaks" -eq 0 ] || { echo "a root-only name reached a baseline $leaks times"; exit 1; }
[ "$surveyed" -gt 0 ] || { echo "no update ended well against the swapped folder: nothing was raced"; exit 1; }
echo "race test (as $user): $((2 * rounds)) runs against a swapped data folder ($written ended well, the rest refused the link), $rounds updates against a swapped folder ($surveyed ended well); $(cat "$work/swaps1") and $(cat "$work/swaps2") swaps; nothing written or read outside the drive"
