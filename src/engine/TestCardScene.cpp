/*
 * Builds a scene that shows the engine's drawing features side by side, for checking by eye. The
 * helpers paint small textures in memory, pixel by pixel or from rendered glyphs, so the pictures
 * need no image files. The init method then lays out colour bars, sprites, a batch, tiling,
 * progress timers, text, particles, a streak and widgets at fixed coordinates, mostly with a title
 * below. Some textures are shared between samples, such as the arrow, the floor and the digits. A
 * scheduled callback moves the streak, and a small layer handles the back key.
 */
#include "engine/TestCardScene.h"

#include <SDL.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/FontCache.h"
#include "engine/ImageView.h"
#include "engine/Label.h"
#include "engine/LabelAtlas.h"
#include "engine/LayerColor.h"
#include "engine/LayoutLoader.h"
#include "engine/ListView.h"
#include "engine/LoadingBar.h"
#include "engine/MotionStreak.h"
#include "engine/Panel.h"
#include "engine/ParticleBatchNode.h"
#include "engine/ParticleSystem.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/Text.h"
#include "engine/TextAtlas.h"
#include "engine/UIGroup.h"

namespace {

using Painter = std::function<Color4B(int x, int y)>;

// Calls the painter once per pixel, with y counted down from the top row, and turns the result
// into a named texture. If SDL cannot create the surface, the placeholder is used.
Texture2D* paint(int width, int height, const Painter& painter, const char* name) {
    // RGBA32 means the bytes lie in memory as red, green, blue, alpha on any byte order, which is
    // what the writes to p[0] to p[3] rely on.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return Texture2D::createPlaceholder();
    for (int y = 0; y < height; ++y) {
        // Rows are found by pitch, in bytes, because SDL may pad a row beyond width * 4.
        auto* row = reinterpret_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < width; ++x) {
            Color4B c = painter(x, y);
            Uint8* p = row + x * 4;
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    }
    return Texture2D::createWithSurface(surface, name);
}

// An arrow pointing up on a light square: rotation, flips and anchors show at a glance.
Texture2D* arrowTexture() {
    return paint(64, 64, [](int x, int y) -> Color4B {
        // The shaft covers x 27 to 37, from below the head to the bottom edge.
        bool shaft = std::abs(x - 32) < 6 && y > 24;
        // The head widens by one pixel on each side per row: only x 32 at y 4, then x 12 to 52 at
        // y 24.
        bool head = y <= 24 && y >= 4 && std::abs(x - 32) <= (y - 4);
        if (shaft || head) return {40, 40, 40, 255};
        return {230, 230, 230, 255};
    }, "<test card arrow>");
}

// Four coloured cells: the atlas the batch draws from.
Texture2D* atlasTexture() {
    static const Color4B cells[4] = {{230, 60, 60, 255}, {60, 200, 80, 255}, {70, 110, 240, 255}, {240, 210, 60, 255}};
    return paint(64, 16, [](int x, int y) -> Color4B {
        // Offsets are measured from the middle of the pixel's own cell: x 24 gives dx 0 in the
        // second cell. Pixels more than 7 away stay transparent, which leaves a disc.
        int dx = x % 16 - 8, dy = y - 8;
        if (dx * dx + dy * dy > 49) return {0, 0, 0, 0};
        // x runs from 0 to 63, so the index stays within 0 to 3.
        return cells[x / 16];
    }, "<test card atlas>");
}

Texture2D* floorTexture() {
    return paint(32, 32, [](int x, int y) -> Color4B {
        // In a 32-pixel image only the first column and row are lines; repeating the image turns
        // them into a full grid.
        bool line = x % 32 == 0 || y % 32 == 0;
        return line ? Color4B{90, 80, 60, 255} : Color4B{140, 120, 90, 255};
    }, "<test card floor>");
}

Texture2D* ringTexture() {
    return paint(64, 64, [](int x, int y) -> Color4B {
        // 31.5 is the exact middle of pixels 0 to 63, which keeps the ring symmetrical.
        float d = std::hypot(float(x) - 31.5f, float(y) - 31.5f);
        return d > 22 && d < 31 ? Color4B{80, 230, 120, 255} : Color4B{0, 0, 0, 0};
    }, "<test card ring>");
}

Texture2D* glowTexture() {
    return paint(16, 16, [](int x, int y) -> Color4B {
        float d = std::hypot(float(x) - 7.5f, float(y) - 7.5f) / 8.f;
        // Alpha falls with distance from the centre: about 232 at pixel 7,7 and 0 in the corners.
        // The clamp matters because there 1 - d is negative and would not fit an unsigned byte.
        return {255, 255, 255, uint8_t(255 * std::max(0.f, 1 - d))};
    }, "<test card glow>");
}

// "./0123456789" in cells of 12 x 20, drawn with the font: a character image made on the spot.
Texture2D* digitsTexture() {
    // The characters have consecutive codes starting at '.', matching the first character given to
    // LabelAtlas and TextAtlas below. Their order must stay: '0' is in cell 2 and '9' in cell 11.
    const std::string characters = "./0123456789";
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, 12 * int(characters.size()), 20, 32, SDL_PIXELFORMAT_RGBA32);
    if (!sheet) return Texture2D::createPlaceholder();
    // Clears the sheet to transparent, so the space around the glyphs does not show.
    SDL_FillRect(sheet, nullptr, 0);
    for (size_t i = 0; i < characters.size(); ++i) {
        Texture2D* glyph = FontCache::getInstance()->renderText(std::string(1, characters[i]), "", 16);
        // A character that cannot be rendered leaves its cell blank and keeps the others in place.
        if (!glyph) continue;
        SDL_Surface* image = glyph->getSurface();
        // Copies colour and alpha as they are; blending onto the clear sheet would darken the
        // half-transparent edges.
        SDL_SetSurfaceBlendMode(image, SDL_BLENDMODE_NONE);
        // Centres the glyph in its cell: an 8 x 18 image of '0', at index 2, goes to x 24 + 2 and
        // y 1.
        SDL_Rect cell{int(i) * 12 + (12 - image->w) / 2, (20 - image->h) / 2, image->w, image->h};
        SDL_BlitSurface(image, nullptr, sheet, &cell);
    }
    return Texture2D::createWithSurface(sheet, "<test card digits>");
}

void addTitle(Node* parent, const std::string& text, Vec2 position) {
    Label* label = Label::create(text, "", 12);
    label->setPosition(position);
    label->setColor({255, 255, 255});
    parent->addChild(label, 50);
}

// The init method looks up ListView_Items and Panel_Clipped by name to fill them, so renaming
// either here would leave it empty.
const char* kWidgetLayout = R"(<layout version="1">
  <widget type="Panel" name="Panel_Widgets" x="470" y="20" width="310" height="200"
          backgroundColor="#1c2a3a" backgroundOpacity="230">
    <widget type="Button" name="Button_Normal" x="55" y="175" width="90" height="32" title="Normal"
            titleFontSize="14" normalColor="#3a78c8" pressedColor="#204070" disabledColor="#505050"/>
    <widget type="Button" name="Button_Dimmed" x="155" y="175" width="90" height="32" title="Dimmed"
            titleFontSize="14" normalColor="#3a78c8" bright="false"/>
    <widget type="Button" name="Button_Disabled" x="255" y="175" width="90" height="32" title="Disabled"
            titleFontSize="14" normalColor="#3a78c8" disabledColor="#505050" enabled="false"/>
    <widget type="Text" name="Label_Text" x="80" y="135" text="Text widget" fontSize="16" color="#ffe080"/>
    <widget type="LoadingBar" name="LoadingBar_60" x="230" y="135" width="140" height="14" percent="60"
            barColor="#e04040"/>
    <widget type="ListView" name="ListView_Items" x="10" y="10" width="140" height="100" itemsMargin="4"
            backgroundColor="#0c1218"/>
    <widget type="Panel" name="Panel_Clipped" x="160" y="10" width="140" height="100" clip="true"
            backgroundColor="#302030"/>
  </widget>
</layout>)";

// The back key (Escape) closes the test card, as it leaves the game's main menu.
class BackKeyEnds : public Layer {
public:
    static BackKeyEnds* create() {
        auto* layer = adoptAutoreleased(new BackKeyEnds());
        layer->init();
        layer->setKeypadEnabled(true);
        return layer;
    }
    void keyBackClicked() override { Director::getInstance()->end(); }
};

}  // namespace

TestCardScene* TestCardScene::create() {
    auto* scene = new TestCardScene();
    scene->autorelease();
    scene->init();
    return scene;
}

// Positions assume an area of 800 x 480 with y pointing up: the top bars start at 456 and are 24
// high.
bool TestCardScene::init() {
    if (!Scene::init()) return false;
    addChild(LayerColor::create(Color4B{24, 28, 36, 255}), -10);

    // Colour bars along the top.
    static const Color3B bars[7] = {{192, 192, 192}, {192, 192, 0}, {0, 192, 192}, {0, 192, 0},
                                    {192, 0, 192},   {192, 0, 0},   {0, 0, 192}};
    for (int i = 0; i < 7; ++i) {
        // Each bar is one unit wider than its seventh of 800, so neighbours overlap and no gap
        // shows at fractional positions.
        LayerColor* bar = LayerColor::create(Color4B{bars[i].r, bars[i].g, bars[i].b, 255}, 800.f / 7 + 1, 24);
        bar->setPosition(float(i) * 800.f / 7, 456);
        addChild(bar, -5);
    }
    Label* heading = Label::create("Hordefire engine test card", "", 22);
    heading->setPosition(230, 432);
    addChild(heading, 10);

    // Sprites: plain, rotated 90 degrees, flipped, tinted, half transparent, anchored at a corner.
    Texture2D* arrow = arrowTexture();
    struct SpriteCase {
        const char* title;
        float rotation;
        bool flipY;
        Color3B tint;
        uint8_t opacity;
        Vec2 anchor;
    };
    // Each row after the first changes one property of the plain sprite, so a fault in the picture
    // points to one feature. The loop below counts six rows and must follow the table.
    const SpriteCase cases[] = {
        {"plain", 0, false, {255, 255, 255}, 255, {0.5f, 0.5f}},
        {"rotated 90", 90, false, {255, 255, 255}, 255, {0.5f, 0.5f}},
        {"flipped", 0, true, {255, 255, 255}, 255, {0.5f, 0.5f}},
        {"tinted", 0, false, {255, 80, 80}, 255, {0.5f, 0.5f}},
        {"opacity 128", 0, false, {255, 255, 255}, 128, {0.5f, 0.5f}},
        {"anchor 0,0", 0, false, {255, 255, 255}, 255, {0, 0}},
    };
    for (int i = 0; i < 6; ++i) {
        Sprite* sprite = Sprite::createWithTexture(arrow);
        sprite->setPosition(60 + float(i) * 75, 370);
        sprite->setRotation(cases[i].rotation);
        sprite->setFlippedY(cases[i].flipY);
        sprite->setColor(cases[i].tint);
        sprite->setOpacity(cases[i].opacity);
        sprite->setAnchorPoint(cases[i].anchor);
        addChild(sprite);
        addTitle(this, cases[i].title, Vec2(60 + float(i) * 75, 325));
    }

    // A batch of sprites cut from one atlas, in a ring, turning.
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(atlasTexture(), 16);
    batch->setPosition(540, 360);
    for (int i = 0; i < 16; ++i) {
        // The dots cycle through the four cells: dot 5 takes the second one, at x 16. They use the
        // batch's own texture.
        Sprite* dot = Sprite::createWithTexture(batch->getTexture(), Rect(float(i % 4) * 16, 0, 16, 16));
        float angle = float(i) * 2 * float(M_PI) / 16;
        // Positions are relative to the batch, so the ring of radius 40 is centred on it; dot 4,
        // at a quarter turn, lands at 0, 40.
        dot->setPosition(std::cos(angle) * 40, std::sin(angle) * 40);
        batch->addChild(dot);
    }
    addChild(batch);
    addTitle(this, "sprite batch", Vec2(540, 305));

    // A floor image repeated over a patch.
    Texture2D* floor = floorTexture();
    // The sprite below asks for 150 x 90 pixels of a 32 x 32 image; without this flag its draw
    // would not take the tiling path.
    floor->setRepeated(true);
    Sprite* floorPatch = Sprite::createWithTexture(floor, Rect(0, 0, 150, 90));
    floorPatch->setAnchorPoint(Vec2());
    floorPatch->setPosition(630, 310);
    addChild(floorPatch);
    addTitle(this, "repeated floor", Vec2(705, 305));

    // Progress bars: a horizontal bar and a radial ring at a quarter.
    Texture2D* ring = ringTexture();
    ProgressTimer* radial = ProgressTimer::create(SpriteFrame::createWithTexture(ring));
    radial->setType(ProgressTimer::Type::Radial);
    radial->setPercentage(25);
    radial->setPosition(60, 250);
    addChild(radial);
    addTitle(this, "radial 25%", Vec2(60, 205));
    // Reuses the floor texture, but with a rectangle of exactly one tile; the scale of 3 below
    // stretches its 32 pixels to 96.
    ProgressTimer* bar = ProgressTimer::create(SpriteFrame::create(floor, Rect(0, 0, 32, 32)));
    bar->setType(ProgressTimer::Type::Bar);
    bar->setMidpoint(Vec2(0, 0.5f));
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setScaleX(3);
    bar->setPercentage(70);
    bar->setPosition(160, 250);
    addChild(bar);
    addTitle(this, "bar 70%", Vec2(160, 205));

    // Text from the font and from a character image.
    Label* text = Label::create("Label: DejaVu Sans", "", 16);
    text->setPosition(340, 265);
    addChild(text);
    Texture2D* digitImage = digitsTexture();
    LabelAtlas* digits = LabelAtlas::createWithTexture("01.23", digitImage, 12, 20, '.');
    // The label is left out if it could not be created, and the rest of the scene is still built.
    if (digits) {
        digits->setPosition(310, 235);
        addChild(digits);
    }
    TextAtlas* digitWidget = TextAtlas::create("45/67", digitImage, 12, 20, '.');
    digitWidget->setColor({255, 200, 60});
    digitWidget->setPosition(400, 245);
    addChild(digitWidget);

    // A particle fountain through a particle batch, and a streak following a circling head.
    ParticleConfig fountain;
    fountain.maxParticles = 60;
    // At 60 particles a second living one second each, about 60 are alive at once, which matches
    // maxParticles and the batch capacity.
    fountain.emissionRate = 60;
    fountain.life = 1;
    fountain.speed = 80;
    fountain.angleVariance = 20;
    fountain.gravity = Vec2(0, -60);
    fountain.startSize = 10;
    fountain.endSize = 2;
    fountain.startColor = {1, 0.8f, 0.2f, 1};
    // The end colour has zero alpha, so particles fade out while they shrink from 10 to 2.
    fountain.endColor = {1, 0.2f, 0, 0};
    fountain.hasEndColor = true;
    fountain.additive = true;
    ParticleBatchNode* sparks = ParticleBatchNode::create("", 60);
    ParticleSystem* particles = ParticleSystem::createWithConfig(fountain);
    particles->setTexture(glowTexture());
    particles->setPosition(80, 60);
    sparks->addChild(particles);
    addChild(sparks);
    addTitle(this, "particles", Vec2(80, 40));

    MotionStreak* streak = MotionStreak::create(0.6f, 2, 8, {120, 200, 255}, "");
    // This is the point the callback below gives for phase 0: 260 + 60 across and 110 up.
    streak->setPosition(320, 110);
    addChild(streak);
    addTitle(this, "motion streak", Vec2(260, 40));
    // Moves the head round an ellipse 120 wide and 100 high at 4 radians a second, about 1.6
    // seconds a turn. The lambda holds plain pointers, so the streak must stay a child of the
    // scene while this is scheduled.
    schedule([this, streak](float dt) {
        streakPhase_ += dt * 4;
        streak->setPosition(260 + std::cos(streakPhase_) * 60, 110 + std::sin(streakPhase_) * 50);
    }, 0, "test card streak");

    // Widgets from a layout, in a UI group.
    UIGroup* group = UIGroup::create();
    std::string error;
    // If the layout does not load, the group stays empty and init still succeeds.
    if (Widget* widgets = LayoutLoader::loadFromString(kWidgetLayout, error)) {
        group->addWidget(widgets);
        // The cast gives null both for a missing node and for one that is not a ListView, so the
        // list is then left unfilled.
        if (auto* list = dynamic_cast<ListView*>(seekNodeByName(widgets, "ListView_Items"))) {
            for (int i = 0; i < 6; ++i) {
                Panel* cell = Panel::create();
                // Six cells of 30 with five margins of 4 need 200 units in a list 100 high, so
                // there is something to scroll.
                cell->setContentSize(Size(140, 30));
                cell->setBackgroundColor(i % 2 ? Color3B{60, 90, 60} : Color3B{90, 60, 60});
                Text* caption = Text::create("item " + std::to_string(i + 1), "", 14);
                caption->setPosition(70, 15);
                cell->addChild(caption);
                list->pushBackCustomItem(cell);
            }
            list->setScrollOffset(20);
        }
        if (Widget* clipped = seekNodeByName(widgets, "Panel_Clipped")) {
            ImageView* image = ImageView::create();
            image->setSpriteFrame(SpriteFrame::createWithTexture(arrow));
            // The 64-pixel arrow becomes 160 on a side, larger than the 140 x 100 panel, so
            // clipping has something to cut.
            image->setScale(2.5f);
            image->setPosition(120, 40);
            clipped->addChild(image);
            // The title is a child of the panel, so its position is relative to the panel and not
            // to the scene.
            addTitle(clipped, "clipped", Vec2(40, 90));
        }
    }
    addChild(group, 20);
    addChild(BackKeyEnds::create());
    return true;
}
