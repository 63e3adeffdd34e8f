#!/usr/bin/env bash
# Developer entry point: installs what is missing, builds, tests or starts a program.
#   tools/qvx.sh deps     install the Debian packages the project needs (root)
#   tools/qvx.sh build    configure and build into build/
#   tools/qvx.sh test     deps, build, then run every test
#   tools/qvx.sh editor   deps, build, then start QLE on the user's copy of the
#                         demo project, build/bin/Projects/Demo.qvx (made once
#                         from the demo when missing; a build never touches it)
#   tools/qvx.sh runtime  deps, build, then start QLRT in a window on the demo
#                         project's target image (built by the editor's target
#                         writer whenever data/demos/Demo.qvx changes) with the
#                         demo coupling
#   tools/qvx.sh screenshot  deps, build, then photograph QLE on the demo under Xvfb
#                            into docs/qle-demo.png
#   tools/qvx.sh screenshot-runtime  deps, build, then photograph QLRT on the
#                            demo under Xvfb into docs/qlrt-demo.png
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${QVX_BUILD_DIR:-$here/build}

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl-dev libx11-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libcurl4-openssl-dev libmodbus-dev libsodium-dev
  fonts-liberation fonts-dejavu-core fonts-crosextra-carlito
  libqt6svg6 qt6-translations-l10n
  python3 python3-pyftpdlib python3-pymodbus python3-serial python3-serial-asyncio socat poppler-utils
  xvfb xauth openbox xdotool x11-utils
)

deps() {
  install_missing "${packages[@]}"
}

install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# The editor and the runtime are window programs: without a display they
# stop here with one line that says how to run them under Xvfb (and, where
# xvfb-run is not there yet, that "deps" installs it).
need_display() {
  if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ] || [ -n "${QT_QPA_PLATFORM:-}" ]; then
    return 0
  fi
  local first=""
  command -v xvfb-run >/dev/null 2>&1 || first="$0 deps (installs xvfb-run), then "
  echo "$0 $1: needs a display (none is set in DISPLAY); without one, run it under Xvfb: ${first}xvfb-run -a -s '-screen 0 1280x1024x24' $0 $1" >&2
  exit 1
}

# The demo project as the user works on it: copied once beside the editor's
# other projects, where the build's copy of data/ never writes, with its
# bitmap folder; an existing copy is the user's and stays as it is.
user_demo() {
  local demo="$build/bin/Projects/Demo.qvx"
  if [ ! -e "$demo" ]; then
    mkdir -p "$build/bin/Projects/Demo"
    local picture
    for picture in "$build"/bin/demos/Demo/*; do
      [ -e "$build/bin/Projects/Demo/${picture##*/}" ] || cp "$picture" "$build/bin/Projects/Demo/"
    done
    cp "$build/bin/demos/Demo.qvx" "$demo"
  fi
  echo "$demo"
}

build() {
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build "$build" --parallel "$(nproc)"
}

run_tests() {
  (cd "$build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" --timeout 300)
}

# A runtime root of its own below the build folder: the demo project's
# target image with the fonts as "projekt/", and "history/" for the settings
# the runtime keeps.
runtime_root() {
  local root="$build/runtime-root"
  rm -rf "$root/projekt"
  mkdir -p "$root/projekt" "$root/history"
  cp "$build"/bin/demos/DemoZiel/projekt/* "$root/projekt/"
  cp "$build"/bin/fonts/*.[Ff][Oo][Nn] "$root/projekt/"
  echo "$root"
}

runtime() {
  local root
  root=$(runtime_root)
  QVX_ROOT="$root" exec "$build/bin/QLRT" Rerozo
}

# QLRT on the demo in a virtual 1280 x 1024 X display under a window
# manager; after 34 s (values and bar graph have moved, the trend has half a
# minute, a pump's fault is shown by the clock) the screen is photographed. The display is :96
# unless QVX_SCREENSHOT_DISPLAY names another.
screenshot_runtime() {
  install_missing xvfb openbox imagemagick
  local display=${QVX_SCREENSHOT_DISPLAY:-:96} root
  root=$(runtime_root)
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp &
  local xvfb=$!
  trap 'kill "${qlrt:-}" "${wm:-}" "$xvfb" 2>/dev/null || true' RETURN
  sleep 2
  DISPLAY=$display openbox &
  local wm=$!
  sleep 1
  DISPLAY=$display QT_QPA_PLATFORM=xcb QVX_ROOT="$root" "$build/bin/QLRT" Rerozo &
  local qlrt=$!
  sleep "${QVX_SCREENSHOT_WAIT:-34}"
  mkdir -p "$here/docs"
  import -display "$display" -window root "$here/docs/qlrt-demo.png"
  echo "Wrote $here/docs/qlrt-demo.png"
}

# QLE on the demo project in a virtual 1280 x 1024 X display; once the start
# window has closed (after 4 s) the main window is made to fill the screen,
# the picture editor's tab is clicked and the screen photographed. The
# display is :97 unless QVX_SCREENSHOT_DISPLAY names another.
screenshot() {
  install_missing xvfb imagemagick xdotool
  local display=${QVX_SCREENSHOT_DISPLAY:-:97} tmp
  tmp=$(mktemp -d)
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp &
  local xvfb=$!
  trap 'kill "$xvfb" "${qle:-}" 2>/dev/null || true; rm -rf "$tmp"' RETURN
  sleep 2
  DISPLAY=$display QT_QPA_PLATFORM=xcb QVX_LOCK_DIR=$tmp XDG_CONFIG_HOME=$tmp \
    "$build/bin/QLE" "$build/bin/demos/Demo.qvx" &
  local qle=$!
  sleep 9
  local fenster
  fenster=$(DISPLAY=$display xdotool search --onlyvisible --class QLE | tail -1)
  DISPLAY=$display xdotool windowmove "$fenster" 0 0 windowsize "$fenster" 1280 1024
  sleep 2
  DISPLAY=$display xdotool mousemove 1128 52 click 1
  sleep 2
  mkdir -p "$here/docs"
  # import reads every window's picture; a root image from xwd leaves
  # dialogs black.
  DISPLAY=$display import -window root "$here/docs/qle-demo.png"
  echo "Wrote $here/docs/qle-demo.png"
}

case "${1:-test}" in
  deps) deps ;;
  build) build ;;
  test) deps; build; run_tests ;;
  editor) need_display editor; deps; build; exec "$build/bin/QLE" "$(user_demo)" ;;
  runtime) need_display runtime; deps; build; runtime ;;
  screenshot) deps; build; screenshot ;;
  screenshot-runtime) deps; build; screenshot_runtime ;;
  *) echo "usage: $0 deps|build|test|editor|runtime|screenshot|screenshot-runtime" >&2; exit 2 ;;
esac
