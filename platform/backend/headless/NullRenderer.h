#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/backend/Renderer.h"

namespace pf {

/// A renderer for runs that never show a picture (the race simulator): it loads and draws
/// nothing and needs no graphics library, so such a program links none.
class NullRenderer : public Renderer {
public:
    NullRenderer(int width, int height) : width_(width), height_(height) {}

    int outputWidth() const override { return width_; }
    int outputHeight() const override { return height_; }
    std::shared_ptr<Texture> loadImage(const std::string&) override { return nullptr; }
    std::shared_ptr<Texture> renderText(const TextStyle&, const std::string&, double) override {
        return nullptr;
    }
    std::shared_ptr<Texture> createTarget(int, int) override { return nullptr; }
    void setTarget(Texture*) override {}
    void clear(Color) override {}
    void drawGeometry(Texture*, const std::vector<Vertex>&, const std::vector<int>&) override {}
    void present() override {}
    /// There is no picture to write.
    bool savePng(const std::string&) override { return false; }

private:
    int width_;
    int height_;
};

}  // namespace pf
