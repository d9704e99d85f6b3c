/*
 * Implements the scene tree: geometry, inherited opacity and colour, child ownership, life cycle
 * hooks and drawing. A parent holds one reference to each child and keeps its children sorted by
 * z, which lets visit draw them in a single pass. Setters mark the node's own transform dirty,
 * while opacity and colour are pushed down the subtree at once. Actions and timed callbacks live
 * in the director's managers; they are paused while a node is not running and resumed by onEnter.
 */
#include "engine/Node.h"

#include <cstdio>

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "engine/Touch.h"

namespace {
// Shared by all nodes and raised on each insertion, so a larger value means a later arrival.
unsigned nextOrderOfArrival = 0;

Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }
ActionManager* actionManager() { return Director::getInstance()->getActionManager(); }

// Treats 255 as one, so it leaves the other factor unchanged; 128 with 128 gives 64, rounded down.
// The unsigned arithmetic keeps the product from being cut to a byte before the division.
uint8_t multiply(uint8_t a, uint8_t b) { return uint8_t(unsigned(a) * unsigned(b) / 255u); }
}  // namespace

Node* Node::create() { return adoptAutoreleased(new Node()); }

Node::Node() = default;

Node::~Node() {
    // Every child is detached before any is released: a child's destructor may remove a sibling from
    // its parent, which must not change the list being walked.
    std::vector<Node*> children;
    children.swap(children_);
    for (Node* child : children) child->parent_ = nullptr;
    for (Node* child : children) child->release();
    actionManager()->removeAllActionsFromTarget(this);
    // Update callbacks capture a plain pointer to this node, so none may stay scheduled after it
    // is gone.
    scheduler()->unscheduleAllForTarget(this);
}

// --- geometry -------------------------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
    position_ = position;
    transformDirty_ = true;
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchorPoint_ = anchor;
    transformDirty_ = true;
}

// The anchor as an offset from the lower-left corner, before scale: (0.5, 0.5) of a 100x50 node is
// (50, 25).
Vec2 Node::getAnchorPointInPoints() const {
    return Vec2(anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height);
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    transformDirty_ = true;
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchorPointForPosition_ = ignore;
    transformDirty_ = true;
}

void Node::setScale(float scale) { setScale(scale, scale); }

void Node::setScale(float scaleX, float scaleY) {
    setScaleX(scaleX);
    setScaleY(scaleY);
}

void Node::setScaleX(float scaleX) {
    scaleX_ = scaleX;
    transformDirty_ = true;
}

void Node::setScaleY(float scaleY) {
    scaleY_ = scaleY;
    transformDirty_ = true;
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    transformDirty_ = true;
}

// In the parent's coordinates, with scale and rotation applied.
Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// --- look -----------------------------------------------------------------------------------

uint8_t Node::parentDisplayedOpacity() const {
    return parent_ && parent_->cascadeOpacity_ ? parent_->displayedOpacity_ : 255;
}

Color3B Node::parentDisplayedColor() const {
    return parent_ && parent_->cascadeColor_ ? parent_->displayedColor_ : Color3B::white();
}

void Node::setOpacity(uint8_t opacity) {
    opacity_ = opacity;
    updateDisplayedOpacity(parentDisplayedOpacity());
}

// Recomputes the whole subtree below this node. With a parent showing 128 and an own opacity of
// 128, 64 is displayed and, when cascading is on, handed to the children.
void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    displayedOpacity_ = multiply(opacity_, parentOpacity);
    // With cascading off the children receive the neutral 255, as if they had no parent.
    uint8_t passed = cascadeOpacity_ ? displayedOpacity_ : 255;
    for (Node* child : children_) child->updateDisplayedOpacity(passed);
}

void Node::setColor(const Color3B& color) {
    color_ = color;
    updateDisplayedColor(parentDisplayedColor());
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    displayedColor_ = {multiply(color_.r, parentColor.r), multiply(color_.g, parentColor.g),
                       multiply(color_.b, parentColor.b)};
    Color3B passed = cascadeColor_ ? displayedColor_ : Color3B::white();
    for (Node* child : children_) child->updateDisplayedColor(passed);
}

// Run again from here down, since the children must now receive either the product or 255.
void Node::setCascadeOpacityEnabled(bool enabled) {
    cascadeOpacity_ = enabled;
    updateDisplayedOpacity(parentDisplayedOpacity());
}

void Node::setCascadeColorEnabled(bool enabled) {
    cascadeColor_ = enabled;
    updateDisplayedColor(parentDisplayedColor());
}

// --- tree -----------------------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0); }

void Node::addChild(Node* child, int localZOrder) { addChild(child, localZOrder, child ? child->tag_ : kInvalidTag); }

// The other overloads end here. The order matters: the child is retained, linked and given its
// inherited look before its hooks run, so onEnter sees a complete parent.
void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child || child == this) return;
    // A child has to leave its old parent first; otherwise it would be listed, and later released,
    // by two parents.
    if (child->parent_) {
        std::fprintf(stderr, "node added twice: it already has a parent; ignored\n");
        return;
    }
    child->retain();
    child->tag_ = tag;
    child->parent_ = this;
    insertChild(child, localZOrder);
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::white());
    // When this node is not running yet, the child is entered later by this node's own onEnter.
    if (running_) {
        child->onEnter();
        // A child added while the transition is still going on gets this call together with its
        // siblings.
        if (transitionFinished_) child->onEnterTransitionDidFinish();
    }
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child) return;
    child->setName(name);
    addChild(child, localZOrder);
}

// Leaves the reference count alone, so reorderChild can use it too. Walking from the back, a
// newcomer with z 0 among 0, 0, 5 lands at index 2.
void Node::insertChild(Node* child, int localZOrder) {
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = ++nextOrderOfArrival;
    // Children stay in draw order; a newcomer goes after those of the same z.
    size_t position = children_.size();
    while (position > 0 && children_[position - 1]->localZOrder_ > localZOrder) --position;
    children_.insert(children_.begin() + long(position), child);
}

// Searches direct children only and returns the first match in draw order.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

// Does nothing when the node is not a direct child.
void Node::removeChild(Node* child, bool cleanup) {
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i] == child) {
            detachChild(i, cleanup);
            return;
        }
    }
}

// The common way out for removed children. The exit hooks run while parent_ is still set, so they
// can still reach the parent.
void Node::detachChild(size_t index, bool cleanup) {
    Node* child = children_[index];
    if (running_ && child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup, actions and schedules stay registered; onExit has paused them, and they go
    // on when the child enters a tree again.
    if (cleanup) child->cleanup();
    // The hooks may have changed the list; find the child again.
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i] == child) {
            children_.erase(children_.begin() + long(i));
            break;
        }
    }
    child->parent_ = nullptr;
    // Outside a parent the node shows its own opacity and colour, free of what it inherited.
    child->updateDisplayedOpacity(255);
    child->updateDisplayedColor(Color3B::white());
    // Comes last because it may destroy the child.
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

// Tests the list afresh on each turn, so children that a hook adds meanwhile are removed as well.
void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!children_.empty()) detachChild(children_.size() - 1, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

// With a parent the list must be sorted again; without one the value is kept for a later addChild
// that names no z.
void Node::setLocalZOrder(int z) {
    if (parent_) parent_->reorderChild(this, z);
    else localZOrder_ = z;
}

// Setting the z a child already has still moves it behind its equals in the list, so it is drawn
// after them.
void Node::reorderChild(Node* child, int localZOrder) {
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i] == child) {
            children_.erase(children_.begin() + long(i));
            insertChild(child, localZOrder);
            return;
        }
    }
}

// --- space ----------------------------------------------------------------------------------

AffineTransform Node::getNodeToParentTransform() const {
    // The cache covers only the step to the parent, so moving an ancestor does not make it stale.
    if (!transformDirty_) return transformCache_;
    Vec2 anchor = getAnchorPointInPoints();
    Vec2 origin = position_;
    // Here the position means the lower-left corner of the unscaled, unrotated node, so the anchor
    // offset is added back.
    if (ignoreAnchorPointForPosition_) origin += anchor;
    // The anchor is moved to the origin first so that scale and rotation turn about it. For a
    // plain 100x50 node with a centred anchor at (200, 100), the corner (0, 0) goes to (-50, -25)
    // and then to (150, 75).
    transformCache_ = AffineTransform::translation(-anchor.x, -anchor.y)
                          .then(AffineTransform::scaling(scaleX_, scaleY_))
                          .then(AffineTransform::rotationClockwise(rotation_))
                          .then(AffineTransform::translation(origin.x, origin.y));
    transformDirty_ = false;
    return transformCache_;
}

// Composes the steps up to the root on each call, so the cost grows with the depth of the node.
AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform transform = getNodeToParentTransform();
    for (const Node* ancestor = parent_; ancestor; ancestor = ancestor->parent_)
        transform = transform.then(ancestor->getNodeToParentTransform());
    return transform;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }

// Measures from the anchor instead of the lower-left corner.
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

// --- life cycle -----------------------------------------------------------------------------

namespace {
// Hooks may add or remove children; walk a copy and skip those that left.
template <typename Hook>
void forEachChild(Node* parent, const std::vector<Node*>& children, Hook hook) {
    if (children.empty()) return;
    std::vector<Node*> snapshot(children);
    // The references keep the copied pointers valid even when a hook removes a child or one of its
    // siblings.
    for (Node* child : snapshot) child->retain();
    for (Node* child : snapshot)
        if (child->getParent() == parent) hook(child);
    for (Node* child : snapshot) child->release();
}
}  // namespace

void Node::onEnter() {
    // Set before the walk: a child added by a hook is missing from the copy, but addChild sees a
    // running parent and enters it at once.
    running_ = true;
    forEachChild(this, children_, [](Node* child) { child->onEnter(); });
    // Starts what was scheduled or run before the node entered, after the children have entered.
    resume();
}

void Node::onVisibleAreaChanged(const Rect& before, const Rect& after) {
    forEachChild(this, children_, [&](Node* child) { child->onVisibleAreaChanged(before, after); });
}

void Node::onEnterTransitionDidFinish() {
    transitionFinished_ = true;
    forEachChild(this, children_, [](Node* child) { child->onEnterTransitionDidFinish(); });
}

void Node::onExitTransitionDidStart() {
    transitionFinished_ = false;
    forEachChild(this, children_, [](Node* child) { child->onExitTransitionDidStart(); });
}

// Pauses without dropping anything, so a node that returns carries on; cleanup is what discards
// actions and schedules.
void Node::onExit() {
    pause();
    running_ = false;
    transitionFinished_ = false;
    forEachChild(this, children_, [](Node* child) { child->onExit(); });
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    forEachChild(this, children_, [](Node* child) { child->cleanup(); });
}

void Node::pause() {
    scheduler()->pauseTarget(this);
    actionManager()->pauseTarget(this);
}

void Node::resume() {
    scheduler()->resumeTarget(this);
    actionManager()->resumeTarget(this);
}

// --- schedules ------------------------------------------------------------------------------

void Node::scheduleUpdateWithPriority(int priority) {
    // The third argument asks for a paused start when the node is not running; onEnter's resume
    // then sets it going. The timed callbacks and runAction follow the same rule.
    scheduler()->scheduleUpdate(this, priority, !running_, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { scheduler()->unscheduleUpdate(this); }

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, Scheduler::kRepeatForever, 0, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    scheduler()->schedule(std::move(callback), this, interval, repeat, delay, !running_, key);
}

// An interval and repeat of 0 leave a single call after the delay.
void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    schedule(std::move(callback), 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) { scheduler()->unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const { return scheduler()->isScheduled(key, this); }

void Node::unscheduleAllCallbacks() { scheduler()->unscheduleAllForTarget(this); }

// --- actions --------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    return actionManager()->addAction(action, this, !running_);
}

void Node::stopAllActions() { actionManager()->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { actionManager()->removeAction(action); }

void Node::stopActionByTag(int tag) { actionManager()->removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return actionManager()->getActionByTag(tag, this); }

size_t Node::getNumberOfRunningActions() const { return actionManager()->getNumberOfRunningActionsInTarget(this); }

// --- drawing --------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!visible_) return;
    AffineTransform nodeToWorld = getNodeToParentTransform().then(parentToWorld);
    size_t i = 0;
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) children_[i]->visit(renderer, nodeToWorld);
    draw(renderer, nodeToWorld);
    // Continues from the index where the first loop stopped, so no child is visited twice.
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, nodeToWorld);
}
