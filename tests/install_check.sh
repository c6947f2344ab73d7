#!/usr/bin/env bash
# Installs the Linux build into a fresh prefix, checks its desktop entry and icons, starts the
# installed program there and checks that it reads its logo and its music from
# <prefix>/share/kelvarin. The program reports
# neither, so the check watches the files it opens (strace), then ends it. The sound library
# must lie where the program looks for it, load on this system, and stay unmapped at start:
# the program loads it only when the music is first prepared.
#
# Usage: tests/install_check.sh <cmake> <build dir> <sound library's file name>
#            <its folder relative to the program's>
# Exit status: 0 when every check passes, 1 on a failure, 2 on bad arguments, 77 when
# strace is missing (skipped).
set -euo pipefail

if [[ $# -ne 4 ]]; then
    echo "usage: $0 <cmake> <build dir> <sound library> <its folder relative to the program's>" >&2
    exit 2
fi
cmake="$1"
build="$2"
sound_name="$3"
sound_dir="$4"
if ! command -v strace >/dev/null 2>&1; then
    echo "skipped: strace is not installed" >&2
    exit 77
fi

scratch="$(mktemp -d)"
pid=""
cleanup() {
    if [[ -n "$pid" ]] && kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid" 2>/dev/null || true; fi
    rm -rf "$scratch"
}
trap cleanup EXIT
prefix="$scratch/prefix"
data="$prefix/share/kelvarin"
logo="Kelvarin_Logo64x64.png"
music="Handpan 2minutes.mp3"

fail() { echo "FAIL: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$prefix" >"$scratch/install.log" ||
    { cat "$scratch/install.log" >&2; fail "cmake --install failed"; }
[[ -x "$prefix/bin/kelvarin" ]] || fail "no executable $prefix/bin/kelvarin"
for file in "$logo" "$music"; do
    cmp -s "$data/$file" "$build/bin/Resources/$file" || fail "$data/$file is missing or differs"
done

# The desktop's menu entry: valid, starting the installed program, with its icon at each size.
entry="$prefix/share/applications/kelvarin.desktop"
[[ -f "$entry" ]] || fail "no desktop entry $entry"
command -v desktop-file-validate >/dev/null ||
    fail "desktop-file-validate is missing; scripts/setup-debian.sh installs it"
desktop-file-validate "$entry" || fail "the desktop entry is not valid"
key() { sed -n "s/^$1=//p" "$entry"; }
[[ "$(key Name)" == "Kelvarin" ]] || fail "the desktop entry's name is \"$(key Name)\""
[[ "$(key Exec)" == "kelvarin" && -x "$prefix/bin/kelvarin" ]] ||
    fail "the desktop entry runs \"$(key Exec)\", not the installed bin/kelvarin"
[[ "$(key Icon)" == "kelvarin" ]] || fail "the desktop entry's icon is \"$(key Icon)\""
for size in 16 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/kelvarin.png"
    [[ "$(identify -format '%m %wx%h' "$icon" 2>/dev/null)" == "PNG ${size}x${size}" ]] ||
        fail "$icon is no ${size}x${size} PNG"
done

# The sound library where the installed program looks, with everything it needs found.
sound="$(realpath -m "$prefix/bin/$sound_dir/$sound_name")"
[[ -f "$sound" ]] || fail "no sound library at $sound"
[[ "$sound" == "$prefix"/* ]] || fail "the sound library's place $sound lies outside the prefix"
ldd "$sound" >"$scratch/sound.ldd" 2>&1 || { cat "$scratch/sound.ldd" >&2; fail "ldd $sound failed"; }
if grep -q "not found" "$scratch/sound.ldd"; then
    grep "not found" "$scratch/sound.ldd" >&2
    fail "the sound library's dependencies are not all found"
fi
grep -q libQt6Multimedia "$scratch/sound.ldd" || fail "the sound library does not link Qt Multimedia"
if ldd "$prefix/bin/kelvarin" | grep -qi multimedia; then
    fail "the program links Qt Multimedia itself: it would map it at every start"
fi

# A run on the offscreen platform with a runtime folder of its own (Qt wants mode 0700).
mkdir -m 0700 "$scratch/runtime"
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$scratch/runtime"
export QT_LOGGING_RULES="default.warning=false;qt.multimedia.player.warning=false;qt.qpa.*=false"

# The inner shell writes its pid and becomes the program, so that pid is the program's own.
# One trace file per thread (-ff) keeps each call on one line with its result.
trace="$scratch/openat"
(cd "$scratch" && exec strace -ff -qq -e trace=openat -o "$trace" \
    bash -c 'echo $$ >"$0"; exec "$1"' "$scratch/pid" "$prefix/bin/kelvarin") &
tracer=$!

# Successful opens of a file by its full path; -1 results (failed looks) do not count.
traced() { cat "$trace".* 2>/dev/null; }
opened() { traced | grep -F "\"$1\"" | grep -qE '\) = [0-9]+$'; }

for _ in $(seq 1 300); do  # up to 30 s
    [[ -z "$pid" && -s "$scratch/pid" ]] && pid="$(cat "$scratch/pid")"
    if opened "$data/$logo" && opened "$data/$music"; then break; fi
    kill -0 "$tracer" 2>/dev/null || break
    sleep 0.1
done
[[ -z "$pid" && -s "$scratch/pid" ]] && pid="$(cat "$scratch/pid")"

running=no
[[ -n "$pid" ]] && kill -0 "$pid" 2>/dev/null && running=yes
# The window is open and no music prepared: neither the sound library nor Qt Multimedia is
# mapped yet.
if [[ "$running" == yes ]] && grep -qiE "multimedia|$sound_name" "/proc/$pid/maps"; then
    grep -iE "multimedia|$sound_name" "/proc/$pid/maps" | awk '{print $NF}' | sort -u >&2
    kill -TERM "$pid" 2>/dev/null || true
    fail "the program mapped the sound library or Qt Multimedia at start"
fi
[[ -n "$pid" ]] && kill -TERM "$pid" 2>/dev/null || true
wait "$tracer" 2>/dev/null || true

opened "$data/$logo" || fail "the installed program did not open $data/$logo"
opened "$data/$music" || fail "the installed program did not open $data/$music"
[[ "$running" == yes ]] || fail "the installed program ended by itself at start"
# Nothing of the build tree: the installed program stands on its own.
if traced | grep -F "$build" | grep -qE '\) = [0-9]+$'; then
    fail "the installed program opened files in the build tree"
fi
echo "installed into $prefix; logo and music were read from $data; sound library in $sound"
