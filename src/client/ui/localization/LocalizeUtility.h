#pragma once

#include "foundation/messaging/MessageKey.h"
#include "foundation/text/EnumNames.h"

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace Dravik::ZQ::UI {

/// The language of every text. `None` means that nobody chose one yet, and reads as `ZH`.
enum class LocalizeLanguage : int32_t { None = 0, ZH = 1, EN = 2, CN = 3 };
ZQ_ENUM_NAMES(LocalizeLanguage, None, ZH, EN, CN);

/// The one text lookup, and the owner of the current language. A text is named by an id: ids below `UITextMax` are in
/// the UI text table, the others in the general text table. A table text may hold "\n" (a backslash and an n), which
/// shows as a line break.
class LocalizeUtility {
public:
    using Parameters = std::span<const std::string>;

    static constexpr MessageKey<LocalizeLanguage> MessageKeyLangChange{"[LocalizeUtility]LangChange"};
    /// A player-scoped preference, stored as an int.
    static constexpr std::string_view LocalizeCurrentLang = "LocalizeCurrentLang";
    static constexpr int32_t UITextMax = 99999999;
    static constexpr int32_t SecondsTextID = 10050067;

    LocalizeUtility() = delete;

    /// Read from the preferences on first use and kept for the process, whoever signs in later.
    static LocalizeLanguage CurrentLang();
    /// Stores, saves and announces the language, also when it is the current one. `None` does nothing.
    static void SetLang(LocalizeLanguage value);

    /// The empty text when the id has none in the current language.
    static std::string GetLocalize(int32_t localizeID);
    /// The text filled with the parameters, or the id's digits when it has none.
    static std::string GetLocalize(int32_t localizeID, Parameters parameters);
    static std::string GetLocalize(int32_t localizeID, std::initializer_list<std::string> parameters) {
        return GetLocalize(localizeID, Parameters(parameters.begin(), parameters.size()));
    }
    /// A design record's text: the name at index 0, the description at 1. The index is held to 0..10, and 10 reaches
    /// the name of the next record.
    static std::string GetLocalize(int32_t attrID, int32_t localizeIndex);

    /// False, with the id's digits, when the id has no text.
    static bool TryGetLocalize(int32_t localizeID, std::string& text);
    static bool TryGetLocalize(int32_t localizeID, std::string& text, Parameters parameters);
    static bool TryGetLocalize(int32_t attrID, int32_t localizeIndex, std::string& text);
    /// A number of seconds with its unit, as the language writes it: "7.5 s", "7.5 秒".
    static std::string SecondsText(const std::string& number);
    /// What stands between the items of a list in that language: ", " in English, "、" in Chinese.
    static std::string_view ListSeparator(LocalizeLanguage language);
    /// The items, in their order, written as a list of the current language.
    static std::string JoinList(std::span<const std::string> items);

    static void AddLangChangeListener(const MessageKey<LocalizeLanguage>::Handler& handler);
    /// Quiet when nobody listens.
    static void RemoveLangChangeListener(const MessageKey<LocalizeLanguage>::Handler& handler);

    /// The text of a table row in a language, "\n" turned into line breaks; empty for a language outside the four.
    template <typename Row>
    static std::string ColumnOf(const Row& row, LocalizeLanguage language) {
        switch (language) {
        case LocalizeLanguage::None:
        case LocalizeLanguage::ZH: return WithLineBreaks(row.TextZH);
        case LocalizeLanguage::EN: return WithLineBreaks(row.TextEN);
        case LocalizeLanguage::CN: return WithLineBreaks(row.TextCN);
        }
        return {};
    }
    static std::string WithLineBreaks(std::string_view text);

    /// Registers the UI and general text tables from the content, when they are not registered yet.
    static void LoadTables();
    /// Forgets the cached language, as a new process would.
    static void ResetCache();
    /// Lets go of the text tables, whose assets go with the content at shutdown.
    static void UnloadTables();

private:
    static int32_t AttributeTextID(int32_t attrID, int32_t localizeIndex);

    static inline LocalizeLanguage _currentLang = LocalizeLanguage::None;
};

} // namespace Dravik::ZQ::UI
