#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need. Runs apt-get update only
# when a package is missing and the first install attempt cannot find it.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qtbase5-dev qt6-base-dev libgl-dev
  fonts-dejavu-core
  libbenchmark-dev
  clang libclang-rt-14-dev valgrind
  qttools5-dev qttools5-dev-tools qt6-tools-dev
  python3-dev python3-pyqt5 pyqt5-dev sip-tools python3-sipbuild python3-pyqtbuild python3-pyqt5.sip python3-pytest
)
if [ "${VORLAQTGUI_EXTRA_PACKAGES:-}" != "" ]; then
  read -r -a extra <<<"$VORLAQTGUI_EXTRA_PACKAGES"
  packages+=("${extra[@]}")
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
if ! "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"; then
  "${sudo[@]}" apt-get update
  "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
