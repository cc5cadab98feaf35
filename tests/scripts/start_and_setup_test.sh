#!/usr/bin/env bash
# Checks scripts/start and scripts/setup with stand-ins for what they call: a copy of the
# scripts in a scratch tree whose cmake does nothing and whose "panelsim" prints where it was
# started and with which arguments; dpkg-query that knows no package and id that is no root,
# so that setup prints the packages it would install.
#   start_and_setup_test.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source_dir=$1
work=$2
rm -rf "$work"
mkdir -p "$work/tree/scripts" "$work/tree/build/run/panelsim" "$work/bin" "$work/caller/sub"
cp "$source_dir/scripts/start" "$source_dir/scripts/setup" "$work/tree/scripts/"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# --- scripts/start: the program runs where the user typed the command ------------------------
cat >"$work/tree/build/run/panelsim/panelsim" <<'PANELSIM'
#!/usr/bin/env bash
echo "dir $PWD"
echo "args $*"
PANELSIM
chmod +x "$work/tree/build/run/panelsim/panelsim"
cat >"$work/bin/cmake" <<'CMAKE'
#!/usr/bin/env bash
echo "cmake $* in $PWD" >>"$STAND_IN_LOG"
CMAKE
chmod +x "$work/bin/cmake"
# setup is stood in for too here: it says how it was called
cat >"$work/tree/scripts/setup" <<'SETUP'
#!/usr/bin/env bash
echo "setup $*" >>"$STAND_IN_LOG"
SETUP
export STAND_IN_LOG=$work/log
out=$(cd "$work/caller/sub" && PATH="$work/bin:$PATH" ../../tree/scripts/start --script fly.psim --db ../navdb 2>/dev/null)
[[ "$out" == "dir $work/caller/sub"$'\n'"args --script fly.psim --db ../navdb" ]] ||
  fail "scripts/start ran panelsim as: $out"
grep -qx "setup run" "$work/log" || fail "scripts/start did not call 'scripts/setup run': $(cat "$work/log")"
grep -q "^cmake --preset run in $work/tree\$" "$work/log" || fail "scripts/start did not build in the tree: $(cat "$work/log")"

# --- scripts/setup: run installs what running needs, test adds what the tests need ----------
cp "$source_dir/scripts/setup" "$work/tree/scripts/setup"
printf '#!/usr/bin/env bash\nexit 1\n' >"$work/bin/dpkg-query"
printf '#!/usr/bin/env bash\necho 1000\n' >"$work/bin/id"
chmod +x "$work/bin/dpkg-query" "$work/bin/id"
for set_name in run test; do
  line=$(PATH="$work/bin:$PATH" "$work/tree/scripts/setup" $set_name 2>&1 | grep 'apt-get install' | head -1 || true)
  for package in g++ cmake ninja-build libncurses-dev libfreetype-dev libpng-dev fonts-dejavu-core; do
    [[ " $line " == *" $package "* ]] || fail "setup $set_name does not install $package: $line"
  done
  for package in libgtest-dev g++-mingw-w64-i686 clang tmux valgrind; do
    if [[ $set_name == run && " $line " == *" $package "* ]]; then fail "setup run installs $package: $line"; fi
    if [[ $set_name == test && " $line " != *" $package "* ]]; then fail "setup test does not install $package: $line"; fi
  done
done

[[ $failures -eq 0 ]] || exit 1
echo "scripts/start and scripts/setup: all checks passed"
