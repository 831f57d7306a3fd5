/*
 * Builds paths from the source and binary folders fixed at compile time, and manages temporary
 * folders for tests.
 */
#include "tests/support/main/TestPaths.h"

#include "foundation/common/Errors.h"

#include <cstdlib>
#include <fstream>

namespace Dravik::Testing {

namespace fs = std::filesystem;

fs::path SourceDir() {
    return ZQ_SOURCE_DIR;
}

fs::path ContentDir() {
    return SourceDir() / "content";
}

fs::path ProgramPath(std::string_view name) {
    return fs::path(ZQ_BINARY_DIR) / "bin" / name;
}

fs::path ScreenshotPath(std::string_view name) {
    const auto folder = fs::path(ZQ_BINARY_DIR) / "screenshots";
    fs::create_directories(folder);
    return folder / (std::string(name) + ".png");
}

TempDir::TempDir() {
    std::string pattern = fs::temp_directory_path() / "zq-test-XXXXXX";
    // mkdtemp replaces the six X in place, so the pattern becomes the path of the new folder.
    if (!mkdtemp(pattern.data()))
        throw IoError("Cannot create " + pattern);
    _path = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    fs::remove_all(_path, ignored);
}

fs::path TempDir::Write(const fs::path& relative, std::string_view content) const {
    const auto path = _path / relative;
    fs::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, before the path is returned to a
    // reader.
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

} // namespace Dravik::Testing
