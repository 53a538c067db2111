# Shared by ./run and ./test: make sure the Debian packages the build and the programs need are there.
# Installs them with apt-get when running as root; otherwise prints the one command needed.
ZOLVANO_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite qt6-qpa-plugins libgl-dev
  libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev
  libpng-dev  # the picture boxes read a PNG row by row
  fonts-dejavu-core fonts-dejavu-extra qt6-translations-l10n
  fonts-urw-base35  # the fonts the tests choose beside DejaVu: the toolkit lists them with their foundry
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

# The tests see the fonts of the font packages above and no others, whatever else this machine has: a fontconfig
# file whose only font folder holds links to those packages' files, with the system's usual rules (conf.d). So a
# test that leans on a font only this machine happens to have fails here as it would on a fresh machine.
zolvano_test_fonts() {
  local build_dir=${ZOLVANO_BUILD_DIR:-build}
  local root p file
  mkdir -p "$build_dir"
  root=$(cd "$build_dir" && pwd)/fontconfig
  rm -rf "$root/fonts"
  mkdir -p "$root/fonts" "$root/cache"
  for p in "${ZOLVANO_PACKAGES[@]}"; do
    [[ $p == fonts-* ]] || continue
    mkdir -p "$root/fonts/$p"
    while IFS= read -r file; do
      [ -f "$file" ] && ln -sf "$file" "$root/fonts/$p/"
    done < <(dpkg-query -L "$p" | grep -E '\.(ttf|otf|ttc|t1|pfb|pfa)$')
  done
  cat >"$root/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>$root/fonts</dir>
  <cachedir>$root/cache</cachedir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
</fontconfig>
CONF
  export FONTCONFIG_FILE="$root/fonts.conf"
}
