/*
 * Checks the scene graph from the bottom up: who holds a child and when it is let go, the order of
 * siblings, conversion between node and world space, and how opacity and colour pass down. The
 * sprite tests then register three small frames in the shared frame cache and use them by name,
 * for single sprites and for an animation stepped frame by frame. Reference counts and exact frame
 * times are compared directly, so the order of retain, pool clearing and release in the tests
 * matters.
 */
#include <vector>

#include "EngineFixture.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/AnimationCache.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"

namespace {

class NodeTest : public EngineFixture {};

// Takes a sibling out of their parent when it goes, as a combatant does with an effect it placed there.
class SiblingRemover : public Node {
public:
    explicit SiblingRemover(Node* sibling) : sibling(sibling) {}
    ~SiblingRemover() override { sibling->removeFromParent(); }

private:
    // Not retained, so the sibling must outlive this node. In the test below the extra reference
    // taken by the test sees to that.
    Node* sibling;
};

TEST_F(NodeTest, AChildThatRemovesASiblingWhileTheParentGoesLeavesEveryChildReleasedOnce) {
    Node* parent = Node::create();
    parent->retain();
    Node* sibling = Node::create();
    sibling->retain();
    // Once the pool is cleared, only the parent holds the remover. Its destructor therefore runs
    // in the middle of the parent's own teardown and changes the list of children being released.
    parent->addChild(makeAutoreleased<SiblingRemover>(sibling));
    Node* last = Node::create();
    last->retain();
    parent->addChild(sibling);
    parent->addChild(last);
    AutoreleasePool::getInstance()->clear();
    // One reference is the test's and one the parent's; the pool's is gone. Without the clearing
    // above the counts after the release would be one too high.
    ASSERT_EQ(last->getReferenceCount(), 2u);
    parent->release();
    EXPECT_EQ(sibling->getReferenceCount(), 1u);
    EXPECT_EQ(sibling->getParent(), nullptr);
    // A child skipped because the list shrank would still be at 2 here, and one released twice
    // would already be destroyed.
    EXPECT_EQ(last->getReferenceCount(), 1u);
    sibling->release();
    last->release();
}

TEST_F(NodeTest, EqualZOrdersKeepTheirOrderOfArrival) {
    Node* parent = Node::create();
    std::vector<Node*> made;
    // The tag is the order of arrival. Sorted by z this gives 3 at -1, then 0, 2 and 5 at 0, then
    // 1 and 4 at 2.
    const int zOrders[] = {0, 2, 0, -1, 2, 0};
    for (int i = 0; i < 6; ++i) {
        Node* child = Node::create();
        child->setTag(i);
        parent->addChild(child, zOrders[i]);
    }
    std::vector<int> tags;
    for (Node* child : parent->getChildren()) tags.push_back(child->getTag());
    EXPECT_EQ(tags, (std::vector<int>{3, 0, 2, 5, 1, 4}));

    parent->reorderChild(parent->getChildByTag(0), 2);  // goes after the others at z 2
    tags.clear();
    for (Node* child : parent->getChildren()) tags.push_back(child->getTag());
    EXPECT_EQ(tags, (std::vector<int>{3, 2, 5, 1, 4, 0}));
}

// A point in the node's own space and where it should land. The world value leaves out the
// parent's offset of (10, 20), which the test adds when comparing.
struct SpaceCase {
    const char* name;
    Vec2 position, anchor;
    Size size;
    float rotation, scaleX, scaleY;
    Vec2 local, world;
};

TEST_F(NodeTest, NodeSpaceTransformsWithAnchorRotationAndScale) {
    // The anchor is the point that lands on the position, and scale and rotation work about it. In
    // the scaled case, local (20, 10) is (10, 5) from the anchor, becomes (20, 15) after scaling
    // by 2 and 3, and ends at (120, 65). Clockwise with y up, a quarter turn takes (10, 0) to (0,
    // -10), hence (100, 40).
    const SpaceCase cases[] = {
        {"plain offset", {100, 50}, {0, 0}, {20, 10}, 0, 1, 1, {5, 5}, {105, 55}},
        {"centred anchor", {100, 50}, {0.5f, 0.5f}, {20, 10}, 0, 1, 1, {10, 5}, {100, 50}},
        {"scaled about the anchor", {100, 50}, {0.5f, 0.5f}, {20, 10}, 0, 2, 3, {20, 10}, {120, 65}},
        {"rotated 90 clockwise", {100, 50}, {0, 0}, {20, 10}, 90, 1, 1, {10, 0}, {100, 40}},
        {"rotated and anchored", {0, 0}, {0.5f, 0.5f}, {20, 20}, 90, 1, 1, {20, 10}, {0, -10}},
    };
    for (const SpaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* parent = Node::create();
        parent->setPosition(10, 20);
        Node* node = Node::create();
        node->setContentSize(c.size);
        node->setAnchorPoint(c.anchor);
        node->setPosition(c.position);
        node->setRotation(c.rotation);
        node->setScale(c.scaleX, c.scaleY);
        parent->addChild(node);
        Vec2 world = node->convertToWorldSpace(c.local);
        // Compared with a tolerance because the sine and cosine of 90 degrees are not exact in
        // floats.
        EXPECT_NEAR(world.x, c.world.x + 10, 1e-3);
        EXPECT_NEAR(world.y, c.world.y + 20, 1e-3);
        Vec2 back = node->convertToNodeSpace(world);
        EXPECT_NEAR(back.x, c.local.x, 1e-3);
        EXPECT_NEAR(back.y, c.local.y, 1e-3);
    }
}

TEST_F(NodeTest, LayersPlaceTheirCornerAndFillTheScreen) {
    Layer* layer = Layer::create();
    layer->setPosition(30, 40);
    EXPECT_EQ(layer->getContentSize(), Size(800, 480));
    // The position is where the corner goes. Placed by its centre, an 800 by 480 layer would have
    // its corner at (-370, -200) instead.
    EXPECT_EQ(layer->convertToWorldSpace(Vec2(0, 0)), Vec2(30, 40));
}

TEST_F(NodeTest, OpacityCascadesToChildrenAndColourDoesNot) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    child->setOpacity(128);
    parent->setOpacity(128);
    parent->setColor(Color3B{255, 0, 0});
    // Integer division: 16384 / 255 gives 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 128 * 128 / 255);
    EXPECT_EQ(child->getDisplayedColor(), Color3B::white());
    // Switching the cascade on must reach children already attached, without the colour being set
    // again. White tinted by red gives red.
    parent->setCascadeColorEnabled(true);
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{255, 0, 0}));
    parent->removeChild(child);
}

TEST_F(NodeTest, FindsChildrenByTagAndNameAndRemovesThemWithCleanUp) {
    Node* parent = Node::create();
    Node* child = Node::create();
    // The second argument is the z-order and the third the tag, so 1001 is what the lookups below
    // use.
    parent->addChild(child, 999, 1001);
    child->setName("Image_Mask");
    EXPECT_EQ(parent->getChildByTag(1001), child);
    EXPECT_EQ(parent->getChildByName("Image_Mask"), child);
    EXPECT_EQ(parent->getChildByTag(5), nullptr);
    parent->removeChildByTag(1001);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

// Supplies frames walk1.png to walk3.png, which differ in both offset and width: frame i starts at
// x = i and is 10 x i wide. A sprite's size or rectangle therefore tells which frame it shows.
class SpriteTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        texture = Texture2D::createPlaceholder();
        // The test keeps its own reference for as long as the frames are in use; TearDown gives it
        // back after emptying the cache.
        texture->retain();
        for (int i = 1; i <= 3; ++i) {
            std::string name = "walk" + std::to_string(i) + ".png";
            SpriteFrameCache::getInstance()->addSpriteFrame(
                SpriteFrame::create(texture, Rect(float(i), 0, float(10 * i), 8), name), name);
        }
    }
    void TearDown() override {
        SpriteFrameCache::getInstance()->removeSpriteFrames();  // the cache outlives the test
        texture->release();
        EngineFixture::TearDown();
    }
    Texture2D* texture = nullptr;
};

TEST_F(SpriteTest, SpritesTakeTheSizeOfTheirFrame) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("walk2.png");
    EXPECT_EQ(sprite->getContentSize(), Size(20, 8));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    sprite->setSpriteFrame("walk3.png");
    EXPECT_EQ(sprite->getTextureRect(), Rect(3, 0, 30, 8));
    EXPECT_EQ(sprite->getTexture(), texture);

    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(texture, 10);
    batch->addChild(sprite);
    EXPECT_EQ(sprite->getBatchNode(), batch);
}

TEST_F(SpriteTest, MissingImageGivesAPlaceholderSprite) {
    Sprite* sprite = Sprite::create("no/such/image.png");
    ASSERT_NE(sprite->getTexture(), nullptr);
    EXPECT_GT(sprite->getContentSize().width, 0);
}

TEST_F(SpriteTest, AnimateShowsEachFrameForItsDelayAndCanRestoreTheOriginal) {
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    runFrames(1);
    Animation* animation = Animation::createWithFramePattern("walk%d.png", 1, 3, 0.1f);
    AnimationCache::getInstance()->addAnimation(animation, "Walk_Ani");
    ASSERT_EQ(AnimationCache::getInstance()->getAnimation("Walk_Ani"), animation);
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.3f);

    // This frame is not part of the animation, so seeing its name at the end can only mean that it
    // was restored.
    SpriteFrame* original = SpriteFrame::create(texture, Rect(0, 0, 4, 4), "still");
    Sprite* sprite = Sprite::createWithSpriteFrame(original);
    scene->addChild(sprite);
    animation->setRestoreOriginalFrame(true);
    sprite->runAction(Animate::create(animation));
    std::vector<std::string> shown;
    for (int i = 0; i < 18; ++i) {
        runFrames(1);
        shown.push_back(sprite->getSpriteFrame()->getName());
    }
    // Frame i is up from i x 0.1 s on; the frame loop steps 1/60 s.
    EXPECT_EQ(shown[0], "walk1.png");
    // Entry i is taken after i + 1 steps: entry 4 is at 5/60 s, still short of 0.1, and entry 5 at
    // 6/60 s, exactly the change to the second frame.
    EXPECT_EQ(shown[4], "walk1.png");
    EXPECT_EQ(shown[5], "walk2.png");
    EXPECT_EQ(shown[11], "walk3.png");
    EXPECT_EQ(shown[16], "walk3.png");
    EXPECT_EQ(shown[17], "still");  // restored when the animation ended at 0.3 s
    AnimationCache::getInstance()->removeAnimation("Walk_Ani");
}

// The pattern is filled in with an integer, so a %s or a second %d would make a printf-style call
// read an argument of the wrong type or one that is not there. Such patterns yield an empty
// animation.
TEST_F(SpriteTest, FramePatternsMustHoldOneIntegerField) {
    EXPECT_EQ(Animation::createWithFramePattern("walk%d.png", 1, 3, 0.1f)->getFrames().size(), 3u);
    EXPECT_EQ(Animation::createWithFramePattern("walk%s.png", 1, 3, 0.1f)->getFrames().size(), 0u);
    EXPECT_EQ(Animation::createWithFramePattern("walk%d%d.png", 1, 3, 0.1f)->getFrames().size(), 0u);
    // A doubled percent sign is a literal one and does not count as a field. No frame called
    // 100%_walk01.png was registered, yet both frames are still counted.
    EXPECT_EQ(Animation::createWithFramePattern("100%%_walk%02d.png", 1, 2, 0.1f)->getFrames().size(), 2u);
}

}  // namespace
