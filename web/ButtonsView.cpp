/*
 * Lists pressable objects as JSON with page positions. buttonsJson scales the stage's screen
 * matrix to CSS pixels, then collect walks the tree depth first, appending matches to one shared
 * string. Hidden objects end the walk, so their children are left out too.
 */
#include "web/ButtonsView.h"

#include <cstdio>

#include "platform/app/Application.h"
#include "platform/display/Container.h"
#include "platform/display/Stage.h"

namespace web {

namespace {

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

void collect(const pf::DisplayObject& o, const pf::Stage& stage, const pf::Matrix& toPage, std::string& out) {
    if (!o.visible) return;
    const auto* c = dynamic_cast<const pf::Container*>(&o);
    if ((c && c->buttonMode) || endsWith(o.name, "Pedal")) {
        const pf::Rect r = o.getBounds(&stage);
        const pf::Point a = toPage.apply({r.x, r.y}), b = toPage.apply({r.x + r.width, r.y + r.height});
        char entry[256];
        // The catalogue's instance names: letters and digits only.
        std::snprintf(entry, sizeof entry,
                      "%s{\"name\":\"%s\",\"x\":%.1f,\"y\":%.1f,\"width\":%.1f,\"height\":%.1f}",
                      out.size() > 1 ? "," : "", o.name.c_str(), a.x, a.y, b.x - a.x, b.y - a.y);
        out += entry;
    }
    if (c)
        for (const auto& kid : c->children()) collect(*kid, stage, toPage, out);
}

}  // namespace

std::string buttonsJson(pf::Application& app, const pf::DisplayObject& root, double screenPerCss) {
    const int w = app.backend().screenWidth(), h = app.backend().screenHeight();
    pf::Matrix toPage = app.stage().screenMatrix(w, h);
    // With 2 screen pixels to a CSS pixel, k is 0.5 and screen x 300 becomes 150; a ratio of zero
    // or less keeps screen pixels.
    const double k = screenPerCss > 0 ? 1 / screenPerCss : 1;
    toPage = {toPage.a * k, toPage.b * k, toPage.c * k, toPage.d * k, toPage.tx * k, toPage.ty * k};
    // collect writes a comma once the text is longer than this single bracket.
    std::string out = "[";
    collect(root, app.stage(), toPage, out);
    return out + "]";
}

}  // namespace web
