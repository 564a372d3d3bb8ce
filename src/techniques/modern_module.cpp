#include "techniques/modern_module.h"

#include <dlfcn.h>

#include <filesystem>
#include <vector>

// Defined when a program links the coders in; otherwise null, and the module is loaded.
#pragma weak kav_modern_coders_v1

namespace kav::techniques {
namespace {

struct Loaded {
    const KavModernCoders* coders = nullptr;
    std::string problem;
};

// Where the module lies, from the program's own folder: beside it in a build, in the
// library folder once installed. Never a folder taken from the environment.
std::vector<std::filesystem::path> Candidates() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    const std::filesystem::path folder = program.parent_path();
    return {folder / KAV_MODERN_MODULE_FILE,
            folder / KAV_MODERN_MODULE_FROM_PROGRAMS / KAV_MODERN_MODULE_FILE};
}

Loaded Load() {
    if (kav_modern_coders_v1) return {kav_modern_coders_v1(), {}};
    Loaded loaded{nullptr, KAV_MODERN_MODULE_FILE};
    for (const std::filesystem::path& candidate : Candidates()) {
        std::error_code error;
        if (!std::filesystem::exists(candidate, error)) continue;
        void* module = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            const char* why = dlerror();
            loaded.problem = why ? why : candidate.string();
            continue;
        }
        using Entry = const KavModernCoders* (*)();
        if (const auto entry = reinterpret_cast<Entry>(dlsym(module, kModernCodersEntry))) {
            // Kept loaded for the program's life: its coders may run until the end.
            return {entry(), {}};
        }
        loaded.problem = candidate.string();
        dlclose(module);
    }
    return loaded;
}

}  // namespace

const KavModernCoders* ModernCoders(std::string& problem) {
    static const Loaded loaded = Load();  // once, whichever thread comes first
    problem = loaded.problem;
    return loaded.coders;
}

}  // namespace kav::techniques
