#pragma once

#include "client/assets/remote/WebConfig.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

/// Downloads the remote configuration: the index, then every file it names, merged in the index's order.
namespace Dravik::ZQ::WebConfigLoader {

/// Called once, on the main thread: (`Ready`, record) or (`WebOpenError` or `Exception`, null).
using FinishHandler = std::function<void(WebConfig::StatusCode status, std::shared_ptr<WebConfig> webConfig)>;

/// Throws an ArgumentError "URL can't be empty" for an empty address; every later failure reaches the handler.
void Load(const std::string& webConfigIndexFileUrl, FinishHandler onLoadFinish);
/// The second stage alone. Throws "URL can't be empty" or "Files can't be empty".
void Load(const std::string& webConfigBaseUrl, const std::vector<std::string>& webConfigFiles,
          FinishHandler onLoadFinish);

} // namespace Dravik::ZQ::WebConfigLoader
