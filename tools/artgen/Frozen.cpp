// The "ice_death" sheet: every family's frozen statue and the shatter that follows.
#include <cmath>

#include "Creature.h"
#include "Families.h"
#include "Noise.h"
#include "Style.h"

namespace artgen {

namespace {

const FrameRun kShatter{"Eff_Ice%02d.png", 1, 8};

// Shards burst outwards, spin and melt away.
Image shatterFrame(int i, int count) {
    const Style& s = style();
    float t = cycle(i, count - 1);
    return renderFrame(112, 112, [&](Canvas& c) {
        c.translate(56, 56);
        Rng rng(808);
        if (t < 0.3f) c.fill(Shape::circle({0, 0}, 20 + 60 * t), glowPaint(withAlpha(s.frostCore, 0.8f - t * 2.5f), 6));
        for (int k = 0; k < 14; ++k) {
            Vec d = heading(rng.range(0, 360));
            float dist = rng.range(4, 16) + 34 * easeOut(t);
            float size = rng.range(4, 9) * (1.0f - 0.6f * t);
            c.save();
            c.translate(d.x * dist, d.y * dist);
            c.rotate(rng.range(0, 360) + t * rng.range(-200, 200));
            Paint shard = bodyPaint(withAlpha(mix(s.iceDeep, s.ice, rng.uniform()), 1.0f - t * 0.8f), 0);
            shard.outline = withAlpha(s.iceDeep, 1.0f - t);
            shard.outlineWidth = 1;
            c.fill(Shape::polygon({{0, -size}, {size * 0.5f, size * 0.4f}, {-size * 0.4f, size * 0.6f}}), shard);
            c.restore();
        }
    });
}

}  // namespace

void makeFrozen(Output& out, const Tables& tables) {
    struct Statue {
        const char* frame;
        Image (*source)();
    };
    const Statue statues[] = {
        {"zombie_walk_ice.png", zombieStatueSource},
        {"zombie_spawn_ice.png", spawnerStatueSource},
        {"ogre_walk_ice.png", ogreStatueSource},
        {"troll_walk_ice.png", trollStatueSource},
        {"vampire_run_ice.png", vampireStatueSource},
        {"worm_ice.png", [] { return wormStatueSource(1); }},
        {"worm2_ice.png", [] { return wormStatueSource(2); }},
        {"worm1egg_ice.png", [] { return eggStatueSource(1); }},
        {"worm2egg_ice.png", [] { return eggStatueSource(2); }},
        {"golem_walk_ice.png", golemStatueSource},
        {"werewolf_jumpAttack_ice.png", werewolfStatueSource},
        {"wyvern_walk_ice.png", wyvernStatueSource},
    };
    Atlas sheet("ice_death");
    for (const auto& statue : statues) sheet.add(statue.frame, frozenCopy(statue.source()));
    for (int i = 0; i < kShatter.count; ++i) sheet.add(frameName(kShatter.format, kShatter.first + i), shatterFrame(i, kShatter.count));
    writeEnemySheet(out, tables, sheet, true);
}

}  // namespace artgen
