#!/bin/sh
# Builds the fuzz targets with clang (address and undefined-behaviour
# sanitizers, every library instrumented) and runs each one on its committed
# corpus for a while. Not part of CI; run it by hand:
#   fuzz/run_all.sh [seconds per target, default 60] [target ...]
# QVX_FUZZ_JOBS=N runs N targets at a time (default 1), one core each.
# New inputs go to a working copy of each corpus below the build folder; a
# crash leaves its input there as crash-* / leak-* / timeout-*. Exit code 1
# when any target found something.
set -u
src=$(cd "$(dirname "$0")/.." && pwd)
build=${QVX_FUZZ_BUILD:-$src/build-fuzz}
seconds=${1:-60}
[ $# -gt 0 ] && shift
targets=${*:-$(cd "$src/fuzz" && ls *.cmake | sed 's/\.cmake$//')}

# ccache speeds up a rebuild where it is installed; without it the compilers
# run directly (set empty, so a folder configured with it before still builds).
launcher=""
command -v ccache >/dev/null 2>&1 && launcher=ccache
CC=clang CXX=clang++ cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQVX_FUZZ=ON -DQVX_TESTS=OFF -DQVX_BENCH=OFF \
    -DCMAKE_CXX_COMPILER_LAUNCHER="$launcher" -DCMAKE_C_COMPILER_LAUNCHER="$launcher" >/dev/null || exit 2
# shellcheck disable=SC2086
cmake --build "$build" -j4 --target $targets || exit 2

export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
jobs=${QVX_FUZZ_JOBS:-1}

# Runs one target on its corpus; its outcome goes to result.txt beside its log.
run_target() {
    work="$build/fuzz-work/$1"
    mkdir -p "$work"
    rm -f "$work/result.txt"
    # Long inputs are allowed: deep nesting and long pictures must be read too.
    if (cd "$work" && "$build/bin/$1" -max_total_time="$seconds" -max_len=4194304 -timeout=60 \
            -rss_limit_mb=4096 -print_final_stats=1 "$work" "$src/fuzz/corpus/$1" >"$work/log.txt" 2>&1); then
        echo ok >"$work/result.txt"
    else
        echo failed >"$work/result.txt"
    fi
}

running=0
for name in $targets; do
    echo "== $name: ${seconds}s"
    if [ "$jobs" -le 1 ]; then
        run_target "$name"
        continue
    fi
    run_target "$name" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait
        running=0
    fi
done
wait

failed=""
for name in $targets; do
    work="$build/fuzz-work/$name"
    if [ "$(cat "$work/result.txt" 2>/dev/null)" != ok ]; then
        failed="$failed $name"
        echo "== $name: finding"
        tail -40 "$work/log.txt"
    else
        printf '%s: ' "$name"
        grep -E "^(stat::number_of_executed_units|Done)" "$work/log.txt" | tr '\n' ' '
        echo
    fi
done
if [ -n "$failed" ]; then
    echo "findings in:$failed (inputs in $build/fuzz-work/<target>)"
    exit 1
fi
echo "no findings"
