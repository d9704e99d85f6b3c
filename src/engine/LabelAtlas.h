#pragma once

#include <string>

#include "engine/Node.h"

class Texture2D;

// Text drawn from a character image: a grid of equal cells, the first holding startChar and the
// others the characters that follow it in code order ("0123456789" after '.', '/' ...).
class LabelAtlas : public Node {
public:
    // Null when the image cannot be loaded or the cell size is not positive.
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                              char startChar);
    static LabelAtlas* createWithTexture(const std::string& text, Texture2D* charMap, int itemWidth, int itemHeight,
                                         char startChar);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    LabelAtlas() = default;
    ~LabelAtlas() override;

private:
    std::string text_;
    Texture2D* texture_ = nullptr;
    int itemWidth_ = 0, itemHeight_ = 0;
    char startChar_ = ' ';
};
