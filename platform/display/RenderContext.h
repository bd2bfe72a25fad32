#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/backend/Renderer.h"
#include "platform/display/Geometry.h"

namespace pf {

/// What display objects draw through: the renderer, the stage-to-screen transform and
/// the display density, with caches of loaded pictures.
class RenderContext {
public:
    RenderContext(Renderer& renderer, std::string assetDir);

    Renderer& renderer() { return renderer_; }
    /// Stage to screen pixels.
    const Matrix& screenMatrix() const { return screen_; }
    void setScreenMatrix(const Matrix& m);
    /// Screen pixels per design unit (the uniform scale of the screen matrix).
    double screenScale() const { return screenScale_; }
    /// 1, 2 or 3: which PNG set is used, picked from the screen scale.
    int density() const { return density_; }
    /// How far past a set's own scale its pictures may be stretched before the next set is
    /// taken instead.
    static constexpr double kStretchTolerance = 1.05;

    /// The picture of an art file ("buttons/play" -> <assetDir>/<density>x/buttons/play.png),
    /// loaded once and resampled to its size on screen (its 1x size times the screen scale);
    /// nullptr when missing.
    Texture* image(const std::string& art);
    /// Byte size of an art file at the current density, for load progress; 0 if missing.
    std::uintmax_t imageFileSize(const std::string& art) const;
    const std::string& assetDir() const { return assetDir_; }

    /// Draws a textured rectangle of size (w, h) design units at the origin of m.
    void drawImage(Texture* tex, const Matrix& m, double w, double h, double alpha);

private:
    /// Size of an art file's 1x picture: its size in design units; (0, 0) when missing.
    Point designSize(const std::string& art) const;

    Renderer& renderer_;
    std::string assetDir_;
    Matrix screen_;
    double screenScale_ = 1;
    int density_ = 1;
    std::map<std::string, std::shared_ptr<Texture>> images_;
};

}  // namespace pf
