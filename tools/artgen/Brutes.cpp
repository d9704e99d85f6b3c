// Ogres (and the bigger ogre boss, tinted by the game) and trolls with their shock ring.
#include <algorithm>
#include <cmath>

#include "Creature.h"
#include "Families.h"
#include "Style.h"

namespace artgen {

namespace {

constexpr float kTau = 6.2831853f;

const FrameRun kOgreWalk{"ogre_walk%04d.png", 0, 31};
const FrameRun kOgreAttack{"ogre_attack%04d.png", 0, 51};
const FrameRun kOgreRoar{"ogre_roar%04d.png", 0, 76};
const FrameRun kOgreDeath{"ogre_death%04d.png", 0, 66};
const FrameRun kTrollWalk{"troll_walk%04d.png", 0, 31};
const FrameRun kTrollRun{"troll_run%04d.png", 0, 25};
const FrameRun kTrollAttack{"troll_attack%04d.png", 0, 46};
const FrameRun kTrollDeath{"troll_death%04d.png", 0, 51};
// The counter has no leading zeros here, so the names run from ring(0).png to ring(3).png.
const FrameRun kRing{"ring(%d).png", 0, 4};

// An anchor at 0.4 from the bottom puts the origin 67 pixels below the top of 112, leaving more
// room ahead for fists and club than behind.
const FrameBox kOgreBox{112, 112, {0.5f, 0.4f}};
// The origin is moved up to y = 38, because the ogre falls backwards and needs the space below.
const FrameBox kOgreDeathBox{120, 120, {0.5f, 0.5f}, {0, -22}};
const FrameBox kTrollBox{112, 112, {0.5f, 0.38f}};
const FrameBox kTrollDeathBox{112, 112, {0.5f, 0.5f}, {0, -20}};

CreatureLook ogreLook() {
    const Style& s = style();
    CreatureLook o;
    o.skin = s.ogreSkin;
    o.torso = s.ogreCloth;
    o.legs = scaled(s.ogreCloth, 0.8f);
    o.accent = s.ogreCloth;
    o.eye = rgb(255, 230, 120);
    o.hairColor = s.ogreCloth;
    o.shoulder = 24;
    o.depth = 15;
    o.head = 8.5f;
    o.headForward = 12;
    o.armLength = 24;
    o.armRadius = 6.5f;
    o.handRadius = 8.5f;
    o.hip = 11;
    o.footRadius = 6;
    o.strideLength = 8;
    o.belly = true;
    // Drawn only in the right hand; it extends 0.95 of the arm length beyond it.
    o.club = true;
    o.bellyColor = mix(s.ogreSkin, s.ogreBelly, 0.3f);
    o.tusks = true;
    return o;
}

CreatureLook trollLook() {
    const Style& s = style();
    CreatureLook t;
    t.skin = s.trollSkin;
    t.torso = scaled(s.trollSkin, 0.85f);
    t.legs = s.trollHair;
    t.accent = s.trollHair;
    t.eye = rgb(255, 120, 40);
    t.hairColor = s.trollHair;
    t.shoulder = 21;
    t.depth = 11;
    t.head = 8;
    // Greater than the depth of 11, so the head sits ahead of the torso and gives the troll its
    // stoop.
    t.headForward = 15;
    t.armLength = 32;
    t.armRadius = 5;
    t.handRadius = 6.5f;
    t.claws = 3;
    t.clawLength = 3;
    t.hip = 8;
    t.footRadius = 5;
    t.strideLength = 9;
    t.tusks = true;
    t.mane = true;
    return t;
}

CreaturePose ogreWalk(float t) {
    CreaturePose p;
    float w = std::sin(t * kTau);
    p.stride = w;
    p.armLeft = 28 + 14 * w;      // heavy arms swing at the sides
    p.armRight = 28 - 14 * w;
    p.twist = 8 * w;
    p.bob = 1.0f + 0.025f * std::fabs(w);
    return p;
}

CreaturePose ogreAttack(float t) {
    // Both fists go up, then hammer down in front.
    CreaturePose p;
    float lift = easeInOut(std::min(1.0f, t * 2.0f));
    // The smash begins at 0.45, slightly before the lift is complete at 0.5, so there is no dead
    // frame at the top. It lands at 0.65 and the recovery starts at 0.75.
    float smash = easeInOut(std::clamp((t - 0.45f) * 5.0f, 0.0f, 1.0f));
    float recover = std::clamp((t - 0.75f) * 4.0f, 0.0f, 1.0f);
    p.armLeft = p.armRight = 30 - 22 * lift + 10 * recover;
    // Reach runs 1.0, 0.65 when raised, 1.2 at the blow and 1.0 again after recovery. The lean
    // also returns to zero (-3 + 9 - 6).
    p.reachLeft = p.reachRight = 1.0f - 0.35f * lift + 0.55f * smash - 0.2f * recover;
    p.lean = -3 * lift + 9 * smash - 6 * recover;
    p.mouth = 0.7f * smash * (1 - recover);
    return p;
}

CreaturePose ogreRoar(float t) {
    // Rears up, beats its chest twice, bellows.
    CreaturePose p;
    float open = pulse(std::clamp((t - 0.05f) * 1.15f, 0.0f, 1.0f));
    float beat = std::fabs(std::sin(t * kTau * 3));
    // Blends from 30 degrees at rest to 95 with the roar fully open, where a beat pulls the arms
    // in to 55. The open and 1 - open weights keep both ends free of jumps.
    p.armLeft = p.armRight = 95 * open - 40 * beat * open + 30 * (1 - open);
    p.reachLeft = p.reachRight = 0.7f + 0.3f * open;
    p.mouth = open;
    p.bob = 1.0f + 0.1f * open;
    p.lean = -4 * open;
    return p;
}

CreaturePose trollWalk(float t) {
    CreaturePose p;
    float w = std::sin(t * kTau);
    p.stride = w;
    p.armLeft = 25 + 12 * w;      // knuckles near the ground, ahead
    p.armRight = 25 - 12 * w;
    // The reach changes against the opposite arm, so one hand stretches out while the other is
    // drawn in.
    p.reachLeft = 0.9f + 0.1f * w;
    p.reachRight = 0.9f - 0.1f * w;
    p.twist = 9 * w;
    p.lean = 2;
    return p;
}

CreaturePose trollRun(float t) {
    CreaturePose p;
    float w = std::sin(t * kTau);
    // The stride goes beyond 1, so each foot travels 1.4 * 9 = 12.6 units, and the arms trail
    // behind instead of reaching ahead.
    p.stride = 1.4f * w;
    p.armLeft = 140 + 25 * w;
    p.armRight = 140 - 25 * w;
    p.reachLeft = p.reachRight = 0.8f;
    p.twist = 12 * w;
    p.lean = 6;
    p.mouth = 0.4f;
    return p;
}

CreaturePose trollSlam(float t) {
    // Raise both fists, slam the ground 74 points ahead at 55 % of the move.
    CreaturePose p;
    float lift = easeInOut(std::min(1.0f, t / 0.4f));
    // Takes over exactly where the lift ends and finishes at 0.4 + 0.15 = 0.55, the moment of
    // impact. Shifting either number moves the impact.
    float slam = easeInOut(std::clamp((t - 0.4f) / 0.15f, 0.0f, 1.0f));
    float recover = std::clamp((t - 0.75f) * 4.0f, 0.0f, 1.0f);
    p.armLeft = p.armRight = 35 - 27 * lift + 20 * recover;
    p.reachLeft = p.reachRight = 0.9f - 0.35f * lift + 0.6f * slam - 0.3f * recover;
    p.lean = -4 * lift + 10 * slam - 8 * recover;
    p.mouth = slam * (1 - recover);
    return p;
}

// The slam's shock ring: a dusty ring that thickens, then breaks and fades.
Image ringFrame(int i) {
    const Style& s = style();
    // Runs from 0.25 to 1, so even the first frame shows a ring that is already spreading.
    float t = (i + 1) / 4.0f;
    return renderFrame(104, 104, [&](Canvas& c) {
        c.translate(52, 52);
        // Alpha falls from about 0.77 in the first frame to 0.26 in the last.
        Paint dust = flatPaint(withAlpha(s.shockRing, 0.85f * (1.1f - t * 0.8f)));
        dust.noise = 0.5f;
        dust.noiseScale = 0.2f;
        dust.softness = 2.5f;
        c.fill(Shape::ring({0, 0}, 36 + 10 * t, 10 - 4 * t), dust);
        // The inner glow fades faster than the ring and is gone in the last frame, where 1 - t is
        // 0.
        Paint inner = glowPaint(withAlpha(s.shockRing, 0.35f * (1 - t)), 6);
        c.fill(Shape::circle({0, 0}, 30 + 12 * t), inner);
        for (int k = 0; k < 10; ++k) {
            // Ten puffs, 36 degrees apart. The 7 degree turn per frame keeps them from moving out
            // along fixed spokes. In the last frame they reach 51.5 from the centre, just within
            // the half side of 52.
            Vec d = heading(k * 36.0f + i * 7.0f);
            c.fill(Shape::circle(d * (44 + 6 * t), 3.5f - 2 * t), dust);
        }
    });
}

}  // namespace

// At t = 0 the walk's sine is zero, so the statue stands with its feet level and both arms alike.
Image ogreStatueSource() { return renderCreature(ogreLook(), kOgreBox, ogreWalk(0)); }
Image trollStatueSource() { return renderCreature(trollLook(), kTrollBox, trollWalk(0)); }

void makeBrutes(Output& out, const Tables& tables) {
    const CreatureLook ogre = ogreLook();
    Atlas ogreSheet("ogre");
    addCreatureAnimation(ogreSheet, ogre, kOgreWalk, kOgreBox, ogreWalk);
    addCreatureAnimation(ogreSheet, ogre, kOgreAttack, kOgreBox, ogreAttack);
    addCreatureAnimation(ogreSheet, ogre, kOgreRoar, kOgreBox, ogreRoar);
    writeEnemySheet(out, tables, ogreSheet, false);
    Atlas ogreDeath("ogre_death");
    // The death draws two pools, with this seed and the next one, so seeds of different creatures
    // should be at least two apart to keep their splashes different.
    addCreatureDeath(ogreDeath, ogre, kOgreDeath, kOgreDeathBox, 34, 21u);
    writeEnemySheet(out, tables, ogreDeath, true);

    const CreatureLook troll = trollLook();
    Atlas trollSheet("troll");
    addCreatureAnimation(trollSheet, troll, kTrollWalk, kTrollBox, trollWalk);
    addCreatureAnimation(trollSheet, troll, kTrollRun, kTrollBox, trollRun);
    addCreatureAnimation(trollSheet, troll, kTrollAttack, kTrollBox, trollSlam);
    writeEnemySheet(out, tables, trollSheet, false);
    Atlas trollDeath("troll_death");
    addCreatureDeath(trollDeath, troll, kTrollDeath, kTrollDeathBox, 28, 31u);
    writeEnemySheet(out, tables, trollDeath, true);

    Atlas ring("ring");
    for (int i = 0; i < kRing.count; ++i) ring.add(frameName(kRing.format, kRing.first + i), ringFrame(i));
    // The ring is an effect without anchors and is written directly, not through writeEnemySheet.
    ring.write(out);
}

}  // namespace artgen
