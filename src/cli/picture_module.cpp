/*
 * Loads the general picture codec module once per process and caches the outcome. Candidates gives
 * either the override path alone or two paths derived from the running program's folder. Load
 * tries each existing candidate with dlopen and keeps the codec returned by its entry function
 * when the codec's version matches. PictureModule runs Load under std::call_once, so
 * UsePictureModuleAt only takes effect if it is called before the first PictureModule call.
 */
#include "cli/picture_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <mutex>

#include "imageio/general_picture.h"
#include "imageio/messages.h"

namespace kav::cli {
namespace {

constexpr const char* kModuleName = "kav-imageio.so";

struct Loaded {
    const KavPictureCodec* codec = nullptr;
    std::string problem;
};

// A function-local static, so the override exists before its first use.
std::string& ModuleOverride() {
    static std::string path;
    return path;
}

// The folder of the running program, with its final slash.
std::string ProgramFolder() {
    char path[PATH_MAX];
    // readlink does not terminate the string, so the returned length bounds it. A failure gives an
    // empty folder, no candidates, and the "not found" message.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return {};
    const std::string program(path, std::size_t(length));
    return program.substr(0, program.rfind('/') + 1);
}

std::vector<std::string> Candidates() {
    if (!ModuleOverride().empty()) return {ModuleOverride()};
    const std::string folder = ProgramFolder();
    if (folder.empty()) return {};
    return {folder + kModuleName, folder + KAV_MODULE_FROM_BIN + "/" + kModuleName};
}

Loaded Load() {
    Loaded loaded;
    std::string reasons;
    for (const std::string& path : Candidates()) {
        // Missing paths add no reason. Only the last failure's reason is kept, and later missing
        // paths do not erase it.
        if (access(path.c_str(), F_OK) != 0) continue;
        // Never closed: Qt does not support being unloaded.
        void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            reasons = dlerror();
            continue;
        }
        using Entry = const KavPictureCodec* (*)();
        auto entry = reinterpret_cast<Entry>(dlsym(module, KAV_PICTURE_CODEC_ENTRY));
        const KavPictureCodec* codec = entry ? entry() : nullptr;
        // A module without the entry symbol, or with a different codec version, is passed over for
        // the next candidate.
        if (codec && codec->version == KAV_PICTURE_CODEC_VERSION) {
            loaded.codec = codec;
            return loaded;
        }
        reasons = path + " : version inattendue";
    }
    // Set only when no candidate existed, or when none produced a reason.
    if (reasons.empty()) reasons = std::string(kModuleName) + " introuvable";
    loaded.problem = imageio::Message(imageio::msg::kUnavailable, reasons);
    return loaded;
}

}  // namespace

const KavPictureCodec* PictureModule(std::string* problem) {
    static std::once_flag once;
    static Loaded loaded;
    // A failed load is cached too, so later calls return null with the same problem and never
    // retry.
    std::call_once(once, [] { loaded = Load(); });
    if (problem) *problem = loaded.problem;
    return loaded.codec;
}

void UsePictureModuleAt(std::string path) {
    ModuleOverride() = std::move(path);
}

}  // namespace kav::cli
