#include "client/assets/remote/WebConfig.h"

#include "client/assets/remote/JsonHelper.h"
#include "foundation/common/Errors.h"

#include <nlohmann/json.hpp>

#include <strings.h>

namespace Dravik::ZQ {
namespace {

using Json = nlohmann::json;

template <typename T>
void Read(const Json& node, T& value);

/// Keys are matched without regard to case; a missing key keeps the field's default.
template <HasFields T>
void ReadRecord(const Json& node, T& record) {
    if (!node.is_object())
        throw FormatError("expected an object");
    size_t index = 0;
    ForEachField(record, [&](auto& field) {
        const std::string_view name = FieldName<T>(index++);
        for (const auto& [key, value] : node.items()) {
            if (key.size() == name.size() && strncasecmp(key.data(), name.data(), name.size()) == 0) {
                try {
                    Read(value, field);
                } catch (const std::exception& error) {
                    throw FormatError(std::string(name) + ": " + error.what());
                }
                return;
            }
        }
    });
}

template <typename T>
void Read(const Json& node, T& value) {
    if constexpr (HasFields<T>) {
        ReadRecord(node, value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        value = node.get<std::string>();
    } else if constexpr (requires { value.push_back(value.front()); }) {
        if (!node.is_array())
            throw FormatError("expected a list");
        value.clear();
        for (const Json& item : node) {
            typename T::value_type element{};
            Read(item, element);
            value.push_back(std::move(element));
        }
    } else if constexpr (std::is_same_v<T, bool>) {
        value = node.get<bool>();
    } else {
        if (!node.is_number())
            throw FormatError("expected a number");
        value = node.get<T>();
    }
}

template <typename T>
Json Write(const T& value) {
    if constexpr (HasFields<T>) {
        Json node = Json::object();
        size_t index = 0;
        ForEachField(value, [&](const auto& field) { node[std::string(FieldName<T>(index++))] = Write(field); });
        return node;
    } else if constexpr (!std::is_same_v<T, std::string> && requires { value.front(); }) {
        Json list = Json::array();
        for (const auto& item : value)
            list.push_back(Write(item));
        return list;
    } else {
        return value;
    }
}

template <typename T>
T FromText(std::string_view text, std::string_view typeName) {
    T record;
    try {
        ReadRecord(JsonHelper::Parse(text, typeName), record);
    } catch (const nlohmann::json::exception& error) {
        throw FormatError(error.what());
    }
    return record;
}

} // namespace

WebConfig WebConfig::FromJson(std::string_view text) {
    return FromText<WebConfig>(text, "WebConfig");
}

std::string WebConfig::ToString() const {
    return Write(*this).dump();
}

WebConfigIndexFile WebConfigIndexFile::FromJson(std::string_view text) {
    return FromText<WebConfigIndexFile>(text, "WebConfigIndexFile");
}

} // namespace Dravik::ZQ
