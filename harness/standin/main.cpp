#include "harness/standin/StandinServer.h"

#include "foundation/common/Shutdown.h"

#include <cstdio>
#include <iostream>
#include <string>

// Serves on loopback until its standard input closes. The first lines name the ports: "tcp <port>".
int main() {
    {
        Dravik::Standin::StandinServer server;
        std::printf("tcp %u\n", static_cast<unsigned>(server.TcpPort()));
        std::fflush(stdout);
        std::string line;
        while (std::getline(std::cin, line)) {
        }
    }
    Dravik::Shutdown::Run();
    return 0;
}
