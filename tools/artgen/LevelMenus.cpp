// The pictures of the screens around a battle: level select, preparation and result.
#include <cmath>
#include <vector>

#include "Families.h"
#include "Icons.h"
#include "Noise.h"
#include "Style.h"

namespace artgen {
namespace {

// Paints seven menu pictures from shapes and colours in code. makeLevelMenus is the entry point:
// it calls one builder per picture and writes each returned Image to its own PNG under ui2. The
// builders share no state beyond the colours read from style(), so they can run in any order.
// Within a builder the order of fills matters, because later shapes cover earlier ones.
std::vector<Vec> starPoints(float outer, float inner) {
    std::vector<Vec> star;
    // Ten corners, 36 degrees apart, make five tips: even i lies on the outer radius, odd i on the
    // inner one.
    for (int i = 0; i < 10; ++i) star.push_back(heading(i * 36.0f) * (i % 2 ? inner : outer));
    return star;
}

// A dark street at night under a red sky, with a row of ruined houses: behind every menu.
Image backdrop() {
    const Style& s = style();
    const int width = 640, height = 400;
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        float t = static_cast<float>(y) / height;
        // The factor 1.6 ends the red early: t * 1.6 reaches 1 at row 250 of 400, and min holds
        // the dark colour from there down.
        Color sky = mix(rgb(70, 22, 26), rgb(16, 20, 28), std::min(1.0f, t * 1.6f));
        for (int x = 0; x < width; ++x) {
            float grain = fractalNoise(x * 0.02f, y * 0.02f, 77, 3) * 0.12f;
            image.blend(x, y, scaled(sky, 0.9f + grain), 1);
        }
    }
    Canvas c(image);
    Paint houses = flatPaint(rgb(10, 12, 16));
    // The fixed seed keeps the street the same from run to run. Houses, roofs, windows and gaps
    // draw from this one sequence, so adding or moving a draw changes everything after it.
    Rng random(2026);
    float x = 0;
    while (x < width) {
        float w = random.range(40, 90), h = random.range(60, 150);
        c.fill(Shape::box({x + w / 2, height - 60 - h / 2}, {w / 2, h / 2}, 2), houses);
        // The roof overhangs the walls by 4 on both sides and peaks 10 to 40 above them.
        c.fill(Shape::polygon({{x - 4, height - 60 - h}, {x + w / 2, height - 60 - h - random.range(10, 40)}, {x + w + 4, height - 60 - h}}),
               houses);
        for (int window = 0; window < 3; ++window) {
            // The draw is taken for dark windows too, so each house uses up three numbers here
            // however many are lit.
            if (random.uniform() < 0.5f) continue;
            Paint light = glowPaint(withAlpha(s.gold, 0.5f), 2);
            c.fill(Shape::box({x + w * (0.25f + 0.25f * window), height - 60 - h * 0.6f}, {4, 5}, 1), light);
        }
        x += w + random.range(0, 12);
    }
    // Spans rows 340 to 400 and meets the houses, whose walls end at height - 60 = 340.
    c.fill(Shape::box({width / 2.0f, height - 30.0f}, {width / 2.0f, 30}, 0), flatPaint(rgb(22, 24, 28)));
    c.fill(Shape::circle({width * 0.78f, 70}, 34), glowPaint(withAlpha(rgb(255, 220, 190), 0.6f), 10));
    return image;
}

// A rounded square button for one level.
Image levelButton() {
    const Style& s = style();
    return renderFrame(96, 96, [&](Canvas& c) {
        Paint frame = bodyPaint(s.uiFrame, 0);
        frame.outline = s.outline;
        frame.outlineWidth = 2;
        c.fill(Shape::box({48, 48}, {45, 45}, 16), frame);
        Paint inner = bodyPaint(s.uiAccentDark, 0);
        inner.shade = 0.5f;
        // The face sits 4 above the frame's centre, leaving a rim of 6 at the top (3 to 9) and 14
        // at the bottom (79 to 93), like a raised key.
        c.fill(Shape::box({48, 44}, {37, 35}, 12), inner);
        c.fill(Shape::box({48, 28}, {33, 12}, 8), flatPaint(withAlpha(s.outline, 0.35f)));
    });
}

// The big golden star of the result.
Image settleStar() {
    const Style& s = style();
    return renderFrame(96, 96, [&](Canvas& c) {
        c.translate(48, 50);
        c.fill(Shape::circle({0, 0}, 40), glowPaint(withAlpha(s.gold, 0.45f), 12));
        Paint star = bodyPaint(s.gold, 0);
        star.shade = 0.5f;
        star.outline = s.goldDark;
        star.outlineWidth = 3;
        c.fill(Shape::polygon(starPoints(42, 18)), star);
        // Both stars use the same ten headings, so this pale one lines up with the tips of the
        // golden one beneath.
        c.fill(Shape::polygon(starPoints(22, 9)), flatPaint(withAlpha(rgb(255, 255, 230), 0.35f)));
    });
}

// A wrapped present; opened, its lid lies beside the empty box.
Image giftBox(bool opened) {
    const Style& s = style();
    return renderFrame(96, 96, [&](Canvas& c) {
        Paint box = bodyPaint(opened ? scaled(s.uiWarning, 0.6f) : s.uiWarning, 0);
        box.outline = s.outline;
        box.outlineWidth = 2;
        Paint ribbon = bodyPaint(s.gold, 0);
        ribbon.outline = s.goldDark;
        ribbon.outlineWidth = 1.5f;
        c.fill(Shape::box({48, 62}, {30, 24}, 4), box);
        c.fill(Shape::box({48, 62}, {6, 24}, 1), ribbon);
        if (opened) {
            // The tilt applies to the lid alone; restore brings back image coordinates for the
            // glow at the mouth of the box.
            c.save();
            c.translate(26, 30);
            c.rotate(-35);
            c.fill(Shape::box({0, 0}, {30, 8}, 3), box);
            c.restore();
            c.fill(Shape::circle({48, 46}, 10), glowPaint(withAlpha(s.gold, 0.7f), 6));
            // Leaves the drawing function early, so the closed lid and the bow are left out.
            return;
        }
        // Four wider than the box on each side and overlapping its top edge (38) down to 42, so no
        // gap shows.
        c.fill(Shape::box({48, 34}, {34, 8}, 3), box);
        c.fill(Shape::box({48, 34}, {6, 8}, 1), ribbon);
        c.fill(Shape::ellipse({37, 20}, 11, 7), ribbon);
        c.fill(Shape::ellipse({59, 20}, 11, 7), ribbon);
    });
}

// Rays behind a gift that can be claimed (the level select turns it).
Image giftHalo() {
    const Style& s = style();
    return renderFrame(128, 128, [&](Canvas& c) {
        // The rays must stay centred in the square image, or the halo would wobble when turned
        // about its middle.
        c.translate(64, 64);
        Paint ray = glowPaint(withAlpha(s.gold, 0.45f), 4);
        for (int i = 0; i < 12; ++i) {
            // Each angle is counted from the upright canvas. Without restore the turns would add
            // up: 0, 30, 90, 180 instead of 0, 30, 60, 90.
            c.save();
            c.rotate(i * 30.0f);
            c.fill(Shape::polygon({{-6, 0}, {0, -60}, {6, 0}}), ray);
            c.restore();
        }
        c.fill(Shape::circle({0, 0}, 30), glowPaint(withAlpha(s.gold, 0.5f), 12));
    });
}

// The hero standing guard, shown where the star goals of a level would be.
Image portrait() {
    const Style& s = style();
    return renderFrame(200, 250, [&](Canvas& c) {
        c.fill(Shape::circle({100, 120}, 90), glowPaint(withAlpha(s.heroArmour, 0.35f), 20));
        Paint armour = bodyPaint(s.heroArmour);
        armour.outline = s.outline;
        armour.outlineWidth = 2.5f;
        Paint skin = bodyPaint(s.heroSkin);
        skin.outline = s.outline;
        skin.outlineWidth = 2;
        Paint helmet = bodyPaint(s.heroHelmet);
        helmet.outline = s.outline;
        helmet.outlineWidth = 2.5f;
        Paint gun = bodyPaint(s.heroGunMetal, 0);
        gun.outline = s.outline;
        gun.outlineWidth = 2;
        // Painted from back to front: legs, torso, head, helmet over the top of the head, arms,
        // and last the gun across the hands.
        c.fill(Shape::capsule({80, 170}, {76, 236}, 14, 12), armour);
        c.fill(Shape::capsule({120, 170}, {124, 236}, 14, 12), armour);
        c.fill(Shape::box({100, 140}, {42, 48}, 14), armour);
        c.fill(Shape::box({100, 140}, {10, 44}, 3), bodyPaint(s.heroTrim));
        c.fill(Shape::circle({100, 70}, 28), skin);
        c.fill(Shape::ellipse({100, 56}, 32, 20), helmet);
        c.fill(Shape::capsule({62, 112}, {112, 150}, 10, 9), armour);
        c.fill(Shape::capsule({138, 112}, {118, 150}, 10, 9), armour);
        c.save();
        c.translate(100, 150);
        // Turns the gun about its own middle, since drawGunSide centres it on the origin.
        c.rotate(-62);
        drawGunSide(c, GunFamily::Rifle, 150, 3);
        c.restore();
    });
}

}  // namespace

// The tables go unread, so these pictures depend only on the code and the style.
void makeLevelMenus(Output& out, const Tables&) {
    out.writePng("ui2/Menu_Backdrop.png", backdrop());
    out.writePng("ui2/Level_Button.png", levelButton());
    out.writePng("ui2/Settle_Star.png", settleStar());
    out.writePng("ui2/Gift_Box.png", giftBox(false));
    out.writePng("ui2/Gift_Open.png", giftBox(true));
    out.writePng("ui2/Gift_Halo.png", giftHalo());
    out.writePng("ui2/Ready_Portrait.png", portrait());
}

}  // namespace artgen
