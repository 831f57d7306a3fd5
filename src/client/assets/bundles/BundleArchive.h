#pragma once

#include "client/host/ClientNames.h"
#include "engine/assets/ContentSource.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Dravik::ZQ {

/// The files of one bundle, read whole from its archive and served at their content paths.
///
/// The archive, little-endian: "ZQBUNDLE", a uint32 count, then for each file a uint16 length and the UTF-8 path, a
/// uint32 length and the bytes. A path is relative, with slashes, and never climbs out with "..".
class BundleArchive final : public IContentSource {
public:
    /// Throws a FormatError for bytes that are no archive.
    static BundleArchive Open(std::string_view bytes);
    /// The archive of these files; for tests and tools.
    static std::string Write(const std::map<std::string, std::string>& files);

    bool Contains(std::string_view path) const override;
    std::string Read(std::string_view path) const override;
    std::vector<std::string> List(std::string_view folder) const override;

private:
    std::map<std::string, std::string, std::less<>> _files;
};

} // namespace Dravik::ZQ
