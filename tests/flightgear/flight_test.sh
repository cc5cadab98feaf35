#!/usr/bin/env bash
# The CDU flies a FlightGear aircraft: fgfs headless (Xvfb) in a private network namespace with
# only loopback up, its c172p in the air south-west of PHNL at 3000 ft; panelsim --flightgear
# runs flight.psim against it with the fixture database navdb/ (three fixes over the sea), at
# FlightGear's speed-up 8 until past the plan's end. Then, from the track's points:
#   - every waypoint is passed within 1 NM, the first two sequenced by the library (WPT PASSED)
#     and the plan ended after the last (END OF PLAN);
#   - the cross-track error stays under 1 NM from the first intercept on;
#   - the heading flown follows the one the unit commands within 10 degrees once established on
#     each leg (first within 5 degrees of it; the first time on the first leg is the intercept).
# fgfs and Xvfb are stopped by their process ids, also when the test fails or is interrupted.
# Skipped (exit 77) where FlightGear or Xvfb is missing, or no network namespace can be made.
#   flight_test.sh PANELSIM WORKDIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
mkdir -p "$2"
panelsim=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")  # absolute: it runs in the work folder
work=$(cd "$2" && pwd)
port=5401

skip() { echo "SKIP: $*"; exit 77; }

if [[ -z ${FG_TEST_INSIDE:-} ]]; then
  source "$root/scripts/flightgear.bash"
  fg_program >/dev/null || skip "FlightGear is not installed (scripts/setup test installs flightgear and xvfb)"
  command -v Xvfb >/dev/null || skip "Xvfb is not installed (scripts/setup test installs xvfb)"
  command -v unshare >/dev/null || skip "no unshare to make a private network namespace"
  # The telnet server listens on every interface: fgfs runs only where loopback is all there is.
  fg_private_network || skip "cannot make a private network namespace (needs root, or unprivileged user namespaces)"
  # One flight at a time on this machine, whichever build tree or user runs it: the lock file
  # is made writable for all, and a lock on it taken through a descriptor opened for reading.
  lock=${TMPDIR:-/tmp}/panelsim-flightgear-test.lock
  [[ -e $lock ]] || (umask 0 && : >>"$lock") 2>/dev/null || true
  if exec 9<"$lock"; then
    flock 9
  else
    echo "cannot open the lock file $lock: flying without it"
  fi
  FG_TEST_INSIDE=1 exec "${FG_ISOLATE[@]}" bash "$0" "$@"
fi

ip link set lo up
source "$root/scripts/flightgear.bash"
trap 'fg_stop' EXIT
trap 'exit 130' INT TERM HUP
rm -f "$work"/flight.csv "$work"/flight.png "$work"/fgfs.log
export HOME=$work/home  # FlightGear's own folder (~/.fgfs: its caches) stays in the build tree
mkdir -p "$HOME"

fg_start "$work" "$port" --lat=21.24 --lon=-158.0 --heading=86 --altitude=3000 --vc=100 --in-air
fg_wait "$port" 180
fg_prepare_c172p "$port"
sleep 2

cd "$work"
status=0
fg_tie  # panelsim ends with this script too, should it be killed outright
# In the background and waited for, so that a signal to this script is acted on at once (its
# trap stops FlightGear; panelsim, tied to it, goes with it).
"${FG_TIED[@]}" "$panelsim" --flightgear "127.0.0.1:$port" --script "$here/flight.psim" --db "$here/navdb" \
  >flight.out &
wait $! || status=$?
cat flight.out
((status == 0)) || { echo "FAIL: panelsim exited with $status"; exit 1; }

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
for message in "WPT PASSED MAMLA" "WPT PASSED KOKOS" "END OF PLAN"; do
  grep -qx "$message" flight.out || fail "the library did not say $message"
done

# The fixes' positions, as navdb/fixes.csv has them.
waypoints=$(awk -F, 'NR > 1 { printf "%s %s %s ", $1, $2, $3 }' "$here/navdb/fixes.csv")
awk -F, -v waypoints="$waypoints" '
  function rad(d) { return d * 3.14159265358979 / 180 }
  function nm(lat1, lon1, lat2, lon2,   a) {
    a = sin(rad(lat2 - lat1) / 2) ^ 2 + cos(rad(lat1)) * cos(rad(lat2)) * sin(rad(lon2 - lon1) / 2) ^ 2
    return 2 * atan2(sqrt(a), sqrt(1 - a)) * 3440.065
  }
  function off(a, b,   d) { d = (a - b) % 360; if (d < -180) d += 360; if (d > 180) d -= 360; return d < 0 ? -d : d }
  BEGIN {
    n = split(waypoints, w, " ")
    for (i = 1; i <= n; i += 3) { count++; ident[count] = w[i]; lat[count] = w[i + 1]; lon[count] = w[i + 2]; closest[count] = 1e9 }
  }
  NR == 1 { next }
  {
    for (i = 1; i <= count; i++) { d = nm($2, $3, lat[i], lon[i]); if (d < closest[i]) closest[i] = d }
    if ($11 == 1) ended = 1
    if ($10 != 1) next
    diff = off($7, $9)
    if ($4 != leg) { leg = $4; established = 0 }
    if (!established && diff <= 5) { established = 1; intercepted = 1 }
    if (intercepted) { x = $6 < 0 ? -$6 : $6; if (x > xtk) { xtk = x; xtkAt = $1 } }
    if (established && diff > worst) { worst = diff; worstAt = $1 " (to " $4 ")" }
  }
  END {
    bad = 0
    for (i = 1; i <= count; i++) {
      printf "closest to %s: %.2f NM\n", ident[i], closest[i]
      if (closest[i] > 1) { print "FAIL: " ident[i] " passed farther than 1 NM"; bad++ }
    }
    printf "largest cross-track after the first intercept: %.2f NM (at %s s)\n", xtk, xtkAt
    printf "largest heading difference once established: %.1f degrees (at %s s)\n", worst, worstAt
    if (!intercepted) { print "FAIL: never established on a leg"; bad++ }
    if (xtk >= 1) { print "FAIL: cross-track of 1 NM or more"; bad++ }
    if (worst > 10) { print "FAIL: heading flown more than 10 degrees off the commanded one"; bad++ }
    if (!ended) { print "FAIL: the plan did not end"; bad++ }
    exit bad > 0
  }' flight.csv || failures=$((failures + 1))
[[ -s flight.png ]] || fail "no track picture"
((failures == 0)) || exit 1
echo "PASS: the CDU flew FlightGear's c172p along the plan (track picture: $work/flight.png)"
