#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

/// What every fuzz target shares: the entry point that libFuzzer and the corpus replay call, a reader that cuts the
/// input into the pieces a target needs, and the check of a property.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
/// Writes valid inputs, made by the real encoders, into `folder`: the start of the target's corpus.
void WriteFuzzSeeds(const std::filesystem::path& folder);

namespace Dravik::Fuzz {

/// Takes numbers and pieces from the front of the input; past its end, numbers read as zero and pieces as empty.
class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : _bytes(data, size) {}

    bool Empty() const { return _bytes.empty(); }

    uint8_t Byte() {
        if (_bytes.empty())
            return 0;
        const uint8_t value = _bytes.front();
        _bytes = _bytes.subspan(1);
        return value;
    }

    uint16_t UInt16() {
        const uint16_t low = Byte();
        return static_cast<uint16_t>(low | Byte() << 8);
    }

    /// At most `count` bytes.
    std::span<const uint8_t> Bytes(size_t count) {
        const size_t taken = std::min(count, _bytes.size());
        const auto piece = _bytes.first(taken);
        _bytes = _bytes.subspan(taken);
        return piece;
    }

    /// A piece whose length is the next 16-bit number.
    std::span<const uint8_t> Piece() { return Bytes(UInt16()); }

    std::span<const uint8_t> Rest() { return Bytes(_bytes.size()); }

private:
    std::span<const uint8_t> _bytes;
};

/// A broken property is a finding: it stops the run so that the fuzzer keeps the input.
inline void Require(bool holds, const char* property) {
    if (holds)
        return;
    std::fprintf(stderr, "Broken property: %s\n", property);
    std::abort();
}

/// `folder`/seed-NN.
inline void WriteSeed(const std::filesystem::path& folder, size_t index, std::span<const uint8_t> bytes) {
    std::filesystem::create_directories(folder);
    const std::string name = (index < 10 ? "seed-0" : "seed-") + std::to_string(index);
    std::ofstream(folder / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> Copy(std::span<const uint8_t> bytes) {
    return {bytes.begin(), bytes.end()};
}

} // namespace Dravik::Fuzz
