/*
 * Draws smooth-edged shapes into a float RGBA image. Canvas::fill() maps each pixel centre near a
 * shape back into local space, asks Shape::distance() how far the edge is, and turns that signed
 * distance into coverage, outline and shading before Image mixes the colour in. Pixels hold colour
 * already multiplied by alpha; blend(), add() and composite() rely on this, and toRgba8() undoes
 * it on export.
 */
#include "Raster.h"

#include <algorithm>
#include <cmath>

#include "Noise.h"

namespace artgen {

float length(Vec v) { return std::sqrt(v.x * v.x + v.y * v.y); }
float dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
Vec lerp(Vec a, Vec b, float t) { return a + (b - a) * t; }

// Zero points up, because y grows downwards in the image, and angles turn clockwise: 90 gives (1,
// 0).
Vec heading(float degrees) {
    float r = degrees * 3.14159265f / 180.0f;
    return {std::sin(r), -std::cos(r)};
}

Color rgb(int r, int g, int b, float a) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }

Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color scaled(Color c, float f) {
    return {std::clamp(c.r * f, 0.0f, 1.0f), std::clamp(c.g * f, 0.0f, 1.0f), std::clamp(c.b * f, 0.0f, 1.0f), c.a};
}

Color withAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

Image::Image(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height * 4, 0.0f) {}

// Takes colour that is not yet multiplied by alpha: opaque white at coverage 0.5 on an empty pixel
// stores 0.5 in all four channels. Pixels outside are ignored, so shapes may overhang the image.
void Image::blend(int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (a <= 0) return;
    float* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    float keep = 1.0f - a;
    p[0] = c.r * a + p[0] * keep;
    p[1] = c.g * a + p[1] * keep;
    p[2] = c.b * a + p[2] * keep;
    p[3] = a + p[3] * keep;
}

void Image::add(int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (a <= 0) return;
    float* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = std::min(1.0f, p[0] + c.r * a);
    p[1] = std::min(1.0f, p[1] + c.g * a);
    p[2] = std::min(1.0f, p[2] + c.b * a);
    p[3] = std::min(1.0f, p[3] + a * 0.6f);
    // Premultiplied colour may not exceed alpha. White at strength 0.5 on an empty pixel raises
    // alpha to only 0.3, so its colour is cut from 0.5 to 0.3.
    for (int i = 0; i < 3; ++i) p[i] = std::min(p[i], p[3]);
}

std::vector<uint8_t> Image::toRgba8() const {
    std::vector<uint8_t> out(static_cast<size_t>(width_) * height_ * 4);
    for (size_t i = 0; i < out.size(); i += 4) {
        float a = pixels_[i + 3];
        // Such alpha would round to 0 in 8 bits anyway (255 / 512 is just under 0.5), and leaving
        // early avoids a division by zero.
        if (a <= 1.0f / 512.0f) {
            out[i] = out[i + 1] = out[i + 2] = out[i + 3] = 0;
            continue;
        }
        for (int k = 0; k < 3; ++k)
            out[i + k] = static_cast<uint8_t>(std::lround(std::clamp(pixels_[i + k] / a, 0.0f, 1.0f) * 255.0f));
        out[i + 3] = static_cast<uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f));
    }
    return out;
}

void Image::composite(const Image& src, int x0, int y0) {
    for (int y = 0; y < src.height(); ++y) {
        for (int x = 0; x < src.width(); ++x) {
            const float* s = src.pixel(x, y);
            if (s[3] <= 0) continue;
            int tx = x + x0, ty = y + y0;
            if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_) continue;
            float* p = &pixels_[(static_cast<size_t>(ty) * width_ + tx) * 4];
            float keep = 1.0f - s[3];
            // The source is already premultiplied, so its colour is added without another factor
            // of alpha.
            for (int k = 0; k < 4; ++k) p[k] = s[k] + p[k] * keep;
        }
    }
}

Shape Shape::circle(Vec centre, float radius) {
    Shape s;
    s.kind_ = Kind::Circle;
    s.a_ = centre;
    s.p0_ = radius;
    return s;
}

Shape Shape::ellipse(Vec centre, float rx, float ry) {
    Shape s;
    s.kind_ = Kind::Ellipse;
    s.a_ = centre;
    // distance() divides by both radii, so neither may reach zero.
    s.p0_ = std::max(rx, 0.01f);
    s.p1_ = std::max(ry, 0.01f);
    return s;
}

Shape Shape::capsule(Vec a, Vec b, float ra, float rb) {
    Shape s;
    s.kind_ = Kind::Capsule;
    s.a_ = a;
    s.b_ = b;
    s.p0_ = ra;
    s.p1_ = rb;
    return s;
}

// The half size includes the rounded corners, so rounding does not enlarge the box.
Shape Shape::box(Vec centre, Vec half, float rounding) {
    Shape s;
    s.kind_ = Kind::Box;
    s.a_ = centre;
    s.b_ = half;
    s.p0_ = rounding;
    return s;
}

Shape Shape::polygon(std::vector<Vec> points) {
    Shape s;
    s.kind_ = Kind::Polygon;
    s.points_ = std::move(points);
    return s;
}

Shape Shape::ring(Vec centre, float radius, float thickness) {
    Shape s;
    s.kind_ = Kind::Ring;
    s.a_ = centre;
    s.p0_ = radius;
    s.p1_ = thickness * 0.5f;
    return s;
}

// Negative inside, zero on the edge and positive outside, in local units; fill() multiplies by the
// scale to get pixels.
float Shape::distance(Vec p) const {
    switch (kind_) {
    case Kind::Circle:
        return length(p - a_) - p0_;
    case Kind::Ellipse: {
        Vec q = p - a_;
        // Scales the ellipse to a unit circle, so k is 1 on the edge. With radii 10 and 5 and a
        // point 20 to the right, k is 2 and the gradient 0.1, giving a distance of 10.
        Vec n{q.x / p0_, q.y / p1_};
        float k = length(n);
        // The gradient is undefined at the centre, where the nearest edge is one shorter radius
        // away.
        if (k < 1e-6f) return -std::min(p0_, p1_);
        // First-order correction: distance ~ (k - 1) / |grad k|.
        Vec g{n.x / (p0_ * k), n.y / (p1_ * k)};
        return (k - 1.0f) / std::max(length(g), 1e-6f);
    }
    case Kind::Capsule: {
        Vec pa = p - a_, ba = b_ - a_;
        float len2 = dot(ba, ba);
        // h is the nearest position along the axis, 0 at a_ and 1 at b_, and also blends the two
        // radii. Coinciding ends would divide by zero, so they fall back to a circle at a_.
        float h = len2 > 1e-9f ? std::clamp(dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
        return length(pa - ba * h) - (p0_ + (p1_ - p0_) * h);
    }
    case Kind::Box: {
        // Measures from an inner box shrunk by the rounding, which the return takes off again. For
        // half size (10, 5), rounding 2 and a point 13 to the right, q is (5, -3) and the distance
        // 5 - 2 = 3.
        Vec q{std::fabs(p.x - a_.x) - b_.x + p0_, std::fabs(p.y - a_.y) - b_.y + p0_};
        Vec outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        return length(outside) + std::min(std::max(q.x, q.y), 0.0f) - p0_;
    }
    case Kind::Polygon: {
        const auto& v = points_;
        size_t n = v.size();
        // Fewer than three points enclose nothing, and this huge distance yields no coverage.
        if (n < 3) return 1e9f;
        float d = dot(p - v[0], p - v[0]);
        float sign = 1.0f;
        for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
            Vec e = v[j] - v[i], w = p - v[i];
            float h = std::clamp(dot(w, e) / std::max(dot(e, e), 1e-9f), 0.0f, 1.0f);
            Vec b = w - e * h;
            d = std::min(d, dot(b, b));
            bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
            // Flips at each edge that a horizontal ray from p crosses, so an odd count means
            // inside. Including one end of the y range and not the other counts a shared corner
            // once.
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
        }
        return sign * std::sqrt(d);
    }
    case Kind::Ring:
        // Radius 10 and thickness 4 cover 8 to 12: at 11 from the centre this gives 1 - 2 = -1.
        return std::fabs(length(p - a_) - p0_) - p1_;
    }
    return 1e9f;
}

// fill() visits only pixels around this box, so a new kind must be enclosed completely or its
// edges are cut off.
void Shape::bounds(Vec& lo, Vec& hi) const {
    switch (kind_) {
    case Kind::Circle:
        lo = {a_.x - p0_, a_.y - p0_};
        hi = {a_.x + p0_, a_.y + p0_};
        return;
    case Kind::Ellipse:
        lo = {a_.x - p0_, a_.y - p1_};
        hi = {a_.x + p0_, a_.y + p1_};
        return;
    case Kind::Capsule: {
        float r = std::max(p0_, p1_);
        lo = {std::min(a_.x, b_.x) - r, std::min(a_.y, b_.y) - r};
        hi = {std::max(a_.x, b_.x) + r, std::max(a_.y, b_.y) + r};
        return;
    }
    case Kind::Box:
        lo = a_ - b_;
        hi = a_ + b_;
        return;
    case Kind::Polygon:
        lo = hi = points_.empty() ? Vec{} : points_[0];
        for (Vec v : points_) {
            lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
            hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
        }
        return;
    case Kind::Ring:
        lo = {a_.x - p0_ - p1_, a_.y - p0_ - p1_};
        hi = {a_.x + p0_ + p1_, a_.y + p0_ + p1_};
        return;
    }
}

Canvas::Canvas(Image& target) : target_(target) {}

void Canvas::save() { stack_.push_back(current_); }

// Without a matching save() the transform stays as it is.
void Canvas::restore() {
    if (stack_.empty()) return;
    current_ = stack_.back();
    stack_.pop_back();
}

// The offset is in local units and follows the current rotation and scale: after scale(2) alone,
// translate(5, 0) moves the origin 10 pixels.
void Canvas::translate(float x, float y) {
    Vec d = toImage({x, y});
    current_.tx = d.x;
    current_.ty = d.y;
}

void Canvas::rotate(float degrees) {
    float r = degrees * 3.14159265f / 180.0f;
    float c = std::cos(r), s = std::sin(r);
    // Both results need the old c and s, so neither is stored until both are known.
    float nc = current_.c * c - current_.s * s;
    float ns = current_.s * c + current_.c * s;
    current_.c = nc;
    current_.s = ns;
}

void Canvas::scale(float factor) { current_.k *= factor; }

Vec Canvas::toImage(Vec p) const {
    const Transform& t = current_;
    return {t.k * (t.c * p.x - t.s * p.y) + t.tx, t.k * (t.s * p.x + t.c * p.y) + t.ty};
}

// Undoes toImage() in reverse order: offset, scale, then rotation. The scale must not be zero.
Vec Canvas::toLocal(Vec p) const {
    const Transform& t = current_;
    float x = (p.x - t.tx) / t.k, y = (p.y - t.ty) / t.k;
    return {t.c * x + t.s * y, -t.s * x + t.c * y};
}

void Canvas::fill(const Shape& shape, const Paint& paint) {
    Vec lo, hi;
    shape.bounds(lo, hi);
    // A rotated box can have its extremes at any corner, so all four are mapped.
    Vec corners[4] = {toImage(lo), toImage({hi.x, lo.y}), toImage(hi), toImage({lo.x, hi.y})};
    // Outline and softness are in image pixels, so the margin is added after the transform and
    // does not grow with the scale.
    float margin = paint.outlineWidth + paint.softness + 2.0f;
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (Vec c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    int x0 = std::max(0, static_cast<int>(std::floor(minX - margin)));
    int y0 = std::max(0, static_cast<int>(std::floor(minY - margin)));
    int x1 = std::min(target_.width() - 1, static_cast<int>(std::ceil(maxX + margin)));
    int y1 = std::min(target_.height() - 1, static_cast<int>(std::ceil(maxY + margin)));
    if (x0 > x1 || y0 > y1) return;

    const float k = current_.k;
    // The light, turned into local space, so shading follows the image and not the part.
    Vec lightLocal{current_.c * light_.x + current_.s * light_.y, -current_.s * light_.x + current_.c * light_.y};
    const float probe = 1.5f / k;
    const bool outlined = paint.outline.a > 0 && paint.outlineWidth > 0;
    const float soft = std::max(paint.softness, 0.5f);

    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            Vec local = toLocal({x + 0.5f, y + 0.5f});
            float d = shape.distance(local) * k;   // pixels
            // Coverage is 0.5 on the edge and fades across soft pixels: with softness 8 it is 1 at
            // d = -4 and 0 at d = 4.
            float fillCover = std::clamp(0.5f - d / soft, 0.0f, 1.0f);
            if (outlined) {
                float outCover = std::clamp(0.5f - (d - paint.outlineWidth) / soft, 0.0f, 1.0f);
                // The outline goes down before the fill, so the fill's soft edge blends into it.
                // Fully covered pixels skip it, which keeps it from showing through a translucent
                // fill.
                if (outCover > 0 && fillCover < 1) target_.blend(x, y, paint.outline, outCover);
            }
            if (fillCover <= 0) continue;
            Color c = paint.fill;
            float factor = 1.0f;
            if (paint.shade > 0) {
                // Samples 1.5 pixels further from the light. On the side facing it that point lies
                // deeper, so the difference is positive and the colour brightens; on the far side
                // it darkens.
                float toward = shape.distance(local - lightLocal * probe) * k;
                factor += paint.shade * std::clamp((d - toward) / 1.5f, -1.0f, 1.0f);
            }
            if (paint.rim > 0) {
                // The darkening fades out 4 pixels inside the edge: with rim 0.4 the factor is 0.6
                // at the edge and 0.8 at 2 pixels.
                float depth = std::clamp(-d / (4.0f + 0.0f), 0.0f, 1.0f);
                factor *= 1.0f - paint.rim * (1.0f - depth);
            }
            if (paint.noise > 0) {
                // Local coordinates make the texture move and turn with the part. With noise 0.5,
                // a sample of 0.75 brightens by 1.25.
                float n = fractalNoise(local.x * paint.noiseScale, local.y * paint.noiseScale, 7u, 3);
                factor *= 1.0f + paint.noise * (n - 0.5f) * 2.0f;
            }
            c = scaled(c, factor);
            if (paint.additive)
                target_.add(x, y, c, fillCover);
            else
                target_.blend(x, y, c, fillCover);
        }
    }
}

}  // namespace artgen
