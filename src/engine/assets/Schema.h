#pragma once

#include "engine/assets/FieldCodec.h"
#include "engine/assets/OperationArgument.h"
#include "foundation/records/Fields.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Dravik::Engine {

/// What an object tells of itself in Describe. The one description loads it, clones it and binds events to it.
///
///     void Door::Describe(Schema& schema) {
///         Prop::Describe(schema);
///         schema("Speed", _speed)("Hinge", _hinge)("OnOpened", OnOpened);
///         schema.Property("Angle", this, &Door::Angle, &Door::SetAngle);
///         schema.Operation("Open", this, &Door::Open);
///     }
///
/// Names must be literals, and the list must not depend on the object's state.
class Schema {
public:
    struct FieldType {
        void (*Read)(const DataNode& node, void* field);
        void (*Copy)(const void* from, void* to, const CloneMap& map);
    };

    struct Field {
        std::string_view Name;
        void* Address;
        const FieldType* Type;
        /// Keeps the accessors of a property.
        std::shared_ptr<void> Storage;
    };

    /// Takes the authored argument, if there is one, and the event's own.
    using Call = std::function<void(const DataNode* authored, const OperationArgument& passed)>;

    /// Collects fields.
    Schema() = default;
    /// Looks for one operation and ignores the rest.
    explicit Schema(std::string_view operation) : _wantedOperation(operation) {}

    template <typename T>
    Schema& operator()(std::string_view name, T& field) {
        return Add(name, &field, kFieldType<T>);
    }

    /// A field behind accessors. The setter also runs in templates and before Awake. It doubles as an operation.
    template <typename Self, typename Getter, typename Setter>
    Schema& Property(std::string_view name, Self* self, Getter getter, Setter setter) {
        using T = std::remove_cvref_t<std::invoke_result_t<Getter, Self*>>;
        return Property<T>(
            name, [self, getter]() -> T { return std::invoke(getter, self); },
            [self, setter](T value) { std::invoke(setter, self, std::move(value)); });
    }

    template <typename T>
    Schema& Property(std::string_view name, std::function<T()> get, std::function<void(T)> set) {
        if (Wants(name))
            return Bind<T>(std::move(set));
        auto accessors = std::make_shared<Accessors<T>>(Accessors<T>{std::move(get), std::move(set)});
        return Add(name, accessors.get(), kPropertyType<T>, accessors);
    }

    /// Lets content write just this field's value in place of the whole object: `"Text": "Hello"`.
    Schema& Shorthand(std::string_view fieldName);

    /// Makes a method with no or one parameter callable from authored events.
    template <typename Self, typename Class, typename Result>
    Schema& Operation(std::string_view name, Self* self, Result (Class::*method)()) {
        return Wants(name) ? Operation(name, [self, method] { (self->*method)(); }) : *this;
    }

    template <typename Self, typename Class, typename Result, typename Parameter>
    Schema& Operation(std::string_view name, Self* self, Result (Class::*method)(Parameter)) {
        using T = std::remove_cvref_t<Parameter>;
        return Wants(name) ? Bind<T>([self, method](T value) { (self->*method)(std::move(value)); }) : *this;
    }

    Schema& Operation(std::string_view name, std::function<void()> action);

    const std::vector<Field>& Fields() const { return _fields; }
    const Field* FindField(std::string_view name) const;
    const Field* ShorthandField() const { return FindField(_shorthand); }
    /// Empty if the wanted operation was not described.
    const Call& FoundOperation() const { return _operation; }

private:
    template <typename T>
    struct Accessors {
        std::function<T()> Get;
        std::function<void(T)> Set;
    };

    template <typename T>
    static constexpr FieldType kFieldType{
        [](const DataNode& node, void* field) { Codec::Read(node, *static_cast<T*>(field)); },
        [](const void* from, void* to, const CloneMap& map) {
            Codec::Copy(*static_cast<const T*>(from), *static_cast<T*>(to), map);
        }};

    template <typename T>
    static constexpr FieldType kPropertyType{[](const DataNode& node, void* field) {
                                                 const auto& property = *static_cast<Accessors<T>*>(field);
                                                 T value = property.Get();
                                                 Codec::Read(node, value);
                                                 property.Set(std::move(value));
                                             },
                                             [](const void* from, void* to, const CloneMap& map) {
                                                 T value{};
                                                 Codec::Copy(static_cast<const Accessors<T>*>(from)->Get(), value, map);
                                                 static_cast<Accessors<T>*>(to)->Set(std::move(value));
                                             }};

    template <typename T>
    static T Convert(const OperationArgument& passed) {
        if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
            if (const bool* flag = std::get_if<bool>(&passed))
                return static_cast<T>(*flag);
            if (const double* number = std::get_if<double>(&passed))
                return static_cast<T>(*number);
        } else if constexpr (std::same_as<T, std::string> || std::same_as<T, std::string_view>) {
            if (const std::string* text = std::get_if<std::string>(&passed))
                return *text;
        }
        ThrowMissingArgument();
    }

    template <typename T>
    Schema& Bind(std::function<void(T)> action) {
        _operation = [action = std::move(action)](const DataNode* authored, const OperationArgument& passed) {
            if (!authored)
                return action(Convert<T>(passed));
            if constexpr (std::same_as<T, std::string_view>) {
                action(authored->AsString());
            } else {
                std::conditional_t<std::is_pointer_v<T>, Ref<std::remove_pointer_t<T>>, T> value{};
                Codec::Read(*authored, value);
                action(std::move(value));
            }
        };
        return *this;
    }

    bool Wants(std::string_view operation) const { return operation == _wantedOperation; }
    Schema& Add(std::string_view name, void* address, const FieldType& type, std::shared_ptr<void> storage = {});
    [[noreturn]] static void ThrowMissingArgument();

    std::vector<Field> _fields;
    std::string_view _shorthand;
    std::string_view _wantedOperation;
    Call _operation;
};

/// A record that lists its fields with ZQ_FIELDS needs no second description.
template <HasFields T>
void DescribeFields(Schema& schema, T& record) {
    size_t index = 0;
    ForEachField(record, [&](auto& field) { schema(FieldName<T>(index++), field); });
}

/// Reads any value that can be a field.
template <typename T>
T ReadAs(const DataNode& node) {
    T value{};
    Codec::Read(node, value);
    return value;
}

/// Fills the described fields that the node lists, and leaves the others.
void ReadFields(const DataNode& node, Describable& target, std::initializer_list<std::string_view> ignoredKeys = {});
/// Copies the described fields between two objects of one class.
void CopyFields(const Describable& from, Describable& to);

} // namespace Dravik::Engine
