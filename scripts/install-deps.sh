#!/usr/bin/env bash
# Installs what Sorvane needs to build, run and test on Debian 12: the compiler
# and build tools, Qt 6 (Widgets, Test, the offscreen and X11 platforms),
# GoogleTest and GoogleMock, a virtual X server for running without a display,
# LibreOffice, pandoc and poppler for the tests in which real readers check
# the library's RTF files, Google Benchmark for the benchmarks under bench/,
# fonts (Liberation stands in for the listing's Courier New and Arial), and a
# locale with a decimal comma for the tests that check that numbers in files
# never follow the user's locale.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends \
    build-essential cmake ninja-build pkg-config \
    qt6-base-dev qt6-base-dev-tools libqt6svg6 libgl-dev libgtest-dev libgmock-dev \
    xvfb xauth fonts-dejavu-core fonts-liberation2 \
    libreoffice-writer-nogui pandoc poppler-utils libbenchmark-dev locales
if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
    $SUDO localedef -i de_DE -c -f UTF-8 de_DE.UTF-8
fi
