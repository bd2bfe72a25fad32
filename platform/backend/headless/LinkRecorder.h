#pragma once

#include <vector>

#include "platform/backend/Links.h"

namespace pf {

/// Opens nothing: remembers the links the game handed on, in order.
class LinkRecorder : public Links {
public:
    std::vector<std::string> opened;

protected:
    bool launch(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
};

}  // namespace pf
