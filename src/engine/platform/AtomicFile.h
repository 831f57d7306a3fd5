#pragma once

#include <filesystem>
#include <string_view>

namespace Dravik::Engine {

/// Replaces a file all at once: whenever the process dies, the path holds either the old content or the new. The file
/// is open to its owner only. Without a `Commit`, nothing is left behind. Every failure is an `IoError`.
class AtomicFile {
public:
    explicit AtomicFile(std::filesystem::path path);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    void Write(std::string_view bytes);
    void Commit();

    /// Removes what a killed process had begun to write in place of `path`.
    static void RemoveLeftovers(const std::filesystem::path& path);

private:
    [[noreturn]] void Fail() const;

    std::filesystem::path _path;
    std::string _draftPath;
    int _descriptor = -1;
    bool _isCommitted = false;
};

} // namespace Dravik::Engine
