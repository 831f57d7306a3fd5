#include "harness/standin/StandinServer.h"
#include "harness/standin/WebStandin.h"

#include "foundation/common/Shutdown.h"

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

// Serves on loopback until its standard input closes. The first lines name the ports: "tcp <port>" and "udp <port>",
// and with
// "--web <folder>" also "http <port>" for the remote configuration and the bundles in that folder.
int main(int argc, char** argv) {
    {
        Dravik::Standin::StandinServer server;
        std::printf("tcp %u\nudp %u\n", static_cast<unsigned>(server.TcpPort()),
                    static_cast<unsigned>(server.UdpPort()));
        std::unique_ptr<Dravik::Standin::WebStandin> web;
        if (argc == 3 && std::string(argv[1]) == "--web") {
            web = std::make_unique<Dravik::Standin::WebStandin>(argv[2]);
            std::printf("http %d\n", web->Port());
        }
        std::fflush(stdout);
        std::string line;
        while (std::getline(std::cin, line)) {
        }
    }
    Dravik::Shutdown::Run();
    return 0;
}
