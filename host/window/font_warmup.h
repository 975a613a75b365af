// Reading the desktop's font configuration while Qt starts.
#pragma once

#include <thread>

namespace host::win {

// Loads fontconfig's configuration files and caches (several milliseconds)
// on a thread of its own for as long as it lives, so that the loading
// overlaps what the caller does meanwhile (creating the application)
// instead of delaying the first text drawn. Waits for the loading to end
// when it goes; without a thread, Qt loads the configuration itself later.
class FontWarmUp {
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp &) = delete;
    FontWarmUp &operator=(const FontWarmUp &) = delete;

private:
    std::thread thread_;
};

}  // namespace host::win
