/*
 * Forks and executes the game with its standard output and error joined in one pipe, which a
 * reader thread splits into lines under a mutex until the pipe ends. `_pid` records whether there
 * is still a child to reap: it goes back to -1 as soon as `waitpid` has collected it, so that no
 * later call signals a number that may by then belong to another process.
 */
#include "tests/support/e2e/GameProcess.h"

#include "tests/support/main/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <sys/wait.h>
#include <unistd.h>

namespace Dravik::Testing {

GameProcess::GameProcess(const std::filesystem::path& dataDir, std::vector<std::string> options,
                         Environment environment, const std::string& display) {
    int output[2];
    EXPECT_EQ(pipe(output), 0);
    const std::string program = ProgramPath("zq").string();
    std::vector<std::string> arguments{program, "--data-dir", dataDir.string(), "--content", ContentDir().string()};
    if (display.empty())
        arguments.emplace_back("--offscreen");
    else
        environment.emplace_back("DISPLAY", display);
    arguments.insert(arguments.end(), options.begin(), options.end());
    // Everything the child needs is made before the fork: the test's threads may hold the allocator's lock.
    std::vector<char*> argv;
    // The pointers lead into the strings of `arguments`, which must not change from here until the
    // `execve`.
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable) {
        // An inherited variable gives way to a given one of the same name: with display ":5", the
        // test's own DISPLAY is left out and DISPLAY=:5 is added below.
        const std::string_view name = std::string_view(*variable).substr(0, std::string_view(*variable).find('='));
        if (std::ranges::none_of(environment, [name](const auto& given) { return given.first == name; }))
            variables.emplace_back(*variable);
    }
    for (const auto& [name, value] : environment)
        variables.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    _pid = fork();
    if (_pid == 0) {
        dup2(output[1], STDOUT_FILENO);
        dup2(output[1], STDERR_FILENO);
        // Nothing else of the test's is held open, such as the input of a stand-in that waits for its end.
        close_range(3, ~0U, 0);
        execve(program.c_str(), argv.data(), envp.data());
        // Reached only if `execve` fails. `_exit` skips the exit handlers and buffered output that
        // the child copied from the test.
        _exit(127);
    }
    // While the parent held this end open, the reader would never see the end of the pipe and the
    // join in the destructor would hang.
    close(output[1]);
    _reader = std::thread([this, input = output[0]] { Read(input); });
}

GameProcess::~GameProcess() {
    if (!HasEnded()) {
        // Asked to close as its window would be; one that does not within half a minute is ended.
        kill(_pid, SIGTERM);
        // A frozen process does not act on SIGTERM while it is stopped, so it takes the whole half
        // minute; SIGKILL ends a stopped process too.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!HasEnded() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!HasEnded()) {
            kill(_pid, SIGKILL);
            waitpid(_pid, &_status, 0);
            _pid = -1;
        }
    }
    if (_reader.joinable())
        _reader.join();
}

void GameProcess::Read(int output) {
    std::FILE* lines = fdopen(output, "r");
    std::string line;
    for (int c = std::fgetc(lines); c != EOF; c = std::fgetc(lines)) {
        // A line is published only at its newline, so `Lines` never returns a half-printed one;
        // text after the last newline is dropped.
        if (c != '\n') {
            line.push_back(static_cast<char>(c));
            continue;
        }
        const std::lock_guard lock(_mutex);
        _lines.push_back(std::move(line));
        line.clear();
    }
    std::fclose(lines);
}

std::vector<std::string> GameProcess::Lines(std::string_view prefix) const {
    const std::lock_guard lock(_mutex);
    std::vector<std::string> found;
    for (const std::string& line : _lines) {
        if (line.starts_with(prefix))
            found.push_back(line.substr(prefix.size()));
    }
    return found;
}

void GameProcess::Kill() {
    if (HasEnded())
        return;
    kill(_pid, SIGKILL);
    waitpid(_pid, &_status, 0);
    _pid = -1;
}

void GameProcess::Freeze() {
    if (!HasEnded())
        kill(_pid, SIGSTOP);
}

bool GameProcess::HasEnded() {
    if (_pid <= 0)
        return true;
    // Gives 0 while the child runs. Once it has ended, this call reaps it and stores the raw wait
    // status, in which an exit with 127 reads as 32512 on Linux.
    if (waitpid(_pid, &_status, WNOHANG) != _pid)
        return false;
    _pid = -1;
    return true;
}

} // namespace Dravik::Testing
