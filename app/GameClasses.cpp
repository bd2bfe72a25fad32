#include "app/GameClasses.h"

#include <algorithm>
#include <string>
#include <vector>

#include "clips/BigAdContainerHolder_6.h"
#include "clips/MenuMotion.h"
#include "clips/_mobileSmallAd_30.h"
#include "clips/facebook_29.h"
#include "clips/preloaderScreen_1.h"
#include "code/art/LevelArt.h"
#include "platform/display/CompositedClip.h"
#include "platform/display/LayeredClip.h"
#include "platform/display/MadeAheadClip.h"
#include "screens/ScreenControl.h"
#include "screens/Select.h"
#include "screens/SelectLevel.h"
#include "screens/SettingsPanel.h"
#include "screens/counter.h"

namespace tractor {

void registerGameClasses(pf::Application& app, const GameServices& services) {
    pf::Library& lib = app.library();
    lib.registerClass("Main", [&app, services] { return std::make_shared<Main>(app, services); });
    lib.registerClass("preloaderScreen_1", [] { return std::make_shared<preloaderScreen_1>(); });
    lib.registerClass("counter", [] { return std::make_shared<counter>(); });
    lib.registerClass("ScreenControl", [&app] { return std::make_shared<ScreenControl>(app); });
    lib.registerClass("Select", [] { return std::make_shared<Select>(); });
    lib.registerClass("SettingsPanel", [] { return std::make_shared<SettingsPanel>(); });
    lib.registerClass("SelectLevel", [] { return std::make_shared<SelectLevel>(); });
    lib.registerClass("MenuMotion", [] { return std::make_shared<MenuMotion>(); });
    lib.registerClass("CompositedClip", [] { return std::make_shared<pf::CompositedClip>(); });
    lib.registerClass("MadeAheadClip", [] { return std::make_shared<pf::MadeAheadClip>(); });
    lib.registerClass("LayeredClip", [] { return std::make_shared<pf::LayeredClip>(); });
    lib.registerClass("facebook_29",
                      [links = services.links] { return std::make_shared<facebook_29>(links); });
    lib.registerClass("BigAdContainerHolder_6", [&app, services] {
        return std::make_shared<BigAdContainerHolder_6>(app, services.http, services.links, services.offers);
    });
    lib.registerClass("_mobileSmallAd_30", [&app, links = services.links] {
        return std::make_shared<_mobileSmallAd_30>(app, links);
    });
    registerLevelArt(lib);
}

std::shared_ptr<Main> startGame(pf::Application& app) {
    auto root = app.library().createAs<Main>("Main");
    if (!root) return nullptr;
    // The title's pictures last: when not every picture fits the memory kept for them, the
    // ones asked for longest ago go first, and the title must find its own still there.
    // Those it draws at another size than their file's (the rival driving by) are made at
    // that size too, so its first frame decodes none.
    std::vector<std::string> arts = app.library().artFiles();
    const std::vector<std::string> title = app.library().artOf("TitleScreen");
    for (const std::string& art : title)
        if (std::find(arts.begin(), arts.end(), art) == arts.end()) arts.push_back(art);
    app.startContentLoading(std::move(arts), title);
    app.stage().addChild(root);
    return root;
}

}  // namespace tractor
