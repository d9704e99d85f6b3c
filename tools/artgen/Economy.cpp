// Art of the screens between battles: the got-item rays, the claimed stamp, the sign-in day panels,
// the lucky wheel's slots, and the armory's list cells and weapon slots.
#include <vector>

#include "Families.h"
#include "Icons.h"
#include "Style.h"

namespace artgen {

namespace {

// A rounded frame: border colour outside, fill inside, a thin gloss along the top.
Image frame(int width, int height, Color fill, Color border, float radius, float thickness) {
    return renderFrame(width, height, [&](Canvas& c) {
        Vec centre{width * 0.5f, height * 0.5f};
        Vec half{width * 0.5f - 1.5f, height * 0.5f - 1.5f};
        Paint outer = bodyPaint(border, 0);
        outer.shade = 0.3f;
        outer.outline = style().outline;
        outer.outlineWidth = 1.2f;
        c.fill(Shape::box(centre, half, radius), outer);
        Paint inner = flatPaint(fill);
        inner.shade = 0.15f;
        c.fill(Shape::box(centre, {half.x - thickness, half.y - thickness}, radius * 0.6f), inner);
        c.fill(Shape::box({centre.x, height - thickness - 5.0f}, {half.x - thickness - 4, 2}, 2),
               flatPaint(withAlpha(style().uiText, 0.12f)));
    });
}

// Twelve soft golden beams around the centre, for the turning rays behind a won prize.
Image rays() {
    const Style& s = style();
    return renderFrame(256, 256, [&](Canvas& c) {
        c.translate(128, 128);
        for (int i = 0; i < 12; ++i) {
            std::vector<Vec> beam{{0, 0}, heading(i * 30.0f - 6) * 126, heading(i * 30.0f + 6) * 126};
            Paint p = glowPaint(withAlpha(s.gold, 0.45f), 6);
            c.fill(Shape::polygon(beam), p);
        }
        c.fill(Shape::circle({0, 0}, 40), glowPaint(withAlpha(s.gold, 0.5f), 24));
    });
}

// A round red stamp with a check: the reward is claimed.
Image claimedStamp() {
    const Style& s = style();
    Color red = s.uiWarning;
    return renderFrame(96, 96, [&](Canvas& c) {
        c.translate(48, 48);
        c.rotate(-15);
        c.fill(Shape::ring({0, 0}, 40, 5), flatPaint(withAlpha(red, 0.9f)));
        c.fill(Shape::ring({0, 0}, 31, 2), flatPaint(withAlpha(red, 0.8f)));
        drawGlyph(c, Glyph::Check, 44);
    });
}

// A glowing golden border laid over today's panel (the inside stays clear).
Image dayLight(int width, int height) {
    const Style& s = style();
    return renderFrame(width, height, [&](Canvas& c) {
        for (int i = 0; i < 4; ++i) {
            Paint p = glowPaint(withAlpha(s.gold, 0.3f + i * 0.2f), 2);
            float inset = 2.0f + i * 2.0f;
            float w = width * 0.5f - inset, h = height * 0.5f - inset;
            c.fill(Shape::box({width * 0.5f, inset + 1}, {w, 1}, 0), p);
            c.fill(Shape::box({width * 0.5f, height - inset - 1}, {w, 1}, 0), p);
            c.fill(Shape::box({inset + 1, height * 0.5f}, {1, h}, 0), p);
            c.fill(Shape::box({width - inset - 1, height * 0.5f}, {1, h}, 0), p);
        }
    });
}

// The backdrop of the menu screens: a dark blue-grey fall from top to bottom with a faint grid.
Image menuBackground() {
    const Style& s = style();
    return renderFrame(400, 240, [&](Canvas& c) {
        for (int band = 0; band < 24; ++band) {
            Color colour = mix(scaled(s.uiPanelDark, 1.1f), scaled(s.uiPanelDark, 0.55f), band / 23.0f);
            c.fill(Shape::box({200, band * 10.0f + 5}, {200, 5.5f}, 0), flatPaint(colour));
        }
        Paint line = flatPaint(withAlpha(s.uiText, 0.04f));
        for (int x = 0; x <= 400; x += 40) c.fill(Shape::box({float(x), 120}, {0.5f, 120}, 0), line);
        for (int y = 0; y <= 240; y += 40) c.fill(Shape::box({200, float(y)}, {200, 0.5f}, 0), line);
    });
}

}  // namespace

void makeEconomy(Output& out, const Tables&) {
    const Style& s = style();
    struct Piece {
        const char* path;
        Image image;
    };
    const Piece pieces[] = {
        {"ui2/Menu_Bg.png", menuBackground()},
        {"ui2/Compose_Rays.png", rays()},
        {"ui2/Stamp_Claimed.png", claimedStamp()},
        {"ui2/Day_Panel.png", frame(100, 140, s.uiPanelDark, s.uiFrame, 12, 4)},
        {"ui2/Day_Panel_Big.png", frame(140, 140, s.uiPanelDark, s.gold, 12, 4)},
        {"ui2/Day_Light.png", dayLight(104, 144)},
        {"ui2/Reward_Row.png", frame(420, 64, s.uiPanelDark, s.uiFrame, 10, 3)},
        {"ui2/Lucky_Slot.png", frame(92, 92, s.uiPanelDark, scaled(s.uiFrame, 0.8f), 12, 5)},
        {"ui2/Lucky_Slot_Lit.png", frame(92, 92, mix(s.uiPanelDark, s.gold, 0.35f), s.gold, 12, 6)},
        {"ui2/Cell_Bg.png", frame(160, 64, s.uiPanel, s.uiFrame, 10, 3)},
        {"ui2/Slot_Frame.png", frame(110, 56, s.uiPanelDark, s.uiAccent, 10, 4)},
    };
    for (const auto& piece : pieces) out.writePng(piece.path, piece.image);
}

}  // namespace artgen
