#!/usr/bin/env bash
# Checks the Windows resources in resources/windows/ without a Windows build:
# compiles kelvarin.rc with the MinGW resource compiler, decompiles it and
# examines the version block, links the object into a throw-away DLL to read
# the raw resources back, lists the icon images and queries the manifest.
#
# Usage: tests/windows_resources_check.sh <source dir> <scratch dir>
#   <source dir>  the project root (or resources/windows itself)
#   <scratch dir> a writable folder for the intermediate files
# Commands used (run from resources/windows, so the relative file names in
# the .rc resolve):
#   x86_64-w64-mingw32-windres --preprocessor=cpp -i kelvarin.rc -O coff -o <scratch>/res.o
#   x86_64-w64-mingw32-windres -i <scratch>/res.o -O rc -o <scratch>/res.rc
#   x86_64-w64-mingw32-ld --dll -e 0 -o <scratch>/res.dll <scratch>/res.o
#   wrestool -x --raw -t 16 <scratch>/res.dll        (version block)
#   wrestool -x -t 14 -o <scratch>/embedded.ico <scratch>/res.dll
# Exit status: 0 when every check passes, 1 on any mismatch, 2 on bad
# arguments, 77 when a needed tool is missing (treat as skipped).
set -euo pipefail

if [[ $# -ne 2 ]]; then
    echo "usage: $0 <source dir> <scratch dir>" >&2
    exit 2
fi
if [[ -f "$1/resources/windows/kelvarin.rc" ]]; then
    win="$(cd "$1/resources/windows" && pwd)"
elif [[ -f "$1/kelvarin.rc" ]]; then
    win="$(cd "$1" && pwd)"
else
    echo "error: no kelvarin.rc under $1" >&2
    exit 2
fi
mkdir -p "$2"
scratch="$(cd "$2" && pwd)"

windres=x86_64-w64-mingw32-windres
ld=x86_64-w64-mingw32-ld
for tool in "$windres" "$ld" cpp wrestool icotool xmllint od iconv; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "skipped: $tool is not installed" >&2
        exit 77
    fi
done

passed=0
failed=0
pass() { passed=$((passed + 1)); }
fail() { failed=$((failed + 1)); echo "FAIL: $*" >&2; }
# expect <what> <actual> <expected>
expect() {
    if [[ "$2" == "$3" ]]; then
        pass
    elif [[ "$2$3" == *$'\n'* ]]; then
        fail "$1 differ (expected first, actual second):"
        diff <(printf '%s\n' "$3") <(printf '%s\n' "$2") >&2 || true
    else
        fail "$1: expected '$3', got '$2'"
    fi
}
finish() {
    echo "$passed passed, $failed failed"
    [[ $failed -eq 0 ]] || exit 1
    exit 0
}

# Lower-case hex of a string in UTF-16LE, as od prints bytes.
utf16hex() { printf '%s' "$1" | iconv -f UTF-8 -t UTF-16LE | od -An -v -tx1 | tr -d ' \n'; }

# --- Resource script -------------------------------------------------------

if (cd "$win" && "$windres" --preprocessor=cpp -i kelvarin.rc -O coff -o "$scratch/res.o"); then
    pass
else
    fail "windres could not compile kelvarin.rc"
    finish
fi

"$windres" -i "$scratch/res.o" -O rc -o "$scratch/res.rc"
# the decompiled script without indentation, for whole-line matches
rc_lines="$(sed 's/^[[:space:]]*//' "$scratch/res.rc")"

# The version strings, in order, as the resource compiler reads them back.
strings="$(sed -n '/BLOCK "040904B0"/,/END/p' "$scratch/res.rc" | sed -n 's/^[[:space:]]*VALUE /VALUE /p')"
expected_strings='VALUE "CompanyName", "example.org"
VALUE "LegalCopyright", L"\251 2024 example.org"
VALUE "FileVersion", "1.0.0.0"
VALUE "FileDescription", "04/2024"
VALUE "ProductVersion", "1.2"
VALUE "ProductName", "Kelvarin"
VALUE "OriginalFilename", "Kelvarin.exe"
VALUE "InternalName", ""
VALUE "LongVersion", "Kelvarin contributors / example.org"
VALUE "PackageInfo", "04/2024"
VALUE "Release", "Development"'
expect "version strings" "$strings" "$expected_strings"

for line in 'FILEVERSION 1, 0, 0, 0' 'PRODUCTVERSION 1, 0, 0, 0' 'FILEOS 0x40004' 'FILETYPE 0x1' \
            'VALUE "Translation", 0x409, 1200'; do
    if grep -qxF "$line" <<<"$rc_lines"; then pass; else fail "decompiled resources lack '$line'"; fi
done

# --- Resources as linked into a binary --------------------------------------

if "$ld" --dll -e 0 -o "$scratch/res.dll" "$scratch/res.o"; then pass; else fail "could not link res.o into a DLL"; finish; fi

listing="$(wrestool -l "$scratch/res.dll")"
for res in '--type=14 --name=1 ' '--type=24 --name=1 ' '--type=16 --name=1 '; do
    if grep -qF -- "$res" <<<"$listing"; then pass; else fail "DLL has no resource $res"; fi
done

wrestool -x --raw -t 16 -o "$scratch/version.bin" "$scratch/res.dll"
vhex="$(od -An -v -tx1 "$scratch/version.bin" | tr -d ' \n')"
# VS_FIXEDFILEINFO: signature, struct version 1.0, then file and product
# version as 1.0 / 0.0 words, i.e. 1.0.0.0 each.
fixed="bd04effe00000100""00000100""00000000""00000100""00000000"
if [[ "$vhex" == *"$fixed"* ]]; then pass; else fail "fixed FILEVERSION/PRODUCTVERSION are not 1.0.0.0"; fi
# The copyright must be stored as U+00A9, not as a code page byte.
copyright="$(utf16hex 'LegalCopyright')"
value="$(utf16hex '© 2024 example.org')0000"
if [[ "$vhex" =~ ${copyright}0000(0000)?${value} ]]; then pass; else fail "LegalCopyright is not stored as UTF-16 '© 2024 example.org'"; fi

# --- Icon --------------------------------------------------------------------

# icotool prints one line per image; reduce each to WIDTHxHEIGHTxBITS.
icons() { icotool -l "$1" | sed -n 's/.*--width=\([0-9]*\) --height=\([0-9]*\) --bit-depth=\([0-9]*\).*/\1x\2x\3/p' | sort; }
expected_icons="$(printf '%s\n' 256x256x32 48x48x32 32x32x32 16x16x32 48x48x8 32x32x8 16x16x8 | sort)"
expect "images in kelvarin.ico" "$(icons "$win/kelvarin.ico")" "$expected_icons"

wrestool -x -t 14 -o "$scratch/embedded.ico" "$scratch/res.dll"
expect "images in the embedded icon group" "$(icons "$scratch/embedded.ico")" "$expected_icons"

# --- Manifest ------------------------------------------------------------------

manifest="$win/kelvarin.manifest"
if xmllint --noout "$manifest"; then pass; else fail "kelvarin.manifest is not well-formed XML"; finish; fi

xp() { xmllint --xpath "string($1)" "$manifest"; }
el() { printf "//*[local-name()='%s']" "$1"; }
# the application's own identity, not the one inside <dependency>
self="/*[local-name()='assembly']/*[local-name()='assemblyIdentity']"
dep="$(el dependentAssembly)/*[local-name()='assemblyIdentity']"
ws2005='http://schemas.microsoft.com/SMI/2005/WindowsSettings'
ws2016='http://schemas.microsoft.com/SMI/2016/WindowsSettings'

expect "assemblyIdentity name" "$(xp "$self/@name")" "Kelvarin.exe"
expect "assemblyIdentity version" "$(xp "$self/@version")" "1.0.0.0"
expect "assemblyIdentity processorArchitecture" "$(xp "$self/@processorArchitecture")" "*"
expect "assemblyIdentity type" "$(xp "$self/@type")" "win32"
expect "requestedExecutionLevel level" "$(xp "$(el requestedExecutionLevel)/@level")" "asInvoker"
expect "requestedExecutionLevel uiAccess" "$(xp "$(el requestedExecutionLevel)/@uiAccess")" "false"
expect "common controls name" "$(xp "$dep/@name")" "Microsoft.Windows.Common-Controls"
expect "common controls version" "$(xp "$dep/@version")" "6.0.0.0"
expect "common controls processorArchitecture" "$(xp "$dep/@processorArchitecture")" "*"
expect "common controls publicKeyToken" "$(xp "$dep/@publicKeyToken")" "6595b64144ccf1df"
expect "common controls language" "$(xp "$dep/@language")" "*"
expect "common controls type" "$(xp "$dep/@type")" "win32"
expect "dpiAware" "$(xp "$(el dpiAware)[namespace-uri()='$ws2005']")" "True/pm"
expect "dpiAwareness" "$(xp "$(el dpiAwareness)[namespace-uri()='$ws2016']")" "permonitorv2,permonitor"

supported="$(xmllint --xpath "$(el supportedOS)/@Id" "$manifest" | sed 's/^ *Id="\(.*\)"$/\1/' | sort)"
expected_os="$(printf '%s\n' \
    '{35138b9a-5d96-4fbd-8e2d-a2440225f93a}' \
    '{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}' \
    '{1f676c76-80e1-4239-95bb-83d0f6d0da78}' \
    '{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}' | sort)"
expect "supportedOS ids (Windows 7, 8, 8.1, 10)" "$supported" "$expected_os"

finish
