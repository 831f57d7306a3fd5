/*
 * Runs real requests against a local httplib server and checks bodies, status codes, progress and
 * the files left on disk. Serving keeps the server on a thread of its own for the length of a
 * test, and Fetch makes one request and returns its result. The last test covers the browser
 * launcher, which is replaced by a recorder.
 */
#include "engine/platform/HttpRequest.h"

#include "engine/platform/Browser.h"
#include "tests/support/main/TestPaths.h"

#include <gmock/gmock.h>
#include <httplib.h>
#include <openssl/pem.h>

#include <csignal>
#include <latch>

namespace Dravik::Engine {
namespace {

using httplib::Request;
using httplib::Response;
using testing::HasSubstr;

/// Runs a server on a free loopback port for as long as it lives.
class Serving {
public:
    // Binding happens here and not on the thread, so the port is known before any address is
    // built. The server is held by reference and must outlive this object.
    explicit Serving(httplib::Server& server) : _server(server), _port(server.bind_to_any_port("127.0.0.1")) {
        // A client that hangs up early would otherwise end the whole test process with a signal
        // when the server writes to the closed socket.
        std::signal(SIGPIPE, SIG_IGN);
        _thread = std::jthread([&server] { server.listen_after_bind(); });
        // Stopping a server that is not running yet has no effect, and the thread would then
        // listen forever.
        while (!server.is_running())
            std::this_thread::yield();
    }
    // Makes the listening call return. The thread joins itself when it is destroyed right
    // afterwards, and would wait without end if the server went on.
    ~Serving() { _server.stop(); }

    std::string Url(const std::string& path, const std::string& origin = "http://127.0.0.1") const {
        return origin + ":" + std::to_string(_port) + path;
    }

private:
    httplib::Server& _server;
    int _port;
    std::jthread _thread;
};

HttpResponse Fetch(HttpOptions options) {
    // The response is returned by value, as the request itself is gone at the end of this line.
    return HttpRequest(std::move(options)).Response();
}

void SayHello(const Request&, Response& response) {
    response.set_content("hello", "text/plain");
}

/// Promises 1000 bytes, sends a quarter, and hangs up after `beforeHangingUp`.
httplib::Server::Handler CutShort(std::function<void()> beforeHangingUp) {
    return [=](const Request&, Response& response) {
        response.set_content_provider(1000, "text/plain", [=](size_t, size_t, httplib::DataSink& sink) {
            sink.write(std::string(250, 'x').data(), 250);
            beforeHangingUp();
            // Returning false makes httplib drop the connection, so the client never gets the 750
            // bytes still promised.
            return false;
        });
    };
}

void WriteSelfSignedCertificate(const std::filesystem::path& file, const char* host) {
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
    const std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), &X509_free);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(host), -1, -1, 0);
    // Subject and issuer are the same, and the certificate is signed with its own key, so no
    // authority vouches for it.
    X509_set_issuer_name(certificate.get(), name);
    // Valid from an hour ago to an hour from now, which leaves room for a clock that is slightly
    // off.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_set_pubkey(certificate.get(), key.get());
    X509_sign(certificate.get(), key.get(), EVP_sha256());

    const std::unique_ptr<BIO, decltype(&BIO_free)> out(BIO_new_file(file.c_str(), "w"), &BIO_free);
    // Certificate and key share one file, because the server below is given the same path for
    // both. The key is written without a password.
    PEM_write_bio_X509(out.get(), certificate.get());
    PEM_write_bio_PrivateKey(out.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr);
}

TEST(HttpRequest, GetsPostsAndDownloads) {
    httplib::Server server;
    server.Get("/hello", SayHello);
    server.Get("/moved", [](const Request&, Response& response) { response.set_redirect("/hello"); });
    server.Post("/echo", [](const Request& request, Response& response) {
        response.set_content(request.get_header_value("Content-Type") + "|" + request.body, "text/plain");
    });
    const Serving serving(server);
    // The length is given explicitly, or the string would end at its zero byte.
    const std::string binary("a\0b", 3);

    EXPECT_EQ(Fetch({.Url = serving.Url("/moved")}).Body, "hello");
    // Nothing stands before the bar, so no content type is made up when the caller gives none.
    EXPECT_EQ(Fetch({.Url = serving.Url("/echo"), .Body = binary}).Body, "|" + binary);
    // An empty body still makes this a POST, the only method the server answers at /echo.
    EXPECT_EQ(Fetch({.Url = serving.Url("/echo"), .Body = "", .Headers = {"Content-Type: a/b"}}).Body, "a/b|");

    const Testing::TempDir cache;
    // The folder "sub" does not exist yet; the download creates it.
    const HttpRequest download({.Url = serving.Url("/hello"), .SaveAs = cache.Path() / "sub/file"});
    EXPECT_EQ(download.Response().Status, 200);
    EXPECT_EQ(download.Progress(), 1);
    EXPECT_EQ(std::filesystem::file_size(cache.Path() / "sub/file"), 5u);
}

TEST(HttpRequest, FailuresLeaveNoFile) {
    httplib::Server server;
    server.Get("/cut", CutShort([] {}));
    server.Get("/local", [](const Request&, Response& response) { response.set_redirect("file:///etc/passwd"); });
    const Serving serving(server);
    const Testing::TempDir cache;

    // The status is that of the last answer received, and 0 if there was none. A reply cut short
    // keeps its 200 and still counts as failed, and a redirect to a local file is not followed, so
    // its 302 remains.
    const std::pair<std::string, int> failures[] = {
        {serving.Url("/missing"), 404}, {serving.Url("/cut"), 200}, {serving.Url("/local"), 302},
        {"http://127.0.0.1:1/", 0},     {"file:///etc/passwd", 0},  {"", 0},
    };
    for (const auto& [url, status] : failures) {
        SCOPED_TRACE(url);
        const HttpResponse response = Fetch({.Url = url, .SaveAs = cache.Path() / "file"});
        EXPECT_FALSE(response.Succeeded());
        EXPECT_EQ(response.Status, status);
        EXPECT_TRUE(std::filesystem::is_empty(cache.Path()));
    }
}

TEST(HttpRequest, ReportsProgressAndIsAbortedWithItsOwner) {
    std::latch aborted(1);
    httplib::Server server;
    // The latch holds the server in mid-reply after 250 bytes, so the request cannot finish by
    // itself.
    server.Get("/stalled", CutShort([&] { aborted.wait(); }));
    const Serving serving(server);
    const Testing::TempDir cache;
    {
        const HttpRequest request(
            {.Url = serving.Url("/stalled"), .SaveAs = cache.Path() / "file", .Patience = std::chrono::hours(1)});
        // Also stops if the request ends early; otherwise a failure would spin here forever.
        while (request.ReceivedBytes() < 250 && !request.IsDone())
            std::this_thread::yield();
        EXPECT_EQ(request.Progress(), 0.25f);
    }
    // Only now may the server go on, after the request has been destroyed. Waiting for the reply
    // in its destructor would therefore hang the test. The release must also come before the
    // server is stopped, which waits for its handlers.
    aborted.count_down();
    EXPECT_TRUE(std::filesystem::is_empty(cache.Path()));
}

TEST(HttpRequest, RefusesAnUntrustedCertificateAndOneForAnotherHost) {
    const Testing::TempDir folder;
    const auto pem = folder.Path() / "server.pem";
    WriteSelfSignedCertificate(pem, "localhost");
    httplib::SSLServer server(pem.c_str(), pem.c_str());
    server.Get("/", SayHello);
    const Serving serving(server);
    const std::string url = serving.Url("/", "https://localhost");

    // The certificate is accepted when it is trusted explicitly and the host matches its name.
    EXPECT_EQ(Fetch({.Url = url, .TrustedCertificates = pem}).Body, "hello");
    EXPECT_THAT(Fetch({.Url = url}).Error, HasSubstr("certificate"));
    // Trusted again, but the address is not the name the certificate was made for.
    EXPECT_THAT(Fetch({.Url = serving.Url("/", "https://127.0.0.1"), .TrustedCertificates = pem}).Error,
                HasSubstr("certificate"));
}

TEST(Browser, OpensOnlyWebAddresses) {
    std::vector<std::string> opened;
    Browser::SetLauncher([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // Refused are another scheme, something that looks like an option, an address with a space and
    // an empty one. Characters such as ? and & pass through unchanged.
    for (const char* url : {"file:///bin/sh", "--help", "https://a.test/ --flag", "", "https://a.test/?b=1&c=2"})
        Browser::Open(url);
    // The recorder refers to the local list, so it is taken out before that list goes.
    Browser::SetLauncher({});

    EXPECT_THAT(opened, testing::ElementsAre("https://a.test/?b=1&c=2"));
}

} // namespace
} // namespace Dravik::Engine
