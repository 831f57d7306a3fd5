/*
 * Answers HTTP requests on a loopback port, with files read afresh from one folder for each
 * request. A path is checked before it is opened, and JSON files get their placeholder filled in
 * from the port, which is settled before the listening thread starts. The constructor returns once
 * the server runs; the destructor stops it, which lets that thread end and be joined.
 */
#include "harness/standin/WebStandin.h"

#include "harness/standin/LogCollector.h"

#include <httplib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace Dravik::Standin {
namespace {

namespace fs = std::filesystem;

// The path has to be normalized first: a/../b becomes b and passes, while ../b keeps its dots and
// fails. An absolute path is refused because joining it to the folder would drop the folder.
bool StaysInside(const fs::path& path) {
    return path.is_relative() && std::ranges::none_of(path, [](const fs::path& part) { return part == ".."; });
}

std::string Replaced(std::string text, std::string_view from, std::string_view to) {
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text isn't replaced again. The searched text must not be empty, or the loop would not end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

} // namespace

struct WebStandin::Server {
    fs::path Folder;
    httplib::Server Http;
    int Port = 0;
    // Declared last, so that it is joined before Http is destroyed.
    std::jthread Thread;
};

WebStandin::WebStandin(fs::path folder, LogCollector* collector, int port) : _server(std::make_unique<Server>()) {
    Server& server = *_server;
    server.Folder = std::move(folder);
    if (collector) {
        // The collector is held by plain pointer, so it has to outlive this server.
        server.Http.Post(LogCollector::kPath,
                         [collector](const httplib::Request& request, httplib::Response& response) {
                             const bool accepted = collector->Receive(request.body);
                             response.status = accepted ? 200 : 400;
                             response.set_content(accepted ? "OK" : "not an event entry", "text/plain");
                         });
    }
    server.Http.Get(".*", [&server, this](const httplib::Request& request, httplib::Response& response) {
        const fs::path relative = fs::path(request.path.substr(1)).lexically_normal();
        std::error_code ignored;
        if (!StaysInside(relative) || !fs::is_regular_file(server.Folder / relative, ignored)) {
            // The geolocation service's answer, unless the folder has one of its own: loopback is nowhere.
            if (request.path == "/geo") {
                response.set_content(R"({"ip": ")" + request.remote_addr + R"(", "country": "ZZ"})",
                                     "application/json");
                return;
            }
            response.status = 404;
            return;
        }
        std::ifstream file(server.Folder / relative, std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        std::string content = std::move(bytes).str();
        if (relative.extension() == ".json")
            content = Replaced(std::move(content), "{origin}", Origin());
        response.set_content(content,
                             relative.extension() == ".json" ? "application/json" : "application/octet-stream");
    });
    if (port == 0)
        server.Port = server.Http.bind_to_any_port("127.0.0.1");
    else if (server.Http.bind_to_port("127.0.0.1", port))
        server.Port = port;
    else
        throw std::runtime_error("The web port " + std::to_string(port) + " is taken");
    server.Thread = std::jthread([&server] { server.Http.listen_after_bind(); });
    // Without this wait a quick destructor could call stop before the server runs, when it has no
    // effect, and then join a thread that goes on listening.
    while (!server.Http.is_running())
        std::this_thread::yield();
}

WebStandin::~WebStandin() {
    _server->Http.stop();
}

int WebStandin::Port() const {
    return _server->Port;
}

std::string WebStandin::Origin() const {
    return "http://127.0.0.1:" + std::to_string(_server->Port);
}

} // namespace Dravik::Standin
