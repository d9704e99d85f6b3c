#pragma once

#include <optional>
#include <string>

#include "engine/Widget.h"
#include "engine/WidgetImage.h"

class Label;

// A pressable widget: a picture (or a colour box) for each of normal, pressed and disabled, and an
// optional title. Touch is on from the start. The dimmed look (not bright, or not enabled) shows
// the disabled picture, or the normal one darkened when there is none.
class Button : public Widget {
public:
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "", const std::string& disabled = "",
                          ImageSource source = ImageSource::File);

    // Empty names leave that state without a picture. The first picture gives the button its size
    // when it has none yet.
    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      ImageSource source = ImageSource::File);
    // Colour boxes for the states without a picture; a state without its own colour shows the
    // normal one darkened.
    void setStateColors(const Color3B& normal, std::optional<Color3B> pressed = std::nullopt,
                        std::optional<Color3B> disabled = std::nullopt);

    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleFontSize(float size);
    float getTitleFontSize() const;
    void setTitleFontName(const std::string& fontFile);
    void setTitleColor(const Color3B& color);
    Color3B getTitleColor() const;
    Label* getTitleLabel() const { return title_; }

    void setContentSize(const Size& size) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    Button();

private:
    enum class Look { Normal, Pressed, Dimmed };
    Look currentLook() const;
    void placeTitle();

    WidgetImage normal_, pressed_, disabled_;
    std::optional<Color3B> normalColor_, pressedColor_, disabledColor_;
    Label* title_ = nullptr;
};
