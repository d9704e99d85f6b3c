// The caped vampire, the two worms and their eggs.
#include <algorithm>
#include <cmath>

#include "Creature.h"
#include "Families.h"
#include "Noise.h"
#include "Style.h"

namespace artgen {

namespace {

// One full turn in radians. Multiplying a loop position of 0..1 by it gives a sine that ends where
// it began.
constexpr float kTau = 6.2831853f;

// The vampire runs are numbered from 0 and padded to four digits, while the worms and eggs start
// at 1 without padding, as in worm1(1).png.
const FrameRun kWalk{"vampire_walk%04d.png", 0, 31};
const FrameRun kAttack{"vampire_attack3%04d.png", 0, 31};
const FrameRun kRun{"vampire_run%04d.png", 0, 26};
const FrameRun kJump{"vampire_jumpAttack%04d.png", 0, 36};
const FrameRun kDeath{"vampire_death%04d.png", 0, 56};
const FrameRun kWorm1{"worm1(%d).png", 1, 16};
const FrameRun kWorm2{"worm2(%d).png", 1, 16};
const FrameRun kEgg1{"worm1egg(%d).png", 1, 5};
const FrameRun kEgg2{"worm2egg(%d).png", 1, 10};

// Shared by the four living animations and the statue, so a change here moves all of them
// together.
const FrameBox kBox{84, 84, {0.5f, 0.36f}};
const FrameBox kDeathBox{84, 84, {0.5f, 0.5f}, {0, -14}};

// The one description of the vampire's body. The animations, the death and the statue all use it,
// so they cannot drift apart.
CreatureLook vampireLook() {
    const Style& s = style();
    CreatureLook v;
    v.skin = s.vampireSkin;
    v.torso = s.vampireCloak;
    v.legs = scaled(s.vampireCloak, 0.6f);
    v.accent = s.vampireLining;
    v.eye = s.vampireEye;
    v.hairColor = rgb(25, 20, 30);
    v.shoulder = 12;
    v.depth = 7;
    v.head = 7;
    v.headForward = 3;
    v.armLength = 17;
    v.armRadius = 3;
    v.handRadius = 3.2f;
    v.claws = 3;
    v.clawLength = 4;
    v.hip = 5;
    v.footRadius = 3.2f;
    v.strideLength = 5;
    v.cape = true;
    v.ears = true;
    v.hair = true;
    v.noise = 0.04f;
    return v;
}

CreaturePose walk(float t) {
    CreaturePose p;
    // Everything that moves hangs on this one sine, so the pose at t = 1 equals that at t = 0. At
    // t = 0.25 the left arm is at 32 and the right at 12, swinging against each other.
    float w = std::sin(t * kTau);
    p.stride = w;
    p.armLeft = 22 + 10 * w;
    p.armRight = 22 - 10 * w;
    p.reachLeft = p.reachRight = 0.8f;
    p.twist = 5 * w;
    return p;
}

CreaturePose slash(float t) {
    // Claws cross in an X in front.
    CreaturePose p;
    // The wind-up ends at t = 0.4, exactly where the cut starts, and the cut is over by 0.65. The
    // arms therefore go from 20 up to 80, then down to -15.
    float wind = easeInOut(std::min(1.0f, t * 2.5f));
    float cut = easeInOut(std::clamp((t - 0.4f) * 4.0f, 0.0f, 1.0f));
    p.armLeft = p.armRight = 20 + 60 * wind - 95 * cut;
    // The reach grows from 0.85 to 1.2 with the cut, holds until t = 0.8, then returns to 0.85 at
    // t = 1.
    p.reachLeft = p.reachRight = 0.85f + 0.35f * cut * (1 - std::max(0.0f, t - 0.8f) * 5);
    p.lean = 5 * cut * (1 - t);
    p.mouth = 0.8f * pulse(t);
    return p;
}

CreaturePose run(float t) {
    CreaturePose p;
    float w = std::sin(t * kTau);
    // Same cycle as walk with a stride 1.4 times as long; the arms swing by the same 10 but around
    // 155 instead of 22.
    p.stride = 1.4f * w;
    p.armLeft = 155 + 10 * w;
    p.armRight = 155 - 10 * w;
    p.reachLeft = p.reachRight = 0.8f;
    p.lean = 5;
    p.crouch = 0.3f;
    p.twist = 8 * w;
    return p;
}

CreaturePose leap(float t) {
    // Gathers, springs (it grows as it rises towards the eye), lands claws first.
    CreaturePose p;
    // The input is capped at t = 0.3 and halved, so pulse only covers the first half of its range
    // while the body gathers.
    float gather = pulse(std::min(1.0f, t / 0.3f) * 0.5f);
    // The air phase runs from t = 0.25 to 0.8 and so overlaps the end of the crouch. At its full
    // value of 1 the arms are at 5 and the reach is 1.2.
    float air = pulse(std::clamp((t - 0.25f) / 0.55f, 0.0f, 1.0f));
    p.crouch = t < 0.3f ? gather : 0.0f;
    p.bob = 1.0f + 0.3f * air;
    p.armLeft = p.armRight = 60 - 55 * air;
    p.reachLeft = p.reachRight = 0.8f + 0.4f * air;
    p.lean = 6 * air;
    p.mouth = air;
    return p;
}

// A worm from above: a chain of shrinking segments in a travelling wave, mandibles at the front.
Image wormFrame(int i, int count, Color body, Color belly, float length, unsigned seed) {
    const Style& s = style();
    // The sines below use whole multiples of this phase, which is what lets the last frame run
    // into the first without a jump.
    float phase = cycle(i, count) * kTau;
    // The frame height limits the worm: a length of 46 puts the jaw tips at 36 - 23 - 11 = 2
    // pixels from the top edge.
    return renderFrame(44, 72, [&](Canvas& c) {
        c.translate(22, 36);
        const int segments = 9;
        Paint skin = bodyPaint(body, 0.12f);
        Paint stripe = bodyPaint(belly, 0.08f);
        stripe.outlineWidth = 0;
        // Goes from tail to head so that each segment overlaps the one behind it.
        for (int k = segments - 1; k >= 0; --k) {
            float u = static_cast<float>(k) / (segments - 1);     // 0 head .. 1 tail
            float y = -length * 0.5f + u * length;
            // Subtracting u makes the wave travel towards the tail, and its width grows from 1.5
            // pixels at the head to 5 at the tail.
            float x = 5.0f * std::sin(phase - u * 5.0f) * (0.3f + 0.7f * u);
            float r = 7.0f - 3.5f * u + 0.6f * std::sin(phase * 2 - u * 6);
            c.fill(Shape::circle({x, y}, r), skin);
            c.fill(Shape::ellipse({x, y - r * 0.1f}, r * 0.55f, r * 0.3f), stripe);
        }
        // The segment formula at phase - 0 and u = 0, so the head sits on the first segment.
        // Change both together.
        float hx = 5.0f * std::sin(phase) * 0.3f;
        Vec head{hx, -length * 0.5f};
        // The jaws open and close twice per loop, with their tips moving between 2 and 5 pixels
        // from the middle of the head.
        float bite = 0.5f + 0.5f * std::sin(phase * 2);
        Paint jaw = bodyPaint(s.trollTusk, 0);
        jaw.outlineWidth = 1.0f;
        c.fill(Shape::capsule(head + Vec{-3, -4}, head + Vec{-2 - 3 * bite, -11}, 1.6f, 0.5f), jaw);
        c.fill(Shape::capsule(head + Vec{3, -4}, head + Vec{2 + 3 * bite, -11}, 1.6f, 0.5f), jaw);
        // Drawn over the roots of the jaws and under the eyes.
        c.fill(Shape::circle(head, 7.5f), skin);
        Paint eye = flatPaint(rgb(30, 10, 10));
        c.fill(Shape::circle(head + Vec{-2.5f, -4}, 1.3f), eye);
        c.fill(Shape::circle(head + Vec{2.5f, -4}, 1.3f), eye);
        (void)seed;
    });
}

// An egg that throbs once per loop; something shifts under the shell.
Image eggFrame(int i, int count, Color shell, Color spots, unsigned seed) {
    const Style& s = style();
    float t = cycle(i, count);
    float throb = 0.5f + 0.5f * std::sin(t * kTau);
    return renderFrame(48, 48, [&](Canvas& c) {
        c.translate(24, 24);
        c.scale(1.0f + 0.06f * throb);
        c.fill(Shape::ellipse({0, 0}, 15, 18), bodyPaint(shell, 0.12f));
        // Seeded afresh in every frame, so the spots stay in the same places on the shell through
        // the whole loop.
        Rng rng(seed);
        Paint spot = bodyPaint(spots, 0.1f);
        spot.outlineWidth = 0;
        for (int k = 0; k < 6; ++k) c.fill(Shape::circle({rng.range(-9, 9), rng.range(-12, 12)}, rng.range(1.8f, 3.5f)), spot);
        // The shadow circles the centre at a distance of 4 pixels, one turn per loop.
        Vec inside = heading(t * 360.0f) * 4.0f;
        Paint shadow = flatPaint(withAlpha(s.outline, 0.25f + 0.15f * throb));
        shadow.softness = 4;
        c.fill(Shape::ellipse(inside, 6, 8), shadow);
        Paint crack = flatPaint(withAlpha(s.outline, 0.8f));
        c.fill(Shape::capsule({-3, -14}, {1, -8}, 0.7f, 0.7f), crack);
        c.fill(Shape::capsule({1, -8}, {-1, -3}, 0.7f, 0.5f), crack);
    });
}

}  // namespace

// Uses the first run frame, where the sine is 0: both arms are at 155 and the stride is neutral.
Image vampireStatueSource() { return renderCreature(vampireLook(), kBox, run(0)); }

// Any variant other than 1 gives the second worm. Colours, lengths and seeds repeat those in
// makeVampires, so the statue matches the animation only while both agree.
Image wormStatueSource(int variant) {
    const Style& s = style();
    return variant == 1 ? wormFrame(0, kWorm1.count, s.wormBody, s.wormBelly, 40, 1u)
                        : wormFrame(0, kWorm2.count, s.worm2Body, s.worm2Belly, 46, 2u);
}

Image eggStatueSource(int variant) {
    const Style& s = style();
    return variant == 1 ? eggFrame(0, kEgg1.count, s.eggShell, s.wormBody, 3u) : eggFrame(0, kEgg2.count, s.egg2Shell, s.worm2Body, 4u);
}

// Each atlas is filled completely before writeEnemySheet gets it. The last argument is true only
// for the death sheet, which also uses its own frame box.
void makeVampires(Output& out, const Tables& tables) {
    const Style& s = style();
    const CreatureLook look = vampireLook();
    Atlas body("vampire");
    addCreatureAnimation(body, look, kWalk, kBox, walk);
    addCreatureAnimation(body, look, kAttack, kBox, slash);
    addCreatureAnimation(body, look, kRun, kBox, run);
    addCreatureAnimation(body, look, kJump, kBox, leap);
    writeEnemySheet(out, tables, body, false);
    Atlas death("vampire_death");
    addCreatureDeath(death, look, kDeath, kDeathBox, 20, 41u);
    writeEnemySheet(out, tables, death, true);

    Atlas worm1("worm1");
    for (int i = 0; i < kWorm1.count; ++i)
        worm1.add(frameName(kWorm1.format, kWorm1.first + i), wormFrame(i, kWorm1.count, s.wormBody, s.wormBelly, 40, 1u));
    writeEnemySheet(out, tables, worm1, false);
    Atlas worm2("worm2");
    for (int i = 0; i < kWorm2.count; ++i)
        worm2.add(frameName(kWorm2.format, kWorm2.first + i), wormFrame(i, kWorm2.count, s.worm2Body, s.worm2Belly, 46, 2u));
    writeEnemySheet(out, tables, worm2, false);

    // Both eggs share one sheet.
    Atlas eggs("worm_egg");
    for (int i = 0; i < kEgg1.count; ++i)
        eggs.add(frameName(kEgg1.format, kEgg1.first + i), eggFrame(i, kEgg1.count, s.eggShell, s.wormBody, 3u));
    // Counts from 0 again; the two egg name patterns differ, so frames with the same number do not
    // clash in the shared sheet.
    for (int i = 0; i < kEgg2.count; ++i)
        eggs.add(frameName(kEgg2.format, kEgg2.first + i), eggFrame(i, kEgg2.count, s.egg2Shell, s.worm2Body, 4u));
    writeEnemySheet(out, tables, eggs, false);
}

}  // namespace artgen
