/*
 * Replaces a file in one go, so that readers of its path find either the old content or the
 * complete new one. Bytes go to a draft in the same folder, Commit renames it over the target, and
 * the destructor deletes a draft that was not committed.
 */
#include "engine/platform/AtomicFile.h"

#include "foundation/common/Errors.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace Dravik::Engine {
namespace {

constexpr char kDraftSuffix[] = ".part-";

} // namespace

AtomicFile::AtomicFile(std::filesystem::path path)
    : _path(std::move(path)), _draftPath(_path.string() + kDraftSuffix + "XXXXXX") {
    std::error_code ignored;
    std::filesystem::create_directories(_path.parent_path(), ignored);
    // Replaces the X characters in place, so `_draftPath` then names the actual draft.
    _descriptor = mkostemp(_draftPath.data(), O_CLOEXEC);
    if (_descriptor < 0)
        Fail();
}

AtomicFile::~AtomicFile() {
    close(_descriptor);
    if (!_isCommitted)
        unlink(_draftPath.c_str());
}

void AtomicFile::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(_descriptor, bytes.data(), bytes.size());
        // A write may be partial: if 4 of 10 bytes were taken, the loop continues with the other
        // 6.
        if (written >= 0)
            bytes.remove_prefix(static_cast<size_t>(written));
        else if (errno != EINTR)
            Fail();
    }
}

void AtomicFile::Commit() {
    // The data is synced before the rename, or a crash could leave the final name on incomplete
    // content.
    if (fdatasync(_descriptor) != 0 || rename(_draftPath.c_str(), _path.c_str()) != 0)
        Fail();
    _isCommitted = true;
}

void AtomicFile::RemoveLeftovers(const std::filesystem::path& path) {
    const std::string prefix = path.filename().string() + kDraftSuffix;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path(), ignored)) {
        if (entry.path().filename().string().starts_with(prefix))
            std::filesystem::remove(entry.path(), ignored);
    }
}

void AtomicFile::Fail() const {
    // Reads errno before formatting can change it.
    const std::string reason = std::generic_category().message(errno);
    throw IoError(fmt::format("Cannot write {}: {}", _path.string(), reason));
}

} // namespace Dravik::Engine
