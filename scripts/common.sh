# Shared by play.sh, test.sh and .ci/run, which run it from the repository's root.

# Installs those packages of scripts/packages.txt that the machine lacks.
install_packages() {
    if ! command -v dpkg-query >/dev/null; then
        echo "This is not a Debian system: install the counterparts of scripts/packages.txt yourself." >&2
        return
    fi
    local package missing=() as_root=()
    for package in $(grep -v '^#' scripts/packages.txt); do
        [[ $(dpkg-query -W -f='${db:Status-Status}\n' "$package" 2>/dev/null) == installed* ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    echo "Installing: ${missing[*]}"
    if ((EUID != 0)); then
        echo "This goes through sudo, which may ask for your password."
        as_root=(sudo)
    fi
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    [[ -f build/$preset/build.ninja ]] || cmake --preset "$preset" --log-level=WARNING
    cmake --build --preset "$preset" --parallel "$(nproc)" ${1:+--target "$@"}
}

# build_and_test PRESET [CTEST OPTION...]
build_and_test() {
    local preset=$1
    shift
    build "$preset"
    ctest --preset "$preset" --parallel "$(nproc)" "$@" && return 0

    # The leak check of this compiler's address sanitizer stops every thread at exit, and its tracer now and then
    # crashes doing so ("Tracer caught signal"), after the test itself passed. Only when that crash is the whole story is
    # each such test run again, up to three times; any other failure stands.
    local temp=build/$preset/Testing/Temporary failed crashed
    failed=$(grep -c . "$temp/LastTestsFailed.log" 2>/dev/null) || true
    crashed=$(grep -c "^Tracer caught signal" "$temp/LastTest.log" 2>/dev/null) || true
    ((${failed:-0} > 0 && ${failed:-0} == ${crashed:-0})) || return 1
    echo "The leak check's tracer crashed in $failed passing test(s); running them again."
    ctest --preset "$preset" --rerun-failed --repeat until-pass:3 --output-on-failure "$@"
}
