/*
 * Turns the command line into AppOptions, runs the application with them, and reports the outcome
 * as an exit status with a line on stderr for a failure. The default content folder is filled in
 * before parsing, so that --content replaces it. Help, the version and a bad option end the
 * program during parsing, before the game is started. Shutdown runs last, after Play has returned
 * and the Application is destroyed.
 */
#include "app/Application.h"
#include "app/FailureNotice.h"
#include "app/Modules.h"
#include "foundation/common/Shutdown.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;
using Dravik::ZQ::AppOptions;

/// The nearest folder "content" beside or above the program, which suits both a checkout and an unpacked release, or
/// the "share/zq/content" of an installed tree.
fs::path DefaultContentDir() {
    // Errors are collected here rather than thrown. If the link cannot be read, the path is empty,
    // the loop does not run, and the relative fallback below is used.
    std::error_code ignored;
    fs::path folder = fs::read_symlink("/proc/self/exe", ignored).parent_path();
    // Climbs until only the root is left, which is not searched itself. For /usr/bin/zq it looks
    // in /usr/bin first and then in /usr, where share/zq/content is found in an installed tree.
    for (; folder.has_relative_path(); folder = folder.parent_path()) {
        // In one folder a plain "content" wins over the installed layout, and either one wins over
        // whatever lies further up.
        for (const fs::path& content : {folder / "content", folder / "share" / "zq" / "content"}) {
            if (fs::is_directory(content, ignored))
                return content;
        }
    }
    // Relative to the working directory, and not checked: it may not exist.
    return "content";
}

/// Why `address` is no gateway, if it is not one: HOST:PORT, or a host alone, which takes the gateway's usual port. A
/// number alone names no host; whoever gives one means a port, and is told so rather than sent to a host by that name.
std::string WhyNoGateway(const std::string& address) {
    const auto isNumber = [](std::string_view text) {
        // The test for emptiness is needed because all_of is true of an empty range, which would
        // make no text at all a number.
        return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
    };
    const size_t colon = address.find(':');
    // Without a colon the position is npos, and the host is then the whole address.
    const std::string_view host = std::string_view(address).substr(0, colon);
    if (host.empty())
        return "\"" + address + "\" names no host; give the gateway as HOST:PORT, such as 127.0.0.1:13200";
    if (isNumber(host) && colon == std::string::npos)
        return "\"" + address + "\" is a port alone; give the gateway as HOST:PORT, such as 127.0.0.1:" + address;
    if (isNumber(host))
        return "\"" + std::string(host) + "\" is a number, not a host; give the gateway as HOST:PORT";
    if (colon == std::string::npos)
        return {};
    // Taken from the first colon on, so a second colon ends up in the port and is refused:
    // "host:1:2" gives the port "1:2".
    const std::string_view port = std::string_view(address).substr(colon + 1);
    int number = 0;
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
    // The digit test refuses an empty port and a sign, as in "host:-5". A number too large for an
    // int comes back as an error from from_chars, and one such as 70000 parses but fails the
    // range.
    if (!isNumber(port) || error != std::errc{} || end != port.data() + port.size() || number < 1 || number > 65535)
        return "\"" + std::string(port) + "\" is no port; give the gateway as HOST:PORT, with a port from 1 to 65535";
    return {};
}

// The options are bound by reference and written when the command line is parsed, so `options`
// must outlive the parse. A field whose option is not given keeps the value it had before.
void DefineOptions(CLI::App& command, AppOptions& options) {
    command.set_version_flag("--version", "zq " ZQ_VERSION);
    command.add_option("--data-dir", options.DataDir, "Keep settings, records and downloads here")->type_name("DIR");
    command.add_option("--content", options.ContentDir, "Read the game's content from here")->type_name("DIR");
    command.add_option("--scene", options.FirstScene, "Start in this scene")->type_name("NAME");
    command.add_option("--config-url", options.ConfigUrl, "Read the remote configuration from this index")
        ->type_name("URL");
    command.add_flag("--offscreen", options.Offscreen, "Run without a display or a sound device");
    command.add_option("--language", options.Language, "Show every text in this language from now on")
        ->check(CLI::IsMember({"zh", "en", "cn"}))
        ->type_name("zh|en|cn");
    command.add_flag("--training", options.IsTraining, "Go from the logo straight into a training fight against bots");
    command.add_flag("--tutorial", options.IsTutorial, "Go from the logo straight into the tutorial; leaving it quits");
    // Any path: the replay tells the player, in its popup, why one is no record it can play.
    command.add_option("--replay", options.ReplayFile, "Replay a match record; leaving the replay quits")
        ->type_name("FILE");
    command.add_flag("--handheld", options.Handheld,
                     "Play as on a phone or a tablet: the touch controls show, and the mouse stands for a finger");
    command.add_flag("--development", options.IsDevelopment, "Behave as a development build, with a fuller log");
    // CLI11 takes the text a validator returns as its error message and an empty one as consent,
    // which is what WhyNoGateway returns.
    command.add_option("--gateway", options.Gateway, "Sign in through this gateway instead of the configured ones")
        ->check(CLI::Validator(WhyNoGateway, ""))
        ->type_name("HOST:PORT");
    command
        .add_option("--auto-play", options.AutoPlayAccount,
                    "Sign in as ACCOUNT, made when it does not exist yet (password in ZQ_AUTO_PLAY_PASSWORD), join the "
                    "first party that invites, let a bot play one online match and quit; prints what it saw")
        ->type_name("ACCOUNT");
    // The range is checked only for a value that is given, so waiting for an invitation is chosen
    // by leaving the option out, not by passing 0.
    command
        .add_option("--auto-play-matches", options.AutoPlayMatches,
                    "With --auto-play: lead a party of one through N matches in a row, saying the memory after each")
        ->check(CLI::Range(1, 100000))
        ->type_name("N");

    const auto setSize = [&options](const std::pair<int, int>& size) {
        options.WindowSize = {size.first, size.second};
    };
    // "1920x1080" is split at the x into 1920 and 1080, and each number must lie within 64 to
    // 16384. The emptied description keeps the range out of the help text.
    command.add_option_function<std::pair<int, int>>("--window", setSize, "The window's size in pixels (1280x720)")
        ->delimiter('x')
        ->check(CLI::Range(64, 16384).description(""))
        ->type_name("WxH");
}

// Gives the exit status, and turns a std::exception that escapes the start or the run into a
// message and a failure status.
int Play(const AppOptions& options) {
    try {
        // The Application is a temporary and is destroyed at the end of this statement. The
        // reasons read below survive it because they are kept in statics, not in the application.
        Dravik::ZQ::Application(options).Run();
        if (const auto failure = Dravik::ZQ::FailureNotice::Reason()) {
            std::fprintf(stderr, "zq: %s\n", failure->c_str());
            return EXIT_FAILURE;
        }
        // Comes second, so a failure that was already told is printed once and not again as the
        // replay's.
        if (const auto failure = Dravik::ZQ::ReplayFailure(); failure && !options.ReplayFile.empty()) {
            std::fprintf(stderr, "zq: %s\n", failure->c_str());
            return EXIT_FAILURE;
        }
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zq: %s\n", error.what());
        return EXIT_FAILURE;
    }
}

} // namespace

int main(int argc, char** argv) {
    AppOptions options;
    // Has to precede the parse, or it would overwrite a folder given with --content.
    options.ContentDir = DefaultContentDir();

    CLI::App command("ZQ, a party battle game.", "zq");
    DefineOptions(command, options);
    // This macro returns from main by itself for help, the version or an error, with CLI11's own
    // exit code; neither Play nor the shutdown runs then.
    CLI11_PARSE(command, argc, argv);

    // The status is kept in a variable so that the shutdown can run between the end of the game
    // and the return, whether the run succeeded or failed.
    const int status = Play(options);
    Dravik::Shutdown::Run();
    return status;
}
