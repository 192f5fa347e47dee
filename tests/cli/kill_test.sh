#!/usr/bin/env bash
# Update on a 20,000-file drive killed with SIGKILL at random moments, 200 rounds: after every
# round the baseline is the old or the new one, whole, and the data folder holds nothing else
# (a writer killed at the very moment its new file had its temporary name leaves that name, which
# the next run that gets as far removes before its survey: such names of killed runs are allowed
# until then, are never recorded, and are all gone after the last, unkilled update).
#   kill_test.sh KIRAFU_CLI [ROUNDS]
set -euo pipefail
cli=$1
rounds=${2:-200}
drive=$(mktemp -d)
trap 'rm -rf "$drive"' EXIT
for d in $(seq 0 99); do
    mkdir "$drive/d$d"
    (cd "$drive/d$d" && touch f{0..199}.txt)
done
export KIRAFU_DRIVES="T=$drive"
entries=20001  # the files and the baseline itself (from the second update on)
"$cli" update T --quiet >/dev/null
start=$(date +%s%N)
"$cli" update T --quiet >/dev/null
duration=$((($(date +%s%N) - start) / 1000000))  # ms: kills fall anywhere in a run
[ "$duration" -ge 20 ] || duration=20

check() {  # the baseline whole, and what the data folder holds
    local baseline=$drive/Kirafu/zenkaidt.txt lines
    lines=$(wc -l <"$baseline")
    [ "$lines" -eq $((entries + 3)) ] || { echo "round $1: a baseline of $lines lines"; exit 1; }
    [ "$(tail -c 3 "$baseline" | od -An -c | tr -d ' ')" = '*\r\n' ] ||
        { echo "round $1: the baseline does not end with its end marker"; exit 1; }
    if grep -q 'kirafu-temp' "$baseline"; then echo "round $1: a temporary file was recorded"; exit 1; fi
    local other
    other=$(cd "$drive/Kirafu" && ls -A | grep -v -x 'zenkaidt.txt' | grep -v -x -E "\.kirafu-temp-($2)-(zenkaidt\.txt|probe)" || true)
    [ -z "$other" ] || { echo "round $1: the data folder also holds: $other"; exit 1; }
}

killed=0
left=0
killed_pids=none
for round in $(seq 1 "$rounds"); do
    "$cli" update T --quiet >/dev/null 2>&1 &
    pid=$!
    delay=$((RANDOM % duration))
    sleep "$((delay / 1000)).$(printf '%03d' $((delay % 1000)))"
    if kill -9 "$pid" 2>/dev/null; then killed=$((killed + 1)); fi
    wait "$pid" 2>/dev/null || true
    killed_pids="$killed_pids|$pid"
    check "$round" "$killed_pids"
    [ -e "$drive/Kirafu/.kirafu-temp-$pid-zenkaidt.txt" ] && left=$((left + 1))
done
"$cli" update T --quiet >/dev/null
check final none
echo "kill test: $rounds rounds, $killed killed while running, $left left a temporary name for the next run; every baseline whole"
