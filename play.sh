#!/usr/bin/env bash
# Builds the game and starts it in a window. Options go to the program: ./play.sh --window 1920x1080
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh

install_packages
build release zq
exec build/release/bin/zq "$@"
