#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Brackwen need.
# Only what is missing is installed; run as root (or with sudo available).
set -euo pipefail

packages=(
    build-essential cmake pkg-config git
    qt6-base-dev qt6-base-dev-tools qt6-base-private-dev libqt6printsupport6 libqt6opengl6-dev libgl-dev
    qt6-qpa-plugins
    libsqlcipher-dev libssl-dev sqlcipher sqlite3
    libchm-dev fp-utils
    fonts-liberation2 fonts-dejavu-core fonts-dejavu-extra
    xvfb xauth xdotool x11-utils poppler-utils imagemagick
    libbenchmark-dev locales
    qt6-charts-dev libcups2-dev
    dpkg-dev fakeroot lintian desktop-file-utils appstream file librsvg2-bin devscripts
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi

# The tests run under the C locale and under en_US.UTF-8; make the latter when it is missing.
ensure_locale() {
    if locale -a 2>/dev/null | grep -qix 'en_US.utf8'; then
        return 0
    fi
    $SUDO sed -i 's/^# *\(en_US.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^en_US.UTF-8 UTF-8' /etc/locale.gen || echo 'en_US.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
    $SUDO locale-gen
}

if [ ${#missing[@]} -eq 0 ]; then
    ensure_locale
    exit 0
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
ensure_locale
