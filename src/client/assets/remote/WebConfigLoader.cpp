/*
 * Fetches an index, requests the files it lists without waiting for one before asking for the
 * next, and merges the answers into one `WebConfig`. The answers gather in a shared `Download`,
 * and the callback that completes the count runs the merge. Arrival order does not matter, because
 * the merge walks the requested list. Bad arguments in a direct call throw to the caller, while
 * exceptions inside the callbacks reach the handler as `Exception`.
 */
#include "client/assets/remote/WebConfigLoader.h"

#include "client/assets/remote/JsonHelper.h"
#include "client/assets/remote/WebClientHelper.h"
#include "foundation/common/Errors.h"
#include "foundation/logging/Log.h"
#include "foundation/text/FormatText.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <map>
#include <mutex>

namespace Dravik::ZQ::WebConfigLoader {
namespace {

using StatusCode = WebConfig::StatusCode;

struct Response {
    HttpResult Result;
    std::string Text;
};

/// The responses of one second stage, by file name; the last to arrive starts the merge.
struct Download {
    std::vector<std::string> Files;
    FinishHandler OnLoadFinish;
    std::mutex Lock;
    std::map<std::string, Response> Responses;
    // Counts answers, not map entries, so a name listed twice still reaches the size of `Files`:
    // two answers, one entry in `Responses`.
    std::atomic<size_t> Count = 0;
};

void Fail(const FinishHandler& onLoadFinish, const std::exception& error) {
    FuncException(FormatText("WebConfig Status {0}", EnumName(StatusCode::Exception)), error);
    onLoadFinish(StatusCode::Exception, nullptr);
}

void Merge(Download& download) {
    nlohmann::json merged = nlohmann::json::object();
    for (const std::string& name : download.Files) {
        const auto found = download.Responses.find(name);
        if (found == download.Responses.end())
            continue;
        const auto& [result, text] = found->second;
        // One failed file discards the whole result. The throw ends in `Fail`, so the handler gets
        // `Exception` although the message text says `WebOpenError`.
        if (result != HttpResult::OK)
            throw Error(FormatText("File : {0}, Status: {1}, HttpResult: {2}, Contnet : {3}", name,
                                   EnumName(StatusCode::WebOpenError), static_cast<int>(result), text));
        const nlohmann::json file = JsonHelper::Parse(text, "JObject");
        if (!file.is_object())
            throw Error(FormatText("Can't parse {0} to {1} because of {2}.", text, "JObject", "it is no object"));
        JsonHelper::Merge(merged, file);
        FuncInfo(name + " :\n" + text);
    }
    // Happens when every file is `{}`, for example; no other path hands `WebOpenError` to the
    // handler.
    if (merged.empty()) {
        FuncError("No webConfig.");
        return download.OnLoadFinish(StatusCode::WebOpenError, nullptr);
    }
    download.OnLoadFinish(StatusCode::Ready, std::make_shared<WebConfig>(WebConfig::FromJson(merged.dump())));
}

void Fetch(const std::shared_ptr<Download>& download, const std::string& baseUrl) {
    for (const std::string& name : download->Files) {
        const std::string url = baseUrl + name;
        FuncInfo(url);
        // The captured pointer keeps the download alive for callbacks that run after `Load` has
        // returned.
        WebClientHelper::Get(url, [download, name](HttpResult result, const std::string& text) {
            {
                const std::lock_guard lock(download->Lock);
                download->Responses.insert_or_assign(name, Response{result, text});
            }
            // With three files the count goes 1, 2, 3 and only the third callback goes on. The
            // increment follows the store, so all three answers are in place by then and the merge
            // can read them without the lock.
            if (++download->Count != download->Files.size())
                return;
            try {
                Merge(*download);
            } catch (const std::exception& error) {
                Fail(download->OnLoadFinish, error);
            }
        });
    }
}

void CheckBaseAndFiles(const std::string& webConfigBaseUrl, const std::vector<std::string>& webConfigFiles) {
    if (webConfigBaseUrl.empty())
        throw ArgumentError("URL can't be empty (webConfigBaseUrl)");
    if (webConfigFiles.empty())
        throw ArgumentError("Files can't be empty (webConfigFiles)");
}

} // namespace

void Load(const std::string& webConfigIndexFileUrl, FinishHandler onLoadFinish) {
    if (webConfigIndexFileUrl.empty())
        throw ArgumentError("URL can't be empty (webConfigIndexFileUrl)");
    FuncInfo(webConfigIndexFileUrl);
    WebClientHelper::Get(webConfigIndexFileUrl, [onLoadFinish](HttpResult result, const std::string& text) {
        try {
            if (result != HttpResult::OK)
                throw Error(FormatText("[WebConfigIndexFile] Status: {0}, HttpResult: {1}, Contnet : {2}",
                                       EnumName(StatusCode::WebOpenError), static_cast<int>(result), text));
            const WebConfigIndexFile index = WebConfigIndexFile::FromJson(text);
            // An index with an empty `BaseUrl` or no files throws here, inside the callback, so
            // the handler hears of it and not the first caller. The handler is passed as a copy,
            // which leaves the captured one for `Fail`.
            Load(index.BaseUrl, index.Files, onLoadFinish);
        } catch (const std::exception& error) {
            Fail(onLoadFinish, error);
        }
    });
}

void Load(const std::string& webConfigBaseUrl, const std::vector<std::string>& webConfigFiles,
          FinishHandler onLoadFinish) {
    CheckBaseAndFiles(webConfigBaseUrl, webConfigFiles);
    const auto download = std::make_shared<Download>();
    download->Files = webConfigFiles;
    download->OnLoadFinish = std::move(onLoadFinish);
    Fetch(download, webConfigBaseUrl);
}

} // namespace Dravik::ZQ::WebConfigLoader
