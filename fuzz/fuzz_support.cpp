/*
 * Supplies what the fuzz targets share: a private temporary folder made once per process, the
 * writing of each input to one fixed file in it, a recorder of shown messages, status-text checks
 * and the common reader contract. WriteInput reaches the folder through WorkFolder, which creates
 * it on the first call, and each new input overwrites the last at the same path.
 * CheckPictureReader brings these together: it seeds a known picture, installs a Recorder and a
 * ProgressLog, calls the reader and then tests each rule with Check, which aborts the process so
 * that the fuzzer records a finding.
 */
#include "fuzz_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "image/image.h"

namespace kav::fuzz {

const std::string& WorkFolder() {
    static const std::string folder = [] {
        // mkdtemp replaces XXXXXX in place and creates the folder with mode 0700; writing through
        // data() is allowed since C++17.
        std::string pattern = (std::filesystem::temp_directory_path() / "kav-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::perror("kav fuzz: mkdtemp");
            std::abort();
        }
        // A static copy, because atexit needs a function without captures; removal errors are
        // ignored.
        static std::string removed = pattern;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(removed, ignored);
        });
        return pattern;
    }();
    return folder;
}

std::string WriteInput(const std::uint8_t* data, std::size_t size, const std::string& extension) {
    const std::string path = WorkFolder() + "/input" + extension;
    // O_TRUNC keeps a shorter input from retaining the tail of the previous one; an empty input
    // leaves an empty file.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    Check(fd >= 0, "cannot create the input file");
    // write may store fewer bytes than asked, so this loops; a result of zero or less aborts.
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = write(fd, data + done, size - done);
        Check(n > 0, "cannot write the input file");
        done += std::size_t(n);
    }
    close(fd);
    return path;
}

// texts_ is declared before scope_, so it exists before the sink is installed and outlives it.
Recorder::Recorder()
    : scope_([this](platform::MessageKind, const std::string& text) { texts_.push_back(text); }) {}

// With nothing recorded this returns true.
bool Recorder::OnlyFrom(std::initializer_list<std::string_view> allowed) const {
    for (const std::string& text : texts_) {
        bool found = false;
        for (std::string_view a : allowed) found = found || text == a;
        if (!found) return false;
    }
    return true;
}

bool Recorder::OnlyPrefixedBy(std::initializer_list<std::string_view> prefixes) const {
    for (const std::string& text : texts_) {
        bool found = false;
        for (std::string_view p : prefixes) found = found || std::string_view(text).starts_with(p);
        if (!found) return false;
    }
    return true;
}

bool TextFrom(const Status& status, std::initializer_list<std::string_view> allowed) {
    // An Ok status passes only with no text; a refusal needs an exact match.
    if (status.Ok()) return status.Text().empty();
    for (std::string_view a : allowed)
        if (status.Text() == a) return true;
    return false;
}

bool CostlyPicture(std::int64_t width, std::int64_t height, std::size_t fileSize) {
    // The densest stream (PKAV) bounds what any reader accepts.
    constexpr std::int64_t kDensest = 2732;
    // Threshold 2^12 = 4096 pixels: 64x64 is never costly, 65x64 is if the header is justified.
    return width > 0 && height > 0 && width * height > (std::int64_t(1) << 12) &&
           DimensionsJustified(width, height, std::int64_t(fileSize), kDensest);
}

void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "kav fuzz: contract broken: %s\n", what);
    std::abort();
}

void CheckPictureReader(const std::string& path, const PictureReader& read,
                        std::initializer_list<std::string_view> messages,
                        std::optional<std::string_view> keptOn) {
    sImage image;
    // A marked pixel and sizes that the kept-picture check compares afterwards.
    image.Pixels.Resize(2, 3);
    image.Pixels[1][2] = 0x123456;
    image.Width = 2;
    image.Height = 3;
    sFichier info;
    ProgressLog progress;
    Recorder recorder;
    // std::ref lets the reader's reports set this ProgressLog's flag, read after the call.
    const Status status = read(path, image, std::ref(progress), &info);

    Check(recorder.Empty(), "the reader shows nothing");
    Check(TextFrom(status, messages), "a refusal carries one of the reader's own messages");
    Check(status.Ok() || !status.Text().empty(), "a refusal says why");
    Check(image.Pixels.Columns() == image.Width && image.Pixels.Rows() == image.Height,
          "sizes match the grid");
    // With keptOn given, only that refusal must keep the picture; other refusals must still keep
    // the sizes matching the grid.
    if (!status && (!keptOn || status.Text() == *keptOn))
        Check(image.Width == 2 && image.Height == 3 && image.Pixels[1][2] == 0x123456,
              "a refused file leaves the picture as it was");
    Check(progress.Ok(), "progress within 0..100");
}

}  // namespace kav::fuzz
