/*
 * Looks up the player's location over HTTP and keeps the answer in one record for the process.
 * Current and Intialize both start the lookup through a function-local static, so it begins at
 * most once. Until the answer replaces the record, readers get empty fields.
 */
#include "client/login/Geolocation.h"

#include "client/assets/remote/WebClientHelper.h"
#include "foundation/logging/Log.h"

#include <nlohmann/json.hpp>

#include <cstdlib>

namespace Dravik::ZQ {
namespace {

Geolocation& Stored() {
    static Geolocation current;
    return current;
}

// An unset or empty setting sends no request. The result only gives the static in EnsureStarted a
// value to hold.
bool StartFirstLookup() {
    const char* host = std::getenv(Geolocation::kHostSetting);
    if (host && *host)
        Geolocation::Get(std::string(host) + "/geo", [](const Geolocation& answer) { Stored() = answer; });
    return true;
}

void EnsureStarted() {
    [[maybe_unused]] static const bool started = StartFirstLookup();
}

// A value of another type, such as a number, counts as missing and gives an empty string.
std::string Field(const nlohmann::json& json, const char* key) {
    const auto found = json.find(key);
    return found != json.end() && found->is_string() ? found->get<std::string>() : "";
}

} // namespace

const Geolocation& Geolocation::Current() {
    EnsureStarted();
    return Stored();
}

void Geolocation::Intialize() {
    EnsureStarted();
}

Geolocation Geolocation::Parse(const std::string& text) {
    const auto json = nlohmann::json::parse(text);
    // Valid JSON that is no object, such as a list, gives an empty record instead of throwing.
    if (!json.is_object())
        return {};
    return {Field(json, "ip"), Field(json, "location"), Field(json, "city"), Field(json, "region"),
            Field(json, "country")};
}

void Geolocation::Get(const std::string& url, std::function<void(const Geolocation&)> onGetGeolocation) {
    WebClientHelper::Get(url,
                         [onGetGeolocation = std::move(onGetGeolocation)](HttpResult result, const std::string& text) {
                             Geolocation answer;
                             if (result == HttpResult::OK) {
                                 try {
                                     answer = Parse(text);
                                 } catch (const std::exception& error) {
                                     FuncException("The geolocation answer is not JSON.", error);
                                 }
                             }
                             if (onGetGeolocation)
                                 onGetGeolocation(answer);
                         });
}

} // namespace Dravik::ZQ
