#include "design/gamedata/RecordReader.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <numbers>

namespace Dravik::Gameplay::ZQ::GameData {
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

// Nodes carry no path, since only an error needs one.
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

template <glm::length_t N>
glm::vec<N, float> ReadVector(const RecordNode& node) {
    if (node.IsNumber())
        return glm::vec<N, float>(node.AsFloat());
    const auto numbers = node.Floats(N);
    glm::vec<N, float> vector(0);
    for (glm::length_t i = 0; i < N; ++i)
        vector[i] = numbers[static_cast<size_t>(i)];
    return vector;
}

glm::quat AngleAxis(float degrees, const glm::vec3& axis) {
    constexpr float kDegToRad = std::numbers::pi_v<float> / 180;
    return glm::angleAxis(degrees * kDegToRad, axis);
}

} // namespace

ContentText FolderText(std::filesystem::path folder) {
    return [folder = std::move(folder)](std::string_view address) -> std::optional<std::string> {
        std::ifstream in(folder / RecordFileName(address), std::ios::binary);
        if (!in)
            return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
}

std::string RecordFileName(std::string_view address) {
    return std::string(address) + ".json";
}

struct RecordNode::Document {
    std::string FileName;
    Json Root;
};

RecordNode::RecordNode(std::shared_ptr<const Document> document, const void* value)
    : _document(std::move(document)), _value(value) {}

RecordNode RecordNode::Parse(std::string_view text, std::string fileName) {
    const auto document = std::make_shared<Document>();
    document->FileName = std::move(fileName);
    try {
        document->Root = Json::parse(text, nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true);
    } catch (const Json::exception& error) {
        const std::string_view message = error.what();
        throw RecordError(fmt::format("{}: {}", document->FileName, message.substr(message.find(' ') + 1)));
    }
    return {document, &document->Root};
}

bool RecordNode::IsNull() const {
    return JsonOf(_value).is_null();
}

bool RecordNode::IsBool() const {
    return JsonOf(_value).is_boolean();
}

bool RecordNode::IsNumber() const {
    return JsonOf(_value).is_number();
}

bool RecordNode::IsInteger() const {
    return JsonOf(_value).is_number_integer();
}

bool RecordNode::IsString() const {
    return JsonOf(_value).is_string();
}

bool RecordNode::IsArray() const {
    return JsonOf(_value).is_array();
}

bool RecordNode::IsObject() const {
    return JsonOf(_value).is_object();
}

bool RecordNode::AsBool() const {
    Expect(IsBool(), "true or false");
    return JsonOf(_value).get<bool>();
}

int64_t RecordNode::AsInteger(int64_t min, int64_t max) const {
    Expect(IsInteger(), "a whole number");
    const Json& json = JsonOf(_value);
    const auto value = json.get<int64_t>();
    if (value < min || value > max || (json.is_number_unsigned() && value < 0))
        Fail(fmt::format("expected a number from {} to {}", min, max));
    return value;
}

double RecordNode::AsDouble() const {
    Expect(IsNumber(), "a number");
    return JsonOf(_value).get<double>();
}

const std::string& RecordNode::AsString() const {
    Expect(IsString(), "a text");
    return JsonOf(_value).get_ref<const std::string&>();
}

std::vector<RecordNode> RecordNode::Items() const {
    Expect(IsArray(), "a list");
    std::vector<RecordNode> items;
    for (const Json& item : JsonOf(_value))
        items.push_back({_document, &item});
    return items;
}

std::vector<RecordNode> RecordNode::OneOrMany() const {
    return IsArray() ? Items() : std::vector{*this};
}

std::vector<float> RecordNode::Floats(size_t count) const {
    if (!IsArray() || JsonOf(_value).size() != count)
        Fail(fmt::format("expected {} numbers", count));
    std::vector<float> numbers;
    for (const RecordNode& item : Items())
        numbers.push_back(item.AsFloat());
    return numbers;
}

std::vector<std::pair<std::string_view, RecordNode>> RecordNode::Members() const {
    Expect(IsObject(), "an object");
    std::vector<std::pair<std::string_view, RecordNode>> members;
    for (const auto& [key, value] : JsonOf(_value).get_ref<const Json::object_t&>())
        members.emplace_back(key, RecordNode(_document, &value));
    return members;
}

std::optional<RecordNode> RecordNode::Find(std::string_view key) const {
    Expect(IsObject(), "an object");
    for (const auto& [name, value] : JsonOf(_value).get_ref<const Json::object_t&>()) {
        if (name == key)
            return RecordNode(_document, &value);
    }
    return std::nullopt;
}

RecordNode RecordNode::operator[](std::string_view key) const {
    const auto member = Find(key);
    if (!member)
        Fail(fmt::format("\"{}\" is missing", key));
    return *member;
}

void RecordNode::AllowOnly(std::initializer_list<std::string_view> keys) const {
    for (const auto& [key, value] : Members()) {
        if (std::ranges::find(keys, key) == keys.end())
            value.Fail(fmt::format("unknown field; there are {}", fmt::join(keys, ", ")));
    }
}

const std::string& RecordNode::FileName() const {
    return _document->FileName;
}

void RecordNode::Fail(std::string_view problem) const {
    std::string place = PathTo(_document->Root, JsonOf(_value)).value_or("");
    if (place.starts_with('.'))
        place.erase(0, 1);
    throw RecordError(fmt::format("{}: {}{}{}", FileName(), place, place.empty() ? "" : ": ", problem));
}

void RecordNode::Expect(bool isMet, std::string_view what) const {
    if (!isMet)
        Fail(fmt::format("expected {}", what));
}

void ReadField(const RecordNode& node, glm::vec2& value) {
    value = ReadVector<2>(node);
}

void ReadField(const RecordNode& node, glm::vec3& value) {
    value = ReadVector<3>(node);
}

void ReadField(const RecordNode& node, glm::vec4& value) {
    value = ReadVector<4>(node);
}

void ReadField(const RecordNode& node, glm::quat& value) {
    if (node.Items().size() == 4) {
        const glm::vec4 parts = ReadVector<4>(node);
        value = glm::quat(parts.w, parts.x, parts.y, parts.z);
    } else {
        // Yaw about the vertical, then pitch about the right, then roll about the forward axis.
        const glm::vec3 degrees = ReadVector<3>(node);
        value = AngleAxis(degrees.y, {0, 1, 0}) * AngleAxis(degrees.x, {1, 0, 0}) * AngleAxis(degrees.z, {0, 0, 1});
    }
}

void ReadField(const RecordNode& node, std::string& value) {
    value = node.AsString();
}

std::string RecordReading::UnknownField(std::string_view fieldNames) {
    std::vector<std::string_view> names;
    for (size_t i = 0; !fieldNames.empty() && i <= static_cast<size_t>(std::ranges::count(fieldNames, ',')); ++i)
        names.push_back(NameInList(fieldNames, i));
    return "unknown field; there are " +
           (names.empty() ? std::string("none") : fmt::format("{}", fmt::join(names, ", ")));
}

void RecordReading::ReadNamedField(const RecordNode& value, const std::function<void()>& read) {
    try {
        read();
    } catch (const RecordError&) {
        throw;
    } catch (const std::exception& error) {
        value.Fail(error.what());
    }
}

void RecordReading::FailUnknownValue(const RecordNode& node, std::string_view name) {
    node.Fail(fmt::format("unknown value \"{}\"", name));
}

int64_t RecordReading::ParseIntegerKey(const RecordNode& entry, std::string_view name) {
    return RecordNode::Parse(name, entry.FileName()).AsInteger();
}

RecordNode RecordReading::OpenTemplate(const RecordNode& path, std::string_view className, const ContentText& content,
                                       const TemplateChain& chain,
                                       const std::function<bool(std::string_view)>& hasField) {
    const std::string& address = path.AsString();
    const auto missing = [&] { path.Fail(fmt::format("there is no {} \"{}\"", className, address)); };
    if (chain.Holds(RecordFileName(address)))
        path.Fail(fmt::format("the templates of \"{}\" lead back to it", address));
    const std::optional<std::string> text = content(address);
    if (!text)
        missing();
    const RecordNode original = RecordNode::Parse(*text, RecordFileName(address));
    const ClassNaming naming = FindClassNaming(original, hasField);
    if (naming.Name && naming.Name->AsString() != className)
        missing();
    return original;
}

ClassNaming FindClassNaming(const RecordNode& root, const std::function<bool(std::string_view)>& hasField) {
    ClassNaming naming;
    if (!root.IsObject()) {
        naming.IsBareName = true;
        naming.Name = root;
        return naming;
    }
    for (const std::string_view key : {"Class", "Type"}) {
        if (!naming.Name && !hasField(key) && (naming.Name = root.Find(key)))
            naming.Key = key;
    }
    return naming;
}

RecordNode OpenRecordFile(const ContentText& content, std::string_view address) {
    const std::optional<std::string> text = content(address);
    if (!text)
        throw RecordError(fmt::format("{}: there is no such file", RecordFileName(address)));
    return RecordNode::Parse(*text, RecordFileName(address));
}

} // namespace Dravik::Gameplay::ZQ::GameData
