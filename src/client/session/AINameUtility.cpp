/*
 * Gathers localized bot names on first use and maps placeholder names to them; the lookups share
 * both tables until ResetNamePool drops them.
 */
#include "client/session/AINameUtility.h"

#include "client/flow/ui/UISeams.h"

#include <algorithm>
#include <fmt/format.h>

namespace Dravik::ZQ {

void AINameUtility::InitNamePool() {
    // An empty pool still counts as built, so missing texts are not looked up again on each call.
    if (_namePool)
        return;
    _namePool.emplace();
    _nameUsedDict.clear();
    for (int32_t i = 0; i < AINameKeyRange; ++i) {
        std::string text;
        if (LocalizeUtility::TryGetLocalize(AINameBaseKey + i, text))
            _namePool->push_back(std::move(text));
    }
    // Names are numbered by pool position, not by key: if only offsets 0 and 2 have texts, they
    // become ZQ00 and ZQ01.
    const auto count = std::min<size_t>(_namePool->size(), _nameCountMax);
    for (size_t i = 0; i < count; ++i)
        _nameUsedDict.emplace(fmt::format("{}{:02}", _namePrefix, i), (*_namePool)[i]);
}

const std::vector<std::string>& AINameUtility::NamePool() {
    InitNamePool();
    return *_namePool;
}

const std::map<std::string, std::string>& AINameUtility::NameUsedDict() {
    InitNamePool();
    return _nameUsedDict;
}

std::string AINameUtility::GetNextName(const std::string& def) {
    const auto& names = NameUsedDict();
    const auto found = names.find(def);
    return found == names.end() ? def : found->second;
}

void AINameUtility::ResetNamePool() {
    _namePool.reset();
    _nameUsedDict.clear();
}

} // namespace Dravik::ZQ
