#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/backend/Renderer.h"
#include "platform/display/DisplayObject.h"

namespace pf {

/// A box of text whose content the code replaces. The box is (0, 0, boxWidth, boxHeight);
/// the text is aligned in it and centred vertically. One line, unless `wrap` lets a text
/// too wide for the box break into two lines at the space nearest its middle. A text that
/// still does not fit (a longer word in another language) is drawn smaller until it does,
/// down to half its size.
class TextField : public DisplayObject {
public:
    TextField(double boxWidth, double boxHeight, TextStyle style)
        : boxWidth(boxWidth), boxHeight(boxHeight), style(std::move(style)) {
        mouseEnabled = false;
    }
    std::string text;
    /// The catalogue's English text the field was made with, and its translation as made:
    /// while `text` is still that translation, a change of language translates it again.
    std::string catalogueText;
    std::string translatedText;
    double boxWidth;
    double boxHeight;
    TextStyle style;
    bool wrap = false;
    /// Letters a changed text may take besides its own (a place's digits and endings): made
    /// ready with its own by makeReadyPart, or one a frame while it shows, so that the change
    /// costs no more than setting them side by side.
    std::string readyLetters;

    Rect contentBounds() const override { return {0, 0, boxWidth, boxHeight}; }
    /// Where the letters were last drawn, in the box's units (empty before the first draw):
    /// what a check of a screen's layout compares with the box and with other texts.
    Rect drawnBounds() const { return drawn_; }
    /// The size the text was last drawn at, in design units (style.size unless shrunk).
    double drawnSize() const { return drawnSize_; }
    /// Rasterises the text as its next draw would (a text already rasterised costs nothing).
    void makeReady(RenderContext& ctx) override;
    /// One letter of the text (or of readyLetters) rasterised alone a call, each once: a
    /// renderer keeps the glyphs it has drawn, and a stroked glyph new at a size costs far
    /// more than setting the text from kept ones. Then the text itself.
    bool makeReadyPart(RenderContext& ctx) override;

protected:
    void renderSelf(RenderContext& ctx, const Matrix& m, double alpha) override;

private:
    /// The text split into its lines, as they will be drawn.
    std::vector<std::string> lines(RenderContext& ctx, double pixelSize) const;

    /// The next letter of the text or readyLetters not yet rasterised alone at the text's
    /// look and size (RenderContext::readyLetter), rasterised now; false when none is left.
    bool readyNextLetter(RenderContext& ctx);

    /// Whether readyLetters have all been rasterised while it showed.
    bool lettersDone_ = false;
    /// The lines' pictures at the size the text fits at; fits the box at fittedPixelSize_.
    void makeFitted(RenderContext& ctx, double pixelSize);

    std::vector<std::shared_ptr<Texture>> cache_;
    double fittedPixelSize_ = 0;
    Rect drawn_;
    double drawnSize_ = 0;
    std::string cachedText_;
    double cachedPixelSize_ = 0;
    TextStyle cachedStyle_;
};

}  // namespace pf
