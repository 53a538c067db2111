# Shared by ./run and ./test: make sure the Debian packages the build and the programs need are there.
# Installs them with apt-get when running as root; otherwise prints the one command needed.
ZOLVANO_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite qt6-qpa-plugins libgl-dev
  libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core qt6-translations-l10n
  xdg-utils  # xdg-open, the browser command a new zv.ini names
  clang-format  # .ci/run checks the layout of every C++ file
)

zolvano_missing_packages() {
  local p missing=()
  for p in "${ZOLVANO_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  echo "${missing[@]:-}"
}

zolvano_ensure_packages() {
  local missing
  missing=$(zolvano_missing_packages)
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing Debian packages. Install them as root (or through sudo) with:" >&2
    echo "  apt-get install -y $missing" >&2
    exit 1
  fi
  echo "Installing: $missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  # shellcheck disable=SC2086
  apt-get install -y -qq --no-install-recommends $missing
}

zolvano_build() {
  local build_dir=${ZOLVANO_BUILD_DIR:-build}
  if [ ! -f "$build_dir/build.ninja" ]; then
    cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  fi
  cmake --build "$build_dir" --parallel "${ZOLVANO_JOBS:-$(nproc)}"
}
