#pragma once

#include "platform/display/Container.h"

namespace tractor {

/// The nearest container above a shown object that is a Host (the game it is shown in
/// implements each host interface), or nullptr when it is shown under none.
template <class Host>
Host* hostAbove(const pf::DisplayObject& shown) {
    for (pf::Container* p = shown.parent(); p; p = p->parent()) {
        if (auto* host = dynamic_cast<Host*>(p)) return host;
    }
    return nullptr;
}

}  // namespace tractor
