# Shared by scripts/test and scripts/play: the Debian packages the project builds with.
# Sourced, not run.

WILDPATH_PACKAGES=(
  build-essential cmake ninja-build pkg-config clang
  libglm-dev libsqlite3-dev nlohmann-json3-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libepoxy-dev libopenal-dev libstb-dev fonts-dejavu-core
  libtinygltf-dev libmeshoptimizer-dev
  xvfb xauth libgl1-mesa-dri libglx-mesa0
  desktop-file-utils appstream
)

# scripts/test: the checks of the source tree itself (tests/lint).
WILDPATH_CHECK_PACKAGES=(clang-format)

# scripts/tidy: clang-tidy and its run-clang-tidy (not in CI yet), over a clang build's flags.
WILDPATH_TIDY_PACKAGES=(clang-tidy clang)

# scripts/web: the browser build (emscripten, the font subset), the model packer it builds for the
# host (tinygltf, meshoptimizer) and its browser tests (chromium).
WILDPATH_WEB_PACKAGES=(
  emscripten fonttools chromium python3
  libglm-dev nlohmann-json3-dev libcli11-dev libstb-dev fonts-dejavu-core
  libtinygltf-dev libmeshoptimizer-dev
)

# scripts/art: Debian's Blender runs the model scripts in tools/art (assets/models/*.glb).
WILDPATH_ART_PACKAGES=(blender python3)

# scripts/fuzz needs clang's libFuzzer and sanitizer runtimes; CI does not fuzz.
WILDPATH_FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev)

# The packages given (default: WILDPATH_PACKAGES) that are not installed.
wildpath_missing_packages() {
  local missing=() wanted=("$@")
  [ ${#wanted[@]} -gt 0 ] || wanted=("${WILDPATH_PACKAGES[@]}")
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  echo "${missing[@]}"
}

# Installs the packages given (default: WILDPATH_PACKAGES) that are missing.
wildpath_install_deps() {
  local missing
  missing=$(wildpath_missing_packages "$@")
  if [ -z "$missing" ]; then
    echo "==> build dependencies are installed"
    return 0
  fi
  if [ "$(id -u)" -ne 0 ]; then
    echo "==> missing packages: $missing" >&2
    echo "    run: sudo apt-get update && sudo apt-get install -y $missing" >&2
    exit 1
  fi
  echo "==> installing: $missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  # shellcheck disable=SC2086
  apt-get install -y -q --no-install-recommends $missing
}

wildpath_jobs() { nproc 2>/dev/null || echo 2; }

# npm packages of the browser tests and benchmarks, into tests/web/node_modules (puppeteer-core
# downloads no browser: the tests run Debian's chromium).
wildpath_install_npm() {
  [ -f tests/web/package.json ] || return 0
  if ! command -v npm >/dev/null 2>&1; then
    wildpath_install_deps npm
  fi
  if [ ! -d tests/web/node_modules/puppeteer-core ]; then
    echo "==> installing the browser tests' npm packages"
    (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
  fi
}
