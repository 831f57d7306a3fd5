#include "client/tools/authoring/EnumGeneratorUtility.h"

#include "foundation/logging/ShareLogger.h"

#include <algorithm>

namespace Dravik::ZQ {

const std::vector<std::string> EnumGeneratorUtility::_skipNameSpaceString{"Assets", "Scripts"};

void EnumGeneratorUtility::GenEnumCode(std::string_view /*filePath*/, std::string_view /*fileName*/,
                                       const std::map<std::string, std::vector<std::string>>& /*enums*/,
                                       bool /*isHashValue*/) {
    // The lines of this utility are written whole: the usual tag would put a space after the bracket of this one.
    ShareLogger::Instance()->Error("[EnumGeneratorUtility.GenEnumCode]GenEnumCode fail. Only work on Editor Mode.");
}

std::string EnumGeneratorUtility::GetNameSpace(std::string_view filePath) {
    ShareLogger::Instance()->Info("[EnumGeneratorUtility.GetNameSpace] path {0}", filePath);
    std::string result = "Dravik";
    size_t start = 0;
    while (start <= filePath.size()) {
        const size_t end = std::min(filePath.find('/', start), filePath.size());
        const std::string_view part = filePath.substr(start, end - start);
        if (!part.empty() && std::ranges::find(_skipNameSpaceString, part) == _skipNameSpaceString.end()) {
            result += '.';
            result += part;
        }
        start = end + 1;
    }
    ShareLogger::Instance()->Info("[EnumGeneratorUtility.GetNameSpace] return Namespace: {0}", result);
    return result;
}

} // namespace Dravik::ZQ
