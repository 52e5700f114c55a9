// Long work (unpacking a large archive) away from the interface thread, so the window keeps
// repainting and its Cancel button is answered while the work runs.
#pragma once

#include <functional>

namespace seismoterra {

// Runs work on a thread of its own and returns when it has finished. Called on the
// application's main thread, events are processed meanwhile and poll runs every 50 ms (for
// progress); called on any other thread it simply waits.
void RunOffInterfaceThread(const std::function<void()>& work, const std::function<void()>& poll);

}  // namespace seismoterra
