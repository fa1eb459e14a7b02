#!/usr/bin/env bash
# bench_frames of two builds in one run, alternating, ROUNDS rounds: the mean over the
# rounds of each one's frame work mean and p99 and process CPU per frame, and the ratios
# of the second to the first.
#
#   bench/compare_frames.sh BEFORE_BUILD AFTER_BUILD [ROUNDS] [bench_frames options...]
set -euo pipefail
before="$1/bench/bench_frames"
after="$2/bench/bench_frames"
rounds="${3:-5}"
shift $(($# < 3 ? $# : 3))
for b in "$before" "$after"; do
  [ -x "$b" ] || { echo "no $b: build with -DBRIVANTA_BENCH=ON" >&2; exit 2; }
done
out=$(mktemp)
trap 'rm -f "$out"' EXIT
# One line a run: which, mean, p99, process CPU per frame.
figures() {
  local which="$1" program="$2"
  shift 2
  "$program" "$@" | awk -v which="$which" '
    /^frame work:/ { mean = $4; p99 = $7 }
    /^process CPU per frame/ { cpu = $8 }
    END { print which, mean, p99, cpu }'
}
for round in $(seq "$rounds"); do
  figures before "$before" "$@" | tee -a "$out"
  figures after "$after" "$@" | tee -a "$out"
done
awk '{ n[$1]++; m[$1] += $2; p[$1] += $3; c[$1] += $4 }
  END {
    for (w in n) printf "%s: mean %.3f ms, p99 %.3f ms, process CPU %.3f ms a frame (%d runs)\n",
      w, m[w] / n[w], p[w] / n[w], c[w] / n[w], n[w]
    printf "after/before: mean %.2fx, p99 %.2fx, CPU per frame %.2fx\n",
      (m["after"] / n["after"]) / (m["before"] / n["before"]),
      (p["after"] / n["after"]) / (p["before"] / n["before"]),
      (c["after"] / n["after"]) / (c["before"] / n["before"])
  }' "$out"
