// Particle definitions and their images: the spawn burst, the flying flame, the flame and frost jets
// (reaching the 350 points of those guns) and the wyvern's breath.
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

#include "Families.h"
#include "Style.h"

namespace artgen {

namespace {

struct Rgba {
    float r, g, b, a;
};

// One emitter, in the engine's particle format (docs/particle-format.md). Angles are degrees
// anticlockwise from +x with y up (90 shoots up); speeds in points per second; sizes in points; a
// duration of -1 emits until stopped.
struct Emitter {
    const char* name;          // "plists/<name>.plist" and its image "plists/<name>.png"
    int maxParticles;
    float duration;
    float emissionRate;
    float life, lifeVariance;
    float speed, speedVariance;
    float angle, angleVariance;
    float gravityX, gravityY;
    float positionVarianceX, positionVarianceY;
    float startSize, startSizeVariance, endSize, endSizeVariance;
    Rgba startColor, startColorVariance, endColor;
    const char* positionType;  // "free", "relative" or "grouped"
    bool additive;
};

// Flame and frost jets: speed x life is about 350 points, the guns' reach. The burning fire and the
// flame jet blend normally, not additively: added to snow or sand, orange turns white and the fire
// the hero must avoid would not read as fire.
const Emitter kEmitters[] = {
    {"appear", 60, 0.25f, 240, 0.55f, 0.2f, 90, 40, 90, 180, 0, 0, 14, 14, 22, 8, 4, 2,
     {0.45f, 0.8f, 0.3f, 0.9f}, {0.1f, 0.1f, 0.1f, 0.1f}, {0.2f, 0.25f, 0.15f, 0.0f}, "free", false},
    {"fire", 80, -1, 90, 0.45f, 0.15f, 40, 20, 90, 180, 0, 30, 4, 4, 34, 8, 10, 4,
     {1.0f, 0.5f, 0.1f, 0.9f}, {0.0f, 0.1f, 0.05f, 0.05f}, {0.45f, 0.08f, 0.03f, 0.0f}, "grouped", false},
    {"fireGun", 300, -1, 140, 0.72f, 0.08f, 470, 40, 90, 7, 0, 0, 3, 3, 16, 6, 72, 16,
     {1.0f, 0.7f, 0.25f, 0.85f}, {0.0f, 0.1f, 0.1f, 0.05f}, {0.75f, 0.12f, 0.03f, 0.0f}, "free", false},
    {"iceGun", 300, -1, 140, 0.72f, 0.08f, 470, 40, 90, 7, 0, 0, 3, 3, 16, 6, 64, 16,
     {0.85f, 0.95f, 1.0f, 0.9f}, {0.05f, 0.05f, 0.0f, 0.05f}, {0.3f, 0.65f, 1.0f, 0.0f}, "free", true},
    {"fire2", 800, -1, 260, 0.8f, 0.1f, 360, 40, 90, 12, 0, 0, 6, 6, 26, 8, 96, 20,
     {1.0f, 0.8f, 0.35f, 0.95f}, {0.0f, 0.1f, 0.1f, 0.05f}, {0.7f, 0.1f, 0.05f, 0.0f}, "free", true},
};

std::string real(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4g", static_cast<double>(v));
    return buf;
}

std::string colour(const char* key, Rgba c) {
    std::ostringstream s;
    s << "  <key>" << key << "</key>\n  <dict>\n"
      << "    <key>red</key><real>" << real(c.r) << "</real>\n"
      << "    <key>green</key><real>" << real(c.g) << "</real>\n"
      << "    <key>blue</key><real>" << real(c.b) << "</real>\n"
      << "    <key>alpha</key><real>" << real(c.a) << "</real>\n  </dict>\n";
    return s.str();
}

std::string plist(const Emitter& e) {
    std::ostringstream s;
    auto num = [&](const char* key, float v) { s << "  <key>" << key << "</key><real>" << real(v) << "</real>\n"; };
    s << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    s << "  <key>texture</key><string>" << e.name << ".png</string>\n";
    s << "  <key>maxParticles</key><integer>" << e.maxParticles << "</integer>\n";
    num("duration", e.duration);
    num("emissionRate", e.emissionRate);
    num("life", e.life);
    num("lifeVariance", e.lifeVariance);
    num("speed", e.speed);
    num("speedVariance", e.speedVariance);
    num("angle", e.angle);
    num("angleVariance", e.angleVariance);
    num("gravityX", e.gravityX);
    num("gravityY", e.gravityY);
    num("positionVarianceX", e.positionVarianceX);
    num("positionVarianceY", e.positionVarianceY);
    num("startSize", e.startSize);
    num("startSizeVariance", e.startSizeVariance);
    num("endSize", e.endSize);
    num("endSizeVariance", e.endSizeVariance);
    s << colour("startColor", e.startColor) << colour("startColorVariance", e.startColorVariance) << colour("endColor", e.endColor);
    s << "  <key>positionType</key><string>" << e.positionType << "</string>\n";
    s << "  <key>additive</key>" << (e.additive ? "<true/>" : "<false/>") << "\n";
    s << "</dict>\n</plist>\n";
    return s.str();
}

// Soft white puffs: the emitter's colours tint them. The spawn burst gets a rougher, dusty puff.
Image puff(int size, bool dusty) {
    const Style& s = style();
    return renderFrame(size, size, [&](Canvas& c) {
        float r = size * 0.5f;
        c.translate(r, r);
        Paint p = flatPaint(withAlpha(s.uiText, dusty ? 0.8f : 0.9f));
        p.softness = r * 0.8f;
        if (dusty) {
            p.noise = 0.5f;
            p.noiseScale = 0.3f;
        }
        c.fill(Shape::circle({0, 0}, r * 0.55f), p);
    });
}

}  // namespace

void makeParticles(Output& out, const Tables&) {
    for (const auto& e : kEmitters) {
        std::string name = e.name;
        out.writeText("plists/" + name + ".plist", plist(e));
        out.writePng("plists/" + name + ".png", puff(name == "fire2" ? 64 : 32, name == "appear"));
    }
}

}  // namespace artgen
