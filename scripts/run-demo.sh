#!/bin/sh
# Installs, builds and starts the demo host against the emulated device.
# Extra arguments go to the demo (for example: --device general --state /tmp/kapstate).
# Without a display it runs under Xvfb; QT_QPA_PLATFORM=offscreen also works.
set -eu
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKAP_BUILD_TESTS=OFF
cmake --build build/release -j "$(nproc 2>/dev/null || echo 4)"
DEMO=build/release/bin/kapdemo
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1600x1000x24" "$DEMO" --style-dir style/default "$@"
fi
exec "$DEMO" --style-dir style/default "$@"
