// Battle effects: hits and crits, grenade and explosion, prints, stun marker, golem rock and impact, goo,
// rockets, lasers and the beam, and the streak images of plain bullets.
#include <algorithm>
#include <cmath>

#include "Creature.h"
#include "Families.h"
#include "Noise.h"
#include "StrokeFont.h"
#include "Style.h"

namespace artgen {

namespace {

// Draws the battle effects in code and hands them to the output. makeEffects builds one atlas per
// group, addRun fills it by calling a frame function for each index, and the atlas is written once
// its images are in. Animated frames mostly turn their index into a phase t and derive sizes,
// offsets and alphas from it. Random scatter comes from fixed seeds, so a rebuild repeats the same
// art. Shapes are painted back to front and a translate, scale or rotate acts on the shapes after
// it, so the order of calls within a frame matters. The plain bullet streaks are computed pixel by
// pixel and written as separate images.
constexpr float kTau = 6.2831853f;

// A run holds the name pattern, the number in the first frame's name and the frame count. kGrenade
// starts at 5 and has 22 frames, so its names go from grenade005.png to grenade026.png.
const FrameRun kHit{"jizhongxiaoguo%d.png", 1, 4};
const FrameRun kGrenade{"grenade%03d.png", 5, 22};
const FrameRun kBomb{"bomb1(%d).png", 1, 16};
const FrameRun kPrint{"print(%d).png", 1, 6};
const FrameRun kStun{"stun%03d.png", 1, 16};
const FrameRun kStoneRing{"ringanim%03d.png", 1, 11};
const FrameRun kGoo{"goo%03d.png", 1, 30};
const FrameRun kRocket{"rpg(%d).png", 1, 4};
// The beam reaches as far as its image is tall.
constexpr int kBeamLength = 420;

// Impact sparks: the sprite is turned to the bullet's heading, so sparks fly back and aside.
Image hitFrame(int i) {
    const Style& s = style();
    // The 4 repeats kHit's count, so t is 0.25, 0.5, 0.75 and 1. Starting above 0 gives the first
    // frame sparks of visible length; changing the count means changing this divisor too.
    float t = (i + 1) / 4.0f;
    return renderFrame(48, 48, [&](Canvas& c) {
        c.translate(24, 24);
        Paint flash = flatPaint(withAlpha(s.spark, 0.85f * (1 - t * 0.7f)));
        flash.softness = 3;
        c.fill(Shape::circle({0, 0}, 5 + 9 * t), flash);
        // The seed is the same in every frame, so each spark keeps its angle and base length while
        // t pushes it outward. A seed that depended on i would make the sparks jump about.
        Rng rng(77);
        for (int k = 0; k < 7; ++k) {
            float a = 180 + rng.range(-70, 70);
            Vec d = heading(a);
            float len = (8 + rng.range(0, 10)) * t;
            Paint spark = flatPaint(withAlpha(mix(s.fireMid, s.fireEdge, t), 1.0f - t * 0.5f));
            c.fill(Shape::capsule(d * (3 + 6 * t), d * (3 + 6 * t + len), 1.8f * (1.2f - t * 0.7f), 0.5f), spark);
        }
        // Using 1.2 rather than 1 keeps the radius above zero at the end: it shrinks from about
        // 4.3 to 0.9.
        c.fill(Shape::circle({0, 0}, 4.5f * (1.2f - t)), flatPaint(s.fireCore));
    });
}

// The two labels use different origins: the English text is placed from the image corner, while
// the burst first moves the origin to (36, 22), the middle of its 72 by 44 image.
Image critLabel(bool english) {
    const Style& s = style();
    return renderFrame(english ? 104 : 72, 44, [&](Canvas& c) {
        Paint fill = bodyPaint(s.bulletYellow, 0);
        fill.outline = s.bloodDark;
        fill.outlineWidth = 2.5f;
        if (english) {
            drawStrokeText(c, "CRIT!", {6, 6}, 14, 30, 5, 5, fill);
        } else {
            // A burst mark stands for the local word.
            c.translate(36, 22);
            std::vector<Vec> star;
            // Sixteen points 22.5 degrees apart alternate between radius 20 and 10, which gives a
            // star with eight tips.
            for (int k = 0; k < 16; ++k) star.push_back(heading(k * 22.5f) * (k % 2 ? 10.0f : 20.0f));
            c.fill(Shape::polygon(star), fill);
            drawStrokeText(c, "!!", {-10, -10}, 8, 20, 4, 4, bodyPaint(s.uiWarning, 0));
        }
    });
}

// The thrown grenade spins and rises towards the eye, then drops.
Image grenadeFrame(int i, int count) {
    const Style& s = style();
    float t = cycle(i, count - 1);
    float height = pulse(t);
    return renderFrame(40, 40, [&](Canvas& c) {
        c.translate(20, 20);
        // The shadow comes before the scale and rotate so that it neither spins nor grows with the
        // grenade. As height goes from 0 to 1 it slides from (3, 4) to (7, 8) and shrinks, which
        // reads as distance from the ground.
        c.fill(Shape::ellipse({3 + 4 * height, 4 + 4 * height}, 7 - 2 * height, 5 - 1.5f * height), flatPaint(withAlpha(s.outline, 0.35f)));
        c.scale(1.0f + 0.5f * height);
        // 720 degrees is two whole turns, so the grenade lands at the angle it started from.
        c.rotate(t * 720);
        c.fill(Shape::ellipse({0, 1}, 6, 7.5f), bodyPaint(rgb(80, 110, 60), 0.05f));
        c.fill(Shape::box({0, -6.5f}, {2.6f, 1.8f}, 0.5f), bodyPaint(s.heroGunMetal, 0));
        c.fill(Shape::capsule({2, -7}, {5, -3}, 0.8f, 0.8f), flatPaint(s.heroGunMetal));
    });
}

// Explosion: a white flash, a fireball that swells and rolls, smoke and sparks as it fades.
Image bombFrame(int i, int count) {
    const Style& s = style();
    float t = cycle(i, count - 1);
    return renderFrame(128, 128, [&](Canvas& c) {
        c.translate(64, 64);
        // Smoke, fire and sparks draw from this one sequence in turn, and each frame takes the
        // same number of values. An extra draw taken only in some frames would shift all later
        // pieces and make them flicker.
        Rng rng(321);
        // The fireball is fully grown at about t = 0.45, while the fade already starts at 0.35, so
        // the two overlap briefly.
        float grow = easeOut(std::min(1.0f, t * 2.2f));
        float fade = std::clamp((t - 0.35f) / 0.65f, 0.0f, 1.0f);
        // The alpha 1 - 5t reaches zero exactly at t = 0.2, and the condition stops it from going
        // negative after that.
        if (t < 0.2f) c.fill(Shape::circle({0, 0}, 20 + 120 * t), glowPaint(withAlpha(s.fireCore, 1.0f - t * 5), 8));
        // Smoke is absent until the fade starts, peaks near 0.27 alpha at fade 0.71 and still has
        // about 0.23 at the end. By then heat is 0, so the smoke is what remains of the last
        // frame.
        Paint smoke = flatPaint(withAlpha(s.smoke, 0.75f * fade * (1.0f - fade * 0.7f)));
        smoke.noise = 0.4f;
        smoke.noiseScale = 0.12f;
        smoke.softness = 4;
        for (int k = 0; k < 9; ++k) {
            Vec d = heading(rng.range(0, 360)) * (rng.range(10, 34) * (0.5f + grow));
            c.fill(Shape::circle(d, rng.range(12, 20) * (0.6f + grow * 0.6f)), smoke);
        }
        float heat = 1.0f - fade;
        for (int k = 0; k < 10; ++k) {
            Vec d = heading(rng.range(0, 360)) * (rng.range(0, 26) * grow);
            float r = rng.range(12, 22) * grow * (1.0f - 0.4f * fade);
            c.fill(Shape::circle(d, r), glowPaint(withAlpha(s.fireEdge, 0.8f * heat), 6));
            c.fill(Shape::circle(d * 0.7f, r * 0.7f), glowPaint(withAlpha(s.fireMid, 0.9f * heat), 5));
        }
        c.fill(Shape::circle({0, 0}, 22 * grow * heat), glowPaint(withAlpha(s.fireCore, heat), 8));
        for (int k = 0; k < 12; ++k) {
            Vec d = heading(rng.range(0, 360));
            float at = 20 + 40 * easeOut(t);
            c.fill(Shape::capsule(d * at, d * (at + 8), 1.5f, 0.5f), glowPaint(withAlpha(s.spark, heat), 1));
        }
    });
}

// Blood splashes, drawn bright: the game darkens them with its tint.
Image printFrame(int i) {
    const Style& s = style();
    return renderFrame(56, 56, [&](Canvas& c) {
        c.translate(28, 28);
        // The seed includes i because these are separate splashes, not steps of one motion.
        // Nothing else here depends on i, so a fixed seed would give six identical images.
        Rng rng(1000 + i);
        Paint blood = flatPaint(withAlpha(scaled(s.blood, 1.6f), 0.9f));
        blood.noise = 0.2f;
        c.fill(Shape::ellipse({0, 0}, rng.range(9, 14), rng.range(8, 12)), blood);
        int drops = 5 + rng.below(5);
        for (int k = 0; k < drops; ++k) {
            Vec d = heading(rng.range(0, 360));
            float dist = rng.range(8, 24);
            // Drops shrink with distance: the factor is 0.8 at 8 pixels and 0.4 at 24, so the
            // radius stays positive.
            float r = rng.range(1.5f, 4.5f) * (1.0f - dist / 40);
            c.fill(Shape::capsule(d * (dist * 0.4f), d * dist, r * 0.7f, r), blood);
        }
    });
}

// The werewolf's landing mark: a red target that turns and throbs.
Image stunFrame(int i, int count) {
    const Style& s = style();
    // The full count is passed, unlike the one-shot effects with count - 1. Phase 1 would look the
    // same as phase 0 (a whole turn, two whole throbs), so a frame for it would repeat the first
    // one.
    float t = cycle(i, count);
    return renderFrame(100, 100, [&](Canvas& c) {
        c.translate(50, 50);
        float throb = 0.5f + 0.5f * std::sin(t * kTau * 2);
        Paint red = flatPaint(withAlpha(s.uiWarning, 0.55f + 0.35f * throb));
        c.fill(Shape::circle({0, 0}, 44), flatPaint(withAlpha(s.uiWarning, 0.12f + 0.1f * throb)));
        c.fill(Shape::ring({0, 0}, 42, 3.5f), red);
        // The inner ring swells from radius 24 to 30, where it meets the tips of the four pointers
        // below.
        c.fill(Shape::ring({0, 0}, 24 + 6 * throb, 2.5f), red);
        c.rotate(t * 360);
        for (int k = 0; k < 4; ++k) {
            c.save();
            c.rotate(k * 90.0f);
            c.fill(Shape::polygon({{0, -30}, {-6, -44}, {6, -44}}), red);
            c.restore();
        }
    });
}

Image golemRock() {
    const Style& s = style();
    return renderFrame(44, 44, [&](Canvas& c) {
        c.translate(22, 22);
        // The corners all lie 17 to 19 pixels from the middle, so the rock looks roughly round and
        // stays inside the 44 pixel image at any rotation.
        c.fill(Shape::polygon({{-16, -6}, {-8, -17}, {9, -15}, {17, -3}, {12, 13}, {-4, 17}, {-15, 9}}), bodyPaint(s.golemStone, 0.35f));
        c.fill(Shape::capsule({-6, -4}, {5, 6}, 1.2f, 0.6f), glowPaint(s.golemCrack, 1.5f));
    });
}

// Rock impact: a dust ring with flying chips.
Image stoneRingFrame(int i, int count) {
    const Style& s = style();
    float t = cycle(i, count - 1);
    return renderFrame(96, 96, [&](Canvas& c) {
        c.translate(48, 48);
        Paint dust = flatPaint(withAlpha(s.shockRing, 0.8f * (1.0f - t)));
        dust.softness = 3;
        dust.noise = 0.4f;
        dust.noiseScale = 0.2f;
        // The ring widens from 12 to 42 while its thickness drops from 10 to 2, and the dust's
        // alpha falls to zero by the end.
        c.fill(Shape::ring({0, 0}, 12 + 30 * easeOut(t), 8 * (1.0f - t) + 2), dust);
        Rng rng(66);
        for (int k = 0; k < 8; ++k) {
            Vec d = heading(rng.range(0, 360));
            c.fill(Shape::circle(d * (8 + 36 * easeOut(t)), 3 * (1.0f - t) + 0.5f), bodyPaint(s.golemStone, 0.2f));
        }
    });
}

// Goo: a glob in flight for most of the second, then it splats into the puddle that stays.
Image gooFrame(int i, int count) {
    const Style& s = style();
    float t = cycle(i, count - 1);
    // Zero until t = 0.8, then up to 1 at the last phase. It both picks the branch and sizes the
    // puddle: t = 0.9 gives 0.5, a puddle of 14 by 12.
    float splat = std::clamp((t - 0.8f) / 0.2f, 0.0f, 1.0f);
    return renderFrame(64, 64, [&](Canvas& c) {
        c.translate(32, 32);
        Paint goo = bodyPaint(s.goo, 0.1f);
        goo.outline = s.gooDark;
        if (splat <= 0) {
            float wobble = std::sin(t * kTau * 3);
            // Dividing by 0.8 fits the whole rise and fall into the flight, so the glob is back at
            // ground level when the splat begins.
            float lift = pulse(t / 0.8f);
            c.fill(Shape::ellipse({4 + 6 * lift, 5 + 6 * lift}, 7, 5), flatPaint(withAlpha(s.outline, 0.3f)));
            c.scale(1.0f + 0.5f * lift);
            // What the wobble adds to the width it takes from the height, so the glob jiggles
            // without seeming to change volume.
            c.fill(Shape::ellipse({0, 0}, 7 + wobble, 8 - wobble), goo);
            c.fill(Shape::ellipse({0, 6}, 3, 4), goo);
            c.fill(Shape::circle({-2, -3}, 2), flatPaint(withAlpha(s.uiText, 0.6f)));
        } else {
            Rng rng(88);
            Paint puddle = goo;
            puddle.fill.a = 0.9f;
            c.fill(Shape::ellipse({0, 0}, 8 + 12 * splat, 7 + 10 * splat), puddle);
            for (int k = 0; k < 7; ++k) {
                Vec d = heading(rng.range(0, 360));
                c.fill(Shape::circle(d * (10 + 12 * splat), (2 + rng.range(0, 3)) * splat), puddle);
            }
            c.fill(Shape::ellipse({-4, -4}, 4 * splat, 2.5f * splat), flatPaint(withAlpha(s.uiText, 0.45f)));
        }
    });
}

// Anchor (0.5, 8/11): the node sits at the rocket's body, the flame trails below.
const Vec kRocketAnchor{0.5f, 0.72727275f};

Image rocketFrame(int i) {
    const Style& s = style();
    return renderFrame(22, 44, [&](Canvas& c) {
        // The origin lies 12 pixels from the nose end, leaving 32 of the 44 for the flame side.
        // That 32/44 is the 8/11 in kRocketAnchor, so change both together.
        c.translate(11, 12);
        float flicker = 0.75f + 0.25f * std::sin(i * 2.1f);
        // The flame goes first so that the fins and body cover its root. At full flicker it ends
        // at 10 + 18 + 1 = 29, inside the 32 pixels available.
        c.fill(Shape::capsule({0, 10}, {0, 10 + 18 * flicker}, 4.5f, 1), glowPaint(withAlpha(s.fireMid, 0.9f), 2));
        c.fill(Shape::capsule({0, 10}, {0, 10 + 9 * flicker}, 2.5f, 1), glowPaint(s.fireCore, 1.5f));
        c.fill(Shape::polygon({{-6, 10}, {-3, 4}, {3, 4}, {6, 10}}), bodyPaint(s.heroGun, 0));
        c.fill(Shape::capsule({0, -8}, {0, 8}, 3.5f, 3.5f), bodyPaint(rgb(110, 130, 80), 0));
        c.fill(Shape::capsule({0, -11}, {0, -7}, 1.5f, 3.5f), bodyPaint(s.uiWarning, 0));
    });
}

Image laserBolt(Color colour, int width, int height) {
    return renderFrame(width, height, [&](Canvas& c) {
        c.translate(width * 0.5f, height * 0.5f);
        Paint glow = flatPaint(withAlpha(colour, 0.75f));
        glow.softness = 3;
        // Three capsules are stacked from wide and soft to narrow and bright. The round caps add
        // to the length: at 14 by 36 the glow reaches 12.96 + 5.04 = 18, exactly half the height,
        // so a wider bolt needs a taller image.
        c.fill(Shape::capsule({0, -height * 0.36f}, {0, height * 0.36f}, width * 0.36f, width * 0.36f), glow);
        c.fill(Shape::capsule({0, -height * 0.34f}, {0, height * 0.34f}, width * 0.22f, width * 0.22f), flatPaint(scaled(colour, 1.3f)));
        c.fill(Shape::capsule({0, -height * 0.3f}, {0, height * 0.3f}, width * 0.08f, width * 0.08f), flatPaint(style().frostCore));
    });
}

// The beam is drawn from its foot (anchor (0.5, 0)) straight up.
Image beam() {
    const Style& s = style();
    return renderFrame(36, kBeamLength, [&](Canvas& c) {
        c.translate(18, 0);
        Paint glow = flatPaint(withAlpha(s.laserCyan, 0.5f));
        glow.softness = 6;
        // The far ends are tied to kBeamLength, and each cap passes the image edge (414 + 13, 416
        // + 6, 418 + 2.2 against 420), so the beam runs right to the end of the image.
        c.fill(Shape::capsule({0, 8}, {0, kBeamLength - 6.0f}, 13, 13), glow);
        c.fill(Shape::capsule({0, 6}, {0, kBeamLength - 4.0f}, 6, 6), flatPaint(s.laserCyan));
        c.fill(Shape::capsule({0, 4}, {0, kBeamLength - 2.0f}, 2.2f, 2.2f), flatPaint(s.frostCore));
    });
}

// Streak textures run across the streak's width: light core, saturated body, a dark rim so the trail
// also reads on snow and sand.
// Across the width: a hot core, the bullet's colour, a dark edge (bright floors) and a soft fall-off.
Image streak(Color colour) {
    constexpr float kCore = 0.2f, kFade = 0.9f;
    const float rimStart = kFade - style().streakRim;
    const Color edge = mix(scaled(colour, 0.3f), style().outline, 0.3f);
    Image image(32, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // u is the distance from the centre line, taken at the pixel's middle so that left and
            // right mirror each other: columns 15 and 16 give 0.03, columns 0 and 31 give 0.97. y
            // plays no part, so all rows are alike.
            float u = std::fabs((x + 0.5f) / 16.0f - 1.0f);
            // The core blend arrives at the plain colour exactly at kCore, so no step shows. The
            // rim needs 0.12 beyond rimStart to reach the full edge colour; a streakRim below that
            // lets the fade begin first.
            Color c = u < kCore ? mix(style().fireCore, colour, u / kCore)
                      : u < rimStart ? colour
                                     : mix(colour, edge, std::clamp((u - rimStart) / 0.12f, 0.0f, 1.0f));
            // Only the two outer columns on each side fade, to about 0.94 and 0.31 alpha.
            float alpha = u < kFade ? 1.0f : std::clamp((1.0f - u) / (1.0f - kFade), 0.0f, 1.0f);
            image.blend(x, y, c, alpha);
        }
    }
    return image;
}

// Calls make with a zero-based index and the run's count, while the file name counts from
// run.first. Makers that need no count are wrapped in a lambda that drops it. The anchor applies
// to every frame of the run.
template <typename Make>
void addRun(Atlas& atlas, const FrameRun& run, Make make, std::optional<Vec> anchor = std::nullopt) {
    for (int i = 0; i < run.count; ++i) atlas.add(frameName(run.format, run.first + i), make(i, run.count), anchor);
}

}  // namespace

// Each atlas is filled completely before its write. An atlas may mix unrelated effects: the stun
// atlas also carries the golem's rock and its impact ring, so its name doesn't tell all it holds.
void makeEffects(Output& out, const Tables&) {
    const Style& s = style();
    Atlas hit("hit");
    addRun(hit, kHit, [](int i, int) { return hitFrame(i); });
    hit.add("tCrit.png", critLabel(false));
    hit.add("tCrit_en.png", critLabel(true));
    addRun(hit, kGrenade, grenadeFrame);
    addRun(hit, kBomb, bombFrame);
    hit.write(out);

    Atlas prints("prints");
    addRun(prints, kPrint, [](int i, int) { return printFrame(i); });
    prints.write(out);

    Atlas stun("stun");
    addRun(stun, kStun, stunFrame);
    stun.add("golem_rock.png", golemRock());
    addRun(stun, kStoneRing, stoneRingFrame);
    stun.write(out);

    Atlas goo("goo");
    addRun(goo, kGoo, gooFrame);
    goo.write(out);

    Atlas bullet("bullet");
    addRun(bullet, kRocket, [](int i, int) { return rocketFrame(i); }, kRocketAnchor);
    bullet.add("laser-S.png", laserBolt(s.laserCyan, 14, 36));
    bullet.add("laser-Red.png", laserBolt(s.laserRed, 16, 40));
    // Anchored at the foot instead of the middle, so the beam extends from the point where it is
    // placed.
    bullet.add("flashLine.png", beam(), Vec{0.5f, 0.0f});
    bullet.write(out);

    out.writePng("ui2/bulletYellow.png", streak(s.bulletYellow));
    out.writePng("ui2/bulletBlue.png", streak(s.bulletBlue));
    out.writePng("ui2/bulletGreen.png", streak(s.bulletGreen));
    out.writePng("ui2/bulletFire.png", streak(s.bulletFire));
}

}  // namespace artgen
