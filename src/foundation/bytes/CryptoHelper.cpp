/*
 * Computes digests with OpenSSL and returns them as hexadecimal text. The text overload converts
 * to ASCII and passes the bytes to the other overload, which picks the digest through DigestOf and
 * runs it on a reused context.
 */
#include "foundation/bytes/CryptoHelper.h"

#include "foundation/bytes/HexConvertor.h"
#include "foundation/common/Errors.h"
#include "foundation/common/ThreadSingletonBase.h"
#include "foundation/text/Utf8.h"

#include <openssl/evp.h>

#include <array>
#include <memory>

namespace Dravik::CryptoHelper {
namespace {

// Owns the context, so that it is not allocated for each hash. Creation may fail and leave null,
// which GetHash checks.
struct HashSingleton {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> Context{EVP_MD_CTX_new(), EVP_MD_CTX_free};
};

const EVP_MD* DigestOf(HashAlgorithm algorithm) {
    switch (algorithm) {
    case HashAlgorithm::Md5: return EVP_md5();
    case HashAlgorithm::Sha1: return EVP_sha1();
    case HashAlgorithm::Sha256: return EVP_sha256();
    case HashAlgorithm::Sha384: return EVP_sha384();
    }
    throw ArgumentError("Unknown hash algorithm.");
}

} // namespace

std::string GetHash(HashAlgorithm algorithm, std::span<const uint8_t> byteArray) {
    EVP_MD_CTX* context = ThreadSingletonBase<HashSingleton>::Instance().Context.get();
    std::array<uint8_t, EVP_MAX_MD_SIZE> digest{};
    unsigned length = 0;
    // Initializing starts a new digest, so nothing carries over from an earlier call, even a
    // failed one. The first failing step skips the rest.
    if (!context || !EVP_DigestInit_ex(context, DigestOf(algorithm), nullptr) ||
        !EVP_DigestUpdate(context, byteArray.data(), byteArray.size()) ||
        !EVP_DigestFinal_ex(context, digest.data(), &length))
        throw Error("The digest could not be computed.");
    // Only the bytes written count: SHA-256 fills 32 of the array, which become 64 digits.
    return HexConvertor::ToHexString(std::span(digest).first(length));
}

std::string GetHash(HashAlgorithm algorithm, std::string_view text) {
    const auto ascii = Utf8::ToAscii(text);
    return GetHash(algorithm, std::span(reinterpret_cast<const uint8_t*>(ascii.data()), ascii.size()));
}

} // namespace Dravik::CryptoHelper
