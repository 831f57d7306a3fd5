#include "harness/standin/LogCollector.h"
#include "harness/standin/WebStandin.h"
#include "tests/support/main/TestPaths.h"

#include <gmock/gmock.h>
#include <httplib.h>

#include <fstream>
#include <sstream>

namespace Dravik::Standin {
namespace {

TEST(LogCollector, KeepsEachPostedEntryInMemoryAndInItsFileAndRefusesAnythingElse) {
    const Testing::TempDir folder;
    LogCollector collector(folder.Path());
    // Declared after the collector whose address it gets, so it is destroyed first.
    const WebStandin web(folder.Path(), &collector);
    httplib::Client client("127.0.0.1", web.Port());

    const std::string entry = R"({"ActionId":306,"Account":"dev","Uid":5,"Name":"","Ip":"","Param1":"","Param2":"x"})";
    const auto accepted = client.Post(LogCollector::kPath, entry, "text/plain");
    ASSERT_TRUE(accepted);
    EXPECT_EQ(accepted->status, 200);
    // Each body breaks one thing: nothing to parse, no JSON, no object, no ActionId, or a field of
    // the wrong type, such as "306" for 306.
    for (const char* body : {"", "not json", "[1]", R"({"Account":"dev"})", R"({"ActionId":"306"})",
                             R"({"ActionId":306,"Uid":"5"})", R"({"ActionId":306,"Param1":7})"}) {
        SCOPED_TRACE(body);
        const auto refused = client.Post(LogCollector::kPath, body, "text/plain");
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->status, 400);
    }

    const auto entries = collector.Entries();
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_EQ(entries[0].ActionId, 306);
    EXPECT_EQ(entries[0].Uid, 5);
    // Params counts from zero, so Param2 is at index 1.
    EXPECT_EQ(entries[0].Params[1], "x");
    std::ifstream file(folder.Path() / LogCollector::kFileName);
    std::stringstream lines;
    lines << file.rdbuf();
    EXPECT_EQ(lines.str(), entry + "\n");
}

} // namespace
} // namespace Dravik::Standin
