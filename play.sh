#!/usr/bin/env bash
# Builds the game and starts it in a window. Options go to the program: ./play.sh --window 1920x1080
# Without options it also starts zq-standin, which the shipped configuration signs in to, and the stand-in ends when
# the game does. Its accounts stay in the game's data folder, under standin/, and so does client-events.log, where the
# stand-in keeps the events that the game posts to it.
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

# ZQ_PRESET=dev plays a developer's build instead of the release one.
preset=${ZQ_PRESET:-release}
install_packages
build "$preset" zq zq-standin
if (($# == 0)); then
    base=${XDG_DATA_HOME:-}
    [[ $base == /* ]] || base=$HOME/.local/share
    mkdir -p "$base/zq/standin"
    # The shipped configuration signs in at these ports: a game started beside another would talk to its stand-in.
    for port in 13200 13201; do
        if (exec 4<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
            echo "play.sh: port $port is in use; is another game running? Close it and start again." >&2
            exit 1
        fi
    done
    # The stand-in reads until its input closes: the game holds the only writer, so both end together.
    fifo=$(mktemp -u)
    mkfifo -m 600 "$fifo"
    mkdir -p "$base/zq/standin/web"
    build/$preset/bin/zq-standin --gateway-port 13200 --http-port 13201 --web "$base/zq/standin/web" \
        --data-dir "$base/zq/standin" <"$fifo" >"$base/zq/standin/log.txt" 2>&1 &
    exec 3>"$fifo"
    rm -f "$fifo"
    # The stand-in's collector takes the event log, and its "/geo" answers where the player is.
    export ZQ_REMOTE_LOG_URL=${ZQ_REMOTE_LOG_URL:-http://127.0.0.1:13201/log}
    export ZQ_GEOLOCATION_HOST=${ZQ_GEOLOCATION_HOST:-http://127.0.0.1:13201}
fi
exec "build/$preset/bin/zq" $(first_run_language "$@") "$@"
