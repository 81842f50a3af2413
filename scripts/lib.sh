# Shared by the scripts: paths, the Wine prefix and the virtual display.
# Sourced, not run.
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# Inside the Debian 13 tree (scripts/debian13: Wine 10, GCC 14) the Windows
# build, its ready-to-run folder and its Wine prefix are kept apart from the
# machine's own (Wine 8, GCC 12), so that neither overwrites the other.
if [ "${DABNHUE_SYSTEM:-}" = debian13 ]; then
  WIN32_PRESET=win32-debian13
  OUT=$ROOT/build/debian13
else
  WIN32_PRESET=win32
  OUT=$ROOT/build
fi
DIST=$OUT/dist
[ "$WIN32_PRESET" = win32 ] && DIST=$ROOT/dist
WIN32_BUILD=$OUT/win32
export WINEDEBUG=-all
export WINEARCH=win32
export WINEPREFIX=${DABNHUE_WINEPREFIX:-$OUT/wineprefix}
# No Mono or Gecko: there is nothing to download them from, and their
# install prompts would wait for a person.
export WINEDLLOVERRIDES="mscoree,mshtml="

# Starts a helper: in a session of its own, so that Ctrl+C in the terminal
# reaches only the script, which ends its helpers in order; and with SIGTERM
# on the script's death, so that nothing outlives a killed script. Use it
# from the script itself (not a subshell): the signal follows the parent.
HELPER=(setsid setpriv --pdeathsig TERM --)

started_pids=()
wineserver_pid=""
# Ends what was started; Wine's server by SIGINT, which ends the Wine
# processes of its prefix with it (SIGTERM leaves Wine's helpers running).
end_started() {  # pid
  if [ "$1" = "$wineserver_pid" ]; then kill -INT "$1"; else kill "$1"; fi
}
cleanup_started() {
  local pid
  for pid in "${started_pids[@]}"; do end_started "$pid" 2>/dev/null || true; done
  for pid in "${started_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  started_pids=()
}

# The processes started by a process, and theirs, while they are there.
descendants() {  # pid
  local p
  for p in $(ps -o pid= --ppid "$1" 2>/dev/null); do
    echo "$p"
    descendants "$p"
  done
}

# Ends a process and everything it started (ctest does not end the tests it
# runs): held still while its tree is read, so that it starts nothing more.
# A Wine server gets SIGINT, as in end_started.
end_tree() {  # pid
  local p
  kill -STOP "$1" 2>/dev/null || return 0
  for p in $(descendants "$1"); do
    case "$(ps -o comm= -p "$p" 2>/dev/null)" in
      wineserver*) kill -INT "$p" 2>/dev/null ;;
      *) kill -TERM "$p" 2>/dev/null ;;
    esac
  done
  kill -TERM "$1" 2>/dev/null
  kill -CONT "$1" 2>/dev/null
}

# Sets registry value (HKCU) for the prefix: path, name, type, data.
wine_reg() {
  wine reg add "$1" /v "$2" /t "$3" /d "$4" /f >/dev/null 2>&1
}

# Creates the 32-bit Wine prefix once; later calls only check it. A prefix
# is made only in a folder that is missing or empty, or that an unfinished
# run of this made (its mark is there first): DABNHUE_WINEPREFIX may name a
# folder of the user's own, such as a prefix with programs installed.
ensure_wineprefix() {
  if [ ! -f "$WINEPREFIX/.dabnhue-ready" ]; then
    if [ -f "$WINEPREFIX/.dabnhue-prefix" ]; then
      rm -rf "$WINEPREFIX"
    elif [ -e "$WINEPREFIX" ] && { [ ! -d "$WINEPREFIX" ] || [ -n "$(ls -A "$WINEPREFIX")" ]; }; then
      echo "$WINEPREFIX is not empty and is not a Wine prefix made by these scripts: it is left" \
        "alone. Remove it if nothing in it is needed, or set DABNHUE_WINEPREFIX to a folder" \
        "that does not exist yet, or is empty." >&2
      return 1
    fi
    mkdir -p "$WINEPREFIX"
    touch "$WINEPREFIX/.dabnhue-prefix"
    echo "Creating the Wine prefix in $WINEPREFIX (once)..."
    wineboot -i >/dev/null 2>&1 || true
    wineserver -w
    touch "$WINEPREFIX/.dabnhue-ready"
  fi
  # Wine's own fonts (MS Sans Serif, Tahoma...) are found only in the prefix.
  if [ -d /usr/share/wine/fonts ]; then
    cp -n /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
  fi
  # Prefixes of earlier versions of these scripts held a registry value that
  # changed how the GUI tests' windows were shown; the tests run as any
  # program runs now.
  wine reg delete 'HKCU\Software\Wine\AppDefaults\gui_tests.exe' /f >/dev/null 2>&1 || true
  wine reg delete 'HKCU\Software\Wine\AppDefaults\bench_colortable.exe' /f >/dev/null 2>&1 || true
  # Layouts are designed at 120 dpi: there, layout units are pixels.
  local dpi=${DABNHUE_DPI:-120}
  if ! wine reg query 'HKCU\Control Panel\Desktop' /v LogPixels 2>/dev/null | tr -d '\r' |
    grep -qiE "LogPixels +REG_DWORD +0x$(printf '%x' "$dpi")\$"; then
    wine_reg 'HKCU\Control Panel\Desktop' LogPixels REG_DWORD "$dpi"
    # Wine keeps the DPI that a session started with for its new windows:
    # the next session must start after the change, so this one ends first.
    wineserver -w
  fi
}

# Starts Xvfb on a free display and exports DISPLAY. A display taken by
# someone else between the look and the start makes Xvfb end: try the next.
# The display is ours once its lock file names our server: the other one's
# socket is there before ours has ended.
ours_x_lock() {  # display number, pid of our server (or of setsid, which forks it)
  local holder
  holder=$(tr -d ' \n' <"/tmp/.X$1-lock" 2>/dev/null) || return 1
  [ "$holder" = "$2" ] || [ "$(ps -o ppid= -p "$holder" 2>/dev/null | tr -d ' ')" = "$2" ]
}
start_xvfb() {  # [width x height, 1280x1024 unless given]
  local n=${DABNHUE_DISPLAY_FROM:-91} size=${1:-1280x1024} tries pid i
  for tries in $(seq 1 20); do
    while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
    "${HELPER[@]}" Xvfb ":$n" -screen 0 "${size}x24" -nolisten tcp -ac >/dev/null 2>&1 </dev/null &
    pid=$!
    for i in $(seq 1 100); do
      kill -0 "$pid" 2>/dev/null || break
      if [ -e "/tmp/.X11-unix/X$n" ] && ours_x_lock "$n" "$pid"; then
        started_pids+=("$pid")
        export DISPLAY=":$n"
        return 0
      fi
      sleep 0.05
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    n=$((n + 1))
  done
  echo "Xvfb did not start (tried up to :$n)" >&2
  return 1
}

# A persistent wineserver keeps test starts at a fraction of a second. It
# must run in its own session with its output redirected, or ctest hangs.
# It stays in the foreground, so that the pid recorded is the server's own
# (a server that forks away outlives cleanup_started). With an argument, it
# ends that many seconds after the last program. SIGINT on the starter's
# death: see end_started.
#
# A server started while another one serves the prefix ends at once, and
# every program then runs under the other one, which nobody ends: the
# server that the last wine command started (ensure_wineprefix's registry
# writes, for one) is waited out first, until the one started here is the
# prefix's own.
start_wineserver() {  # [seconds]
  local name tries i s
  name=server-$(printf '%x-%x' $(stat -c '%d %i' "$WINEPREFIX"))
  for tries in 1 2 3; do
    wineserver -w
    setsid setpriv --pdeathsig INT -- wineserver -f -p${1:-} >/dev/null 2>&1 </dev/null &
    wineserver_pid=$!
    # Wait for its socket, or the first wine process starts a server of its own.
    for i in $(seq 1 100); do
      kill -0 "$wineserver_pid" 2>/dev/null || break
      for s in "${TMPDIR:-/tmp}"/wine-*/"$name"/socket "${TMPDIR:-/tmp}"/.wine-"$(id -u)"/"$name"/socket; do
        if [ -S "$s" ]; then
          started_pids+=("$wineserver_pid")
          # Wine's helper processes (services.exe, plugplay.exe...) start
          # with the first program and keep its output open: started here,
          # with their output going nowhere, or a test runner that reads a
          # test's output waits for them.
          wine cmd /c exit 0 </dev/null >/dev/null 2>&1 || true
          return 0
        fi
      done
      sleep 0.05
    done
    kill "$wineserver_pid" 2>/dev/null || true
    wait "$wineserver_pid" 2>/dev/null || true
  done
  wineserver_pid=""
  echo "wineserver did not start for $WINEPREFIX" >&2
  return 1
}

# Presets are read from the current folder: the scripts work from anywhere.
configure_and_build() {  # preset
  local dir=$ROOT/build/$1
  [ "$1" = win32-debian13 ] && dir=$WIN32_BUILD
  if [ ! -f "$dir/build.ninja" ]; then
    mkdir -p "$OUT"
    (cd "$ROOT" && cmake --preset "$1") >"$OUT/configure-$1.log" 2>&1 || { cat "$OUT/configure-$1.log"; return 1; }
  fi
  (cd "$ROOT" && cmake --build --preset "$1")
}
