#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Dravik::Engine {

struct HttpOptions {
    /// Only http and https are spoken. Redirects are followed, but never from https to http.
    std::string Url;
    /// Makes the request a POST.
    std::optional<std::string> Body{};
    /// Each as "Name: value".
    std::vector<std::string> Headers{};
    /// Streams the response into this file, which appears only once it is whole.
    std::filesystem::path SaveAs{};
    /// Certificates are always checked: against this PEM file when one is named, else against the system's.
    std::filesystem::path TrustedCertificates{};
    /// How long connecting may take, and how long a transfer may stand still.
    std::chrono::seconds Patience{20};
};

struct HttpResponse {
    /// Zero when no answer came.
    int Status = 0;
    /// Empty when the response was saved to a file.
    std::string Body;
    /// Says why the exchange failed. A status of 400 or above is a failure.
    std::string Error;

    bool Succeeded() const { return Error.empty(); }
};

/// One exchange, running in the background from construction on. The owner polls it, so no callback can outlive its
/// receiver; destroying an unfinished request aborts it.
class HttpRequest {
public:
    explicit HttpRequest(HttpOptions options);

    bool IsDone() const { return _isDone; }
    uint64_t ReceivedBytes() const { return _receivedBytes; }
    /// From 0 to 1; stays at 0 until the end when the server names no length.
    float Progress() const;

    /// Blocks until the request is done.
    const HttpResponse& Response() const;

private:
    class Transfer;

    HttpResponse _response;
    std::atomic<uint64_t> _receivedBytes = 0;
    std::atomic<uint64_t> _expectedBytes = 0;
    std::atomic<bool> _isDone = false;
    std::jthread _worker;
};

} // namespace Dravik::Engine
