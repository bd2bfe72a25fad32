/*
 * Opens the configured social page on a tap; the frame script, not the constructor, attaches the
 * click listener.
 */
#include "clips/facebook_29.h"

#include "code/BuildSettings.h"

namespace tractor {

facebook_29::facebook_29(pf::Links* links) : links_(links) {
    addFrameScript(1, [this] {
        buttonMode = true;
        addEventListener(pf::EventType::CLICK, this, &facebook_29::onClick);
    });
}

void facebook_29::onClick(pf::Event&) {
    if (links_) links_->open(BuildSettings::SOCIAL_PAGE_URL);
}

}  // namespace tractor
