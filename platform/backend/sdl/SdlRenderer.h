#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "platform/backend/Renderer.h"
#include "platform/backend/sdl/SdlSystem.h"

namespace pf {

class SdlTexture;
class SdlDrawingNotes;
struct TexturedRect;

/// A Renderer over an SDL_Renderer: a window's (GPU or software) or an offscreen surface's.
///
/// savePng reads the screen as it stands, so call it after drawing a frame and before
/// present(): a window's back buffer is undefined once presented. (Offscreen, present()
/// changes nothing and either order works.)
///
/// Target textures start transparent and are drawn into with plain alpha blending; they
/// suit caches of opaque things (sky, scenery, ground) best.
class SdlRenderer : public Renderer {
public:
    /// Takes ownership of renderer and, when given, of the surface it draws on.
    explicit SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface = nullptr);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    int outputWidth() const override;
    int outputHeight() const override;
    std::shared_ptr<Texture> loadImage(const std::string& path) override;
    std::shared_ptr<Texture> loadImageAt(const std::string& path, int width, int height) override;
    bool preparesPictures() const override { return true; }
    std::unique_ptr<PreparedPicture> preparePicture(const std::string& path, int width,
                                                    int height) const override;
    std::shared_ptr<Texture> createPrepared(std::unique_ptr<PreparedPicture> picture) override;
    std::shared_ptr<Texture> loadImageFromMemory(const std::string& bytes) override;
    std::shared_ptr<Texture> createPicture(const DecodedPicture& picture) override;
    void setTextLetters(const std::string& letters) override;
    std::shared_ptr<Texture> renderText(const TextStyle& style, const std::string& text,
                                        double pixelSize) override;
    std::shared_ptr<Texture> createTarget(int width, int height) override;
    void setTarget(Texture* target) override;
    void setOpaque(Texture* texture, bool opaque) override;
    bool keepsLayers() const override { return software_; }
    void setLayer(Texture* target) override;
    bool setClip(const PixelRect* area) override;
    PixelRect drawArea() const override;
    void clear(Color c) override;
    void coveringScreen() override;
    bool takesNotes() const override;
    void beginNotes() override;
    std::unique_ptr<DrawingNotes> endNotes() override;
    void drawGeometry(Texture* texture, const std::vector<Vertex>& vertices,
                      const std::vector<int>& indices) override;
    void present() override;
    bool savePng(const std::string& path) override;
    /// Reads the output's size again (the window was resized).
    void updateOutputSize();

private:
    /// Font of a key at a pixel size, with an outline stroke of outlinePx (0 for none);
    /// opened once and kept. nullptr when no font file can be found or opened.
    TTF_Font* font(const std::string& key, int pixelSize, int outlinePx);
    /// Whether the font file has a glyph for every letter of letters_.
    bool fontHasLetters(const std::string& path) const;
    std::shared_ptr<Texture> wrap(SDL_Texture* texture);
    /// A decoded picture as a texture, its transparent pixels given their neighbours' colour,
    /// resampled to width x height when both are given and differ from its own size.
    std::shared_ptr<Texture> uploadPicture(SDL_Surface* decoded, int width = 0, int height = 0);
    /// A picture of a surface (taken over): on the software renderer kept as its pixels.
    /// withRuns: the picture's clear and solid runs are found, for pictures drawn often;
    /// text, made anew whenever it changes, is mostly drawn too few times to pay for them.
    std::shared_ptr<Texture> pictureOf(SDL_Surface* surface, bool withRuns = true);
    static bool writePngWhole(SDL_Surface* shot, const std::string& path);
    /// On the software renderer, geometry drawn by the game's own blits straight onto the
    /// pixels of the screen or of the target: the renderer would build a scaled or rotated
    /// copy of each picture first, on every draw, and shades triangles slowly. False when
    /// it cannot be (a screen of another pixel format); the renderer draws it then.
    bool drawOwn(SdlTexture* texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices);
    /// The software renderer samples textured triangles without filtering, so a rotated
    /// or mirrored picture would come out jagged. A rectangle is drawn through its filtered
    /// copy instead.
    void copyFilteredRectangle(Texture* texture, const TexturedRect& rect);
    /// The screen's clear that waited, done now (the screen is about to be drawn on or read).
    void flushClear();

    /// What is being written down for the target (beginNotes), if anything.
    std::unique_ptr<SdlDrawingNotes> notes_;
    std::shared_ptr<SdlSystem::Handle> text_;
    SDL_Renderer* renderer_;
    SDL_Surface* surface_;
    /// Textures outlive nothing they should not: they check this before destroying
    /// themselves, since destroying the renderer already freed them.
    std::shared_ptr<bool> alive_;
    SDL_Texture* target_ = nullptr;
    /// The target being drawn into when it is pixels in memory (the software renderer's).
    SdlTexture* pixelTarget_ = nullptr;
    /// The area drawing is limited to, if any (SDL's own clip covers what SDL draws).
    std::optional<PixelRect> clip_;
    /// The screen's clip while a target is drawn on.
    std::optional<PixelRect> screenClip_;
    /// The screen's clear, waiting for the first drawing on the screen.
    std::optional<Color> pendingClear_;
    int targetWidth_ = 0;
    int targetHeight_ = 0;
    bool software_ = false;
    int outputWidth_ = 0;
    int outputHeight_ = 0;
    std::map<std::string, std::string> fontPaths_;
    /// The letters of the language shown (setTextLetters), sorted, without repeats.
    std::vector<std::uint32_t> letters_;
    std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts_;
};

}  // namespace pf
