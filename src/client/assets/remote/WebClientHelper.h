#pragma once

#include "client/host/ClientNames.h"

#include <functional>
#include <string>

namespace Dravik::ZQ {

/// The outcome of an HTTP exchange: `OK`, `NetworkError`, or the status number of any other answer.
enum class HttpResult : int { NetworkError = -1, OK = 0, NoContent = 204, NotFound = 404, Exception = 600 };

/// HTTP and HTTPS only, with the certificate checks of the platform; any other address is a `NetworkError`. Each
/// exchange runs as a routine on the host and calls back on the main thread.
namespace WebClientHelper {

using ResponseHandler = std::function<void(HttpResult result, const std::string& text)>;

/// Sends nothing and never calls back when there is no host.
void Get(std::string url, ResponseHandler onResponse);
/// The body is the text as it stands; no content type is set.
void Post(std::string url, std::string postData, ResponseHandler onResponse);

} // namespace WebClientHelper

} // namespace Dravik::ZQ
