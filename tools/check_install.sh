#!/usr/bin/env bash
# Installs a built tree under a scratch prefix, validates its desktop entry and AppStream
# metainfo, and starts the installed binary from another folder, as a desktop would.
# Usage: tools/check_install.sh [build folder]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
prefix="$PWD/$build/install-check"
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
app=org.example.formicary
desktop-file-validate "$prefix/share/applications/$app.desktop"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$app.metainfo.xml" >/dev/null
for size in 16 32 48 64 128 256; do
  test -s "$prefix/share/icons/hicolor/${size}x${size}/apps/$app.png"
done
test -s "$prefix/share/icons/hicolor/scalable/apps/$app.svg"
(cd / && "$prefix/bin/formicary" --headless --seconds 0.5 --data-dir "$prefix/data" --report - | grep -q '"frames": 30')
echo "install check: $prefix passes"
