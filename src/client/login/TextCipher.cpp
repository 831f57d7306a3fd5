#include "client/login/TextCipher.h"

#include "foundation/common/Errors.h"

#include <array>

namespace Dravik::ZQ::TextCipher {
namespace {

// The tables of the standard, one-based bit positions counted from the most significant bit.
constexpr std::array<uint8_t, 64> kInitialPermutation = {58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4,
                                                         62, 54, 46, 38, 30, 22, 14, 6, 64, 56, 48, 40, 32, 24, 16, 8,
                                                         57, 49, 41, 33, 25, 17, 9,  1, 59, 51, 43, 35, 27, 19, 11, 3,
                                                         61, 53, 45, 37, 29, 21, 13, 5, 63, 55, 47, 39, 31, 23, 15, 7};
constexpr std::array<uint8_t, 64> kFinalPermutation = {40, 8, 48, 16, 56, 24, 64, 32, 39, 7, 47, 15, 55, 23, 63, 31,
                                                       38, 6, 46, 14, 54, 22, 62, 30, 37, 5, 45, 13, 53, 21, 61, 29,
                                                       36, 4, 44, 12, 52, 20, 60, 28, 35, 3, 43, 11, 51, 19, 59, 27,
                                                       34, 2, 42, 10, 50, 18, 58, 26, 33, 1, 41, 9,  49, 17, 57, 25};
constexpr std::array<uint8_t, 48> kExpansion = {32, 1,  2,  3,  4,  5,  4,  5,  6,  7,  8,  9,  8,  9,  10, 11,
                                                12, 13, 12, 13, 14, 15, 16, 17, 16, 17, 18, 19, 20, 21, 20, 21,
                                                22, 23, 24, 25, 24, 25, 26, 27, 28, 29, 28, 29, 30, 31, 32, 1};
constexpr std::array<uint8_t, 32> kRoundPermutation = {16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23, 26, 5,  18, 31, 10,
                                                       2,  8, 24, 14, 32, 27, 3,  9,  19, 13, 30, 6,  22, 11, 4,  25};
constexpr std::array<uint8_t, 56> kKeyChoice1 = {
    57, 49, 41, 33, 25, 17, 9,  1, 58, 50, 42, 34, 26, 18, 10, 2, 59, 51, 43, 35, 27, 19, 11, 3, 60, 52, 44, 36,
    63, 55, 47, 39, 31, 23, 15, 7, 62, 54, 46, 38, 30, 22, 14, 6, 61, 53, 45, 37, 29, 21, 13, 5, 28, 20, 12, 4};
constexpr std::array<uint8_t, 48> kKeyChoice2 = {14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10, 23, 19, 12, 4,
                                                 26, 8,  16, 7,  27, 20, 13, 2,  41, 52, 31, 37, 47, 55, 30, 40,
                                                 51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};
constexpr std::array<uint8_t, 16> kKeyShifts = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};
constexpr uint8_t kSBoxes[8][64] = {
    {14, 4,  13, 1, 2,  15, 11, 8, 3, 10, 6, 12, 5,  9,  0,  7,  0,  15, 7,  4,  14, 2,
     13, 1,  10, 6, 12, 11, 9,  5, 3, 8,  4, 1,  14, 8,  13, 6,  2,  11, 15, 12, 9,  7,
     3,  10, 5,  0, 15, 12, 8,  2, 4, 9,  1, 7,  5,  11, 3,  14, 10, 0,  6,  13},
    {15, 1,  8, 14, 6,  11, 3,  4, 9, 7, 2,  13, 12, 0, 5, 10, 3,  13, 4,  7, 15, 2,  8, 14, 12, 0, 1, 10, 6, 9, 11, 5,
     0,  14, 7, 11, 10, 4,  13, 1, 5, 8, 12, 6,  9,  3, 2, 15, 13, 8,  10, 1, 3,  15, 4, 2,  11, 6, 7, 12, 0, 5, 14, 9},
    {10, 0,  9,  14, 6, 3,  15, 5,  1,  13, 12, 7, 11, 4,  2,  8,  13, 7, 0,  9, 3, 4,
     6,  10, 2,  8,  5, 14, 12, 11, 15, 1,  13, 6, 4,  9,  8,  15, 3,  0, 11, 1, 2, 12,
     5,  10, 14, 7,  1, 10, 13, 0,  6,  9,  8,  7, 4,  15, 14, 3,  11, 5, 2,  12},
    {7, 13, 14, 3, 0, 6,  9, 10, 1,  2, 8,  5, 11, 12, 4,  15, 13, 8,  11, 5, 6, 15,
     0, 3,  4,  7, 2, 12, 1, 10, 14, 9, 10, 6, 9,  0,  12, 11, 7,  13, 15, 1, 3, 14,
     5, 2,  8,  4, 3, 15, 0, 6,  10, 1, 13, 8, 9,  4,  5,  11, 12, 7,  2,  14},
    {2,  12, 4, 1,  7,  10, 11, 6, 8, 5,  3, 15, 13, 0,  14, 9,  14, 11, 2,  12, 4,  7,
     13, 1,  5, 0,  15, 10, 3,  9, 8, 6,  4, 2,  1,  11, 10, 13, 7,  8,  15, 9,  12, 5,
     6,  3,  0, 14, 11, 8,  12, 7, 1, 14, 2, 13, 6,  15, 0,  9,  10, 4,  5,  3},
    {12, 1,  10, 15, 9,  2,  6, 8,  0, 13, 3,  4,  14, 7,  5, 11, 10, 15, 4, 2, 7, 12,
     9,  5,  6,  1,  13, 14, 0, 11, 3, 8,  9,  14, 15, 5,  2, 8,  12, 3,  7, 0, 4, 10,
     1,  13, 11, 6,  4,  3,  2, 12, 9, 5,  15, 10, 11, 14, 1, 7,  6,  0,  8, 13},
    {4, 11, 2,  14, 15, 0, 8, 13, 3,  12, 9, 7, 5, 10, 6, 1, 13, 0,  11, 7, 4, 9, 1,  10, 14, 3, 5, 12, 2,  15, 8, 6,
     1, 4,  11, 13, 12, 3, 7, 14, 10, 15, 6, 8, 0, 5,  9, 2, 6,  11, 13, 8, 1, 4, 10, 7,  9,  5, 0, 15, 14, 2,  3, 12},
    {13, 2, 8, 4, 6,  15, 11, 1, 10, 9,  3,  14, 5, 0, 12, 7, 1, 15, 13, 8, 10, 3, 7,  4,  12, 5, 6, 11, 0, 14, 9, 2, 7,
     11, 4, 1, 9, 12, 14, 2,  0, 6,  10, 13, 15, 3, 5, 8,  2, 1, 14, 7,  4, 10, 8, 13, 15, 12, 9, 0, 3,  5, 6,  11}};

constexpr size_t kBlock = 8;

template <size_t N>
uint64_t Permute(uint64_t input, int inputBits, const std::array<uint8_t, N>& table) {
    uint64_t output = 0;
    for (const uint8_t position : table)
        output = output << 1 | ((input >> (inputBits - position)) & 1);
    return output;
}

uint32_t RotateLeft28(uint32_t value, int count) {
    return ((value << count) | (value >> (28 - count))) & 0x0FFFFFFF;
}

std::array<uint64_t, 16> RoundKeys(std::string_view key) {
    uint64_t bits = 0;
    for (const char c : key)
        bits = bits << 8 | static_cast<uint8_t>(c);
    const uint64_t chosen = Permute(bits, 64, kKeyChoice1);
    auto left = static_cast<uint32_t>(chosen >> 28);
    auto right = static_cast<uint32_t>(chosen & 0x0FFFFFFF);
    std::array<uint64_t, 16> keys{};
    for (size_t round = 0; round < 16; ++round) {
        left = RotateLeft28(left, kKeyShifts[round]);
        right = RotateLeft28(right, kKeyShifts[round]);
        keys[round] = Permute(uint64_t{left} << 28 | right, 56, kKeyChoice2);
    }
    return keys;
}

uint32_t Feistel(uint32_t half, uint64_t roundKey) {
    const uint64_t mixed = Permute(half, 32, kExpansion) ^ roundKey;
    uint32_t substituted = 0;
    for (int box = 0; box < 8; ++box) {
        const auto six = static_cast<uint8_t>((mixed >> (42 - 6 * box)) & 0x3F);
        const int row = (six & 0x20) >> 4 | (six & 1);
        const int column = (six >> 1) & 0x0F;
        substituted = substituted << 4 | kSBoxes[box][row * 16 + column];
    }
    return static_cast<uint32_t>(Permute(substituted, 32, kRoundPermutation));
}

uint64_t Crypt(uint64_t block, const std::array<uint64_t, 16>& keys, bool decrypt) {
    const uint64_t permuted = Permute(block, 64, kInitialPermutation);
    auto left = static_cast<uint32_t>(permuted >> 32);
    auto right = static_cast<uint32_t>(permuted);
    for (size_t round = 0; round < 16; ++round) {
        const uint32_t next = left ^ Feistel(right, keys[decrypt ? 15 - round : round]);
        left = right;
        right = next;
    }
    return Permute(uint64_t{right} << 32 | left, 64, kFinalPermutation);
}

uint64_t ReadBlock(const uint8_t* bytes) {
    uint64_t value = 0;
    for (size_t i = 0; i < kBlock; ++i)
        value = value << 8 | bytes[i];
    return value;
}

void WriteBlock(uint64_t value, uint8_t* bytes) {
    for (size_t i = kBlock; i-- > 0; value >>= 8)
        bytes[i] = static_cast<uint8_t>(value);
}

void CheckKey(std::string_view key) {
    bool ascii = key.size() == kBlock;
    for (const char c : key)
        ascii = ascii && static_cast<uint8_t>(c) < 0x80;
    if (!ascii)
        throw ArgumentError("The cipher key must be 8 ASCII characters.");
}

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

} // namespace

std::string ToBase64(std::span<const uint8_t> bytes) {
    std::string text;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t count = std::min<size_t>(3, bytes.size() - i);
        uint32_t group = 0;
        for (size_t j = 0; j < 3; ++j)
            group = group << 8 | (j < count ? bytes[i + j] : 0);
        for (size_t j = 0; j < 4; ++j)
            text += j <= count ? kAlphabet[(group >> (18 - 6 * j)) & 0x3F] : '=';
    }
    return text;
}

std::vector<uint8_t> FromBase64(std::string_view text) {
    if (text.size() % 4 != 0)
        throw FormatError("The text is not Base64.");
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < text.size(); i += 4) {
        uint32_t group = 0;
        int padding = 0;
        for (size_t j = 0; j < 4; ++j) {
            const char c = text[i + j];
            const bool last = i + 4 == text.size();
            if (c == '=' && last && j >= 2 && (j == 3 || text[i + 3] == '=')) {
                ++padding;
                group <<= 6;
                continue;
            }
            const auto value = kAlphabet.find(c);
            if (value == std::string_view::npos || padding > 0)
                throw FormatError("The text is not Base64.");
            group = group << 6 | static_cast<uint32_t>(value);
        }
        for (int j = 0; j < 3 - padding; ++j)
            bytes.push_back(static_cast<uint8_t>(group >> (16 - 8 * j)));
    }
    return bytes;
}

std::string Encrypt(std::string_view key, std::string_view text) {
    CheckKey(key);
    const auto keys = RoundKeys(key);
    std::vector<uint8_t> bytes(text.begin(), text.end());
    const size_t padding = kBlock - bytes.size() % kBlock;
    bytes.insert(bytes.end(), padding, static_cast<uint8_t>(padding));
    uint64_t chain = ReadBlock(reinterpret_cast<const uint8_t*>(key.data()));
    for (size_t i = 0; i < bytes.size(); i += kBlock) {
        chain = Crypt(ReadBlock(&bytes[i]) ^ chain, keys, false);
        WriteBlock(chain, &bytes[i]);
    }
    return ToBase64(bytes);
}

std::string Decrypt(std::string_view key, std::string_view text) {
    CheckKey(key);
    std::vector<uint8_t> bytes = FromBase64(text);
    if (bytes.empty() || bytes.size() % kBlock != 0)
        throw FormatError("The enciphered text is not whole blocks.");
    const auto keys = RoundKeys(key);
    uint64_t chain = ReadBlock(reinterpret_cast<const uint8_t*>(key.data()));
    for (size_t i = 0; i < bytes.size(); i += kBlock) {
        const uint64_t cipher = ReadBlock(&bytes[i]);
        WriteBlock(Crypt(cipher, keys, true) ^ chain, &bytes[i]);
        chain = cipher;
    }
    const uint8_t padding = bytes.back();
    if (padding == 0 || padding > kBlock)
        throw FormatError("The enciphered text's padding does not check.");
    for (size_t i = bytes.size() - padding; i < bytes.size(); ++i) {
        if (bytes[i] != padding)
            throw FormatError("The enciphered text's padding does not check.");
    }
    return std::string(bytes.begin(), bytes.end() - padding);
}

} // namespace Dravik::ZQ::TextCipher
