#!/usr/bin/env bash
# The README's table of speed figures: kirafu-bench on drives of 30,000, 300,000 and 1,000,000
# files, each figure the ratio of kirafu-cli's median time to the find walk's in the same run.
#
#   bench/figures.sh [KIRAFU_BENCH] [RUNS]
#
# KIRAFU_BENCH defaults to the test build's (tools/kirafu test makes it). The drives are made
# once in $KIRAFU_FIGURES (default /var/tmp/kirafu-figures, about 2.3 million small files, no
# disk space to speak of: the files are sparse) and kept for the next run. The cold row drops
# the system's caches before every run and so needs root. Takes about half an hour;
# KIRAFU_FIGURES_SIZES="3000 6000 9000" gives a quick look at the same table on smaller drives.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bench=${1:-$top/build/test/bench/kirafu-bench}
runs=${2:-7}
drives=${KIRAFU_FIGURES:-/var/tmp/kirafu-figures}
read -r -a sizes <<<"${KIRAFU_FIGURES_SIZES:-30000 300000 1000000}"
mkdir -p "$drives"

# ratio and peak memory of the command's line in kirafu-bench's output
measure() {
    "$bench" "$@" --runs "$runs" | awk '/ratio/ && !taken {
        taken = 1
        for (i = 1; i <= NF; ++i) {
            if ($i == "ratio") ratio = $(i + 1)
            if ($i == "memory") mib = $(i + 1)
        }
    } END { printf "%s %s\n", ratio, mib }'
}

# the folder of the drive for these arguments
drive() {
    local files=$1
    shift
    printf '%s/%s_%s' "$drives" "$(printf '%s' "$*" | tr -c 'a-z0-9' '_')" "$files"
}

row() {
    local label=$1
    shift
    printf '| %s |' "$label"
    for files in "${sizes[@]}"; do
        read -r ratio mib < <(measure "$@" --files "$files" --root "$(drive "$files" "$@")")
        printf ' %s |' "$ratio"
        memory[$files]=$mib
    done
    printf '\n'
}

declare -A memory
echo "| ÷ the find walk (lower is faster) | ${sizes[0]} files | ${sizes[1]} | ${sizes[2]} |"
echo "|---|---|---|---|"
row "update (baseline written and synced)" survey
row "start, 1 % changed" start
printf '| peak memory of that start, bytes a file |'
for files in "${sizes[@]}"; do
    awk -v mib="${memory[$files]}" -v n="$files" 'BEGIN { printf " %d |", mib * 1048576 / n }'
done
printf '\n'
row "start, 10 % changed" start --percent 10
read -r ratio _ < <(measure start --cold --files "${sizes[1]}" --root "$(drive "${sizes[1]}" start)")
echo "| start, 1 % changed, caches dropped before each run | | $ratio | |"
