/*
 * Reads and copies objects through the field lists that they give of themselves. Describing an
 * object fills a Schema with names, addresses and field types; reading then matches content keys
 * to fields by name, while copying pairs the fields of two schemas by position. The addresses
 * point into the described object, so a Schema must not be used after it.
 */
#include "engine/assets/Schema.h"

#include "engine/assets/reading/CloneMap.h"

#include <algorithm>
#include <fmt/format.h>

namespace Dravik::Engine {
namespace {

std::string ListNames(const Schema& schema) {
    std::vector<std::string_view> names;
    for (const Schema::Field& field : schema.Fields())
        names.push_back(field.Name);
    return names.empty() ? "none" : fmt::format("{}", fmt::join(names, ", "));
}

void ReadInto(const DataNode& node, const Schema& schema, std::initializer_list<std::string_view> ignoredKeys) {
    // A value that is not an object goes whole to the shorthand field, if there is one. An object
    // is always read key by key.
    if (const Schema::Field* shorthand = schema.ShorthandField(); shorthand && !node.IsObject())
        return shorthand->Type->Read(node, shorthand->Address);

    for (const auto& [key, value] : node.Members()) {
        if (std::ranges::find(ignoredKeys, key) != ignoredKeys.end())
            continue;
        const Schema::Field* field = schema.FindField(key);
        if (!field)
            value.Fail("unknown field; there are " + ListNames(schema));
        // A ContentError passes unchanged, so its handler must stay first; other exceptions are
        // raised again through the node of the failing value.
        try {
            field->Type->Read(value, field->Address);
        } catch (const ContentError&) {
            throw;
        } catch (const std::exception& error) {
            value.Fail(error.what());
        }
    }
}

} // namespace

// Does not check that a field of this name exists.
Schema& Schema::Shorthand(std::string_view fieldName) {
    _shorthand = fieldName;
    return *this;
}

Schema& Schema::Operation(std::string_view name, std::function<void()> action) {
    // Keeps the action only if this operation is the one wanted, and wraps it to ignore both the
    // node and the argument.
    if (Wants(name))
        _operation = [action = std::move(action)](const DataNode*, const OperationArgument&) { action(); };
    return *this;
}

// The result points into the field list, so adding another field may invalidate it. Of two fields
// with one name, the first is found.
const Schema::Field* Schema::FindField(std::string_view name) const {
    const auto found = std::ranges::find(_fields, name, &Field::Name);
    return found == _fields.end() ? nullptr : &*found;
}

Schema& Schema::Add(std::string_view name, void* address, const FieldType& type, std::shared_ptr<void> storage) {
    // When an operation is sought, fields are not collected. The type is kept by address and must
    // outlive the schema; the storage is held along with the field.
    if (_wantedOperation.empty())
        _fields.push_back({name, address, &type, std::move(storage)});
    return *this;
}

void Schema::ThrowMissingArgument() {
    throw ArgumentError("The operation needs an argument that neither the event nor the content supplies.");
}

void ReadFields(const DataNode& node, Describable& target, std::initializer_list<std::string_view> ignoredKeys) {
    Schema schema;
    target.Describe(schema);
    ReadInto(node, schema, ignoredKeys);
}

void CopyFields(const Describable& from, Describable& to) {
    CopyFields(from, to, {});
}

void CopyFields(const Describable& from, Describable& to, const CloneMap& map) {
    // The addresses travel as void pointers, so they must be taken as Describable, the type that
    // DescribeAs casts back to. The call to Describe then reaches the real class.
    Codec::CopyDescribed(&from, &to, &Codec::DescribeAs<Describable>, map);
}

void Codec::ReadDescribed(const DataNode& node, void* target, DescribeFunction describe) {
    Schema schema;
    describe(schema, target);
    ReadInto(node, schema, {});
}

// Both objects must describe the same fields in the same order, as names are not compared. If the
// target lists fewer, at() throws after the earlier fields have been copied.
void Codec::CopyDescribed(const void* from, void* to, DescribeFunction describe, const CloneMap& map) {
    Schema source;
    Schema target;
    // Describing hands out addresses, and the source's are only read.
    describe(source, const_cast<void*>(from));
    describe(target, to);
    for (size_t i = 0; i < source.Fields().size(); ++i) {
        const Schema::Field& field = target.Fields().at(i);
        field.Type->Copy(source.Fields()[i].Address, field.Address, map);
    }
}

} // namespace Dravik::Engine
