#!/bin/bash
# Before and after, measured alternately in one run: bench_frame, bench_jump
# and bench_startup of two checkouts, each built in its own build/ folder,
# run in turn (after, before, after, before, ...) so that the machine's drift
# falls on both alike. Prints the figures of every run, one block a bench.
#   bench/compare.sh BEFORE_CHECKOUT AFTER_CHECKOUT [pairs]
# Each checkout needs `cmake --build build --target bench_frame bench_jump
# bench_startup quorvel` first. Needs xvfb-run and /usr/bin/time.
set -euo pipefail
before=$(cd "$1" && pwd) after=$(cd "$2" && pwd) pairs=${3:-3}
out=$(mktemp -d)
display=(xvfb-run -a -s "-screen 0 1280x720x24")
run() {  # side checkout bench args...
    local side=$1 dir=$2 bench=$3
    shift 3
    (cd "$dir" && /usr/bin/time -f "whole process: %e s wall, %U s user, %S s system, %M KiB peak" \
        "${display[@]}" build/"$bench" "$@") >>"$out/$bench.$side" 2>&1
}
for ((i = 0; i < pairs; ++i)); do
    for side in after before; do
        dir=$([ "$side" = after ] && echo "$after" || echo "$before")
        run "$side" "$dir" bench_startup
        run "$side" "$dir" bench_frame 100
        run "$side" "$dir" bench_jump 0.2
    done
done
figures='^(first home frame:|rss after setup:|whole process:|draw calls:|gl calls:|gl queries in frame:|samples per pixel:|primitives:|upload bytes:|game cpu:|at 2560x1440:|falling/empty:|worst frame/local median:|rss growth:)'
for bench in bench_startup bench_frame bench_jump; do
    for side in before after; do
        echo "== $bench, $side"
        grep -E "$figures" "$out/$bench.$side" | sort | uniq -c
    done
done
echo "every run's whole output: $out"
for dir in "$before" "$after"; do
    echo "== through the dynamic loader, $dir"
    /lib64/ld-linux-x86-64.so.2 "$dir/build/quorvel" --version || true
done
