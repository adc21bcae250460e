/*
 * Holds the running front end in one atomic pointer, which any thread may set, read or test.
 */
#include "runtime/front_end.h"

#include <atomic>

namespace {
std::atomic<FrontEnd*> current_front_end{nullptr};
}

void set_front_end(FrontEnd* front_end) { current_front_end.store(front_end); }
FrontEnd& front_end() { return *current_front_end.load(); }
bool front_end_ready() { return current_front_end.load() != nullptr; }
