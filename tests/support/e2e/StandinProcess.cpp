/*
 * Starts a helper program as a child process joined to the test by two pipes, and controls it
 * through them until it ends. The constructor blocks on the child's output until the awaited line
 * or the end of the output, picking up the ports on the way; after that, Say writes to the child's
 * input. Stop and Kill both close that input, reap the child and then bind its gateway port, so
 * whichever runs first does the work and the other returns at once.
 */
#include "tests/support/e2e/StandinProcess.h"

#include "tests/support/main/TestPaths.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Dravik::Testing {

StandinProcess::StandinProcess(const std::filesystem::path& dataDir, int gatewayPort, std::vector<std::string> options)
    : StandinProcess(
          [&] {
              std::vector<std::string> arguments{"--data-dir",     dataDir.string(),
                                                 "--gateway-port", std::to_string(gatewayPort),
                                                 "--content",      ContentDir().string()};
              arguments.insert(arguments.end(), options.begin(), options.end());
              return arguments;
          }(),
          "gateway") {}

StandinProcess StandinProcess::ServingWeb(const std::filesystem::path& folder) {
    return StandinProcess({"--web", folder.string()}, "http");
}

StandinProcess::StandinProcess(std::vector<std::string> arguments, std::string_view last) {
    int input[2];
    int output[2];
    EXPECT_EQ(pipe(input), 0);
    EXPECT_EQ(pipe(output), 0);
    arguments.insert(arguments.begin(), ProgramPath("zq-standin").string());
    _pid = fork();
    if (_pid == 0) {
        dup2(input[0], STDIN_FILENO);
        dup2(output[1], STDOUT_FILENO);
        // Without this the child would hold a write end of its own input and never read the end of
        // file that Stop relies on.
        close(input[1]);
        close(output[0]);
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv fails. The child's output closes with it, so the parent's read
        // loop ends and the ports stay 0; _exit skips the exit handlers inherited from the test
        // process.
        _exit(127);
    }
    close(input[0]);
    // With the parent's copy of the write end gone, the death of the child ends the fgets loop
    // below instead of leaving it blocked.
    close(output[1]);
    _input = input[1];
    std::FILE* lines = fdopen(output[0], "r");
    char line[128];
    while (std::fgets(line, sizeof line, lines)) {
        // A line that does not match leaves the field as it was: "http 8080" sets only _httpPort.
        std::sscanf(line, "gateway %d", &_gatewayPort);
        std::sscanf(line, "http %d", &_httpPort);
        if (std::string_view(line).starts_with(last))
            break;
    }
    std::fclose(lines);
}

StandinProcess::~StandinProcess() {
    Stop();
    if (_portHold >= 0)
        close(_portHold);
}

std::string StandinProcess::Url(std::string_view path) const {
    return fmt::format("http://127.0.0.1:{}/{}", _httpPort, path);
}

void StandinProcess::Say(std::string_view line) const {
    const std::string text = std::string(line) + "\n";
    EXPECT_EQ(write(_input, text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

void StandinProcess::Stop() {
    if (_pid <= 0)
        return;
    close(_input);
    Wait();
    HoldPort();
}

void StandinProcess::Kill() {
    if (_pid <= 0)
        return;
    kill(_pid, SIGKILL);
    close(_input);
    Wait();
    HoldPort();
}

void StandinProcess::Wait() {
    int status = 0;
    waitpid(_pid, &status, 0);
    _pid = -1;
}

void StandinProcess::HoldPort() {
    if (_gatewayPort <= 0 || _portHold >= 0)
        return;
    _portHold = socket(AF_INET, SOCK_STREAM, 0);
    // The stand-in's acceptor reuses addresses as well, and sockets that both do may share a port none listens on.
    const int reuse = 1;
    setsockopt(_portHold, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(_gatewayPort));
    if (bind(_portHold, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // Back to -1, so that the destructor does not close the descriptor again.
        close(_portHold);
        _portHold = -1;
    }
}

} // namespace Dravik::Testing
