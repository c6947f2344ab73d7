#!/usr/bin/env bash
# Draws the sample pictures in samples/Bilder/ with ImageMagick. Scattered
# details (stars, windows, flowers, ...) come from a fixed-seed generator in
# awk, so each run gives the same pictures.
# Needs ImageMagick 6 (convert) and awk. Run: samples/make_samples.sh
set -euo pipefail
export LC_ALL=C   # decimal points in awk and sox arguments

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
dir="$here/Bilder"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$dir"

# Keep timestamps and other changing metadata out of the files.
png_opts=(-strip -define 'png:exclude-chunks=date,time')
jpg_opts=(-strip -quality 85 -sampling-factor 4:2:0)
gif_opts=(-strip +dither -colors 64)

# awk with a Park-Miller generator (exact in double precision, so mawk and gawk
# agree); the program text follows and can call rnd() for a value in [0,1).
gen() {
    local seed=$1; shift
    awk -v seed="$seed" '
        function rnd() { seed = (seed * 16807) % 2147483647; return seed / 2147483647 }
        function pick(lo, hi) { return lo + rnd() * (hi - lo) }
    '"$1"
}

sunset() {
    local W=1280 H=800 HZ=520
    gen 11 'BEGIN {
        # glitter of the sun on the water
        print "fill #ffd08a"
        for (i = 0; i < 70; i++) {
            y = 530 + i * 3.8; w = 14 + i * 2.2 * rnd() + 10
            x = 760 + pick(-1, 1) * (8 + i * 1.6)
            if (rnd() < 0.7) printf "fill-opacity %.2f rectangle %d,%d %d,%d\n", 0.85 - i / 100, x - w / 2, y, x + w / 2, y + 1.5
        }
    }' >"$tmp/glitter.mvg"
    convert \
        \( -size ${W}x330 gradient:'#2a1c4e'-'#d9573a' \) \
        \( -size ${W}x$((HZ - 330)) gradient:'#d9573a'-'#ffc46a' \) -append \
        \( -size ${W}x$((H - HZ)) gradient:'#5a2c52'-'#160f2c' \) -append \
        \( -size ${W}x${H} xc:none -fill '#fff1c4' -draw "circle 760,470 760,380" -blur 0x40 \) -compose Screen -composite \
        -compose Over -fill '#fff4d6' -draw "circle 760,470 760,392" \
        -fill '#3b1f45' -draw "polygon 0,$HZ 0,470 140,455 260,478 420,462 560,490 640,$HZ" \
        -fill '#2b1838' -draw "polygon 0,$HZ 0,492 90,486 200,500 330,$HZ" \
        -fill '#5a2c52' -draw "rectangle 0,$HZ $W,$H" \
        \( -size ${W}x$((H - HZ)) gradient:'#6b3356'-'#160f2c' \) -geometry +0+$HZ -composite \
        -draw "$(<"$tmp/glitter.mvg")" \
        "${jpg_opts[@]}" "$dir/Sonnenuntergang.jpg"
}

night() {
    local W=1200 H=800
    gen 22 'BEGIN {
        for (i = 0; i < 320; i++) {
            x = pick(0, 1200); y = pick(0, 620) ^ 1.0; r = 0.5 + rnd() ^ 3 * 2.2
            c = (rnd() < 0.2) ? "#ffe9b0" : "#ffffff"
            printf "fill %s fill-opacity %.2f circle %.1f,%.1f %.1f,%.1f\n", c, 0.45 + rnd() * 0.55, x, y, x + r, y
        }
    }' >"$tmp/stars.mvg"
    convert -size ${W}x${H} gradient:'#040a22'-'#23356b' \
        -draw "$(<"$tmp/stars.mvg")" \
        \( -size ${W}x${H} xc:none -fill '#fff6d8' -draw "circle 930,170 930,110" \
           \( -size ${W}x${H} xc:none -fill black -draw "circle 958,150 958,100" \) \
           -compose DstOut -composite -compose Over \) -composite \
        \( -size ${W}x${H} xc:none -fill '#fff6d8' -draw "circle 930,170 930,110" -blur 0x25 -channel A -evaluate multiply 0.35 +channel \) -composite \
        -fill '#101a3a' -draw "path 'M 0,640 C 250,560 420,600 620,650 S 1000,560 1200,600 L 1200,800 L 0,800 Z'" \
        -fill '#0a1128' -draw "path 'M 0,720 C 300,650 600,700 800,690 S 1100,660 1200,700 L 1200,800 L 0,800 Z'" \
        -fill '#0a1128' -draw "polygon 300,682 300,630 335,600 370,630 370,678" \
        -fill '#ffd27a' -draw "rectangle 322,640 346,660" \
        "${png_opts[@]}" "PNG24:$dir/Sternennacht.png"
}

forest() {
    local W=1200 H=800
    gen 33 '
    function tree(x, base, h, col) {
        printf "fill #4a3526 rectangle %d,%d %d,%d\n", x - h / 30, base - h / 8, x + h / 30, base
        printf "fill %s polygon %d,%d %d,%d %d,%d\n", col, x - h / 3.2, base - h / 8, x, base - h, x + h / 3.2, base - h / 8
        printf "fill %s polygon %d,%d %d,%d %d,%d\n", col, x - h / 4, base - h / 2.4, x, base - h * 1.08, x + h / 4, base - h / 2.4
    }
    BEGIN {
        for (x = -20; x < 1240; x += pick(35, 60)) tree(x, 520 + pick(0, 20), pick(120, 170), "#7fa99b")
        for (x = -30; x < 1240; x += pick(60, 95)) tree(x, 610 + pick(0, 25), pick(200, 260), "#3f7a62")
        for (x = -40; x < 1260; x += pick(150, 230)) tree(x, 760 + pick(0, 30), pick(280, 380), "#1f4d3c")
    }' >"$tmp/trees.mvg"
    convert -size ${W}x${H} xc:'#dcefe6' \
        -fill '#cfe7dc' -draw "rectangle 0,180 $W,330" \
        -fill '#c2dfd2' -draw "rectangle 0,330 $W,460" \
        -fill '#fbf3d8' -draw "circle 260,170 260,120" \
        -fill '#a9c9b6' -draw "rectangle 0,500 $W,$H" \
        -fill '#6e9f6a' -draw "rectangle 0,640 $W,$H" \
        -draw "$(<"$tmp/trees.mvg")" \
        -fill '#4f7f45' -draw "rectangle 0,770 $W,$H" \
        "${gif_opts[@]}" "$dir/Wald.gif"
}

sea() {
    local W=1400 H=900 HZ=470
    gen 44 'BEGIN {
        # clouds: clusters of overlapping ellipses
        for (c = 0; c < 5; c++) {
            cx = pick(80, 1320); cy = pick(70, 280)
            for (k = 0; k < 7; k++) printf "fill #ffffff ellipse %d,%d %d,%d 0,360\n", cx + pick(-90, 90), cy + pick(-14, 10), pick(45, 90), pick(20, 34)
        }
    }' >"$tmp/clouds.mvg"
    gen 45 'BEGIN {
        # rows of waves, closer ones larger and further apart
        print "fill-opacity 0"
        for (row = 0; row < 16; row++) {
            t = row / 15; y0 = 480 + t * t * 420; amp = 2 + t * 9; len = 40 + t * 160
            printf "stroke #e8f4fa stroke-opacity %.2f stroke-width %.1f path \x27M %d,%.1f", 0.15 + t * 0.3, 0.8 + t * 2.5, -50, y0
            ph = pick(0, 6.28)
            for (x = -50; x <= 1450; x += 10) printf " L %d,%.1f", x, y0 + amp * sin(x / len * 6.28 + ph) * (0.6 + 0.4 * sin(x / 370 + ph))
            print "\x27"
        }
    }' >"$tmp/sea.mvg"
    convert \
        \( -size ${W}x${HZ} gradient:'#5d9ccc'-'#d6ebf5' \) \
        \( -size ${W}x$((H - HZ)) gradient:'#3f7fa6'-'#153a5c' \) -append \
        \( -size ${W}x${H} xc:none -draw "$(<"$tmp/clouds.mvg")" -blur 0x3 \) -composite \
        -draw "$(<"$tmp/sea.mvg")" \
        -fill '#2e4b5c' -draw "polygon 1030,470 1034,400 1038,470" \
        -fill '#fdfaf0' -draw "polygon 1036,404 1036,464 1075,464" \
        -fill '#fdfaf0' -draw "polygon 1032,412 1032,464 1004,464" \
        -fill '#5b3b2a' -draw "polygon 998,466 1082,466 1072,478 1010,478" \
        -channel RGB -blur 0x0.6 +channel \
        "${jpg_opts[@]}" "$dir/Meer.jpg"
}

city() {
    local W=1400 H=800
    gen 55 'BEGIN {
        # far row
        x = 0
        while (x < 1400) {
            w = pick(50, 110); h = pick(180, 330)
            printf "fill #6a4d7e rectangle %d,%d %d,800\n", x, 800 - h - 60, x + w
            x += w + pick(0, 12)
        }
        # near row with lit windows
        x = -10
        while (x < 1400) {
            w = pick(70, 150); h = pick(150, 420)
            top = 800 - h
            printf "fill #22183a rectangle %d,%d %d,800\n", x, top, x + w
            if (rnd() < 0.3) printf "fill #22183a rectangle %d,%d %d,%d\n", x + w / 2 - 2, top - 45, x + w / 2 + 2, top
            for (wy = top + 16; wy < 780; wy += 26)
                for (wx = x + 10; wx < x + w - 16; wx += 20)
                    if (rnd() < 0.28) printf "fill %s rectangle %d,%d %d,%d\n", (rnd() < 0.7) ? "#ffd77a" : "#ffeeb8", wx, wy, wx + 8, wy + 12
            x += w + pick(4, 20)
        }
    }' >"$tmp/city.mvg"
    convert -size ${W}x${H} gradient:'#1c2252'-'#f29a8c' \
        -fill '#ffe3c9' -draw "circle 1100,250 1100,222" \
        -draw "$(<"$tmp/city.mvg")" \
        "${png_opts[@]}" "PNG24:$dir/Stadt.png"
}

door() {
    local W=900 H=1300
    gen 66 'BEGIN {
        # bricks, every other row shifted by half a brick
        for (y = 0; y < 1300; y += 40) {
            off = (int(y / 40) % 2) ? -45 : 0
            for (x = off; x < 900; x += 90) {
                r = 160 + pick(-18, 18); g = 84 + pick(-12, 12); b = 62 + pick(-10, 10)
                printf "fill rgb(%d,%d,%d) rectangle %d,%d %d,%d\n", r, g, b, x + 3, y + 3, x + 87, y + 37
            }
        }
        # ivy in the upper left corner
        for (i = 0; i < 140; i++) {
            x = pick(0, 330) * rnd(); y = pick(0, 700) * rnd()
            printf "fill %s ellipse %d,%d %d,%d 0,360\n", (rnd() < 0.5) ? "#3f7a3a" : "#5c9a4a", x, y, pick(9, 16), pick(6, 11)
        }
    }' >"$tmp/wall.mvg"
    convert -size ${W}x${H} xc:'#d8cbb8' -draw "$(<"$tmp/wall.mvg")" \
        -fill '#9c938a' -draw "rectangle 230,1110 670,1300" \
        -fill '#b7aea3' -draw "rectangle 250,1110 650,1160" \
        -fill '#cfc6bb' -draw "path 'M 250,1110 L 250,520 A 200,200 0 0,1 650,520 L 650,1110 Z'" \
        -fill '#5a3824' -draw "path 'M 280,1110 L 280,530 A 170,170 0 0,1 620,530 L 620,1110 Z'" \
        -stroke '#3f2718' -strokewidth 4 \
        -draw "line 348,400 348,1110" -draw "line 416,372 416,1110" -draw "line 484,372 484,1110" -draw "line 552,400 552,1110" \
        -stroke none -fill '#2e1d12' -draw "rectangle 280,650 620,668" -draw "rectangle 280,930 620,948" \
        -fill '#d8b45a' -draw "circle 585,810 585,796" \
        -fill '#2b2b2b' -draw "rectangle 700,560 740,640" -fill '#ffd98a' -draw "rectangle 706,570 734,630" \
        -fill '#2b2b2b' -draw "rectangle 712,540 728,560" \
        "${jpg_opts[@]}" "$dir/Tuer.jpg"
}

field() {
    local W=1200 H=800 HZ=380
    gen 77 'BEGIN {
        # flowers, smaller towards the horizon
        for (i = 0; i < 420; i++) {
            y = 390 + (rnd() ^ 1.6) * 410; s = 1 + (y - 380) / 70
            x = pick(0, 1200); pathx = 600 + (x - 600) * 0 ; half = 12 + (y - 380) * 0.9
            if (x > 560 - half && x < 640 + half) continue
            c = (rnd() < 0.6) ? "#d9382f" : ((rnd() < 0.5) ? "#f5f0e6" : "#f2c230")
            printf "fill %s circle %.1f,%.1f %.1f,%.1f\n", c, x, y, x + s, y
        }
    }' >"$tmp/field.mvg"
    convert \
        \( -size ${W}x${HZ} gradient:'#7db7e3'-'#e4f1f7' \) \
        \( -size ${W}x$((H - HZ)) xc:'#9fbe4f' \) -append \
        -fill '#b9cf6a' -draw "path 'M 0,$HZ C 300,360 500,400 800,385 S 1100,370 1200,$HZ L 1200,470 L 0,500 Z'" \
        -fill '#88ad3f' -draw "path 'M 0,560 C 400,520 800,600 1200,540 L 1200,800 L 0,800 Z'" \
        -fill '#d8c08e' -draw "path 'M 585,$((HZ + 10)) C 600,450 520,560 380,800 L 900,800 C 700,560 640,450 615,$((HZ + 10)) Z'" \
        -draw "$(<"$tmp/field.mvg")" \
        -fill '#5a4130' -draw "rectangle 962,300 976,430" \
        -fill '#3f7a3a' -draw "circle 969,280 969,220" -draw "circle 935,310 935,270" -draw "circle 1005,305 1005,262" \
        -fill '#ffffff' -draw "ellipse 250,110 70,22 0,360" -draw "ellipse 300,95 55,25 0,360" \
        "${gif_opts[@]}" "$dir/Feldweg.gif"
}

abstract() {
    local W=1000 H=1000
    gen 88 'BEGIN {
        split("#e4572e #29335c #f3a712 #a8c686 #669bbc #c44569 #2a9d8f", col, " ")
        for (i = 0; i < 26; i++) {
            c = col[1 + int(rnd() * 7)]; x = pick(0, 1000); y = pick(0, 1000)
            if (rnd() < 0.55) printf "fill %s fill-opacity %.2f circle %d,%d %d,%d\n", c, pick(0.45, 0.85), x, y, x + pick(40, 220), y
            else printf "fill %s fill-opacity %.2f rectangle %d,%d %d,%d\n", c, pick(0.45, 0.85), x, y, x + pick(60, 300), y + pick(40, 260)
        }
    }' >"$tmp/shapes.mvg"
    gen 89 'BEGIN {
        # short round-capped segments; long stroked polylines pick up stray edges
        py = 860
        for (x = 64; x <= 940; x += 4) {
            y = 860 - 70 * sin((x - 60) / 880 * 4 * 6.2832)
            printf "line %d,%.1f %d,%.1f\n", x - 4, py, x, y
            py = y
        }
    }' >"$tmp/wave.mvg"
    convert -size ${W}x${H} xc:'#f6efe0' -draw "$(<"$tmp/shapes.mvg")" \
        -fill none -stroke '#29335c' -strokewidth 6 -draw "stroke-linecap round $(<"$tmp/wave.mvg")" \
        "${png_opts[@]}" "PNG24:$dir/Farbenspiel.png"
}

sunset
night
forest
sea
city
door
field
abstract
ls -l "$dir"
