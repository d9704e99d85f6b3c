// The title scenes and the main menu: mode buttons with their locked looks, the information panel,
// round door buttons, marks, the menu's hero, the backgrounds and the splash.
#include <cmath>
#include <cstdio>

#include "Icons.h"
#include "MenuAtlas.h"
#include "Noise.h"
#include "Style.h"

namespace artgen {

namespace {

// Draws the title and main menu art and delivers it in two ways. Buttons, panels, marks and hero
// frames go into the shared Atlas under their frame names, while the two backgrounds, the splash
// and the hero's animation text are written as files through Output. The helpers each return a
// finished Image, and drawMainMenuFrames calls them all. That function is not called directly
// here: the object at the end of the file hands it to MenuFrames.
constexpr int kBackgroundWidth = 1066;  // covers 16:9 at full height and 4:3 at full width
constexpr int kBackgroundHeight = 640;
// Sets both the number of frames drawn and the period of the sine in menuHero, so the breathing
// still closes its loop if this changes.
constexpr int kHeroFrames = 8;

// Stacks three boxes: the frame over the whole area, the fill inset by `border`, and a faint
// highlight in the upper half. A translucent fill therefore lies over the frame colour, not over
// empty pixels. `border` must stay well below half the smaller side, or the inner boxes get no
// size.
Image roundedPanel(int width, int height, Color fill, Color frame, float radius, float border) {
    return renderFrame(width, height, [&](Canvas& c) {
        Vec centre{width * 0.5f, height * 0.5f};
        // The 1.5 left free on each side makes room for the outline of 1.2.
        Vec half{width * 0.5f - 1.5f, height * 0.5f - 1.5f};
        Paint outer = bodyPaint(frame, 0);
        outer.shade = 0.3f;
        outer.outlineWidth = 1.2f;
        c.fill(Shape::box(centre, half, radius), outer);
        Paint inner = flatPaint(fill);
        inner.shade = 0.15f;
        // Taking the border off the radius keeps the inner corners parallel to the outer ones:
        // radius 18 with border 6 gives 12. The floor of 1 covers borders as wide as the radius.
        c.fill(Shape::box(centre, {half.x - border, half.y - border}, std::max(1.0f, radius - border)), inner);
        c.fill(Shape::box({centre.x, centre.y - half.y * 0.55f}, {half.x - border - 2, half.y * 0.3f}, std::max(1.0f, radius - border)),
               flatPaint(withAlpha(style().uiText, 0.10f)));
    });
}

// Weights the channels by perceived brightness, then darkens, with blue kept a little higher for a
// cold tint. On a 0 to 255 scale (230, 190, 20) has luma 183.3 and becomes about (128, 128, 137).
// Alpha is unchanged.
Color grey(Color c) {
    float luma = c.r * 0.3f + c.g * 0.59f + c.b * 0.11f;
    return {luma * 0.7f, luma * 0.7f, luma * 0.75f, c.a};
}

// One mode button in one state. `frame` is the name it gets in the atlas; a mode that can be
// locked has two entries with the same base and glyph.
struct ModeLook {
    const char* frame;
    Color base;
    Glyph glyph;
    bool locked;
};

// 180 x 140: a picture above and a dark strip at the bottom where the title and subtitle sit.
Image modeButton(const ModeLook& look) {
    // Greyed before anything is drawn, so panel, frame and halo all lose their colour together.
    // The glyph takes no colour from here and looks the same in both states.
    Color base = look.locked ? grey(look.base) : look.base;
    Image image = roundedPanel(180, 140, scaled(base, 0.55f), scaled(base, 1.1f), 18, 6);
    Canvas c(image);
    // Starts at row 88, just below the glyph, whose 62 square around row 52 ends at 83.
    c.fill(Shape::box({90, 112}, {80, 24}, 8), flatPaint(rgb(10, 12, 18, 0.78f)));
    c.save();
    c.translate(90, 52);
    Paint halo = glowPaint(withAlpha(scaled(base, 1.4f), 0.5f), 10);
    c.fill(Shape::circle({0, 0}, 34), halo);
    drawGlyph(c, look.glyph, 62);
    c.restore();
    if (look.locked) {
        c.save();
        // The lock covers columns 133 to 167, clear of the mode glyph, which ends at 121.
        c.translate(150, 28);
        drawGlyph(c, Glyph::Lock, 34);
        c.restore();
    }
    return image;
}

Image roundDoor(Glyph glyph, Color colour) {
    return renderFrame(72, 72, [&](Canvas& c) {
        c.translate(36, 36);
        Paint disc = bodyPaint(colour, 0);
        disc.shade = 0.45f;
        disc.outlineWidth = 2;
        c.fill(Shape::circle({0, 0}, 33), disc);
        c.fill(Shape::ring({0, 0}, 28, 2), flatPaint(withAlpha(style().uiText, 0.35f)));
        // Even the corners of a 38 square lie about 27 from the centre, so the glyph stays within
        // the ring of radius 28.
        drawGlyph(c, glyph, 38);
    });
}

Image redMark() {
    return renderFrame(20, 20, [](Canvas& c) {
        Paint p = bodyPaint(rgb(230, 30, 30), 0);
        p.outlineWidth = 1.5f;
        c.fill(Shape::circle({10, 10}, 8), p);
        c.fill(Shape::circle({8, 7}, 2.5f), flatPaint(rgb(255, 200, 200, 0.8f)));
    });
}

// Rays that turn behind the online button once a reward is due.
Image shine() {
    return renderFrame(96, 96, [](Canvas& c) {
        c.translate(48, 48);
        for (int ray = 0; ray < 12; ++ray) {
            c.save();
            c.rotate(ray * 30.0f);
            // Rays start 8 from the centre and reach 46 of the 48 available. The disc drawn
            // afterwards, radius 16, hides their blunt roots.
            c.fill(Shape::polygon({{-5, -8}, {0, -46}, {5, -8}}), glowPaint(rgb(255, 230, 120, 0.75f), 2));
            c.restore();
        }
        c.fill(Shape::circle({0, 0}, 16), glowPaint(rgb(255, 240, 170, 0.7f), 8));
    });
}

Image pencil() {
    return renderFrame(36, 36, [](Canvas& c) {
        Paint disc = bodyPaint(style().uiAccent, 0);
        disc.outlineWidth = 1.5f;
        c.fill(Shape::circle({18, 18}, 16), disc);
        // The disc above is placed in image coordinates; from here the origin is its centre, so
        // the pencil turns about the middle of the disc.
        c.translate(18, 18);
        c.rotate(45);
        Paint wood = bodyPaint(rgb(250, 230, 160), 0);
        wood.outlineWidth = 1.2f;
        c.fill(Shape::box({0, -2}, {3.5f, 9}, 1), wood);
        // The tip begins at 7, where the wood ends, and reaches 13, inside the disc's radius of 16
        // at any angle.
        c.fill(Shape::polygon({{-3.5f, 7}, {0, 13}, {3.5f, 7}}), bodyPaint(rgb(60, 50, 40), 0));
    });
}

Image expBar() {
    return renderFrame(190, 14, [](Canvas& c) {
        Paint bar = bodyPaint(rgb(90, 220, 90), 0);
        bar.shade = 0.5f;
        bar.outlineWidth = 1;
        // Drawn at full length, with 1 left free around it for the outline.
        c.fill(Shape::box({95, 7}, {94, 6}, 5), bar);
    });
}

Image stand() {
    return renderFrame(200, 50, [](Canvas& c) {
        c.fill(Shape::ellipse({100, 25}, 96, 22), glowPaint(rgb(255, 160, 40, 0.35f), 10));
        // Smaller than the glow beneath, so an orange rim stays visible around the shadow.
        c.fill(Shape::ellipse({100, 25}, 70, 14), flatPaint(rgb(0, 0, 0, 0.55f)));
    });
}

// The menu's hero, seen from the front, breathing: frame `index` of kHeroFrames.
Image menuHero(int index) {
    const Style& s = style();
    // One full sine over the frames: 0 at index 0, 2 at index 2, 0 at 4 and -2 at 6. Index 8 would
    // equal index 0, so the loop has no jump.
    float bob = std::sin(index * 2 * 3.14159265f / kHeroFrames) * 2.0f;
    return renderFrame(120, 180, [&](Canvas& c) {
        // Puts the origin at the soles, so body heights are negative y.
        c.translate(60, 176);
        c.fill(Shape::capsule({-14, -8}, {-12, -62}, 9, 10), bodyPaint(scaled(s.heroArmour, 0.6f), 0));
        c.fill(Shape::capsule({14, -8}, {12, -62}, 9, 10), bodyPaint(scaled(s.heroArmour, 0.6f), 0));
        c.fill(Shape::box({-14, -6}, {11, 6}, 3), bodyPaint(rgb(50, 40, 35), 0));
        c.fill(Shape::box({14, -6}, {11, 6}, 3), bodyPaint(rgb(50, 40, 35), 0));
        // Comes after the legs and boots, so the feet stay planted while everything below moves.
        // The torso ends at -58 and the legs reach above -62, so a shift of 2 opens no gap at the
        // hips.
        c.translate(0, bob);
        c.fill(Shape::box({0, -92}, {27, 34}, 10), bodyPaint(s.heroArmour));
        c.fill(Shape::box({0, -70}, {27, 4}, 2), bodyPaint(s.heroTrim, 0));
        c.fill(Shape::capsule({-28, -118}, {-24, -78}, 8, 7), bodyPaint(s.heroArmour));
        c.fill(Shape::capsule({28, -118}, {30, -84}, 8, 7), bodyPaint(s.heroArmour));
        // The rifle held across the chest.
        c.fill(Shape::box({4, -96}, {40, 5}, 2), bodyPaint(s.heroGun, 0));
        c.fill(Shape::box({-30, -92}, {10, 7}, 2), bodyPaint(scaled(s.heroGun, 1.4f), 0));
        // The hands come after the rifle so that they close over it.
        c.fill(Shape::circle({-24, -80}, 7), bodyPaint(s.heroSkin, 0));
        c.fill(Shape::circle({30, -86}, 7), bodyPaint(s.heroSkin, 0));
        c.fill(Shape::circle({0, -144}, 17), bodyPaint(s.heroSkin));
        c.fill(Shape::box({0, -156}, {19, 9}, 7), bodyPaint(s.heroHelmet));
        c.fill(Shape::box({0, -142}, {11, 2.5f}, 1), flatPaint(rgb(30, 30, 40)));
    });
}

// A sky from `top` to `bottom`, a moon or a glow, and a ragged line of rooftops or a horde.
Image backdrop(Color top, Color bottom, Color glow, Color skyline, bool horde) {
    Image image(kBackgroundWidth, kBackgroundHeight);
    for (int y = 0; y < kBackgroundHeight; ++y) {
        // Blended at full strength over the new image, row by row; everything else is painted on
        // top of this.
        Color row = mix(top, bottom, float(y) / kBackgroundHeight);
        for (int x = 0; x < kBackgroundWidth; ++x) image.blend(x, y, row, 1);
    }
    Canvas c(image);
    // Low and dim, so white labels never stand on it.
    c.fill(Shape::circle({kBackgroundWidth * 0.5f, 250}, 110), glowPaint(withAlpha(glow, 0.25f), 60));
    c.fill(Shape::circle({kBackgroundWidth * 0.5f, 250}, 40), glowPaint(withAlpha(glow, 0.45f), 6));
    Paint dark = flatPaint(skyline);
    dark.shade = 0;
    float x = -20;
    // Sizes come from the block number, not from a random source, so every call gives the same
    // skyline whatever its colours. Block 0 is 50 by 120 and starts at -20; block 1 is 87 by 173
    // and starts at 34. Starting left of the image and running past its right edge leaves no bare
    // border.
    for (int block = 0; x < kBackgroundWidth + 40; ++block) {
        float width = 50 + float((block * 37) % 60);
        float height = 120 + float((block * 53) % 150);
        c.fill(Shape::box({x + width / 2, kBackgroundHeight - height / 2}, {width / 2, height / 2}, 2), dark);
        // Lights one or two of four places on a diagonal: block 0 has windows 0 and 3, block 1
        // only window 2. The last place ends 47 across and 82 down, so it fits even the smallest
        // block, 50 by 120.
        for (int window = 0; window < 4; ++window)
            if ((block + window) % 3 == 0)
                c.fill(Shape::box({x + 14 + window * 10.0f, kBackgroundHeight - height + 24 + window * 18.0f}, {3, 4}, 1),
                       flatPaint(withAlpha(glow, 0.6f)));
        x += width + 4;
    }
    if (horde) {
        // Heads and raised arms along the bottom edge.
        Paint crowd = flatPaint(scaled(skyline, 0.5f));
        crowd.shade = 0;
        // Forty figures at a step of 28 reach column 1092, past the right edge. The remainders
        // shift them by up to 12 sideways and 29 upwards, so the row looks uneven but is the same
        // each time.
        for (int i = 0; i < 40; ++i) {
            float cx = i * 28.0f + float((i * 17) % 13);
            float cy = kBackgroundHeight - 40 - float((i * 29) % 30);
            c.fill(Shape::circle({cx, cy}, 12), crowd);
            // Runs 10 past the bottom edge, so the body's rounded end is never seen.
            c.fill(Shape::capsule({cx, cy + 8}, {cx, kBackgroundHeight + 10.0f}, 14, 18), crowd);
            if (i % 3 == 0) c.fill(Shape::capsule({cx + 8, cy}, {cx + 18, cy - 40}, 4, 3), crowd);
        }
    }
    return image;
}

// The emblem of the splash and the title: a flame in a ring between two crossed rifles.
Image splash() {
    const Style& s = style();
    return renderFrame(800, 400, [&](Canvas& c) {
        c.translate(400, 200);
        // The two passes are mirror images: the angle changes sign, and so does the side of the
        // stock, which puts both stocks at the same height.
        for (int side : {-1, 1}) {
            c.save();
            c.rotate(side * 30.0f);
            c.fill(Shape::box({0, 0}, {260, 14}, 4), bodyPaint(s.heroGun, 0));
            c.fill(Shape::box({side * -200.0f, 8}, {50, 20}, 6), bodyPaint(rgb(110, 70, 40), 0));
            c.restore();
        }
        Paint ring = bodyPaint(s.uiAccentDark, 0);
        ring.outlineWidth = 4;
        // Covers the crossing of the rifles, leaving only their outer ends in view. The dark disc
        // of 126 on top turns this one into a ring 24 wide.
        c.fill(Shape::circle({0, 0}, 150), ring);
        c.fill(Shape::circle({0, 0}, 126), flatPaint(rgb(30, 14, 10)));
        // Three nested shapes, from the edge colour to the core, each drawn over the last. The
        // outer points lie at most 110 from the centre, inside the dark disc.
        c.fill(Shape::polygon({{0, -110}, {50, -20}, {70, 40}, {40, 100}, {-40, 100}, {-70, 40}, {-50, -20}}),
               glowPaint(s.fireEdge, 8));
        c.fill(Shape::polygon({{0, -60}, {32, 10}, {30, 70}, {-30, 70}, {-32, 10}}), glowPaint(s.fireMid, 6));
        c.fill(Shape::ellipse({0, 50}, 20, 30), glowPaint(s.fireCore, 6));
    });
}

// Adds every menu frame to the atlas and writes the files that stay outside it. The tables are not
// read.
void drawMainMenuFrames(Atlas& atlas, Output& out, const Tables&) {
    const Style& s = style();
    // Modes 02 and 03 have an open and a locked picture; mode 01 has only the open one. Keep base
    // and glyph equal within a pair, as only `locked` should tell them apart.
    const ModeLook modes[] = {
        {"MainUI_Mode01_Btn_Up.png", rgb(40, 150, 230), Glyph::Burst, false},
        {"MainUI_Mode02_Btn_Up.png", rgb(230, 190, 20), Glyph::Clock, false},
        {"MainUI_Mode02_Btn_None.png", rgb(230, 190, 20), Glyph::Clock, true},
        {"MainUI_Mode03_Btn_Up.png", rgb(230, 70, 20), Glyph::Star, false},
        {"MainUI_Mode03_Btn_None.png", rgb(230, 70, 20), Glyph::Star, true},
    };
    for (const ModeLook& mode : modes) atlas.add(mode.frame, modeButton(mode));
    struct Door {
        const char* frame;
        Glyph glyph;
        Color colour;
    };
    const Door doors[] = {
        {"MainUI_Btn_Armory.png", Glyph::Bullet, rgb(90, 110, 140)},  {"MainUI_Btn_Lucky.png", Glyph::Gift, rgb(200, 60, 160)},
        {"MainUI_Btn_Mission.png", Glyph::Check, rgb(60, 160, 90)},    {"MainUI_Btn_Achievement.png", Glyph::Star, rgb(200, 150, 30)},
        {"MainUI_Btn_Online.png", Glyph::Clock, rgb(40, 140, 200)},    {"MainUI_Btn_Daily.png", Glyph::Coin, rgb(220, 120, 40)},
        {"MainUI_Btn_About.png", Glyph::Help, rgb(110, 110, 130)},
    };
    for (const Door& door : doors) atlas.add(door.frame, roundDoor(door.glyph, door.colour));
    atlas.add("MainUI_Btn_Plus.png", renderFrame(32, 32, [&](Canvas& c) {
                  Paint disc = bodyPaint(s.uiGood, 0);
                  disc.outlineWidth = 1.5f;
                  c.fill(Shape::circle({16, 16}, 14), disc);
                  c.translate(16, 16);
                  drawGlyph(c, Glyph::Plus, 18);
              }));
    atlas.add("MainUI_Btn_Name.png", pencil());
    atlas.add("MainUI_Btn_Expert.png", roundedPanel(180, 56, rgb(110, 50, 170), rgb(190, 120, 255), 14, 4));
    atlas.add("MainUI_Info_Bg.png", roundedPanel(300, 96, s.uiPanelDark, s.uiFrame, 14, 4));
    atlas.add("MainUI_Gold_Bg.png", roundedPanel(300, 36, rgb(15, 18, 26, 0.85f), s.uiFrame, 16, 2));
    atlas.add("MainUI_Exp_Bar.png", expBar());
    atlas.add("MainUI_Red.png", redMark());
    atlas.add("MainUI_Shine.png", shine());
    atlas.add("MainUI_Stand.png", stand());
    // The menu hero's breathing, and the animation file that plays it (docs/animation-format.md).
    std::string heroAnimation = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<armature name=\"HeroAni\">\n"
                                "  <movement name=\"stand\" delay=\"0.15\" loop=\"true\">\n";
    // The same `name` goes to the atlas and into the animation text, so the two cannot drift
    // apart. Frames are listed in drawing order, which the breathing curve relies on.
    for (int i = 0; i < kHeroFrames; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "MainUI_Hero_%02d.png", i);
        atlas.add(name, menuHero(i), Vec{0.5f, 0.0f});
        heroAnimation += std::string("    <frame name=\"") + name + "\"/>\n";
    }
    // The closing tags are added only here, so the text must be written after the loop. Despite
    // its extension the file holds plain XML.
    out.writeText("plists/HeroAni.csb", heroAnimation + "  </movement>\n</armature>\n");
    out.writePng("ui0/Menu_Bg.png", backdrop(rgb(12, 16, 34), rgb(60, 40, 60), rgb(230, 230, 255), rgb(8, 8, 14), false));
    // The same skyline as the menu's in fiery colours, with the horde in front.
    out.writePng("ui0/Cover_Bg.png", backdrop(rgb(40, 6, 6), rgb(200, 80, 20), rgb(255, 200, 120), rgb(20, 6, 4), true));
    out.writePng("splash.png", splash());
}

// Constructed during static initialisation, which is how the drawing function reaches MenuFrames.
// Nothing else refers to this object, yet removing it would leave drawMainMenuFrames without a
// user.
const MenuFrames registered("main menu", drawMainMenuFrames);

}  // namespace

}  // namespace artgen
