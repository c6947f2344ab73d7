#!/usr/bin/env bash
# Installs what Kelvarin needs to build, run and test on Debian 12. Safe to run again.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ ccache qt6-base-dev qt6-multimedia-dev
  # MP3 playback through Qt's GStreamer back end
  gstreamer1.0-plugins-good
  # a metric-compatible Helvetica for the prompt overlay and the window's texts
  fonts-urw-base35
  # Qt's own dialogs in German
  qt6-translations-l10n
  # benchmarks, fuzzing and the sanitizer build
  libbenchmark-dev clang libclang-rt-14-dev
  # the end-to-end run in a real X server
  xvfb xauth openbox xdotool x11-utils wmctrl imagemagick tesseract-ocr tesseract-ocr-eng
  # checks of the Windows resources
  binutils-mingw-w64-x86-64 icoutils libxml2-utils
  # checks of the macOS bundle's icon
  icnsutils
  # a network share that stops answering, for the tests of reads that never return
  python3-fusepy fuse3
  # the install check watches which files the installed program opens, and checks the
  # desktop entry
  strace desktop-file-utils
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
