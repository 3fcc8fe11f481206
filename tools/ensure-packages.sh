#!/usr/bin/env bash
# Installs the Debian 12 packages the project needs, when any is missing. As root it runs apt-get;
# otherwise it prints the exact command and fails.
set -euo pipefail

packages=(
    cmake g++ ninja-build
    libicu-dev zlib1g-dev libgtest-dev libbenchmark-dev libcli11-dev nlohmann-json3-dev
    libcurl4-openssl-dev python3-pyftpdlib openssl
    qt6-base-dev libqt6svg6 fonts-dejavu-core shared-mime-info
)
packages+=("$@")

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

command="apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages: ${missing[*]}" >&2
    echo "Install them with:  sudo apt-get update && sudo $command" >&2
    exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
$command
