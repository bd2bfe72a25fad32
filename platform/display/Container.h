#pragma once

#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace pf {

class Container : public DisplayObject {
public:
    Container() = default;
    ~Container() override;

    Container* asContainer() override { return this; }
    const Container* asContainer() const override { return this; }
    void collectArt(std::vector<std::string>& out, bool all = true) const override;

    /// False makes clicks on any child target this container itself.
    bool mouseChildren = true;
    /// Shows the hand cursor over this object (buttons, clickable clips).
    bool buttonMode = false;
    /// While set, no clip in this subtree, this container included, moves on its timeline
    /// at the frame clock's ticks (a paused game). gotoAndStop and the like still work, and
    /// the objects still get ENTER_FRAME.
    bool timelinesHeld = false;

    int numChildren() const { return static_cast<int>(children_.size()); }
    /// Adds on top; a child that already has a parent is moved here.
    DisplayObject* addChild(DisplayObjectPtr child);
    DisplayObject* addChildAt(DisplayObjectPtr child, int index);
    /// Removes and hands back the child; nullptr when it is not a child of this container.
    DisplayObjectPtr removeChild(DisplayObject* child);
    DisplayObjectPtr removeChildAt(int index);
    DisplayObject* getChildAt(int index) const;
    int getChildIndex(const DisplayObject* child) const;
    bool contains(const DisplayObject* descendant) const;

    /// The first child with this instance name, or nullptr.
    DisplayObject* getChildByName(const std::string& childName) const;
    /// A descendant by instance names separated by dots ("chenarPauza.resumeBtn").
    DisplayObject* child(const std::string& path) const;
    template <class T>
    T* childAs(const std::string& path) const {
        return dynamic_cast<T*>(child(path));
    }
    std::shared_ptr<DisplayObject> sharedChild(const DisplayObject* c) const;

    const std::vector<DisplayObjectPtr>& children() const { return children_; }

    void render(RenderContext& ctx, const Matrix& parentMatrix, double parentAlpha) override;

    /// The topmost object under a stage point that takes clicks: a descendant, this
    /// container, or nullptr. Invisible and mouse-disabled objects are skipped.
    DisplayObject* hitTarget(double stageX, double stageY);

protected:
    void addedToStage() override;
    void removedFromStage() override;
    Rect boundsIn(const Matrix& m) const override;
    bool hitSearch(const Matrix& toStage, Point stagePoint, DisplayObject*& target) override;

private:
    std::vector<DisplayObjectPtr> children_;
};

}  // namespace pf
