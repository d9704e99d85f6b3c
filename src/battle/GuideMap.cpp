/*
 * Redraws a hero-centred minimap on a repeating schedule. init builds the enemy and spawner dots
 * up front, hidden, in one batch node, and Update then moves, hides and shows them. Each tick
 * hides those dots, asks the world's grid for what is near the hero and hands out dots from the
 * pool that fits each bot. The world is set after creation, and until then a tick does nothing.
 */
#include "battle/GuideMap.h"

#include "battle/GameWorld.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrameCache.h"
#include "entity/Geometry2D.h"

namespace {

constexpr int kZBatch = 1;
constexpr int kZPlayer = 5;
constexpr int kZEnemy = 2;
constexpr int kZSpawner = 3;
constexpr int kBatchCapacity = 29;
const char* const kUpdateKey = "GuideMap::Update";

bool isSpawner(int enemyId) { return enemyId == 20 || enemyId == 25 || enemyId == 30; }

}  // namespace

GuideMap* GuideMap::create() {
    GuideMap* map = new GuideMap();
    if (!map->init()) {
        map->release();
        return nullptr;
    }
    return adoptAutoreleased(map);
}

bool GuideMap::init() {
    if (!Layer::init()) {
        return false;
    }
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("plists/guideMap.plist");
    batch = SpriteBatchNode::create("plists/guideMap.png", kBatchCapacity);
    addChild(batch, kZBatch);
    batch->addChild(Sprite::createWithSpriteFrameName("guideMap.png"));
    playerDot = Sprite::createWithSpriteFrameName("guidePlayer.png");
    batch->addChild(playerDot, kZPlayer);
    const auto makeDots = [this](std::vector<Sprite*>& dots, int count, const char* frame, int z) {
        dots.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            Sprite* dot = Sprite::createWithSpriteFrameName(frame);
            dot->setVisible(false);
            batch->addChild(dot, z);
            dots.push_back(dot);
        }
    };
    makeDots(enemyDots, kEnemyDots, "guideEnemy.png", kZEnemy);
    makeDots(spawnerDots, kSpawnerDots, "guideEnemySpawner.png", kZSpawner);
    schedule([this](float dt) { Update(dt); }, kUpdateInterval, kUpdateKey);
    return true;
}

void GuideMap::Update(float) {
    // The schedule starts in init, before setGameWorld can be called, so a tick may find no world.
    // Returning here leaves the dots as the last tick set them.
    if (world == nullptr || world->getHero() == nullptr || world->getGrid() == nullptr) {
        return;
    }
    const GameBot* hero = world->getHero();
    playerDot->setRotation(headingToDegree(hero->getHeading()));
    for (Sprite* dot : enemyDots) {
        dot->setVisible(false);
    }
    for (Sprite* dot : spawnerDots) {
        dot->setVisible(false);
    }

    const Vec2 heroPosition = hero->getPosition();
    GameBot::Grid* grid = world->getGrid();
    grid->CalculateNeighbors(heroPosition, kRadius);
    size_t enemiesPlaced = 0;
    size_t spawnersPlaced = 0;
    for (GameBot* bot : grid->getNeighbors()) {
        if (bot->getType() != 1) {
            continue;
        }
        const bool spawner = isSpawner(bot->getEnemyId());
        std::vector<Sprite*>& dots = spawner ? spawnerDots : enemyDots;
        size_t& placed = spawner ? spawnersPlaced : enemiesPlaced;
        // When a pool is used up, further bots of that sort get no dot, but the loop goes on
        // because the other pool may have room.
        if (placed < dots.size()) {
            Sprite* dot = dots[placed++];
            // A bot 300 to the right of the hero gets its dot at x = 30.
            dot->setPosition((bot->getPosition() - heroPosition) * kScale);
            dot->setVisible(true);
        }
    }
}
