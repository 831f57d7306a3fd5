#include "harness/standin/JsonFile.h"
#include "tests/support/foundation/LogCapture.h"
#include "tests/support/main/TestPaths.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace Dravik::Standin {
namespace {

namespace fs = std::filesystem;

TEST(JsonFile, ReplacesTheFileWholeAndSetsADamagedOneAside) {
    Testing::TempDir folder;
    const fs::path file = folder.Path() / "outfits.json";
    EXPECT_TRUE(JsonFile::Load(file).is_null()) << "no file yet";
    JsonFile::Save(file, {{"Players", {1, 2}}});
    JsonFile::Save(file, {{"Players", {3}}});
    EXPECT_EQ(JsonFile::Load(file), (nlohmann::json{{"Players", {3}}}));
    EXPECT_FALSE(fs::exists(file.string() + ".new")) << "the new text was renamed into place";

    folder.Write("outfits.json", "{\"Players\": [");
    Testing::LogCapture log;
    EXPECT_TRUE(JsonFile::Load(file).is_null());
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(fs::exists(file.string() + ".damaged")) << "kept for whoever wants to look";
    EXPECT_EQ(log.Warnings().size(), 1u);
}

} // namespace
} // namespace Dravik::Standin
