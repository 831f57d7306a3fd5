#pragma once

#include "client/assets/AsyncRequest.h"
#include "client/assets/bundles/BundleCatalogue.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

/// The downloadable content: a remote catalogue, the bundles it lists, and the cache they are kept in. A bundle counts
/// as cached only once its bytes have arrived whole and match the catalogue's digest; what is mounted is served to the
/// engine's resources like the built-in content.
///
/// The cache folder holds nothing but files named after the digests of verified bundles; anything else found there,
/// such as what a killed process left, is removed when a catalogue is loaded.
namespace Dravik::ZQ::BundleSystem {

/// Loads the catalogue at the address; its bundles lie beside it. Replaces any catalogue held before.
std::shared_ptr<IAsyncRequest<bool>> LoadCatalogue(std::string url);
/// Forgets the catalogue and unmounts its bundles.
void Clear();
/// Null before a catalogue has loaded.
const BundleCatalogue* Catalogue();

/// Bytes still to download for the keys (addresses or labels); throws an ArgumentError for an unknown key.
int64_t DownloadSize(const std::vector<std::string>& keys);
/// Downloads every bundle that the keys depend on and is not cached yet.
std::shared_ptr<IAsyncRequestBase> Download(const std::vector<std::string>& keys);
/// Mounts the bundle of the entry, downloading it first when needed. Done at once for built-in content and for a
/// bundle that is already mounted.
std::shared_ptr<IAsyncRequestBase> Prepare(const BundleCatalogue::Entry& entry);

std::filesystem::path CacheFolder();
/// Removes every downloaded bundle from the cache; what is mounted stays in use. False when a file could not go.
bool ClearCache();

} // namespace Dravik::ZQ::BundleSystem
