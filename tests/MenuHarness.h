#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "code/shell/Main.h"
#include "platform/backend/headless/LinkRecorder.h"
#include "platform/backend/headless/MemoryStore.h"
#include "tests/RaceHarness.h"

namespace tractor::testing {

/// The garage and the level select as the art lays them out, reduced to what the screens
/// use: four tractor clips with padlocks, ten tiles with padlocks and markers, the buttons,
/// each with a size and a place where a tap finds it.
inline std::string menuCatalogue() {
    std::string xml = R"(<library>
  <symbol name="socialButton" class="facebook_29"><rect width="40" height="40" color="#3355aa"/></symbol>
  <symbol name="Select" class="Select">
)";
    for (int k = 0; k < 4; ++k) {
        xml += "    <clip name=\"truck" + std::to_string(k) + "\" x=\"" + std::to_string(10 * k) +
               R"(" frames="4" stop="true">
      <frame n="1" to="4"><clip name="lacat" frames="4" stop="true"/></frame>
    </clip>
)";
    }
    xml +=
        R"(    <button name="prevBtn" x="100" y="250"><rect width="40" height="40" color="#888888"/></button>
    <button name="nextBtn" x="560" y="250"><rect width="40" height="40" color="#888888"/></button>
    <button name="playSelect" x="300" y="420"><rect width="100" height="50" color="#888888"/></button>
    <button name="playDisabled" x="300" y="420"><rect width="100" height="50" color="#444444"/></button>
    <button name="moreg" x="600" y="10"><rect width="40" height="40" color="#888888"/></button>
    <instance name="facebook_btn" symbol="socialButton" x="20" y="450"/>
  </symbol>
  <symbol name="SelectLevel" class="SelectLevel">
    <clip name="container">
)";
    for (int n = 1; n <= 10; ++n) {
        // Two rows of five tiles.
        const int x = 100 + 110 * ((n - 1) % 5), y = 120 + 120 * ((n - 1) / 5);
        xml += "      <clip name=\"level" + std::to_string(n) + "\" x=\"" + std::to_string(x) + "\" y=\"" +
               std::to_string(y) + R"(" frames="10" stop="true" hand="true">
        <rect width="90" height="90" color="#888888"/>
        <clip name="lacat" frames="10" stop="true"/><clip name="current"/>
      </clip>
)";
    }
    return xml + R"(    </clip>
    <button name="playSelectLvl" x="300" y="420"><rect width="100" height="50" color="#888888"/></button>
    <button name="moreg" x="600" y="10"><rect width="40" height="40" color="#888888"/></button>
    <instance name="facebook_btn" symbol="socialButton" x="20" y="450"/>
  </symbol>
</library>
)";
}

/// The game on the race library plus the menu screens, with an in-memory store and a
/// link recorder. start() makes it, so that a test can set the services up first.
class MenuHarness : public GameHarness {
protected:
    void start() {
        GameServices services;
        services.store = store;
        services.links = &links;
        boot(services, {raceCatalogue(), menuCatalogue()});
    }

    static pf::DisplayObject* find(const std::shared_ptr<pf::DisplayObject>& screen,
                                   const std::string& path) {
        auto* c = dynamic_cast<pf::Container*>(screen.get());
        return c ? c->child(path) : nullptr;
    }
    static bool shown(const std::shared_ptr<pf::DisplayObject>& screen, const std::string& path) {
        pf::DisplayObject* o = find(screen, path);
        return o && o->visible;
    }

    pf::MemoryStore memory;
    pf::Store* store = &memory;
    pf::LinkRecorder links;
};

}  // namespace tractor::testing
