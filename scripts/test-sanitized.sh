#!/bin/sh
# Builds the unit and screen tests with AddressSanitizer and UBSan in build-asan/ and runs
# them: any memory fault, leak or undefined behaviour fails the run.
set -e
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DALMANAC_SANITIZE=ON
cmake --build build-asan -j"$(nproc)" --target almanac_tests
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    build-asan/almanac_tests --gtest_brief=1
