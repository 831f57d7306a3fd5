#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Dravik::ZQ {

/// Derives namespaces for generated enumeration code from script folders. Writing the code is the authoring tool's
/// work; the game only refuses it.
class EnumGeneratorUtility final {
public:
    EnumGeneratorUtility() = delete;

    /// Folder names left out of generated namespaces.
    static const std::vector<std::string> _skipNameSpaceString;

    /// Logs that generating code works only in the authoring tool, and does nothing else.
    static void GenEnumCode(std::string_view filePath, std::string_view fileName,
                            const std::map<std::string, std::vector<std::string>>& enums, bool isHashValue);
    /// "Dravik" followed by each folder of the path that is neither empty nor skipped, joined by dots.
    static std::string GetNameSpace(std::string_view filePath);
};

} // namespace Dravik::ZQ
