#!/usr/bin/env bash
# The whole program in a real window on an X server of its own (Xvfb), on the title screen,
# in play with fire held and in the busiest stretch of a game, with the renderer the program
# chooses and with each renderer forced through SDL_RENDER_DRIVER. Sound goes where SDL finds
# a device (SDL_AUDIODRIVER as the environment gives it); without one the mixer keeps up
# with the clock instead.
#
#   bench/window_bench.sh BUILD_DIR [RUNS] [RENDERER...]
#
# BUILD_DIR is a build with -DBRIVANTA_BENCH=ON (bench_window built); RUNS is how often each
# case runs (1 by default); the renderers are "default", "software", "opengl", "opengles2"
# (all four by default). SCENES picks some of "title play busy" (all three by default).
set -euo pipefail
build="$1"
runs="${2:-1}"
shift $(($# < 2 ? $# : 2))
renderers=("$@")
[ ${#renderers[@]} -gt 0 ] || renderers=(default software opengl opengles2)
bench="$build/bench/bench_window"
scripts="$(cd "$(dirname "$0")" && pwd)"
[ -x "$bench" ] || { echo "no $bench: build with -DBRIVANTA_BENCH=ON" >&2; exit 2; }

dir=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$dir"
}
trap cleanup EXIT
# The server picks a free display number itself and writes it to fd 3 once it is ready.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$dir/display" ] && break; sleep 0.1; done
[ -s "$dir/display" ] || { echo "Xvfb did not start" >&2; exit 1; }

# The CPU time of the whole machine so far, busy and all, in ticks.
machine_ticks() { awk '/^cpu /{print $2+$3+$4+$7+$8, $2+$3+$4+$5+$6+$7+$8}' /proc/stat; }

echo "machine: $(nproc) cores"
read -r -a scenes <<<"${SCENES:-title play busy}"
for scene in "${scenes[@]}"; do
  # The busy stretch jumps the game to frame 38000 (see busy.script).
  extra=()
  [ "$scene" = busy ] && extra=(--busy 38000)
  for renderer in "${renderers[@]}"; do
    for run in $(seq "$runs"); do
      echo "== $scene, renderer $renderer, run $run"
      forced=()
      [ "$renderer" = default ] || forced=(SDL_RENDER_DRIVER="$renderer")
      read -r busy0 all0 < <(machine_ticks)
      # (ALSA's complaints about a machine without a sound card left out)
      env DISPLAY=":$(head -1 "$dir/display")" SDL_VIDEODRIVER=x11 "${forced[@]}" \
        "$bench" "$scripts/$scene.script" --server "$xvfb_pid" "${extra[@]}" 2> >(grep -v '^ALSA lib' >&2)
      read -r busy1 all1 < <(machine_ticks)
      echo "the whole machine meanwhile (this run included): $(awk -v b=$((busy1 - busy0)) \
        -v a=$((all1 - all0)) -v n="$(nproc)" 'BEGIN{printf "%.2f", b / a * n}') cores busy"
    done
  done
done
