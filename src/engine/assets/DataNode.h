#pragma once

#include "foundation/common/Errors.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Dravik::Engine {

class SceneObject;

/// Content that cannot be used. The message names the file and the place in it.
struct ContentError : FormatError {
    using FormatError::FormatError;
};

/// A value in a JSON document that knows where it stands. Asking for the wrong kind throws a ContentError.
class DataNode {
public:
    /// Comments are allowed.
    static DataNode Parse(std::string_view text, std::string fileName);

    bool IsNull() const;
    bool IsBool() const;
    bool IsNumber() const;
    bool IsInteger() const;
    bool IsString() const;
    bool IsArray() const;
    bool IsObject() const;

    bool AsBool() const;
    int64_t AsInteger(int64_t min = INT64_MIN, int64_t max = INT64_MAX) const;
    double AsDouble() const;
    float AsFloat() const { return static_cast<float>(AsDouble()); }
    const std::string& AsString() const;

    std::vector<DataNode> Items() const;
    /// The items of an array; any other value stands for a list of itself alone.
    std::vector<DataNode> OneOrMany() const;
    /// An array of exactly that many numbers.
    std::vector<float> Floats(size_t count) const;

    /// In the order they are written.
    std::vector<std::pair<std::string_view, DataNode>> Members() const;
    std::optional<DataNode> Find(std::string_view key) const;
    DataNode operator[](std::string_view key) const;
    void AllowOnly(std::initializer_list<std::string_view> keys) const;

    const std::string& FileName() const;
    [[noreturn]] void Fail(std::string_view problem) const;

    /// The object from which references in this value are looked up; null outside scenes and templates.
    SceneObject* Anchor() const { return _anchor; }
    DataNode WithAnchor(SceneObject* anchor) const;

private:
    struct Document;

    DataNode(std::shared_ptr<const Document> document, const void* value, SceneObject* anchor);
    void Expect(bool isMet, std::string_view what) const;

    std::shared_ptr<const Document> _document;
    const void* _value;
    SceneObject* _anchor;
};

} // namespace Dravik::Engine
