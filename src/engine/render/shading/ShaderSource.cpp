/*
 * Turns a shader file into one run of code plus the settings its directives declare. ParseFile
 * sends each line through Translate, which returns ordinary code unchanged, expands an include by
 * calling ParseFile again, and replaces a directive with uniforms or an empty line. Code and
 * Origins grow together, one entry per line, so a line of the result can be traced to its file.
 * State directives depend on order: before the first pass they set the shared state, afterwards
 * the latest pass. Finish runs last, since it adds a pass when none was declared.
 */
#include "engine/render/shading/ShaderSource.h"

#include "engine/render/Texture.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <iterator>
#include <span>
#include <sstream>
#include <stdexcept>

namespace Dravik::Engine {
namespace {

/// One bit of a variant's key stands for the fallback.
constexpr size_t kMaxKeywords = 31;

using Words = std::span<const std::string>;

/// A complaint about the current line, which the parser then gives its place.
struct BadDirective : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Cuts a trailing comment before splitting at white space. Without a comment, find gives npos and
// substr takes the whole line.
std::vector<std::string> SplitWords(const std::string& line) {
    std::istringstream stream(line.substr(0, line.find("//")));
    return {std::istream_iterator<std::string>(stream), std::istream_iterator<std::string>()};
}

const std::string& Argument(Words arguments, size_t index) {
    if (index >= arguments.size())
        throw BadDirective("too few arguments");
    return arguments[index];
}

template <class Number>
Number ParseNumber(const std::string& word) {
    Number value{};
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be consumed: for an int, 3000 passes while 1.5 stops at the point and is
    // refused, as is a value out of range.
    if (error != std::errc{} || end != word.data() + word.size())
        throw BadDirective(fmt::format("'{}' is not a value for this directive", word));
    return value;
}

StateSetting ParseSetting(const std::string& word) {
    if (word.starts_with('[') && word.ends_with(']'))
        return {0, PropertyId(word.substr(1, word.size() - 2))};
    if (word == "On" || word == "Off")
        return {word == "On", {}};
    return {ParseNumber<int>(word), {}};
}

// Tries the enumeration's names first, then the general forms. So cull Back and cull 2 both give
// 2, and ztest Off, which is no Comparison name, falls through to 0, the value of Disabled.
template <class Enum>
StateSetting ParseNamedSetting(const std::string& word) {
    if (const auto value = ParseEnum<Enum>(word))
        return {static_cast<int>(*value), {}};
    return ParseSetting(word);
}

class Parser {
public:
    Parser(ShaderSource& result, const ShaderSource::FileReader& read) : _result(result), _read(read) {}

    void ParseFile(const std::string& path, const std::string& text) {
        // Recorded before its lines are read, so that a cycle of includes comes to an end.
        _included.push_back(path);
        std::istringstream lines(text);
        int number = 0;
        for (std::string line; std::getline(lines, line);) {
            const std::string origin = fmt::format("{}:{}", path, ++number);
            try {
                // An include appends the other file's lines during this call, ahead of its own
                // empty line, so Code and Origins may be extended only afterwards.
                const std::string code = Translate(path, line);
                _result.Code += code + '\n';
                _result.Origins.push_back(origin);
            } catch (const BadDirective& error) {
                // This is a plain runtime_error, not a BadDirective, so an error in an included
                // file passes the outer ParseFile calls unchanged and keeps the innermost place.
                throw std::runtime_error(fmt::format("{}: {}", origin, error.what()));
            }
        }
    }

    void Finish() {
        if (_result.Passes.empty())
            _result.Passes.push_back({"Main", _sharedState});
    }

private:
    /// Returns the code that takes the line's place.
    std::string Translate(const std::string& path, const std::string& line) {
        const std::vector<std::string> words = SplitWords(line);
        if (words.empty() || (words[0] != "#include" && words[0] != "#pragma"))
            return line;
        const std::string& first = Argument(words, 1);
        if (words[0] == "#include") {
            Include(path, first);
            return {};
        }

        const Words arguments = Words(words).subspan(2);
        if (first == "property")
            return DeclareProperty(arguments);
        if (first == "texture")
            return DeclareTexture(arguments);
        if (!ApplyShaderDirective(first, arguments) && !ApplyStateDirective(first, arguments))
            throw BadDirective(fmt::format("unknown directive '{}'", first));
        return {};
    }

    void Include(const std::string& from, const std::string& quoted) {
        if (quoted.size() < 3 || !quoted.starts_with('"') || !quoted.ends_with('"'))
            throw BadDirective("expected a file name in quotes");
        // Resolved against the including file's folder and normalised, so that different spellings
        // of a path match in _included: from shaders/lit/Main.glsl, "../Common.glsl" becomes
        // shaders/Common.glsl.
        const auto folder = std::filesystem::path(from).parent_path();
        const std::string path = (folder / quoted.substr(1, quoted.size() - 2)).lexically_normal().generic_string();
        if (std::ranges::find(_included, path) == _included.end())
            ParseFile(path, ReadIncluded(path));
    }

    std::string ReadIncluded(const std::string& path) const {
        try {
            return _read(path);
        } catch (const std::exception& error) {
            // Rethrown as BadDirective so that ParseFile adds the line of the include.
            throw BadDirective(fmt::format("cannot include {}: {}", path, error.what()));
        }
    }

    std::string DeclareProperty(Words arguments) {
        const std::string& name = Argument(arguments, 1);
        const Words numbers = arguments.subspan(2);
        if (numbers.size() > 4)
            throw BadDirective("a default has at most four numbers");
        // Numbers left out stay zero: the default 1 1 gives (1, 1, 0, 0).
        Vec4 value(0);
        for (size_t i = 0; i < numbers.size(); ++i)
            value[static_cast<int>(i)] = ParseNumber<float>(numbers[i]);
        _result.Defaults.SetVector(name, value);
        return fmt::format("uniform {} {};", arguments[0], name);
    }

    std::string DeclareTexture(Words arguments) {
        const PropertyId id = Argument(arguments, 0);
        const std::string& fallback = Argument(arguments, 1);
        if (fallback != "white" && fallback != "black")
            throw BadDirective("a texture's default is white or black");
        _result.Defaults.SetTexture(id, fallback == "white" ? Texture::White() : Texture::Black());
        _result.Defaults.SetVector(id.Tiling(), Vec4(1, 1, 0, 0));
        // Both uniforms share one line, because a second line would put Origins out of step with
        // Code.
        return fmt::format("uniform sampler2D {}; uniform vec4 {};", id.Name(), id.Tiling().Name());
    }

    bool ApplyShaderDirective(const std::string& name, Words arguments) {
        if (name == "keywords")
            AddKeywords(arguments);
        else if (name == "queue")
            _result.Queue = ParseNumber<int>(Argument(arguments, 0));
        else if (name == "lod")
            _result.Lod = ParseNumber<int>(Argument(arguments, 0));
        else if (name == "fallback")
            _result.FallbackKeyword = Argument(arguments, 0);
        else if (name == "kernel")
            _result.Kernels.push_back(Argument(arguments, 0));
        else if (name == "pass")
            _result.Passes.push_back({Argument(arguments, 0), _sharedState});
        else
            return false;
        return true;
    }

    void AddKeywords(Words keywords) {
        _result.Keywords.insert(_result.Keywords.end(), keywords.begin(), keywords.end());
        // A keyword's position in the list is its bit in the shader's variant mask, so a file and
        // its includes share one limit of 31.
        if (_result.Keywords.size() > kMaxKeywords)
            throw BadDirective("too many keywords");
    }

    bool ApplyStateDirective(const std::string& name, Words arguments) {
        // A pass starts as a copy of the shared state, which no longer changes once a pass exists.
        // A directive after the second pass therefore leaves the first alone.
        PassState& state = _result.Passes.empty() ? _sharedState : _result.Passes.back().State;
        if (name == "blend") {
            state.SourceBlend = ParseNamedSetting<BlendFactor>(Argument(arguments, 0));
            state.DestinationBlend = ParseNamedSetting<BlendFactor>(Argument(arguments, 1));
        } else if (name == "ztest") {
            state.DepthTest = ParseNamedSetting<Comparison>(Argument(arguments, 0));
        } else if (name == "zwrite") {
            state.DepthWrite = ParseSetting(Argument(arguments, 0));
        } else if (name == "zoffset") {
            state.DepthOffset = ParseSetting(Argument(arguments, 0));
        } else if (name == "cull") {
            state.Culling = ParseNamedSetting<FaceCulling>(Argument(arguments, 0));
        } else if (name == "colorwrite") {
            state.ColorWrite = ParseSetting(Argument(arguments, 0));
        } else if (name == "stencil") {
            state.StencilTest = ParseNamedSetting<Comparison>(Argument(arguments, 0));
            state.StencilReference = ParseSetting(Argument(arguments, 1));
            state.StencilPass = ParseNamedSetting<StencilAction>(Argument(arguments, 2));
        } else {
            return false;
        }
        return true;
    }

    ShaderSource& _result;
    const ShaderSource::FileReader& _read;
    std::vector<std::string> _included;
    PassState _sharedState;
};

} // namespace

ShaderSource ShaderSource::Parse(const std::string& path, const FileReader& read) {
    ShaderSource source;
    source.Path = path;
    Parser parser(source, read);
    parser.ParseFile(path, read(path));
    parser.Finish();
    return source;
}

} // namespace Dravik::Engine
