#include "foundation/text/JsonNode.h"

#include <algorithm>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Dravik {
namespace {

using Json = nlohmann::ordered_json;

const Json& JsonOf(const void* value) {
    return *static_cast<const Json*>(value);
}

/// An item of a list is shown by its name where it has one.
std::string StepTo(const Json& container, const std::string& key, const Json& item) {
    if (container.is_object())
        return '.' + key;
    const auto name = item.find("Name");
    return fmt::format("[{}]", name != item.end() && name->is_string() ? name->get<std::string>() : key);
}

// Values carry no path, since only an error needs one.
std::optional<std::string> PathTo(const Json& from, const Json& target) {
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

struct JsonValue::Document {
    std::string FileName;
    Json Root;
};

JsonValue::JsonValue(std::shared_ptr<const Document> document, const void* value)
    : _document(std::move(document)), _value(value) {}

JsonValue JsonValue::ParseDocument(std::string_view text, std::string fileName) {
    const auto document = std::make_shared<Document>();
    document->FileName = std::move(fileName);
    try {
        document->Root = Json::parse(text, nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true);
    } catch (const Json::exception& error) {
        const std::string_view message = error.what();
        throw ContentError(fmt::format("{}: {}", document->FileName, message.substr(message.find(' ') + 1)));
    }
    return {document, &document->Root};
}

bool JsonValue::IsNull() const {
    return JsonOf(_value).is_null();
}

bool JsonValue::IsBool() const {
    return JsonOf(_value).is_boolean();
}

bool JsonValue::IsNumber() const {
    return JsonOf(_value).is_number();
}

bool JsonValue::IsInteger() const {
    return JsonOf(_value).is_number_integer();
}

bool JsonValue::IsString() const {
    return JsonOf(_value).is_string();
}

bool JsonValue::IsArray() const {
    return JsonOf(_value).is_array();
}

bool JsonValue::IsObject() const {
    return JsonOf(_value).is_object();
}

bool JsonValue::AsBool() const {
    Expect(IsBool(), "true or false");
    return JsonOf(_value).get<bool>();
}

int64_t JsonValue::AsInteger(int64_t min, int64_t max) const {
    Expect(IsInteger(), "a whole number");
    const Json& json = JsonOf(_value);
    const auto value = json.get<int64_t>();
    if (value < min || value > max || (json.is_number_unsigned() && value < 0))
        Fail(fmt::format("expected a number from {} to {}", min, max));
    return value;
}

double JsonValue::AsDouble() const {
    Expect(IsNumber(), "a number");
    return JsonOf(_value).get<double>();
}

const std::string& JsonValue::AsString() const {
    Expect(IsString(), "a text");
    return JsonOf(_value).get_ref<const std::string&>();
}

std::vector<float> JsonValue::Floats(size_t count) const {
    if (!IsArray() || JsonOf(_value).size() != count)
        Fail(fmt::format("expected {} numbers", count));
    std::vector<float> numbers;
    numbers.reserve(count);
    for (size_t i = 0; i < count; ++i)
        numbers.push_back(ItemAt(i).AsFloat());
    return numbers;
}

void JsonValue::AllowOnly(std::initializer_list<std::string_view> keys) const {
    for (size_t i = 0; i < MemberCount(); ++i) {
        if (std::find(keys.begin(), keys.end(), KeyAt(i)) == keys.end())
            MemberAt(i).Fail(fmt::format("unknown field; there are {}", fmt::join(keys, ", ")));
    }
}

const std::string& JsonValue::FileName() const {
    return _document->FileName;
}

void JsonValue::Fail(std::string_view problem) const {
    std::string place = PathTo(_document->Root, JsonOf(_value)).value_or("");
    if (place.starts_with('.'))
        place.erase(0, 1);
    throw ContentError(fmt::format("{}: {}{}{}", FileName(), place, place.empty() ? "" : ": ", problem));
}

size_t JsonValue::ItemCount() const {
    Expect(IsArray(), "a list");
    return JsonOf(_value).size();
}

JsonValue JsonValue::ItemAt(size_t index) const {
    return {_document, &JsonOf(_value)[index]};
}

size_t JsonValue::MemberCount() const {
    Expect(IsObject(), "an object");
    return JsonOf(_value).size();
}

std::string_view JsonValue::KeyAt(size_t index) const {
    return (JsonOf(_value).get_ref<const Json::object_t&>().begin() + static_cast<ptrdiff_t>(index))->first;
}

JsonValue JsonValue::MemberAt(size_t index) const {
    return {_document,
            &(JsonOf(_value).get_ref<const Json::object_t&>().begin() + static_cast<ptrdiff_t>(index))->second};
}

void JsonValue::Expect(bool isMet, std::string_view what) const {
    if (!isMet)
        Fail(fmt::format("expected {}", what));
}

} // namespace Dravik
