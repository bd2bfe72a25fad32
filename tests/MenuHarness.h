#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "code/Main.h"
#include "platform/backend/headless/LinkRecorder.h"
#include "platform/backend/headless/MemoryStore.h"
#include "tests/RaceHarness.h"

namespace tractor::testing {

/// The garage and the level select as the art lays them out, reduced to what the screens
/// use: four tractor clips with padlocks, ten tiles with padlocks and markers, the buttons.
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
    xml += R"(    <button name="prevBtn"/><button name="nextBtn"/><button name="playSelect"/>
    <button name="playDisabled"/><button name="moreg"/>
    <instance name="facebook_btn" symbol="socialButton"/>
  </symbol>
  <symbol name="SelectLevel" class="SelectLevel">
    <clip name="container">
)";
    for (int n = 1; n <= 10; ++n) {
        xml += "      <clip name=\"level" + std::to_string(n) + R"(" frames="10" stop="true" hand="true">
        <clip name="lacat" frames="10" stop="true"/><clip name="current"/>
      </clip>
)";
    }
    return xml + R"(    </clip>
    <button name="playSelectLvl"/><button name="moreg"/>
    <instance name="facebook_btn" symbol="socialButton"/>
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

    /// Dispatches a click to a descendant of a screen, as a press of the player would.
    static void press(const std::shared_ptr<pf::DisplayObject>& screen, const std::string& path) {
        pf::DisplayObject* b = find(screen, path);
        ASSERT_NE(b, nullptr) << path;
        pf::MouseEvent click(pf::EventType::CLICK, 0, 0);
        b->dispatchEvent(click);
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
