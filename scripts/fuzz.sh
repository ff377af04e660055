#!/bin/sh
# Builds the fuzz targets with clang's libFuzzer, AddressSanitizer and UBSan (in build-fuzz/)
# and runs each for SECONDS (60 unless given), both at once, starting from the seeds in
# tests/fuzz/corpus/; inputs that find new paths are kept in build-fuzz/corpus/. A crash
# leaves its input as build-fuzz/crash-* and the command fails.
#
#     scripts/fuzz.sh 600
set -e
cd "$(dirname "$0")/.."
seconds="${1:-60}"
if ! command -v clang++-14 >/dev/null || [ ! -d /usr/lib/llvm-14/lib/clang ]; then
    if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y clang-14 libclang-rt-14-dev
fi
scripts/setup.sh
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
    -DALMANAC_FUZZ=ON -DALMANAC_TESTS=OFF >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target fuzz_keys fuzz_text_file

status=0
pids=""
for target in keys text_file; do
    mkdir -p "build-fuzz/corpus/$target"
    case $target in
        keys) max_len=4096 ;;
        text_file) max_len=200000 ;;  # past a 64 KiB piece of a line, and past a read buffer
    esac
    "build-fuzz/fuzz_$target" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 \
        -rss_limit_mb=2048 -artifact_prefix="build-fuzz/" -print_final_stats=1 \
        "build-fuzz/corpus/$target" "tests/fuzz/corpus/$target" \
        >"build-fuzz/fuzz_$target.log" 2>&1 &
    pids="$pids $!"
done
for pid in $pids; do
    wait "$pid" || status=1
done
for target in keys text_file; do
    echo "fuzz_$target: $(grep -E '^(stat::number_of_executed_units|Done)' "build-fuzz/fuzz_$target.log" | tr '\n' ' ')"
done
[ "$status" -eq 0 ] || echo "a fuzz target failed: see build-fuzz/fuzz_*.log and build-fuzz/crash-*"
exit "$status"
