#!/usr/bin/env bash
# Builds Morvisk (Release) and starts it on the current desktop.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" build
cmake --preset release -S "$root" >/dev/null
cmake --build "$root/build-release" --target Morvisk -j"$(nproc)"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "Morvisk is built: $root/build-release/forms/Morvisk (no desktop here to start it on)."
    exit 0
fi
exec "$root/build-release/forms/Morvisk"
