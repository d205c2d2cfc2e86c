#!/usr/bin/env bash
# Starts a private sound server with a null sink and a loopback source
# (a remap of the sink's monitor), for the tests of the real sound path.
#   source scripts/pulse-null.sh start   exports PULSE_SERVER and friends
#   scripts/pulse-null.sh stop           ends it
# The server is PulseAudio where its binary is installed; otherwise a private
# PipeWire with its PulseAudio service and WirePlumber, started with no device
# monitor, so the private instance never opens the machine's sound cards. The
# desktop's own server is never touched. Its runtime files live in a temporary
# folder, never in the user's home.
# (sourced by scripts/test.sh; also runnable on its own)

# The private folders as the servers' home, runtime and state, for env.
pulse_environment() {
  pulse_env=(HOME="$TUNEMILL_PULSE_DIR/home" XDG_RUNTIME_DIR="$TUNEMILL_PULSE_DIR/runtime"
    XDG_CONFIG_HOME="$TUNEMILL_PULSE_DIR/home/.config" XDG_STATE_HOME="$TUNEMILL_PULSE_DIR/state"
    PULSE_STATE_PATH="$TUNEMILL_PULSE_DIR/state" PULSE_RUNTIME_PATH="$TUNEMILL_PULSE_DIR/runtime"
    PIPEWIRE_RUNTIME_DIR="$TUNEMILL_PULSE_DIR/runtime" DBUS_SESSION_BUS_ADDRESS="disabled:")
}

pulse_start_pulseaudio() {
  local socket=$1
  pulse_environment
  env "${pulse_env[@]}" pulseaudio --daemonize=yes --system=no --exit-idle-time=-1 --disallow-exit=no \
      --use-pid-file=yes --log-target=file:"$TUNEMILL_PULSE_DIR/pulse.log" \
      -n --load="module-native-protocol-unix socket=$socket auth-anonymous=1" \
      --load="module-null-sink sink_name=tunemill_null rate=44100 channels=2" \
      --load="module-remap-source source_name=tunemill_loopback master=tunemill_null.monitor" \
      --load="module-always-sink" >/dev/null 2>&1 || true
}

# PipeWire's PulseAudio service answers on PULSE_RUNTIME_PATH's native socket,
# as PulseAudio does; the sink and the source are loaded through it once it
# answers.
pulse_start_pipewire() {
  local config="$TUNEMILL_PULSE_DIR/home/.config/wireplumber"
  mkdir -p "$config/main.lua.d" "$config/bluetooth.lua.d"
  cat > "$config/main.lua.d/80-tunemill-no-devices.lua" <<'EOF'
alsa_monitor.enabled = false
v4l2_monitor.enabled = false
libcamera_monitor.enabled = false
default_access.properties["enable-flatpak-portal"] = false
EOF
  echo 'bluez_monitor.enabled = false' > "$config/bluetooth.lua.d/80-tunemill-no-devices.lua"
  pulse_environment
  local program i
  for program in pipewire wireplumber pipewire-pulse; do
    # Started through env, each has a pid of its own to end it by.
    env "${pulse_env[@]}" "$program" </dev/null >>"$TUNEMILL_PULSE_DIR/pulse.log" 2>&1 &
    echo $! >> "$TUNEMILL_PULSE_DIR/pids"
    # The session manager and the service connect to PipeWire's socket.
    if [[ "$program" == pipewire ]]; then
      for i in $(seq 1 100); do [[ -S "$TUNEMILL_PULSE_DIR/runtime/pipewire-0" ]] && break; sleep 0.1; done
    fi
  done
}

pulse_load_modules() {
  pactl load-module module-null-sink sink_name=tunemill_null rate=44100 channels=2 >/dev/null &&
  pactl load-module module-remap-source source_name=tunemill_loopback master=tunemill_null.monitor \
    rate=44100 channels=2 >/dev/null
}

pulse_start() {
  TUNEMILL_PULSE_DIR=$(mktemp -d /tmp/tunemill-pulse.XXXXXX)
  export TUNEMILL_PULSE_DIR
  mkdir -p "$TUNEMILL_PULSE_DIR/runtime" "$TUNEMILL_PULSE_DIR/home" "$TUNEMILL_PULSE_DIR/state"
  chmod 700 "$TUNEMILL_PULSE_DIR/runtime"
  local socket="$TUNEMILL_PULSE_DIR/runtime/native" pipewire=0
  if command -v pulseaudio >/dev/null; then
    pulse_start_pulseaudio "$socket"
  elif command -v pipewire >/dev/null && command -v pipewire-pulse >/dev/null && command -v wireplumber >/dev/null; then
    pipewire=1
    pulse_start_pipewire
  else
    echo "pulse-null: neither pulseaudio nor pipewire-pulse with wireplumber is installed"
  fi
  export PULSE_SERVER="unix:$socket"
  local i
  for i in $(seq 1 100); do
    if pactl info >/dev/null 2>&1; then
      if ((pipewire)) && ! pulse_load_modules; then
        break
      fi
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
    local pid
    if [[ -f "$TUNEMILL_PULSE_DIR/runtime/pid" ]]; then kill "$(cat "$TUNEMILL_PULSE_DIR/runtime/pid")" 2>/dev/null || true; fi
    if [[ -f "$TUNEMILL_PULSE_DIR/pids" ]]; then
      while read -r pid; do kill "$pid" 2>/dev/null || true; done < "$TUNEMILL_PULSE_DIR/pids"
      # Each has a few seconds to end before it is killed outright.
      while read -r pid; do
        local i
        for i in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$pid" 2>/dev/null || true
      done < "$TUNEMILL_PULSE_DIR/pids"
    fi
    if command -v pulseaudio >/dev/null; then
      PULSE_RUNTIME_PATH="$TUNEMILL_PULSE_DIR/runtime" pulseaudio --kill >/dev/null 2>&1 || true
    fi
    rm -rf "$TUNEMILL_PULSE_DIR"
  fi
}

case "${1:-}" in
  start) pulse_start ;;
  stop) pulse_stop ;;
esac
