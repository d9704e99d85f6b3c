#pragma once

#include <vector>

#include "engine/Layer.h"

class GameWorld;
class Sprite;
class SpriteBatchNode;

// The minimap in the top-left corner: the enemies and spawners around the hero as dots, ten times
// smaller than the world. Its origin stands for the hero.
class GuideMap : public Layer {
public:
    static constexpr float kScale = 0.1f;
    static constexpr float kRadius = 600.0f;
    static constexpr int kEnemyDots = 50;
    static constexpr int kSpawnerDots = 20;
    static constexpr float kUpdateInterval = 0.1f;

    static GuideMap* create();
    bool init() override;

    void setGameWorld(GameWorld* value) { world = value; }
    // Places the dots; scheduled by itself every 0.1 s.
    void Update(float dt);

    Sprite* getPlayerDot() const { return playerDot; }
    const std::vector<Sprite*>& getEnemyDots() const { return enemyDots; }
    const std::vector<Sprite*>& getSpawnerDots() const { return spawnerDots; }

protected:
    GuideMap() = default;

private:
    GameWorld* world = nullptr;
    SpriteBatchNode* batch = nullptr;
    Sprite* playerDot = nullptr;
    std::vector<Sprite*> enemyDots;
    std::vector<Sprite*> spawnerDots;
};
