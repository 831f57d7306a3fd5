#pragma once

#include <functional>
#include <string>

namespace Dravik::ZQ {

/// Where the player is, as an IP-geolocation service tells it: asked once per run, at the first use. The service's
/// address is the setting ZQ_GEOLOCATION_HOST (such as "https://geo.example"); without it nothing is asked and every
/// field stays empty.
struct Geolocation {
    std::string IP;
    std::string Location;
    std::string City;
    std::string Region;
    std::string Country;

    static constexpr const char* kHostSetting = "ZQ_GEOLOCATION_HOST";

    /// Empty until the answer has come, and after a failed lookup.
    static const Geolocation& Current();
    /// Makes sure that the first lookup has begun.
    static void Intialize();
    /// One lookup at `url`; the callback gets the answer, or an empty record, on the main thread.
    static void Get(const std::string& url, std::function<void(const Geolocation&)> onGetGeolocation);
    /// The record of a JSON answer; keys it lacks leave their fields empty. Throws for text that is not JSON.
    static Geolocation Parse(const std::string& text);
};

} // namespace Dravik::ZQ
