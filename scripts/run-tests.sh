#!/bin/sh
# Installs, builds and runs the whole test suite:
#  0. Qt's static checks (clazy, levels 0 and 1) over the module's sources: any
#     finding fails the run;
#  1. every test built with AddressSanitizer and UndefinedBehaviorSanitizer;
#  2. the concurrency tests again under ThreadSanitizer;
#  3. a short run of the codec fuzz target when clang is present;
#  4. the module installed, and the host example built against the installed
#     package and as a subdirectory of its own project.
set -eu
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh
JOBS=$(nproc 2>/dev/null || echo 4)
export QT_QPA_PLATFORM=offscreen

# clazy compiles the module's areas only (no tests, demo or link); the
# stand-ins under sdk/ are built as their dependencies but not checked. Every
# finding is an error, so an object with one is never built and a later run
# reports it again.
cmake -S . -B build/clazy -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clazy \
      -DCMAKE_CXX_FLAGS=-Werror -DKAP_BUILD_TESTS=OFF -DKAP_BUILD_DEMO=OFF -DKAP_BUILD_BENCH=OFF >/dev/null
if ! CLAZY_CHECKS=level0,level1 CLAZY_IGNORE_DIRS='.*/sdk/.*' \
    cmake --build build/clazy -j "$JOBS" --target kap_shapes kap_frame kap_rules kap_pages_shared \
          kap_pages_general kap_pages_traffic kap_pages_masterslave kap_channels kap_module \
          >build/clazy/clazy.log 2>&1; then
    grep -E 'error|FAILED' build/clazy/clazy.log || cat build/clazy/clazy.log
    echo "clazy reported findings." >&2
    exit 1
fi

cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKAP_SANITIZE=address \
      -DKAP_BUILD_BENCH=OFF -DKAP_BUILD_DEMO=ON
cmake --build build/asan -j "$JOBS"
(cd build/asan && ctest --output-on-failure -j "$JOBS" --timeout 300)

cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKAP_SANITIZE=thread \
      -DKAP_BUILD_BENCH=OFF -DKAP_BUILD_DEMO=OFF
cmake --build build/tsan -j "$JOBS"
(cd build/tsan && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ignore_noninstrumented_modules=1 suppressions=$PWD/../../tests/tsan.supp" \
    ctest --output-on-failure -L concurrency --timeout 300)

if command -v clang++ >/dev/null 2>&1; then
    cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
          -DKAP_BUILD_FUZZ=ON -DKAP_BUILD_TESTS=OFF -DKAP_BUILD_DEMO=OFF -DKAP_BUILD_BENCH=OFF
    cmake --build build/fuzz -j "$JOBS"
    for f in build/fuzz/bin/fuzz_*; do
        [ -x "$f" ] || continue
        # New inputs go to a corpus folder of the build; the seeds stay as committed.
        name=$(basename "$f" | sed s/^fuzz_//)
        mkdir -p "build/fuzz/corpus-$name"
        "$f" -max_total_time=20 -rss_limit_mb=2048 "build/fuzz/corpus-$name" "tests/fuzz/corpus/$name"
    done
fi
# A host finds the installed module with find_package and runs it.
cmake -S . -B build/lib -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DKAP_BUILD_TESTS=OFF -DKAP_BUILD_DEMO=OFF -DKAP_BUILD_BENCH=OFF
cmake --build build/lib -j "$JOBS"
rm -rf build/install build/host
cmake --install build/lib --prefix "$PWD/build/install" >/dev/null
cmake -S examples/host -B build/host -G Ninja -DCMAKE_PREFIX_PATH="$PWD/build/install"
cmake --build build/host -j "$JOBS"
build/host/kaphost
# ... and builds it from source as a subdirectory of its own project.
cmake -S examples/host -B build/host-sub -G Ninja -DCMAKE_BUILD_TYPE=Release -DKAPSETTING_SOURCE_DIR="$PWD"
cmake --build build/host-sub -j "$JOBS"
build/host-sub/kaphost

echo "All tests passed."
