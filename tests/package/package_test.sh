#!/usr/bin/env bash
# The Debian package as a user gets it: built with CPack from the Release build, installed with
# apt-get, its programs run from /usr/bin on a fixture drive, its menu entry, icons and man pages
# in place, then removed again. Installing needs root (CI runs as root).
#   package_test.sh RELEASE_BUILD_FOLDER
set -euo pipefail
release=$(cd "$1" && pwd)
if [ "$(id -u)" -ne 0 ]; then
    echo "package test skipped: installing a package needs root"
    exit 0
fi
(cd "$release" && cpack -G DEB >/dev/null)
debs=("$release"/kirafu_*.deb)
deb=${debs[-1]}
drive=$(mktemp -d)
trap 'rm -rf "$drive"; apt-get remove -y -q kirafu >/dev/null 2>&1 || true' EXIT

DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "$deb" >/dev/null
depends=$(dpkg-query -W -f '${Depends}' kirafu)
for want in libqt6widgets6 fonts-ipafont-gothic; do
    [[ "$depends" == *"$want"* ]] || { echo "the package does not depend on $want: $depends"; exit 1; }
done
for file in /usr/bin/kirafu /usr/bin/kirafu-cli /usr/share/applications/kirafu.desktop \
    /usr/share/icons/hicolor/16x16/apps/kirafu.png /usr/share/icons/hicolor/32x32/apps/kirafu.png \
    /usr/share/icons/hicolor/48x48/apps/kirafu.png /usr/share/icons/hicolor/scalable/apps/kirafu.svg \
    /usr/share/man/man1/kirafu-cli.1.gz /usr/share/man/ja/man1/kirafu-cli.1.gz \
    /usr/share/man/man1/kirafu.1.gz /usr/share/man/ja/man1/kirafu.1.gz; do
    [ -e "$file" ] || { echo "the package installed no $file"; exit 1; }
done
grep -q '^Name\[ja\]=' /usr/share/applications/kirafu.desktop
/usr/bin/kirafu-cli --version

# A survey, a change and a Start with the installed program.
echo a >"$drive/a.txt"
export KIRAFU_DRIVES="T=$drive"
/usr/bin/kirafu-cli update T >/dev/null
echo b >"$drive/b.txt"
status=0
/usr/bin/kirafu-cli start T --color=never >"$drive/out" || status=$?
[ "$status" -eq 1 ] || { echo "start exited $status, not 1"; cat "$drive/out"; exit 1; }
grep -q 'b.txt' "$drive/out"

apt-get remove -y -q kirafu >/dev/null
[ ! -e /usr/bin/kirafu-cli ] || { echo "removing the package left kirafu-cli"; exit 1; }
echo "package: $(basename "$deb") installed, run and removed"
