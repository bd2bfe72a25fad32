#pragma once

#include <string>

namespace pf {

/// Opens links outside the game: in the browser, or in the store app for store links.
///
/// Only web links (http, https) and store links (market) are handed on; anything else
/// (file, javascript, intent, tel, ...) is refused without effect, whatever the caller
/// passes, so a link that came in over the network can never open a local file or run
/// something.
class Links {
public:
    virtual ~Links() = default;

    /// True when the link was handed to the system. The game never waits for it.
    bool open(const std::string& url) {
        if (!allowed(url)) return false;
        return launch(url);
    }

    /// Whether open() would hand this link on: a scheme of http, https or market (in any
    /// case), something after it, and no spaces or control characters.
    static bool allowed(const std::string& url);

protected:
    /// Hands an allowed link to the system.
    virtual bool launch(const std::string& url) = 0;
};

}  // namespace pf
