/*
 * Runs an HTTP server on a thread of its own and answers GET requests from maps that the test
 * fills meanwhile. One handler takes every path: it counts the request, then looks for a planned
 * failure, then for content, which goes out whole or cut off. The maps and counters are shared by
 * both sides, so each access holds the server's lock. The constructor returns once the server is
 * running, so a test can use its address at once.
 */
#include "tests/support/web/WebSite.h"

#include "tests/support/main/TestPaths.h"

#include <httplib.h>
#include <openssl/pem.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

namespace Dravik::Testing {
namespace {

// Puts the certificate and its private key into one PEM file, which is why the constructor passes
// the same path for both. The issuer is the subject itself, so no authority vouches for it.
void WriteSelfSignedCertificate(const std::filesystem::path& file) {
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
    const std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), &X509_free);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    X509_set_issuer_name(certificate.get(), name);
    // The validity starts an hour back and ends an hour ahead, so a clock that is slightly off
    // does not matter.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_set_pubkey(certificate.get(), key.get());
    X509_sign(certificate.get(), key.get(), EVP_sha256());
    const std::unique_ptr<BIO, decltype(&BIO_free)> out(BIO_new_file(file.c_str(), "w"), &BIO_free);
    PEM_write_bio_X509(out.get(), certificate.get());
    PEM_write_bio_PrivateKey(out.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr);
}

} // namespace

struct WebSite::Server {
    TempDir Folder;
    std::unique_ptr<httplib::Server> Http;
    std::string Origin;
    int Port = 0;
    std::jthread Thread;

    mutable std::mutex Lock;
    std::map<std::string, std::string> Files;
    std::map<std::string, int> Failures;
    std::set<std::string> Cut;
    std::map<std::string, int> Counts;
    int Total = 0;

    void Answer(const httplib::Request& request, httplib::Response& response) {
        // Drops the leading slash: a request for "/a/b.txt" looks up "a/b.txt", the form that Put
        // stores.
        const std::string path = request.path.substr(1);
        const std::lock_guard lock(Lock);
        // Counting comes before any answer is chosen, so failures and 404s count too.
        ++Counts[path];
        ++Total;
        // A planned failure wins over content and also works for a path that was never put.
        if (const auto failure = Failures.find(path); failure != Failures.end()) {
            response.status = failure->second;
            return;
        }
        const auto file = Files.find(path);
        if (file == Files.end()) {
            response.status = 404;
            return;
        }
        if (!Cut.contains(path))
            return response.set_content(file->second, "application/octet-stream");
        // The provider runs after this method has returned and released the lock, so it owns a
        // copy that a later Put cannot change.
        const std::string content = file->second;
        response.set_content_provider(content.size(), "application/octet-stream",
                                      [content](size_t, size_t, httplib::DataSink& sink) {
                                          // The response announces the full size, say 1000 bytes,
                                          // but 500 are written, and returning false makes httplib
                                          // drop the connection.
                                          sink.write(content.data(), content.size() / 2);
                                          return false;
                                      });
    }
};

WebSite::WebSite(Kind kind, int port) : _server(std::make_unique<Server>()) {
    // Writing to a connection that the client has closed raises SIGPIPE, which would end the whole
    // test process by default. The setting applies to the process and stays after the site is
    // gone.
    std::signal(SIGPIPE, SIG_IGN);
    if (kind == Kind::Secure) {
        const auto pem = _server->Folder.Path() / "site.pem";
        WriteSelfSignedCertificate(pem);
        _server->Http = std::make_unique<httplib::SSLServer>(pem.c_str(), pem.c_str());
        _server->Origin = "https://127.0.0.1";
    } else {
        _server->Http = std::make_unique<httplib::Server>();
        _server->Origin = "http://127.0.0.1";
    }
    Server& server = *_server;
    server.Http->Get(".*", [&server](const httplib::Request& request, httplib::Response& response) {
        server.Answer(request, response);
    });
    server.Port = port;
    // Binding happens here and not on the thread, so the port is known before Url needs it and a
    // taken port throws to the caller.
    if (port == 0)
        server.Port = server.Http->bind_to_any_port("127.0.0.1");
    else if (!server.Http->bind_to_port("127.0.0.1", port))
        throw std::runtime_error("The port " + std::to_string(port) + " is taken.");
    server.Thread = std::jthread([&server] { server.Http->listen_after_bind(); });
    // Waits for the loop to be up, so that stop() in the destructor finds a running server.
    while (!server.Http->is_running())
        std::this_thread::yield();
}

WebSite::~WebSite() {
    // Ends listen_after_bind; the thread joins on destruction and would otherwise wait forever.
    _server->Http->stop();
}

int WebSite::Port() const {
    return _server->Port;
}

std::string WebSite::Url(std::string_view path) const {
    return _server->Origin + ":" + std::to_string(_server->Port) + "/" + std::string(path);
}

void WebSite::Put(const std::string& path, std::string content) {
    const std::lock_guard lock(_server->Lock);
    _server->Files[path] = std::move(content);
}

void WebSite::PutFolder(const std::string& prefix, const std::string& folder) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream file(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        // With the prefix "v1", the file "img/a.png" below the folder is served as "v1/img/a.png".
        const std::string relative = entry.path().lexically_relative(folder).generic_string();
        Put(prefix.empty() ? relative : prefix + "/" + relative, std::move(bytes).str());
    }
}

void WebSite::FailWith(const std::string& path, int status) {
    const std::lock_guard lock(_server->Lock);
    _server->Failures[path] = status;
}

void WebSite::CutShort(const std::string& path) {
    const std::lock_guard lock(_server->Lock);
    _server->Cut.insert(path);
}

// Content and request counts stay as they are.
void WebSite::Heal() {
    const std::lock_guard lock(_server->Lock);
    _server->Failures.clear();
    _server->Cut.clear();
}

int WebSite::Requests(const std::string& path) const {
    const std::lock_guard lock(_server->Lock);
    // Looks up without inserting; a path that was never requested gives 0.
    const auto found = _server->Counts.find(path);
    return found == _server->Counts.end() ? 0 : found->second;
}

int WebSite::TotalRequests() const {
    const std::lock_guard lock(_server->Lock);
    return _server->Total;
}

} // namespace Dravik::Testing
