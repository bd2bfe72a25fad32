#include "platform/backend/sdl/SoftwareWide.h"

#include <atomic>

namespace pf {

namespace {

bool processorHasWide() {
#if defined(PF_WIDE_LANES)
    // Asked for the first time perhaps while other files' statics are made, before the
    // processor's features would be read on their own.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

std::atomic<bool>& wideOn() {
    static std::atomic<bool> on{processorHasWide()};
    return on;
}

}  // namespace

bool wideLanes() { return wideOn().load(std::memory_order_relaxed); }

void useWideLanes(bool on) { wideOn().store(on && processorHasWide(), std::memory_order_relaxed); }

}  // namespace pf
