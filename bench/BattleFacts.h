#pragma once

// What the battle benches' timed frames really held: how many enemies lived, how many of them moved
// and swung at the hero, how near they were, how many rounds the hero fired and how many projectiles
// flew. A figure of a frozen,
// paused or empty battle is no figure, so every bench prints these next to its timings. Sampling
// allocates nothing once constructed, so it may run inside a counted window.
#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "battle/GameWorld.h"
#include "combat/GameWeapon.h"
#include "combat/GameWeaponSystem.h"
#include "combat/Hero.h"
#include "enemies/Enemy.h"
#include "profile/HeroData.h"

class BattleFacts {
public:
    // Room for the largest crowd the bench keeps.
    explicit BattleFacts(size_t crowd) { before.reserve(crowd); }

    // Call right before a frame, with the combatants the bench watches.
    void beforeFrame(const GameWorld& world, const std::vector<GameBot*>& crowd) {
        magazineBefore = magazine(world);
        before.clear();
        for (GameBot* bot : crowd) {
            if (before.size() < before.capacity()) before.emplace_back(bot, bot->getPosition());
        }
    }

    // Call right after it.
    void afterFrame(const GameWorld& world, const std::vector<GameBot*>& crowd) {
        ++frames;
        // Rounds fired: what left the magazine in the frame (a reload only adds).
        shots += std::max(0, magazineBefore - magazine(world));
        long moving = 0;
        for (const auto& [bot, position] : before) {
            if (!bot->isDead() && (bot->getPosition() - position).lengthSquared() > kMovedSq) ++moving;
        }
        long living = 0;
        long attacking = 0;
        double distance = 0;
        const Vec2 hero = world.getHero()->getPosition();
        for (GameBot* bot : crowd) {
            if (bot->isDead()) continue;
            ++living;
            distance += bot->getPosition().distance(hero);
            const auto* enemy = dynamic_cast<const Enemy*>(bot);
            if (enemy != nullptr && enemy->getCurAnimation() == Enemy::kAttackAnimation) ++attacking;
        }
        livingSum += living;
        livingMin = frames == 1 ? living : std::min(livingMin, living);
        movingSum += moving;
        attackingSum += attacking;
        distanceSum += living > 0 ? distance / static_cast<double>(living) : 0;
        projectileSum += static_cast<long>(world.getProjectiles().size());
    }

    long getFrames() const { return frames; }

    // One line of averages over the sampled frames.
    void print(const char* what) const {
        const double n = frames > 0 ? static_cast<double>(frames) : 1;
        std::printf("%s, timed frames %ld: living enemies %.1f on average (fewest %ld), moving %.1f, swinging %.1f, "
                    "mean distance to the hero %.0f, projectiles in flight %.1f, rounds fired %ld\n",
                    what, frames, static_cast<double>(livingSum) / n, livingMin, static_cast<double>(movingSum) / n,
                    static_cast<double>(attackingSum) / n, distanceSum / n, static_cast<double>(projectileSum) / n, shots);
    }

private:
    static constexpr float kMovedSq = 1e-4f;

    // The rounds in the hero's current gun.
    static int magazine(const GameWorld& world) {
        Hero* hero = world.getHero();
        const GameWeapon* weapon = hero->getWeaponSystem()->getCurrWeapon();
        if (weapon == nullptr) return 0;
        const auto& clips = hero->getHeroData().inGameClips;
        const auto found = clips.find(weapon->getGunId());
        return found != clips.end() ? found->second : 0;
    }

    std::vector<std::pair<GameBot*, Vec2>> before;
    long frames = 0;
    long livingSum = 0;
    long livingMin = 0;
    long movingSum = 0;
    long attackingSum = 0;
    double distanceSum = 0;
    long projectileSum = 0;
    int magazineBefore = 0;
    long shots = 0;
};
