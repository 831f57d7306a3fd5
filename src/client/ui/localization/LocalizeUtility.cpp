/*
 * Turns text ids into strings in the current language, and keeps that language. CurrentLang fills
 * a process-wide cache from the preferences, SetLang replaces both and then broadcasts, and
 * ResetCache sends the next read back to the preferences. Lookups meet in GetLocalize(localizeID),
 * which picks a table by id; the TryGetLocalize forms add the fallback to digits and the
 * parameters on top. While a table has no instance, its ids read as having no text.
 */
#include "client/ui/localization/LocalizeUtility.h"

#include "client/flow/settings/ZQPrefs.h"
#include "client/gamedata/attributes/AttributeTables.h"
#include "foundation/messaging/MessageManager.h"
#include "foundation/text/FormatText.h"

#include <algorithm>
#include <vector>

namespace Dravik::ZQ::UI {
namespace {

using Gameplay::AttributeData::ZQ_TextSoParser;
using Gameplay::AttributeData::ZQ_UITextSoParser;

std::string Fill(const std::string& pattern, LocalizeUtility::Parameters parameters) {
    std::vector<FormatArgument> arguments(parameters.begin(), parameters.end());
    return FormatTextWith(pattern, arguments);
}

} // namespace

LocalizeLanguage LocalizeUtility::CurrentLang() {
    if (_currentLang != LocalizeLanguage::None)
        return _currentLang;
    // The stored number is any the file holds; the settings offer only the three languages.
    const int32_t stored = ZQPrefs::GetInt(LocalizeCurrentLang, static_cast<int32_t>(LocalizeLanguage::ZH));
    // A stored 0 or 7 becomes ZH in the cache only; the preference keeps its number until SetLang
    // writes one.
    const bool offered = stored == static_cast<int32_t>(LocalizeLanguage::ZH) ||
                         stored == static_cast<int32_t>(LocalizeLanguage::EN) ||
                         stored == static_cast<int32_t>(LocalizeLanguage::CN);
    _currentLang = offered ? static_cast<LocalizeLanguage>(stored) : LocalizeLanguage::ZH;
    return _currentLang;
}

void LocalizeUtility::SetLang(LocalizeLanguage value) {
    if (value == LocalizeLanguage::None)
        return;
    // The cache changes before the broadcast, because listeners look their text up through
    // CurrentLang and would otherwise fetch the old language again.
    _currentLang = value;
    ZQPrefs::SetInt(LocalizeCurrentLang, static_cast<int32_t>(value));
    ZQPrefs::Save();
    MessageManager::Broadcast(MessageKeyLangChange, value);
}

std::string LocalizeUtility::GetLocalize(int32_t localizeID) {
    const LocalizeLanguage language = CurrentLang();
    // The bound is exclusive: 99999998 goes to the UI table, 99999999 to the general one.
    if (localizeID < UITextMax) {
        const auto* table = ZQ_UITextSoParser::Instance();
        const Gameplay::AttributeData::ZQ_UITextAttrData* row = nullptr;
        return table && table->TryGetData(localizeID, row) ? ColumnOf(*row, language) : std::string();
    }
    const auto* table = ZQ_TextSoParser::Instance();
    const Gameplay::AttributeData::ZQ_TextAttrData* row = nullptr;
    return table && table->TryGetData(localizeID, row) ? ColumnOf(*row, language) : std::string();
}

std::string LocalizeUtility::GetLocalize(int32_t localizeID, Parameters parameters) {
    std::string text;
    // The result can be ignored, since a failed lookup has already left the digits in text.
    TryGetLocalize(localizeID, text, parameters);
    return text;
}

std::string LocalizeUtility::GetLocalize(int32_t attrID, int32_t localizeIndex) {
    return GetLocalize(AttributeTextID(attrID, localizeIndex));
}

bool LocalizeUtility::TryGetLocalize(int32_t localizeID, std::string& text) {
    text = GetLocalize(localizeID);
    if (!text.empty())
        return true;
    text = std::to_string(localizeID);
    return false;
}

std::string LocalizeUtility::SecondsText(const std::string& number) {
    std::string text;
    const std::string parameters[] = {number};
    // On failure text holds the id's digits, so it is dropped for a plain form: "7.5" gives "7.5
    // s".
    return TryGetLocalize(SecondsTextID, text, parameters) ? text : number + " s";
}

std::string_view LocalizeUtility::ListSeparator(LocalizeLanguage language) {
    switch (language) {
    case LocalizeLanguage::None:
    case LocalizeLanguage::ZH:
    case LocalizeLanguage::CN: return "\u3001";
    case LocalizeLanguage::EN: return ", ";
    }
    return ", ";
}

std::string LocalizeUtility::JoinList(std::span<const std::string> items) {
    const std::string_view separator = ListSeparator(CurrentLang());
    std::string text;
    for (const std::string& item : items) {
        if (!text.empty())
            text += separator;
        text += item;
    }
    return text;
}

bool LocalizeUtility::TryGetLocalize(int32_t localizeID, std::string& text, Parameters parameters) {
    // A missing text returns before Fill, so parameters go only into real patterns and not into
    // digits.
    if (!TryGetLocalize(localizeID, text))
        return false;
    if (!parameters.empty())
        text = Fill(text, parameters);
    return true;
}

bool LocalizeUtility::TryGetLocalize(int32_t attrID, int32_t localizeIndex, std::string& text) {
    return TryGetLocalize(AttributeTextID(attrID, localizeIndex), text);
}

void LocalizeUtility::AddLangChangeListener(const MessageKey<LocalizeLanguage>::Handler& handler) {
    MessageManager::AddListener(MessageKeyLangChange, handler);
}

void LocalizeUtility::RemoveLangChangeListener(const MessageKey<LocalizeLanguage>::Handler& handler) {
    MessageManager::TryRemoveListener(MessageKeyLangChange, handler);
}

std::string LocalizeUtility::WithLineBreaks(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // The length check keeps a lone backslash at the very end as it is. In the four characters
        // a\nb the middle two become one line break, and the extra ++i skips the n.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            result += '\n';
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

void LocalizeUtility::LoadTables() {
    // Each table is checked on its own, so a repeated call loads only what is not loaded.
    if (!ZQ_UITextSoParser::IsLoaded())
        ZQ_UITextSoParser::LoadSO({});
    if (!ZQ_TextSoParser::IsLoaded())
        ZQ_TextSoParser::LoadSO({});
}

void LocalizeUtility::UnloadTables() {
    ZQ_UITextSoParser::Unload();
    ZQ_TextSoParser::Unload();
}

void LocalizeUtility::ResetCache() {
    _currentLang = LocalizeLanguage::None;
}

int32_t LocalizeUtility::AttributeTextID(int32_t attrID, int32_t localizeIndex) {
    // The record's number moves up one decimal place to make room for the index: attrID 1234 with
    // index 1 gives 12341, and a negative index gives 12340.
    return attrID * 10 + std::clamp(localizeIndex, 0, 10);
}

} // namespace Dravik::ZQ::UI
