#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
# SPDX-License-Identifier: BSD-3-Clause

# Installs the Debian 12 packages that one role needs:
#   bash scripts/deps.sh run    building and running the designer (compiler, CMake, Ninja, Qt 6, fonts)
#   bash scripts/deps.sh test   everything the test suite uses (the above, Qt 5, the Designer and
#                               Python parts, benchmarks, sanitizers, valgrind, the house checks,
#                               the API reference's tools, the installed files' validators, and
#                               real colour maps: GMT's tables, GIMP's gradients, matplotlib)
#   bash scripts/deps.sh compare the real tools themselves, GMT and GIMP, for
#                               scripts/compare-readers.py (not needed by the tests)
# Runs apt-get update only when a package is missing and the first install attempt cannot find it.
# VORLAQTGUI_EXTRA_PACKAGES adds packages to either role.
set -euo pipefail

role=${1:-test}
run_packages=(
  g++ cmake ninja-build
  qt6-base-dev
  fonts-dejavu-core
)
test_packages=(
  "${run_packages[@]}"
  git make pkg-config
  qtbase5-dev libgl-dev
  qtbase5-private-dev qt6-base-private-dev
  libbenchmark-dev
  clang libclang-rt-14-dev valgrind
  clang-format reuse
  qttools5-dev qttools5-dev-tools qt6-tools-dev
  libqt6opengl6-dev  # Qt6UiTools needs Qt6OpenGLWidgets, which needs Qt6OpenGL
  python3-dev python3-pyqt5 pyqt5-dev sip-tools python3-sipbuild python3-pyqtbuild python3-pyqt5.sip python3-pytest
  python3-pyqt6 pyqt6-dev python3-pyqt6.sip python3-numpy python3-matplotlib
  gmt-common gimp-data
  desktop-file-utils appstream man-db librsvg2-bin  # the install check and the icons' check
  doxygen qt6-documentation-tools qhelpgenerator-qt5  # the API reference and its Qt help file
)
compare_packages=(
  "${test_packages[@]}"
  gmt gimp
)
case $role in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${test_packages[@]}") ;;
  compare) packages=("${compare_packages[@]}") ;;
  *)
    echo "usage: $0 run|test|compare" >&2
    exit 2
    ;;
esac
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
# Another apt-get on the machine (a second checkout's set-up) is waited for, up to five minutes.
apt=("${sudo[@]}" apt-get -o DPkg::Lock::Timeout=300)
if ! "${apt[@]}" install -y --no-install-recommends "${missing[@]}"; then
  "${apt[@]}" update
  "${apt[@]}" install -y --no-install-recommends "${missing[@]}"
fi
