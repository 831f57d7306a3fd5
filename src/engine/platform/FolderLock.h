#pragma once

#include "foundation/common/Errors.h"

#include <filesystem>

namespace Dravik::Engine {

/// Another holds the folder.
struct FolderInUseError : IoError {
    using IoError::IoError;
};

/// Holds a folder for one holder at a time while it lives, by a lock on the file "zq.lock" in it: a second holder, in
/// this process or another, is refused. The system lets go of the lock with the process, so a game that was killed
/// leaves no stale lock behind.
class FolderLock {
public:
    /// Throws `FolderInUseError` while another holds the folder, and `IoError` when the lock file cannot be made.
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    static constexpr const char* FileName = "zq.lock";

private:
    int _descriptor = -1;
};

} // namespace Dravik::Engine
