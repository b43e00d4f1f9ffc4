#!/usr/bin/env bash
# The whole update from outside: release 1.0 installed in a temporary prefix and running on
# a private X server finds release 1.1 on a local feed, downloads it, checks its digest and
# signature, swaps it in and starts again as 1.1.
#   self-update.sh BUILD_DIR FEED_SERVER_PROGRAM
set -euo pipefail
build=$(cd "$1" && pwd)
feed_server=$2
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
prefix=$work/opt/tessora
log=$work/tessora.log

stop_all() {
  pkill -f "^$prefix/bin/tessora" 2>/dev/null || true
  for pid in ${server_pid:-} ${xvfb_pid:-}; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap stop_all EXIT

fail() {
  echo "self-update: $*" >&2
  echo "--- the program's log:" >&2
  cat "$log" >&2 || true
  exit 1
}

# Waits up to $1 seconds for the log to hold the line $2.
wait_for_log() {
  local deadline=$((SECONDS + $1))
  until grep -qF -- "$2" "$log" 2>/dev/null; do
    [ $SECONDS -lt $deadline ] || fail "no \"$2\" within $1 s"
    sleep 0.5
  done
  echo "  log: $(grep -F -- "$2" "$log" | tail -1)"
}

# The feed: a folder served over HTTP on this machine's loopback address.
mkdir -p "$work/feed"
"$feed_server" "$work/feed" >"$work/port" &
server_pid=$!
until [ -s "$work/port" ]; do sleep 0.1; done
feed=http://127.0.0.1:$(head -1 "$work/port")

# A release key of this run's own, and the two releases signed with it.
public_key=$("$build/tools/tessora-release-sign" keygen "$work/release.key")
package() {
  "$source_dir/scripts/package-release" --build "$build" --version "$1" --key "$work/release.key" \
    --url-base "$feed" "$2" >/dev/null
}
package 1.0 "$work/release-1.0"
package 1.1 "$work/feed"
mkdir -p "$prefix"
tar -C "$prefix" -xzf "$work/release-1.0/tessora-1.0.tar.gz"
[ "$("$prefix/bin/tessora" --version)" = "tessora 1.0" ] || fail "the installed copy is not 1.0"
echo "installed 1.0 in $prefix; $feed/appcast.json offers 1.1"
old_inode=$(stat -c %i "$prefix/bin/tessora")

# A private X server and a home of the run's own, whose preferences name the feed and key.
Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1024x768x24 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
until [ -s "$work/display" ]; do sleep 0.1; done
export DISPLAY=:$(head -1 "$work/display")
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_CACHE_HOME=$work/home/.cache \
  XDG_DATA_HOME=$work/home/.local/share
mkdir -p "$XDG_CONFIG_HOME"
printf '{"updateFeedURL": "%s/appcast.json", "updatePublicKey": "%s"}\n' "$feed" "$public_key" \
  >"$XDG_CONFIG_HOME/com.tessora.app.json"

"$prefix/bin/tessora" >"$log" 2>&1 &
first_pid=$!
echo "started 1.0 (pid $first_pid); its first check comes a minute after the start"
wait_for_log 20 "ready"
wait_for_log 120 "updater: 1.1 available (running 1.0) — downloading"
wait_for_log 60 "updater: installed 1.1 — relaunching"
wait "$first_pid" || true
echo "1.0 has ended"

[ "$("$prefix/bin/tessora" --version)" = "tessora 1.1" ] || fail "the install is not 1.1"
[ "$(stat -c %i "$prefix/bin/tessora")" != "$old_inode" ] || fail "the program file was not replaced"
deadline=$((SECONDS + 20))
until new_pid=$(pgrep -f "^$prefix/bin/tessora$"); do
  [ $SECONDS -lt $deadline ] || fail "the new copy was not started"
  sleep 0.2
done
echo "relaunched (pid $new_pid) from $(readlink "/proc/$new_pid/exe")"
wait_for_log 120 "updater: up to date (current 1.1, feed 1.1)"

leftovers=$(find "$XDG_CACHE_HOME/Tessora/update" "$work/opt" -mindepth 1 -maxdepth 1 ! -name tessora)
[ -z "$leftovers" ] || fail "left behind: $leftovers"
echo "self-update: 1.0 was replaced by 1.1 and relaunched; nothing left behind"
