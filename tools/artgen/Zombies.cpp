// Walking zombies, runners, the zombie boss's extra moves, their deaths and the spawner nest.
#include <algorithm>
#include <cmath>

#include "Creature.h"
#include "Families.h"
#include "Noise.h"
#include "Style.h"

namespace artgen {

namespace {

// Draws the zombie and its nest as numbered frames and packs them into three sheets: living body,
// death and nest. Each pose function turns a time t into arm angles, reaches, lean and the like,
// and makeZombies hands it to addCreatureAnimation with one shared look, so the body stays the
// same while only the pose changes. The nest has no pose and is painted shape by shape in
// spawnFrame. No state passes between frames, and the two statue functions reuse the same look,
// pose and drawing code.
const FrameBox kBox{72, 84, {0.5f, 0.36f}};
// New zombie bodies are anchored at (0.5, 0.75): the body falls backwards from where it stood.
const FrameBox kDeathBox{80, 100, {0.5f, 0.75f}};
constexpr float kTau = 6.2831853f;

// Names count from the run's first number, padded to four digits except for the nest, whose run
// starts at 1 and gives zombie_spawn(1).png to zombie_spawn(10).png.
const FrameRun kWalk{"zombie_walk%04d.png", 0, 31};
const FrameRun kAttack{"zombie_attack%04d.png", 0, 26};
const FrameRun kRun{"zombie_run%04d.png", 0, 25};
const FrameRun kTwoClaws{"zombie_2clawsAttack%04d.png", 0, 26};
const FrameRun kRoar{"zombie_roar%04d.png", 0, 65};
const FrameRun kRunAttack{"zombie_runAttack%04d.png", 0, 25};
const FrameRun kDeath{"zombie_death%04d.png", 0, 46};
const FrameRun kSpawn{"zombie_spawn(%d).png", 1, 10};

// Colours come from the shared style, while the sizes are fixed here. The living animations, the
// death and the statue all use this look, so a change shows in each of them.
CreatureLook zombieLook() {
    const Style& s = style();
    CreatureLook z;
    z.skin = s.zombieSkin;
    z.torso = s.zombieShirt;
    z.legs = s.zombiePants;
    z.accent = s.zombieWound;
    z.eye = s.zombieEye;
    z.hairColor = s.zombieHair;
    z.shoulder = 14;
    z.depth = 8;
    z.head = 8.5f;
    z.headForward = 3;
    z.armLength = 18;
    z.armRadius = 3.7f;
    z.handRadius = 4.2f;
    z.hip = 5.5f;
    z.footRadius = 3.6f;
    z.strideLength = 6;
    z.hair = true;
    z.wounds = true;
    return z;
}

// One sine drives the whole step, so t = 0 and t = 1 give the same pose and the walk loops. The
// arms move in opposition: at t = 0.25 the left is at 20 and the right at 4.
CreaturePose walkPose(float t) {
    CreaturePose p;
    float w = std::sin(t * kTau);
    p.stride = w;
    p.armLeft = 12 + 8 * w;
    p.armRight = 12 - 8 * w;
    p.reachLeft = 0.95f + 0.08f * w;
    p.reachRight = 0.95f - 0.08f * w;
    p.twist = 7 * w;
    // The absolute value lifts the body twice per cycle, once for each leg.
    p.bob = 1.0f + 0.02f * std::fabs(w);
    return p;
}

CreaturePose attackPose(float t) {
    CreaturePose p;
    // The swing reaches its end at t = 0.625 and holds, so the right arm goes from 75 to -40 and
    // stays there while the pulse terms play out.
    float swing = easeInOut(std::min(1.0f, t * 1.6f));
    p.armLeft = 18;
    p.armRight = 75 - 115 * swing;   // sweeps across the front
    p.reachRight = 1.05f + 0.2f * pulse(t);
    p.lean = 4 * pulse(t);
    p.twist = -18 * pulse(t);
    p.mouth = 0.6f * pulse(t);
    return p;
}

CreaturePose runPose(float t) {
    CreaturePose p;
    float w = std::sin(t * kTau);
    p.stride = 1.3f * w;
    p.armLeft = 150 + 15 * w;   // arms flung back while sprinting
    p.armRight = 150 - 15 * w;
    p.reachLeft = p.reachRight = 0.85f;
    p.lean = 4;
    p.twist = 12 * w;
    return p;
}

CreaturePose twoClawsPose(float t) {
    CreaturePose p;
    float wind = easeInOut(std::min(1.0f, t * 2.2f));
    // The wind-up ends near t = 0.45, just as the strike starts, and the strike is complete near t
    // = 0.78. The angle therefore goes from 20 up to 75, then down to -10.
    float strike = easeInOut(std::clamp((t - 0.45f) * 3.0f, 0.0f, 1.0f));
    float angle = 20 + 55 * wind - 85 * strike;
    p.armLeft = p.armRight = angle;
    // After t = 0.8 the extra reach shrinks to a fifth, so the arms come back from 1.25 to 0.97 by
    // t = 1.
    p.reachLeft = p.reachRight = 0.9f + 0.35f * strike * (1.0f - std::max(0.0f, t - 0.8f) * 4);
    p.lean = 6 * strike * (1.0f - t);
    p.mouth = 0.8f * pulse(t);
    return p;
}

CreaturePose roarPose(float t) {
    CreaturePose p;
    // The roar fills only t = 0.1 to 0.9; the clamp holds the pulse at its end values outside that
    // span.
    float open = pulse(std::clamp((t - 0.1f) * 1.25f, 0.0f, 1.0f));
    // Nine shakes per roar, scaled by the opening so that the twist fades in and out with the
    // mouth.
    float shake = std::sin(t * kTau * 9) * open;
    p.armLeft = p.armRight = 20 + 85 * open;
    p.reachLeft = p.reachRight = 1.0f + 0.1f * open;
    p.mouth = open;
    p.lean = -2 + 4 * open;
    p.twist = 4 * shake;
    p.bob = 1.0f + 0.08f * open;
    return p;
}

CreaturePose runAttackPose(float t) {
    CreaturePose p;
    float w = std::sin(t * kTau);
    float lunge = pulse(t);
    p.stride = 1.2f * w;
    p.armLeft = p.armRight = 10 - 20 * lunge;
    p.reachLeft = p.reachRight = 1.0f + 0.3f * lunge;
    p.lean = 3 + 6 * lunge;
    p.mouth = lunge;
    return p;
}

// The nest: a fleshy mound that breathes and opens its maw.
Image spawnFrame(int i, int count) {
    const Style& s = style();
    float t = cycle(i, count);
    float breathe = 0.5f + 0.5f * std::sin(t * kTau);
    return renderFrame(96, 96, [&](Canvas& c) {
        c.translate(48, 48);
        // The fixed seed is set anew for each frame, so the lumps keep their random places and
        // sizes and only the breathing moves them.
        Rng rng(5);
        Paint flesh = bodyPaint(s.spawnerFlesh, 0.18f);
        for (int k = 0; k < 7; ++k) {
            float a = k * 360.0f / 7 + rng.range(-12, 12);
            // Adding k shifts each lump's phase, so the ring ripples instead of swelling as one.
            float r = 26 + 3 * std::sin(t * kTau + k);
            c.fill(Shape::circle(heading(a) * r, 10 + rng.range(0, 4) + 1.5f * breathe), flesh);
        }
        c.fill(Shape::circle({0, 0}, 30 + 2 * breathe), flesh);
        Paint maw = bodyPaint(s.spawnerMouth, 0.1f);
        c.fill(Shape::ellipse({0, 0}, 10 + 6 * breathe, 8 + 5 * breathe), maw);
        Paint teeth = bodyPaint(s.trollTusk, 0);
        teeth.outlineWidth = 0.8f;
        for (int k = 0; k < 8; ++k) {
            Vec d = heading(k * 45.0f);
            // Repeats the maw's radii from the ellipse above, which keeps the teeth on its edge as
            // it opens; change both together.
            Vec rim{d.x * (10 + 6 * breathe), d.y * (8 + 5 * breathe)};
            c.fill(Shape::capsule(rim, rim * 0.7f, 1.6f, 0.4f), teeth);
        }
        Paint vein = flatPaint(withAlpha(s.zombieWound, 0.7f));
        for (int k = 0; k < 5; ++k) {
            float a = k * 72.0f + 20;
            c.fill(Shape::capsule(heading(a) * 14, heading(a + 15) * 30, 1.2f, 0.5f), vein);
        }
    });
}

}  // namespace

// At t = 0 the sine is zero, so the statue stands with level arms, no stride and no twist.
Image zombieStatueSource() { return renderCreature(zombieLook(), kBox, walkPose(0)); }

Image spawnerStatueSource() { return spawnFrame(0, kSpawn.count); }

void makeZombies(Output& out, const Tables& tables) {
    const CreatureLook look = zombieLook();
    Atlas body("zombie");
    addCreatureAnimation(body, look, kWalk, kBox, walkPose);
    addCreatureAnimation(body, look, kAttack, kBox, attackPose);
    addCreatureAnimation(body, look, kRun, kBox, runPose);
    addCreatureAnimation(body, look, kTwoClaws, kBox, twoClawsPose);
    addCreatureAnimation(body, look, kRoar, kBox, roarPose);
    addCreatureAnimation(body, look, kRunAttack, kBox, runAttackPose);
    writeEnemySheet(out, tables, body, false);

    Atlas death("zombie_death");
    addCreatureDeath(death, look, kDeath, kDeathBox, 22, 11u);
    writeEnemySheet(out, tables, death, true);

    Atlas spawn("zombie_spawn");
    for (int i = 0; i < kSpawn.count; ++i) spawn.add(frameName(kSpawn.format, kSpawn.first + i), spawnFrame(i, kSpawn.count));
    writeEnemySheet(out, tables, spawn, false);
}

}  // namespace artgen
