#!/usr/bin/env bash
# Installs what Sorvane needs to build, run and test on Debian 12: the compiler
# and build tools, clang-format for the formatting check, Qt 6 (Widgets, Test,
# the offscreen and X11 platforms, the SVG plugins that draw the program's
# pictures),
# GoogleTest and GoogleMock, a virtual X server for running without a display,
# LibreOffice, pandoc, unrtf and poppler for the tests in which real readers
# check the library's RTF files (LibreOffice comes from bookworm-backports: the
# release's own 7.4 shows a STYLEREF field's stored result where the listing's
# header needs it evaluated), Google Benchmark for the benchmarks under bench/,
# fonts (Liberation Mono and Liberation Sans, from fonts-liberation2, stand in
# for the listing's Courier New and Arial through fontconfig's metric aliases,
# which fontconfig-config carries; the printing dialog names the stand-in), and a
# locale with a decimal comma for the tests that check that numbers in files
# never follow the user's locale. giflib decodes the GIF pictures the library
# embeds. The acl and attr tools set the access lists and extended attributes
# that the tests of file replacement check are kept. bindfs (a FUSE file system)
# lets the tests of file replacement run over a folder whose inode numbers and
# name lookups are not those of a local disk; fusefat with dosfstools, and
# exfat-fuse with exfatprogs, mount FAT32 and exFAT disk images, which hold no
# modes or owners, for the same tests. highlight is the anchor the
# benchmarks under bench/ measure the reader and the listing against. Japanese,
# Chinese and Korean locales let the tests read sources in double-byte code pages.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends \
    build-essential cmake ninja-build pkg-config clang-format \
    qt6-base-dev qt6-base-dev-tools libqt6svg6 libgl-dev libgtest-dev libgmock-dev \
    xvfb xauth fontconfig fonts-dejavu-core fonts-liberation2 \
    pandoc unrtf poppler-utils libbenchmark-dev locales libgif-dev acl attr \
    bindfs fuse3 fusefat dosfstools exfat-fuse exfatprogs highlight

# The backports entry is derived from the machine's own Debian entry (its
# mirror and key), so no mirror address is written here. Machines list their
# sources either as deb822 entries or as one-line "deb" lines; both are read.
SOURCES="/etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources"
# shellcheck disable=SC2086
if ! grep -qs 'bookworm-backports' $SOURCES; then
    ENTRY=$(awk -v RS= '/(^|\n)Suites:[^\n]*[[:space:]]bookworm([[:space:]]|$)/ { print; exit }' \
        /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)
    # shellcheck disable=SC2086
    LINE=$(grep -hsE '^deb[[:space:]]+(\[[^]]*\][[:space:]]+)?[^[:space:]]+[[:space:]]+bookworm[[:space:]]' \
        $SOURCES | head -n 1 || true)
    if [ -n "$ENTRY" ]; then
        printf '%s\n' "$ENTRY" | grep -v '^#' \
            | sed 's/^Suites:.*/Suites: bookworm-backports/' \
            | $SUDO tee /etc/apt/sources.list.d/bookworm-backports.sources >/dev/null
    elif [ -n "$LINE" ]; then
        printf '%s\n' "$LINE" \
            | sed -E 's/^(deb[[:space:]]+(\[[^]]*\][[:space:]]+)?[^[:space:]]+[[:space:]]+)bookworm([[:space:]])/\1bookworm-backports\3/' \
            | $SUDO tee /etc/apt/sources.list.d/bookworm-backports.list >/dev/null
    else
        echo "install-deps: no Debian bookworm entry found to derive bookworm-backports from" >&2
        exit 1
    fi
    $SUDO apt-get update
fi
# The headless -nogui package conflicts with the full one.
$SUDO apt-get remove -y libreoffice-writer-nogui libreoffice-core-nogui || true
$SUDO apt-get install -y --no-install-recommends -t bookworm-backports libreoffice-writer
if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
    $SUDO localedef -i de_DE -c -f UTF-8 de_DE.UTF-8
fi
for loc in ja_JP zh_CN zh_TW ko_KR; do
    if ! locale -a 2>/dev/null | grep -qix "${loc}\.utf-\?8"; then
        $SUDO localedef -i "$loc" -c -f UTF-8 "$loc.UTF-8"
    fi
done
