#!/usr/bin/env bash
# Runs a Windows program of the window under Wine (through tests/support/wine_run.sh), in a
# prefix made for the window, on an X server:
#   wine_window_run.sh STATE|caller PREFIX PROGRAM [ARGUMENTS...]
# STATE: on the X server of the test run that xvfb_display.sh started and described in that
# file; caller: on the caller's DISPLAY. Listing the tests (--gtest_list_tests, at build time)
# needs no display.
#
# The prefix, once: the window's face "ＭＳ Ｐゴシック" and the other Japanese faces of Windows
# resolved to the IPA Gothic faces (without this Wine draws them in a fixed-pitch face), and
# Wine's windows unmanaged, so that closing one does not wait for a window manager there is
# none of.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
display_mode=$1
prefix=$2
shift 2
runner=$here/../../support/wine_run.sh
for argument in "$@"; do
    [ "$argument" = --gtest_list_tests ] && exec "$runner" "$prefix" "$@"
done
if [ "$display_mode" != caller ]; then
    [ -f "$display_mode" ] || { echo "no X server for the window's tests ($display_mode)"; exit 1; }
    read -r display _ <"$display_mode"
    export DISPLAY=$display
fi
[ -n "${DISPLAY:-}" ] || { echo "no X display for the window"; exit 1; }

mkdir -p "$(dirname "$prefix")"
exec 8>"$prefix.window-lock"
flock 8
if [ ! -f "$prefix/.kirafu-window-ready" ]; then
    reg=$(mktemp --suffix=.reg)
    {
        printf '\xff\xfe'
        iconv -f UTF-8 -t UTF-16LE <<'REG'
Windows Registry Editor Version 5.00

[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes]
"ＭＳ Ｐゴシック"="IPAPGothic"
"ＭＳ ゴシック"="IPAGothic"
"ＭＳ ＵＩ Gothic"="IPAPGothic"
"MS PGothic"="IPAPGothic"
"MS Gothic"="IPAGothic"
"MS UI Gothic"="IPAPGothic"

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Managed"="N"

REG
    } >"$reg"
    "$runner" "$prefix" regedit /S "Z:${reg//\//\\}" </dev/null >/dev/null 2>&1
    rm -f "$reg"
    touch "$prefix/.kirafu-window-ready"
fi
flock -u 8
exec 8>&-
exec "$runner" "$prefix" "$@"
