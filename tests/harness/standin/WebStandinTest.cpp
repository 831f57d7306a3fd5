#include "harness/standin/WebStandin.h"
#include "tests/support/main/TestPaths.h"

#include <gmock/gmock.h>
#include <httplib.h>

namespace Dravik::Standin {
namespace {

TEST(WebStandin, ServesItsFolderWithItsOwnAddressInTheIndexAndNothingOutsideIt) {
    const Testing::TempDir folder;
    folder.Write("site/index.json", R"({"BaseUrl": "{origin}/site/web/", "Files": ["main.json"]})");
    folder.Write("site/bundles/a.bundle", "{origin}");
    folder.Write("secret.txt", "no");
    const WebStandin web(folder.Path() / "site");
    httplib::Client client("127.0.0.1", web.Port());

    const auto index = client.Get("/index.json");
    ASSERT_TRUE(index);
    EXPECT_EQ(index->body, R"({"BaseUrl": ")" + web.Origin() + R"(/site/web/", "Files": ["main.json"]})");
    EXPECT_EQ(client.Get("/bundles/a.bundle")->body, "{origin}") << "Only JSON names the origin.";
    EXPECT_EQ(client.Get("/geo")->body, R"({"ip": "127.0.0.1", "country": "ZZ"})") << "the geolocation answer";
    for (const char* path : {"/../secret.txt", "/missing.json", "/bundles"}) {
        SCOPED_TRACE(path);
        const auto missing = client.Get(path);
        ASSERT_TRUE(missing);
        EXPECT_EQ(missing->status, 404);
    }
}

} // namespace
} // namespace Dravik::Standin
