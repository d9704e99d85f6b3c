// The "common" sheet: the hero, its HP ring and shield, the pickups and the on-screen sticks.
#include <cmath>

#include "Families.h"
#include "Icons.h"
#include "Style.h"

namespace artgen {

namespace {

// Anchor (0.45, 0.3): the body sits low and left so the gun, 6 points right of the facing, reaches up.
constexpr int kHeroWidth = 112, kHeroHeight = 144;
// The game shows the body at 0.55; drawn large so the hero is a little bigger than a plain zombie.
constexpr float kHeroDrawScale = 1.45f;
// The rifle lies 6 points right of the facing at the game's scale.
constexpr float kGunX = 6.0f / 0.55f / kHeroDrawScale;
const Vec kHeroAnchor{0.45f, 0.3f};

Image heroBody() {
    const Style& s = style();
    return renderFrame(kHeroWidth, kHeroHeight, [&](Canvas& c) {
        c.translate(kHeroWidth * kHeroAnchor.x, kHeroHeight * (1.0f - kHeroAnchor.y));
        c.scale(kHeroDrawScale);
        // A light halo under the body keeps the hero readable on dark and light floors alike.
        c.fill(Shape::circle({0, -2}, 30), glowPaint(withAlpha(s.heroTrim, 0.22f), 10));
        Paint armour = bodyPaint(s.heroArmour, 0.05f);
        Paint trim = bodyPaint(s.heroTrim, 0);
        Paint skin = bodyPaint(s.heroSkin, 0);
        Paint gun = bodyPaint(s.heroGun, 0.05f);
        Paint metal = bodyPaint(s.heroGunMetal, 0);
        // Backpack, then shoulders.
        c.fill(Shape::box({-2, 12}, {13, 8}, 3), bodyPaint(scaled(s.heroArmour, 0.6f), 0.1f));
        c.fill(Shape::ellipse({0, 0}, 23, 13), armour);
        c.fill(Shape::ellipse({-17, -1}, 7, 8), trim);   // shoulder pads
        c.fill(Shape::ellipse({17, -1}, 7, 8), trim);
        // Arms to the rifle held on the right side.
        c.fill(Shape::capsule({-15, -4}, {kGunX - 5, -28}, 4.5f, 4), armour);
        c.fill(Shape::capsule({16, -3}, {kGunX + 2, -13}, 4.5f, 4), armour);
        // The rifle: stock at the shoulder, long barrel forward.
        c.fill(Shape::box({kGunX, -20}, {4.2f, 15}, 1.5f), gun);
        c.fill(Shape::box({kGunX, -44}, {2.0f, 10}, 1), metal);
        c.fill(Shape::box({kGunX, -28}, {3, 3.5f}, 1), bodyPaint(s.heroTrim, 0));
        c.fill(Shape::circle({kGunX - 5, -28}, 4), skin);   // front hand
        c.fill(Shape::circle({kGunX + 2, -13}, 4), skin);   // trigger hand
        // Helmet with a bright crest so the facing reads from above.
        c.fill(Shape::circle({0, -2}, 12), bodyPaint(s.heroHelmet, 0.05f));
        c.fill(Shape::capsule({0, -12}, {0, 8}, 3, 2.5f), trim);
        c.fill(Shape::ellipse({0, -11}, 7, 2.5f), flatPaint(rgb(40, 50, 70)));   // visor
    });
}

Image hpRing(bool background) {
    const Style& s = style();
    return renderFrame(128, 128, [&](Canvas& c) {
        c.translate(64, 64);
        if (background) {
            c.fill(Shape::ring({0, 0}, 58, 10), flatPaint(withAlpha(s.outline, 0.45f)));
        } else {
            // White: the game colours the ring from green to red.
            Paint ring = flatPaint(s.uiText);
            ring.outline = withAlpha(s.outline, 0.6f);
            ring.outlineWidth = 1.0f;
            c.fill(Shape::ring({0, 0}, 58, 6), ring);
        }
    });
}

Image shield() {
    const Style& s = style();
    return renderFrame(104, 104, [&](Canvas& c) {
        c.translate(52, 52);
        c.fill(Shape::circle({0, 0}, 48), flatPaint(withAlpha(s.bulletBlue, 0.22f)));
        c.fill(Shape::ring({0, 0}, 47, 3.5f), glowPaint(withAlpha(s.frostCore, 0.9f), 2));
        for (int i = 0; i < 6; ++i) {
            Vec d = heading(i * 60.0f + 30);
            c.fill(Shape::capsule(d * 20, heading(i * 60.0f + 90) * 20, 0.8f, 0.8f), flatPaint(withAlpha(s.frostCore, 0.35f)));
        }
        c.fill(Shape::ellipse({-16, -20}, 12, 7), flatPaint(withAlpha(s.uiText, 0.35f)));
    });
}

Image joystickBase() {
    const Style& s = style();
    return renderFrame(150, 150, [&](Canvas& c) {
        c.translate(75, 75);
        c.fill(Shape::circle({0, 0}, 72), flatPaint(withAlpha(s.uiPanelDark, 0.45f)));
        c.fill(Shape::ring({0, 0}, 70, 4), flatPaint(withAlpha(s.uiText, 0.6f)));
        for (int i = 0; i < 4; ++i) {
            c.save();
            c.rotate(i * 90.0f);
            c.fill(Shape::polygon({{0, -62}, {-8, -52}, {8, -52}}), flatPaint(withAlpha(s.uiText, 0.7f)));
            c.restore();
        }
    });
}

Image joystickKnob() {
    const Style& s = style();
    return renderFrame(76, 76, [&](Canvas& c) {
        c.translate(38, 38);
        Paint knob = bodyPaint(rgb(225, 230, 240), 0);
        knob.shade = 0.5f;
        c.fill(Shape::circle({0, 0}, 34), knob);
        c.fill(Shape::ring({0, 0}, 24, 2), flatPaint(withAlpha(s.outline, 0.3f)));
        c.fill(Shape::ellipse({-10, -12}, 10, 6), flatPaint(withAlpha(s.uiText, 0.5f)));
    });
}

// Light grey so the red tint shown while pressed reads clearly.
Image fireButton() {
    const Style& s = style();
    return renderFrame(120, 120, [&](Canvas& c) {
        c.translate(60, 60);
        Paint disc = bodyPaint(rgb(230, 230, 230), 0);
        disc.fill.a = 0.85f;
        c.fill(Shape::circle({0, 0}, 54), disc);
        Paint mark = flatPaint(s.uiWarning);
        c.fill(Shape::ring({0, 0}, 30, 5), mark);
        c.fill(Shape::circle({0, 0}, 6), mark);
        for (int i = 0; i < 4; ++i) {
            Vec d = heading(i * 90.0f);
            c.fill(Shape::capsule(d * 18, d * 44, 2.5f, 2.5f), mark);
        }
    });
}

struct PropLook {
    const char* frame;
    Glyph glyph;
    Color Style::*disc;
};

const PropLook kProps[] = {
    {"Prop_Around.png", Glyph::Burst, &Style::bulletFire},     {"Prop_Hp.png", Glyph::Cross, &Style::uiGood},
    {"Prop_Ice.png", Glyph::Snowflake, &Style::frostEdge},     {"Prop_Nuclear.png", Glyph::Radiation, &Style::uiWarning},
    {"Prop_Shield.png", Glyph::Shield, &Style::heroArmour},    {"Prop_Speed.png", Glyph::Bolt, &Style::laserCyan},
    {"Prop_Vrille.png", Glyph::Spiral, &Style::wyvernWing},    {"Prop_Time.png", Glyph::Clock, &Style::uiAccent},
};

Image goldCoin() {
    return renderFrame(56, 56, [&](Canvas& c) {
        c.translate(28, 28);
        c.fill(Shape::circle({0, 0}, 27), glowPaint(withAlpha(style().gold, 0.5f), 6));
        drawGlyph(c, Glyph::Coin, 44);
    });
}

}  // namespace

Image heroSprite() { return heroBody(); }

void makeHero(Output& out, const Tables&) {
    const Style& s = style();
    Atlas common("common");
    common.add("heroBody2.png", heroBody(), kHeroAnchor);
    common.add("GameUI_Player_Hp_Bg.png", hpRing(true));
    common.add("GameUI_Player_Hp02.png", hpRing(false));
    common.add("Eff_Shield.png", shield());
    for (const auto& p : kProps) common.add(p.frame, pickupImage(p.glyph, 84, s.*(p.disc)));
    common.add("Prop_Gold.png", goldCoin());
    // The sticks are also plain images: layouts and the controls may load them either way.
    struct Stick {
        const char* name;
        Image image;
    };
    const Stick sticks[] = {{"joystick_bg.png", joystickBase()}, {"joystick.png", joystickKnob()}, {"autoShoot.png", fireButton()}};
    for (const auto& stick : sticks) {
        common.add(stick.name, stick.image);
        out.writePng(stick.name, stick.image);
    }
    common.write(out);
}

}  // namespace artgen
