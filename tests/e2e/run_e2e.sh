#!/usr/bin/env bash
# A writer's run of Kelvarin in an X server of its own (Xvfb + openbox), driven with xdotool
# and checked on screenshots: start maximised, choose the sample folder in Qt's own folder
# chooser, draw a picture, tick the prompt, draw again with Return, hold Return down, close
# through the window manager. Every step's screenshot stays in the output folder. The screen
# is 1600 x 1000 unless SCREEN (WIDTHxHEIGHT) names another, such as a laptop's 1366 x 768.
#
# Usage: run_e2e.sh KELVARIN_EXECUTABLE SAMPLES_FOLDER OUTPUT_FOLDER [SCREEN]

# shellcheck disable=SC2317  # the checks are called through check, require and poll
set -euo pipefail

if [ $# -lt 3 ] || [ $# -gt 4 ] || ! [[ "${4:-1600x1000}" =~ ^([0-9]+)x([0-9]+)$ ]]; then
  echo "usage: $0 KELVARIN_EXECUTABLE SAMPLES_FOLDER OUTPUT_FOLDER [WIDTHxHEIGHT]" >&2
  exit 2
fi
readonly kScreenWidth=${BASH_REMATCH[1]} kScreenHeight=${BASH_REMATCH[2]}

for tool in Xvfb openbox xdotool xwininfo xprop wmctrl import convert identify tesseract timeout; do
  if ! command -v "$tool" >/dev/null; then
    echo "FAIL: $tool is missing; scripts/setup-debian.sh installs it" >&2
    exit 1
  fi
done

program=$(realpath "$1")
samples=$(realpath "$2")
mkdir -p "$3"
shots=$(realpath "$3")
rm -f "$shots"/*.png "$shots"/*.log

# Fuzz for "is this pixel background": the X server's pixels are exact, and a pale sky in a
# picture can come within a few levels of the window's colour.
readonly kFuzz=1%
# Seconds for each bounded wait.
readonly kWait=20

work=$(mktemp -d)
chmod 700 "$work"
xvfb_pid="" wm_pid="" app_pid=""
passed=0 failed=0 finished=false

cleanup() {
  # A command that failed outside any check (a lost X server, say) ended the run early.
  if ! $finished; then
    echo "FAIL: the run stopped early at an unexpected error (see above)"
    echo "$passed passed, $((failed + 1)) failed (screenshots in $shots)"
  fi
  for pid in $app_pid $wm_pid $xvfb_pid; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in $app_pid $wm_pid $xvfb_pid; do
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

pass() {
  passed=$((passed + 1))
  echo "PASS: $*"
}
fail() {
  failed=$((failed + 1))
  echo "FAIL: $*"
}
check() {  # check DESCRIPTION COMMAND...
  local what=$1
  shift
  if "$@"; then pass "$what"; else fail "$what"; fi
}
finish() {
  finished=true
  echo "$passed passed, $failed failed (screenshots in $shots)"
  if [ "$failed" -eq 0 ]; then exit 0; fi
  exit 1
}
# A step whose outcome the rest of the run builds on: without it, stop here.
require() {  # require DESCRIPTION COMMAND...
  check "$@" || true
  [ "$failed" -eq 0 ] || finish
}

xdo() { timeout 10 xdotool "$@"; }

# Repeats COMMAND every 0.2 s until it succeeds or SECONDS have passed.
poll() {  # poll SECONDS COMMAND...
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.2
  done
}

# ---- the X server, the window manager and the program ------------------------------------

# The machine's own display, if any, plays no part.
unset DISPLAY XAUTHORITY WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS
unset QT_AUTO_SCREEN_SCALE_FACTOR QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="$work" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
export QT_LOGGING_RULES="default.warning=false;qt.multimedia.player.warning=false;qt.qpa.*=false"

Xvfb -displayfd 3 -screen 0 "${kScreenWidth}x${kScreenHeight}x24" -nolisten tcp \
  3>"$work/display" 2>"$shots/xvfb.log" &
xvfb_pid=$!
display_known() { grep -q '^[0-9][0-9]*$' "$work/display"; }
require "Xvfb starts" poll "$kWait" display_known
DISPLAY=":$(head -n 1 "$work/display")"
export DISPLAY

openbox --sm-disable >"$shots/openbox.log" 2>&1 &
wm_pid=$!
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
require "openbox manages the screen" poll "$kWait" wm_running

# Qt's own arguments must change nothing: the layout stays left to right.
(cd "$work" && exec "$program" -reverse -style fusion --anything) >"$shots/kelvarin.log" 2>&1 &
app_pid=$!

# ---- screenshots and pixel measures -------------------------------------------------------

step=0
shot() {  # shot NAME: a numbered screenshot of the whole screen, its path in $taken
  step=$((step + 1))
  taken=$(printf '%s/%02d-%s.png' "$shots" "$step" "$1")
  import -window root "$taken"
}
retake() {  # retake FILE: a fresh screenshot into the same file
  import -window root "$1"
}

# Content-area coordinates (x y w h) to an ImageMagick crop geometry on the screen.
crop() { echo "${3}x${4}+$((origin_x + $1))+$((origin_y + $2))"; }

# How many pixels differ between two pictures: convert's arguments that leave two of equal
# size, then the comparison (its count can come in exponent notation).
count_differing() {
  convert "$@" -metric AE -compare -format '%[distortion]' info: | awk '{printf "%d\n", $1 + 0.5}'
}

ink() {  # ink FILE X Y W H: how many pixels of the rectangle are not background
  count_differing "$1" -crop "$(crop "$2" "$3" "$4" "$5")" +repage \
    \( +clone -fill "$background" -colorize 100 \) -fuzz "$kFuzz"
}

differing() {  # differing FILE_A FILE_B X Y W H: how many pixels of the rectangle differ
  local geometry
  geometry=$(crop "$3" "$4" "$5" "$6")
  count_differing \( "$1" -crop "$geometry" +repage \) \( "$2" -crop "$geometry" +repage \) \
    -fuzz 2%
}

ink_box() {  # ink_box FILE X Y W H: "x y w h" of the inked part, relative to the rectangle
  local box
  box=$(convert "$1" -crop "$(crop "$2" "$3" "$4" "$5")" +repage \
    -bordercolor "$background" -border 1 -fuzz "$kFuzz" -format '%@' info: 2>/dev/null)
  if [[ "$box" =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] && [ "${BASH_REMATCH[1]}" -gt 0 ]; then
    echo "$((BASH_REMATCH[3] - 1)) $((BASH_REMATCH[4] - 1)) ${BASH_REMATCH[1]} ${BASH_REMATCH[2]}"
  else
    echo "0 0 0 0"
  fi
}

has_ink() {  # has_ink FILE MINIMUM X Y W H
  local count
  count=$(ink "$1" "${@:3}")
  [ "$count" -ge "$2" ] || { echo "  only $count inked pixels in ${*:3}" >&2; return 1; }
}

is_blank() {  # is_blank FILE X Y W H
  local count
  count=$(ink "$@")
  [ "$count" -eq 0 ] || { echo "  $count inked pixels in ${*:2}" >&2; return 1; }
}

# ---- 1. the window fills the work area ----------------------------------------------------

window_id=""
find_window() {
  local id
  for id in $(timeout 2 xdotool search --onlyvisible --name '^Kelvarin$' 2>/dev/null); do
    [ "$(xdo getwindowname "$id")" = "Kelvarin" ] && window_id=$id && return 0
  done
  return 1
}
require "the window \"Kelvarin\" appears" poll "$kWait" find_window

work_area() { xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g' | cut -d' ' -f1-4; }
client() {  # the client area's place and size on the screen, from xwininfo
  xwininfo -id "$window_id" | awk '
    /Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
    /^  Width/ {w = $NF} /^  Height/ {h = $NF} END {print x, y, w, h}'
}
fills_work_area() {
  read -r area_x area_y area_w area_h < <(work_area)
  read -r client_x client_y client_w client_h < <(client)
  local title=$((client_y - area_y))
  [ "$client_x" -eq "$area_x" ] && [ "$client_w" -eq "$area_w" ] &&
    [ $((client_y + client_h)) -eq $((area_y + area_h)) ] && [ "$title" -ge 10 ] && [ "$title" -le 40 ]
}
if poll "$kWait" fills_work_area; then
  pass "the window fills the work area (${client_w}x${client_h} at ${client_x},${client_y})"
else
  fail "the window fills the work area ($(work_area)); its client area: $(client)"
fi
read -r client_x client_y client_w client_h < <(client)

# ---- 2. the first view ---------------------------------------------------------------------

shot start
first=$taken
# The window's own colour, from the empty right end of the header rows.
background="#$(convert "$first" -crop "1x1+$((client_x + client_w - 40))+$((client_y + 60))" \
  -format '%[hex:p{0,0}]' info:)"

# The menu bar ends in a one-pixel line across the window; the content area starts below it.
menu_height=$(convert "$first" -crop "1x60+$((client_x + client_w - 40))+${client_y}" +repage \
  txt:- | awk -v bg="$background" 'NR > 1 && $3 != bg {print NR - 1; exit}')
menu_height=${menu_height:-0}
origin_x=$client_x
origin_y=$((client_y + menu_height))
W=$client_w
H=$((client_h - menu_height))
check "a menu bar above the content area (${menu_height} px)" \
  test "$menu_height" -ge 15 -a "$menu_height" -le 40

# The controls' stored places (window/wStartDesign.cpp) on the 1280 x 800 design; the canvas
# follows every side of the window, the bottom row its bottom, the version its right side.
logo=(20 9 64 64)
description=(99 20 681 40)
instruction=(99 72 215 22)
folder_button=(326 72 116 20)
count_label=(99 104 207 20)
draw_button=(326 106 116 20)
prompt_box=(454 106 119 20)
music_box=(585 106 170 20)
credit=(20 $((H - 28)) 155 20)
credit_link=(174 $((H - 28)) 82 20)
version=($((W - 128)) $((H - 28)) 108 20)
canvas=(20 138 $((W - 40)) $((H - 178)))

read -r lx ly lw lh < <(ink_box "$first" "${logo[@]}")
check "the logo is drawn at its place (ink at ${lx},${ly} ${lw}x${lh} in its 64x64)" \
  test "$lw" -ge 56 -a "$lh" -ge 56 -a "$lx" -le 4 -a "$ly" -le 4
check "the description is drawn at its place" has_ink "$first" 400 "${description[@]}"
check "the instruction is drawn at its place" has_ink "$first" 150 "${instruction[@]}"
check "the folder button is drawn at its place" has_ink "$first" 200 "${folder_button[@]}"
check "the credit line is drawn at its place" has_ink "$first" 100 "${credit[@]}"
# Read off the screen, enlarged for the reader: a text too wide for its label loses its end.
read_text() {  # read_text FILE X Y W H: the text OCR reads in the rectangle, on one line
  convert "$1" -crop "$(crop "${@:2}")" +repage -colorspace gray -resize 400% \
    -bordercolor white -border 20 "$work/text.png"
  tesseract "$work/text.png" - --psm 7 2>/dev/null | tr -s ' \n' ' ' | sed 's/ *$//'
}
# The caption's own part: the link overlaps its last column.
caption_text=$(read_text "$first" "${credit[0]}" "${credit[1]}" $((credit_link[0] - credit[0])) "${credit[3]}")
check "the credit caption reads \"Ein kleiner Schreibhelfer von\" (read: \"$caption_text\")" \
  test "$caption_text" = "Ein kleiner Schreibhelfer von"
check "the credit link is drawn at its place" has_ink "$first" 60 "${credit_link[@]}"
check "the version is drawn at its place" has_ink "$first" 60 "${version[@]}"
check "the picture canvas is empty" is_blank "$first" "${canvas[@]}"
check "the count label is not shown yet" is_blank "$first" "${count_label[@]}"
check "the draw button is not shown yet" is_blank "$first" "${draw_button[@]}"

# Nothing is drawn outside the controls: a mirrored or shifted layout leaves ink elsewhere.
blank_outside_controls() {
  local draw="" rect x y w h
  for rect in logo description instruction folder_button credit credit_link version; do
    local -n r=$rect
    read -r x y w h <<<"${r[*]}"
    draw+="rectangle $x,$y $((x + w - 1)),$((y + h - 1)) "
  done
  local count
  count=$(count_differing "$first" -crop "$(crop 0 0 "$W" "$H")" +repage \
    -fill "$background" -draw "$draw" \( +clone -fill "$background" -colorize 100 \) -fuzz "$kFuzz")
  [ "$count" -eq 0 ] || { echo "  $count inked pixels outside the controls" >&2; return 1; }
}
check "nothing is drawn outside the controls (left-to-right layout)" blank_outside_controls

# ---- 3. choosing the folder in the folder chooser -----------------------------------------

click() {  # click X Y in content-area coordinates
  xdo mousemove "$((origin_x + $1))" "$((origin_y + $2))"
  xdo click 1
}
center_of() {  # center_of X Y W H
  echo "$(($1 + $3 / 2)) $(($2 + $4 / 2))"
}

# shellcheck disable=SC2046
click $(center_of "${folder_button[@]}")
chooser=""
find_chooser() {
  chooser=$(timeout 2 xdotool search --onlyvisible --name '^Verzeichnis suchen' 2>/dev/null | head -n 1)
  [ -n "$chooser" ]
}
require "clicking \"Ordner ...\" opens the folder chooser, titled in German" poll "$kWait" find_chooser
xdo windowactivate --sync "$chooser" || true
shot chooser
chooser_shot=$taken
chooser_words=""
# The chooser's texts as OCR reads them, enlarged, from a fresh look at it: a dialog just
# mapped may not be painted whole yet.
german_chooser() {
  local geometry word
  retake "$chooser_shot"
  geometry=$(xwininfo -id "$chooser" | awk '/Absolute upper-left X/ {x = $NF}
    /Absolute upper-left Y/ {y = $NF} /^  Width/ {w = $NF} /^  Height/ {h = $NF}
    END {print w "x" h "+" x "+" y}')
  convert "$chooser_shot" -crop "$geometry" +repage -colorspace gray -resize 200% "$work/chooser.png"
  chooser_words=$(tesseract "$work/chooser.png" - --psm 11 2>/dev/null | tr -s ' \n' ' ')
  for word in "Suchen in" "Verzeichnis" "Abbrechen"; do
    [[ "$chooser_words" == *"$word"* ]] || return 1
  done
}
if poll "$kWait" german_chooser; then
  pass "the folder chooser's labels and buttons are German"
else
  fail "the folder chooser's labels and buttons are German (read: $chooser_words)"
fi
xdo type --delay 20 "$samples"
xdo key Return
chooser_gone() { ! timeout 2 xdotool search --onlyvisible --name '^Verzeichnis suchen' >/dev/null 2>&1; }
require "typing the folder and Return closes the chooser" poll "$kWait" chooser_gone

shot folder-chosen
chosen=$taken
fields_shown() {
  retake "$chosen"
  [ "$(ink "$chosen" "${draw_button[@]}")" -ge 200 ]
}
poll "$kWait" fields_shown || true
check "the count label shows its text" has_ink "$chosen" 150 "${count_label[@]}"
check "the count label's area changed" test "$(differing "$first" "$chosen" "${count_label[@]}")" -ge 150
check "the draw button appears" has_ink "$chosen" 200 "${draw_button[@]}"
check "the check box \"mit Textimpuls\" appears" has_ink "$chosen" 150 "${prompt_box[@]}"
check "the check box \"Zwei Minuten Musik\" appears" has_ink "$chosen" 150 "${music_box[@]}"
check "the canvas is still empty" is_blank "$chosen" "${canvas[@]}"

# ---- 4. drawing a picture ---------------------------------------------------------------

# Every picture of the folder, fitted into the canvas as the program fits it (largest size
# that keeps the proportions; whole pixels, rounded down).
fitted_sizes=$(
  find "$samples" -maxdepth 1 -type f \( -iname '*.png' -o -iname '*.gif' -o -iname '*.jpg' \
    -o -iname '*.jpeg' \) -exec identify -format '%w %h\n' '{}[0]' \; |
    awk -v cw="${canvas[2]}" -v ch="${canvas[3]}" '{
      fh = ch / $2; fw = cw / $1; f = fh < fw ? fh : fw
      w = int($1 * f); h = int($2 * f)
      print (w < 1 ? 1 : w), (h < 1 ? 1 : h)
    }' | sort -u
)

picture_w=0 picture_h=0
# A picture fitted to the canvas: ink from the canvas's top-left corner, of one of the
# folder's fitted sizes, and mostly ink inside.
holds_fitted_picture() {  # holds_fitted_picture FILE
  local x y w h fw fh
  read -r x y w h < <(ink_box "$1" "${canvas[@]}")
  picture_w=$w picture_h=$h
  if [ "$w" -eq 0 ]; then
    echo "  the canvas is empty" >&2
    return 1
  fi
  if [ "$x" -gt 1 ] || [ "$y" -gt 1 ]; then
    echo "  ink ${w}x${h} starts at ${x},${y}, not at the canvas's top-left corner" >&2
    return 1
  fi
  [ "$w" -ge $((canvas[2] - 2)) ] || [ "$h" -ge $((canvas[3] - 2)) ] ||
    { echo "  ${w}x${h} reaches neither the canvas width nor its height" >&2; return 1; }
  while read -r fw fh; do
    if [ $((w - fw)) -ge -2 ] && [ $((w - fw)) -le 2 ] && [ $((h - fh)) -ge -2 ] &&
      [ $((h - fh)) -le 2 ]; then
      picture_w=$fw picture_h=$fh
      local count
      count=$(ink "$1" "${canvas[0]}" "${canvas[1]}" "$fw" "$fh")
      [ $((count * 2)) -ge $((fw * fh)) ] && return 0
      echo "  only $count inked pixels in the ${fw}x${fh} picture" >&2
      return 1
    fi
  done <<<"$fitted_sizes"
  echo "  ${w}x${h} is no picture of the folder fitted to ${canvas[2]}x${canvas[3]}" >&2
  return 1
}

# shellcheck disable=SC2046
click $(center_of "${draw_button[@]}")
shot drawn
drawn=$taken
canvas_inked() {
  retake "$1"
  [ "$(ink "$1" "${canvas[@]}")" -gt 0 ]
}
poll "$kWait" canvas_inked "$drawn" || true
# One more look once the canvas has ink, so a half-painted frame is not measured.
sleep 0.3
retake "$drawn"
require "\"Bild ziehen!\" shows a picture fitted to the canvas" holds_fitted_picture "$drawn"
echo "  picture ${picture_w}x${picture_h} in a canvas of ${canvas[2]}x${canvas[3]}"

# ---- 5. the prompt over the picture -------------------------------------------------------

readonly kBandHeight=100
band=("${canvas[0]}" $((canvas[1] + picture_h - kBandHeight)) "$picture_w" "$kBandHeight")
above_band=("${canvas[0]}" "${canvas[1]}" "$picture_w" $((picture_h - kBandHeight)))

click $((prompt_box[0] + 8)) $((prompt_box[1] + prompt_box[3] / 2))
shot prompt
prompted=$taken
band_changed() {
  retake "$1"
  [ "$(differing "$drawn" "$1" "${band[@]}")" -gt $((picture_w * kBandHeight / 2)) ]
}
poll "$kWait" band_changed "$prompted" || true
sleep 0.3
retake "$prompted"

# The band is grey (128) at 65 % cover: each pixel becomes 0.35 x before + 83, except under
# the prompt's text.
greyish_band() {
  local geometry expected mismatched
  geometry=$(crop "${band[@]}")
  expected="$work/expected-band.png"
  convert "$drawn" -crop "$geometry" +repage -evaluate multiply 0.35 -evaluate add 32.6% "$expected"
  mismatched=$(count_differing "$expected" \( "$prompted" -crop "$geometry" +repage \) -fuzz 4%)
  [ $((mismatched * 5)) -le $((picture_w * kBandHeight)) ] ||
    { echo "  $mismatched of $((picture_w * kBandHeight)) band pixels are no grey blend" >&2; return 1; }
}
# Black text: darker than any blend of the band, which never goes below 83 of 255.
has_text() {  # has_text FILE X Y W H
  local count
  count=$(convert "$1" -crop "$(crop "${@:2}")" +repage -colorspace gray -threshold 15% -negate \
    -format '%[fx:round(mean * w * h)]' info:)
  [ "$count" -ge 100 ] || { echo "  only $count text pixels in the band" >&2; return 1; }
}
check "the band at the picture's bottom differs from before" \
  test "$(differing "$drawn" "$prompted" "${band[@]}")" -gt $((picture_w * kBandHeight / 2))
check "the band holds grey blends of the picture" greyish_band
check "the prompt's text is drawn in the band" has_text "$prompted" "${band[@]}"
check "the picture above the band is unchanged" \
  test "$(differing "$drawn" "$prompted" "${above_band[@]}")" -le $((picture_w / 2))

# ---- 6. Return draws again ----------------------------------------------------------------

xdo windowactivate --sync "$window_id" || true
shot return
redrawn=$taken
# The same picture and prompt can come again; a few presses make a change all but certain.
canvas_changed() {
  retake "$redrawn"
  [ "$(differing "$prompted" "$redrawn" "${canvas[@]}")" -gt 1000 ]
}
changed=false
for _ in 1 2 3 4 5 6; do
  xdo key Return
  if poll 3 canvas_changed; then
    changed=true
    break
  fi
done
sleep 0.3
retake "$redrawn"
check "Return (the default button) draws anew" $changed
check "after Return the canvas holds a picture fitted to it" holds_fitted_picture "$redrawn"
echo "  picture ${picture_w}x${picture_h} in a canvas of ${canvas[2]}x${canvas[3]}"
band=("${canvas[0]}" $((canvas[1] + picture_h - kBandHeight)) "$picture_w" "$kBandHeight")
check "after Return a prompt is drawn in the band" has_text "$redrawn" "${band[@]}"
convert "$redrawn" -crop "${client_w}x${client_h}+${client_x}+${client_y}" +repage \
  "$shots/kelvarin-window.png"

# ---- 7. a held Return draws once -----------------------------------------------------------

# As a writer leaves it after a click, "Bild ziehen!" has the keyboard focus; Return is held
# down while the X server sends its auto-repeats. The press draws once (the canvas changes at
# the press and then stays), the repeats draw nothing (the program uses no processor time while
# the key is held), and the program is idle within 200 ms of the release.
readonly kHoldSeconds=2 kHeldTicksPerSecond=10 kIdleTicks=5
cpu_ticks() {  # user + system time of the program, in clock ticks
  sed 's/^.*) //' "/proc/$app_pid/stat" | awk '{print $12 + $13}'
}
settled() {  # settled FILE: a screenshot that equals one taken 0.3 s before it
  retake "$1"
  sleep 0.3
  retake "$work/again.png"
  [ "$(differing "$1" "$work/again.png" "${canvas[@]}")" -eq 0 ]
}
# shellcheck disable=SC2046
click $(center_of "${draw_button[@]}")
shot held-before
before_hold=$taken
poll "$kWait" settled "$before_hold" || true
held_once=false hold_ticks=0 idle_ticks=0 hold_note=""
for _ in 1 2 3; do
  xdo keydown Return
  sleep 1
  shot held
  during_hold=$taken
  ticks_a=$(cpu_ticks)
  sleep "$kHoldSeconds"
  ticks_b=$(cpu_ticks)
  xdo keyup Return
  sleep 0.2
  ticks_c=$(cpu_ticks)
  sleep 1
  ticks_d=$(cpu_ticks)
  shot held-released
  after_release=$taken
  hold_ticks=$((ticks_b - ticks_a)) idle_ticks=$((ticks_d - ticks_c))
  changed_at_press=$(differing "$before_hold" "$during_hold" "${canvas[@]}")
  changed_after=$(differing "$during_hold" "$after_release" "${canvas[@]}")
  hold_note="canvas: ${changed_at_press} pixels changed at the press, ${changed_after} after it"
  # The same picture and prompt can come again: then the press cannot be seen, try again.
  if [ "$changed_at_press" -gt 1000 ]; then
    [ "$changed_after" -eq 0 ] && held_once=true
    break
  fi
  before_hold=$after_release
done
check "holding Return on the focused draw button draws once ($hold_note)" $held_once
check "no processor time while Return is held (${hold_ticks} ticks in ${kHoldSeconds} s)" \
  test "$hold_ticks" -le $((kHeldTicksPerSecond * kHoldSeconds))
check "idle from 200 ms after the release (${idle_ticks} ticks in the next second)" \
  test "$idle_ticks" -le "$kIdleTicks"

# ---- 8. closing through the window manager ------------------------------------------------

timeout 10 wmctrl -F -c Kelvarin || true
app_ended() { ! kill -0 "$app_pid" 2>/dev/null; }
if poll "$kWait" app_ended; then
  status=0
  wait "$app_pid" || status=$?
  app_pid=""
  check "closing the window ends the program with exit code 0 (got $status)" test "$status" -eq 0
else
  fail "closing the window ends the program"
fi
no_unhandled_errors() { ! grep -q "unhandled" "$shots/kelvarin.log"; }
check "the program reported no unhandled errors" no_unhandled_errors

finish
