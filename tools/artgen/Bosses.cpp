// The bosses: golem (stone, glowing cracks), werewolf (fur, snout, tail) and wyvern (wings, long neck).
#include <algorithm>
#include <cmath>

#include "Creature.h"
#include "Families.h"
#include "Noise.h"
#include "Style.h"

namespace artgen {

namespace {

constexpr float kTau = 6.2831853f;

// A run is a name format, the first counter and the number of frames, so this one covers counters
// 0 to 30.
const FrameRun kGolemWalk{"golem_walk%04d.png", 0, 31};
const FrameRun kGolemThrow{"golem_throwAttack%04d.png", 0, 49};
const FrameRun kGolemRoar{"golem_roar%04d.png", 0, 65};
const FrameRun kWolfWalk{"werewolf_walk%04d.png", 0, 31};
const FrameRun kWolfSlash{"werewolf_walkAttack%04d.png", 0, 31};
const FrameRun kWolfLeap{"werewolf_jumpAttack%04d.png", 0, 46};
const FrameRun kWolfRoar{"werewolf_roar%04d.png", 0, 61};
const FrameRun kWolfDeath{"werewolf_death%04d.png", 0, 56};
const FrameRun kWyvernWalk{"wyvern_walk%04d.png", 0, 31};
const FrameRun kWyvernFire{"wyvern_FireAttack%04d.png", 0, 26};
const FrameRun kWyvernSpread{"wyvern_spreadAttack%04d.png", 0, 74};
const FrameRun kWyvernDeath{"wyvern_death%04d.png", 0, 43};

// The last pair shifts the drawing origin without touching the anchor stored in the sheet: the
// golem is drawn around 66, 74 in a box whose anchor is 66, 66. Forward is up in the image, so
// this leaves more room for the arms.
const FrameBox kGolemBox{132, 132, {0.5f, 0.5f}, {0, 8}};
const FrameBox kWolfBox{116, 116, {0.5f, 0.5f}, {0, 6}};
// The body slides backwards as it falls, so the origin moves 18 pixels up, to 58, 40, to leave
// room below it.
const FrameBox kWolfDeathBox{116, 116, {0.5f, 0.5f}, {0, -18}};
// Anchored at 90 of 136 pixels from the bottom: the tail trails far behind.
const Vec kWyvernAnchor{0.5f, 0.6617647f};
constexpr int kWyvernWidth = 184, kWyvernHeight = 136;
constexpr int kWyvernDeathSize = 168;

CreatureLook golemLook() {
    const Style& s = style();
    CreatureLook g;
    g.skin = s.golemStone;
    g.torso = scaled(s.golemStone, 0.85f);
    g.legs = scaled(s.golemStone, 0.7f);
    g.accent = s.golemMoss;
    // The eye colour also paints the glowing cracks on head and torso that rocky turns on.
    g.eye = s.golemCrack;
    g.shoulder = 27;
    g.depth = 15;
    g.head = 10;
    g.headForward = 9;
    g.armLength = 28;
    g.armRadius = 8;
    g.handRadius = 11;
    g.hip = 12;
    g.footRadius = 7;
    g.strideLength = 8;
    g.rocky = true;
    g.noise = 0.3f;
    return g;
}

CreatureLook wolfLook() {
    const Style& s = style();
    CreatureLook w;
    w.skin = s.werewolfFur;
    w.torso = scaled(s.werewolfFur, 0.75f);
    w.legs = scaled(s.werewolfFur, 0.7f);
    w.accent = s.werewolfBelly;
    // Used twice: for the patch on the torso and for the muzzle that snout adds.
    w.bellyColor = s.werewolfBelly;
    w.belly = true;
    w.eye = rgb(255, 220, 40);
    w.shoulder = 19;
    w.depth = 11;
    w.head = 10.5f;
    w.headForward = 11;
    w.armLength = 24;
    w.armRadius = 4.8f;
    w.handRadius = 5.2f;
    w.claws = 4;
    w.clawLength = 5;
    w.hip = 8;
    w.footRadius = 5;
    w.strideLength = 9;
    w.snout = true;
    w.ears = true;
    w.tail = true;
    w.noise = 0.22f;
    return w;
}

// One sine drives feet, arms and twist, so they stay in step and the loop closes. At t = 0.25 the
// left arm is at 40 degrees and the right at 20. The bob uses the absolute value, so the body
// rises once per step, twice per cycle.
CreaturePose golemWalk(float t) {
    CreaturePose p;
    float w = std::sin(t * kTau);
    p.stride = w;
    p.armLeft = 30 + 10 * w;
    p.armRight = 30 - 10 * w;
    p.twist = 6 * w;
    p.bob = 1.0f + 0.02f * std::fabs(w);
    return p;
}

// Both hands lift a boulder over the head, then hurl it forward at 29/48 of the move.
float throwLift(float t) { return easeInOut(std::min(1.0f, t / 0.5f)); }
// Starts when the lift is complete at 0.5 and ends at 0.62. At 29/48 the raw value is 0.87, which
// eases to 0.95, so the arms are almost fully out at the moment of the throw.
float throwRelease(float t) { return easeInOut(std::clamp((t - 0.5f) / 0.12f, 0.0f, 1.0f)); }

CreaturePose golemThrow(float t) {
    CreaturePose p;
    float lift = throwLift(t), release = throwRelease(t);
    float recover = std::clamp((t - 0.75f) * 4.0f, 0.0f, 1.0f);
    p.armLeft = p.armRight = 25 - 18 * lift + 15 * recover;
    // Reach goes from 1.0 to 0.55 at full lift, 1.15 after the release and back to 1.0 at the end.
    // The lean offsets cancel in the same way (-5 + 10 - 5), so the move ends close to where it
    // began.
    p.reachLeft = p.reachRight = 1.0f - 0.45f * lift + 0.6f * release - 0.15f * recover;
    p.lean = -5 * lift + 10 * release - 5 * recover;
    return p;
}

void golemRock(Canvas& c, float t) {
    // The boulder leaves the hands early in the release. Over 49 frames, counter 26 is the last
    // that shows it, as the eased release is 0.16 there and 0.39 at counter 27.
    if (throwRelease(t) > 0.3f) return;
    const Style& s = style();
    float lift = throwLift(t);
    Paint rock = bodyPaint(scaled(s.golemStone, 0.8f), 0.35f);
    // Lifting moves every corner back over the head, the front ones by 12 and the rear one by 8,
    // so the rock also shortens from 23 to 19 units.
    c.fill(Shape::polygon({{-12, -28 + 10 * lift}, {-4, -40 + 12 * lift}, {10, -36 + 12 * lift}, {13, -24 + 10 * lift}, {2, -17 + 8 * lift}}),
           rock);
}

CreaturePose golemRoar(float t) {
    // Two halves: counters 0-32 rear up and pound, 33-64 stamp the rocks down.
    CreaturePose p;
    // Each half is remapped to its own 0 to 1 range: counter 32 gives 32/33, counter 33 starts
    // again at 0 and counter 64 gives 31/32. The numbers 33, 32 and 65 depend on the run having 65
    // frames.
    float half = t < 33.0f / 65 ? t * 65 / 33 : (t * 65 - 33) / 32;
    // Two sine periods made positive give four pounds in each half. Multiplying by open below
    // makes the arm swing fade in and out with the roar.
    float pound = std::fabs(std::sin(half * kTau * 2));
    float open = pulse(half);
    p.armLeft = p.armRight = 70 * open + 20 - 30 * pound * open;
    p.reachLeft = p.reachRight = 0.8f + 0.25f * pound;
    p.bob = 1.0f + 0.08f * open;
    p.mouth = open;
    // The feet stay still while it rears up and move only in the second half.
    p.stride = t < 33.0f / 65 ? 0 : 0.8f * std::sin(half * kTau * 2);
    return p;
}

void golemGlow(Canvas& c, float t) {
    const Style& s = style();
    // Has to use the same split as golemRoar, or the glow would swell out of step with the open
    // mouth. At open = 0 the alpha is zero, so nothing pops in at the seam between the halves.
    float open = pulse(t < 33.0f / 65 ? t * 65 / 33 : (t * 65 - 33) / 32);
    c.fill(Shape::circle({0, -4}, 22 + 8 * open), glowPaint(withAlpha(s.golemCrack, 0.25f * open), 10));
}

CreaturePose wolfWalk(float t) {
    CreaturePose p;
    float w = std::sin(t * kTau);
    p.stride = 1.1f * w;
    p.armLeft = 30 + 18 * w;
    p.armRight = 30 - 18 * w;
    p.twist = 8 * w;
    p.lean = 3;
    return p;
}

CreaturePose wolfSlash(float t) {
    // Starts from the walk, so the stride and the left arm carry on while the right arm, twist,
    // lean and mouth are replaced.
    CreaturePose p = wolfWalk(t);
    // The swing runs from t = 0.15 to 0.55 and takes the right arm from 85 degrees to -35, past
    // the centre line to the other side.
    float swing = easeInOut(std::clamp((t - 0.15f) * 2.5f, 0.0f, 1.0f));
    p.armRight = 85 - 120 * swing;
    p.reachRight = 1.0f + 0.3f * pulse(t);
    p.twist = -20 * pulse(t);
    p.mouth = pulse(t);
    p.lean = 3 + 4 * pulse(t);
    return p;
}

CreaturePose wolfLeap(float t) {
    CreaturePose p;
    // Only the rising half of the pulse is used: the crouch grows from 0 to 1 at t = 0.25 and is
    // then dropped at once as the jump takes over.
    float gather = pulse(std::min(1.0f, t / 0.25f) * 0.5f);
    // Airborne from 0.2 to 0.8 with the peak at 0.5. Seen from above, height shows as size, so bob
    // reaches 1.22 there.
    float air = pulse(std::clamp((t - 0.2f) / 0.6f, 0.0f, 1.0f));
    float land = std::clamp((t - 0.8f) * 5.0f, 0.0f, 1.0f);
    p.crouch = t < 0.25f ? gather : 0.0f;
    p.bob = 1.0f + 0.22f * air;
    p.armLeft = p.armRight = 50 - 45 * air + 30 * land;
    p.reachLeft = p.reachRight = 0.8f + 0.45f * air;
    p.lean = 7 * air;
    p.mouth = air;
    p.stride = -0.8f * air;
    return p;
}

CreaturePose wolfRoar(float t) {
    CreaturePose p;
    float open = pulse(std::clamp((t - 0.05f) * 1.1f, 0.0f, 1.0f));
    // Ten shakes over 61 frames, about six frames each. Scaling by open keeps the body still at
    // both ends of the roar.
    float shake = std::sin(t * kTau * 10) * open;
    p.armLeft = p.armRight = 25 + 90 * open;
    p.reachLeft = p.reachRight = 0.9f + 0.15f * open;
    p.mouth = open;
    p.lean = -5 * open;
    p.twist = 5 * shake;
    p.bob = 1.0f + 0.1f * open;
    return p;
}

// The wyvern, drawn on its own: wings, neck and tail matter more than arms.
struct WyvernPose {
    float flap = 0;        // -1 folded .. 1 spread high
    float spread = 0.6f;   // wing opening 0..1
    float neck = 1;        // neck stretch
    float mouth = 0;
    // A phase in radians that drawWyvern feeds into the sine of the tail curve, not an angle in
    // degrees.
    float tailSway = 0;
    float stride = 0;
    float fall = 0;
    float fire = 0;        // glow at the mouth
    float bob = 1;
};

// Side is -1 or 1 and mirrors every x, so both wings come from the same points.
void drawWing(Canvas& c, float side, const WyvernPose& p) {
    const Style& s = style();
    float open = std::clamp(p.spread, 0.0f, 1.0f);
    float span = 34 + 46 * open;
    // The tip moves by the full lift, the elbow by half and the first finger by 0.3, while the
    // shoulder, second finger and root stay put. The wing therefore hinges at the body instead of
    // sliding as a whole.
    float lift = p.flap * 14;
    Vec shoulder{side * 12, -4};
    Vec elbow = shoulder + Vec{side * span * 0.5f, -10 - lift * 0.5f};
    Vec tip = shoulder + Vec{side * span, 6 - lift};
    Vec f1 = shoulder + Vec{side * span * 0.8f, 26 - lift * 0.3f};
    Vec f2 = shoulder + Vec{side * span * 0.45f, 30};
    Vec root = Vec{side * 6, 16};
    Paint membrane = bodyPaint(s.wyvernWing, 0.05f);
    membrane.fill.a = 0.95f;
    c.fill(Shape::polygon({shoulder, elbow, tip, f1, f2, root}), membrane);
    Paint bone = bodyPaint(s.wyvernScale, 0.1f);
    c.fill(Shape::capsule(shoulder, elbow, 3.2f, 2.6f), bone);
    c.fill(Shape::capsule(elbow, tip, 2.6f, 1.2f), bone);
    c.fill(Shape::capsule(elbow, f1, 1.6f, 0.8f), bone);
    c.fill(Shape::capsule(elbow, f2, 1.6f, 0.8f), bone);
    Paint claw = bodyPaint(s.wyvernHorn, 0);
    c.fill(Shape::capsule(elbow, elbow + Vec{side * 2, -6}, 1.4f, 0.4f), claw);
}

void drawWyvern(Canvas& c, const WyvernPose& p) {
    const Style& s = style();
    c.save();
    // Scaling comes before the shift, so the distance slid in a fall grows with bob as well.
    c.scale(p.bob);
    c.translate(0, p.fall * 14);
    Paint scales = bodyPaint(s.wyvernScale, 0.18f);
    Paint belly = bodyPaint(s.wyvernBelly, 0.1f);
    belly.outlineWidth = 0;

    // Tail: a chain of shrinking segments swinging behind.
    Vec prev{0, 12};
    for (int k = 1; k <= 8; ++k) {
        float u = k / 8.0f;
        // The sideways swing is multiplied by u, so the tail stays attached at the body and moves
        // most at its tip, which lies 84 units back.
        Vec next{12.0f * std::sin(p.tailSway + u * 2.5f) * u, 12 + u * 72};
        // One step of u is 0.125, so each segment starts with the radius the previous one ended
        // with. The chain narrows from 8 to 2 without visible steps.
        c.fill(Shape::capsule(prev, next, 8.0f - 6.0f * (u - 0.125f), 8.0f - 6.0f * u), scales);
        prev = next;
    }
    c.fill(Shape::polygon({prev + Vec{-6, 0}, prev + Vec{0, 10}, prev + Vec{6, 0}, prev + Vec{0, -3}}), bodyPaint(s.wyvernHorn, 0));

    // Hind feet.
    Paint foot = bodyPaint(scaled(s.wyvernScale, 0.7f), 0);
    for (int side = -1; side <= 1; side += 2)
        c.fill(Shape::ellipse({side * 12.0f, 10 - side * p.stride * 6}, 5, 7), foot);

    // Wings go over tail and feet but under the body, which hides where they are rooted.
    drawWing(c, -1, p);
    drawWing(c, 1, p);

    c.fill(Shape::ellipse({0, 2}, 15, 19), scales);
    c.fill(Shape::ellipse({0, 0}, 7, 12), belly);
    // Spines along the back.
    Paint spine = bodyPaint(s.wyvernHorn, 0);
    spine.outlineWidth = 1;
    for (int k = 0; k < 4; ++k) c.fill(Shape::circle({0, -8.0f + k * 7}, 2.0f), spine);

    // Neck and head, stretched forward for the breath.
    Vec neckEnd{0, -20 - 12 * p.neck};
    c.fill(Shape::capsule({0, -10}, neckEnd, 7, 5.5f), scales);
    Vec head = neckEnd + Vec{0, -6};
    // The jaws are drawn before the head so that it covers their hinges. Below 0.05 they are
    // skipped, as the head would show only slivers of them.
    if (p.mouth > 0.05f) {
        Paint jaw = bodyPaint(scaled(s.wyvernScale, 0.8f), 0.1f);
        c.fill(Shape::polygon({head + Vec{-5, -2}, head + Vec{-4 - 4 * p.mouth, -14}, head + Vec{-1, -12}}), jaw);
        c.fill(Shape::polygon({head + Vec{5, -2}, head + Vec{4 + 4 * p.mouth, -14}, head + Vec{1, -12}}), jaw);
        c.fill(Shape::ellipse(head + Vec{0, -8}, 3 * p.mouth + 1, 5), bodyPaint(s.bloodDark, 0));
    }
    c.fill(Shape::capsule(head + Vec{0, 2}, head + Vec{0, -9 + 2 * p.mouth}, 7, 4.5f), scales);
    Paint horn = bodyPaint(s.wyvernHorn, 0.05f);
    c.fill(Shape::capsule(head + Vec{-4, 1}, head + Vec{-9, 9}, 2, 0.6f), horn);
    c.fill(Shape::capsule(head + Vec{4, 1}, head + Vec{9, 9}, 2, 0.6f), horn);
    Paint eye = flatPaint(rgb(255, 230, 60));
    c.fill(Shape::circle(head + Vec{-3.5f, -2}, 1.5f), eye);
    c.fill(Shape::circle(head + Vec{3.5f, -2}, 1.5f), eye);
    // A wide soft glow first, then a smaller core on top; both grow and brighten with fire.
    if (p.fire > 0.02f) {
        c.fill(Shape::circle(head + Vec{0, -16}, 6 + 8 * p.fire), glowPaint(withAlpha(s.fireMid, 0.8f * p.fire), 5));
        c.fill(Shape::circle(head + Vec{0, -14}, 3 + 4 * p.fire), glowPaint(withAlpha(s.fireCore, p.fire), 3));
    }
    c.restore();
}

WyvernPose wyvernWalk(float t) {
    WyvernPose p;
    p.flap = 0.3f * std::sin(t * kTau);
    p.spread = 0.35f;
    p.tailSway = std::sin(t * kTau) * 0.6f;
    p.stride = std::sin(t * kTau);
    return p;
}

// Counters 0-16 draw breath in, 17-25 breathe out fire: the same frames serve the bite and the bolt.
WyvernPose wyvernFire(float t) {
    WyvernPose p;
    // The breath in is complete at counter 17 of 26, the moment out begins to rise, so the two
    // phases never overlap.
    float draw = easeInOut(std::min(1.0f, t / (17.0f / 26)));
    float out = std::clamp((t - 17.0f / 26) / (9.0f / 26), 0.0f, 1.0f);
    // The neck pulls in to 0.4 while drawing breath, then shoots out towards 1.3. The ease-out
    // puts most of that thrust into the first frames.
    p.neck = 1.0f - 0.6f * draw + 0.9f * easeOut(out);
    p.mouth = out > 0 ? 1.0f : 0.3f * draw;
    // Starting the pulse at 0.2 makes the flame appear at about 0.59 strength instead of from
    // nothing. It peaks at out = 0.375 and dies away towards the end.
    p.fire = out > 0 ? pulse(out * 0.8f + 0.2f) : 0.3f * draw;
    p.spread = 0.45f + 0.2f * draw;
    p.flap = 0.4f * draw - 0.3f * out;
    p.tailSway = 0.4f * std::sin(t * kTau);
    return p;
}

WyvernPose wyvernSpread(float t) {
    WyvernPose p;
    float open = pulse(std::clamp(t * 1.05f, 0.0f, 1.0f));
    p.spread = 0.4f + 0.6f * open;
    // Six beats over the run, scaled by open, so the wings start and finish at rest.
    p.flap = std::sin(t * kTau * 6) * open;
    p.mouth = open;
    p.neck = 1.0f + 0.4f * open;
    p.bob = 1.0f + 0.12f * open;
    p.tailSway = std::sin(t * kTau * 3) * 0.8f;
    return p;
}

Image wyvernFrame(const WyvernPose& pose) {
    return renderFrame(kWyvernWidth, kWyvernHeight, [&](Canvas& c) {
        // Puts the drawing origin on the anchor. The anchor counts from the bottom and the canvas
        // from the top, so y is 136 * (1 - 0.6617647) = 46.
        c.translate(kWyvernWidth * kWyvernAnchor.x, kWyvernHeight * (1.0f - kWyvernAnchor.y));
        // At this scale the tail's end joint, 84 units back, falls about 62 pixels below the
        // origin, well inside the 90 available.
        c.scale(0.74f);
        drawWyvern(c, pose);
    });
}

void addWyvernAnimation(Atlas& atlas, const FrameRun& run, WyvernPose (*pose)(float)) {
    for (int i = 0; i < run.count; ++i)
        atlas.add(frameName(run.format, run.first + i), wyvernFrame(pose(cycle(i, run.count))), kWyvernAnchor);
}

Image wyvernDeathFrame(float t) {
    // The fall is over at t = 0.625; after that only the pool keeps growing.
    const float fall = easeOut(std::min(1.0f, t * 1.6f));
    return renderFrame(kWyvernDeathSize, kWyvernDeathSize, [&](Canvas& c) {
        c.translate(kWyvernDeathSize * 0.5f, kWyvernDeathSize * 0.4f);
        c.scale(0.74f);
        // Drawn before the rotation so that the pool stays level while the body turns. Its time is
        // negative until t = 0.3, which draws nothing.
        drawBloodPool(c, {0, 8}, 30, (t - 0.3f) * 1.4f, 51u);
        WyvernPose p;
        p.spread = 0.35f + 0.65f * fall;   // wings crumple open on the ground
        p.flap = -0.6f * fall;
        p.neck = 1.0f + 0.3f * fall;
        p.mouth = 0.5f * fall;
        p.tailSway = 1.2f * fall;
        p.fall = fall;
        c.rotate(25 * fall);
        drawWyvern(c, p);
    });
}

}  // namespace

Image golemStatueSource() { return renderCreature(golemLook(), kGolemBox, golemWalk(0)); }
// Halfway through the leap is its highest point, with arms forward and mouth open.
Image werewolfStatueSource() { return renderCreature(wolfLook(), kWolfBox, wolfLeap(0.5f)); }
Image wyvernStatueSource() { return wyvernFrame(wyvernWalk(0)); }

void makeGolem(Output& out, const Tables& tables) {
    const CreatureLook look = golemLook();
    Atlas sheet("golem");
    addCreatureAnimation(sheet, look, kGolemWalk, kGolemBox, golemWalk);
    // The empty slot is the layer under the body. The rock goes in the layer above it, because it
    // is held over the head, whereas the glow of the roar lies underneath.
    addCreatureAnimation(sheet, look, kGolemThrow, kGolemBox, golemThrow, {}, golemRock);
    addCreatureAnimation(sheet, look, kGolemRoar, kGolemBox, golemRoar, golemGlow);
    writeEnemySheet(out, tables, sheet, false);
}

void makeWerewolf(Output& out, const Tables& tables) {
    const CreatureLook look = wolfLook();
    Atlas sheet("werewolf");
    addCreatureAnimation(sheet, look, kWolfWalk, kWolfBox, wolfWalk);
    addCreatureAnimation(sheet, look, kWolfSlash, kWolfBox, wolfSlash);
    addCreatureAnimation(sheet, look, kWolfLeap, kWolfBox, wolfLeap);
    addCreatureAnimation(sheet, look, kWolfRoar, kWolfBox, wolfRoar);
    writeEnemySheet(out, tables, sheet, false);
    Atlas death("werewolf_death");
    addCreatureDeath(death, look, kWolfDeath, kWolfDeathBox, 30, 61u);
    writeEnemySheet(out, tables, death, true);
}

void makeWyvern(Output& out, const Tables& tables) {
    Atlas sheet("wyvern");
    addWyvernAnimation(sheet, kWyvernWalk, wyvernWalk);
    addWyvernAnimation(sheet, kWyvernFire, wyvernFire);
    addWyvernAnimation(sheet, kWyvernSpread, wyvernSpread);
    writeEnemySheet(out, tables, sheet, false);
    Atlas death("wyvern_death");
    // Dividing by count - 1 makes the last frame reach t = 1 exactly. A death ends on its final
    // pose, unlike the looping runs, which stop one step short.
    for (int i = 0; i < kWyvernDeath.count; ++i)
        death.add(frameName(kWyvernDeath.format, kWyvernDeath.first + i), wyvernDeathFrame(cycle(i, kWyvernDeath.count - 1)));
    writeEnemySheet(out, tables, death, true);
}

}  // namespace artgen
