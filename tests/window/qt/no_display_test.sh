# kirafu where no window can be opened: DISPLAY names an X server that is not there, or no
# display is set at all. Each says so in one line, in the locale's language, and exits with 2
# (not Qt's abort).
# Usage: no_display_test.sh KIRAFU
set -u
kirafu=$1
failures=0

# A display number with no server: neither its socket nor its lock file is there.
number=97
while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do
    number=$((number + 1))
done

# check NAME EXPECTED-LINE ENV...: runs kirafu with that environment (and no other display).
check() {
    local name=$1 expected=$2
    shift 2
    local out status
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LC_ALL -u LC_MESSAGES \
        "$@" timeout 30 "$kirafu" 2>&1 </dev/null)
    status=$?
    if [ "$status" -ne 2 ] || [ "$out" != "$expected" ]; then
        echo "FAIL $name: exit $status, said:"
        printf '%s\n' "$out"
        echo "expected exit 2 and:"
        printf '%s\n' "$expected"
        failures=$((failures + 1))
    else
        echo "ok $name"
    fi
}

check "an X server that is not there, English" \
    "kirafu: no display :$number could be opened for the window; kirafu-cli runs the same commands without one" \
    DISPLAY=:$number LANG=C
check "an X server that is not there, Japanese" \
    "kirafu: ウィンドウを出す画面（ディスプレイ :$number）を開けません。画面なしでは kirafu-cli が同じコマンドを実行します。" \
    DISPLAY=:$number LANG=ja_JP.UTF-8
check "no display set" \
    "kirafu: no display could be opened for the window; kirafu-cli runs the same commands without one" \
    LANG=en_US.UTF-8
[ "$failures" -eq 0 ]
