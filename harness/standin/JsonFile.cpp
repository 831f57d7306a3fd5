#include "harness/standin/JsonFile.h"

#include "foundation/logging/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace Dravik::Standin::JsonFile {

nlohmann::json Load(const std::filesystem::path& file) {
    if (file.empty())
        return nullptr;
    std::ifstream in(file);
    if (!in)
        return nullptr;
    try {
        return nlohmann::json::parse(in);
    } catch (const std::exception& error) {
        FuncWarn("{0} is damaged ({1}); it is set aside and the stand-in starts without it.", file.string(),
                 std::string(error.what()));
        in.close();
        std::error_code ignored;
        std::filesystem::rename(file, file.string() + ".damaged", ignored);
        return nullptr;
    }
}

void Save(const std::filesystem::path& file, const nlohmann::json& document) {
    if (file.empty())
        return;
    const auto temporary = std::filesystem::path(file.string() + ".new");
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << document.dump(1);
        out.flush();
        if (!out) {
            FuncError("Can't write {0}.", temporary.string());
            return;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error)
        FuncError("Can't replace {0}: {1}", file.string(), error.message());
}

} // namespace Dravik::Standin::JsonFile
