#!/usr/bin/env bash
# The real program loses its display: its X server is killed while it shows the title, a
# game, the pause and the name screen, several times each at varied moments, the server is
# restarted on the same number, and another client kills the program's connection
# (xdotool windowkill) or destroys its window (xdotool windowclose). Every time the program
# must end within 3 s with status 1 and the one line below on stderr, leave no process
# behind and leave the high-score table byte for byte as it was.
#
#   display_loss_test.sh PROGRAM [ROUNDS] [JOBS]
#
# ROUNDS (3 by default) is how often each screen is tried, JOBS (2) how many runs go at once,
# each on an X server of its own (Xvfb picks a free number). Prints one line a run and a
# tally; exits 1 when any run failed. Skipped (77) without Xvfb, xdotool and ImageMagick.
set -uo pipefail
program="$1"
rounds="${2:-3}"
jobs="${3:-2}"
expected="Brivanta: lost the connection to the display"
for tool in Xvfb xdotool import; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed"
    exit 77
  fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A table whose every score is 0, so that the game the runs play (Space, then nothing)
# reaches the name screen when it ends.
table() {
  printf '\x14'
  for _ in $(seq 20); do printf '\x00\x00\x00\x00ZZZ'; done
}

# The mean brightness of the window's picture (0 to 1): 0 until the first frame, about
# 0.007 on the title, more in play, about 0.0013 on the name screen (four lines of text).
# (Given no window, import would wait for a click on one.)
brightness() {
  [ -n "$1" ] || { echo -1; return; }
  timeout 20 import -window "$1" -format '%[fx:mean]' info: 2>/dev/null || echo -1
}
# Waits (up to $3 s) until the window's brightness is within [$1, $2]. The window is looked
# up afresh each time: making the renderer may replace the first one.
wait_brightness() {
  local lo="$1" hi="$2" deadline=$((SECONDS + $3)) m
  while [ "$SECONDS" -lt "$deadline" ] && kill -0 "$game_pid" 2>/dev/null; do
    window=$(xdotool search --name '^Brivanta$' 2>/dev/null | tail -1)
    m=$(brightness "$window")
    awk -v m="$m" -v lo="$lo" -v hi="$hi" 'BEGIN{exit !(m >= lo && m <= hi)}' && return 0
    sleep 0.2
  done
  return 1
}
# True while any process runs the program file $1 (ps and pgrep need not be installed).
runs_program() {
  local exe
  for exe in /proc/[0-9]*/exe; do
    [ "$(readlink "$exe" 2>/dev/null)" = "$1" ] && return 0
  done
  return 1
}
# The CPU time process $1 has used, in seconds.
cpu_seconds() {
  awk '{print int(($14 + $15) / 100)}' "/proc/$1/stat" 2>/dev/null
}
pause_between() {  # a moment between $1 and $2 seconds, different every run
  sleep "$(awk -v lo="$1" -v hi="$2" -v s="$RANDOM" 'BEGIN{srand(s); print lo + rand() * (hi - lo)}')"
}

# One run: brings the program to SCREEN (title, play, pause, name) and takes the display
# away by WAY (kill, restart, windowkill, windowclose). Writes its verdict to $run/verdict.
one_run() {
  local screen="$1" way="$2" run="$work/$3"
  mkdir -p "$run/game"
  cp "$program" "$run/game/brivanta"
  table >"$run/game/highscores.dat"
  cp "$run/game/highscores.dat" "$run/table.before"
  local xvfb_pid game_pid number
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$run/display" >"$run/xvfb.log" 2>&1 &
  xvfb_pid=$!
  # (The number is whole once its line has ended.)
  for _ in $(seq 100); do [ "$(wc -l <"$run/display")" -ge 1 ] && break; sleep 0.1; done
  number=$(head -1 "$run/display")
  verdict() {
    local said=""
    case "$*" in SETUP*) said=" (the program said: $(head -c 300 "$run/err" | tr '\n' '|'))" ;; esac
    echo "$screen $way: $*$said" >"$run/verdict"
    kill -9 "$game_pid" "$xvfb_pid" 2>/dev/null
    wait "$game_pid" "$xvfb_pid" 2>/dev/null
  }
  if [ -z "$number" ]; then verdict "SETUP Xvfb did not start"; return; fi
  export DISPLAY=":$number"
  # (No session bus: libdbus would fork a dbus-launch. X11 keeps blocks that the leak
  # checker of a sanitized build reports at exit.)
  DBUS_SESSION_BUS_ADDRESS=disabled: SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
    ASAN_OPTIONS=detect_leaks=0 "$run/game/brivanta" >"$run/out" 2>"$run/err" &
  game_pid=$!
  if ! wait_brightness 0.003 1 90; then verdict "SETUP no title"; return; fi
  case "$screen" in
    title) pause_between 0 1 ;;
    play) xdotool key --window "$window" space; pause_between 0.5 4 ;;
    pause)
      xdotool key --window "$window" space
      pause_between 0.5 2
      xdotool key --window "$window" p
      pause_between 0.3 1.5 ;;
    name)
      xdotool key --window "$window" space
      sleep 10
      if ! wait_brightness 0.0005 0.002 60; then verdict "SETUP no name screen"; return; fi
      pause_between 0 1 ;;
  esac
  if ! kill -0 "$game_pid" 2>/dev/null; then verdict "SETUP the program ended early"; return; fi
  local start=$SECONDS lost_ns=$(date +%s%N)
  case "$way" in
    kill) kill "$xvfb_pid" ;;
    kill9) kill -9 "$xvfb_pid" ;;
    restart)
      kill "$xvfb_pid"
      wait "$xvfb_pid" 2>/dev/null
      Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp >>"$run/xvfb.log" 2>&1 &
      xvfb_pid=$! ;;
    windowkill) xdotool windowkill "$window" ;;
    windowclose) xdotool windowclose "$window" ;;
  esac
  while kill -0 "$game_pid" 2>/dev/null && [ $((SECONDS - start)) -le 10 ]; do sleep 0.05; done
  local took_ms=$((($(date +%s%N) - lost_ns) / 1000000))
  if kill -0 "$game_pid" 2>/dev/null; then
    verdict "HUNG after ${took_ms} ms (CPU time so far $(cpu_seconds "$game_pid") s)"
    return
  fi
  local status=0
  wait "$game_pid" || status=$?
  local problems=""
  [ "$took_ms" -le 3000 ] || problems+=" took ${took_ms} ms;"
  [ "$status" = 1 ] || problems+=" status $status;"
  [ "$(cat "$run/err")" = "$expected" ] ||
    problems+=" stderr $(wc -l <"$run/err") lines: $(head -c 300 "$run/err" | tr '\n' '|');"
  [ ! -s "$run/out" ] || problems+=" wrote on stdout;"
  ! runs_program "$run/game/brivanta" || problems+=" a process left;"
  cmp -s "$run/table.before" "$run/game/highscores.dat" || problems+=" the table changed;"
  [ "$(find "$run/game" -mindepth 1 | wc -l)" = 2 ] || problems+=" files left: $(ls "$run/game");"
  if [ -n "$problems" ]; then verdict "FAILED after ${took_ms} ms:$problems"; return; fi
  verdict "ok, ended in ${took_ms} ms"
}

runs=()
for round in $(seq "$rounds"); do
  runs+=("title kill" "play kill9" "pause kill" "name kill")
  # The restart and the other clients' ways once every few rounds.
  case $((round % 3)) in
    1) runs+=("title windowkill" "play windowclose") ;;
    2) runs+=("play restart" "pause windowkill") ;;
    0) runs+=("name windowclose" "title kill9") ;;
  esac
done
n=0
for spec in "${runs[@]}"; do
  n=$((n + 1))
  # (The shell's notices of the servers it kills are of no interest.)
  one_run $spec "run$n" 2>/dev/null &
  # At most JOBS at once.
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
done
wait

hung=0 failed=0 setup=0
for i in $(seq "$n"); do
  line=$(cat "$work/run$i/verdict" 2>/dev/null || echo "run$i: SETUP no verdict")
  echo "$line"
  case "$line" in
    *HUNG*) hung=$((hung + 1)) ;;
    *FAILED*) failed=$((failed + 1)) ;;
    *SETUP*) setup=$((setup + 1)) ;;
  esac
done
echo "$n runs: $hung hung, $failed failed otherwise, $setup not brought to their screen"
[ $((hung + failed + setup)) = 0 ]
