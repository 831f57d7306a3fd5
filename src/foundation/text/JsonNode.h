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

namespace Dravik {

/// Content that cannot be used. The message names the file and the place in it.
struct ContentError : FormatError {
    using FormatError::FormatError;
};

/// A value in a JSON document with comments that knows where it stands. Asking for the wrong kind, or `Fail`, throws a
/// ContentError that names the file and the place of the value in it. Its lists and objects are read through
/// `JsonNode`, which gives their values as the reader's own node type.
class JsonValue {
public:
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

    /// An array of exactly that many numbers.
    std::vector<float> Floats(size_t count) const;
    void AllowOnly(std::initializer_list<std::string_view> keys) const;

    const std::string& FileName() const;
    [[noreturn]] void Fail(std::string_view problem) const;

protected:
    /// Comments are allowed.
    static JsonValue ParseDocument(std::string_view text, std::string fileName);

    /// Of a list; any other value fails.
    size_t ItemCount() const;
    JsonValue ItemAt(size_t index) const;
    /// Of an object, in the order they are written; any other value fails.
    size_t MemberCount() const;
    std::string_view KeyAt(size_t index) const;
    JsonValue MemberAt(size_t index) const;

private:
    struct Document;

    JsonValue(std::shared_ptr<const Document> document, const void* value);
    void Expect(bool isMet, std::string_view what) const;

    std::shared_ptr<const Document> _document;
    const void* _value;
};

/// A JsonValue whose lists and objects hold nodes of the reader's type `Node`, so that the reader's functions are found
/// beside them. `Node` is made from a JsonValue, and `node.Within(value)` makes a node of a value inside `node`.
template <typename Node>
class JsonNode : public JsonValue {
public:
    /// Comments are allowed.
    static Node Parse(std::string_view text, std::string fileName) {
        return Node(ParseDocument(text, std::move(fileName)));
    }

    std::vector<Node> Items() const {
        const size_t count = ItemCount();
        std::vector<Node> items;
        items.reserve(count);
        for (size_t i = 0; i < count; ++i)
            items.push_back(Self().Within(ItemAt(i)));
        return items;
    }
    /// The items of an array; any other value stands for a list of itself alone.
    std::vector<Node> OneOrMany() const { return IsArray() ? Items() : std::vector<Node>{Self()}; }

    /// In the order they are written.
    std::vector<std::pair<std::string_view, Node>> Members() const {
        const size_t count = MemberCount();
        std::vector<std::pair<std::string_view, Node>> members;
        members.reserve(count);
        for (size_t i = 0; i < count; ++i)
            members.emplace_back(KeyAt(i), Self().Within(MemberAt(i)));
        return members;
    }
    std::optional<Node> Find(std::string_view key) const {
        const size_t count = MemberCount();
        for (size_t i = 0; i < count; ++i) {
            if (KeyAt(i) == key)
                return Self().Within(MemberAt(i));
        }
        return std::nullopt;
    }
    Node operator[](std::string_view key) const {
        auto member = Find(key);
        if (!member)
            Fail("\"" + std::string(key) + "\" is missing");
        return std::move(*member);
    }

protected:
    explicit JsonNode(JsonValue value) : JsonValue(std::move(value)) {}

private:
    const Node& Self() const { return static_cast<const Node&>(*this); }
};

} // namespace Dravik
