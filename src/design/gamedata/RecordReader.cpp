/*
 * Turns the text of a game data file into a RecordNode and converts its values to vectors,
 * rotations and strings. Text comes through a ContentText callback, so the parsing code does not
 * touch the disk itself; FolderText supplies the callback that does. The record templates in the
 * header call back into the functions here to open templates, find the class a file names and give
 * failures a place.
 */
#include "design/gamedata/RecordReader.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <fstream>
#include <iterator>
#include <numbers>

namespace Dravik::Gameplay::ZQ::GameData {
namespace {

glm::quat AngleAxis(float degrees, const glm::vec3& axis) {
    constexpr float kDegToRad = std::numbers::pi_v<float> / 180;
    return glm::angleAxis(degrees * kDegToRad, axis);
}

} // namespace

ContentText FolderText(std::filesystem::path folder) {
    // The folder is moved into the callback, which therefore works after the caller's path is
    // gone.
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

void ReadField(const RecordNode& node, glm::vec2& value) {
    value = JsonReading::ReadVector<2>(node);
}

void ReadField(const RecordNode& node, glm::vec3& value) {
    value = JsonReading::ReadVector<3>(node);
}

void ReadField(const RecordNode& node, glm::vec4& value) {
    value = JsonReading::ReadVector<4>(node);
}

void ReadField(const RecordNode& node, glm::quat& value) {
    // Four items are taken as a ready quaternion; an array of another length goes to the Euler
    // branch.
    if (node.Items().size() == 4) {
        const glm::vec4 parts = JsonReading::ReadVector<4>(node);
        // The glm constructor takes w first, while the file puts it last.
        value = glm::quat(parts.w, parts.x, parts.y, parts.z);
    } else {
        // Yaw about the vertical, then pitch about the right, then roll about the forward axis.
        const glm::vec3 degrees = JsonReading::ReadVector<3>(node);
        // The rightmost factor acts on a vector first. Degrees {0, 90, 0} leave only the yaw,
        // which turns +z to +x.
        value = AngleAxis(degrees.y, {0, 1, 0}) * AngleAxis(degrees.x, {1, 0, 0}) * AngleAxis(degrees.z, {0, 0, 1});
    }
}

void ReadField(const RecordNode& node, std::string& value) {
    value = node.AsString();
}

std::string RecordReading::UnknownField(std::string_view fieldNames) {
    std::vector<std::string_view> names;
    // There is one more name than commas: "A, B, C" has two, so i runs from 0 to 2. The empty list
    // is tested apart, or it would yield one blank name.
    for (size_t i = 0; !fieldNames.empty() && i <= static_cast<size_t>(std::ranges::count(fieldNames, ',')); ++i)
        names.push_back(NameInList(fieldNames, i));
    return "unknown field; there are " +
           (names.empty() ? std::string("none") : fmt::format("{}", fmt::join(names, ", ")));
}

void RecordReading::ReadNamedField(const RecordNode& value, const std::function<void()>& read) {
    try {
        read();
    } catch (const RecordError&) {
        // This error already carries its message and place, so it passes unchanged; other
        // exceptions get the value's place below.
        throw;
    } catch (const std::exception& error) {
        value.Fail(error.what());
    }
}

RecordNode RecordReading::OpenTemplate(const RecordNode& path, std::string_view className, const ContentText& content,
                                       const TemplateChain& chain,
                                       const std::function<bool(std::string_view)>& hasField) {
    const std::string& address = path.AsString();
    const auto missing = [&] { path.Fail(fmt::format("there is no {} \"{}\"", className, address)); };
    // Checked before the file is opened, since templates are followed recursively and a loop would
    // never end. A file "A.json" whose template is "A" stops here.
    if (chain.Holds(RecordFileName(address)))
        path.Fail(fmt::format("the templates of \"{}\" lead back to it", address));
    const std::optional<std::string> text = content(address);
    if (!text)
        missing();
    const RecordNode original = RecordNode::Parse(*text, RecordFileName(address));
    const ClassNaming naming = FindClassNaming(original, hasField);
    // A template that names no class is accepted; one that names another class is reported just
    // like an absent file.
    if (naming.Name && naming.Name->AsString() != className)
        missing();
    return original;
}

ClassNaming FindClassNaming(const RecordNode& root, const std::function<bool(std::string_view)>& hasField) {
    ClassNaming naming;
    // A root that is not an object can only be the class name itself, so there are no keys to
    // search.
    if (!root.IsObject()) {
        naming.IsBareName = true;
        naming.Name = root;
        return naming;
    }
    // "Class" wins over "Type", and a key that is also a field of the record is left as data. With
    // both present and neither a field, Key is "Class", and ReadFields then rejects "Type" as
    // unknown.
    for (const std::string_view key : {"Class", "Type"}) {
        if (!naming.Name && !hasField(key) && (naming.Name = root.Find(key)))
            naming.Key = key;
    }
    return naming;
}

RecordNode OpenRecordFile(const ContentText& content, std::string_view address) {
    const std::optional<std::string> text = content(address);
    // There is no node yet to give a place, so the message is built from the file name.
    if (!text)
        throw RecordError(fmt::format("{}: there is no such file", RecordFileName(address)));
    return RecordNode::Parse(*text, RecordFileName(address));
}

} // namespace Dravik::Gameplay::ZQ::GameData
