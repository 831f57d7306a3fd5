/*
 * Runs the JSON store on real files in a temporary folder and checks both what it returns and what
 * it leaves on disk. One test covers plain saves, loads and a file cut off in mid-text; the other
 * covers Restore on files that parse but lack what the reader asks for. Either way the bad file
 * must be renamed, not deleted, with one warning.
 */
#include "harness/standin/JsonFile.h"
#include "tests/support/foundation/LogCapture.h"
#include "tests/support/main/TestPaths.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace Dravik::Standin {
namespace {

namespace fs = std::filesystem;

std::string Text(const fs::path& file) {
    std::ifstream in(file);
    // Stream-buffer iterators skip no whitespace, so texts compare exactly.
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(JsonFile, ReplacesTheFileWholeAndSetsADamagedOneAside) {
    Testing::TempDir folder;
    const fs::path file = folder.Path() / "outfits.json";
    EXPECT_TRUE(JsonFile::Load(file).is_null()) << "no file yet";
    JsonFile::Save(file, {{"Players", {1, 2}}});
    JsonFile::Save(file, {{"Players", {3}}});
    // The extra parentheses stop the macro from splitting the braced list at its comma.
    EXPECT_EQ(JsonFile::Load(file), (nlohmann::json{{"Players", {3}}}));
    EXPECT_FALSE(fs::exists(file.string() + ".new")) << "the new text was renamed into place";

    folder.Write("outfits.json", "{\"Players\": [");
    Testing::LogCapture log;
    EXPECT_TRUE(JsonFile::Load(file).is_null());
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(fs::exists(file.string() + ".damaged")) << "kept for whoever wants to look";
    EXPECT_EQ(log.Warnings().size(), 1u);
}

TEST(JsonFile, SetsAsideAFileOfTheWrongShapeAndKeepsItFromTheNextSave) {
    Testing::TempDir folder;
    const fs::path file = folder.Path() / "wallet.json";
    const auto readPlayers = [](std::vector<int64_t>& players) {
        return [&players](const nlohmann::json& document) {
            for (const auto& entry : document.at("Players"))
                players.push_back(entry.at("PlayerId").get<int64_t>());
        };
    };
    // In the first text player 7 is already stored when the entry without PlayerId throws, so the
    // reset callback has something to clear; the second is an array, so at("Players") throws
    // before anything is read.
    for (const std::string_view saved : {R"({"Players": [{"PlayerId": 7}, {"Id": 8}]})", R"([1, 2])"}) {
        SCOPED_TRACE(saved);
        folder.Write("wallet.json", std::string(saved));
        folder.Write("wallet.json.damaged", "an earlier damaged file");
        // The first round leaves this file behind; removing it makes .damaged.1 the next free name
        // in both rounds.
        fs::remove(file.string() + ".damaged.1");

        std::vector<int64_t> players;
        Testing::LogCapture log;
        JsonFile::Restore(file, readPlayers(players), [&players] { players.clear(); });
        EXPECT_TRUE(players.empty()) << "what was read before the fault is dropped";
        EXPECT_EQ(log.Warnings().size(), 1u);
        EXPECT_FALSE(fs::exists(file));

        JsonFile::Save(file, {{"Players", nlohmann::json::array()}});
        EXPECT_EQ(Text(file.string() + ".damaged.1"), saved) << "set aside under the next free name";
        EXPECT_EQ(Text(file.string() + ".damaged"), "an earlier damaged file");
    }
}

} // namespace
} // namespace Dravik::Standin
