/*
 * Checks how text ids turn into text in the current language, and how texts bound to objects
 * follow a change of it. The fixture writes two small tables, loads them and clears the saved
 * preferences. LocalizeUtility keeps its tables and language for the whole process, so tests would
 * see each other's state if the fixture did not reset it. SetLang stores the choice, updates the
 * cached language and sends a message that listeners and bound texts act on.
 */
#include "client/ui/localization/LocalizeUtility.h"
#include "client/flow/settings/ZQPrefs.h"
#include "client/gamedata/attributes/AttributeTables.h"
#include "client/ui/UIModule.h"
#include "client/ui/localization/LocalizationHelper.h"
#include "client/ui/localization/UIFontSizeConfig.h"
#include "client/ui/localization/UILocalizeObjectPack.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/UISystem.h"
#include "foundation/messaging/MessageManager.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace Dravik::ZQ::UI {
namespace {

using Gameplay::AttributeData::ZQ_TextSoParser;
using Gameplay::AttributeData::ZQ_UITextSoParser;
using testing::ElementsAre;

class LocalizeUtilityTest : public Testing::HostTest {
protected:
    LocalizeUtilityTest() {
        Engine::RegisterUI(Engine::TypeRegistry::Instance());
        RegisterUIFramework(Engine::TypeRegistry::Instance());
        // In record 70 the JSON escape yields a backslash followed by the letter n, not a line
        // break. The lookup turns that pair into a real one, as the first test expects.
        WriteContent("tables/AttributeData/ZQ_UITextSoParser.json", R"({"Type": "ZQ_UITextSoParser", "_data": [
            {"ID": -4, "TextZH": "負", "TextCN": "负", "TextEN": "negative"},
            {"ID": 60, "TextZH": "名", "TextCN": "名", "TextEN": "name"},
            {"ID": 61, "TextZH": "", "TextCN": "", "TextEN": "English only"},
            {"ID": 70, "TextZH": "第一行\\n第二行", "TextCN": "", "TextEN": "Hi {0}, {1}"},
            {"ID": 99999998, "TextZH": "介面", "TextCN": "界面", "TextEN": "ui"}]})");
        WriteContent("tables/AttributeData/ZQ_TextSoParser.json", R"({"Type": "ZQ_TextSoParser", "_data": [
            {"ID": 99999999, "TextZH": "一般", "TextCN": "一般", "TextEN": "general"}]})");
        // The tables are static, so they are unloaded after the files are written and before
        // LoadTables; otherwise rows from an earlier load could stay in use.
        ZQ_UITextSoParser::Unload();
        ZQ_TextSoParser::Unload();
        LocalizeUtility::LoadTables();
        LocalizeUtility::ResetCache();
        Engine::Preferences::Get().Clear();
    }

    // Keeps the language chosen by the last step of a test from reaching whatever runs next in
    // this process.
    ~LocalizeUtilityTest() override { LocalizeUtility::ResetCache(); }
};

TEST_F(LocalizeUtilityTest, IdsChooseTheirTableByRangeAndTextsTheirColumnByLanguage) {
    // 99999998 and 99999999 sit on either side of the boundary between the UI table and the
    // general one, and negative ids belong to the UI table. An empty column (61 in ZH) stays empty
    // and does not fall back to English. An id without a record (5) also gives an empty text in
    // this form of the call.
    const struct {
        LocalizeLanguage Language;
        int32_t Id;
        std::string Text;
    } cases[] = {
        {LocalizeLanguage::ZH, 99999998, "介面"},
        {LocalizeLanguage::CN, 99999998, "界面"},
        {LocalizeLanguage::EN, 99999999, "general"},
        {LocalizeLanguage::EN, -4, "negative"},
        {LocalizeLanguage::ZH, 70, "第一行\n第二行"},
        {LocalizeLanguage::ZH, 61, ""},
        {LocalizeLanguage::CN, 5, ""},
    };
    for (const auto& [language, id, text] : cases) {
        SCOPED_TRACE(id);
        LocalizeUtility::SetLang(language);
        EXPECT_EQ(LocalizeUtility::GetLocalize(id), text);
    }
}

TEST_F(LocalizeUtilityTest, AListIsWrittenAsItsLanguageWritesOne) {
    const std::vector<std::string> three{"Coins x 500", "Crown x 1", "Cape x 1"};
    const struct {
        LocalizeLanguage Language;
        std::string Three;
    } cases[] = {
        {LocalizeLanguage::EN, "Coins x 500, Crown x 1, Cape x 1"},
        {LocalizeLanguage::ZH, "Coins x 500、Crown x 1、Cape x 1"},
        {LocalizeLanguage::CN, "Coins x 500、Crown x 1、Cape x 1"},
    };
    for (const auto& [language, joined] : cases) {
        SCOPED_TRACE(static_cast<int>(language));
        LocalizeUtility::SetLang(language);
        // The separator goes between entries only, so a single entry comes back unchanged and an
        // empty list gives an empty text.
        EXPECT_EQ(LocalizeUtility::JoinList(three), joined);
        EXPECT_EQ(LocalizeUtility::JoinList(std::vector<std::string>{"Crown x 1"}), "Crown x 1");
        EXPECT_EQ(LocalizeUtility::JoinList({}), "");
    }
}

TEST_F(LocalizeUtilityTest, TheLanguageIsKeptPerPlayerAndReadOncePerProcess) {
    EXPECT_EQ(LocalizeUtility::CurrentLang(), LocalizeLanguage::ZH) << "nobody chose one yet";
    std::vector<LocalizeLanguage> heard;
    // The handler has a name because the same one has to be given to the add and the remove call.
    const MessageKey<LocalizeLanguage>::Handler listener = [&](LocalizeLanguage language) {
        heard.push_back(language);
    };
    LocalizeUtility::AddLangChangeListener(listener);
    // None is ignored and sends nothing. Setting EN twice sends two messages, so a listener has to
    // cope with hearing the language it already shows.
    LocalizeUtility::SetLang(LocalizeLanguage::None);
    LocalizeUtility::SetLang(LocalizeLanguage::EN);
    LocalizeUtility::SetLang(LocalizeLanguage::EN);
    LocalizeUtility::RemoveLangChangeListener(listener);
    EXPECT_THAT(heard, ElementsAre(LocalizeLanguage::EN, LocalizeLanguage::EN));
    EXPECT_EQ(ZQPrefs::GetInt(LocalizeUtility::LocalizeCurrentLang), 2);

    // Changing the stored id and resetting ZQPrefs moves later reads to another player's values.
    // That player has no language saved, which shows once the cache is dropped: EN becomes the
    // default ZH.
    Engine::Preferences::Get().SetString("PlayerID", "another");
    ZQPrefs::ResetMemberID();
    EXPECT_EQ(LocalizeUtility::CurrentLang(), LocalizeLanguage::EN) << "the cache outlives a change of player";
    LocalizeUtility::ResetCache();
    EXPECT_EQ(LocalizeUtility::CurrentLang(), LocalizeLanguage::ZH);

    // A number that no settings screen gives reads as the default language, not as ids' digits, run after run.
    for (const int32_t stored : {4, 7, -1, 0}) {
        SCOPED_TRACE(stored);
        // Written straight to the preferences, past SetLang, to get a value in that SetLang would
        // not store. The cache is reset afterwards so that the next read picks it up.
        ZQPrefs::SetInt(LocalizeUtility::LocalizeCurrentLang, stored);
        LocalizeUtility::ResetCache();
        EXPECT_EQ(LocalizeUtility::CurrentLang(), LocalizeLanguage::ZH);
        std::string text;
        EXPECT_TRUE(LocalizeUtility::TryGetLocalize(60, text));
        EXPECT_EQ(text, "名");
    }
}

TEST_F(LocalizeUtilityTest, MissingTextsShowTheirDigitsAndPatternsSurviveBadParameters) {
    LocalizeUtility::SetLang(LocalizeLanguage::EN);
    std::string text;
    // The text is filled in even when the answer is false, so a caller that ignores the result
    // shows the id's digits.
    EXPECT_FALSE(LocalizeUtility::TryGetLocalize(89900000, text));
    EXPECT_EQ(text, "89900000");
    EXPECT_EQ(LocalizeUtility::GetLocalize(12345, {"x"}), "12345");
    EXPECT_EQ(LocalizeUtility::GetLocalize(70, {"Bao", "Pip"}), "Hi Bao, Pip");
    EXPECT_EQ(LocalizeUtility::GetLocalize(70, {"Bao"}), "Hi Bao, {1}") << "a placeholder without a value stays";
    // The type is spelled out so that the empty list goes to the overload with parameters and not
    // to the one with an index. With no values the pattern comes back as written.
    EXPECT_EQ(LocalizeUtility::GetLocalize(70, LocalizeUtility::Parameters{}), "Hi {0}, {1}");

    // The second number is added to ten times the first: 6 and 0 give 60.
    EXPECT_EQ(LocalizeUtility::GetLocalize(6, 0), "name");
    EXPECT_EQ(LocalizeUtility::GetLocalize(5, 10), "name") << "index 10 reaches the next record";
    // The index is held to 10, so 12 gives 5 * 10 + 10 = 60 and not 62, which has no record.
    EXPECT_EQ(LocalizeUtility::GetLocalize(5, 12), "name");
    EXPECT_TRUE(LocalizeUtility::TryGetLocalize(6, 1, text));
    EXPECT_EQ(text, "English only");
}

TEST_F(LocalizeUtilityTest, BoundTextsFollowTheLanguage) {
    Engine::SceneObject& root = Spawn(R"({"Children": [
        {"Name": "Named", "Text": {}, "LocalizationHelper": {"LocalizeKey": 60}},
        {"Name": "Missing", "Text": "old", "LocalizationHelper": {"LocalizeKey": 404}},
        {"Name": "Blank", "Text": "old", "LocalizationHelper": {}},
        {"Name": "Pack", "Text": "old", "UILocalizeObjectPack": {"Text": "Pack", "TextID": 70}}]})");
    RunFrames();
    const auto textOf = [&](std::string_view name) {
        return root.FindChild(name)->GetComponent<Engine::Text>()->Value();
    };
    EXPECT_EQ(textOf("Named"), "名");
    EXPECT_EQ(textOf("Missing"), "404");
    EXPECT_EQ(textOf("Blank"), "");
    // No frame runs between this call and the check, so the bound text has to change while SetLang
    // is still running.
    LocalizeUtility::SetLang(LocalizeLanguage::EN);
    EXPECT_EQ(textOf("Named"), "name");

    auto& pack = *root.FindChild("Pack")->GetComponent<UILocalizeObjectPack>();
    // With false the object is hidden and its text left alone; the 7 is not written into it. With
    // true the pattern of record 70 is filled in the current language and the object is shown.
    pack.SetData(false, 7);
    EXPECT_EQ(textOf("Pack"), "old");
    EXPECT_FALSE(root.FindChild("Pack")->IsActiveSelf());
    pack.SetData(true, "Bao", "Pip");
    EXPECT_EQ(textOf("Pack"), "Hi Bao, Pip");
    EXPECT_TRUE(root.FindChild("Pack")->IsActiveSelf());

    // Destroys the tree at once, so pack is dead from here on. The message sent next must find no
    // listener left, or it would reach a destroyed text.
    root.DestroyNow();
    LocalizeUtility::SetLang(LocalizeLanguage::ZH);
    EXPECT_FALSE(MessageManager::HaveListener(LocalizeUtility::MessageKeyLangChange));
}

TEST_F(LocalizeUtilityTest, FontSizesHoldTheirIdToTheListAndHeightsToTheSize) {
    UIFontSizeConfig config;
    // An empty list gives 0, so ids are held to the range only once there are entries.
    EXPECT_EQ(config.GetFontSize(0), 0);
    config.FontSizeTypes = {{"Small", 24, 40}, {"Big", 30, 20}};
    // With two entries, 5 is held to the last one (30) and -1 to the first (24).
    EXPECT_EQ(config.GetFontSize(5), 30);
    EXPECT_EQ(config.GetFontSize(-1), 24);
    // The height is the larger of the entry's two numbers: Big has size 30 and height 20 and gives
    // 30, Small has 24 and 40 and gives 40.
    EXPECT_EQ(config.GetRectHight(1), 30);
    EXPECT_EQ(config.GetRectHight(0), 40);
}

} // namespace
} // namespace Dravik::ZQ::UI
