/*
 * Names a file's kind by comparing its extension, as UpperExtension returns it, against four fixed
 * groups of four extensions, giving the kind's message for the first match or the unknown kind
 * otherwise.
 */
#include "gui/lzw/file_kind.h"

#include "gui/lzw/messages.h"
#include "image/image.h"

namespace kav::gui {

std::string FileKindOf(const std::string& path) {
    struct Kind {
        const char* extensions[4];
        const char* text;
    };
    static constexpr Kind kKinds[] = {
        {{".TXT", ".DOC", ".RTF", ".HTM"}, lzw_msg::kKindText},
        {{".BMP", ".JPG", ".GIF", ".TIF"}, lzw_msg::kKindImage},
        {{".EXE", ".COM", ".BAT", ".SCR"}, lzw_msg::kKindExecutable},
        {{".ZIP", ".RAR", ".WKA", ".PDF"}, lzw_msg::kKindCompressed},
    };
    const std::string extension = UpperExtension(path);
    // The comparison is exact, so an extension matches only with its leading dot and in capitals,
    // as the table lists it.
    for (const Kind& kind : kKinds)
        for (const char* candidate : kind.extensions)
            if (extension == candidate) return kind.text;
    return lzw_msg::kKindUnknown;
}

}  // namespace kav::gui
