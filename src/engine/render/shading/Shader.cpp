/*
 * Picks the compiled program for a draw and keeps it for later ones. ProgramFor folds the
 * material's, the draw's and the global keywords into a bit mask, looks it up together with the
 * pass, and calls Compile on a miss; Compile turns the mask back into defines. Verify calls
 * Compile directly, so it leaves the cache alone and lets errors through.
 */
#include "engine/render/shading/Shader.h"

#include "engine/core/EngineLog.h"
#include "engine/render/gl/GlProgram.h"

#include <algorithm>

namespace Dravik::Engine {
namespace {

// Top bit of the mask, clear of the keyword bits as long as a source has at most 31 keywords.
constexpr uint32_t kFallbackBit = 1u << 31;

} // namespace

Shader::Shader(ShaderSource source) : _source(std::move(source)) {}

Shader::~Shader() = default;

PropertyBlock& Shader::Globals() {
    static PropertyBlock globals;
    return globals;
}

KeywordSet& Shader::GlobalKeywords() {
    static KeywordSet keywords;
    return keywords;
}

std::optional<int> Shader::FindPass(std::string_view name) const {
    const auto pass = std::ranges::find(_source.Passes, name, &ShaderPass::Name);
    if (pass == _source.Passes.end())
        return std::nullopt;
    return static_cast<int>(pass - _source.Passes.begin());
}

void Shader::Verify() const {
    for (int pass = 0; pass < PassCount(); ++pass) {
        Compile(pass, 0);
        for (size_t keyword = 0; keyword < _source.Keywords.size(); ++keyword)
            Compile(pass, 1u << keyword);
        if (!_source.FallbackKeyword.empty())
            Compile(pass, kFallbackBit);
    }
}

GlProgram* Shader::ProgramFor(int pass, const KeywordSet& materialKeywords, std::string_view withheld,
                              std::span<const std::string_view> added) const {
    KeywordMask keywords = IsWithinLod() ? 0 : kFallbackBit;
    for (size_t i = 0; i < _source.Keywords.size(); ++i) {
        const std::string& keyword = _source.Keywords[i];
        // A withheld keyword still counts when the material or the draw names it. With the
        // keywords CUTOUT and RIM and only RIM enabled, the mask gets 1 << 1 = 2.
        if (materialKeywords.IsEnabled(keyword) || std::ranges::find(added, keyword) != added.end() ||
            (keyword != withheld && GlobalKeywords().IsEnabled(keyword)))
            keywords |= 1u << i;
    }

    const auto [entry, isNew] = _programs.try_emplace({pass, keywords});
    std::unique_ptr<GlProgram>& program = entry->second;
    // A failed compile leaves a null entry, which is neither new nor dead, so later draws do not
    // try again.
    if (isNew || (program && !program->IsAlive())) {
        program.reset();
        EngineLog::Guard([&] { program = Compile(pass, keywords); });
    }
    return program.get();
}

std::unique_ptr<GlProgram> Shader::Compile(int pass, KeywordMask keywords) const {
    std::vector<std::string> defines{"PASS_" + _source.Passes.at(static_cast<size_t>(pass)).Name};
    for (size_t i = 0; i < _source.Keywords.size(); ++i) {
        if (keywords >> i & 1u)
            defines.push_back(_source.Keywords[i]);
    }
    if ((keywords & kFallbackBit) && !_source.FallbackKeyword.empty())
        defines.push_back(_source.FallbackKeyword);
    return std::make_unique<GlProgram>(_source, GlProgram::Kind::Drawing, defines);
}

} // namespace Dravik::Engine
