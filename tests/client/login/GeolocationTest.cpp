/*
 * Asks a local web site for a geolocation record and runs frames until the handler is called or
 * ten seconds have passed. The test compares a good record with an HTTP failure and with a text
 * that is no JSON.
 */
#include "client/login/Geolocation.h"
#include "tests/support/host/HostTest.h"
#include "tests/support/web/WebSite.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

namespace Dravik::ZQ {
namespace {

class GeolocationLookup : public Testing::HostTest {
protected:
    std::optional<Geolocation> Lookup(const std::string& path) {
        // Empty means that no answer came in time. A failed lookup does answer, with a record
        // whose fields are empty.
        std::optional<Geolocation> answer;
        Geolocation::Get(site.Url(path), [&answer](const Geolocation& result) { answer = result; });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!answer && std::chrono::steady_clock::now() < deadline) {
            RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return answer;
    }

    Testing::WebSite site;
};

// Fields come from their keys alone; a failed answer or one that is not JSON gives an empty record.
TEST_F(GeolocationLookup, ReadsTheFieldsByTheirKeysAndGivesNothingForAFailure) {
    site.Put("geo", R"({"ip": "192.0.2.9", "position": "25.0,121.5", "city": "Taipei", "country": "TW", "x": 1})");
    site.Put("broken", "not json");
    site.Put("failing", "{}");
    site.FailWith("failing", 500);

    const auto found = Lookup("geo");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Country, "TW");
    EXPECT_EQ(found->City, "Taipei");
    EXPECT_EQ(found->IP, "192.0.2.9");
    EXPECT_EQ(found->Location, "") << "the position under another key is not the location";
    for (const char* path : {"failing", "broken"}) {
        const auto empty = Lookup(path);
        ASSERT_TRUE(empty) << path;
        EXPECT_EQ(empty->Country, "") << path;
        EXPECT_EQ(empty->IP, "") << path;
    }
    // The failed lookups are expected here, so the errors they leave with the host are taken
    // before the test ends.
    TakeErrors();
}

} // namespace
} // namespace Dravik::ZQ
