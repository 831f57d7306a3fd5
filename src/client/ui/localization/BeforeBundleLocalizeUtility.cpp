/*
 * Looks an id up in one serialized table and picks the column by LocalizeUtility's current
 * language, so these texts follow the same language setting as the others.
 */
#include "client/ui/localization/BeforeBundleLocalizeUtility.h"

#include "client/gamedata/attributes/AttributeTables.h"
#include "engine/assets/Schema.h"
#include "foundation/logging/ShareLogger.h"

namespace Dravik::ZQ::UI {

std::string BeforeBundleLocalizeUtility::GetLocalize(int32_t localizeID) const {
    if (!_textSoParser) {
        ShareLogger::Instance()->Error("ZQ_BeforeBundleTextSoParser is Null.");
        return {};
    }
    const auto* row = _textSoParser->GetData(localizeID);
    return row ? LocalizeUtility::ColumnOf(*row, LocalizeUtility::CurrentLang()) : std::string();
}

void BeforeBundleLocalizeUtility::Describe(Engine::Schema& schema) {
    schema("TextSoParser", _textSoParser);
}

// A missing utility, table, row or column text arrives as an empty string, for which the base
// class shows the key's digits.
std::string BeforeBundleLocalizationHelper::TextOf(int32_t key) const {
    const auto utility = BeforeBundleLocalizeUtility::Instance();
    return utility ? utility->GetLocalize(key) : std::string();
}

} // namespace Dravik::ZQ::UI
