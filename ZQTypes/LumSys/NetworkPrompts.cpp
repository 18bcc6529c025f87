#include "ZQTypes/LumSys/NetworkPrompts.h"

#include <atomic>
#include <thread>

namespace LumSys {

namespace {

std::atomic<bool> promptsEnabled{false};
// Recorded while the program's static objects are made, which is on its main thread.
const std::thread::id mainThread = std::this_thread::get_id();

} // namespace

void EnableNetworkPrompts() {
    promptsEnabled = true;
}

bool AreNetworkPromptsAllowed() {
    return promptsEnabled && std::this_thread::get_id() == mainThread;
}

} // namespace LumSys
