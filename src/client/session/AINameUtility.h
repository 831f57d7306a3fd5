#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Dravik::ZQ {

/// Readable names for bots. Bots are named "ZQ00" to "ZQ49"; each placeholder maps to a localized name, in id order
/// of the texts that exist. The names are gathered once, in the language of that moment.
class AINameUtility {
public:
    static constexpr int32_t AINameBaseKey = 89911000;
    static constexpr int32_t AINameKeyRange = 1000;

    static const std::vector<std::string>& NamePool();
    static const std::map<std::string, std::string>& NameUsedDict();
    /// The readable name of a placeholder; any other name unchanged.
    static std::string GetNextName(const std::string& def);
    /// Gathers the names again on the next use.
    static void ResetNamePool();

private:
    static void InitNamePool();

    static inline std::optional<std::vector<std::string>> _namePool;
    static inline std::map<std::string, std::string> _nameUsedDict;
    static constexpr const char* _namePrefix = "ZQ";
    static constexpr int32_t _nameCountMax = 50;
};

} // namespace Dravik::ZQ
