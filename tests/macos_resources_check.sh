#!/usr/bin/env bash
# Checks the macOS bundle's resources in resources/macos/ without a macOS build: the
# Info.plist template's values and the bundle icon that it names.
#
# Usage: tests/macos_resources_check.sh <source dir>
# Exit status: 0 when every check passes, 1 on a mismatch, 2 on bad arguments, 77 when a
# needed tool is missing (skipped).
set -euo pipefail

if [[ $# -ne 1 || ! -f "$1/resources/macos/Info.plist.in" ]]; then
    echo "usage: $0 <source dir>" >&2
    exit 2
fi
mac="$1/resources/macos"
plist="$mac/Info.plist.in"
for tool in xmllint icns2png; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "skipped: $tool is not installed" >&2
        exit 77
    fi
done

failed=0
fail() { failed=$((failed + 1)); echo "FAIL: $*" >&2; }

xmllint --noout "$plist" || { echo "FAIL: Info.plist.in is not well-formed XML" >&2; exit 1; }

# The value that follows <key>$1</key> in the top-level dictionary.
value() { xmllint --xpath "string(/plist/dict/key[.='$1']/following-sibling::*[1])" "$plist"; }
expect() {
    local actual
    actual="$(value "$1")"
    [[ "$actual" == "$2" ]] || fail "$1: expected '$2', got '$actual'"
}
expect CFBundleShortVersionString "1.2"
expect CFBundleVersion "1.0.0"
expect CFBundleName "Kelvarin"
expect CFBundlePackageType "APPL"
expect CFBundleIconFile "kelvarin.icns"
# CMake fills in the executable's name when it configures the template.
expect CFBundleExecutable '${MACOSX_BUNDLE_EXECUTABLE_NAME}'

# The icon the bundle names must be a readable icon family with the usual sizes.
icon="$mac/$(value CFBundleIconFile)"
if listing="$(icns2png -l "$icon" 2>&1)"; then
    for size in 16x16 32x32 128x128 256x256; do
        grep -qE "$size 32-bit icon" <<<"$listing" || fail "$icon has no $size 32-bit image"
    done
else
    fail "$icon is not a readable icon family"
fi

[[ $failed -eq 0 ]] || exit 1
echo "Info.plist.in and $(basename "$icon") are as the bundle needs them"
