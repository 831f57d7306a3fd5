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
    mkdir -p "$base/zq/standin/web"
    log=$base/zq/standin/log.txt
    # The stand-in reads until its input closes: the game holds the only writer, so both end together.
    fifo=$(mktemp -u)
    mkfifo -m 600 "$fifo"
    # It listens on 127.0.0.1:13200, which the shipped configuration signs in to. When another game's stand-in holds
    # that port, this one listens where the system lets it and the game signs in there: a second game on the machine
    # would otherwise sign in to the first one's stand-in, as the same player, and take that player's notices.
    for ports in "13200 13201" "0 0"; do
        read -r gateway_port http_port <<<"$ports"
        : >"$log"
        build/$preset/bin/zq-standin --gateway-port "$gateway_port" --http-port "$http_port" \
            --web "$base/zq/standin/web" --data-dir "$base/zq/standin" <"$fifo" >"$log" 2>&1 3>&- &
        standin=$!
        # The first start opens the writer, which the stand-in's open of its input waits for.
        [[ -n ${writer:-} ]] || { exec 3>"$fifo"; writer=open; }
        # Until it names its ports, or has ended on a port that is taken.
        until grep -q '^http ' "$log" || ! kill -0 "$standin" 2>/dev/null; do
            sleep 0.1
        done
        grep -q '^http ' "$log" && break
    done
    rm -f "$fifo"
    if ! grep -q '^http ' "$log"; then
        # Its last line says why, for one that another game's stand-in holds its data folder.
        echo "The stand-in did not start: $(tail -n 1 "$log") (the whole log is in $log)" >&2
        exit 1
    fi
    gateway_port=$(sed -n 's/^gateway //p' "$log")
    http_port=$(sed -n 's/^http //p' "$log")
    [[ $gateway_port == 13200 ]] || set -- --gateway "127.0.0.1:$gateway_port"
    # The stand-in's collector takes the event log, and its "/geo" answers where the player is.
    export ZQ_REMOTE_LOG_URL=${ZQ_REMOTE_LOG_URL:-http://127.0.0.1:$http_port/log}
    export ZQ_GEOLOCATION_HOST=${ZQ_GEOLOCATION_HOST:-http://127.0.0.1:$http_port}
fi
exec "build/$preset/bin/zq" $(first_run_language "$@") "$@"
