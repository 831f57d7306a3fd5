#pragma once

#include "foundation/common/Errors.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Dravik::AI::BehaviourTree {

/// A tree that cannot be built. The message names the tree and the place in it.
struct TreeLoadError : FormatError {
    using FormatError::FormatError;
};

/// One value of a tree's JSON text. Asking for the wrong kind throws a `TreeLoadError` that names the tree and the
/// path.
class TreeData {
public:
    static TreeData Parse(std::string_view text, std::string treeName);

    bool IsNull() const;
    bool IsBool() const;
    bool IsNumber() const;
    bool IsString() const;
    bool IsArray() const;
    bool IsObject() const;

    bool AsBool() const;
    int64_t AsInteger() const;
    double AsDouble() const;
    std::string AsString() const;
    std::vector<TreeData> Items() const;
    /// In the order written.
    std::vector<std::pair<std::string, TreeData>> Members() const;
    std::optional<TreeData> Find(std::string_view key) const;

    /// "@Name" names a shared variable.
    std::optional<std::string> VariableName() const;

    const std::string& Path() const { return _path; }
    [[noreturn]] void Fail(std::string_view problem) const;

private:
    struct Document;

    TreeData(std::shared_ptr<const Document> document, const void* value, std::string path);

    std::shared_ptr<const Document> _document;
    const void* _value;
    std::string _path;
};

} // namespace Dravik::AI::BehaviourTree
