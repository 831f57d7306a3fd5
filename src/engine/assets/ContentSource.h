#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Dravik::Engine {

/// A tree of content files. Paths are relative, with slashes and with their extension.
class IContentSource {
public:
    virtual ~IContentSource() = default;

    virtual bool Contains(std::string_view path) const = 0;
    virtual std::string Read(std::string_view path) const = 0;
    /// Every file at any depth below the folder, sorted; the empty folder is the root.
    virtual std::vector<std::string> List(std::string_view folder) const = 0;
};

/// Content in a folder on disk. No path leads out of it.
class FolderSource final : public IContentSource {
public:
    explicit FolderSource(std::filesystem::path root) : _root(std::move(root)) {}

    bool Contains(std::string_view path) const override;
    std::string Read(std::string_view path) const override;
    std::vector<std::string> List(std::string_view folder) const override;

private:
    std::filesystem::path _root;
};

} // namespace Dravik::Engine
