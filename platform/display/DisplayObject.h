#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display/Geometry.h"
#include "platform/events/EventDispatcher.h"

namespace pf {

class Clip;
class Container;
class Stage;
class RenderContext;

/// A node of the display list. Display objects are shared: a screen may be referenced by
/// the game after it left the display list (the game keeps screens it has cleared away),
/// so parents hold children by shared_ptr and children know their parent by plain pointer.
///
/// Coordinates are design-stage units (the 700 x 525 stage), y down; rotation in degrees,
/// clockwise on screen.
class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject();
    ~DisplayObject() override;

    std::string name;
    double x = 0;
    double y = 0;
    double rotation = 0;
    double scaleX = 1;
    double scaleY = 1;
    double alpha = 1;
    /// A container's pictures drawn this much darker, toward black (0: as they are, 1: black
    /// silhouettes), its children's with it; their opacity is left alone.
    double shade = 0;
    bool visible = true;
    /// False makes this object transparent to clicks and touches.
    bool mouseEnabled = true;

    Container* parent() const { return parent_; }
    /// The stage this object is on, or nullptr when it is not on the display list.
    Stage* stage() const;

    /// Transform from this object's coordinates into its parent's.
    Matrix transform() const;
    /// Transform from this object's coordinates into stage coordinates.
    Matrix concatenatedMatrix() const;
    Point localToGlobal(Point p) const;
    Point globalToLocal(Point p) const;

    /// Bounds of everything this object draws (children included), in the coordinates of
    /// targetSpace (nullptr: stage coordinates; this: own coordinates).
    Rect getBounds(const DisplayObject* targetSpace) const;
    /// Bounds of this object's own drawing, in its own coordinates, children excluded.
    virtual Rect contentBounds() const { return {}; }

    /// Size of the bounds in the parent's coordinates; the setters change the scale so the
    /// bounds take the given size.
    double width() const;
    double height() const;
    void setWidth(double w);
    void setHeight(double h);

    /// Bounding-box tests, in stage coordinates.
    bool hitTestPoint(double stageX, double stageY) const;
    bool hitTestObject(const DisplayObject& other) const;

    /// Dispatches to this object, then, for a bubbling event, to each ancestor in turn.
    bool dispatchEvent(Event& e) override;

    /// What kind of node this is, without a dynamic_cast: the display list is walked
    /// every frame, and a cast per node cost more than the race's physics.
    virtual Container* asContainer() { return nullptr; }
    virtual const Container* asContainer() const { return nullptr; }
    virtual Clip* asClip() { return nullptr; }
    virtual Stage* asStage() { return nullptr; }
    virtual const Stage* asStage() const { return nullptr; }

    /// Adds the art files this object and its children show to out: as they stand (hidden
    /// parts show nothing, clips their current frame), or with `all` whatever they may show
    /// (every frame, hidden parts too): what their screen needs loaded.
    virtual void collectArt(std::vector<std::string>& out, bool all = true) const {
        (void)out;
        (void)all;
    }

    /// Draws this object (when visible) and its children.
    virtual void render(RenderContext& ctx, const Matrix& parentMatrix, double parentAlpha);
    /// Makes ready what drawing this object itself takes (a picture loaded, a text
    /// rasterised), drawing nothing: for a part shown later (MadeAheadClip). Its children
    /// are not its own part.
    virtual void makeReady(RenderContext& ctx) { (void)ctx; }
    /// A part of makeReady's work, small enough for any frame; true once all of it is done
    /// (by default, makeReady at once).
    virtual bool makeReadyPart(RenderContext& ctx) {
        makeReady(ctx);
        return true;
    }

protected:
    virtual void renderSelf(RenderContext& ctx, const Matrix& m, double alpha);
    /// Called when this object joins or leaves a display list that reaches the stage.
    /// Each runs once per change: a second call without the opposite one in between does nothing.
    virtual void addedToStage();
    virtual void removedFromStage();
    bool isOnStage() const { return onStage_; }
    /// Bounds of this object and its children after m (own coordinates to the target's).
    virtual Rect boundsIn(const Matrix& m) const;
    /// Click search under a stage point; toStage maps own coordinates to the stage. Returns
    /// whether anything of this object lies under the point; target receives the object
    /// that takes the click, or stays nullptr when an enabled ancestor has to take it.
    virtual bool hitSearch(const Matrix& toStage, Point stagePoint, DisplayObject*& target);

private:
    friend class Container;
    friend class Stage;
    Container* parent_ = nullptr;
    bool onStage_ = false;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace pf
