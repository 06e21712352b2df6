#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; does nothing when all of them are present.
set -euo pipefail

# Everything the build and the tests use. New dependencies go here.
packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev clang-format pkg-config
  nlohmann-json3-dev
  libsdl2-dev libstb-dev libegl-dev libegl-mesa0 libgles-dev libgl1-mesa-dri
  xvfb xauth
  libgtest-dev libgmock-dev googletest libbenchmark-dev heaptrack
  python3 git
  libpugixml-dev libcairo2-dev libfreetype-dev
  fonts-noto-core fonts-noto-cjk python3-fonttools
  libopenal-dev vorbis-tools
  emscripten chromium
)
# npm installs the pictures the content is made from. A machine may already have Node.js from elsewhere,
# with npm in it; Debian's npm would conflict with that.
if ! command -v npm >/dev/null; then
  packages+=(nodejs npm)
fi

missing=()
for package in "${packages[@]}"; do
  if [[ "$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null)" != installed ]]; then
    missing+=("$package")
  fi
done
if ((${#missing[@]} == 0)); then
  exit 0
fi

as_root=()
if ((EUID != 0)); then
  if ! command -v sudo >/dev/null; then
    echo "install-deps: missing packages (${missing[*]}) and no sudo to install them; run this as root" >&2
    exit 1
  fi
  as_root=(sudo)
fi

echo "install-deps: installing ${missing[*]}"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
