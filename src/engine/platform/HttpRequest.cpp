/*
 * Runs one HTTP transfer on a worker thread through libcurl. The constructor starts the worker,
 * whose `Transfer` sets up the handles, pumps them until the end or a stop request, and sends the
 * received bytes to memory or to an `AtomicFile`. Failures travel as exceptions up to the worker's
 * lambda, which stores their text in the response. The done flag is set last; `Response` waits for
 * it, while `Progress` can read the byte counters at any time.
 */
#include "engine/platform/HttpRequest.h"

#include "engine/platform/AtomicFile.h"
#include "foundation/common/Errors.h"

#include <curl/curl.h>
#include <fmt/format.h>
#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <mutex>

namespace Dravik::Engine {
namespace {

constexpr long kMaxRedirects = 10;
constexpr int kPollMilliseconds = 1000;
constexpr int kFirstErrorStatus = 400;
// 268,435,456 bytes. Bodies saved to a file are not held to it.
constexpr size_t kMaxBodyInMemory = 256 << 20;

bool HasScheme(const std::string& url, std::string_view scheme) {
    return strncasecmp(url.c_str(), scheme.data(), scheme.size()) == 0;
}

/// A proxy cannot reach this machine's own servers.
std::string HostsWithoutProxy() {
    const char* hosts = std::getenv("no_proxy");
    if (!hosts)
        hosts = std::getenv("NO_PROXY");
    // libcurl takes "*" as "no proxy for any host" only when it stands alone, so it must not be
    // joined to the list below.
    if (hosts && std::string_view(hosts) == "*")
        return hosts;
    return fmt::format("localhost,127.0.0.1,::1,{}", hosts ? hosts : "");
}

} // namespace

/// The worker thread's side of a request. Every failure is an exception.
class HttpRequest::Transfer {
public:
    Transfer(HttpRequest& request, const HttpOptions& options) : _request(request) {
        if (!HasScheme(options.Url, "http://") && !HasScheme(options.Url, "https://"))
            throw IoError("Not an HTTP or HTTPS address");
        if (!_easy || !_multi)
            throw IoError("The HTTP library did not start");
        if (!options.SaveAs.empty())
            _file.emplace(options.SaveAs);
        SetUpConnection(options);
        SetUpMessage(options);
        // The last step, because the destructor does not run when a constructor throws: any
        // failure above leaves nothing to detach.
        curl_multi_add_handle(_multi.get(), _easy.get());
    }

    ~Transfer() { curl_multi_remove_handle(_multi.get(), _easy.get()); }

    void Run(const std::stop_token& stop) {
        const CURLcode result = Pump(stop);
        long status = 0;
        curl_easy_getinfo(_easy.get(), CURLINFO_RESPONSE_CODE, &status);
        // Stored before the checks, so a failed request still shows its status; it is 0 if no
        // response came.
        _request._response.Status = static_cast<int>(status);

        // Comes first, since libcurl itself would only report that writing failed, not why.
        if (_receiveError)
            std::rethrow_exception(_receiveError);
        if (result != CURLE_OK)
            throw IoError(_errorText[0] != '\0' ? _errorText : curl_easy_strerror(result));
        // Thrown before `Commit`, so an error page never replaces the file at `SaveAs`.
        if (status >= kFirstErrorStatus)
            throw IoError(fmt::format("HTTP status {}", status));
        if (_file)
            _file->Commit();
    }

private:
    template <class Value>
    void Set(CURLoption option, Value value) {
        if (const CURLcode result = curl_easy_setopt(_easy.get(), option, value); result != CURLE_OK)
            throw IoError(curl_easy_strerror(result));
    }

    void SetUpConnection(const HttpOptions& options) {
        Set(CURLOPT_URL, options.Url.c_str());
        // A request that starts on https cannot be redirected to plain http.
        Set(CURLOPT_REDIR_PROTOCOLS_STR, HasScheme(options.Url, "https://") ? "https" : "http,https");
        Set(CURLOPT_FOLLOWLOCATION, 1L);
        Set(CURLOPT_MAXREDIRS, kMaxRedirects);
        // Keeps libcurl from using signals for timeouts, which does not work in a program with
        // several threads.
        Set(CURLOPT_NOSIGNAL, 1L);
        Set(CURLOPT_NOPROXY, HostsWithoutProxy().c_str());
        Set(CURLOPT_CONNECTTIMEOUT, static_cast<long>(options.Patience.count()));
        // Together with the limit of one byte per second this ends a stalled transfer: with a
        // patience of 30, after 30 seconds below that speed. A slow but steady download may take
        // as long as it needs.
        Set(CURLOPT_LOW_SPEED_TIME, static_cast<long>(options.Patience.count()));
        Set(CURLOPT_LOW_SPEED_LIMIT, 1L);
        Set(CURLOPT_ERRORBUFFER, _errorText);
        if (!options.TrustedCertificates.empty()) {
            Set(CURLOPT_CAINFO, options.TrustedCertificates.c_str());
            // Leaves the given file as the only source of certificates, without the default
            // directory.
            Set(CURLOPT_CAPATH, nullptr);
        }
    }

    void SetUpMessage(const HttpOptions& options) {
        if (options.Body) {
            // With the size given, the body may hold zero bytes. libcurl does not copy it; it
            // stays alive in the options that the worker's lambda owns.
            Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(options.Body->size()));
            Set(CURLOPT_POSTFIELDS, options.Body->data());
        }
        // Left alone, the library would declare every body to be a form.
        AddHeader("Content-Type:");
        for (const std::string& header : options.Headers)
            AddHeader(header);
        Set(CURLOPT_HTTPHEADER, _headers.get());
        Set(CURLOPT_WRITEFUNCTION, &Transfer::OnData);
        Set(CURLOPT_WRITEDATA, this);
    }

    void AddHeader(const std::string& header) {
        // A line break would end this header early and make the rest a header of its own.
        if (header.find_first_of("\r\n") != std::string::npos)
            throw ArgumentError("A header holds a line break");
        // Appending returns the head of the same list, so ownership is released first; otherwise
        // `reset` would free the list it is given.
        _headers.reset(curl_slist_append(_headers.release(), header.c_str()));
    }

    CURLcode Pump(const std::stop_token& stop) {
        // Cuts a running poll short from the stopping thread. It is unregistered when `Pump`
        // returns, before the handle is destroyed.
        const std::stop_callback wake(stop, [this] { curl_multi_wakeup(_multi.get()); });
        while (!stop.stop_requested()) {
            int count = 0;
            if (curl_multi_perform(_multi.get(), &count) != CURLM_OK)
                break;
            // Only one transfer is attached, so the first message carries its result.
            if (const CURLMsg* message = curl_multi_info_read(_multi.get(), &count))
                return message->data.result;
            curl_multi_poll(_multi.get(), nullptr, 0, kPollMilliseconds, nullptr);
        }
        // A stop counts as a failure, so `Run` throws and the file is not committed.
        return CURLE_ABORTED_BY_CALLBACK;
    }

    // Called from C code, which exceptions must not cross: the error is kept for `Run`, and
    // returning less than `size` makes libcurl abort. The unnamed parameter is always 1, so `size`
    // is the byte count.
    static size_t OnData(char* data, size_t, size_t size, void* context) {
        auto& transfer = *static_cast<Transfer*>(context);
        try {
            transfer.Receive({data, size});
            return size;
        } catch (const std::exception&) {
            transfer._receiveError = std::current_exception();
            return 0;
        }
    }

    void Receive(std::string_view bytes) {
        if (_file)
            _file->Write(bytes);
        else if (_request._response.Body.size() + bytes.size() > kMaxBodyInMemory)
            throw IoError("The response is too large");
        else
            _request._response.Body += bytes;

        curl_off_t length = 0;
        curl_easy_getinfo(_easy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        // libcurl gives -1 for an unknown length; it becomes 0, which `Progress` reads as unknown.
        _request._expectedBytes = static_cast<uint64_t>(std::max<curl_off_t>(length, 0));
        _request._receivedBytes += bytes.size();
    }

    // Members are destroyed from the bottom up: the easy handle goes before the header list it
    // points to.
    HttpRequest& _request;
    std::optional<AtomicFile> _file;
    std::exception_ptr _receiveError;
    char _errorText[CURL_ERROR_SIZE] = {};
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> _headers{nullptr, &curl_slist_free_all};
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> _multi{curl_multi_init(), &curl_multi_cleanup};
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> _easy{curl_easy_init(), &curl_easy_cleanup};
};

HttpRequest::HttpRequest(HttpOptions options) {
    static std::once_flag started;
    // Done before the worker starts, and once for all requests.
    std::call_once(started, curl_global_init, CURL_GLOBAL_DEFAULT);

    _worker = std::jthread([this, options = std::move(options)](const std::stop_token& stop) {
        try {
            // The temporary is gone by the end of this statement, so an uncommitted draft is
            // cleaned up before the request counts as done.
            Transfer(*this, options).Run(stop);
        } catch (const std::exception& error) {
            _response.Error = error.what();
        }
        // Set after the last write to the response, since readers take it as the sign that the
        // response is complete.
        _isDone = true;
        _isDone.notify_all();
    });
}

float HttpRequest::Progress() const {
    if (IsDone() && _response.Succeeded())
        return 1;
    const uint64_t expected = _expectedBytes;
    // 50 of 200 bytes give 0.25. Without a known length it stays 0 until success; a failed request
    // keeps its last value.
    return expected == 0 ? 0 : std::min(static_cast<float>(_receivedBytes) / static_cast<float>(expected), 1.0f);
}

const HttpResponse& HttpRequest::Response() const {
    // Blocks until the worker has finished, whether it succeeded or not; after that it returns at
    // once.
    _isDone.wait(false);
    return _response;
}

} // namespace Dravik::Engine
