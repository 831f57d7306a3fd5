#!/usr/bin/env bash
# Builds everything and runs the tests; needs no display and no sound device. Options go to CTest: ./test.sh -R Fix16
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh

install_packages
build_and_test release "$@"
