#pragma once
// The system's default beep. Every beep is counted so that tests can tell that one sounded.
namespace kav::platform {

void Beep();
// Beeps since the program started.
int BeepCount();

}  // namespace kav::platform
