#!/usr/bin/env bash
# The real program on an X server of its own with an audio driver that does not exist: it
# opens its window, plays silent, starts a game on Space and ends on Escape with status 0,
# leaving the default table beside itself. Skipped (77) without Xvfb and xdotool.
set -euo pipefail
program="$1"
for tool in Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed"
    exit 77
  fi
done

dir=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill -9 "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$dir"
}
trap cleanup EXIT
fail() {
  echo "FAILED: $*" >&2
  echo "--- program's stderr:" >&2
  cat "$dir/err" >&2 || true
  exit 1
}

# The server picks a free display number itself and writes it to fd 3 once it is ready.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$dir/display" ] && break; sleep 0.1; done
[ -s "$dir/display" ] || fail "Xvfb did not start"
display=":$(head -1 "$dir/display")"
export DISPLAY="$display"

mkdir "$dir/game"
cp "$program" "$dir/game/brivanta"
# X11 and D-Bus keep blocks that LeakSanitizer reports at exit; the program's own leaks are
# the soak's business. Without a session bus, libdbus would fork a dbus-launch while the
# start-up threads allocate, and under AddressSanitizer that child can hang for good on the
# allocator's lock: the bus is switched off instead.
DBUS_SESSION_BUS_ADDRESS=disabled: SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=none-such \
  ASAN_OPTIONS=detect_leaks=0 \
  "$dir/game/brivanta" >"$dir/out" 2>"$dir/err" &
game_pid=$!

# (xdotool gives up with BadWindow when a window goes while it looks: start-up may replace
# its first window.)
for _ in 1 2 3; do
  window=$(timeout 60 xdotool search --sync --name '^Brivanta$' | head -1) && break
done
[ -n "$window" ] || fail "no window"
# Start-up reads the table right after the window has opened; without a file it writes one.
for _ in $(seq 100); do [ -f "$dir/game/highscores.dat" ] && break; sleep 0.1; done
[ -f "$dir/game/highscores.dat" ] || fail "no table file beside the program"
[ "$(stat -c %s "$dir/game/highscores.dat")" = 141 ] || fail "the table file is not 141 bytes"
# The window that start-up ends with (the renderer may have replaced the first one).
sleep 2
window=$(xdotool search --name '^Brivanta$' | tail -1) || fail "the window went away"

# The picture before and during the game, where ImageMagick is there to take it.
shoot() { command -v import >/dev/null && import -window "$window" "$dir/$1.png"; }
shoot title || true
xdotool key --window "$window" space
sleep 3
kill -0 "$game_pid" 2>/dev/null || fail "the program ended during the game"
if shoot game && command -v compare >/dev/null; then
  changed=$(compare -metric AE "$dir/title.png" "$dir/game.png" null: 2>&1 || true)
  [ "${changed%%.*}" -gt 10000 ] 2>/dev/null || fail "Space changed only '$changed' pixels"
  echo "the game's picture differs from the title's in $changed pixels"
fi
xdotool keydown --window "$window" Escape
sleep 1
# The program may have gone already, and its window with it.
xdotool keyup --window "$window" Escape 2>/dev/null || true
for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$game_pid" 2>/dev/null; then fail "Escape held did not end the program"; fi
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" = 0 ] || fail "exit status $status"
[ ! -s "$dir/out" ] || fail "the program wrote on stdout"
echo "ok: window, a game started, Escape ended it with status 0, no sound device"
