#pragma once

#include "engine/assets/Asset.h"
#include "engine/render/shading/PropertyBlock.h"
#include "engine/render/shading/ShaderSource.h"

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace Dravik::Engine {

class GlProgram;

/// A drawing program of one or more passes (see ShaderSource for the file format). Each combination of pass and
/// keywords is compiled when it is first drawn.
class Shader : public Asset {
public:
    static constexpr int kNoLodLimit = std::numeric_limits<int>::max();

    explicit Shader(ShaderSource source);
    ~Shader() override;

    /// Values that every shader sees unless its material or the draw has its own.
    static PropertyBlock& Globals();
    static KeywordSet& GlobalKeywords();
    static inline int GlobalMaximumLod = kNoLodLimit;
    /// Enabled for the draws of things whose bounds come within NearEyeReach of the eye, in the cameras' queues: code
    /// for what is close to the camera, such as a fade, that would make every other pixel dearer. A discard, for one,
    /// keeps a software rasteriser from testing depth before it shades.
    static constexpr std::string_view kNearEyeKeyword = "NEAR_EYE";
    static inline float NearEyeReach = 0;

    /// This shader's own limit, which holds over the global one.
    std::optional<int> MaximumLod;

    const ShaderSource& Source() const { return _source; }
    /// Counts up in order of creation; for grouping draws.
    uint32_t Serial() const { return _serial; }
    int PassCount() const { return static_cast<int>(_source.Passes.size()); }
    std::optional<int> FindPass(std::string_view name) const;
    /// False while the level-of-detail limit rules the shader out.
    bool IsDrawn() const { return IsWithinLod() || !_source.FallbackKeyword.empty(); }

    /// Compiles every pass, without keywords and with each one alone. Throws an error that names the file and line.
    void Verify() const;
    /// The program for a draw; none when it does not compile, which is logged once.
    /// `withheld` names a global keyword that this draw does without, `added` keywords that it has besides.
    GlProgram* ProgramFor(int pass, const KeywordSet& materialKeywords, std::string_view withheld = {},
                          std::span<const std::string_view> added = {}) const;

private:
    using KeywordMask = uint32_t;

    bool IsWithinLod() const { return _source.Lod <= MaximumLod.value_or(GlobalMaximumLod); }
    std::unique_ptr<GlProgram> Compile(int pass, KeywordMask keywords) const;

    static inline uint32_t _created = 0;

    uint32_t _serial = ++_created;
    ShaderSource _source;
    mutable std::map<std::pair<int, KeywordMask>, std::unique_ptr<GlProgram>> _programs;
};

} // namespace Dravik::Engine
