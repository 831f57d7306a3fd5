/*
 * Turns the bytes of one archive into an in-memory map from path to content, and back. Open checks
 * the magic, reads the files in turn and fails on an unfit path or leftover bytes, so a caller
 * gets a whole archive or an exception. Contains, Read and List then answer from that map alone,
 * without the original bytes.
 */
#include "client/assets/bundles/BundleArchive.h"

#include "foundation/bytes/BinaryReader.h"
#include "foundation/common/Errors.h"

#include <algorithm>
#include <ranges>

namespace Dravik::ZQ {
namespace {

constexpr std::string_view kMagic = "ZQBUNDLE";

bool IsSafePath(std::string_view path) {
    if (path.empty() || path.starts_with('/') || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return false;
    // Splitting keeps empty parts, so "a//b" and "a/" are refused along with "a/../b".
    for (const auto part : std::views::split(path, '/')) {
        const std::string_view name(part.begin(), part.end());
        if (name.empty() || name == "." || name == "..")
            return false;
    }
    return true;
}

std::string_view AsText(std::span<const uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

} // namespace

BundleArchive BundleArchive::Open(std::string_view bytes) {
    BinaryReader reader({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
    if (reader.Remaining() < kMagic.size() || AsText(reader.ReadBytes(kMagic.size())) != kMagic)
        throw FormatError("This is no bundle.");
    BundleArchive archive;
    const uint32_t count = reader.ReadUInt32();
    // The two length fields of a file alone take six bytes, 2 + 4, which is the least a counted
    // file can occupy.
    reader.CheckCount(count, sizeof(uint16_t) + sizeof(uint32_t));
    for (uint32_t index = 0; index < count; ++index) {
        const uint16_t pathLength = reader.ReadUInt16();
        std::string path(AsText(reader.ReadBytes(pathLength)));
        if (!IsSafePath(path))
            throw FormatError("A bundle names a file outside its content: " + path);
        const uint32_t size = reader.ReadUInt32();
        std::string content(AsText(reader.ReadBytes(size)));
        // A path that occurs twice keeps its last content.
        archive._files.insert_or_assign(std::move(path), std::move(content));
    }
    if (reader.Remaining() != 0)
        throw FormatError("A bundle goes on after its last file.");
    return archive;
}

std::string BundleArchive::Write(const std::map<std::string, std::string>& files) {
    std::string bytes(kMagic);
    // Copies the value's memory as it stands, so the little-endian format relies on a
    // little-endian host.
    const auto append = [&bytes]<typename T>(T value) {
        bytes.append(reinterpret_cast<const char*>(&value), sizeof(value));
    };
    append(static_cast<uint32_t>(files.size()));
    for (const auto& [path, content] : files) {
        // The path must fit 16 bits and the content 32. One file "a" holding "xy" gives 8 + 4 + 2
        // + 1 + 4 + 2 = 21 bytes.
        append(static_cast<uint16_t>(path.size()));
        bytes += path;
        append(static_cast<uint32_t>(content.size()));
        bytes += content;
    }
    return bytes;
}

bool BundleArchive::Contains(std::string_view path) const {
    return _files.contains(path);
}

std::string BundleArchive::Read(std::string_view path) const {
    const auto found = _files.find(path);
    if (found == _files.end())
        throw IoError("The bundle holds no " + std::string(path));
    return found->second;
}

std::vector<std::string> BundleArchive::List(std::string_view folder) const {
    std::vector<std::string> files;
    // The closing slash keeps neighbours apart: "scenes" becomes "scenes/", which matches
    // "scenes/A" but not "scenes2/B". An empty folder stays empty and lists everything, subfolders
    // included.
    const std::string prefix =
        folder.empty() || folder.ends_with('/') ? std::string(folder) : std::string(folder) + "/";
    for (const auto& [path, content] : _files) {
        if (path.starts_with(prefix))
            files.push_back(path);
    }
    return files;
}

} // namespace Dravik::ZQ
