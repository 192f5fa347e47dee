#!/usr/bin/env bash
# Runs a Windows program of the cross build under Wine, in the build folder's own Wine prefix:
#   wine_run.sh PREFIX PROGRAM [ARGUMENTS...]
# The first run makes the prefix (wineboot), every run makes sure its server is up. The server
# and the services Wine starts with it inherit the output of the program that starts them, so a
# test whose output is captured would wait for them to close it: the server is started here with
# its output sent away, and a first program run to /dev/null brings up the services before any
# test runs. Runs of several tests at once wait for each other only while this is done.
set -euo pipefail
prefix=$1
shift
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Wine maps Windows names to Linux ones in the encoding of the locale: without one (a bare
# environment, as under cron or a CI runner) no name beyond ASCII can be made or listed.
[ -n "${LC_ALL:-}${LC_CTYPE:-}${LANG:-}" ] || export LANG=C.UTF-8
wine=$(command -v wine || echo /usr/lib/wine/wine64)

mkdir -p "$(dirname "$prefix")"
exec 9>"$prefix.lock"
flock 9
if [ ! -f "$prefix/system.reg" ] || [ ! -f "$prefix/.kirafu-made" ]; then
    rm -rf "$prefix"
    wineboot --init </dev/null >/dev/null 2>&1
    wineserver -w
    touch "$prefix/.kirafu-made"
fi
# The X display the server's programs were started on (explorer.exe keeps the one of its first
# start): a run on another display (the window's tests on the run's X server, after a listing of
# the tests without one) has the server ended and started anew.
display=${DISPLAY:-none}
ready=$prefix/.kirafu-ready
if [ -f "$ready" ] && [ "$(cat "$ready")" != "$display" ]; then
    wineserver -k </dev/null >/dev/null 2>&1 || true
    wineserver -w </dev/null >/dev/null 2>&1 || true
    rm -f "$ready"
fi
# 0: a new server was started (none ran); 2: one runs already. It stays ten minutes after its
# last program has ended, far longer than any pause of a build or a test run, and then goes by
# itself.
started=0
wineserver -p600 </dev/null >/dev/null 2>&1 || started=$?
if [ "$started" -eq 0 ] || [ ! -f "$ready" ]; then
    # Until a program really runs and says so by its exit code.
    for _ in $(seq 1 60); do
        code=0
        "$wine" cmd /c exit 7 </dev/null >/dev/null 2>&1 || code=$?
        [ "$code" -eq 7 ] && break
        sleep 0.5
    done
    if [ "$code" -ne 7 ]; then
        echo "wine_run.sh: Wine does not run programs in $prefix" >&2
        exit 1
    fi
    echo "$display" >"$ready"
fi
flock -u 9
exec 9>&-
exec "$wine" "$@"
