#pragma once

#include <filesystem>
#include <string_view>

namespace Dravik::Testing {

std::filesystem::path SourceDir();
/// The shipped content.
std::filesystem::path ContentDir();
/// A program of this build, such as "zq-standin".
std::filesystem::path ProgramPath(std::string_view name);
/// Where the screenshot `name` (without extension) goes. The folder exists.
std::filesystem::path ScreenshotPath(std::string_view name);

/// A fresh folder that is removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    /// Writes a file, making the folders on the way, and returns its full path.
    std::filesystem::path Write(const std::filesystem::path& relative, std::string_view content) const;

private:
    std::filesystem::path _path;
};

} // namespace Dravik::Testing
