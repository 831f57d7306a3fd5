#include "client/assets/remote/WebClientHelper.h"

#include "client/host/Singleton.h"
#include "engine/platform/HttpRequest.h"
#include "foundation/logging/Log.h"

#include <memory>
#include <optional>

namespace Dravik::ZQ::WebClientHelper {
namespace {

constexpr int kStatusOk = 200;

Routine SendRequest(std::string url, std::optional<std::string> body, ResponseHandler onResponse) {
    const auto request = std::make_shared<HttpRequest>(HttpOptions{.Url = url, .Body = std::move(body)});
    const auto isDone = [request] { return request->IsDone(); };
    co_yield Wait::Until(isDone);

    const HttpResponse& response = request->Response();
    if (!response.Succeeded()) {
        if (onResponse)
            onResponse(HttpResult::NetworkError, response.Error);
        FuncError("Send " + url + " Network Error " + response.Error + ".");
    } else if (response.Status == kStatusOk) {
        if (onResponse)
            onResponse(HttpResult::OK, response.Body);
    } else {
        if (onResponse)
            onResponse(static_cast<HttpResult>(response.Status), response.Body);
        FuncError("Status {0}, URL : {1}, Content {2}", response.Status, url, response.Body);
    }
}

void Start(std::string url, std::optional<std::string> body, ResponseHandler onResponse) {
    if (const auto helper = Singleton<>::Helper())
        helper->StartRoutine(SendRequest(std::move(url), std::move(body), std::move(onResponse)));
}

} // namespace

void Get(std::string url, ResponseHandler onResponse) {
    Start(std::move(url), std::nullopt, std::move(onResponse));
}

void Post(std::string url, std::string postData, ResponseHandler onResponse) {
    Start(std::move(url), std::move(postData), std::move(onResponse));
}

} // namespace Dravik::ZQ::WebClientHelper
