#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing.
# Sourced by run.sh and test.sh.
BROLVEX_PACKAGES=(cmake ninja-build g++ qt6-base-dev qt6-charts-dev qt6-tools-dev
  libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev libjpeg-dev fonts-dejavu-core
  qt6-qpa-plugins)

brolvex_install_deps() {
  local missing=()
  local p
  for p in "${BROLVEX_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
  fi
}
