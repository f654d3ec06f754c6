#!/usr/bin/env bash
# Runs one viewer test under a display: the one there is, else a virtual one through xvfb-run; exits 77
# (skipped) when neither exists. Usage: ViewerTest.sh CASE  with PROGRAM, CHECK, CONTENT and WORK set.
set -uo pipefail

case_name="$1"
work="$WORK/$case_name"
rm -rf "$work" && mkdir -p "$work"
export HC_CONTENT_DIR="$CONTENT"

display() {
  if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
    "$@"
  else
    xvfb-run -a -s '-screen 0 1080x1920x24' "$@"
  fi
}
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]] && ! command -v xvfb-run >/dev/null 2>&1; then
  echo "viewer test skipped: no display and no xvfb-run (scripts/setup installs xvfb)"
  exit 77
fi

# Plays in the window; fails the test when the program did not open one.
play() {
  local prefs="$work/prefs.$RANDOM"
  mkdir -p "$prefs"
  display "$PROGRAM" --prefs "$prefs" "$@" >"$work/out.txt" 2>"$work/err.txt"
  local status=$?
  if grep -q "^no display" "$work/err.txt"; then
    echo "no window could be opened:" && cat "$work/err.txt" | grep -v "^\[Info\]"
    exit 77
  fi
  if [[ $status -ne 0 ]]; then
    echo "the program exited with $status" && grep -v "^\[Info\]" "$work/err.txt" | tail -20
    exit 1
  fi
}

check() {
  "$CHECK" "$@" || { echo "check failed: $*"; exit 1; }
}

# The evolution half runs once the program knows the game.
need_evolution() {
  local answer
  answer=$("$PROGRAM" --game evolution --levels 0 2>&1)
  if grep -q "no game named" <<<"$answer"; then
    echo "skipped: the program has no --game evolution yet"
    exit 77
  fi
}

shot="--size 1080x1920 --autoplay --seed 3 --frames"
case "$case_name" in
  ScreenshotRepeats)
    play $shot 300 --screenshot "$work/a.png"
    play $shot 300 --screenshot "$work/b.png"
    play $shot 60 --screenshot "$work/c.png"
    check size "$work/a.png" 1080 1920
    check same "$work/a.png" "$work/b.png" 4
    check differ "$work/a.png" "$work/c.png" 4
    ;;
  PaintingLooksRight)
    play $shot 60 --screenshot "$work/a.png"
    # The lane floor left of the player, the brush's paint under it, the level label, the banner strip.
    check near "$work/a.png" 250 1450 187 185 180 40 20
    check count "$work/a.png" 440 1100 640 1560 229 184 0 60 400
    check count "$work/a.png" 200 160 880 330 255 217 51 40 500
    check count "$work/a.png" 0 1620 1080 1920 51 51 51 6 100000
    ;;
  ResizeLaysOutAgain)
    play --size 540x960 --autoplay --seed 3 --frames 90 --resize-at 10:810x960 --screenshot "$work/a.png"
    check size "$work/a.png" 810 960
    centre=$("$CHECK" centre "$work/a.png" 0 40 810 220 255 217 51 40) || { echo "no level label"; exit 1; }
    if (( centre < 370 || centre > 440 )); then
      echo "the level label's centre is at x $centre, not in the middle of the 810 pixel window"
      exit 1
    fi
    ;;
  MousePlays)
    play --size 1080x1920 --autoplay --seed 1 --levels 1 --frames 40000
    grep -q "^level 1 won" "$work/out.txt" || { echo "level 1 was not won:"; cat "$work/out.txt"; exit 1; }
    grep -q "^played 1 levels: 1 won, 0 lost" "$work/out.txt" || { cat "$work/out.txt"; exit 1; }
    ;;
  EvolutionMousePlays)
    need_evolution
    play --game evolution --size 1080x1920 --autoplay --seed 1 --levels 1 --frames 40000
    grep -q "^level 1 " "$work/out.txt" || { echo "level 1 did not end:"; cat "$work/out.txt"; exit 1; }
    ;;
  EvolutionScreenshot)
    need_evolution
    play --game evolution $shot 300 --screenshot "$work/a.png"
    check size "$work/a.png" 1080 1920
    ;;
  EvolutionLossIsGrey)
    # The autopilot playing to lose meets an obstacle within the first five seconds (seed 2), and it
    # watches the loss screen for three seconds before its retry: frame 400 is after the one-second
    # fade and before the retry. A loss desaturates the whole picture, the loss screen's canvas drawn
    # over the camera's image included, so every pixel counts; the "Extinct!" label's white shows
    # that canvas is in the picture. The summary line names "lost" too, so only a level line counts.
    play --game evolution --size 1080x1920 --autoplay lose --seed 2 --levels 1 --frames 400 \
      --screenshot "$work/a.png"
    grep -q "^level 1 lost" "$work/out.txt" || { echo "level 1 was not lost:"; cat "$work/out.txt"; exit 1; }
    check count "$work/a.png" 90 210 990 410 255 255 255 30 500
    check grey "$work/a.png" 3
    ;;
  GpuGreyMatchesCpu)
    display "$PROGRAM" >"$work/out.txt" 2>&1
    status=$?
    cat "$work/out.txt"
    exit $status
    ;;
  *)
    echo "unknown case $case_name"
    exit 2
    ;;
esac
echo "passed"
