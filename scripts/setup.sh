#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the window tests need, when missing.
# As root it installs them; otherwise it prints the exact command and fails, so nothing half-builds.
set -euo pipefail

PACKAGES=(cmake g++ make pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
          libsdl2-image-dev libsqlite3-dev libglm-dev libbullet-dev libbox2d-dev
          fonts-dejavu-core fonts-league-spartan libgtest-dev libbenchmark-dev xvfb dpkg-dev)
INSTALL_LINE="apt-get update && apt-get install -y ${PACKAGES[*]}"

if ! command -v dpkg-query >/dev/null 2>&1; then
  echo "setup: this is not a Debian-based system; install the equivalents of: ${PACKAGES[*]}" >&2
  exit 1
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: missing packages: ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  echo "setup: not root, so nothing was installed. Run as root:" >&2
  echo "  $INSTALL_LINE" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update
apt-get install -y "${PACKAGES[@]}"
