#!/usr/bin/env bash
# Runs the release suite of a built tree once more. Run by root (CI), it runs it as the
# unprivileged user `nobody`, on a copy of the sources and the build tree (the original may
# lie where that user cannot read): the sources and the folder around them are root's, only
# the build copy is nobody's (the tests write their screenshots and an install there), and
# the run gets a home, a runtime folder and a temporary folder of its own. What needs root
# then skips or fails here. Run by anyone else, it is that user's suite again, in place.
#
# Usage: scripts/rerun-suite.sh [BUILD_DIR (default build)] [JOBS (default nproc)]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
jobs=${2:-$(nproc)}

if [ "$(id -u)" -ne 0 ]; then
  exec ctest --test-dir "$build" --output-on-failure -j "$jobs"
fi

readonly user=nobody
group=$(id -gn "$user")
source_root=$(pwd -P)
build=$(realpath "$build")
relative=${build#"$source_root"/}
if [ "$relative" = "$build" ]; then
  echo "$0: the build tree $build must lie inside $source_root" >&2
  exit 2
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
chmod 755 "$scratch"
copy=$scratch/kelvarin
mkdir -m 755 "$copy"
# The sources as they are, uncommitted changes included, without the repository or builds.
tar -C "$source_root" --exclude=./.git --exclude='./build*' -cf - . | tar -C "$copy" -xf -
# The build tree without its object files; the programs, resources and test files stay.
tar -C "$source_root" --exclude='*.o' -cf - "$relative" | tar -C "$copy" -xf -
chmod -R a+rX "$copy"  # whatever the umask was when the tree was made
chown -R "$user:$group" "$copy/$relative"
# ctest's and cmake --install's files name the original places.
escaped=$(printf '%s' "$source_root/" | sed 's/[\\|&]/\\&/g')
copy_escaped=$(printf '%s' "$copy/" | sed 's/[\\|&]/\\&/g')
find "$copy/$relative" -name '*.cmake' -exec sed -i "s|$escaped|$copy_escaped|g" {} +

for folder in home tmp runtime; do
  install -d -m 700 -o "$user" -g "$group" "$scratch/$folder"
done

cd "$scratch"
echo "== the release suite as $user, on a copy in $copy"
setpriv --reuid="$user" --regid="$group" --clear-groups -- \
  env -i PATH="$PATH" LANG=C.UTF-8 HOME="$scratch/home" TMPDIR="$scratch/tmp" \
  XDG_RUNTIME_DIR="$scratch/runtime" KELVARIN_SOURCE_DIR="$copy" \
  KELVARIN_BIN_DIR="$copy/$relative/bin" \
  ctest --test-dir "$copy/$relative" --output-on-failure -j "$jobs"
