// The main of a fuzz target's replay build: every file of the seed folders and files named on
// the command line goes to the target once, in name order. The target traps on a broken
// property, so an input that once broke a reader fails the test again; the input's name is
// printed before it runs, so the failure names it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

int main(int argc, char **argv)
{
    namespace fs = std::filesystem;
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const fs::path seed(argv[i]);
        std::error_code error;
        if (fs::is_directory(seed, error)) {
            for (const fs::directory_entry &entry : fs::recursive_directory_iterator(seed))
                if (entry.is_regular_file())
                    inputs.push_back(entry.path());
        } else if (fs::is_regular_file(seed, error)) {
            inputs.push_back(seed);
        } else {
            std::fprintf(stderr, "no seed at %s\n", seed.c_str());
            return 2;
        }
    }
    std::sort(inputs.begin(), inputs.end());
    if (inputs.empty()) {
        std::fprintf(stderr, "no seeds to replay\n");
        return 2;
    }
    for (const fs::path &input : inputs) {
        std::fprintf(stderr, "replaying %s\n", input.c_str());
        std::fflush(stderr);
        std::ifstream file(input, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        if (!file.good() && !file.eof()) {
            std::fprintf(stderr, "cannot read %s\n", input.c_str());
            return 2;
        }
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size());
    }
    std::fprintf(stderr, "%zu seeds replayed\n", inputs.size());
    return 0;
}
