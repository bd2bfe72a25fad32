#pragma once

#include "platform/backend/Links.h"
#include "platform/display/Clip.h"
#include "platform/events/Event.h"

namespace tractor {

/// The social button of the garage and the level select: opens the publisher's social
/// page outside the game. It changes no screen.
class facebook_29 : public pf::Clip {
public:
    /// links may be null: the button then opens nothing.
    explicit facebook_29(pf::Links* links);

    void onClick(pf::Event& e);

private:
    pf::Links* links_;
};

}  // namespace tractor
