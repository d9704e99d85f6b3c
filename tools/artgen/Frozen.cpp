// The "ice_death" sheet: every family's frozen statue and the shatter that follows.
#include <cmath>

#include "Creature.h"
#include "Families.h"
#include "Noise.h"
#include "Style.h"

namespace artgen {

namespace {

// Counters 1 to 8, so the frames run from Eff_Ice01.png to Eff_Ice08.png.
const FrameRun kShatter{"Eff_Ice%02d.png", 1, 8};

// Shards burst outwards, spin and melt away.
Image shatterFrame(int i, int count) {
    const Style& s = style();
    float t = cycle(i, count - 1);
    return renderFrame(112, 112, [&](Canvas& c) {
        c.translate(56, 56);
        // The generator restarts from the same seed in each frame, so a shard keeps its direction,
        // size and colour through the burst. The number of draws per shard must not depend on the
        // frame.
        Rng rng(808);
        // The flash fades quickly: its opacity is 0.8 at t = 0 and would be 0.05 at t = 0.3, where
        // it stops being drawn.
        if (t < 0.3f) c.fill(Shape::circle({0, 0}, 20 + 60 * t), glowPaint(withAlpha(s.frostCore, 0.8f - t * 2.5f), 6));
        for (int k = 0; k < 14; ++k) {
            Vec d = heading(rng.range(0, 360));
            float dist = rng.range(4, 16) + 34 * easeOut(t);
            // A shard shrinks to 40 percent of its size at t = 1, while its body fades to a fifth
            // of its opacity and its outline to nothing.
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
    // Each statue keeps the anchor of the body it was made from, so it stands where the enemy stood.
    struct Statue {
        const char* frame;
        // A plain function pointer; lambdas without captures convert to it, which lets the worm
        // and egg entries fix their variant number.
        Image (*source)();
        Vec anchor;
    };
    const Statue statues[] = {
        {"zombie_walk_ice.png", zombieStatueSource, {0.5f, 0.36f}},
        {"zombie_spawn_ice.png", spawnerStatueSource, {0.5f, 0.5f}},
        {"ogre_walk_ice.png", ogreStatueSource, {0.5f, 0.4f}},
        {"troll_walk_ice.png", trollStatueSource, {0.5f, 0.38f}},
        {"vampire_run_ice.png", vampireStatueSource, {0.5f, 0.36f}},
        {"worm_ice.png", [] { return wormStatueSource(1); }, {0.5f, 0.5f}},
        {"worm2_ice.png", [] { return wormStatueSource(2); }, {0.5f, 0.5f}},
        {"worm1egg_ice.png", [] { return eggStatueSource(1); }, {0.5f, 0.5f}},
        {"worm2egg_ice.png", [] { return eggStatueSource(2); }, {0.5f, 0.5f}},
        {"golem_walk_ice.png", golemStatueSource, {0.5f, 0.5f}},
        {"werewolf_jumpAttack_ice.png", werewolfStatueSource, {0.5f, 0.5f}},
        {"wyvern_walk_ice.png", wyvernStatueSource, {0.5f, 0.6617647f}},
    };
    Atlas sheet("ice_death");
    for (const auto& statue : statues) sheet.add(statue.frame, frozenCopy(statue.source()), statue.anchor);
    // Names count from kShatter.first while the drawing counts from 0, so Eff_Ice01.png holds
    // frame 0.
    for (int i = 0; i < kShatter.count; ++i) sheet.add(frameName(kShatter.format, kShatter.first + i), shatterFrame(i, kShatter.count));
    writeEnemySheet(out, tables, sheet, true);
}

}  // namespace artgen
