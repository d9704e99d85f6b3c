#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/AffineTransform.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"

class Action;
class Renderer;
class Touch;

// The base of everything in the scene graph. Position is where the anchor point sits in the
// parent's space; rotation is clockwise in degrees; children are kept in draw order (z-order, then
// order of arrival for equal z). Per-node schedules and actions run only while the node is on a
// running scene (they are paused from exit until the next enter).
class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    virtual bool init() { return true; }

    // --- geometry ---------------------------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }

    // Anchor as a fraction of the content size: (0, 0) lower-left, (0.5, 0.5) centre.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    // When set, position places the lower-left corner instead of the anchor (layers and scenes);
    // rotation and scale still turn around the anchor.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }

    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    // The box of the content in the parent's space.
    Rect getBoundingBox() const;

    // --- look -------------------------------------------------------------------------------
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity_; }
    // Own opacity times the parent's displayed opacity (when cascading), what is drawn.
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return color_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    // Opacity cascades to children by default (fading a sprite fades what it carries);
    // colour does not (tinting a body must not tint its blood bar).
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // --- tree -------------------------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child, int localZOrder, const std::string& name);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // In draw order.
    const std::vector<Node*>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }

    // Clean-up stops the child's actions and schedules (and those of its subtree).
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void removeFromParentAndCleanup(bool cleanup);

    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    // Moves a child to a new z-order; it goes after the children already at that z.
    void reorderChild(Node* child, int localZOrder);

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

    // --- space ------------------------------------------------------------------------------
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverted(); }
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverted(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Like convertToNodeSpace, measured from the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    // Where a touch is, in this node's space (touches come in design coordinates, the world space).
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;

    // --- life cycle -------------------------------------------------------------------------
    // Overrides must call the base: it walks the children and resumes or pauses the node.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and schedules of this node and its subtree.
    virtual void cleanup();
    bool isRunning() const { return running_; }
    // The visible area changed (a window resized, full screen on or off): place what follows its
    // edges again. Overrides call the base, which tells the children.
    virtual void onVisibleAreaChanged(const Rect& before, const Rect& after);
    // Pauses and resumes this node's schedules and actions.
    void pause();
    void resume();

    // --- schedules --------------------------------------------------------------------------
    // Per-frame update with the frame time; lower priority runs first.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt) { (void)dt; }
    // Called every interval seconds (0: every frame), repeat + 1 times, the first after delay.
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // --- actions ----------------------------------------------------------------------------
    // Returns the action that runs (a copy when the action already runs elsewhere).
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- drawing ----------------------------------------------------------------------------
    // Draws this node alone; the renderer's node kinds override it.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
        (void)renderer;
        (void)nodeToWorld;
    }
    // Draws the subtree: children below z 0, this node, then the rest. Skips invisible nodes.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);

protected:
    Node();
    ~Node() override;

    void reserveChildren(size_t count) { children_.reserve(count); }
    // Called when a parent's displayed opacity or colour changed.
    void updateDisplayedOpacity(uint8_t parentOpacity);
    void updateDisplayedColor(const Color3B& parentColor);

private:
    void insertChild(Node* child, int localZOrder);
    void detachChild(size_t index, bool cleanup);
    uint8_t parentDisplayedOpacity() const;
    Color3B parentDisplayedColor() const;

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool ignoreAnchorPointForPosition_ = false;

    bool visible_ = true;
    uint8_t opacity_ = 255, displayedOpacity_ = 255;
    Color3B color_, displayedColor_;
    bool cascadeOpacity_ = true, cascadeColor_ = false;

    int localZOrder_ = 0;
    unsigned orderOfArrival_ = 0;
    int tag_ = kInvalidTag;
    std::string name_;
    void* userData_ = nullptr;

    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    bool running_ = false;
    bool transitionFinished_ = false;

    mutable AffineTransform transformCache_;
    mutable bool transformDirty_ = true;
};
