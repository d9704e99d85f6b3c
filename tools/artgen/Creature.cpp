/*
 * Draws creatures seen from above and turns their poses into atlas frames. A look holds the fixed
 * proportions and colours, a pose the few numbers that change per frame, and drawCreature combines
 * them by painting in layers from tail and feet up to the head. Animations sample a pose function
 * over a run of frames, while deaths build their own falling pose over a growing blood pool.
 * Forward is negative y, and all drawing is relative to the origin, so the canvas has to be moved
 * into the frame box first.
 */
#include "Creature.h"

#include <algorithm>
#include <cmath>

#include "Noise.h"
#include "Style.h"

namespace artgen {

// Starts fast and settles: half the time gives 0.75 of the way. The clamp lets callers pass times
// that run past either end.
float easeOut(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return 1.0f - (1.0f - t) * (1.0f - t);
}

// Flat at both ends, so chained moves join without a jerk; 0.25 gives 0.156 and 0.5 stays 0.5.
float easeInOut(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Half a sine wave: 0 at both ends and 1 in the middle, for anything that opens and closes again.
float pulse(float t) { return std::sin(std::clamp(t, 0.0f, 1.0f) * 3.14159265f); }

// With the full count a loop stops one step before 1, so its first frame is not shown twice;
// passing count - 1 makes the last frame reach 1. The check covers a single-frame run, where count
// - 1 is zero.
float cycle(int index, int count) { return count <= 0 ? 0.0f : static_cast<float>(index) / static_cast<float>(count); }

namespace {

void drawHand(Canvas& c, const CreatureLook& look, Vec hand, Vec dir, Paint skin) {
    if (look.claws > 0) {
        Paint claw = bodyPaint(style().werewolfClaw, 0);
        claw.outlineWidth = 1.0f;
        for (int i = 0; i < look.claws; ++i) {
            // Fans the claws evenly around the arm's direction, in radians: three claws sit at
            // -0.45, 0 and 0.45, four at plus and minus 0.225 and 0.675.
            float spread = (i - (look.claws - 1) * 0.5f) * 0.45f;
            Vec d{dir.x * std::cos(spread) - dir.y * std::sin(spread), dir.x * std::sin(spread) + dir.y * std::cos(spread)};
            c.fill(Shape::capsule(hand, hand + d * (look.handRadius + look.clawLength), 1.3f, 0.4f), claw);
        }
    }
    // Painted last so that the hand covers the roots of the claws.
    c.fill(Shape::circle(hand, look.handRadius), skin);
}

void drawArm(Canvas& c, const CreatureLook& look, float side, float angle, float reach, float fall, float lean) {
    Paint skin = bodyPaint(look.skin, look.noise);
    Paint sleeve = bodyPaint(look.torso, look.noise);
    // The shoulder lies inside the torso's outline. The torso is painted after the arms and hides
    // the joint.
    Vec shoulder{side * look.shoulder * 0.85f, -lean * 0.5f};
    // Multiplying by side mirrors the angle, so equal left and right values give a symmetric pose.
    Vec dir = heading(side * angle);
    float len = look.armLength * reach * (1.0f - 0.2f * fall);
    Vec elbow = shoulder + dir * (len * 0.5f);
    Vec hand = shoulder + dir * len;
    c.fill(Shape::capsule(shoulder, elbow, look.armRadius * 1.15f, look.armRadius), look.cape ? bodyPaint(look.accent) : sleeve);
    c.fill(Shape::capsule(elbow, hand, look.armRadius, look.armRadius * 0.85f), skin);
    if (look.club && side > 0) {
        const Style& s = style();
        Vec end = hand + dir * (look.armLength * 0.95f);
        c.fill(Shape::capsule(hand, end, look.handRadius * 0.35f, look.handRadius * 0.75f), bodyPaint(s.ogreCloth, 0.2f));
        Paint spike = bodyPaint(s.trollTusk, 0);
        spike.outlineWidth = 1;
        for (int k = -1; k <= 1; k += 2) {
            // A quarter turn of dir either way, giving one spike on each side of the club. It
            // hides the outer side, which tells the arms apart.
            Vec side{-dir.y * k, dir.x * k};
            c.fill(Shape::capsule(end - dir * 3, end - dir * 3 + side * (look.handRadius * 0.9f), 1.2f, 0.3f), spike);
        }
    }
    drawHand(c, look, hand, dir, skin);
}

void drawHead(Canvas& c, const CreatureLook& look, const CreaturePose& pose, Vec at) {
    const Style& s = style();
    Paint skin = bodyPaint(look.skin, look.noise);
    // Nearly every offset and size below is a multiple of this radius, so changing the head size
    // scales the whole face.
    float r = look.head;
    if (look.ears) {
        c.fill(Shape::polygon({at + Vec{-r * 1.05f, r * 0.3f}, at + Vec{-r * 1.15f, -r * 0.9f}, at + Vec{-r * 0.2f, -r * 0.3f}}), skin);
        c.fill(Shape::polygon({at + Vec{r * 1.05f, r * 0.3f}, at + Vec{r * 1.15f, -r * 0.9f}, at + Vec{r * 0.2f, -r * 0.3f}}), skin);
    }
    if (look.horns) {
        Paint horn = bodyPaint(s.wyvernHorn, 0.05f);
        c.fill(Shape::capsule(at + Vec{-r * 0.6f, -r * 0.2f}, at + Vec{-r * 1.3f, r * 0.9f}, r * 0.28f, r * 0.08f), horn);
        c.fill(Shape::capsule(at + Vec{r * 0.6f, -r * 0.2f}, at + Vec{r * 1.3f, r * 0.9f}, r * 0.28f, r * 0.08f), horn);
    }
    // Painted before the head, so only the part beyond its edge shows. At mouth = 1 the ellipse
    // reaches 1.4 radii forward. Creatures with a snout open their jaws further down instead.
    if (!look.snout && pose.mouth > 0.05f) {
        // The open jaw shows in front of the head.
        c.fill(Shape::ellipse(at + Vec{0, -r * 0.85f}, r * 0.5f, r * 0.2f + r * 0.35f * pose.mouth), bodyPaint(s.bloodDark, 0));
    }
    c.fill(Shape::circle(at, r), skin);
    if (look.snout) {
        // The muzzle juts forward over the head, lighter, with a dark nose; jaws part when it bites.
        float open = pose.mouth;
        Vec tip = at + Vec{0, -r * (1.75f + 0.15f * open)};
        if (open > 0.05f) {
            c.fill(Shape::polygon({at + Vec{-r * 0.5f, -r * 0.5f}, at + Vec{r * 0.5f, -r * 0.5f}, tip + Vec{r * 0.45f * open, r * 0.1f},
                                   tip + Vec{-r * 0.45f * open, r * 0.1f}}),
                   bodyPaint(s.vampireLining, 0));
        }
        c.fill(Shape::capsule(at + Vec{0, -r * 0.35f}, tip, r * 0.6f, r * 0.34f), bodyPaint(look.bellyColor, look.noise));
        c.fill(Shape::circle(tip, r * 0.2f), flatPaint(s.outline));
    }
    if (look.hair) {
        Paint hair = bodyPaint(look.hairColor, 0.3f);
        hair.outlineWidth = 0;
        // Tufts at the back of the head: from above the crown shows, not a face.
        c.fill(Shape::circle(at + Vec{-r * 0.35f, r * 0.45f}, r * 0.36f), hair);
        c.fill(Shape::circle(at + Vec{r * 0.3f, r * 0.5f}, r * 0.32f), hair);
        c.fill(Shape::circle(at + Vec{0, r * 0.15f}, r * 0.3f), hair);
    }
    if (look.rocky) {
        Paint crack = glowPaint(look.eye, 1.5f);
        c.fill(Shape::capsule(at + Vec{-r * 0.5f, -r * 0.1f}, at + Vec{r * 0.2f, r * 0.4f}, 0.8f, 0.6f), crack);
    }
    // Eyes sit on the forward edge so the facing reads from above.
    float eyeR = std::max(1.2f, r * 0.17f);
    Paint eye = flatPaint(look.eye);
    eye.outline = s.outline;
    eye.outlineWidth = 0.8f;
    // A snout covers the front of the head, so the eyes move back to stay clear of its tip.
    float ey = look.snout ? -r * 0.45f : -r * 0.62f;
    c.fill(Shape::circle(at + Vec{-r * 0.36f, ey}, eyeR), eye);
    c.fill(Shape::circle(at + Vec{r * 0.36f, ey}, eyeR), eye);
    if (look.tusks) {
        Paint tusk = bodyPaint(s.trollTusk, 0);
        tusk.outlineWidth = 1.0f;
        c.fill(Shape::capsule(at + Vec{-r * 0.4f, -r * 0.75f}, at + Vec{-r * 0.75f, -r * 1.2f}, r * 0.17f, r * 0.06f), tusk);
        c.fill(Shape::capsule(at + Vec{r * 0.4f, -r * 0.75f}, at + Vec{r * 0.75f, -r * 1.2f}, r * 0.17f, r * 0.06f), tusk);
    }
}

}  // namespace

void drawCreature(Canvas& c, const CreatureLook& look, const CreaturePose& pose) {
    const Style& s = style();
    float fall = easeOut(pose.fall);
    // There are two nested saves. The outer one carries size and fall for the whole body, the
    // inner one adds lean and twist for the upper body only, so the feet stay planted while the
    // shoulders turn. Each needs its own restore at the end.
    c.save();
    // From above, height reads as size: bob enlarges the body and a full crouch shrinks it by 15
    // percent.
    c.scale(pose.bob * (1.0f - 0.15f * pose.crouch));
    // Falling on its back: the body slides backwards and shows its full length.
    c.translate(0, fall * look.depth * 1.6f);

    Paint legPaint = bodyPaint(look.legs, look.noise);
    Paint footPaint = bodyPaint(scaled(look.legs, 0.7f), 0);

    if (look.tail) {
        // Sway is in degrees. The tip bends the other way by one and a half times as much, which
        // gives the tail an S curve.
        float sway = pose.stride * 14.0f;
        Vec root{0, look.depth * 0.8f};
        Vec mid = root + heading(180 + sway) * (look.depth * 1.6f);
        Vec tip = mid + heading(180 - sway * 1.5f) * (look.depth * 1.4f);
        c.fill(Shape::capsule(root, mid, look.depth * 0.45f, look.depth * 0.3f), bodyPaint(look.skin, look.noise));
        c.fill(Shape::capsule(mid, tip, look.depth * 0.3f, look.depth * 0.1f), bodyPaint(look.skin, look.noise));
    }

    // Feet (and legs once lying down).
    for (int side = -1; side <= 1; side += 2) {
        // The feet always move in opposite directions, the left one with the stride.
        float phase = side < 0 ? pose.stride : -pose.stride;
        Vec hip{side * look.hip, look.depth * 0.2f};
        float standing = (1.0f - fall);
        Vec foot{side * (look.hip + fall * look.hip * (0.6f + pose.splay)),
                 -phase * look.strideLength * standing + fall * (-look.depth * 0.2f - look.strideLength * 1.6f)};
        // Replaces the standing y worked out above. The legs are drawn only now, since the body
        // hides them from above while the creature stands.
        if (fall > 0.05f) {
            // Lying: legs point forward from the hips (the body fell backwards).
            foot.y = hip.y - fall * (look.depth * 2.2f + look.strideLength * 2.4f) + phase * look.strideLength * 0.3f;
            c.fill(Shape::capsule(hip, foot, look.footRadius * 1.1f, look.footRadius), legPaint);
        }
        c.fill(Shape::ellipse(foot, look.footRadius, look.footRadius * 1.35f), footPaint);
    }

    if (look.cape) {
        // A cape trails behind and billows with the stride.
        float flap = pose.stride * 3.0f;
        // The cape widens with a crouch or a fall, and flap pushes its rear corners sideways with
        // the stride.
        float w = look.shoulder * (1.25f + 0.25f * pose.crouch + 0.5f * fall);
        float back = look.depth * (2.3f + 0.3f * std::fabs(pose.stride)) + fall * look.depth * 1.5f;
        Shape capeShape = Shape::polygon({{-look.shoulder * 0.9f, -look.depth * 0.3f}, {look.shoulder * 0.9f, -look.depth * 0.3f},
                                          {w + flap, back}, {0, back * 0.85f}, {-w + flap, back}});
        c.fill(capeShape, bodyPaint(look.accent, 0.05f));
    }

    c.save();
    c.translate(0, -pose.lean);
    c.rotate(pose.twist * (1.0f - fall));

    // Blends from the pose's own angle to one flung out beside the body as the fall proceeds. With
    // a splay of 0.3 the arms end at 110 + 12 = 122 degrees.
    float armL = pose.armLeft + (110.0f + pose.splay * 40.0f - pose.armLeft) * fall;
    float armR = pose.armRight + (110.0f + pose.splay * 40.0f - pose.armRight) * fall;
    drawArm(c, look, -1, armL, pose.reachLeft, fall, pose.lean);
    drawArm(c, look, 1, armR, pose.reachRight, fall, pose.lean);

    // Torso: wider than deep from above; lengthens as it lies down.
    float depth = look.depth * (1.0f + 0.6f * fall);
    Paint torso = bodyPaint(look.torso, look.noise);
    c.fill(Shape::ellipse({0, 0}, look.shoulder, depth), torso);
    if (look.mane) {
        Paint tuft = bodyPaint(look.hairColor, 0.2f);
        for (int k = 0; k < 5; ++k) {
            // The tufts run from front to back, each narrower than the one before and overlapping
            // it.
            float y = -depth * 0.6f + k * depth * 0.42f;
            float w = look.shoulder * (0.42f - 0.05f * k);
            c.fill(Shape::polygon({{-w, y}, {0, y - depth * 0.5f}, {w, y}, {0, y + depth * 0.55f}}), tuft);
        }
    }
    if (look.belly) c.fill(Shape::ellipse({0, -depth * 0.15f}, look.shoulder * 0.62f, depth * 0.7f), bodyPaint(look.bellyColor, 0.05f));
    if (look.wounds) {
        c.fill(Shape::ellipse({look.shoulder * 0.35f, -depth * 0.1f}, look.shoulder * 0.16f, depth * 0.28f), bodyPaint(s.zombieWound, 0.1f));
        c.fill(Shape::ellipse({-look.shoulder * 0.5f, depth * 0.35f}, look.shoulder * 0.12f, depth * 0.2f), bodyPaint(s.zombieWound, 0.1f));
    }
    if (look.rocky) {
        Paint crack = glowPaint(look.eye, 1.5f);
        c.fill(Shape::capsule({-look.shoulder * 0.5f, -depth * 0.3f}, {look.shoulder * 0.1f, depth * 0.2f}, 1.2f, 0.8f), crack);
        c.fill(Shape::capsule({look.shoulder * 0.1f, depth * 0.2f}, {look.shoulder * 0.55f, -depth * 0.1f}, 1.0f, 0.6f), crack);
        Paint moss = bodyPaint(s.golemMoss, 0.25f);
        moss.outlineWidth = 0;
        c.fill(Shape::ellipse({-look.shoulder * 0.6f, depth * 0.4f}, look.shoulder * 0.2f, depth * 0.25f), moss);
    }

    // Head: pushed forward by lean, thrown back when lying.
    float headY = -look.headForward - pose.lean * 0.6f - pose.mouth * look.head * 0.25f;
    // Takes back the forward offset and moves the head past the far end of the torso. A fallen
    // werewolf has depth 17.6 and head 10.5, so its head ends 23.9 behind the centre.
    headY += fall * (look.headForward + depth + look.head * 0.6f);
    drawHead(c, look, pose, {0, headY});
    c.restore();
    c.restore();
}

void drawBloodPool(Canvas& c, Vec centre, float radius, float t, unsigned seed) {
    const Style& s = style();
    // Negative times clamp to zero and return below, so callers can delay a pool by subtracting
    // from t.
    float grow = easeOut(t);
    if (grow <= 0.01f) return;
    // Seeded afresh on every call, so each frame of a run gets the same splashes and they only
    // grow outwards.
    Rng rng(seed);
    Paint pool = flatPaint(withAlpha(s.blood, 0.85f));
    pool.noise = 0.25f;
    pool.noiseScale = 0.3f;
    c.fill(Shape::ellipse(centre, radius * grow, radius * 0.8f * grow), pool);
    for (int i = 0; i < 5; ++i) {
        Vec d = heading(rng.range(0, 360)) * (radius * rng.range(0.6f, 1.1f) * grow);
        c.fill(Shape::circle(centre + d, radius * rng.range(0.15f, 0.3f) * grow), pool);
    }
}

Image frozenCopy(const Image& source) {
    const Style& s = style();
    Image out(source.width(), source.height());
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            const float* p = source.pixel(x, y);
            float a = p[3];
            // Empty pixels stay empty, and skipping them also avoids dividing by a zero alpha
            // below.
            if (a <= 0) continue;
            // Dividing by alpha undoes the premultiplied colour, so soft edges are not taken for
            // dark ones.
            float lum = (p[0] * 0.3f + p[1] * 0.59f + p[2] * 0.11f) / a;
            // Edges of the silhouette catch the light like an ice crust.
            float edge = 0;
            for (int k = 0; k < 4; ++k) {
                int nx = x + (k == 0) - (k == 1), ny = y + (k == 2) - (k == 3);
                // A pixel counts as edge if one of its four neighbours lies outside the image or
                // is nearly transparent. The bounds are tested first, so pixel is not called with
                // a position outside.
                if (nx < 0 || ny < 0 || nx >= source.width() || ny >= source.height() || source.pixel(nx, ny)[3] < 0.3f) edge = 1;
            }
            float sparkle = fractalNoise(x * 0.35f, y * 0.35f, 99u, 2);
            // A brightness of 0.5 with neutral noise gives 0.6 inside the shape, while the edge
            // bonus lifts it to 1.1, clamped to the full ice colour.
            Color c = mix(s.iceDeep, s.ice, std::clamp(lum * 1.2f + edge * 0.5f + (sparkle - 0.5f) * 0.5f, 0.0f, 1.0f));
            c.a = 1.0f;
            out.blend(x, y, c, a * 0.95f);
        }
    }
    return out;
}

}  // namespace artgen

#include "Families.h"

namespace artgen {

namespace {

void placeOrigin(Canvas& c, const FrameBox& box) {
    // The shift is applied before scaling, so it is in frame pixels whatever the draw scale.
    c.translate(box.width * box.anchor.x + box.originShift.x, box.height * (1.0f - box.anchor.y) + box.originShift.y);
    c.scale(box.drawScale);
}

}  // namespace

Image renderCreature(const CreatureLook& look, const FrameBox& box, const CreaturePose& pose) {
    return renderFrame(box.width, box.height, [&](Canvas& c) {
        placeOrigin(c, box);
        drawCreature(c, look, pose);
    });
}

// The pose and both overlays receive the same t, which keeps held objects and glows in step with
// the body. An empty overlay is skipped.
void addCreatureAnimation(Atlas& atlas, const CreatureLook& look, const FrameRun& run, const FrameBox& box,
                          const PoseFunction& pose, const Overlay& under, const Overlay& over) {
    for (int i = 0; i < run.count; ++i) {
        float t = cycle(i, run.count);
        Image frame = renderFrame(box.width, box.height, [&](Canvas& c) {
            placeOrigin(c, box);
            if (under) under(c, t);
            drawCreature(c, look, pose(t));
            if (over) over(c, t);
        });
        atlas.add(frameName(run.format, run.first + i), frame, box.anchor);
    }
}

void addCreatureDeath(Atlas& atlas, const CreatureLook& look, const FrameRun& run, const FrameBox& box, float bloodRadius,
                      unsigned seed) {
    for (int i = 0; i < run.count; ++i) {
        float t = cycle(i, run.count - 1);
        Image frame = renderFrame(box.width, box.height, [&](Canvas& c) {
            placeOrigin(c, box);
            // The pool spreads past the body so it shows around it.
            drawBloodPool(c, {0, look.depth * 2.0f}, bloodRadius * 1.45f, (t - 0.2f) * 1.3f, seed);
            // A second, smaller pool starts later and further back, towards where the head comes
            // to rest. The next seed gives it different splashes.
            drawBloodPool(c, {look.shoulder * 0.3f, look.depth * 3.6f + look.head}, bloodRadius * 0.7f, (t - 0.35f) * 1.5f, seed + 1);
            CreaturePose p;
            // The body is down at t = 0.59, so the remaining frames show only the pools spreading.
            p.fall = std::min(1.0f, t * 1.7f);
            p.splay = 0.3f;
            p.armLeft = p.armRight = 15;
            // A last twitch as it lands.
            p.twist = 6.0f * std::sin(t * 40.0f) * std::max(0.0f, 1.0f - t * 2.0f);
            drawCreature(c, look, p);
        });
        atlas.add(frameName(run.format, run.first + i), frame, box.anchor);
    }
}

}  // namespace artgen
