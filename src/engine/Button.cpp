/*
 * Builds a button from up to three pictures or colour boxes plus a title label that is a child
 * node. The constructor makes the label first, and resizing the button centres it again. On each
 * draw, currentLook picks the state from the widget's flags, and draw falls back from that state's
 * picture to the normal picture, then to the state's colour, then to the normal colour. With none
 * of these, nothing but the title can show.
 */
#include "engine/Button.h"

#include "engine/Label.h"
#include "engine/Renderer.h"

namespace {

// Scales each channel and drops the fraction, so 255 at 0.5 gives 127. The factor must stay within
// 0..1, or the result may not fit in a byte.
Color3B darker(Color3B c, float factor) {
    return {uint8_t(float(c.r) * factor), uint8_t(float(c.g) * factor), uint8_t(float(c.b) * factor)};
}

// Tints one colour by another with 255 as full strength: 200 by 255 stays 200, and 128 by 128
// gives 64.
Color3B multiply(Color3B a, Color3B b) {
    return {uint8_t(a.r * b.r / 255), uint8_t(a.g * b.g / 255), uint8_t(a.b * b.b / 255)};
}

}  // namespace

Button* Button::create() {
    auto* button = new Button();
    // The caller doesn't own the result: it must retain the button or add it to a parent to keep
    // it.
    button->autorelease();
    return button;
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       ImageSource source) {
    Button* button = create();
    button->loadTextures(normal, pressed, disabled, source);
    return button;
}

Button::Button() {
    setTouchEnabled(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    title_ = Label::create("", "", 20);
    // The title starts out empty, so it is hidden until setTitleText gets some text.
    title_->setVisible(false);
    addChild(title_, 1);
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          ImageSource source) {
    normal_.load(normal, source);
    pressed_.load(pressed, source);
    disabled_.load(disabled, source);
    // Only the normal picture can set the size, and only while the size is still the default.
    // Later loads keep the size, and the pictures are drawn into it.
    if (getContentSize() == Size() && !normal_.empty()) setContentSize(normal_.getSize());
}

void Button::setStateColors(const Color3B& normal, std::optional<Color3B> pressed, std::optional<Color3B> disabled) {
    normalColor_ = normal;
    pressedColor_ = pressed;
    disabledColor_ = disabled;
}

void Button::setTitleText(const std::string& text) {
    title_->setString(text);
    title_->setVisible(!text.empty());
}

std::string Button::getTitleText() const { return title_->getString(); }
void Button::setTitleFontSize(float size) { title_->setFontSize(size); }
float Button::getTitleFontSize() const { return title_->getFontSize(); }
void Button::setTitleFontName(const std::string& fontFile) { title_->setFontFile(fontFile); }
void Button::setTitleColor(const Color3B& color) { title_->setColor(color); }
Color3B Button::getTitleColor() const { return title_->getColor(); }

void Button::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    placeTitle();
}

void Button::placeTitle() {
    // The label is null until the constructor has made it, so an earlier resize is ignored here.
    if (title_) title_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
}

Button::Look Button::currentLook() const {
    // Dimmed wins over highlighted, so a disabled button doesn't look pressed.
    if (looksDimmed()) return Look::Dimmed;
    return isHighlighted() ? Look::Pressed : Look::Normal;
}

void Button::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // A state without its own picture or colour shows the normal one, darkened.
    struct StateLook {
        const WidgetImage* image;
        const std::optional<Color3B>* box;
        float shadeWhenBorrowed;
    };
    StateLook state{&normal_, &normalColor_, 1.f};
    if (currentLook() == Look::Pressed) state = {&pressed_, &pressedColor_, 0.8f};
    if (currentLook() == Look::Dimmed) state = {&disabled_, &disabledColor_, 0.5f};

    Rect area(0, 0, getContentSize().width, getContentSize().height);
    Color3B own = getDisplayedColor();
    // With a white display colour, a pressed button without its own picture is tinted 204 and a
    // dimmed one 127.
    Color3B borrowed = darker(own, state.shadeWhenBorrowed);
    uint8_t opacity = getDisplayedOpacity();
    if (!state.image->empty()) {
        state.image->draw(renderer, area, nodeToWorld, Renderer::tint(own, opacity));
    } else if (!normal_.empty()) {
        // The normal picture goes before the state's own colour box, so that box is used only when
        // neither picture is loaded.
        normal_.draw(renderer, area, nodeToWorld, Renderer::tint(borrowed, opacity));
    } else if (*state.box) {
        renderer.drawRect(nullptr, Rect(), area, nodeToWorld, Renderer::tint(multiply(**state.box, own), opacity));
    } else if (normalColor_) {
        // A normal colour of 200, 100, 50 under a white display colour comes out as 99, 49, 24
        // when dimmed.
        renderer.drawRect(nullptr, Rect(), area, nodeToWorld, Renderer::tint(multiply(*normalColor_, borrowed), opacity));
    }
}
