#!/usr/bin/env bash
# Installs everything the program, its tests and its benchmarks need on Debian 12 (as root).
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
packages=(
  build-essential cmake g++ clang libclang-rt-14-dev   # compilers; clang for the fuzz targets
  clang-format                                         # the code's format, checked in CI
  qt6-base-dev qt6-multimedia-dev libgl-dev            # Qt Widgets, Print Support, Multimedia
  qt6-translations-l10n                                # Qt's own dialogs in Chinese
  qt6-l10n-tools                                       # lupdate, lrelease: the English translation
  libgtest-dev libgmock-dev libbenchmark-dev           # tests and benchmarks
  fonts-noto-cjk                                       # the window's Chinese captions
  fonts-arphic-uming fonts-dejavu-core fonts-dejavu-extra  # the printed pages: Song face, digits
  qt6-svg-dev                                          # diagrams as SVG
  libuchardet-dev                                      # the encoding of records that name none
  gnugo                                                # the computer opponent's engine
  xvfb xauth                                           # running the window without a display
  libx11-dev libxtst-dev                               # bench/screen_check: XTest presses on Xvfb
  cups cups-client printer-driver-cups-pdf poppler-utils  # the real print-queue test
  help2man appstream debootstrap                       # the Debian package: man page, metainfo check, clean-root install
  at-spi2-core python3-pyatspi dbus-x11 xdotool          # scripts/atspi-trial.sh: the window through AT-SPI
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi
