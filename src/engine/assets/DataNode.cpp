/*
 * Gives checked, read-only access to parsed JSON. Each node is a light handle: a share in the
 * whole document, a pointer to one value in it, and an anchor object that is passed on to the
 * nodes reached from it. Accessors check the type first and throw a ContentError that names the
 * file and the place. That place is worked out only then, by searching the document for the value.
 */
#include "engine/assets/DataNode.h"

#include <algorithm>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Dravik::Engine {
namespace {

using Json = nlohmann::ordered_json;

const Json& JsonOf(const void* value) {
    return *static_cast<const Json*>(value);
}

/// An item of a list is shown by its name where it has one.
std::string StepTo(const Json& container, const std::string& key, const Json& item) {
    // An object's member gives ".Width". A list item gives "[Gate]" if its "Name" is a text, and
    // otherwise its index, such as "[2]"; on an item that isn't an object, find simply returns
    // end().
    if (container.is_object())
        return '.' + key;
    const auto name = item.find("Name");
    return fmt::format("[{}]", name != item.end() && name->is_string() ? name->get<std::string>() : key);
}

// Nodes carry no path, since only an error needs one.
std::optional<std::string> PathTo(const Json& from, const Json& target) {
    // Compares addresses, not contents, so an equal value elsewhere in the document isn't mistaken
    // for the target. This needs nodes to point into the document and not at copies.
    if (&from == &target)
        return "";
    if (!from.is_structured())
        return std::nullopt;
    for (const auto& entry : from.items()) {
        if (const auto rest = PathTo(entry.value(), target))
            return StepTo(from, entry.key(), entry.value()) + *rest;
    }
    return std::nullopt;
}

} // namespace

// Nodes point straight into Root, so it must not change once Parse has returned. Sharing the
// document keeps those pointers valid for as long as any node exists.
struct DataNode::Document {
    std::string FileName;
    Json Root;
};

DataNode::DataNode(std::shared_ptr<const Document> document, const void* value, SceneObject* anchor)
    : _document(std::move(document)), _value(value), _anchor(anchor) {}

DataNode DataNode::Parse(std::string_view text, std::string fileName) {
    const auto document = std::make_shared<Document>();
    document->FileName = std::move(fileName);
    try {
        document->Root = Json::parse(text, nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true);
    } catch (const Json::exception& error) {
        // The library's messages begin with an identifier in brackets; the text after the first
        // space is what the reader needs. Without a space, npos + 1 wraps to 0 and the whole
        // message is kept.
        const std::string_view message = error.what();
        throw ContentError(fmt::format("{}: {}", document->FileName, message.substr(message.find(' ') + 1)));
    }
    return {document, &document->Root, nullptr};
}

bool DataNode::IsNull() const {
    return JsonOf(_value).is_null();
}

bool DataNode::IsBool() const {
    return JsonOf(_value).is_boolean();
}

bool DataNode::IsNumber() const {
    return JsonOf(_value).is_number();
}

bool DataNode::IsInteger() const {
    return JsonOf(_value).is_number_integer();
}

bool DataNode::IsString() const {
    return JsonOf(_value).is_string();
}

bool DataNode::IsArray() const {
    return JsonOf(_value).is_array();
}

bool DataNode::IsObject() const {
    return JsonOf(_value).is_object();
}

bool DataNode::AsBool() const {
    Expect(IsBool(), "true or false");
    return JsonOf(_value).get<bool>();
}

int64_t DataNode::AsInteger(int64_t min, int64_t max) const {
    // A number written as 3.0 is stored as floating point and is refused here.
    Expect(IsInteger(), "a whole number");
    const Json& json = JsonOf(_value);
    const auto value = json.get<int64_t>();
    // Numbers above the signed range wrap when converted: 18446744073709551615 turns into -1 and
    // would pass a minimum of -1. An unsigned source with a negative result gives this away.
    if (value < min || value > max || (json.is_number_unsigned() && value < 0))
        Fail(fmt::format("expected a number from {} to {}", min, max));
    return value;
}

double DataNode::AsDouble() const {
    Expect(IsNumber(), "a number");
    return JsonOf(_value).get<double>();
}

// The reference points into the document, so it lasts only while some node keeps that alive.
const std::string& DataNode::AsString() const {
    Expect(IsString(), "a text");
    return JsonOf(_value).get_ref<const std::string&>();
}

std::vector<DataNode> DataNode::Items() const {
    Expect(IsArray(), "a list");
    std::vector<DataNode> items;
    for (const Json& item : JsonOf(_value))
        items.push_back({_document, &item, _anchor});
    return items;
}

std::vector<DataNode> DataNode::OneOrMany() const {
    // Anything but a list counts as a single item, null included, so callers that treat null as
    // nothing must test for it first.
    return IsArray() ? Items() : std::vector{*this};
}

std::vector<float> DataNode::Floats(size_t count) const {
    if (!IsArray() || JsonOf(_value).size() != count)
        Fail(fmt::format("expected {} numbers", count));
    std::vector<float> numbers;
    for (const DataNode& item : Items())
        numbers.push_back(item.AsFloat());
    return numbers;
}

std::vector<std::pair<std::string_view, DataNode>> DataNode::Members() const {
    Expect(IsObject(), "an object");
    std::vector<std::pair<std::string_view, DataNode>> members;
    // Goes through the underlying container to get keys along with values, in the order of the
    // file. The keys are views into the document.
    for (const auto& [key, value] : JsonOf(_value).get_ref<const Json::object_t&>())
        members.emplace_back(key, DataNode(_document, &value, _anchor));
    return members;
}

// A member that is present but null is still found; only an absent key gives an empty result.
std::optional<DataNode> DataNode::Find(std::string_view key) const {
    Expect(IsObject(), "an object");
    for (const auto& [name, value] : JsonOf(_value).get_ref<const Json::object_t&>()) {
        if (name == key)
            return DataNode(_document, &value, _anchor);
    }
    return std::nullopt;
}

DataNode DataNode::operator[](std::string_view key) const {
    const auto member = Find(key);
    // Reported at this object, since the missing member has no place of its own.
    if (!member)
        Fail(fmt::format("\"{}\" is missing", key));
    return *member;
}

void DataNode::AllowOnly(std::initializer_list<std::string_view> keys) const {
    for (const auto& [key, value] : Members()) {
        if (std::ranges::find(keys, key) == keys.end())
            value.Fail(fmt::format("unknown field; there are {}", fmt::join(keys, ", ")));
    }
}

const std::string& DataNode::FileName() const {
    return _document->FileName;
}

void DataNode::Fail(std::string_view problem) const {
    // A wrong width may read "arena.json: Doors[Gate].Width: expected a number". The first step's
    // dot is removed, and for the root the place is left out.
    std::string place = PathTo(_document->Root, JsonOf(_value)).value_or("");
    if (place.starts_with('.'))
        place.erase(0, 1);
    throw ContentError(fmt::format("{}: {}{}{}", FileName(), place, place.empty() ? "" : ": ", problem));
}

DataNode DataNode::WithAnchor(SceneObject* anchor) const {
    // The same value in the same document; only the object from which references are looked up
    // differs.
    return {_document, _value, anchor};
}

// Returns only if the condition is met, so the accessors can convert right after it.
void DataNode::Expect(bool isMet, std::string_view what) const {
    if (!isMet)
        Fail(fmt::format("expected {}", what));
}

} // namespace Dravik::Engine
