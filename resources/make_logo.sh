#!/usr/bin/env bash
# Draws the Kelvarin logo (a picture card with a pen on a rounded teal tile).
# The mark is drawn at 256 px and scaled down to 64 px for smooth edges.
# Run from anywhere: resources/make_logo.sh  -> resources/Kelvarin_Logo64x64.png and the
# desktop icons resources/linux/icons/<size>/kelvarin.png
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="$here/Kelvarin_Logo64x64.png"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

S=256

# Tile: vertical teal gradient, cut to a rounded square.
convert -size "${S}x${S}" gradient:'#3fa7b0'-'#22667a' "$tmp/grad.png"
convert -size "${S}x${S}" xc:black -fill white \
    -draw "roundrectangle 8,8 247,247 52,52" "$tmp/mask.png"
convert "$tmp/grad.png" "$tmp/mask.png" -alpha off -compose CopyOpacity -composite \
    "PNG32:$tmp/tile.png"

# Picture card: white rounded rectangle with hills and a sun.
convert "$tmp/tile.png" \
    -fill '#00000033' -draw "roundrectangle 50,62 194,176 16,16" \
    -fill '#fbf7ee' -draw "roundrectangle 44,54 188,168 16,16" \
    -fill '#f2b84b' -draw "circle 148,88 148,104" \
    -fill '#7cc4b8' -draw "polygon 58,154 98,106 128,138 146,122 174,154" \
    -fill '#2e8a86' -draw "polygon 58,154 84,128 110,154" \
    "PNG32:$tmp/card.png"

# Pen: a slanted barrel with a nib, pointing down to the lower left.
convert "$tmp/card.png" \
    -fill '#00000040' -draw "polygon 222,96 238,112 156,194 140,178" \
    -fill '#f2b84b' -draw "polygon 216,88 232,104 150,186 134,170" \
    -fill '#d9892b' -draw "polygon 232,104 224,96 142,178 150,186" \
    -fill '#fbf7ee' -draw "polygon 134,170 150,186 122,200 118,196" \
    -fill '#1f3b45' -draw "polygon 126,186 134,194 116,204 114,202" \
    -fill '#e8664a' -draw "polygon 216,88 232,104 240,96 224,80" \
    "PNG32:$tmp/big.png"

convert "$tmp/big.png" -filter Lanczos -resize 64x64 -strip \
    -define png:exclude-chunks=date,time "PNG32:$out"
echo "wrote $out"

# The Linux desktop's icons at the usual sizes, from the same drawing.
for s in 16 32 48 64 128 256; do
    icon="$here/linux/icons/${s}x${s}/kelvarin.png"
    mkdir -p "$(dirname "$icon")"
    convert "$tmp/big.png" -filter Lanczos -resize "${s}x${s}" -strip \
        -define png:exclude-chunks=date,time "PNG32:$icon"
    echo "wrote $icon"
done
