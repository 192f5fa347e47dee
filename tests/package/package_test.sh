#!/usr/bin/env bash
# The Debian package as a user gets it: built with CPack from the Release build, checked by
# lintian (no error) and its AppStream file by appstreamcli, installed with apt-get, its programs
# run from /usr/bin on a fixture drive, its menu entry, icons, man pages, copyright and changelog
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
metainfo=/usr/share/metainfo/localhost.kirafu.Kirafu.metainfo.xml
drive=$(mktemp -d)
trap 'rm -rf "$drive"; apt-get remove -y -q kirafu >/dev/null 2>&1 || true' EXIT

# lintian's errors fail the test; its warnings and notes are shown. It exits 1 on errors, 2 when
# it could not check the package at all.
status=0
lintian --no-tag-display-limit "$deb" >"$drive/lintian" 2>"$drive/lintian.err" || status=$?
cat "$drive/lintian"
if [ "$status" -gt 1 ]; then
    cat "$drive/lintian.err"
    echo "lintian could not check $(basename "$deb")"
    exit 1
fi
if [ "$status" -ne 0 ] || grep -q '^E:' "$drive/lintian"; then
    echo "lintian finds errors in $(basename "$deb")"
    exit 1
fi

DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "$deb" >/dev/null
depends=$(dpkg-query -W -f '${Depends}' kirafu)
for want in libqt6widgets6 fonts-ipafont-gothic qt6-translations-l10n; do
    [[ "$depends" == *"$want"* ]] || { echo "the package does not depend on $want: $depends"; exit 1; }
done
for file in /usr/bin/kirafu /usr/bin/kirafu-cli /usr/share/applications/kirafu.desktop \
    /usr/share/icons/hicolor/16x16/apps/kirafu.png /usr/share/icons/hicolor/32x32/apps/kirafu.png \
    /usr/share/icons/hicolor/48x48/apps/kirafu.png /usr/share/icons/hicolor/scalable/apps/kirafu.svg \
    /usr/share/man/man1/kirafu-cli.1.gz /usr/share/man/ja/man1/kirafu-cli.1.gz \
    /usr/share/man/man1/kirafu.1.gz /usr/share/man/ja/man1/kirafu.1.gz \
    /usr/share/doc/kirafu/copyright /usr/share/doc/kirafu/changelog.Debian.gz "$metainfo"; do
    [ -e "$file" ] || { echo "the package installed no $file"; exit 1; }
done
grep -q '^Name\[ja\]=' /usr/share/applications/kirafu.desktop
# One menu category, so that menus list the program once.
grep -qx 'Categories=Utility;' /usr/share/applications/kirafu.desktop ||
    { echo "the menu entry's categories are: $(grep ^Categories= /usr/share/applications/kirafu.desktop)"; exit 1; }
zcat /usr/share/doc/kirafu/changelog.Debian.gz | head -n 1 |
    grep -q "^kirafu ($(dpkg-query -W -f '${Version}' kirafu)) " ||
    { echo "the changelog's newest entry is not the package's version"; exit 1; }
# The AppStream file as software centres read it, and as installed: no errors, no warnings.
appstreamcli validate --no-net "$metainfo" >"$drive/appstream" 2>&1 ||
    { cat "$drive/appstream"; echo "appstreamcli refuses $metainfo"; exit 1; }
if grep -q '^W:' "$drive/appstream"; then
    cat "$drive/appstream"
    echo "appstreamcli warns about $metainfo"
    exit 1
fi
grep -q '<launchable type="desktop-id">kirafu.desktop</launchable>' "$metainfo"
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
for file in /usr/bin/kirafu-cli "$metainfo" /usr/share/doc/kirafu; do
    [ ! -e "$file" ] || { echo "removing the package left $file"; exit 1; }
done
echo "package: $(basename "$deb") installed, run and removed"
