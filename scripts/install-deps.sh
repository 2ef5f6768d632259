#!/usr/bin/env bash
# Installs what Sorvane needs to build, run and test on Debian 12.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends \
    build-essential cmake ninja-build pkg-config \
    qt6-base-dev qt6-base-dev-tools libgl-dev libgtest-dev libgmock-dev \
    xvfb xauth fonts-dejavu-core \
    libreoffice-writer-nogui poppler-utils
