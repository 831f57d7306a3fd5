#include "bots/tree/TreeData.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Dravik::AI::BehaviourTree {

using Json = nlohmann::json;

struct TreeData::Document {
    Json Root;
    std::string TreeName;
};

namespace {

const Json& Of(const void* value) {
    return *static_cast<const Json*>(value);
}

} // namespace

TreeData::TreeData(std::shared_ptr<const Document> document, const void* value, std::string path)
    : _document(std::move(document)), _value(value), _path(std::move(path)) {}

TreeData TreeData::Parse(std::string_view text, std::string treeName) {
    auto document = std::make_shared<Document>();
    document->TreeName = std::move(treeName);
    try {
        document->Root = Json::parse(text, nullptr, true, true);
    } catch (const Json::parse_error& error) {
        throw TreeLoadError(fmt::format("Tree \"{}\" is no JSON: {}", document->TreeName, error.what()));
    }
    const void* root = &document->Root;
    return {std::move(document), root, "$"};
}

bool TreeData::IsNull() const {
    return Of(_value).is_null();
}
bool TreeData::IsBool() const {
    return Of(_value).is_boolean();
}
bool TreeData::IsNumber() const {
    return Of(_value).is_number();
}
bool TreeData::IsString() const {
    return Of(_value).is_string();
}
bool TreeData::IsArray() const {
    return Of(_value).is_array();
}
bool TreeData::IsObject() const {
    return Of(_value).is_object();
}

bool TreeData::AsBool() const {
    if (!IsBool())
        Fail("expected true or false");
    return Of(_value).get<bool>();
}

int64_t TreeData::AsInteger() const {
    if (!Of(_value).is_number_integer())
        Fail("expected a whole number");
    return Of(_value).get<int64_t>();
}

double TreeData::AsDouble() const {
    if (!IsNumber())
        Fail("expected a number");
    return Of(_value).get<double>();
}

std::string TreeData::AsString() const {
    if (!IsString())
        Fail("expected a text");
    return Of(_value).get<std::string>();
}

std::vector<TreeData> TreeData::Items() const {
    if (!IsArray())
        Fail("expected an array");
    std::vector<TreeData> items;
    const Json& array = Of(_value);
    for (size_t i = 0; i < array.size(); ++i)
        items.push_back(TreeData(_document, &array[i], fmt::format("{}[{}]", _path, i)));
    return items;
}

std::vector<std::pair<std::string, TreeData>> TreeData::Members() const {
    if (!IsObject())
        Fail("expected an object");
    std::vector<std::pair<std::string, TreeData>> members;
    for (const auto& [key, value] : Of(_value).items())
        members.emplace_back(key, TreeData(_document, &value, _path + "." + key));
    return members;
}

std::optional<TreeData> TreeData::Find(std::string_view key) const {
    if (!IsObject())
        Fail("expected an object");
    const Json& object = Of(_value);
    const auto found = object.find(key);
    if (found == object.end())
        return std::nullopt;
    return TreeData(_document, &*found, fmt::format("{}.{}", _path, key));
}

std::optional<std::string> TreeData::VariableName() const {
    if (!IsString())
        return std::nullopt;
    const auto& text = Of(_value).get_ref<const std::string&>();
    if (text.size() < 2 || text[0] != '@')
        return std::nullopt;
    return text.substr(1);
}

void TreeData::Fail(std::string_view problem) const {
    throw TreeLoadError(fmt::format("Tree \"{}\" at {}: {}", _document->TreeName, _path, problem));
}

} // namespace Dravik::AI::BehaviourTree
