#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/backend/Renderer.h"
#include "platform/display/Geometry.h"

namespace pf {

class PicturePreparer;

/// What display objects draw through: the renderer, the stage-to-screen transform and
/// the display density, with caches of loaded pictures.
class RenderContext {
public:
    RenderContext(Renderer& renderer, std::string assetDir);
    ~RenderContext();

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
    /// The name of an art file's picture made at `scale` times its size (its size on screen
    /// where it is drawn at that scale, a pop-in's), for image() and prepareImages: drawn
    /// there, it is copied instead of scaled each frame, from the set that scale takes.
    /// Scales are told apart to a thousandth.
    static std::string sizedArt(const std::string& art, double scale);
    /// Pictures made ready ahead of their first showing (decoded and resampled on a worker
    /// thread, or not at all when `threaded` is false), where the renderer can. `prepare`
    /// stands in for the renderer's preparePicture (tests hold the worker up with it).
    void decodeAhead(
        bool threaded,
        std::function<std::unique_ptr<PreparedPicture>(const std::string&, int, int)> prepare = {});
    /// Asks that these art files be ready before they are shown: a screen about to come.
    /// The list replaces the group's earlier one; pictures of that one no longer listed
    /// and not yet shown are let go. Pictures asked for count against the budget from now
    /// on; one that would only fit by letting go of a picture shown in this frame or the
    /// one before is not asked for (it loads when shown). image() of a picture asked for
    /// waits for it when it is not ready yet, so what is drawn never depends on timing.
    void prepareImages(const std::string& group, const std::vector<std::string>& arts);
    /// Hands back at once the pictures let go and not yet handed back (see beginFrame), and
    /// the heap's free pages (a millisecond or two): for a frame that builds a screen anyway.
    void releaseLetGo();
    /// Whether image(art) would take a picture without waiting for the worker: loaded, made
    /// ready, or not asked for at all.
    bool imageWaitless(const std::string& art) const;
    /// Tells what the screen shows now (the art of the display list at the frames it stands
    /// at; the Application walks its stage): that is never let go to make room. Without it, what was drawn in
    /// this frame or the one before is kept instead.
    void setShownArt(std::function<std::vector<std::string>()> shownArt) { shownArt_ = std::move(shownArt); }
    /// Pictures asked for and not yet shown.
    std::size_t imagesAhead() const { return ahead_.size(); }
    /// How many times image() loaded a picture from its files when it was first shown,
    /// instead of taking one made ready ahead (a missing one counts too).
    std::size_t loadsWhenShown() const { return loadsWhenShown_; }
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
    /// Whether caches may have what they draw ahead of the view drawn on a worker thread
    /// (where the renderer can write drawing down for later): a frame then only writes it
    /// down. What is drawn is the same either way.
    void drawAheadOnWorker(bool on) { drawAheadOnWorker_ = on; }
    bool drawsAheadOnWorker() const { return drawAheadOnWorker_; }
    /// A frame begins: its tile-making time starts over, and one of the pictures let go
    /// since is released.
    void beginFrame();
    /// Whether another tile may be made this frame, and what one took.
    bool mayMakeTile() const {
        return tileBudgetMs_ <= 0 || tilesMadeThisFrame_ == 0 || tileMsSpent_ < tileBudgetMs_;
    }
    void tileMade(double ms) { tileMsSpent_ += ms, ++tilesMadeThisFrame_; }
    double tileMsSpent() const { return tileMsSpent_; }

    /// Asks that the letters of these texts (a look and a text each) be rasterised ahead,
    /// alone, a few a frame (kLetterMsPerFrame), at the screen's size: a renderer keeps the
    /// glyphs it has drawn, and a stroked glyph new at a size costs many times what setting
    /// a text from kept ones does. For the texts of a screen to come, while a quiet one
    /// shows. The list replaces the one before; an empty one stops it.
    void prepareLetters(const std::vector<std::pair<TextStyle, std::string>>& texts);
    static constexpr double kLetterMsPerFrame = 0.5;
    /// Letters asked for ahead and not yet rasterised.
    std::size_t lettersAhead() const { return lettersAhead_.size() - lettersNext_; }
    /// Rasterises one letter of a look at a pixel size alone, unless that was done before:
    /// true when it was done now.
    bool readyLetter(const TextStyle& style, double pixelSize, const std::string& letter);
    /// A text's letters (UTF-8 sequences), spaces left out, each once.
    static std::vector<std::string> lettersOf(const std::string& text);

    /// Draws a textured rectangle of size (w, h) design units at the origin of m.
    void drawImage(Texture* tex, const Matrix& m, double w, double h, double alpha);
    /// How bright pictures are drawn now, 0 to 1: a shaded container's share (Container::shade).
    double light() const { return light_; }
    void setLight(double light) { light_ = light; }

private:
    double light_ = 1;
    /// Size of an art file's 1x picture: its size in design units; (0, 0) when missing.
    Point designSize(const std::string& art) const;
    /// The file an art name loads from at the current density and the pixel size it is made
    /// at; an empty path when there is none.
    struct Source {
        std::string path;
        int width = 0;
        int height = 0;
    };
    Source sourceOf(const std::string& art) const;
    /// The set an art name is loaded from first: the screen's, or for a picture made larger
    /// or smaller (sizedArt) the one its own scale takes.
    int densityOf(const std::string& art) const;
    /// A picture loaded here and now, from the first set at or above the density that has
    /// it and loads; nullptr when none does.
    std::shared_ptr<Texture> loadFromFiles(const std::string& art);
    std::string keyOf(const std::string& art) const { return std::to_string(density_) + ":" + art; }
    /// Lets go of pictures asked for ahead and not shown; all of them for an empty group.
    void dropAhead(const std::string& group, const std::vector<std::string>& keep = {});

    Renderer& renderer_;
    std::string assetDir_;
    Matrix screen_;
    double screenScale_ = 1;
    int density_ = 1;
    struct Loaded {
        std::shared_ptr<Texture> texture;
        std::size_t bytes = 0;
        std::uint64_t lastUse = 0;
        /// The frame it was last shown in (beginFrame's count).
        std::uint64_t lastFrame = 0;
    };
    /// A picture asked for ahead, not yet shown.
    struct Ahead {
        std::uint64_t id = 0;
        std::size_t bytes = 0;
        std::string group;
    };
    /// Lets pictures go, but never `keep`, until within budget: first the least lately used
    /// of those the screen does not show, then those asked for ahead (the latest asked
    /// first), then the least lately used of the rest.
    void trimImages(const std::string& keep);
    /// Keys of the pictures the screen shows (see setShownArt).
    std::set<std::string> shownKeys() const;
    /// Takes a picture out of those loaded. Its memory is handed back later, one picture a
    /// frame (beginFrame): a screen's worth of pictures let go at once cost the frame that
    /// asked for the next screen's some milliseconds of unmapping.
    void letGo(std::map<std::string, Loaded>::iterator it);
    /// Bytes let go that may wait to be handed back: half the budget, and a screen's worth
    /// at most.
    std::size_t letGoLimit() const;
    void releaseOne();
    /// Makes room for `bytes` more by letting go of pictures not in `shown`, and only
    /// those, the least lately used first; false when that is not enough.
    bool makeRoom(std::size_t bytes, const std::set<std::string>& shown);

    /// designSize's findings, by art name.
    mutable std::map<std::string, Point> designSizes_;
    /// Letters rasterised alone (font, pixel size, stroked, letter), and those asked for
    /// ahead with the next one to do.
    std::set<std::tuple<std::string, double, bool, std::string>> lettersReady_;
    std::vector<std::pair<TextStyle, std::string>> lettersAhead_;
    std::size_t lettersNext_ = 0;
    std::map<std::string, Loaded> images_;
    std::deque<std::shared_ptr<Texture>> lettingGo_;
    std::size_t lettingGoBytes_ = 0;
    std::size_t imageBytes_ = 0;
    std::size_t budgetOverride_ = 0;
    std::uint64_t uses_ = 0;
    std::uint64_t frame_ = 0;
    std::unique_ptr<PicturePreparer> preparer_;
    std::map<std::string, Ahead> ahead_;
    std::function<std::vector<std::string>()> shownArt_;
    std::size_t loadsWhenShown_ = 0;
    double tileBudgetMs_ = 0;
    bool drawAheadOnWorker_ = false;
    double tileMsSpent_ = 0;
    int tilesMadeThisFrame_ = 0;
};

}  // namespace pf
