/*
 * Turns a parsed layout description into a tree of widgets. Each description is looked up by its
 * type in a table of factory functions, which create the widget and apply the attributes peculiar
 * to that type. Attributes shared by the types are then applied on top, and children are built
 * recursively and attached to the finished parent. The loading entry points put file reading and
 * parsing in front of this. Nothing here checks attribute values again, so descriptions have to
 * come through the parser or obey the same rules.
 */
#include "engine/LayoutLoader.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <unordered_map>

#include "engine/Button.h"
#include "engine/FileUtils.h"
#include "engine/ImageView.h"
#include "engine/ListView.h"
#include "engine/LoadingBar.h"
#include "engine/Panel.h"
#include "engine/Text.h"
#include "engine/TextAtlas.h"

namespace {

using Description = LayoutDescription;

// Numbers written in a file are held to the range of what they set.
uint8_t byteOf(const Description& d, const char* name, float fallback) {
    // Clamping comes before the cast because converting an out-of-range float to an integer is
    // undefined. 300 gives 255, -5 gives 0, and 127.9 is cut to 127.
    return uint8_t(std::clamp(d.number(name, fallback), 0.f, 255.f));
}

// The limit of one billion either way fits a 32-bit int, so the cast is defined. Fractions are cut
// towards zero: 2.9 gives 2 and -2.9 gives -2.
int integerOf(const Description& d, const char* name, float fallback = 0) {
    return int(std::clamp(d.number(name, fallback), -1e9f, 1e9f));
}

ImageSource sourceOf(const Description& d) {
    return d.text("imageSource", "file") == "frame" ? ImageSource::Frame : ImageSource::File;
}

// Shared by panels and lists. The opacity is read only together with a colour, so
// backgroundOpacity alone changes nothing.
void applyBackground(Panel* panel, const Description& d) {
    if (d.has("backgroundColor"))
        panel->setBackgroundColor(d.color("backgroundColor"), byteOf(d, "backgroundOpacity", 255));
    if (d.has("backgroundImage")) panel->setBackgroundImage(d.text("backgroundImage"), sourceOf(d));
    if (d.has("clip")) panel->setClippingEnabled(d.flag("clip", false));
}

Widget* makePanel(const Description& d) {
    Panel* panel = Panel::create();
    applyBackground(panel, d);
    return panel;
}

Widget* makeButton(const Description& d) {
    Button* button = Button::create();
    button->loadTextures(d.text("normal"), d.text("pressed"), d.text("disabled"), sourceOf(d));
    // Keeps an absent colour apart from a white one: d.color() alone would return white for both.
    auto optionalColor = [&d](const char* name) {
        return d.has(name) ? std::optional<Color3B>(d.color(name)) : std::nullopt;
    };
    // The pressed and disabled colours count only when normalColor is written too.
    if (d.has("normalColor"))
        button->setStateColors(d.color("normalColor"), optionalColor("pressedColor"), optionalColor("disabledColor"));
    // Font, size and colour are set only when written, so the button's own defaults survive.
    if (d.has("titleFont")) button->setTitleFontName(d.text("titleFont"));
    if (d.has("titleFontSize")) button->setTitleFontSize(d.number("titleFontSize"));
    if (d.has("titleColor")) button->setTitleColor(d.color("titleColor"));
    button->setTitleText(d.text("title"));
    return button;
}

Widget* makeText(const Description& d) {
    Text* text = Text::create("", d.text("font"), d.number("fontSize", 20));
    static const std::unordered_map<std::string, Label::Alignment> alignments = {
        {"left", Label::Alignment::Left}, {"center", Label::Alignment::Center}, {"right", Label::Alignment::Right}};
    // at() throws for a word outside the table, so this relies on the parser having checked the
    // value.
    text->setAlignment(alignments.at(d.text("align", "left")));
    // For a text, width means the wrapping width; applyCommon therefore does not use it as a
    // content size.
    if (d.flag("wrap", false)) text->setWrapWidth(d.number("width"));
    text->setString(d.text("text"));
    return text;
}

Widget* makeTextAtlas(const Description& d) {
    TextAtlas* atlas = TextAtlas::create();
    // Only the first character counts, and an attribute that is present but empty falls back to
    // '0'.
    std::string start = d.text("startChar", "0");
    // A failed load is reported but the widget is still returned, so the rest of the layout gets
    // built.
    if (!atlas->setProperty(d.text("text"), d.text("charMap"), integerOf(d, "itemWidth"), integerOf(d, "itemHeight"),
                            start.empty() ? '0' : start[0]))
        std::fprintf(stderr, "layout: line %d: cannot load the character image '%s'\n", d.line,
                     d.text("charMap").c_str());
    return atlas;
}

Widget* makeImageView(const Description& d) { return ImageView::create(d.text("image"), sourceOf(d)); }

Widget* makeLoadingBar(const Description& d) {
    LoadingBar* bar = LoadingBar::create(d.text("image"), sourceOf(d), d.number("percent", 100));
    bar->setDirection(d.text("direction", "left") == "right" ? LoadingBar::Direction::Right
                                                              : LoadingBar::Direction::Left);
    // Has a visible effect only when the bar has no picture; see LoadingBar::draw.
    if (d.has("barColor")) bar->setBarColor(d.color("barColor"));
    return bar;
}

Widget* makeListView(const Description& d) {
    ListView* list = ListView::create();
    applyBackground(list, d);
    // Comes after applyBackground, so a clip attribute cannot switch off the clipping of a list.
    list->setClippingEnabled(true);
    list->setDirection(d.text("direction", "vertical") == "horizontal" ? ListView::Direction::Horizontal
                                                                        : ListView::Direction::Vertical);
    list->setItemsMargin(d.number("itemsMargin"));
    return list;
}

const std::unordered_map<std::string, std::function<Widget*(const Description&)>>& factories() {
    // Built on the first call and shared afterwards. A new widget type needs an entry here, since
    // build() looks types up with at(), which throws on an unknown one.
    static const std::unordered_map<std::string, std::function<Widget*(const Description&)>> table = {
        {"Node", [](const Description&) { return Widget::create(); }},
        {"Panel", makePanel},
        {"Button", makeButton},
        {"Text", makeText},
        {"TextAtlas", makeTextAtlas},
        {"ImageView", makeImageView},
        {"LoadingBar", makeLoadingBar},
        {"ListView", makeListView},
    };
    return table;
}

// Text-like widgets take the size of what they show; the others may be stretched by the layout.
bool sizesToContent(const std::string& type) { return type == "Text" || type == "TextAtlas"; }

void applyCommon(Widget* widget, const Description& d) {
    widget->setName(d.text("name"));
    if (d.has("tag")) widget->setTag(integerOf(d, "tag"));
    // A side that is not written keeps its present value: a loading bar with a 200x20 picture and
    // only width 300 becomes 300x20.
    if (!sizesToContent(d.type) && (d.has("width") || d.has("height"))) {
        Size size = widget->getContentSize();
        widget->setContentSize(Size(d.number("width", size.width), d.number("height", size.height)));
    }
    // Falls back to the anchor the widget's constructor chose, axis by axis, such as the centre
    // for a loading bar.
    Vec2 anchor = widget->getAnchorPoint();
    widget->setAnchorPoint(Vec2(d.number("anchorX", anchor.x), d.number("anchorY", anchor.y)));
    widget->setPosition(d.number("x"), d.number("y"));
    widget->setScaleX(d.number("scaleX", 1));
    widget->setScaleY(d.number("scaleY", 1));
    widget->setRotation(d.number("rotation"));
    widget->setVisible(d.flag("visible", true));
    widget->setOpacity(byteOf(d, "opacity", 255));
    // These are applied only when written, because types differ in their defaults; a list, for
    // one, turns touch on in its constructor.
    if (d.has("color")) widget->setColor(d.color("color"));
    if (d.has("touchable")) widget->setTouchEnabled(d.flag("touchable", false));
    if (d.has("enabled")) widget->setEnabled(d.flag("enabled", true));
    if (d.has("bright")) widget->setBright(d.flag("bright", true));
}

}  // namespace

// Each child is built whole, with its own subtree and size, before it is attached. A list can
// therefore stack it by its final size.
Widget* LayoutLoader::build(const LayoutDescription& description) {
    Widget* widget = factories().at(description.type)(description);
    applyCommon(widget, description);
    auto* list = dynamic_cast<ListView*>(widget);
    for (const auto& childDescription : description.children) {
        Widget* child = build(childDescription);
        if (list) {
            // List items follow the order of the file: their z is not read, and the x and y set by
            // applyCommon are overwritten when the list stacks them.
            list->pushBackCustomItem(child);
        } else {
            widget->addChild(child, integerOf(childDescription, "z"));
        }
    }
    return widget;
}

Widget* LayoutLoader::loadFromString(const std::string& xml, std::string& error) {
    LayoutDescription description;
    if (!LayoutDescription::parse(xml, description, error)) return nullptr;
    return build(description);
}

// Both kinds of failure end in the one message below: an unreadable file gets a fixed text, a
// malformed one the parser's.
Widget* LayoutLoader::load(const std::string& path) {
    std::string xml, error;
    Widget* root = nullptr;
    if (!FileUtils::getInstance()->readFile(path, xml)) {
        error = "cannot read the file";
    } else {
        root = loadFromString(xml, error);
    }
    if (!root) std::fprintf(stderr, "layout '%s': %s\n", path.c_str(), error.c_str());
    return root;
}
