#pragma once

#include <cstddef>
#include <cstdint>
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
    /// nullptr when missing. Valid until the next call: pictures not asked for lately are
    /// let go once the loaded ones take more than imageBudget() bytes.
    Texture* image(const std::string& art);
    /// Bytes of loaded pictures kept: five screens' worth of pixels, at least 40 MiB.
    std::size_t imageBudget() const;
    /// Another budget (0: back to the rule above).
    void setImageBudget(std::size_t bytes) { budgetOverride_ = bytes; }
    /// Bytes of the pictures loaded now.
    std::size_t imageBytes() const { return imageBytes_; }
    /// Byte size of an art file at the current density, for load progress; 0 if missing.
    std::uintmax_t imageFileSize(const std::string& art) const;
    const std::string& assetDir() const { return assetDir_; }

    /// Milliseconds a frame may spend making cached tiles once the first of the frame is
    /// made (a window's frames stay within their time); 0, as headless runs keep it, makes
    /// every visible tile at once, so screenshots are whole and the same every run.
    void setTileBudgetMs(double ms) { tileBudgetMs_ = ms; }
    double tileBudgetMs() const { return tileBudgetMs_; }
    /// A frame begins: its tile-making time starts over.
    void beginFrame() { tileMsSpent_ = 0, tilesMadeThisFrame_ = 0; }
    /// Whether another tile may be made this frame, and what one took.
    bool mayMakeTile() const {
        return tileBudgetMs_ <= 0 || tilesMadeThisFrame_ == 0 || tileMsSpent_ < tileBudgetMs_;
    }
    void tileMade(double ms) { tileMsSpent_ += ms, ++tilesMadeThisFrame_; }
    double tileMsSpent() const { return tileMsSpent_; }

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
    struct Loaded {
        std::shared_ptr<Texture> texture;
        std::size_t bytes = 0;
        std::uint64_t lastUse = 0;
    };
    /// Lets the least lately used pictures go, but never `keep`, until within budget.
    void trimImages(const std::string& keep);

    std::map<std::string, Loaded> images_;
    std::size_t imageBytes_ = 0;
    std::size_t budgetOverride_ = 0;
    std::uint64_t uses_ = 0;
    double tileBudgetMs_ = 0;
    double tileMsSpent_ = 0;
    int tilesMadeThisFrame_ = 0;
};

}  // namespace pf
