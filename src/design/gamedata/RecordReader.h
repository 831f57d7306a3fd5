#pragma once

#include "foundation/common/Errors.h"
#include "foundation/records/Fields.h"
#include "foundation/text/EnumNames.h"
#include "foundation/text/JsonNode.h"
#include "foundation/text/JsonReading.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// The reading of game data files into authoring records, as plain values: a file is JSON with comments whose members
// are the record's fields by the names that ZQ_FIELDS lists. To teach it a value type, declare
// `void ReadField(const RecordNode&, T&)` in the type's namespace or in this one.
namespace Dravik::Gameplay::ZQ::GameData {

/// A game data file that cannot be used. The message names the file and the place in it.
using RecordError = ContentError;

/// The text of the game data file at an address ("gamedata/items/Potion"), or none where there is no such file.
using ContentText = std::function<std::optional<std::string>(std::string_view address)>;

/// The files of a content folder: an address's file is the address with ".json".
ContentText FolderText(std::filesystem::path folder);

/// The name of the file at an address, as messages give it.
std::string RecordFileName(std::string_view address);

/// A value in a game data file that knows where it stands. Asking for the wrong kind throws a RecordError.
class RecordNode : public JsonNode<RecordNode> {
public:
    explicit RecordNode(JsonValue value) : JsonNode(std::move(value)) {}
    RecordNode Within(JsonValue value) const { return RecordNode(std::move(value)); }
};

/// A single number stands for all components of a vector.
void ReadField(const RecordNode& node, glm::vec2& value);
void ReadField(const RecordNode& node, glm::vec3& value);
void ReadField(const RecordNode& node, glm::vec4& value);
/// Three Euler angles in degrees (pitch, yaw, roll), or x, y, z, w.
void ReadField(const RecordNode& node, glm::quat& value);
void ReadField(const RecordNode& node, std::string& value);

namespace RecordReading {

using JsonReading::kIsInstanceOf;
using JsonReading::Map;
using JsonReading::Resizable;
using JsonReading::Sequence;

template <typename T>
concept HasReader = requires(const RecordNode& node, T& value) {
    ReadField(node, value);
};

template <HasFields T>
constexpr size_t FieldCount() {
    return T::FieldNames().empty() ? 0 : 1 + static_cast<size_t>(std::ranges::count(T::FieldNames(), ','));
}

template <HasFields T>
bool HasField(std::string_view name) {
    for (size_t i = 0; i < FieldCount<T>(); ++i) {
        if (FieldName<T>(i) == name)
            return true;
    }
    return false;
}

/// "unknown field; there are A, B, C", or "none".
std::string UnknownField(std::string_view fieldNames);
/// Reads one field, and names its place for a failure that does not.
void ReadNamedField(const RecordNode& value, const std::function<void()>& read);

template <typename T>
void Read(const RecordNode& node, T& value);

/// Fills the fields that the node lists, and leaves the others.
template <HasFields T>
void ReadFields(const RecordNode& node, T& record, std::initializer_list<std::string_view> ignoredKeys = {}) {
    for (const auto& [key, value] : node.Members()) {
        if (std::ranges::find(ignoredKeys, key) != ignoredKeys.end())
            continue;
        bool isField = false;
        size_t index = 0;
        ForEachField(record, [&](auto& field) {
            if (!isField && FieldName<T>(index++) == key) {
                isField = true;
                ReadNamedField(value, [&] { Read(value, field); });
            }
        });
        if (!isField)
            value.Fail(UnknownField(T::FieldNames()));
    }
}

template <typename T>
void Read(const RecordNode& node, T& value) {
    if constexpr (HasReader<T>) {
        ReadField(node, value);
    } else if constexpr (HasFields<T>) {
        ReadFields(node, value);
    } else {
        static_assert(JsonReading::Plain<T>, "Give the type ZQ_FIELDS or a ReadField function");
        JsonReading::ReadPlain(node, value, [](const RecordNode& item, auto& inner) { Read(item, inner); });
    }
}

/// The files being read, each the template of the one before, to find a template that leads back to itself.
struct TemplateChain {
    const TemplateChain* Previous;
    std::string_view FileName;

    bool Holds(std::string_view fileName) const {
        return FileName == fileName || (Previous && Previous->Holds(fileName));
    }
};

/// The file that a "Template" names, checked to be a game data file of that class.
RecordNode OpenTemplate(const RecordNode& path, std::string_view className, const ContentText& content,
                        const TemplateChain& chain, const std::function<bool(std::string_view)>& hasField);

template <HasFields T>
T ReadRecordFrom(const RecordNode& root, std::string_view classKey, std::string_view className,
                 const ContentText& content, const TemplateChain& chain);

} // namespace RecordReading

/// Where a file names the class of its record: by "Class", or else "Type", where the record has no field of that name;
/// or by being that name alone.
struct ClassNaming {
    std::optional<RecordNode> Name;
    std::string_view Key;
    bool IsBareName = false;
};

/// `hasField` says whether the record has a field of the given name; for a record whose class the file is to choose,
/// it has none.
ClassNaming FindClassNaming(const RecordNode& root, const std::function<bool(std::string_view)>& hasField);

/// The root of the file at an address. Throws a RecordError where there is no such file or its text is not JSON.
RecordNode OpenRecordFile(const ContentText& content, std::string_view address);

/// Fills a fresh record from a file's root: first from the file that its "Template" names, which must be of the same
/// class, then with the root's own fields but `classKey`. A record with a field called Template reads it as a field.
template <HasFields T>
T ReadRecord(const RecordNode& root, std::string_view classKey, std::string_view className,
             const ContentText& content) {
    const RecordReading::TemplateChain chain{nullptr, root.FileName()};
    return RecordReading::ReadRecordFrom<T>(root, classKey, className, content, chain);
}

/// Reads a file's root into a record of `className`. The file may name that class; a file that names another fails,
/// as "unknown type" unless `isClass` knows that name.
template <HasFields T>
T ReadRecordOfClass(const RecordNode& root, std::string_view className, const ContentText& content,
                    const std::function<bool(std::string_view)>& isClass = {}) {
    const ClassNaming naming = FindClassNaming(root, &RecordReading::HasField<T>);
    if (naming.Name) {
        const std::string& name = naming.Name->AsString();
        if (name != className && (!isClass || !isClass(name)))
            naming.Name->Fail("unknown type \"" + name + "\"");
        if (name != className)
            naming.Name->Fail(name + " is not a " + std::string(className));
    }
    if (naming.IsBareName)
        return T{};
    return ReadRecord<T>(root, naming.Key, className, content);
}

/// Reads the file at an address into a record of `className`, as ReadRecordOfClass does.
template <HasFields T>
T ReadRecordFile(const ContentText& content, std::string_view address, std::string_view className,
                 const std::function<bool(std::string_view)>& isClass = {}) {
    return ReadRecordOfClass<T>(OpenRecordFile(content, address), className, content, isClass);
}

template <HasFields T>
T RecordReading::ReadRecordFrom(const RecordNode& root, std::string_view classKey, std::string_view className,
                                const ContentText& content, const TemplateChain& chain) {
    T record{};
    std::optional<RecordNode> templatePath;
    if (root.IsObject() && !HasField<T>("Template"))
        templatePath = root.Find("Template");
    if (templatePath) {
        const RecordNode original = OpenTemplate(*templatePath, className, content, chain, &HasField<T>);
        if (original.IsObject()) {
            const ClassNaming naming = FindClassNaming(original, &HasField<T>);
            record = ReadRecordFrom<T>(original, naming.Key, className, content, {&chain, original.FileName()});
        }
    }
    ReadFields(root, record, {classKey, templatePath ? "Template" : ""});
    return record;
}

} // namespace Dravik::Gameplay::ZQ::GameData
