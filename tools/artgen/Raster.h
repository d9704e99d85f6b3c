// Small anti-aliased raster: signed-distance shapes drawn into float RGBA images.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace artgen {

struct Vec {
    float x = 0, y = 0;
};
inline Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
inline Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
inline Vec operator*(Vec a, float s) { return {a.x * s, a.y * s}; }
float length(Vec v);
float dot(Vec a, Vec b);
Vec lerp(Vec a, Vec b, float t);
// Unit vector at `degrees` clockwise from straight up (image y grows downwards).
Vec heading(float degrees);

// Straight (not premultiplied) colour, components 0..1.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
};
Color rgb(int r, int g, int b, float a = 1.0f);
Color mix(Color a, Color b, float t);
Color scaled(Color c, float factor);   // brighter (> 1) or darker (< 1), alpha kept
Color withAlpha(Color c, float a);

// Premultiplied float RGBA pixels.
class Image {
public:
    Image() = default;
    Image(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    // Source-over blend of a straight colour with extra coverage.
    void blend(int x, int y, Color c, float coverage);
    // Additive light (for glows and fire).
    void add(int x, int y, Color c, float coverage);
    const float* pixel(int x, int y) const { return &pixels_[(static_cast<size_t>(y) * width_ + x) * 4]; }
    // Straight-alpha 8-bit RGBA, row-major.
    std::vector<uint8_t> toRgba8() const;
    // Draws `src` with its top-left at (x, y).
    void composite(const Image& src, int x, int y);

private:
    int width_ = 0, height_ = 0;
    std::vector<float> pixels_;
};

// A shape in local coordinates with a signed distance (negative inside).
class Shape {
public:
    static Shape circle(Vec centre, float radius);
    static Shape ellipse(Vec centre, float radiusX, float radiusY);
    // A limb: a segment with radius ra at a and rb at b.
    static Shape capsule(Vec a, Vec b, float ra, float rb);
    static Shape box(Vec centre, Vec halfSize, float rounding);
    static Shape polygon(std::vector<Vec> points);
    static Shape ring(Vec centre, float radius, float thickness);

    float distance(Vec p) const;
    // Local bounding box (min, max), before any outline.
    void bounds(Vec& lo, Vec& hi) const;

private:
    enum class Kind { Circle, Ellipse, Capsule, Box, Polygon, Ring };
    Kind kind_ = Kind::Circle;
    Vec a_, b_;
    float p0_ = 0, p1_ = 0;
    std::vector<Vec> points_;
};

// How a shape is filled.
struct Paint {
    Color fill;
    float shade = 0.35f;          // strength of the light-side / dark-side shading
    float rim = 0.25f;            // darkening towards the edge
    float noise = 0.0f;           // texture noise amplitude (seeded, fixed)
    float noiseScale = 0.25f;     // noise frequency in cycles per local unit
    Color outline{0, 0, 0, 0};    // alpha 0 = no outline
    float outlineWidth = 0.0f;    // in pixels
    bool additive = false;        // glows: added instead of blended
    float softness = 1.0f;        // edge softness in pixels (1 = crisp anti-aliasing)
};

// Draws shapes into an image through a similarity transform (move, turn, uniform scale).
class Canvas {
public:
    explicit Canvas(Image& target);
    Image& image() { return target_; }
    void save();
    void restore();
    void translate(float x, float y);
    void rotate(float degrees);    // clockwise on screen
    void scale(float factor);
    void fill(const Shape& shape, const Paint& paint);
    // Light direction (unit, image space) that shading comes from.
    void setLight(Vec light) { light_ = light; }

private:
    struct Transform {
        float c = 1, s = 0, k = 1, tx = 0, ty = 0;   // p' = k * R * p + t
    };
    Vec toImage(Vec p) const;
    Vec toLocal(Vec p) const;
    Image& target_;
    Transform current_;
    std::vector<Transform> stack_;
    Vec light_{-0.6f, -0.8f};
};

}  // namespace artgen
