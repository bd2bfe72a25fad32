#pragma once

#include "platform/backend/Links.h"

namespace pf {

/// Hands links to the desktop or device (the browser, or the store app for store links).
class SdlLinks : public Links {
protected:
    bool launch(const std::string& url) override;
};

}  // namespace pf
