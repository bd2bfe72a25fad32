#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pf {

struct DecodedPicture;

struct Color {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    /// From 0xRRGGBB.
    static Color rgb(std::uint32_t hex) {
        return {std::uint8_t(hex >> 16), std::uint8_t(hex >> 8), std::uint8_t(hex), 255};
    }
    bool operator==(const Color&) const = default;
};

/// A GPU- or surface-backed picture owned by a renderer. Sizes in pixels. Drawing notes
/// keep the pictures they draw from alive through it.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    virtual ~Texture() = default;
    int width = 0;
    int height = 0;
};

/// The pixels of a picture file made ready to become a texture: decoded and resampled to
/// their drawn size. What they are held in is the renderer's own business.
class PreparedPicture {
public:
    virtual ~PreparedPicture() = default;
    int width = 0;
    int height = 0;
};

/// Screen-pixel vertex; u, v in [0, 1] of the texture (ignored for untextured geometry).
struct Vertex {
    float x, y;
    Color color;
    float u = 0, v = 0;
};

/// A rectangle of pixels of what is drawn on.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;

    bool overlaps(const PixelRect& o) const {
        return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
    }
};

/// Drawing onto a target written down to be done later, on another thread (see
/// Renderer::beginNotes).
class DrawingNotes {
public:
    virtual ~DrawingNotes() = default;
    /// Does the drawing, on any one thread. Meanwhile the target may be drawn on and read
    /// elsewhere, only not inside the clips the notes draw within; the pictures drawn
    /// from must stay as they are. Destroy the notes on the drawing thread.
    virtual void play() = 0;
};

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    /// "display" (headings, buttons) or "body".
    std::string font = "display";
    double size = 20;  ///< design units
    Color color = {255, 255, 255, 255};
    TextAlign align = TextAlign::Left;
    /// Drawn behind the glyphs, offset by about a tenth of the size; alpha 0 for none.
    Color outline = {0, 0, 0, 0};
};

/// Draws into screen pixels. Implementations: SDL renderer on a window, and a software
/// renderer on an offscreen surface for headless runs and screenshots.
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual int outputWidth() const = 0;
    virtual int outputHeight() const = 0;

    /// nullptr when the file is missing or unreadable.
    virtual std::shared_ptr<Texture> loadImage(const std::string& path) = 0;
    /// The picture of a file resampled once, at load, to width x height pixels (either 0:
    /// as it is), so that where it is drawn at that size it is copied pixel for pixel.
    virtual std::shared_ptr<Texture> loadImageAt(const std::string& path, int width, int height) {
        (void)width;
        (void)height;
        return loadImage(path);
    }
    /// Whether preparePicture works here; where not, pictures are loaded when first shown.
    virtual bool preparesPictures() const { return false; }
    /// The work of loadImageAt short of making the texture. Safe on any thread, also while
    /// this renderer draws on another: it touches nothing of the renderer. nullptr when the
    /// file is missing or unreadable.
    virtual std::unique_ptr<PreparedPicture> preparePicture(const std::string& path, int width,
                                                            int height) const {
        (void)path;
        (void)width;
        (void)height;
        return nullptr;
    }
    /// The texture of a prepared picture (one this renderer prepared), drawn exactly as
    /// loadImageAt's of the same file and size; nullptr for nullptr. Drawing thread only.
    virtual std::shared_ptr<Texture> createPrepared(std::unique_ptr<PreparedPicture> picture) {
        (void)picture;
        return nullptr;
    }
    /// A PNG or JPEG held in memory (bytes from the network: any content at all);
    /// nullptr when it is neither, is damaged, or is too large to decode (ImageHeader.h).
    virtual std::shared_ptr<Texture> loadImageFromMemory(const std::string& bytes) {
        (void)bytes;
        return nullptr;
    }
    /// A texture of pixels decoded elsewhere (PictureDecoding.h); nullptr when it cannot.
    virtual std::shared_ptr<Texture> createPicture(const DecodedPicture& picture) {
        (void)picture;
        return nullptr;
    }
    /// The letters texts will be made of from now on (the language's, as UTF-8): each style's
    /// font is then the first of its candidates that has them all, so a language the usual
    /// font lacks letters of is shown in one font throughout, not in a patchwork.
    virtual void setTextLetters(const std::string& letters) { (void)letters; }
    /// Text rasterised at pixelSize; nullptr when no font could be found or text is empty.
    virtual std::shared_ptr<Texture> renderText(const TextStyle& style, const std::string& text,
                                                double pixelSize) = 0;
    /// A texture that can be drawn into (for caching things that rarely change).
    virtual std::shared_ptr<Texture> createTarget(int width, int height) = 0;
    /// nullptr draws to the screen again.
    virtual void setTarget(Texture* target) = 0;

    /// An opaque texture is copied without blending, which a software renderer does many
    /// times faster; its alpha channel is then ignored. Textures start out blended.
    virtual void setOpaque(Texture* texture, bool opaque) {
        (void)texture;
        (void)opaque;
    }
    /// Whether a target drawn into from clear can be made a layer (setLayer).
    virtual bool keepsLayers() const { return false; }
    /// Makes a target that was drawn into from clear, and is kept as it is from now on, a
    /// layer: drawn at its own size on whole pixels it then comes out as what was drawn
    /// into it would have come out drawn there itself (give or take the last bit of a
    /// channel's rounding), soft edges included. Drawing into it again makes it a target.
    virtual void setLayer(Texture* target) { (void)target; }

    /// Limits all drawing to an area of what is drawn on (nullptr: all of it again): the
    /// screen's, or the target's. Each target starts without one, and the screen's comes
    /// back when the screen is drawn on again. A pixel drawn within a clip comes out as
    /// it would without it. False when this renderer cannot, and then it draws everywhere.
    virtual bool setClip(const PixelRect* area) {
        (void)area;
        return false;
    }
    /// The pixels drawing can reach now: the clip's, or all of what is drawn on.
    virtual PixelRect drawArea() const { return {0, 0, outputWidth(), outputHeight()}; }

    /// Fills what is drawn on with c, within the clip when one is set. The screen's clear
    /// may wait until something is drawn on it.
    virtual void clear(Color c) = 0;
    /// What is drawn on the screen next covers all of it opaquely: a clear of the screen
    /// still waiting is not needed and is left out.
    virtual void coveringScreen() {}
    /// Whether drawing onto the target set now can be written down for later (beginNotes).
    virtual bool takesNotes() const { return false; }
    /// From now until endNotes(), clear() and drawGeometry() onto the target set (one that
    /// takesNotes() allowed) are written down with the clip they are drawn within instead of
    /// done: played later, the notes draw the same pixels.
    virtual void beginNotes() {}
    /// What was written down since beginNotes(); nullptr when notes were not being taken.
    virtual std::unique_ptr<DrawingNotes> endNotes() { return nullptr; }
    /// Triangles; texture may be nullptr for plain coloured geometry.
    virtual void drawGeometry(Texture* texture, const std::vector<Vertex>& vertices,
                              const std::vector<int>& indices) = 0;
    virtual void present() = 0;
    /// Writes the screen's last drawn frame as PNG.
    virtual bool savePng(const std::string& path) = 0;
};

}  // namespace pf
