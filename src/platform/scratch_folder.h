#pragma once
// A private folder of one's own for the files of one piece of work, removed with everything in
// it when the work is done.
#include <string>

namespace kav::platform {

class ScratchFolder {
  public:
    // A new folder with a unique name inside `parent` (by default TempFolder(), the per-user
    // private folder), readable by its owner only. Path() is empty when it could not be made.
    explicit ScratchFolder(const std::string& parent = {});
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return path_; }
    // The path of a file named `name` inside the folder.
    std::string File(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

}  // namespace kav::platform
