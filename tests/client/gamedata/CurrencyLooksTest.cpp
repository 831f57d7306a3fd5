/*
 * Checks the shipped content itself, not code: that the tables, layouts, texts and pictures agree
 * about one currency. Tables become maps from id to row, layouts are searched for the chips that
 * count an item, and sprites are decoded and averaged to judge their colour. The one test joins
 * these by item id, going from the currency to its chips and then to the bags sold for it.
 */
#include "engine/render/Texture.h"
#include "tests/support/main/TestPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace Dravik::ZQ {
namespace {

// Serves both as the id of an item row and as the CurrencyID of a shop row.
constexpr int32_t kRedDiamonds = 10700002;
constexpr int kLuckyBagType = 3;

// The last two arguments let the parser throw on bad input and skip comments in the JSON. A file
// that cannot be opened reads as empty and throws as well.
nlohmann::json ReadContent(const std::string& file) {
    std::ifstream in(Testing::ContentDir() / file);
    return nlohmann::json::parse(in, nullptr, true, true);
}

std::map<int64_t, nlohmann::json> RowsOf(const std::string& table) {
    std::map<int64_t, nlohmann::json> rows;
    const nlohmann::json document = ReadContent("tables/AttributeData/" + table + ".json");
    // A row without an ID throws. Of two rows with one ID the later would win.
    for (const auto& row : document.at("_data"))
        rows[row.at("ID").get<int64_t>()] = row;
    return rows;
}

/// The mean colour of a sprite's opaque pixels.
std::array<double, 3> MeanColour(const std::string& sprite) {
    std::ifstream in(Testing::ContentDir() / ("sprites/" + sprite + ".png"), std::ios::binary);
    const std::vector<uint8_t> file{std::istreambuf_iterator<char>(in), {}};
    const auto texture = Engine::Texture::Decode(file, sprite);
    std::array<double, 3> sum{};
    double count = 0;
    const auto pixels = texture->Pixels();
    for (size_t at = 0; at + 3 < pixels.size(); at += Engine::Texture::kBytesPerPixel) {
        // Faint pixels, such as soft edges, are left out so that they cannot shift the mean.
        if (pixels[at + 3] < 200)
            continue;
        for (int channel = 0; channel < 3; ++channel)
            sum[channel] += pixels[at + channel];
        ++count;
    }
    // A picture without a single opaque pixel gives 0/0, which is not a number. The comparisons in
    // the test are then false, so a blank picture fails.
    for (double& channel : sum)
        channel /= count;
    return sum;
}

/// Each chip of a layout that counts an item, with the sprite of its icon.
void FindChips(const nlohmann::json& node, std::vector<std::pair<int64_t, std::string>>& chips) {
    if (node.is_array()) {
        for (const auto& child : node)
            FindChips(child, chips);
        return;
    }
    if (!node.is_object())
        return;
    // Both keys must be on the same object. "/Icon" is a plain key that holds a slash, not a path
    // into the document.
    if (node.contains("UIItemInfo") && node.contains("/Icon"))
        chips.emplace_back(node["UIItemInfo"].value("ItemID", int64_t{0}),
                           node["/Icon"]["Image"].value("Sprite", std::string()));
    // The search goes on below a chip as well, so nested chips are found too.
    for (const auto& [key, child] : node.items())
        FindChips(child, chips);
}

// The red diamond is drawn red wherever it shows, and the bag it buys is named after it, in every language, and has a
// red picture of its own.
TEST(CurrencyLooks, TheRedDiamondIsRedAndNamesAndColoursTheBagItBuys) {
    auto items = RowsOf("ZQ_ItemSoParser");
    const std::string icon = items.at(kRedDiamonds).at("Icon");
    const auto [red, green, blue] = MeanColour("items/" + icon);
    EXPECT_GT(red, 1.5 * green) << icon;
    EXPECT_GT(red, 1.5 * blue) << icon << " is not drawn red";

    for (const std::string layout : {"templates/ui/Screen.json", "ui/UI_Billing.json"}) {
        std::vector<std::pair<int64_t, std::string>> chips;
        FindChips(ReadContent(layout), chips);
        // Without a chip the loop below would check nothing and pass.
        ASSERT_FALSE(chips.empty()) << layout;
        for (const auto& [item, sprite] : chips)
            EXPECT_EQ(sprite, "items/" + items.at(item).at("Icon").get<std::string>())
                << layout << " counts item " << item << " beside another's picture";
    }

    auto texts = RowsOf("ZQ_TextSoParser");
    const std::map<std::string, std::string> currencyName = {
        {"TextEN", "Red Diamond"}, {"TextCN", "红钻"}, {"TextZH", "紅鑽"}};
    int bags = 0;
    for (const auto& [id, row] : RowsOf("ZQ_ShopSoParser")) {
        const auto found = items.find(row.at("CommodityID").get<int64_t>());
        // Keeps only shop rows priced in red diamonds whose commodity is a known item of the bag
        // type.
        if (row.at("CurrencyID") != kRedDiamonds || found == items.end() ||
            found->second.at("ItemType") != kLuckyBagType)
            continue;
        const auto& item = found->second;
        ++bags;
        // Its picture is of its own, and red like the gem, not another bag's.
        const std::string bagIcon = item.at("Icon");
        // The bag's own row passes by its id; an equal icon on another row fails.
        for (const auto& [otherID, other] : items)
            EXPECT_TRUE(otherID == found->first || other.at("Icon") != bagIcon)
                << bagIcon << " is also the picture of item " << otherID;
        const auto [bagRed, bagGreen, bagBlue] = MeanColour("items/" + bagIcon);
        EXPECT_GT(bagRed, 1.5 * bagGreen) << bagIcon;
        EXPECT_GT(bagRed, 1.5 * bagBlue) << bagIcon << " is not drawn red";
        // The item holds the id of its name as text, so it is turned into a number before the
        // lookup.
        const auto& name = texts.at(std::stoll(item.at("NameLL0").get<std::string>()));
        for (const auto& [language, currency] : currencyName)
            EXPECT_NE(name.at(language).get<std::string>().find(currency), std::string::npos)
                << name.at(language) << " is sold for red diamonds";
    }
    // Guards against a filter that matches no row, which would leave the checks above unrun.
    EXPECT_GT(bags, 0);
}

} // namespace
} // namespace Dravik::ZQ
