#pragma once
// The workbench a GUI test starts, and a way for the test's helpers to reach its windows while
// it runs (the program itself has no such global: its shell is a local of main).
#include <memory>

#include "gui/shell/shell.h"

namespace kav::test {

class RunningShell {
  public:
    RunningShell() = default;
    explicit RunningShell(const gui::StartupOptions& options) { Start(options); }
    ~RunningShell() { Stop(); }
    RunningShell(const RunningShell&) = delete;
    RunningShell& operator=(const RunningShell&) = delete;

    void Start(const gui::StartupOptions& options) {
        Stop();
        shell_ = std::make_unique<gui::Shell>(options);
        Current() = shell_.get();
    }
    void Stop() {
        if (Current() == shell_.get()) Current() = nullptr;
        shell_.reset();
    }

    // The shell started last and still running.
    static gui::Shell*& Current() {
        static gui::Shell* current = nullptr;
        return current;
    }

  private:
    std::unique_ptr<gui::Shell> shell_;
};

// The windows of the workbench that the test started.
inline const gui::ShellWindows& Windows() {
    return RunningShell::Current()->windows();
}

}  // namespace kav::test
