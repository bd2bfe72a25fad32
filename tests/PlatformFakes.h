/*
 * Lets display code run in a test with no window, picture files or real time. The renderer hands
 * out textures that carry only a size, and logs draws, loads and texts. The backend owns one such
 * renderer and serves its public fields as clock, screen size and input. A test sets those fields,
 * runs the code, then reads the logs.
 */
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend/Backend.h"

namespace pf::testing {

/// Records what is drawn instead of drawing it.
class FakeRenderer : public Renderer {
public:
    // The vertices and indices are copies, but the bare texture pointer does not keep its texture
    // alive.
    struct Draw {
        Texture* texture;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
    };
    // What was drawn since the last clear(), which empties it.
    std::vector<Draw> draws;
    std::vector<std::string> loaded;
    int clears = 0;
    int presents = 0;

    // Fixed, so it does not follow the width and height given to a FakeBackend.
    int outputWidth() const override { return 1400; }
    int outputHeight() const override { return 1050; }
    std::shared_ptr<Texture> loadImage(const std::string& path) override {
        loaded.push_back(path);
        auto t = std::make_shared<Texture>();
        t->width = t->height = 8;
        return t;
    }
    /// Half the pixel size per character, one pixel size high.
    std::shared_ptr<Texture> renderText(const TextStyle&, const std::string& text,
                                        double pixelSize) override {
        ++textRenders;
        texts.push_back(text);
        auto t = std::make_shared<Texture>();
        // Six letters at size 40 come out 120 wide. size() counts bytes, so a two-byte letter
        // takes the room of two.
        t->width = static_cast<int>(text.size() * pixelSize / 2);
        t->height = static_cast<int>(pixelSize);
        return t;
    }
    std::shared_ptr<Texture> createTarget(int w, int h) override {
        auto t = std::make_shared<Texture>();
        t->width = w;
        t->height = h;
        return t;
    }
    void setTarget(Texture*) override {}
    void clear(Color) override {
        ++clears;
        draws.clear();
    }
    void drawGeometry(Texture* texture, const std::vector<Vertex>& v, const std::vector<int>& i) override {
        draws.push_back({texture, v, i});
    }
    void present() override { ++presents; }
    bool savePng(const std::string&) override { return false; }
    int textRenders = 0;
    /// What each renderText call rasterised, in order.
    std::vector<std::string> texts;
};

/// A clock that moves only when told, and input that is queued by hand.
class FakeBackend : public Backend {
public:
    FakeBackend(int w = 1400, int h = 1050) : width(w), height(h) {}
    FakeRenderer render;
    int width;
    int height;
    double now = 0;
    bool hand = false;
    std::vector<InputEvent> pending;

    Renderer& renderer() override { return render; }
    int screenWidth() const override { return width; }
    int screenHeight() const override { return height; }
    // Leaves the queue empty, so an event is delivered once.
    std::vector<InputEvent> pollEvents() override { return std::exchange(pending, {}); }
    double nowMs() const override { return now; }
    // Jumps ahead without sleeping; a time already past leaves the clock where it is.
    void waitUntil(double ms) override { now = std::max(now, ms); }
    void setHandCursor(bool h) override { hand = h; }
    void keepAwake(bool) override {}
    bool headless() const override { return true; }
};

}  // namespace pf::testing
