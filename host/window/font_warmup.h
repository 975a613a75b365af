// Reading the desktop's font configuration while Qt starts.
#pragma once

namespace host::win {

// Starts loading fontconfig's configuration files and caches (several
// milliseconds) on a thread of its own, so that it overlaps the creation of
// the application instead of delaying the first text drawn.
void StartFontWarmUp();
// Waits until the loading has ended; cheap when it already has, or never
// started.
void FinishFontWarmUp();

}  // namespace host::win
