#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Velmora need, when missing.
set -euo pipefail

packages=(build-essential cmake ninja-build qt6-base-dev libgl-dev zlib1g-dev libgtest-dev libgmock-dev libbenchmark-dev
          libedf-dev libcli11-dev libtomlplusplus-dev locales
          clang clang-format fonts-dejavu-core fonts-liberation2 qt6-svg-dev poppler-utils
          dpkg-dev file desktop-file-utils libxml2-utils shared-mime-info chromium)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The tests that show numbers as a decimal-comma locale writes them run under de_DE.UTF-8, which
# a fresh system lists in /etc/locale.gen but does not generate. grep reads the whole list (no -q),
# so that an early exit cannot break the pipe of `locale -a`.
if ! locale -a 2>/dev/null | grep -ix 'de_DE\.utf-\?8' >/dev/null; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  [ -f /etc/locale.gen ] && $sudo sed -i 's/^# *\(de_DE\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -qx 'de_DE.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null ||
    echo 'de_DE.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
  $sudo locale-gen
  locale -a | grep -ix 'de_DE\.utf-\?8' >/dev/null || { echo "de_DE.UTF-8 could not be generated" >&2; exit 1; }
fi
