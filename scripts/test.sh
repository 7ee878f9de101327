#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in the normal build, once in an
# AddressSanitizer + UndefinedBehaviorSanitizer build, the tests that use the ad services'
# delivery thread once more under ThreadSanitizer, and last the fuzzers (clang's libFuzzer),
# each for a bounded time; the browser build's tests run after the normal build's (last of them
# the page played on a phone in headless Chromium). Warnings are
# errors here. The long tests (label long: the
# kill-and-verify run, the soak, the fuzzers) run with the others.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs="$(nproc)"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTREL_WERROR=ON
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"
# The browser build: the headless scenarios played by it under node, and its first load's size.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
scripts/web-deps.sh
cmake --preset web -DKESTREL_WERROR=ON
cmake --build build-web -j"$jobs"
ctest --test-dir build-web -L web --output-on-failure -j"$jobs"
# Then the page itself on a phone in headless Chromium, on its own (label browser).
scripts/browser-test-deps.sh
ctest --test-dir build-web -L browser --output-on-failure
# The sanitizer build at -O1: its tests run in well under half the time of -O0, every check kept.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DKESTREL_SANITIZE=ON -DKESTREL_BENCH=OFF -DKESTREL_WERROR=ON
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs"
# The ad tests (suites named Ads*) are the ones whose notifications arrive on another thread.
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
  -DKESTREL_TSAN=ON -DKESTREL_BENCH=OFF -DKESTREL_WERROR=ON
cmake --build build-tsan -j"$jobs" --target tests_engine tests_game
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
  ctest --test-dir build-tsan --output-on-failure -j"$jobs" -R '^Ads'
cmake -S fuzz -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
cmake --build build-fuzz -j"$jobs"
ctest --test-dir build-fuzz --output-on-failure
