// The fuzz targets' own main where libFuzzer is not linked: runs every file given, and every file of every folder
// given, through the target once, in name order. A finding aborts, as it would under the fuzzer.
// `--write-seeds FOLDER` writes the target's seed inputs instead.
#include "harness/fuzz/FuzzInput.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

namespace {

std::vector<std::filesystem::path> InputsOf(const std::filesystem::path& argument) {
    if (!std::filesystem::is_directory(argument))
        return {argument};
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(argument)) {
        if (entry.is_regular_file())
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE_OR_FOLDER... | --write-seeds FOLDER\n", argv[0]);
        return 2;
    }
    if (argc == 3 && std::string_view(argv[1]) == "--write-seeds") {
        WriteFuzzSeeds(argv[2]);
        return 0;
    }
    size_t replayed = 0;
    for (int index = 1; index < argc; ++index) {
        for (const auto& file : InputsOf(argv[index])) {
            std::ifstream stream(file, std::ios::binary);
            if (!stream) {
                std::fprintf(stderr, "cannot read %s\n", file.c_str());
                return 1;
            }
            const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(stream)),
                                             std::istreambuf_iterator<char>());
            LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
            ++replayed;
        }
    }
    if (replayed == 0) {
        std::fprintf(stderr, "no input to replay\n");
        return 1;
    }
    std::printf("%zu inputs replayed\n", replayed);
    return 0;
}
