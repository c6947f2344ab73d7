#!/usr/bin/env bash
# Builds kelvarin.ico from the 64 px logo: one icon group of seven images,
#   48, 32, 16 px with a 256-colour palette and
#   256, 48, 32, 16 px in 32-bit colour (the 256 px one stored as PNG).
# icotool only writes an 8-bit entry when the PNG it gets already has a
# palette of at most 256 colours, so those are reduced with PNG8: first.
# Needs ImageMagick (convert) and icoutils (icotool).
# Run: resources/windows/make_icons.sh
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
logo="$here/../Kelvarin_Logo64x64.png"
out="$here/kelvarin.ico"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

png=(-strip -define 'png:exclude-chunks=date,time')
for s in 256 48 32 16; do
    convert "$logo" -filter Lanczos -resize ${s}x${s} "${png[@]}" "PNG32:$tmp/rgba$s.png"
done
for s in 48 32 16; do
    convert "$tmp/rgba$s.png" +dither -colors 256 "${png[@]}" "PNG8:$tmp/pal$s.png"
done

icotool -c -o "$out" \
    -b 8 "$tmp/pal48.png" -b 8 "$tmp/pal32.png" -b 8 "$tmp/pal16.png" \
    -r "$tmp/rgba256.png" \
    -b 32 "$tmp/rgba48.png" -b 32 "$tmp/rgba32.png" -b 32 "$tmp/rgba16.png"
icotool -l "$out"
