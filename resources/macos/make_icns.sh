#!/usr/bin/env bash
# Builds kelvarin.icns for the macOS bundle from the 64 px logo, at the sizes
# png2icns takes (16, 32, 48, 128, 256; the two largest are scaled up).
# Needs ImageMagick (convert) and png2icns (Debian package icnsutils).
# Run: resources/macos/make_icns.sh
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
logo="$here/../Kelvarin_Logo64x64.png"
out="$here/kelvarin.icns"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

pngs=()
for s in 16 32 48 128 256; do
    convert "$logo" -filter Lanczos -resize ${s}x${s} -strip \
        -define png:exclude-chunks=date,time "PNG32:$tmp/icon$s.png"
    pngs+=("$tmp/icon$s.png")
done
png2icns "$out" "${pngs[@]}" >/dev/null
echo "wrote $out"
icns2png -l "$out"
