// Battle floors: one seamless tile per season and one for the TD field. Every feature wraps around
// the tile's edges, so the tiled map shows no seams.
#include <algorithm>
#include <cmath>
#include <set>

#include "Families.h"
#include "Icons.h"
#include "Noise.h"
#include "Style.h"

namespace artgen {

namespace {

// Tile side in pixels. It has to stay a multiple of 64, because the broad noise below repeats
// after 8 cells of 64 pixels and would otherwise break at the edge.
constexpr int kTile = 512;

enum class Ground { Field, City, Grass, Sand, Snow, Swamp, Lava };

struct FloorLook {
    Ground ground;
    int styleIndex;     // into the style's floor colours
    // Feeds both the noise and the scattered features, so a floor comes out the same on each run.
    unsigned seed;
};

// Season n draws floor n; the TD field is index 0.
const FloorLook kFloors[] = {
    {Ground::Field, 0, 100}, {Ground::City, 1, 101}, {Ground::Grass, 2, 102}, {Ground::Sand, 3, 103},
    {Ground::Snow, 4, 104},  {Ground::Swamp, 5, 105}, {Ground::Lava, 6, 106},
};

// Draws `draw` at the position and at its wrapped copies, so features crossing an edge continue opposite.
template <typename Draw>
void wrapped(Canvas& c, Vec at, float reach, Draw draw) {
    // Tries the position shifted by -1, 0 and +1 tiles on both axes. `reach` must cover the
    // furthest the drawing extends from its centre, or a copy that still touches the tile is
    // dropped and a seam shows.
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            Vec p{at.x + dx * kTile, at.y + dy * kTile};
            // With x = 505 and reach 12 the candidates are -7, 505 and 1017: the first two are
            // drawn, and 1017 is past 524 and skipped.
            if (p.x < -reach || p.y < -reach || p.x > kTile + reach || p.y > kTile + reach) continue;
            c.save();
            c.translate(p.x, p.y);
            draw(c);
            c.restore();
        }
    }
}

// Sets the ground colour of every pixel from two layers of noise: a broad one that mixes the two
// floor colours, and a fine one that varies the brightness.
void groundTexture(Image& image, const FloorLook& floor) {
    const Style& s = style();
    Color base = s.floorBase[floor.styleIndex], detail = s.floorDetail[floor.styleIndex];
    // Noise periods divide the tile exactly: 8 cells of 64 pixels, and finer octaves double both.
    for (int y = 0; y < kTile; ++y) {
        for (int x = 0; x < kTile; ++x) {
            float u = x / 64.0f, v = y / 64.0f;
            float broad = fractalNoise(u, v, floor.seed, 4, 8);
            // Cells of 4 pixels need a period of 512 / 4 = 128 to meet at the edge; the offset
            // seed keeps this layer unrelated to the broad one.
            float grain = valueNoise(x / 4.0f, y / 4.0f, floor.seed + 7, kTile / 4);
            // Stretches the contrast around the middle: 0.6 becomes 0.72, while 0.75 would become
            // 1.05 and is clamped to 1.
            float t = std::clamp((broad - 0.5f) * 2.2f + 0.5f, 0.0f, 1.0f);
            Color c = mix(base, detail, t * 0.7f);
            float shade = 0.92f + 0.16f * grain;
            // Ripples: a whole number of waves across the tile in both directions, so they wrap.
            constexpr float kWave = 6.2831853f / kTile;
            // Twelve waves run down the tile, about 43 pixels apart, and their crests sway 12
            // pixels up and down once across the width. The brightness factor stays between 0.85
            // and 1.05.
            if (floor.ground == Ground::Sand) shade *= 0.95f + 0.1f * std::sin((y + 12 * std::sin(x * kWave)) * kWave * 12);
            // Cells of 2 pixels with a period of 256 add a finer mottling that still wraps.
            if (floor.ground == Ground::Grass || floor.ground == Ground::Field) shade *= 0.9f + 0.2f * valueNoise(x / 2.0f, y / 2.0f, floor.seed + 9, kTile / 2);
            image.blend(x, y, scaled(c, shade), 1.0f);
        }
    }
}

// Draws the loose features of one ground type over the finished texture. Random values are taken
// before `wrapped` is called, since its lambda runs once per visible copy and the copies must
// match. Adding or removing a draw from `rng` moves the features that come after it.
void scatter(Canvas& c, const FloorLook& floor) {
    const Style& s = style();
    Rng rng(floor.seed * 31);
    Color base = s.floorBase[floor.styleIndex], detail = s.floorDetail[floor.styleIndex];
    auto stone = [&](float, Color colour) {
        Paint p = bodyPaint(colour, 0.15f);
        p.outline = withAlpha(s.outline, 0.5f);
        p.outlineWidth = 1;
        return p;
    };
    switch (floor.ground) {
    case Ground::City:
        // Cracks and manhole-like patches on old asphalt.
        for (int i = 0; i < 18; ++i) {
            Vec at{rng.range(0, kTile), rng.range(0, kTile)};
            float angle = rng.range(0, 360), len = rng.range(20, 60);
            // The four segments add up to `len`, at most 60, so a reach of 80 holds the whole
            // crack.
            wrapped(c, at, 80, [&](Canvas& k) {
                Vec a{0, 0};
                float dir = angle;
                for (int seg = 0; seg < 4; ++seg) {
                    Vec b = a + heading(dir) * (len / 4);
                    k.fill(Shape::capsule(a, b, 1.1f, 0.7f), flatPaint(withAlpha(s.outline, 0.45f)));
                    a = b;
                    // The bend comes from the segment number and the start angle, not from `rng`,
                    // so wrapped copies follow the same path.
                    dir += 35 * std::sin(seg * 2.3f + angle);
                }
            });
        }
        // A few faint patches of repair; strong marks would show the tile repeating.
        for (int i = 0; i < 4; ++i) {
            Vec at{rng.range(0, kTile), rng.range(0, kTile)};
            float rx = rng.range(18, 34), ry = rng.range(12, 24);
            // Box sizes are half extents, so the widest patch spans 34 to either side and its soft
            // edge still fits in 40.
            wrapped(c, at, 40, [&](Canvas& k) {
                Paint patch = flatPaint(withAlpha(scaled(base, 0.85f), 0.6f));
                patch.softness = 2;
                patch.noise = 0.3f;
                k.fill(Shape::box({0, 0}, {rx, ry}, 3), patch);
            });
        }
        break;
    case Ground::Grass:
    case Ground::Field:
        for (int i = 0; i < 260; ++i) {
            Vec at{rng.range(0, kTile), rng.range(0, kTile)};
            float angle = rng.range(-30, 30), len = rng.range(4, 9);
            // Blades are 10 to 40 percent brighter than the ground, so they stand out from it.
            Color blade = scaled(base, rng.range(1.1f, 1.4f));
            wrapped(c, at, 12, [&](Canvas& k) { k.fill(Shape::capsule({0, 0}, heading(angle) * len, 1.0f, 0.3f), flatPaint(blade)); });
        }
        for (int i = 0; i < 10; ++i) {
            Vec at{rng.range(0, kTile), rng.range(0, kTile)};
            float r = rng.range(3, 7);
            wrapped(c, at, 10, [&](Canvas& k) { k.fill(Shape::ellipse({0, 0}, r * 1.3f, r), stone(r, rgb(130, 125, 115))); });
        }
        break;
    case Ground::Sand:
        for (int i = 0; i < 40; ++i) {
            Vec at{rng.range(0, kTile), rng.range(0, kTile)};
            float r = rng.range(2, 6);
            wrapped(c, at, 10, [&](Canvas& k) { k.fill(Shape::ellipse({0, 0}, r * 1.2f, r), stone(r, scaled(detail, 0.9f))); });
        }
        break;
    case Ground::Snow:
        for (int i = 0; i < 8; ++i) {
            Vec at{rng.range(0, kTile), rng.range(0, kTile)};
            float rx = rng.range(20, 45), ry = rng.range(12, 28);
            // The largest patch reaches 45 plus a soft edge of 3, which fits in 50.
            wrapped(c, at, 50, [&](Canvas& k) {
                Paint ice = flatPaint(withAlpha(rgb(160, 200, 230), 0.45f));
                ice.softness = 3;
                k.fill(Shape::ellipse({0, 0}, rx, ry), ice);
            });
        }
        for (int i = 0; i < 60; ++i) {
            Vec at{rng.range(0, kTile), rng.range(0, kTile)};
            wrapped(c, at, 4, [&](Canvas& k) { k.fill(Shape::circle({0, 0}, 1.2f), flatPaint(withAlpha(rgb(255, 255, 255), 0.8f))); });
        }
        break;
    case Ground::Swamp:
        for (int i = 0; i < 9; ++i) {
            Vec at{rng.range(0, kTile), rng.range(0, kTile)};
            float rx = rng.range(18, 40), ry = rng.range(12, 26);
            wrapped(c, at, 50, [&](Canvas& k) {
                Paint water = flatPaint(withAlpha(rgb(40, 60, 55), 0.8f));
                water.softness = 3;
                k.fill(Shape::ellipse({0, 0}, rx, ry), water);
                // A faint highlight up and to the left of the centre, scaled with the pool so that
                // it stays inside.
                k.fill(Shape::ellipse({-rx * 0.3f, -ry * 0.3f}, rx * 0.3f, ry * 0.15f), flatPaint(withAlpha(rgb(140, 170, 160), 0.3f)));
            });
        }
        break;
    case Ground::Lava:
        for (int i = 0; i < 14; ++i) {
            Vec at{rng.range(0, kTile), rng.range(0, kTile)};
            float angle = rng.range(0, 360), len = rng.range(30, 80);
            // The longest crack is 80, and the glow adds a few pixels around it, hence the larger
            // reach of 90.
            wrapped(c, at, 90, [&](Canvas& k) {
                Vec a{0, 0};
                float dir = angle;
                for (int seg = 0; seg < 5; ++seg) {
                    Vec b = a + heading(dir) * (len / 5);
                    // The wide glow goes down first so that the thin bright core lies on top of
                    // it.
                    k.fill(Shape::capsule(a, b, 2.6f, 1.8f), glowPaint(withAlpha(s.fireEdge, 0.6f), 3));
                    k.fill(Shape::capsule(a, b, 1.0f, 0.6f), flatPaint(withAlpha(s.fireMid, 0.9f)));
                    a = b;
                    dir += 40 * std::sin(seg * 1.7f + angle);
                }
            });
        }
        break;
    }
}

// The texture covers the whole image, so it has to come before the scattered features.
Image floorImage(const FloorLook& floor) {
    Image image(kTile, kTile);
    groundTexture(image, floor);
    Canvas c(image);
    scatter(c, floor);
    return image;
}

// For looking only: the tile shifted by half (its seams cross in the middle) with a hero, an enemy,
// a pickup and a bullet streak on it.
void writePreview(Output& out, const Image& floor, int index) {
    Image view(kTile, kTile);
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) {
            // Column 0 reads column 256 and column 256 reads column 0, which brings the tile's
            // outer edges together at the middle of the view.
            const float* p = floor.pixel((x + kTile / 2) % kTile, (y + kTile / 2) % kTile);
            view.blend(x, y, {p[0], p[1], p[2], 1}, 1);
        }
    view.composite(heroSprite(), 200, 180);
    view.composite(zombieStatueSource(), 330, 120);
    view.composite(ogreStatueSource(), 60, 300);
    view.composite(pickupImage(Glyph::Cross, 48, style().uiGood), 400, 330);
    Canvas c(view);
    for (int k = 0; k < 5; ++k)
        c.fill(Shape::capsule({250.0f + k * 8, 170.0f - k * 30}, {252.0f + k * 8, 150.0f - k * 30}, 2, 2), glowPaint(style().bulletYellow, 1.5f));
    auto rgba = view.toRgba8();
    out.writeContact("floor_preview_" + std::to_string(index), kTile, kTile, rgba);
}

}  // namespace

void makeFloors(Output& out, const Tables& tables) {
    std::vector<Image> floors;
    // The floors keep the order of kFloors, because the code below uses the season number as an
    // index. Reordering that table would put floors under the wrong names.
    for (const auto& floor : kFloors) floors.push_back(floorImage(floor));
    if (out.wantsContacts())
        for (size_t i = 0; i < floors.size(); ++i) writePreview(out, floors[i], static_cast<int>(i));
    out.writePng("maps/floor_td.png", floors[0]);
    out.writePng("maps/map6.png", floors[0]);   // the TD battle's fixed map image
    for (int season = 1; season <= 6; ++season) out.writePng("maps/floor_" + std::to_string(season) + ".png", floors[season]);

    // Map images the level table names under other names get the floor of their season.
    std::set<std::string> done = {"floor_td.png", "map6.png"};
    // The names written above count as done, so a level that uses one of them does not write it
    // again.
    for (int season = 1; season <= 6; ++season) done.insert("floor_" + std::to_string(season) + ".png");
    for (const auto& level : tables.levels) {
        // The insert fails for a name already seen. A picture shared by several levels therefore
        // takes its floor from the first level that names it.
        if (level.mapTextureName.empty() || !done.insert(level.mapTextureName).second) continue;
        // Eight levels make a season: keys 1 to 8 give 1, key 9 gives 8 / 8 + 1 = 2, and key 48
        // gives 47 / 8 + 1 = 6. Keys outside 1 to 48 fall back to floor 0.
        int season = level.key >= 1 && level.key <= 48 ? (level.key - 1) / 8 + 1 : 0;
        out.writePng("maps/" + level.mapTextureName, floors[season]);
    }
}

}  // namespace artgen
