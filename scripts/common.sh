# Shared by play.sh, test.sh and .ci/run, which run it from the repository's root.

# Installs those of the given packages, by default those of scripts/packages.txt, that the machine lacks. A name such as
# zlib1g-dev:arm64 is the package of another architecture, which is added to dpkg first.
install_packages() {
    if ! command -v dpkg-query >/dev/null; then
        echo "This is not a Debian system: install the counterparts of scripts/packages.txt yourself." >&2
        return
    fi
    local package missing=() as_root=() architecture
    for package in ${*:-$(grep -v '^#' scripts/packages.txt)}; do
        [[ $(dpkg-query -W -f='${db:Status-Status}\n' "$package" 2>/dev/null) == installed* ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    echo "Installing: ${missing[*]}"
    if ((EUID != 0)); then
        echo "This goes through sudo, which may ask for your password."
        as_root=(sudo)
    fi
    for architecture in $(printf '%s\n' "${missing[@]}" | sed -n 's/.*:\([a-z0-9]*\)$/\1/p' | sort -u); do
        dpkg --print-foreign-architectures | grep -qx "$architecture" || "${as_root[@]}" dpkg --add-architecture "$architecture"
    done
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET...]: with ZQ_JOBS jobs at a time, by default one per processor; a shared machine sets fewer.
build() {
    local preset=$1
    shift
    [[ -f build/$preset/build.ninja ]] || cmake --preset "$preset" --log-level=WARNING
    cmake --build --preset "$preset" --parallel "${ZQ_JOBS:-$(nproc)}" ${1:+--target "$@"}
}

# only_tracer_crashes PRESET: whether every test that failed in the last ctest run had passed all its checks
# ("[  PASSED  ]", no sanitizer report) and failed only because the leak check's tracer crashed at exit.
only_tracer_crashes() {
    awk '
        /^[0-9]+\/[0-9]+ Testing: / { passed = tracer = report = 0 }
        /^\[  PASSED  \]/ { passed = 1 }
        /^Tracer caught signal/ { tracer = 1 }
        /ERROR: [A-Za-z]+Sanitizer|runtime error:/ { report = 1 }
        /^Test Failed\./ { failed++; if (!passed || !tracer || report) other++ }
        END { exit !(failed > 0 && other == 0) }
    ' "build/$1/Testing/Temporary/LastTest.log" 2>/dev/null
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
    only_tracer_crashes "$preset" || return 1
    echo "The leak check's tracer crashed in passing tests; running them again."
    ctest --preset "$preset" --rerun-failed --repeat until-pass:3 --output-on-failure "$@" && return 0

    # On some machines the tracer crashes in the same test every time. When that is still the only failure, those
    # tests must pass once more with the leak check left out; every other check of the sanitizer stays on.
    only_tracer_crashes "$preset" || return 1
    echo "WARNING: the leak check's tracer crashes every time in these tests; they run once more without it:"
    sed 's/^/    /' "build/$preset/Testing/Temporary/LastTestsFailed.log"
    ASAN_OPTIONS=detect_leaks=0 ctest --preset "$preset" --rerun-failed --output-on-failure "$@"
}
