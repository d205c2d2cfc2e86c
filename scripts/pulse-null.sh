#!/usr/bin/env bash
# Starts a private PulseAudio server with a null sink and a loopback source
# (a remap of the sink's monitor), for the tests of the real sound path.
#   source scripts/pulse-null.sh start   exports PULSE_SERVER and friends
#   scripts/pulse-null.sh stop           ends it
# Its runtime files live in a temporary folder, never in the user's home.
# (sourced by scripts/test.sh; also runnable on its own)

pulse_start() {
  TUNEMILL_PULSE_DIR=$(mktemp -d /tmp/tunemill-pulse.XXXXXX)
  export TUNEMILL_PULSE_DIR
  mkdir -p "$TUNEMILL_PULSE_DIR/runtime" "$TUNEMILL_PULSE_DIR/home" "$TUNEMILL_PULSE_DIR/state"
  chmod 700 "$TUNEMILL_PULSE_DIR/runtime"
  local socket="$TUNEMILL_PULSE_DIR/runtime/native"
  HOME="$TUNEMILL_PULSE_DIR/home" XDG_RUNTIME_DIR="$TUNEMILL_PULSE_DIR/runtime" \
  PULSE_STATE_PATH="$TUNEMILL_PULSE_DIR/state" PULSE_RUNTIME_PATH="$TUNEMILL_PULSE_DIR/runtime" \
    pulseaudio --daemonize=yes --system=no --exit-idle-time=-1 --disallow-exit=no \
      --use-pid-file=yes --log-target=file:"$TUNEMILL_PULSE_DIR/pulse.log" \
      -n --load="module-native-protocol-unix socket=$socket auth-anonymous=1" \
      --load="module-null-sink sink_name=tunemill_null rate=44100 channels=2" \
      --load="module-remap-source source_name=tunemill_loopback master=tunemill_null.monitor" \
      --load="module-always-sink" >/dev/null 2>&1 || true
  export PULSE_SERVER="unix:$socket"
  local i
  for i in $(seq 1 50); do
    if pactl info >/dev/null 2>&1; then
      pactl set-default-sink tunemill_null >/dev/null 2>&1 || true
      pactl set-default-source tunemill_loopback >/dev/null 2>&1 || true
      echo "pulse-null: sound server ready at $PULSE_SERVER"
      return 0
    fi
    sleep 0.1
  done
  echo "pulse-null: no sound server could be started; the real sound tests will skip"
  unset PULSE_SERVER
  return 1
}

pulse_stop() {
  if [[ -n "${TUNEMILL_PULSE_DIR:-}" && -d "$TUNEMILL_PULSE_DIR" ]]; then
    local pidfile
    pidfile=$(ls "$TUNEMILL_PULSE_DIR"/runtime/pid 2>/dev/null || true)
    if [[ -n "$pidfile" ]]; then kill "$(cat "$pidfile")" 2>/dev/null || true; fi
    PULSE_RUNTIME_PATH="$TUNEMILL_PULSE_DIR/runtime" pulseaudio --kill >/dev/null 2>&1 || true
    rm -rf "$TUNEMILL_PULSE_DIR"
  fi
}

case "${1:-}" in
  start) pulse_start ;;
  stop) pulse_stop ;;
esac
