# Sourced by ./run and ./check: installs what is missing on Debian 12 and
# configures and builds the program into build/. Quiet when nothing is missing.

VELDRAKE_PACKAGES=(
  g++ cmake ninja-build pkg-config python3 clang libclang-rt-14-dev clang-format
  qt6-base-dev libx11-dev libxext-dev libgl-dev libwayland-dev libfontconfig-dev qt6-wayland
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core
  libxml2-utils polkitd  # xmllint and polkit's DTD check the polkit action
  xvfb xauth openbox xdotool wmctrl imagemagick x11-utils x11-xserver-utils weston
  desktop-file-utils appstream dpkg-dev file man-db  # man checks the manual page
  dbus-daemon at-spi2-core python3-pyatspi  # an AT-SPI client reads the running program
)

veldrake_missing_packages() {
  local p missing=()
  for p in "${VELDRAKE_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  echo "${missing[@]}"
}

veldrake_install() {
  local missing
  missing=$(veldrake_missing_packages)
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "These Debian packages are missing: $missing" >&2
    echo "Install them with:" >&2
    echo "  sudo apt-get install -y $missing" >&2
    echo "and run this command again." >&2
    exit 1
  fi
  echo "Installing: $missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq >/dev/null
  # shellcheck disable=SC2086
  apt-get install -y -qq --no-install-recommends $missing >/dev/null
}

# veldrake_configure <dir> [cmake options...]: configures <dir> once.
veldrake_configure() {
  local dir=$1; shift
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S . -B "$dir" -G Ninja -Wno-dev "$@" >"$dir.configure.log" 2>&1 || {
      cat "$dir.configure.log" >&2; exit 1; }
  fi
}

# veldrake_build <dir> [cmake options...]: builds everything in <dir>,
# quietly unless something was built.
veldrake_build() {
  local dir=$1 out; shift
  if [ ! -f "$dir/build.ninja" ]; then
    echo "Building in $dir/ (the first build takes a few minutes)"
  fi
  veldrake_configure "$dir" "$@"
  if ! out=$(cmake --build "$dir" -- --quiet 2>&1); then
    printf '%s\n' "$out" >&2
    exit 1
  fi
  if [ -n "$out" ] && [ "$out" != "ninja: no work to do." ]; then
    printf '%s\n' "$out"
  fi
}

# Commits made in this checkout go through .githooks/ (subjects of at most
# 72 characters), unless the checkout has chosen hooks of its own.
if [ -d .git ] || [ -f .git ]; then
  if [ -z "$(git config core.hooksPath 2>/dev/null)" ]; then
    git config core.hooksPath .githooks 2>/dev/null || true
  fi
fi
