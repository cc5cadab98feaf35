# flightgear.bash - starts FlightGear for panelsim and stops it again; sourced by scripts/start
# --flightgear and by the FlightGear test (tests/flightgear/flight_test.sh).
#
#   fg_start DIR PORT [fgfs options...]   Xvfb first where there is no display (or FG_HEADLESS=1),
#                                         then fgfs with its telnet property server on PORT;
#                                         its log is DIR/fgfs.log
#   fg_wait PORT SECONDS                  waits until FlightGear answers on PORT with its scenery
#                                         loaded, saying what it waits for; false when it does not
#   fg_prepare_c172p PORT                 after the c172p's own engine start in the air: flaps
#                                         up, full throttle, 20 gal a tank, the heading bug on
#                                         the heading, and its KAP140 on holding the altitude
#                                         (ROL and ALT: the unit's coupling adds HDG)
#   fg_stop                               stops fgfs and Xvfb by their process ids
#   fg_private_network                    sets FG_ISOLATE to the command that runs a command in
#                                         a private network namespace (loopback only, once `ip
#                                         link set lo up` ran inside); false where none can be made
#   fg_tie                                sets FG_TIED to the prefix that makes a process die with
#                                         the shell that started it (empty without setpriv)
#   fg_get PORT PATH...                   prints each property's value, a line each
#   fg_send PORT LINE...                  sends telnet lines (set PATH VALUE, nasal blocks)
#
# FlightGear's telnet server listens on every interface whatever host its --telnet option
# names: outside a private network namespace, anyone who reaches this machine's PORT can read
# and write every property and run Nasal (docs/flightgear.md).
# Headless, the drawing is turned off (terrain, models, clouds): the flight model, the autopilot
# and the property server run the same, on far less of the machine.

FG_PID=
FG_XVFB_PID=
FG_LOG=

fg_private_network() {
  if unshare --net true 2>/dev/null; then
    FG_ISOLATE=(unshare --net)
  elif unshare --user --map-root-user --net true 2>/dev/null; then
    FG_ISOLATE=(unshare --user --map-root-user --net)
  else
    return 1
  fi
}

# Where it can, a process started with this prefix dies with the shell that started it, even
# when that shell is killed outright (a test's time-out) and cannot run its stop.
fg_tie() {
  FG_TIED=()
  if command -v setpriv >/dev/null; then FG_TIED=(setpriv --pdeathsig TERM); fi
}

fg_program() {
  local program=${FGFS:-}
  [[ -n $program ]] || program=$(command -v fgfs 2>/dev/null || true)
  [[ -n $program ]] || program=/usr/games/fgfs
  [[ -x $program ]] && echo "$program"
}

fg_start() {
  local dir=$1 port=$2
  shift 2
  fg_tie
  local program
  program=$(fg_program) || { echo "FlightGear is not installed (fgfs; scripts/setup test installs it)" >&2; return 1; }
  FG_LOG=$dir/fgfs.log
  local undrawn=()
  if [[ -z ${DISPLAY:-} || ${FG_HEADLESS:-0} == 1 ]]; then
    # Nobody sees the picture: nothing is drawn but the sky.
    undrawn=(--prop:/sim/rendering/draw-mask/terrain=false --prop:/sim/rendering/draw-mask/models=false
      --prop:/sim/rendering/draw-mask/aircraft=false --prop:/sim/rendering/draw-mask/clouds=false)
    command -v Xvfb >/dev/null || { echo "no display and no Xvfb (apt-get install xvfb)" >&2; return 1; }
    # Xvfb picks a free display number and writes it to fd 3 once it is ready.
    rm -f "$dir/display"
    "${FG_TIED[@]}" Xvfb -displayfd 3 -nolisten tcp -screen 0 640x480x24 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
    FG_XVFB_PID=$!
    local waited=0
    while [[ ! -s $dir/display ]]; do
      kill -0 "$FG_XVFB_PID" 2>/dev/null || { echo "Xvfb did not start: $(tail -3 "$dir/xvfb.log")" >&2; return 1; }
      ((waited++ < 100)) || { echo "Xvfb did not start within 10 s" >&2; return 1; }
      sleep 0.1
    done
    export DISPLAY=:$(cat "$dir/display")
  fi
  DBUS_FATAL_WARNINGS=0 "${FG_TIED[@]}" "$program" --aircraft=c172p \
    "--telnet=socket,bi,60,127.0.0.1,$port,tcp" --allow-nasal-from-sockets \
    --disable-terrasync --disable-sound --disable-ai-traffic --disable-real-weather-fetch --disable-fgcom \
    --disable-splash-screen --disable-save-on-exit --timeofday=noon --geometry=640x480 --max-fps=20 \
    --disable-clouds --disable-clouds3d --fog-fastest --disable-random-objects \
    --disable-random-vegetation --disable-random-buildings \
    "${undrawn[@]}" "$@" </dev/null >"$FG_LOG" 2>&1 &
  FG_PID=$!
}

fg_get() {
  local port=$1 fd line path
  shift
  exec {fd}<>"/dev/tcp/127.0.0.1/$port" || return 1
  printf 'data\r\n' >&"$fd"
  for path in "$@"; do printf 'get %s\r\n' "$path" >&"$fd"; done
  for path in "$@"; do
    IFS= read -r -t 5 line <&"$fd" || { exec {fd}>&-; return 1; }
    echo "${line%$'\r'}"
  done
  exec {fd}>&-
}

fg_send() {
  local port=$1 fd line
  shift
  exec {fd}<>"/dev/tcp/127.0.0.1/$port" || return 1
  printf 'data\r\n' >&"$fd"
  for line in "$@"; do printf '%s\r\n' "$line" >&"$fd"; done
  # A get answered means FlightGear has read every line before it.
  printf 'get /sim/time/elapsed-sec\r\n' >&"$fd"
  IFS= read -r -t 10 line <&"$fd"
  exec {fd}>&-
}

fg_wait() {
  local port=$1 limit=$2 started=$SECONDS shown= state loaded
  while :; do
    local elapsed=$((SECONDS - started))
    if ! kill -0 "$FG_PID" 2>/dev/null; then
      echo "FlightGear stopped while starting; the end of its log ($FG_LOG):" >&2
      tail -15 "$FG_LOG" >&2
      return 1
    fi
    state="starting: the telnet port $port is not open yet"
    if loaded=$(fg_get "$port" /sim/sceneryloaded 2>/dev/null); then
      [[ $loaded == true ]] && { echo "FlightGear is ready after ${elapsed} s" >&2; return 0; }
      state="the telnet port answers; loading the scenery and the aircraft"
    fi
    if [[ $state != "$shown" ]]; then
      echo "waiting for FlightGear (${elapsed} s): $state" >&2
      shown=$state
    fi
    if ((elapsed >= limit)); then
      echo "FlightGear was not ready within $limit s; the end of its log ($FG_LOG):" >&2
      tail -15 "$FG_LOG" >&2
      return 1
    fi
    sleep 1
  done
}

fg_prepare_c172p() {
  local port=$1 waited
  # The c172p starts its engine itself after an in-air start (setting the throttle and the
  # flaps), and its autopilot resets once its power comes up: both are over a few seconds
  # after the engine runs.
  for ((waited = 0; waited < 60; waited++)); do
    [[ $(fg_get "$port" /engines/active-engine/running 2>/dev/null) == true ]] && break
    sleep 1
  done
  sleep 5
  fg_send "$port" "set /controls/flight/flaps 0" "set /controls/engines/current-engine/throttle 1" \
    "set /consumables/fuel/tank[0]/level-gal_us 20" "set /consumables/fuel/tank[1]/level-gal_us 20" \
    "nasal" "setprop(\"/autopilot/settings/heading-bug-deg\", int(getprop(\"/orientation/heading-magnetic-deg\")));" \
    "if (getprop(\"/autopilot/KAP140/locks/roll-mode\") == 0) { kap140.apButton(); kap140.altButton(); }" \
    "##EOF##"
}

# Stops one process by its id: TERM, then KILL after 10 s.
fg_stop_pid() {
  local pid=$1 i
  [[ -n $pid ]] && kill -0 "$pid" 2>/dev/null || return 0
  kill -TERM "$pid" 2>/dev/null || true
  for ((i = 0; i < 100; i++)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null || true
}

fg_stop() {
  fg_stop_pid "$FG_PID"
  fg_stop_pid "$FG_XVFB_PID"
  FG_PID=
  FG_XVFB_PID=
}
