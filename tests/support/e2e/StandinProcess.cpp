#include "tests/support/e2e/StandinProcess.h"

#include "tests/support/main/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace Dravik::Testing {

StandinProcess::StandinProcess(const std::filesystem::path& dataDir, int gatewayPort,
                               std::vector<std::string> options) {
    int input[2];
    int output[2];
    EXPECT_EQ(pipe(input), 0);
    EXPECT_EQ(pipe(output), 0);
    const std::string program = ProgramPath("zq-standin").string();
    const std::string port = std::to_string(gatewayPort);
    const std::string content = ContentDir().string();
    _pid = fork();
    if (_pid == 0) {
        dup2(input[0], STDIN_FILENO);
        dup2(output[1], STDOUT_FILENO);
        close(input[1]);
        close(output[0]);
        std::vector<std::string> arguments{program, "--data-dir", dataDir.string(), "--gateway-port",
                                           port,    "--content",  content};
        arguments.insert(arguments.end(), options.begin(), options.end());
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(input[0]);
    close(output[1]);
    _input = input[1];
    std::FILE* lines = fdopen(output[0], "r");
    char line[128];
    while (_gatewayPort == 0 && std::fgets(line, sizeof line, lines))
        std::sscanf(line, "gateway %d", &_gatewayPort);
    std::fclose(lines);
}

StandinProcess::~StandinProcess() {
    Stop();
}

void StandinProcess::Say(std::string_view line) const {
    const std::string text = std::string(line) + "\n";
    EXPECT_EQ(write(_input, text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

void StandinProcess::Stop() {
    if (_pid <= 0)
        return;
    close(_input);
    int status = 0;
    waitpid(_pid, &status, 0);
    _pid = -1;
}

} // namespace Dravik::Testing
