#!/usr/bin/env bash
# Types into real Wayland applications through fcitx5 with the addon of a build: a headless
# sway, a GTK entry (text-input, which reports the text around the cursor) and foot (a
# terminal, which reports none), typed at by a virtual keyboard at a person's pace.
#
# usage: tests/wayland/run.sh BUILD-DIR
# Exits 0 when every check passes, 1 when one fails, 77 when this machine cannot host the
# session (no sway, foot or GTK, or a headless sway does not start).
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: $0 BUILD-DIR}" && pwd) || exit 1
addon_lib=$build/fcitx5/lib
addon_share=$build/fcitx5/share
typist=$build/tests/wayland/tessora-test-wayland-typist
entry_program=$here/text-entry.py
system_addons=$(pkg-config --variable=libdir Fcitx5Core 2>/dev/null || echo /usr/lib/x86_64-linux-gnu)/fcitx5

started=()
passed=0
failed=0

skip() {
  echo "wayland: skipped: $*" >&2
  exit 77
}

fail_setup() {
  echo "wayland: $*" >&2
  exit 1
}

require_session_tools() {
  local tool
  for tool in sway foot fcitx5 fcitx5-remote dbus-daemon dbus-send setsid; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
  done
  /usr/bin/python3 -c 'import gi; gi.require_version("Gtk", "3.0")' 2>/dev/null ||
    skip "GTK 3 for Python is not installed"
  [ -e "$system_addons/libwaylandim.so" ] || skip "fcitx5 has no Wayland input method frontend"
  [ -x "$typist" ] || skip "the typist is not built (Wayland development files missing?)"
  [ -e "$addon_lib/libtessora.so" ] || fail_setup "no addon in $build: build tessora_fcitx5_addon first"
}

# sway refuses to run as root; there it runs as nobody, in folders of nobody's.
as_compositor_user=()
choose_compositor_user() {
  [ "$(id -u)" -eq 0 ] || return 0
  if ! id nobody >/dev/null 2>&1 || ! command -v setpriv >/dev/null; then skip "no unprivileged user to run sway as"; fi
  as_compositor_user=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups)
}

# Every process leads a group of its own, so that stopping it stops what it started too.
start() {
  local log=$1
  shift
  setsid "$@" >"$log" 2>&1 &
  last_started=$!
  started+=("$last_started")
}

stop() {
  local pid=$1 _
  kill -TERM -- -"$pid" 2>/dev/null
  for _ in $(seq 30); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL -- -"$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  local i
  for i in "${!started[@]}"; do
    [ "${started[i]}" = "$pid" ] && unset 'started[i]'
  done
}

cleanup() {
  local pids=("${started[@]}") i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do stop "${pids[i]}"; done
  [ -n "${work:-}" ] && rm -rf "$work"
}

# Ends the run after $1 seconds, whatever it waits for.
start_watchdog() {
  setsid sh -c "sleep $1 && echo 'wayland: timed out' >&2 && kill -TERM $$" &
  started+=($!)
}

# Waits up to $1 seconds for the command after it to succeed.
wait_for() {
  local seconds=$1 _
  shift
  for _ in $(seq $((seconds * 10))); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

make_work_folder() {
  work=$(mktemp -d)
  chmod 711 "$work"
  mkdir -p "$work"/{home,config/fcitx5,data,runtime}
  chmod 700 "$work/runtime"
  [ ${#as_compositor_user[@]} -eq 0 ] || chown nobody "$work/runtime" "$work/home"
  export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/runtime
  export XDG_DATA_DIRS=$addon_share:/usr/local/share:/usr/share
  export LC_ALL=C.UTF-8 NO_AT_BRIDGE=1
  unset DISPLAY WAYLAND_DISPLAY GTK_IM_MODULE QT_IM_MODULE XMODIFIERS
}

# The tests' session bus, which starts no service on demand.
start_bus() {
  start "$work/bus.log" dbus-daemon --nofork --nopidfile --config-file="$here/../fcitx5/session-bus.conf" \
    --address="unix:path=$work/bus"
  export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/bus
  wait_for 10 test -S "$work/bus" || fail_setup "the session bus did not start"
}

wayland_socket() {
  local socket
  for socket in "$XDG_RUNTIME_DIR"/wayland-[0-9]; do
    [ -S "$socket" ] && basename "$socket" && return 0
  done
  return 1
}

start_sway() {
  # A key held while the field is looked at must not repeat.
  printf 'output HEADLESS-1 resolution 1280x800\nxwayland disable\ninput * repeat_delay 10000\n' >"$work/sway.conf"
  chmod 644 "$work/sway.conf"
  start "$work/sway.log" env WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    "${as_compositor_user[@]}" sway -c "$work/sway.conf"
  if ! wait_for 15 wayland_socket >/dev/null || ! kill -0 "$last_started" 2>/dev/null; then
    tail -5 "$work/sway.log" >&2
    skip "a headless sway does not start here"
  fi
  WAYLAND_DISPLAY=$(wayland_socket)
  export WAYLAND_DISPLAY
}

# The framework's layouts, and Tessora's settings: one application left alone.
excluded_app_id=tessora-test-excluded
write_settings() {
  cp "$here/../fcitx5/profile" "$XDG_CONFIG_HOME/fcitx5/profile"
  printf '{"excludedBundleIDs": ["%s"]}\n' "$excluded_app_id" >"$XDG_CONFIG_HOME/com.tessora.app.json"
}

start_fcitx() {
  write_settings
  start "$work/fcitx5.log" env FCITX_ADDON_DIRS="$addon_lib:$system_addons" \
    fcitx5 --disable=all --enable=keyboard,dbus,wayland,waylandim,clipboard,tessora
  fcitx_pid=$last_started
  wait_for 60 grep -q '] ready' "$work/fcitx5.log" ||
    fail_setup "fcitx5 with the addon did not get ready: $(cat "$work/fcitx5.log")"
}

# One keyboard for the whole session, as a person has: sway 1.7 crashes when an input
# method grabs the keyboard after the keyboard typed on last has gone away.
start_typist() {
  mkfifo "$work/keys" "$work/answers"
  setsid "$typist" <"$work/keys" >"$work/answers" 2>"$work/typist.log" &
  started+=($!)
  exec {to_typist}>"$work/keys" {from_typist}<"$work/answers"
}

type_item() {
  local answer
  printf '%s\n' "$1" >&"$to_typist" && read -r -t 30 answer <&"$from_typist" && [ "$answer" = typed ]
}

# fcitx5 has one input context per seat on Wayland; it has focus while a text field does.
field_has_focus() {
  dbus-send --print-reply --dest=org.fcitx.Fcitx5 /controller org.fcitx.Fcitx.Controller1.DebugInfo 2>/dev/null |
    grep -q 'focus:1'
}

field_lost_focus() { ! field_has_focus; }

current_layout() { fcitx5-remote -n 2>/dev/null; }

layout_is() { [ "$(current_layout)" = "$1" ]; }

use_layout() { fcitx5-remote -s "$1" && wait_for 5 layout_is "$1"; }

# The file holds the field's text, a final newline included.
field_holds() { [ -e "$field" ] && [ "$(cat "$field"; echo .)" = "$1." ]; }

# What the field shows must stay: a later change would undo a passing look.
field_settles_on() { wait_for 5 field_holds "$1" && sleep 0.3 && field_holds "$1"; }

start_entry() {
  start "$work/app.log" env GDK_BACKEND=wayland GTK_IM_MODULE=wayland /usr/bin/python3 "$entry_program" "$field"
}

# The terminal's line reaches the file with Return, after the terminal's own BackSpaces.
start_terminal() { start "$work/app.log" foot "$@" sh -c "exec cat > $(printf %q "$field")"; }

# The framework of Debian 12 names no program for Wayland fields: Tessora reads the
# application from the compositor's list of windows.
start_excluded_terminal() { start_terminal --app-id="$excluded_app_id"; }

# Items go to the typist, except "=TEXT": waiting until the field shows TEXT, and
# "layout:NAME": the person choosing that layout, as from the framework's menu.
perform() {
  local item
  for item in "$@"; do
    if [[ $item == =* ]]; then
      field_settles_on "${item#=}" ||
        { echo "on the way, the field holds '$(cat "$field")', not '${item#=}'"; return 1; }
    elif [[ $item == layout:* ]]; then
      use_layout "${item#layout:}" || { echo "cannot choose ${item#layout:}"; return 1; }
    else
      type_item "$item" || { echo "the typist failed: $(cat "$work/typist.log")"; return 1; }
    fi
  done
}

# Judges the text and the layout that typing ends with, after choosing the layout to start on.
typing_verdict() {
  local layout=$1 want_text=$2 want_layout=$3
  shift 3
  if ! wait_for 20 test -e "$field" || ! wait_for 10 field_has_focus; then
    echo "no focused field came up"
    return
  fi
  use_layout "$layout" || { echo "cannot choose $layout"; return; }
  perform "$@" || return
  field_settles_on "$want_text" || { echo "the field holds '$(cat "$field")', not '$want_text'"; return; }
  layout_is "$want_layout" || echo "the layout is $(current_layout), not $want_layout"
}

report() {
  local name=$1 verdict=$2
  if [ -z "$verdict" ]; then
    echo "PASS $name"
    passed=$((passed + 1))
  else
    echo "FAIL $name: $verdict"
    failed=$((failed + 1))
  fi
}

# check NAME APP LAYOUT WANT-TEXT WANT-LAYOUT ITEM...: in a new window of APP (entry or
# terminal), starting on LAYOUT, the ITEMs end as WANT-TEXT on WANT-LAYOUT.
check() {
  local name=$1 app=$2
  shift 2
  field=$work/field-$((passed + failed))
  "start_$app"
  local pid=$last_started verdict
  verdict=$(typing_verdict "$@")
  stop "$pid"
  wait_for 5 field_lost_focus
  report "$name" "$verdict"
}

# The items that erase so many characters.
backspaces() { printf 'key:BackSpace\n%.0s' $(seq "$1"); }

# The terminal comes after the entry, as on a desktop: fcitx5 keeps one input context for
# the seat, and the text the entry reported must not be taken for the terminal's.
run_checks() {
  check "entry: Latin keys for Russian words" entry keyboard-us "привет мир " keyboard-ru "ghbdtn vbh "
  check "entry: Russian keys for an English word" entry keyboard-ru "hello " keyboard-us "руддщ "
  check "entry: Russian prose on Latin keys, its marks included" entry keyboard-us "Привет, мир. Как дела? " \
    keyboard-ru "Ghbdtn? vbh/ Rfr ltkf& "
  check "entry: English prose on Russian keys, quotes and brackets after it" entry keyboard-ru \
    'Good, "morning" (to you). ' keyboard-us 'Good, "morning" (to you). '
  check "entry: an address and a scoped name typed right stay as typed" entry keyboard-us \
    "https://github.com/user/repo std::vector<int> " keyboard-us "https://github.com/user/repo std::vector<int> "
  check "entry: the fix shows while the key that ended the word is still held" entry keyboard-us "книга " \
    keyboard-ru "rybuf" down:space "=книга " up:space
  check "entry: an Alt tap after a fix undoes it" entry keyboard-us "vjkjrj " keyboard-us \
    "vjkjrj " "=молоко " key:Alt_L
  check "entry: the same wrong-layout word again after a switch back and another word is fixed again" entry \
    keyboard-us "привет ok привет " keyboard-ru "ghbdtn " "=привет " layout:keyboard-us "ok " "=привет ok " "ghbdtn "
  check "entry: a fix erased and the word typed as it was stays as typed" entry keyboard-us "ghbdtn " keyboard-us \
    "ghbdtn " "=привет " $(backspaces 7) layout:keyboard-us "ghbdtn "
  check "entry: a selection converted by the Alt tap, read from the primary selection" entry keyboard-us \
    "стол " keyboard-ru "cnjk " "=стол " key:Alt_L "=cnjk " key:Shift_L+Home key:Alt_L
  check "foot: Latin keys for a Russian word" terminal keyboard-us "привет "$'\n' keyboard-ru "ghbdtn " key:Return
  check "foot: Russian prose on Latin keys" terminal keyboard-us "Теперь, когда все готово. "$'\n' keyboard-ru \
    "Ntgthm? rjulf dct ujnjdj/ " key:Return
  check "foot as an excluded application: words stay as typed" excluded_terminal keyboard-us "rjirf "$'\n' keyboard-us \
    "rjirf " key:Return
}

# The addon goes when the framework ends or restarts, its connections to the compositor
# still open: nothing of it may crash on the way out.
check_clean_end() {
  stop "$fcitx_pid"
  if grep -q -E 'terminate called|Signal No\.: (6|11)' "$work/fcitx5.log"; then
    report "fcitx5 ends cleanly with the addon" "it crashed on the way out"
  else
    report "fcitx5 ends cleanly with the addon" ""
  fi
}

show_logs() {
  local log
  for log in fcitx5 typist sway; do
    echo "--- $log log"
    cat "$work/$log.log"
  done
}

main() {
  require_session_tools
  choose_compositor_user
  trap cleanup EXIT
  trap 'exit 1' INT TERM
  trap '' PIPE
  make_work_folder
  start_watchdog 300
  start_bus
  start_sway
  start_fcitx
  start_typist
  run_checks
  check_clean_end
  [ "$failed" -eq 0 ] || show_logs >&2
  echo "wayland: $passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}

main
