// HUD and dialog art, the gold digits, the enemy HP bar, the minimap sheet, and gun and item icons.
#include <algorithm>
#include <cmath>
#include <set>

#include "Families.h"
#include "Icons.h"
#include "StrokeFont.h"
#include "Style.h"

namespace artgen {

namespace {

// Character images: cells of `cellWidth` x `cellHeight` laid left to right from '.' (46): ". / 0 1 ... 9".
// The '.' cell shows `dotGlyph`: a plus sign for gold ("." + amount reads "+amount"), a colon for the clock.
Image digitStrip(int cellWidth, int cellHeight, Color fill, Color outline, char dotGlyph) {
    // A character's cell is its code minus 46: '7' is 55 and lands in cell 9. Adding or moving a
    // cell breaks that lookup.
    const char cells[12] = {dotGlyph, '/', '0', '1', '2', '3', '4', '5', '6', '7', '8', '9'};
    Image image(cellWidth * 12, cellHeight);
    Canvas c(image);
    Paint paint = bodyPaint(fill, 0);
    paint.outline = outline;
    paint.outlineWidth = 1.6f;
    paint.shade = 0.2f;
    // The stroke grows with the cell but never drops below 2 pixels: 12 wide gives 2.64, 20 wide
    // gives 4.4.
    float stroke = std::max(2.0f, cellWidth * 0.22f);
    for (int i = 0; i < 12; ++i) {
        // The glyph box is inset equally on both sides so that neighbouring digits stay apart. In
        // a 12 pixel cell it starts at 2.82 and is 6.36 wide, which leaves 2.82 on the right as
        // well.
        float x0 = i * cellWidth + stroke * 0.5f + 1.5f;
        drawStrokeGlyph(c, cells[i], {x0, cellHeight * 0.15f}, cellWidth - stroke - 3.0f, cellHeight * 0.7f, stroke, paint);
    }
    return image;
}

// The two images are sized as a pair: the 60 x 6 fill centred on the 64 x 10 background leaves a 2
// pixel rim all round. Change one and the other must follow.
Image enemyBar(bool background) {
    const Style& s = style();
    return background ? renderFrame(64, 10, [&](Canvas& c) {
        Paint p = flatPaint(withAlpha(s.outline, 0.8f));
        c.fill(Shape::box({32, 5}, {31.5f, 4.5f}, 2), p);
    })
                      : renderFrame(60, 6, [&](Canvas& c) {
                            Paint p = bodyPaint(s.uiWarning, 0);
                            p.outlineWidth = 0;
                            p.shade = 0.4f;
                            c.fill(Shape::box({30, 3}, {30, 3}, 1), p);
                        });
}

Image minimapBackground() {
    const Style& s = style();
    return renderFrame(124, 124, [&](Canvas& c) {
        // Moves the origin to the middle of the frame, so every shape below is given relative to
        // the map centre.
        c.translate(62, 62);
        c.fill(Shape::circle({0, 0}, 60), flatPaint(withAlpha(s.uiPanelDark, 0.55f)));
        Paint line = flatPaint(withAlpha(s.uiText, 0.18f));
        c.fill(Shape::ring({0, 0}, 30, 1), line);
        c.fill(Shape::box({0, 0}, {58, 0.5f}, 0), line);
        c.fill(Shape::box({0, 0}, {0.5f, 58}, 0), line);
        // Drawn last so that the frame lies over the cross lines, which run out to 58 from the
        // centre.
        c.fill(Shape::ring({0, 0}, 59, 2.5f), flatPaint(withAlpha(s.uiFrame, 0.9f)));
    });
}

// Kind 0 is the player, 1 an enemy, and every other value falls through to the spawner's square.
// Shape differs as well as colour, so the marks can be told apart by either.
Image minimapDot(int kind) {
    const Style& s = style();
    return renderFrame(14, 14, [&](Canvas& c) {
        c.translate(7, 7);
        Paint p = bodyPaint(kind == 0 ? s.heroTrim : kind == 1 ? s.uiWarning : s.wyvernWing, 0);
        p.outlineWidth = 1.2f;
        // Y grows downwards, so the tip at -6 is the top; the point at 2.5 between the two corners
        // at 5 cuts the notch in the arrow's tail.
        if (kind == 0) c.fill(Shape::polygon({{0, -6}, {5, 5}, {0, 2.5f}, {-5, 5}}), p);   // the hero's arrow points up
        else if (kind == 1) c.fill(Shape::circle({0, 0}, 3.2f), p);
        else c.fill(Shape::box({0, 0}, {4.5f, 4.5f}, 1), p);
    });
}

// A rounded panel with a bevelled frame; `fillColour` inside, `frame` around.
Image panel(int width, int height, Color fillColour, Color frame, float radius, float border) {
    const Style& s = style();
    return renderFrame(width, height, [&](Canvas& c) {
        Vec centre{width * 0.5f, height * 0.5f};
        // Half sizes, pulled in by 1.5 so that the 1.2 pixel outline fits inside the image.
        Vec half{width * 0.5f - 1.5f, height * 0.5f - 1.5f};
        Paint outer = bodyPaint(frame, 0);
        outer.shade = 0.3f;
        outer.outlineWidth = 1.2f;
        c.fill(Shape::box(centre, half, radius), outer);
        Paint inner = flatPaint(fillColour);
        inner.shade = 0;
        // The corner radius shrinks by the border width so that the inner curve runs parallel to
        // the outer one: radius 14 with border 4 gives 10. The border must stay below half.y; the
        // 10 pixel high reload bar has half.y 3.5 and border 2, which leaves 1.5.
        c.fill(Shape::box(centre, {half.x - border, half.y - border}, std::max(1.0f, radius - border)), inner);
        Paint gloss = flatPaint(withAlpha(s.uiText, 0.12f));
        // The highlight covers the upper half only. For a 64 pixel high button half.y is 30.5, so
        // it is centred at 16.75 and reaches 12.2 each way, from about 4.6 to 29, just above the
        // middle at 32.
        c.fill(Shape::box({centre.x, centre.y - half.y * 0.5f}, {half.x - border - 2, half.y * 0.4f}, std::max(1.0f, radius - border)), gloss);
    });
}

// With withGlyph false the glyph argument is ignored; the blank Button_Round passes Play only to
// fill the parameter.
Image roundButton(int size, Color colour, Glyph glyph, bool withGlyph) {
    return renderFrame(size, size, [&](Canvas& c) {
        float r = size * 0.5f;
        c.translate(r, r);
        Paint disc = bodyPaint(colour, 0);
        disc.shade = 0.45f;
        disc.outline = style().outline;
        disc.outlineWidth = 2;
        // The radius stops 2 pixels short of the edge to leave room for the outline of the same
        // width.
        c.fill(Shape::circle({0, 0}, r - 2), disc);
        c.fill(Shape::ring({0, 0}, r - 6, 2), flatPaint(withAlpha(style().uiText, 0.35f)));
        if (withGlyph) drawGlyph(c, glyph, size * 0.55f);
    });
}

Image arrowButton(int size, bool right) {
    const Style& s = style();
    return renderFrame(size, size, [&](Canvas& c) {
        float r = size * 0.5f;
        c.translate(r, r);
        // The shape below points right. It is symmetric about the horizontal axis, so a half turn
        // gives the same result as a mirror image.
        if (!right) c.rotate(180);
        Paint p = bodyPaint(s.uiAccent, 0);
        p.outlineWidth = 2;
        // The last point, at -0.2 r, lies ahead of the two back corners at -0.45 r and notches the
        // back edge.
        c.fill(Shape::polygon({{-r * 0.45f, -r * 0.7f}, {r * 0.6f, 0}, {-r * 0.45f, r * 0.7f}, {-r * 0.2f, 0}}), p);
    });
}

Image iconImage(Glyph glyph, int size) {
    return renderFrame(size, size, [&](Canvas& c) {
        c.translate(size * 0.5f, size * 0.5f);
        // The glyph gets 90 percent of the frame, which leaves a small margin: 43.2 of 48 pixels.
        drawGlyph(c, glyph, size * 0.9f);
    });
}

Image gunIcon(GunFamily family, unsigned variant) {
    return renderFrame(180, 76, [&](Canvas& c) {
        // The origin sits above the middle of the 76 pixel frame, with 30 pixels over it and 46
        // under it.
        c.translate(90, 30);
        drawGunSide(c, family, 135, variant);
    });
}

// A fragment: the gun inside a torn card.
Image pieceIcon(GunFamily family, unsigned variant) {
    const Style& s = style();
    return renderFrame(96, 96, [&](Canvas& c) {
        c.translate(48, 48);
        Paint card = bodyPaint(s.uiPanel, 0);
        card.outline = s.uiAccent;
        card.outlineWidth = 2.5f;
        c.fill(Shape::polygon({{-40, -34}, {10, -40}, {40, -30}, {36, 10}, {42, 38}, {-8, 34}, {-40, 40}, {-34, 0}}), card);
        // The turn comes after the card is filled, so only the gun is tilted.
        c.rotate(-30);
        drawGunSide(c, family, 78, variant);
    });
}

struct NamedIcon {
    const char* name;
    Glyph glyph;
};

// Icons the menus and reward dialogs name; written whether or not the item table lists them.
const NamedIcon kKnownIcons[] = {
    {"Item_Diamond_Img02.png", Glyph::Diamond}, {"Item_Gold_Img02.png", Glyph::Coin}, {"Item_Grenade.png", Glyph::Grenade},
    {"Item_Medkit.png", Glyph::Medkit},         {"Prop_Magnet.png", Glyph::Magnet},   {"Prop_Bullet.png", Glyph::Bullet},
    {"Item_cold_ice.png", Glyph::Snowflake},    {"lock.png", Glyph::Lock},
};

struct NamedGun {
    const char* name;
    GunFamily family;
    unsigned variant;
};

// Variants for the first two match the ids of those guns in the built-in table, so the icon comes
// out the same whether the gun table or this list supplies it.
const NamedGun kKnownGuns[] = {
    {"gun47.png", GunFamily::Shotgun, 47}, {"gatling_gold.png", GunFamily::MachineGun, 69}, {"Item_m1216.png", GunFamily::Shotgun, 42},
};

const NamedGun kKnownPieces[] = {
    {"Item_Piece_Ak47.png", GunFamily::Rifle, 30}, {"Item_Piece_M16a3.png", GunFamily::Rifle, 31},
};

// Holds the finished image by value, so building the pieces array in makeUi renders every picture
// before the first one is written.
struct UiImage {
    const char* path;
    Image image;
};

}  // namespace

// Writes in four stages: the number strips and enemy bars, the minimap sheet, the generic pieces,
// and last the gun and item icons. Only the icon stage reads the tables; the others depend on the
// style alone.
void makeUi(Output& out, const Tables& tables) {
    const Style& s = style();
    out.writePng("ui2/GameUI_Gold_Num01.png", digitStrip(12, 40, s.gold, s.goldDark, '+'));
    out.writePng("ui2/GameUI_Time_Num.png", digitStrip(20, 32, s.uiText, s.outline, ':'));
    out.writePng("ui2/GameUI_Enemy_Hp_Bg.png", enemyBar(true));
    out.writePng("ui2/GameUI_Enemy_Hp.png", enemyBar(false));

    // These four images go into the sheet only, with no separate PNG for each, unlike the icons
    // further down.
    Atlas guide("guideMap");
    guide.add("guideMap.png", minimapBackground());
    guide.add("guidePlayer.png", minimapDot(0));
    guide.add("guideEnemy.png", minimapDot(1));
    guide.add("guideEnemySpawner.png", minimapDot(2));
    guide.write(out);

    // Generic HUD and dialog pieces for the layouts (listed in docs/art.md).
    const UiImage pieces[] = {
        {"ui2/Button_Normal.png", panel(200, 64, s.uiAccent, s.uiAccentDark, 14, 4)},
        {"ui2/Button_Pressed.png", panel(200, 64, scaled(s.uiAccent, 0.8f), s.uiAccentDark, 14, 4)},
        {"ui2/Button_Disabled.png", panel(200, 64, rgb(120, 120, 120), rgb(80, 80, 80), 14, 4)},
        {"ui2/Button_Blue.png", panel(200, 64, s.heroArmour, scaled(s.heroArmour, 0.6f), 14, 4)},
        {"ui2/Button_Green.png", panel(200, 64, s.uiGood, scaled(s.uiGood, 0.6f), 14, 4)},
        {"ui2/Button_Red.png", panel(200, 64, s.uiWarning, scaled(s.uiWarning, 0.6f), 14, 4)},
        {"ui2/Panel_Dialog.png", panel(460, 320, s.uiPanel, s.uiFrame, 20, 8)},
        {"ui2/Panel_Small.png", panel(300, 180, s.uiPanel, s.uiFrame, 16, 6)},
        {"ui2/Panel_Item.png", panel(120, 120, s.uiPanelDark, s.uiFrame, 12, 4)},
        {"ui2/Panel_Title.png", panel(320, 56, s.uiAccentDark, s.uiAccent, 12, 4)},
        {"ui2/Panel_Hud.png", panel(200, 48, withAlpha(s.uiPanelDark, 0.7f), withAlpha(s.uiFrame, 0.8f), 10, 3)},
        {"ui2/Image_Mask.png", renderFrame(16, 16, [&](Canvas& c) { c.fill(Shape::box({8, 8}, {9, 9}, 0), flatPaint(rgb(0, 0, 0))); })},
        {"ui2/Image_Hurt.png", renderFrame(64, 64, [&](Canvas& c) {
             // Edge vignette, white so the HUD can tint it red (hit) or green (acid).
             for (int r = 0; r < 12; ++r) c.fill(Shape::ring({32, 32}, 40 + r * 1.2f, 1.6f), flatPaint(withAlpha(s.uiText, r / 14.0f)));
         })},
        {"ui2/Bar_Bg.png", panel(300, 22, withAlpha(s.outline, 0.8f), s.uiFrame, 10, 3)},
        {"ui2/Bar_Fill.png", panel(292, 14, s.uiGood, scaled(s.uiGood, 0.7f), 7, 2)},
        {"ui2/Bar_Reload_Bg.png", panel(120, 16, withAlpha(s.outline, 0.8f), s.uiFrame, 8, 2)},
        {"ui2/Bar_Reload.png", panel(114, 10, s.bulletYellow, s.goldDark, 5, 2)},
        {"ui2/Button_Round.png", roundButton(96, s.uiPanel, Glyph::Play, false)},
        {"ui2/Icon_Pause.png", roundButton(72, s.uiPanel, Glyph::Pause, true)},
        {"ui2/Icon_Reload.png", roundButton(88, s.heroArmour, Glyph::Reload, true)},
        {"ui2/Icon_Grenade.png", roundButton(88, rgb(90, 110, 70), Glyph::Grenade, true)},
        {"ui2/Icon_Medkit.png", roundButton(88, s.uiGood, Glyph::Medkit, true)},
        {"ui2/Icon_BuyClip.png", roundButton(72, s.uiAccent, Glyph::Bullet, true)},
        {"ui2/Icon_Fullscreen.png", roundButton(56, s.uiWarning, Glyph::Magnet, true)},
        {"ui2/Icon_Close.png", roundButton(64, s.uiWarning, Glyph::Close, true)},
        {"ui2/Icon_Help.png", roundButton(64, s.heroArmour, Glyph::Help, true)},
        {"ui2/Icon_Music.png", roundButton(64, s.heroArmour, Glyph::Music, true)},
        {"ui2/Icon_Sound.png", roundButton(64, s.heroArmour, Glyph::Speaker, true)},
        {"ui2/Icon_Vibrate.png", roundButton(64, s.heroArmour, Glyph::Vibrate, true)},
        {"ui2/Icon_Play.png", roundButton(72, s.uiGood, Glyph::Play, true)},
        {"ui2/Icon_Gun_Left.png", arrowButton(56, false)},
        {"ui2/Icon_Gun_Right.png", arrowButton(56, true)},
        {"ui2/Icon_Gold.png", iconImage(Glyph::Coin, 40)},
        {"ui2/Icon_Diamond.png", iconImage(Glyph::Diamond, 40)},
        {"ui2/Icon_Star.png", iconImage(Glyph::Star, 48)},
        {"ui2/Icon_Star_Empty.png", renderFrame(48, 48, [&](Canvas& c) {
             c.translate(24, 24);
             std::vector<Vec> star;
             // Ten points 36 degrees apart alternate between the radii 21.6 and 8.6, which makes
             // five tips. The outer radius is half of the 43.2 that iconImage passes for the 48
             // pixel Icon_Star, so the empty star keeps to the same scale.
             for (int i = 0; i < 10; ++i) star.push_back(heading(i * 36.0f) * (i % 2 ? 8.6f : 21.6f));
             c.fill(Shape::polygon(star), flatPaint(withAlpha(s.outline, 0.6f)));
         })},
        {"ui2/Icon_Lock.png", iconImage(Glyph::Lock, 48)},
        {"ui2/Icon_Check.png", iconImage(Glyph::Check, 48)},
        {"ui2/Icon_Gift.png", iconImage(Glyph::Gift, 64)},
    };
    for (const auto& piece : pieces) out.writePng(piece.path, piece.image);

    // Gun and item icons: plain images under the names the tables give, and the same frames in one sheet.
    Atlas icons("icons");
    // Shared by all five loops below, so a name used by several lists is written once.
    std::set<std::string> written;
    auto addIcon = [&](const std::string& name, const Image& image) {
        // Empty names and "0" mean no icon and are dropped before they are recorded. insert
        // reports false for a name already present, so the first image under a name wins.
        if (name.empty() || name == "0" || !written.insert(name).second) return;
        out.writePng(name, image);
        icons.add(name, image);
    };
    // Table rows go first, so they take priority over the fixed lists. The gun id serves as the
    // variant, and guns that share an icon file get the picture of the first such row.
    for (const auto& gun : tables.guns) addIcon(gun.icon, gunIcon(gunFamily(gun), static_cast<unsigned>(gun.id)));
    for (const auto& named : kKnownGuns) addIcon(named.name, gunIcon(named.family, named.variant));
    for (const auto& piece : kKnownPieces) addIcon(piece.name, pieceIcon(piece.family, piece.variant));
    // The glyph is worked out from the file name here, while kKnownIcons states it outright.
    // Item_Grenade.png is in the built-in items, so with those rows its later entry in kKnownIcons
    // is skipped.
    for (const auto& item : tables.items) addIcon(item.icon, pickupImage(glyphForName(item.icon), 96, s.uiPanel));
    for (const auto& named : kKnownIcons) addIcon(named.name, pickupImage(named.glyph, 96, s.uiPanel));
    // Must follow all the loops, since the sheet holds what has been added by then.
    icons.write(out);
}

}  // namespace artgen
