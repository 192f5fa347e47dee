#!/usr/bin/env bash
# Makes a folder with symbolic links for the Windows backend's tests under Wine, which shows a
# Linux link as a reparse point (and has no call that makes one):
#   link_fixture.sh FOLDER
#   FOLDER/real/inner/only-here.txt, FOLDER/link -> real, FOLDER/real/back -> ../real,
#   FOLDER/tofile -> real/inner/only-here.txt
set -euo pipefail
folder=$1
rm -rf "$folder"
mkdir -p "$folder/real/inner"
: >"$folder/real/inner/only-here.txt"
ln -s real "$folder/link"
ln -s ../real "$folder/real/back"
ln -s real/inner/only-here.txt "$folder/tofile"
