#include "engine/platform/FolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace Dravik::Engine {

FolderLock::FolderLock(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / FileName;
    _descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (_descriptor < 0)
        throw IoError("Cannot make the lock file " + file.string() + ": " + std::strerror(errno));
    // A lock of the open file, not of the process: a second open in the same process is refused as well.
    int result = 0;
    do {
        result = ::flock(_descriptor, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0)
        return;
    const int error = errno;
    ::close(_descriptor);
    _descriptor = -1;
    if (error == EWOULDBLOCK)
        throw FolderInUseError("Another game is already running on the folder " +
                               std::filesystem::absolute(folder).string() + ".");
    throw IoError("Cannot lock " + file.string() + ": " + std::strerror(error));
}

FolderLock::~FolderLock() {
    if (_descriptor >= 0)
        ::close(_descriptor);
}

} // namespace Dravik::Engine
