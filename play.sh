#!/usr/bin/env bash
# Builds the game and starts it in a window. Options go to the program: ./play.sh --window 1920x1080
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh

# On the first run, the game speaks the language of the system's locale: either Chinese script, else English.
first_run_language() {
    local argument data_dir=""
    for argument in "$@"; do
        [[ $argument == --language* ]] && return
    done
    while (($#)); do
        case $1 in
        --data-dir=*) data_dir=${1#--data-dir=} ;;
        --data-dir) data_dir=${2:-} ;;
        esac
        shift
    done
    local base=${XDG_DATA_HOME:-}
    [[ $base == /* ]] || base=$HOME/.local/share
    [[ -f ${data_dir:-$base/zq}/preferences.json ]] && return
    case ${LC_ALL:-${LC_MESSAGES:-${LANG:-}}} in
    zh_CN* | zh_SG* | zh_Hans*) echo --language=cn ;;
    zh*) echo --language=zh ;;
    *) echo --language=en ;;
    esac
}

install_packages
build release zq
exec build/release/bin/zq $(first_run_language "$@") "$@"
