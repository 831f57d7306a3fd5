/*
 * Serves content files from below a root folder. Every request passes the same check on its path
 * before the disk is touched, and paths are listed relative to the root, in the form that reading
 * accepts.
 */
#include "engine/assets/ContentSource.h"

#include "foundation/common/Errors.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace Dravik::Engine {
namespace {

namespace fs = std::filesystem;

bool StaysInside(const fs::path& path) {
    // Compares whole parts of the path: "a/../b" is refused even though it would end up inside,
    // while "a..b" is an ordinary name.
    return path.is_relative() && std::ranges::none_of(path, [](const fs::path& part) { return part == ".."; });
}

} // namespace

bool FolderSource::Contains(std::string_view path) const {
    std::error_code ignored;
    return StaysInside(path) && fs::is_regular_file(_root / path, ignored);
}

std::string FolderSource::Read(std::string_view path) const {
    std::ifstream file;
    // A refused path, a folder and a missing file all leave the stream closed and end in the same
    // error.
    if (Contains(path))
        file.open(_root / path, std::ios::binary);
    if (!file.is_open())
        throw IoError("Cannot read " + (_root / path).string());
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return std::move(bytes).str();
}

std::vector<std::string> FolderSource::List(std::string_view folder) const {
    if (!StaysInside(folder))
        return {};
    std::vector<std::string> files;
    std::error_code ignored;
    // With the error code, a folder that doesn't exist gives an empty list instead of an
    // exception.
    for (const auto& entry : fs::recursive_directory_iterator(_root / folder, ignored)) {
        if (entry.is_regular_file())
            files.push_back(entry.path().lexically_relative(_root).generic_string());
    }
    // The file system gives no order of its own to rely on.
    std::ranges::sort(files);
    return files;
}

} // namespace Dravik::Engine
