#!/usr/bin/env bash
# Installs the Debian packages needed to build, test and benchmark Zondal.
# Idempotent: asks apt only for what is missing, and refreshes the package
# lists only when something has to be installed.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config lld
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev qt6-webengine-dev qt6-pdf-dev libgl-dev
  libsqlite3-dev sqlite3 libicu-dev libarchive-dev pxlib-dev qtkeychain-qt6-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-dejavu-core python3
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
