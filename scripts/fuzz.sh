#!/usr/bin/env bash
# Runs one libFuzzer target for a while: scripts/fuzz.sh TARGET SECONDS
#   TARGET   console, image, model, replay, settings or records
#            (fuzz/fuzz_TARGET.cpp)
#   SECONDS  how long to fuzz
# Builds the targets with clang 14 in build-fuzz/ (its own folder, never the
# game's build), seeds the target's corpus from the committed assets on the
# first run, and keeps the corpus between runs. A crash leaves its input in
# build-fuzz/artifacts/TARGET/ and ends the script with libFuzzer's status.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

usage() { echo "usage: $0 console|image|model|replay|settings|records SECONDS" >&2; exit 2; }
[ $# -eq 2 ] || usage
target="$1"
seconds="$2"
case "$target" in console|image|model|replay|settings|records) ;; *) usage ;; esac
[[ "$seconds" =~ ^[0-9]+$ ]] || usage

build="$root/build-fuzz"
if [ ! -f "$build/CMakeCache.txt" ]; then
  CXX="${CXX:-clang++-14}" cmake -S "$root/fuzz" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target "fuzz_$target" >/dev/null

corpus="$build/corpus/$target"
artifacts="$build/artifacts/$target"
mkdir -p "$corpus" "$artifacts"
# Seeds: the committed assets small enough for many runs a second (the big
# textures and the astronaut decode for seconds under the sanitizers), and
# the hand-made seeds of fuzz/seeds (every pixel layout of an image; whole,
# cut and byte-order-marked recordings; settings and records files good,
# damaged and byte-order-marked, and a track).
case "$target" in
  console) max_len=4096 ;;
  image) max_len=$((64 * 1024)) ;;
  model) max_len=$((128 * 1024)) ;;
  replay) max_len=$((16 * 1024)) ;;
  settings|records) max_len=$((16 * 1024)) ;;
esac
if [ -z "$(ls -A "$corpus")" ]; then
  case "$target" in
    console) cp "$root"/fuzz/seeds/console/* "$corpus"/ ;;
    image) find "$root/Models" -type f \( -name '*.jpg' -o -name '*.png' -o -name '*.bmp' \) \
             -size -$((max_len / 1024 + 1))k -exec cp {} "$corpus"/ \;
           cp "$root"/fuzz/seeds/image/* "$corpus"/ ;;
    model) find "$root/Models" -type f -name '*.dae' -size -$((max_len / 1024 + 1))k -exec cp {} "$corpus"/ \; ;;
    replay|settings|records) cp "$root"/fuzz/seeds/"$target"/* "$corpus"/ ;;
  esac
fi

cd "$artifacts"
export LSAN_OPTIONS="suppressions=$root/fuzz/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
exec "$build/fuzz_$target" "$corpus" -max_total_time="$seconds" -max_len="$max_len" -timeout=20 \
  -rss_limit_mb=2048 -artifact_prefix="$artifacts/" -print_final_stats=1
