/*
 * Draws the small symbols and side views of guns from simple shapes, builds round pickup images,
 * and picks a symbol to suit a name. Glyphs and guns are drawn around the canvas origin, so the
 * caller moves the origin to where the picture belongs; pickupImage does this for its own glyph.
 * Sizes are mostly fractions of the requested size, with negative y pointing up. Shapes painted
 * later cover earlier ones, so the order of the fills is part of each picture.
 */
#include "Icons.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "Noise.h"
#include "Style.h"

namespace artgen {

namespace {

// The outline is an absolute width that does not grow with the glyph, so small icons look more
// heavily outlined than large ones.
Paint solid(Color c, float outline = 1.6f) {
    Paint p = bodyPaint(c, 0);
    p.outlineWidth = outline;
    return p;
}

// Corners alternate between the outer and inner radius, beginning with an outer one at `turn`.
// Five points give 10 corners, 36 degrees apart.
std::vector<Vec> star(float outer, float inner, int points, float turn = 0) {
    std::vector<Vec> v;
    for (int i = 0; i < points * 2; ++i) v.push_back(heading(turn + i * 180.0f / points) * (i % 2 ? inner : outer));
    return v;
}

// A thick arc from `from` to `to` degrees (clockwise from up), made of short capsules.
void arc(Canvas& c, Vec centre, float radius, float thickness, float from, float to, const Paint& paint) {
    const int steps = 18;
    Vec prev = centre + heading(from) * radius;
    for (int i = 1; i <= steps; ++i) {
        Vec next = centre + heading(from + (to - from) * i / steps) * radius;
        // The round ends of neighbouring capsules overlap and close the joints. They also carry
        // the arc half a thickness past both end angles.
        c.fill(Shape::capsule(prev, next, thickness * 0.5f, thickness * 0.5f), paint);
        prev = next;
    }
}

}  // namespace

// Draws one symbol centred on the origin. The caller's transform is used as it stands.
void drawGlyph(Canvas& c, Glyph glyph, float size) {
    const Style& s = style();
    // Half the size; the shapes below are laid out in fractions of it.
    float r = size * 0.5f;
    Paint white = solid(s.uiText);
    switch (glyph) {
    case Glyph::Burst:
        for (int i = 0; i < 8; ++i) {
            Vec d = heading(i * 45.0f);
            c.fill(Shape::capsule(d * (r * 0.35f), d * (r * 0.9f), r * 0.1f, r * 0.05f), solid(s.bulletYellow));
        }
        // The hub comes last to cover the inner ends of the rays, which start at 0.35 r.
        c.fill(Shape::circle({0, 0}, r * 0.3f), solid(s.bulletFire));
        break;
    case Glyph::Cross:
        c.fill(Shape::box({0, 0}, {r * 0.75f, r * 0.25f}, r * 0.08f), solid(s.uiWarning));
        c.fill(Shape::box({0, 0}, {r * 0.25f, r * 0.75f}, r * 0.08f), solid(s.uiWarning));
        break;
    case Glyph::Snowflake:
        for (int i = 0; i < 6; ++i) {
            Vec d = heading(i * 60.0f);
            Paint p = solid(s.frostCore, 1.2f);
            c.fill(Shape::capsule({0, 0}, d * (r * 0.85f), r * 0.09f, r * 0.07f), p);
            // Two twigs branch off at 0.55 r along the arm, 40 degrees to either side of it.
            Vec m = d * (r * 0.55f);
            c.fill(Shape::capsule(m, m + heading(i * 60.0f + 40) * (r * 0.25f), r * 0.06f, r * 0.05f), p);
            c.fill(Shape::capsule(m, m + heading(i * 60.0f - 40) * (r * 0.25f), r * 0.06f, r * 0.05f), p);
        }
        break;
    case Glyph::Radiation: {
        c.fill(Shape::circle({0, 0}, r * 0.85f), solid(s.bulletYellow));
        Paint dark = flatPaint(s.outline);
        // Three blades, 120 degrees apart and 60 wide. The middle outer corner lies at 0.76 r
        // instead of 0.72 r, so the outer edge looks curved.
        for (int i = 0; i < 3; ++i) {
            float a = i * 120.0f;
            c.fill(Shape::polygon({heading(a - 30) * (r * 0.22f), heading(a - 30) * (r * 0.72f), heading(a) * (r * 0.76f),
                                   heading(a + 30) * (r * 0.72f), heading(a + 30) * (r * 0.22f)}),
                   dark);
        }
        c.fill(Shape::circle({0, 0}, r * 0.14f), dark);
        break;
    }
    case Glyph::Shield:
        c.fill(Shape::polygon({{-r * 0.7f, -r * 0.75f}, {r * 0.7f, -r * 0.75f}, {r * 0.65f, r * 0.1f}, {0, r * 0.85f}, {-r * 0.65f, r * 0.1f}}),
               solid(s.bulletBlue));
        // A pale overlay on the right half alone gives the shield a lit side.
        c.fill(Shape::polygon({{0, -r * 0.6f}, {r * 0.5f, -r * 0.6f}, {r * 0.45f, r * 0.05f}, {0, r * 0.6f}}), flatPaint(withAlpha(s.uiText, 0.5f)));
        break;
    case Glyph::Bolt:
        c.fill(Shape::polygon({{r * 0.15f, -r * 0.9f}, {-r * 0.55f, r * 0.1f}, {-r * 0.05f, r * 0.1f}, {-r * 0.2f, r * 0.9f},
                               {r * 0.55f, -r * 0.15f}, {r * 0.05f, -r * 0.15f}}),
               solid(s.bulletYellow));
        break;
    case Glyph::Spiral: {
        Vec prev{0, 0};
        // Two full turns in 28 steps of about 26 degrees. Distance and stroke width both grow with
        // u: the path ends 0.85 r from the centre, with a stroke radius of 0.12 r.
        for (int i = 1; i <= 28; ++i) {
            float u = i / 28.0f;
            Vec next = heading(u * 720.0f) * (r * 0.85f * u);
            c.fill(Shape::capsule(prev, next, r * 0.07f + r * 0.05f * u, r * 0.07f + r * 0.05f * u), solid(s.laserRed, 1.0f));
            prev = next;
        }
        break;
    }
    case Glyph::Clock:
        c.fill(Shape::circle({0, 0}, r * 0.82f), solid(s.uiText));
        // The long hand points straight up, and the shorter one points right and slightly down.
        c.fill(Shape::capsule({0, 0}, {0, -r * 0.6f}, r * 0.07f, r * 0.06f), flatPaint(s.outline));
        c.fill(Shape::capsule({0, 0}, {r * 0.4f, r * 0.1f}, r * 0.07f, r * 0.06f), flatPaint(s.outline));
        for (int i = 0; i < 12; ++i) c.fill(Shape::circle(heading(i * 30.0f) * (r * 0.68f), r * 0.04f), flatPaint(s.outline));
        break;
    case Glyph::Coin:
        c.fill(Shape::circle({0, 0}, r * 0.85f), solid(s.gold));
        c.fill(Shape::ring({0, 0}, r * 0.62f, r * 0.08f), flatPaint(s.goldDark));
        c.fill(Shape::box({0, 0}, {r * 0.14f, r * 0.4f}, r * 0.05f), flatPaint(s.goldDark));
        c.fill(Shape::circle({-r * 0.3f, -r * 0.35f}, r * 0.15f), flatPaint(withAlpha(s.uiText, 0.7f)));
        break;
    case Glyph::Diamond:
        c.fill(Shape::polygon({{-r * 0.8f, -r * 0.25f}, {-r * 0.45f, -r * 0.7f}, {r * 0.45f, -r * 0.7f}, {r * 0.8f, -r * 0.25f}, {0, r * 0.85f}}),
               solid(s.diamond));
        // A paler triangle inside the outline reads as the front facet.
        c.fill(Shape::polygon({{-r * 0.45f, -r * 0.25f}, {r * 0.45f, -r * 0.25f}, {0, r * 0.7f}}), flatPaint(withAlpha(s.uiText, 0.35f)));
        break;
    case Glyph::Grenade:
        c.fill(Shape::ellipse({0, r * 0.12f}, r * 0.55f, r * 0.68f), solid(rgb(80, 110, 60)));
        c.fill(Shape::box({0, -r * 0.58f}, {r * 0.22f, r * 0.14f}, r * 0.04f), solid(s.heroGunMetal));
        c.fill(Shape::ring({r * 0.35f, -r * 0.7f}, r * 0.16f, r * 0.07f), flatPaint(s.heroGunMetal));
        // Three grooves at -0.18 r, 0.12 r and 0.42 r, centred on the middle of the body.
        for (int i = -1; i <= 1; ++i) c.fill(Shape::capsule({-r * 0.45f, r * 0.12f + i * r * 0.3f}, {r * 0.45f, r * 0.12f + i * r * 0.3f}, r * 0.03f, r * 0.03f), flatPaint(withAlpha(s.outline, 0.6f)));
        break;
    case Glyph::Medkit:
        c.fill(Shape::box({0, r * 0.05f}, {r * 0.8f, r * 0.6f}, r * 0.12f), solid(s.uiText));
        c.fill(Shape::box({0, -r * 0.6f}, {r * 0.3f, r * 0.12f}, r * 0.05f), solid(s.uiFrame));
        // Both bars of the cross are flat paint without an outline, so they merge into one shape
        // with no line where they cross.
        c.fill(Shape::box({0, r * 0.05f}, {r * 0.45f, r * 0.14f}, 0), flatPaint(s.uiWarning));
        c.fill(Shape::box({0, r * 0.05f}, {r * 0.14f, r * 0.45f}, 0), flatPaint(s.uiWarning));
        break;
    case Glyph::Magnet: {
        // No outline here, since the arc is a chain of capsules and the legs butt against it;
        // outlines would mark the joints.
        Paint red = solid(s.uiWarning, 0);
        // The half circle runs over the top from left to right. Its thickness of 0.32 r equals the
        // width of the legs, two half widths of 0.16 r, and both legs stand at 0.5 r, so the
        // pieces line up.
        arc(c, {0, 0}, r * 0.5f, r * 0.32f, -90, 90, red);
        c.fill(Shape::box({-r * 0.5f, r * 0.3f}, {r * 0.16f, r * 0.3f}, 0), solid(s.heroGunMetal, 0));
        c.fill(Shape::box({r * 0.5f, r * 0.3f}, {r * 0.16f, r * 0.3f}, 0), solid(s.heroGunMetal, 0));
        break;
    }
    case Glyph::Bullet:
        for (int i = -1; i <= 1; ++i) {
            float x = i * r * 0.45f;
            c.fill(Shape::box({x, r * 0.25f}, {r * 0.16f, r * 0.45f}, r * 0.03f), solid(s.gold));
            // The tip tapers from 0.16 r, the half width of the case, to 0.08 r and overlaps the
            // top of the case.
            c.fill(Shape::capsule({x, -r * 0.2f}, {x, -r * 0.55f}, r * 0.16f, r * 0.08f), solid(s.goldDark));
        }
        break;
    case Glyph::Pause:
        c.fill(Shape::box({-r * 0.3f, 0}, {r * 0.16f, r * 0.6f}, r * 0.05f), white);
        c.fill(Shape::box({r * 0.3f, 0}, {r * 0.16f, r * 0.6f}, r * 0.05f), white);
        break;
    case Glyph::Reload:
        // From 40 clockwise to 330 degrees leaves a gap of 70 degrees at the top, where the
        // arrowhead goes.
        arc(c, {0, 0}, r * 0.55f, r * 0.22f, 40, 330, white);
        c.fill(Shape::polygon({{r * 0.1f, -r * 0.85f}, {r * 0.7f, -r * 0.5f}, {r * 0.1f, -r * 0.2f}}), white);
        break;
    case Glyph::Play:
        c.fill(Shape::polygon({{-r * 0.4f, -r * 0.6f}, {r * 0.6f, 0}, {-r * 0.4f, r * 0.6f}}), white);
        break;
    case Glyph::Close:
        c.fill(Shape::capsule({-r * 0.5f, -r * 0.5f}, {r * 0.5f, r * 0.5f}, r * 0.13f, r * 0.13f), white);
        c.fill(Shape::capsule({r * 0.5f, -r * 0.5f}, {-r * 0.5f, r * 0.5f}, r * 0.13f, r * 0.13f), white);
        break;
    case Glyph::Help:
        // The hook of the question mark ends at 160 degrees, which is about x = 0.11 r and y = 0.
        // The stem below starts at that point, so changing the arc means moving the stem as well.
        arc(c, {0, -r * 0.3f}, r * 0.32f, r * 0.18f, -80, 160, white);
        c.fill(Shape::capsule({r * 0.11f, 0}, {0, r * 0.3f}, r * 0.09f, r * 0.09f), white);
        c.fill(Shape::circle({0, r * 0.6f}, r * 0.1f), white);
        break;
    case Glyph::Lock:
        // The shackle is a full ring; the body, drawn next, begins at -0.15 r and hides its lower
        // part.
        c.fill(Shape::ring({0, -r * 0.25f}, r * 0.35f, r * 0.14f), solid(s.heroGunMetal));
        c.fill(Shape::box({0, r * 0.3f}, {r * 0.6f, r * 0.45f}, r * 0.08f), solid(s.gold));
        c.fill(Shape::circle({0, r * 0.25f}, r * 0.1f), flatPaint(s.outline));
        break;
    case Glyph::Star:
        c.fill(Shape::polygon(star(r * 0.9f, r * 0.4f, 5)), solid(s.gold));
        break;
    case Glyph::Music:
        c.fill(Shape::capsule({r * 0.2f, -r * 0.7f}, {r * 0.2f, r * 0.4f}, r * 0.08f, r * 0.08f), white);
        c.fill(Shape::ellipse({0, r * 0.45f}, r * 0.28f, r * 0.2f), white);
        c.fill(Shape::capsule({r * 0.2f, -r * 0.7f}, {r * 0.6f, -r * 0.4f}, r * 0.08f, r * 0.08f), white);
        break;
    case Glyph::Speaker:
        c.fill(Shape::polygon({{-r * 0.7f, -r * 0.25f}, {-r * 0.35f, -r * 0.25f}, {r * 0.1f, -r * 0.65f}, {r * 0.1f, r * 0.65f},
                               {-r * 0.35f, r * 0.25f}, {-r * 0.7f, r * 0.25f}}),
               white);
        // Two sound waves share a centre at the front of the cone and span 45 degrees either side
        // of straight right.
        arc(c, {r * 0.1f, 0}, r * 0.4f, r * 0.1f, 45, 135, white);
        arc(c, {r * 0.1f, 0}, r * 0.62f, r * 0.1f, 45, 135, white);
        break;
    case Glyph::Vibrate:
        c.fill(Shape::box({0, 0}, {r * 0.32f, r * 0.6f}, r * 0.08f), white);
        // Steps from -1 to 1, giving one bar on either side of the phone-shaped box.
        for (int side = -1; side <= 1; side += 2)
            c.fill(Shape::capsule({side * r * 0.55f, -r * 0.3f}, {side * r * 0.55f, r * 0.3f}, r * 0.06f, r * 0.06f), white);
        break;
    case Glyph::Plus:
        c.fill(Shape::box({0, 0}, {r * 0.65f, r * 0.17f}, r * 0.05f), solid(s.uiGood));
        c.fill(Shape::box({0, 0}, {r * 0.17f, r * 0.65f}, r * 0.05f), solid(s.uiGood));
        break;
    case Glyph::Minus:
        c.fill(Shape::box({0, 0}, {r * 0.65f, r * 0.17f}, r * 0.05f), solid(s.uiWarning));
        break;
    case Glyph::Gift:
        c.fill(Shape::box({0, r * 0.15f}, {r * 0.7f, r * 0.55f}, r * 0.06f), solid(s.uiWarning));
        c.fill(Shape::box({0, r * 0.15f}, {r * 0.12f, r * 0.55f}, 0), flatPaint(s.gold));
        // The lid is painted after the ribbon and covers the ribbon's top end; the two bows then
        // sit above the lid.
        c.fill(Shape::box({0, -r * 0.45f}, {r * 0.8f, r * 0.15f}, r * 0.04f), solid(s.uiWarning));
        c.fill(Shape::ellipse({-r * 0.25f, -r * 0.7f}, r * 0.22f, r * 0.12f), solid(s.gold));
        c.fill(Shape::ellipse({r * 0.25f, -r * 0.7f}, r * 0.22f, r * 0.12f), solid(s.gold));
        break;
    case Glyph::Check:
        // The two strokes share the corner at (-0.15 r, 0.45 r), and their round ends close the
        // join.
        c.fill(Shape::capsule({-r * 0.55f, 0}, {-r * 0.15f, r * 0.45f}, r * 0.13f, r * 0.13f), solid(s.uiGood));
        c.fill(Shape::capsule({-r * 0.15f, r * 0.45f}, {r * 0.6f, -r * 0.5f}, r * 0.13f, r * 0.13f), solid(s.uiGood));
        break;
    }
}

// Draws a gun lying along x with its muzzle to the right, within about half a length either side
// of the origin. The family decides the shapes, while `variant` affects just the shade of the
// body.
void drawGunSide(Canvas& c, GunFamily family, float length, unsigned variant) {
    const Style& s = style();
    // The seed depends on the variant alone, so the same variant gets the same shade each time.
    // Unsigned arithmetic wraps for large values without harm.
    Rng rng(variant * 7919u + 3u);
    // h is the unit for heights. At length 100 it is 9, so a magazine reaching 3.5 h ends 31.5
    // below the centre line.
    float L = length, h = L * 0.09f;
    float tint = rng.range(0.85f, 1.15f);
    Paint body = solid(scaled(s.heroGun, tint), 1.6f);
    Paint metal = solid(s.heroGunMetal, 1.2f);
    Paint wood = solid(rgb(150, 95, 50), 1.4f);
    // Takes the two ends, the centre line and the half height, and turns them into a centre and
    // half extents. For the pistol, 0.3 L to 0.45 L becomes a centre of 0.375 L and a half width
    // of 0.075 L.
    auto barrel = [&](float x0, float x1, float y, float r) { c.fill(Shape::box({(x0 + x1) * 0.5f, y}, {(x1 - x0) * 0.5f, r}, r * 0.3f), metal); };
    switch (family) {
    case GunFamily::Pistol:
        c.fill(Shape::polygon({{-L * 0.25f, -h * 0.2f}, {-L * 0.05f, -h * 0.2f}, {-L * 0.15f, h * 3.2f}, {-L * 0.35f, h * 3.0f}}), body);
        c.fill(Shape::box({0, -h}, {L * 0.35f, h * 1.1f}, h * 0.3f), body);
        barrel(L * 0.3f, L * 0.45f, -h, h * 0.5f);
        break;
    case GunFamily::Rifle:
    case GunFamily::MachineGun: {
        // Both families share the stock, receiver, magazine and grip shapes; the flag changes the
        // stock's paint and the parts at the front.
        bool mg = family == GunFamily::MachineGun;
        c.fill(Shape::polygon({{-L * 0.5f, -h * 0.6f}, {-L * 0.2f, -h * 1.0f}, {-L * 0.2f, h * 0.8f}, {-L * 0.5f, h * 1.8f}}),
               mg ? body : wood);
        c.fill(Shape::box({-L * 0.02f, -h * 0.4f}, {L * 0.22f, h * 1.2f}, h * 0.3f), body);
        c.fill(Shape::polygon({{-L * 0.05f, h * 0.6f}, {L * 0.06f, h * 0.6f}, {L * 0.1f, h * 3.4f}, {0, h * 3.5f}}), body);   // magazine
        c.fill(Shape::polygon({{-L * 0.2f, h * 0.6f}, {-L * 0.12f, h * 0.6f}, {-L * 0.16f, h * 2.6f}, {-L * 0.24f, h * 2.4f}}), body);
        if (mg) {
            // Three barrels lie 0.55 h apart and are 0.6 h high, so they overlap slightly and
            // leave no gap between them.
            for (int k = -1; k <= 1; ++k) barrel(L * 0.2f, L * 0.5f, -h * 0.4f + k * h * 0.55f, h * 0.3f);
            // A band across the barrels, drawn after them so that it seems to hold them together.
            c.fill(Shape::box({L * 0.22f, -h * 0.4f}, {L * 0.03f, h * 1.2f}, 0), metal);
        } else {
            barrel(L * 0.2f, L * 0.5f, -h * 0.5f, h * 0.35f);
            c.fill(Shape::box({L * 0.05f, -h * 1.9f}, {L * 0.1f, h * 0.35f}, h * 0.2f), metal);   // sight
        }
        break;
    }
    case GunFamily::Shotgun:
        c.fill(Shape::polygon({{-L * 0.5f, -h * 0.5f}, {-L * 0.2f, -h * 0.8f}, {-L * 0.2f, h * 0.8f}, {-L * 0.5f, h * 1.8f}}), wood);
        c.fill(Shape::box({-L * 0.08f, -h * 0.3f}, {L * 0.14f, h * 1.1f}, h * 0.3f), body);
        barrel(L * 0.05f, L * 0.5f, -h * 0.7f, h * 0.5f);
        // Painted after the barrel, whose lower edge it overlaps.
        c.fill(Shape::box({L * 0.22f, h * 0.35f}, {L * 0.12f, h * 0.6f}, h * 0.3f), wood);   // pump
        break;
    case GunFamily::Rocket:
        c.fill(Shape::box({0, 0}, {L * 0.45f, h * 1.7f}, h * 0.5f), solid(rgb(90, 110, 70), 1.6f));
        // The muzzle and rear rings are taller than the tube and drawn over it, so its ends look
        // flared.
        c.fill(Shape::box({L * 0.42f, 0}, {L * 0.06f, h * 2.0f}, h * 0.3f), metal);
        c.fill(Shape::box({-L * 0.42f, 0}, {L * 0.05f, h * 1.9f}, h * 0.3f), metal);
        c.fill(Shape::polygon({{-L * 0.08f, h * 1.5f}, {L * 0.02f, h * 1.5f}, {-L * 0.02f, h * 3.8f}, {-L * 0.12f, h * 3.6f}}), body);
        c.fill(Shape::box({-L * 0.1f, -h * 2.3f}, {L * 0.08f, h * 0.5f}, h * 0.2f), metal);
        break;
    case GunFamily::Laser:
        c.fill(Shape::polygon({{-L * 0.45f, -h * 1.2f}, {L * 0.25f, -h * 1.5f}, {L * 0.45f, -h * 0.5f}, {L * 0.25f, h * 0.8f}, {-L * 0.45f, h * 1.0f}}),
               solid(rgb(220, 225, 235), 1.6f));
        // The glowing strip goes on top of the pale casing; underneath, it would be hidden.
        c.fill(Shape::capsule({-L * 0.3f, -h * 0.2f}, {L * 0.4f, -h * 0.4f}, h * 0.35f, h * 0.3f), glowPaint(s.laserCyan, 2));
        c.fill(Shape::polygon({{-L * 0.2f, h * 0.8f}, {-L * 0.08f, h * 0.8f}, {-L * 0.14f, h * 3.2f}, {-L * 0.28f, h * 3.0f}}), body);
        break;
    case GunFamily::Flame:
    case GunFamily::Frost: {
        // Flame and frost guns differ in just two colours, the tank here and the glow at the
        // muzzle.
        Color tank = family == GunFamily::Flame ? s.fireEdge : s.frostEdge;
        c.fill(Shape::capsule({-L * 0.38f, h * 1.4f}, {-L * 0.05f, h * 1.4f}, h * 1.3f, h * 1.3f), solid(tank, 1.6f));
        // The body is drawn after the tank and overlaps its upper part, so the tank seems to hang
        // beneath it.
        c.fill(Shape::box({0, -h * 0.5f}, {L * 0.3f, h * 0.9f}, h * 0.3f), body);
        barrel(L * 0.25f, L * 0.48f, -h * 0.5f, h * 0.55f);
        c.fill(Shape::circle({L * 0.48f, -h * 0.5f}, h * 0.9f), glowPaint(family == GunFamily::Flame ? s.fireMid : s.frostCore, 3));
        break;
    }
    }
}

// Builds a square image of `size` pixels in layers from back to front: a soft glow, a dark disc
// with a light rim, a thin outer ring, then the glyph.
Image pickupImage(Glyph glyph, int size, Color disc) {
    const Style& s = style();
    Image image(size, size);
    Canvas c(image);
    float r = size * 0.5f;
    c.translate(r, r);
    c.fill(Shape::circle({0, 0}, r * 0.98f), glowPaint(withAlpha(disc, 0.55f), r * 0.25f));
    // Darkened to 55 percent so that the glyph stands out, while the glow keeps the full colour.
    Paint base = bodyPaint(scaled(disc, 0.55f), 0);
    base.outline = s.propRim;
    base.outlineWidth = 2.5f;
    c.fill(Shape::circle({0, 0}, r * 0.7f), base);
    Paint ring = flatPaint(s.outline);
    c.fill(Shape::ring({0, 0}, r * 0.78f, 1.6f), ring);
    // For size 84 the glyph is about 52 across, so it reaches 26 from the centre and fits on the
    // disc of radius 29.4.
    drawGlyph(c, glyph, size * 0.62f);
    return image;
}

// Picks a symbol by looking for known words inside the name, whatever their case. An empty name,
// or one with no known word, gets the gift box.
Glyph glyphForName(const std::string& name) {
    std::string n;
    // The cast to unsigned char matters: std::tolower is undefined for negative values, which a
    // plain char can hold outside ASCII.
    for (char ch : name) n.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(ch))));
    struct Word {
        const char* word;
        Glyph glyph;
    };
    // Order decides when several words match: "goldBox" contains both "gold" and "box" and becomes
    // a coin, because "gold" is listed first. Put a new word ahead of those it should win over.
    static const Word words[] = {
        {"grenade", Glyph::Grenade}, {"landmine", Glyph::Grenade}, {"medkit", Glyph::Medkit}, {"health", Glyph::Medkit},
        {"hp", Glyph::Cross},        {"diamond", Glyph::Diamond},  {"gold", Glyph::Coin},     {"coin", Glyph::Coin},
        {"magnet", Glyph::Magnet},   {"fullscreen", Glyph::Magnet}, {"bullet", Glyph::Bullet}, {"clip", Glyph::Bullet},
        {"ice", Glyph::Snowflake},   {"cold", Glyph::Snowflake},   {"shield", Glyph::Shield}, {"speed", Glyph::Bolt},
        {"nuclear", Glyph::Radiation}, {"time", Glyph::Clock},     {"lock", Glyph::Lock},     {"star", Glyph::Star},
        {"box", Glyph::Gift},        {"gift", Glyph::Gift},
    };
    for (const auto& w : words)
        if (n.find(w.word) != std::string::npos) return w.glyph;
    return Glyph::Gift;
}

}  // namespace artgen
