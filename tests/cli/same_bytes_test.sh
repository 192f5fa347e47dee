#!/usr/bin/env bash
# The same drive surveyed by kirafu-cli on Linux and by kirafu-cli.exe under Wine gives the same
# bytes: the baselines' entry lines after an update, and the result logs' bodies (all but the
# period compared) after a change and a start.
#   same_bytes_test.sh LINUX_CLI WINDOWS_CLI WINE_RUN WINE_PREFIX WORK_FOLDER
# WINE_RUN is tests/support/wine_run.sh; the drive is Q: on both, under Wine a dosdevices link
# to the Linux folder named in KIRAFU_DRIVES as Q:\. Dot folders and links are kept out of the
# fixture: they differ between the systems by design. Local time with summer time (New York),
# so the date a file time falls on decides its offset on both, by the rules of its year (which
# changed there in 2007).
set -euo pipefail
linux_cli=$1 windows_cli=$2 wine_run=$3 prefix=$4 work=$5
export TZ=America/New_York
rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)
linux=$work/linux windows=$work/windows

fail() {
    echo "same_bytes_test: $*" >&2
    exit 1
}

# The fixture: names Shift-JIS holds (kanji, kana, half-width kana, a trail byte that is "\"),
# names it does not (escaped), sizes around the kilobyte, times in winter and summer, an odd
# second, a date before 1980, folders deeper than the walk goes.
make_fixture() {
    local d=$1
    mkdir -p "$d/日本語" "$d/写真/2003" "$d/sp ace" "$d/Program Files" "$d/1/2/3/4/5/6/7/8/9/10"
    printf 'hello' >"$d/a.txt"
    head -c 2000 /dev/zero >"$d/日本語/名前.txt"
    head -c 3000 /dev/zero >"$d/写真/2003/夏休み.jpg"
    head -c 1024 /dev/zero >"$d/sp ace/x.txt"
    head -c 1025 /dev/zero >"$d/café.txt"
    printf 'x' >"$d/Program Files/app.exe"
    printf 'deep' >"$d/1/2/3/4/5/6/7/8/9/nine.txt"
    printf 'deeper' >"$d/1/2/3/4/5/6/7/8/9/10/ten.txt"
    printf 's' >"$d/ソフト.txt"
    printf 'k' >"$d/ｶﾀｶﾅ.txt"
    printf 'p' >"$d/100%.txt"
    : >"$d/empty.dat"
    touch -d '2003-01-05 09:05:08' "$d/a.txt" "$d/sp ace/x.txt" "$d/Program Files/app.exe"
    touch -d '2015-07-15 12:00:01' "$d/日本語/名前.txt" "$d/ソフト.txt" "$d/ｶﾀｶﾅ.txt"
    touch -d '2003-08-31 23:30:00' "$d/写真/2003/夏休み.jpg" "$d/café.txt" "$d/100%.txt"
    touch -d '1975-06-01 00:00:00' "$d/empty.dat"
    touch -d '2020-03-08 07:30:00 UTC' "$d/1/2/3/4/5/6/7/8/9/nine.txt"
    # Summer time began in April then, in March now: the rule of the file's own year.
    printf 'o' >"$d/2003.txt"
    touch -d '2003-03-20 12:00:00 UTC' "$d/2003.txt"
}

# The same change on both: one file overwritten, one deleted, one added, one touched.
change() {
    local d=$1
    head -c 5000 /dev/zero >"$d/a.txt"
    touch -d '2016-11-06 05:30:00 UTC' "$d/a.txt"  # the last half hour of summer time
    rm "$d/写真/2003/夏休み.jpg"
    printf 'new' >"$d/日本語/新規.txt"
    touch -d '2016-03-13 06:59:59 UTC' "$d/日本語/新規.txt"  # the last second of winter time
    touch -d '2010-12-24 18:00:00' "$d/sp ace/x.txt"
}

on_linux() {
    KIRAFU_DRIVES="Q=$linux" "$linux_cli" --quiet --color=never "$@"
}
on_windows() {
    KIRAFU_DRIVES='Q=Q:\' "$wine_run" "$prefix" "$windows_cli" --quiet --color=never "$@"
}

make_fixture "$linux"
make_fixture "$windows"
"$wine_run" "$prefix" "$windows_cli" --version >/dev/null  # the prefix made, its server up
ln -sfn "$windows" "$prefix/dosdevices/q:"
trap 'rm -f "$prefix/dosdevices/q:"' EXIT

on_linux update Q >"$work/linux-update.out" || fail "update on Linux failed"
on_windows update Q >"$work/windows-update.out" || fail "update under Wine failed"

# Entry lines: all but the first two lines (the survey's date and time); the walk's order is
# the system's listing order, so they are compared as sets.
entries() {
    tail -n +3 "$1" | LC_ALL=C sort
}
if ! diff <(entries "$linux/Kirafu/zenkaidt.txt") <(entries "$windows/Kirafu/zenkaidt.txt") \
    >"$work/baseline.diff"; then
    cat "$work/baseline.diff" >&2
    fail "the baselines' entry lines differ"
fi
[ "$(wc -l <"$work/baseline.diff")" -eq 0 ] || fail "diff said nothing but found something"
lines=$(entries "$linux/Kirafu/zenkaidt.txt" | wc -l)
[ "$lines" -ge 12 ] || fail "the baseline has $lines entry lines only"

# Both starts compare against the same baseline bytes, and see a baseline file of the same time:
# the data folder's own lines then agree too.
cp "$linux/Kirafu/zenkaidt.txt" "$windows/Kirafu/zenkaidt.txt"
touch -d '2020-01-01 12:00:00' "$linux/Kirafu/zenkaidt.txt" "$windows/Kirafu/zenkaidt.txt"
change "$linux"
change "$windows"

code=0
on_linux start Q >"$work/linux-start.out" || code=$?
[ "$code" -eq 1 ] || fail "start on Linux: exit $code, not 1 (changes found)"
code=0
on_windows start Q >"$work/windows-start.out" || code=$?
[ "$code" -eq 1 ] || fail "start under Wine: exit $code, not 1 (changes found)"

log_of() {
    local found=("$1"/Kirafu/KF*.log)
    [ ${#found[@]} -eq 1 ] && [ -f "${found[0]}" ] || fail "no single result log in $1/Kirafu"
    echo "${found[0]}"
}
linux_log=$(log_of "$linux")
windows_log=$(log_of "$windows")
if ! cmp <(tail -n +2 "$linux_log") <(tail -n +2 "$windows_log"); then
    diff <(tail -n +2 "$linux_log" | iconv -f CP932 -t UTF-8) \
        <(tail -n +2 "$windows_log" | iconv -f CP932 -t UTF-8) >&2 || true
    fail "the result logs' bodies differ"
fi
body=$(tail -n +2 "$linux_log" | iconv -f CP932 -t UTF-8)
for expected in "新規.txt" "夏休み.jpg" "a.txt" "x.txt" "zenkaidt.txt"; do
    grep -q -F "$expected" <<<"$body" || fail "the log does not name $expected"
done
# What each program showed on standard output is the same text as well, but for the moments.
if ! diff <(tail -n +3 "$work/linux-start.out") <(tail -n +3 "$work/windows-start.out") \
    >"$work/start.diff"; then
    cat "$work/start.diff" >&2
    fail "the shown results differ"
fi
echo "same bytes: $lines entry lines, $(tail -n +2 "$linux_log" | wc -l) log lines"
echo "1 passed, 0 failed"
