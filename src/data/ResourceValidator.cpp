/*
 * Looks up the resources named by the code, the level table and the gun table, and collects a
 * fault for each lookup that fails instead of stopping at the first. validate() drives the run:
 * atlases come first and fill the shared set of frame names, then particles, layouts, maps,
 * pictures, fonts and sounds follow. checkLayout() parses a layout and checkWidget() walks its
 * tree, passing pictures and fonts to the same checks that serve the code's own names.
 */
#include "data/ResourceValidator.h"

#include <cstdio>

#include "engine/FileUtils.h"
#include "engine/LayoutDescription.h"
#include "engine/ParticleConfig.h"
#include "engine/PropertyList.h"

namespace {

// Layouts the screens and dialogs load by name (the help pages are numbered 1 to 4).
const char* const kLayouts[] = {
    "ui/GamePanel.csb",       "ui/HelpUI.csb",          "ui/HelpUI_02.csb",       "ui/HelpUI_Page01.csb",
    "ui/HelpUI_Page02.csb",   "ui/HelpUI_Page03.csb",   "ui/HelpUI_Page04.csb",   "ui/RelivePop.csb",
    "ui/RemindUI.csb",        "ui/SettingPop.csb",      "ui/TempUsePop.csb",      "ui/AboutPop.csb",
    "ui/Bulletin.csb",        "ui/ChangeNamePop.csb",   "ui/Cover.csb",           "ui/LevelScene.csb",
    "ui/MainMenu.csb",        "ui/NoticePop.csb",       "ui/PlayNotice.csb",      "ui/PromptPop.csb",
    "ui/ReadyScene.csb",      "ui/ResultScene.csb",     "ui/ResultScene2.csb",
    // The economy: armory, exchange, lucky draw, reward and mission dialogs.
    "ui/WeaponScene.csb",     "ui/WeaponItem.csb",      "ui/ShopScene.csb",       "ui/LuckdrawUI.csb",
    "ui/LuckdrawUI_Reward.csb", "ui/PieceUI_Compose.csb", "ui/DailyReward02.csb", "ui/RewardUI_Online.csb",
    "ui/RewardUI_Star.csb",   "ui/DailyMission.csb",    "ui/DailyMissionItem.csb",
    // The leaderboard.
    "ui/TopListScene.csb",    "ui/TopItem.csb",
};
// The TD map, which no level row names.
const char* const kTDMapLayout = "ui/Map1000.csb";
const char* const kTDMapImage = "maps/map6.png";

// Sprite-frame atlases: the menus' sheet, the battle's sheets and every enemy kind's own.
const char* const kAtlases[] = {
    "ui/ui0.plist",
    "plists/bullet.plist",         "plists/common.plist",        "plists/golem.plist",
    "plists/goo.plist",            "plists/guideMap.plist",      "plists/hit.plist",
    "plists/icons.plist",          "plists/ice_death.plist",     "plists/ogre.plist",
    "plists/ogre_death.plist",     "plists/prints.plist",        "plists/ring.plist",
    "plists/stun.plist",           "plists/troll.plist",         "plists/troll_death.plist",
    "plists/vampire.plist",        "plists/vampire_death.plist", "plists/werewolf.plist",
    "plists/werewolf_death.plist", "plists/worm1.plist",         "plists/worm2.plist",
    "plists/worm_egg.plist",       "plists/wyvern.plist",        "plists/wyvern_death.plist",
    "plists/zombie.plist",         "plists/zombie_death.plist",  "plists/zombie_spawn.plist",
};
// These are parsed as particle configurations, not as atlases, so they add no frame names.
const char* const kParticleFiles[] = {
    "plists/appear.plist", "plists/fire.plist", "plists/fire2.plist", "plists/fireGun.plist", "plists/iceGun.plist",
};

// Pictures the code asks for by name: files, or frames of the atlases above.
const char* const kPictures[] = {
    "Eff_Shield.png",    "GameUI_Player_Hp02.png", "GameUI_Player_Hp_Bg.png", "Prop_Around.png",
    "Prop_Gold.png",     "Prop_Hp.png",            "Prop_Ice.png",            "Prop_Nuclear.png",
    "Prop_Shield.png",   "Prop_Speed.png",         "Prop_Time.png",           "Prop_Vrille.png",
    "autoShoot.png",     "flashLine.png",          "guideEnemy.png",          "guideEnemySpawner.png",
    "guideMap.png",      "guidePlayer.png",        "heroBody2.png",           "joystick.png",
    "joystick_bg.png",   "laser-Red.png",          "laser-S.png",             "tCrit.png",
    "tCrit_en.png",      "ui2/GameUI_Enemy_Hp.png", "ui2/GameUI_Enemy_Hp_Bg.png", "ui2/GameUI_Gold_Num01.png",
    "ui2/bulletBlue.png", "ui2/bulletFire.png",    "ui2/bulletGreen.png",     "ui2/bulletYellow.png",
    // The menus: the splash, the carousel's looks and the menu hero's first frame.
    "splash.png",                 "MainUI_Mode01_Btn_Up.png",   "MainUI_Mode02_Btn_Up.png",
    "MainUI_Mode02_Btn_None.png", "MainUI_Mode03_Btn_Up.png",   "MainUI_Mode03_Btn_None.png",
    "MainUI_Hero_00.png",         "MainUI_Hero_07.png",
    // The reward pictures of every type, and the armory's locked slot.
    "Item_Diamond_Img02.png", "Item_Gold_Img02.png", "Item_Grenade.png", "Item_Medkit.png",
    "Item_Piece_Ak47.png",    "Item_Piece_M16a3.png", "Item_m1216.png",  "Item_cold_ice.png",
    "gun47.png",              "gatling_gold.png",     "Prop_Magnet.png", "Prop_Bullet.png",
    "lock.png",
};

// Fonts are looked up under exactly these paths; unlike sounds, no other extension is tried.
const char* const kFonts[] = {"fonts/DejaVuSans.ttf", "fonts/WenQuanYiMicroHei.ttc"};

// Sounds the code plays by name; a numbered set runs from 1 to its count.
struct SoundSet {
    // A pattern with one %d when count is above 0, otherwise the plain file name, which never
    // passes through numbered().
    const char* pattern;
    int count;  // 0: a single file
};
const SoundSet kSounds[] = {
    {"audio/attack_bossBileLord.mp3", 0},  {"audio/attack_bossBurningDead1.mp3", 0},
    {"audio/attack_hitground.mp3", 0},     {"audio/attack_spitter%d.mp3", 2},
    {"audio/attack_vampire_swipe.mp3", 0}, {"audio/attack_zombie_swipe%d.mp3", 3},
    {"audio/background_action1.mp3", 0},   {"audio/drop_item.mp3", 0},
    {"audio/explode_grenade3.mp3", 0},     {"audio/player_death1.mp3", 0},
    {"audio/player_death2.mp3", 0},        {"audio/player_getHurtHard1.mp3", 0},
    {"audio/player_getHurtHard2.mp3", 0},  {"audio/player_getHurtSoft1.mp3", 0},
    {"audio/player_getHurtSoft2.mp3", 0},  {"audio/player_getHurtSoft3.mp3", 0},
    {"audio/player_get_coin.mp3", 0},      {"audio/player_healMedkit.mp3", 0},
    {"audio/player_hitAcid.mp3", 0},       {"audio/player_pickupCash.mp3", 0},
    {"audio/player_throw_grenade.mp3", 0}, {"audio/spawn_bossBileLord.mp3", 0},
    {"audio/spawn_bossBurningDead.mp3", 0}, {"audio/spawn_runner%d.mp3", 2},
    {"audio/spawn_vampire.mp3", 0},        {"audio/spawn_zombie%d.mp3", 4},
    {"audio/ui_click.mp3", 0},             {"audio/zombie_die%d.mp3", 3},
    {"audio/zombie_hit%d.mp3", 4},         {"audio/Star.mp3", 0},
    {"audio/background_menu.mp3", 0},      {"audio/lose.mp3", 0},
    {"audio/ui_buyNormal.mp3", 0},         {"audio/win.mp3", 0},
    {"audio/open_box.mp3", 0},             {"audio/sfx_slotRunning.mp3", 0},
    {"audio/sfx_slotStop.mp3", 0},
};
// The audio engine takes the same name with another of these when the asked one is not there.
const char* const kAudioExtensions[] = {".mp3", ".ogg", ".wav"};

// Layout attributes that name a picture.
const char* const kPictureAttributes[] = {"normal", "pressed", "disabled", "image", "backgroundImage"};
const char* const kFontAttributes[] = {"font", "titleFont"};

// Fills the number into a pattern: "audio/zombie_hit%d.mp3" with 3 gives "audio/zombie_hit3.mp3".
// The buffer holds 127 characters and snprintf cuts anything longer.
std::string numbered(const char* pattern, int number) {
    char name[128];
    std::snprintf(name, sizeof name, pattern, number);
    return name;
}

}  // namespace

// Gathers names without touching a file. Pictures, and the names that come from the level and gun
// tables, are not included. The set merges a name that is listed twice.
std::set<std::string> ResourceValidator::checkedNames() {
    std::set<std::string> names = {kTDMapLayout};
    for (const char* name : kLayouts) names.insert(name);
    for (const char* name : kAtlases) names.insert(name);
    for (const char* name : kParticleFiles) names.insert(name);
    for (const char* name : kFonts) names.insert(name);
    for (const SoundSet& sound : kSounds) {
        if (sound.count == 0) names.insert(sound.pattern);
        // Runs zero times for count 0, so a single file is added only above; count 2 adds the
        // names numbered 1 and 2.
        for (int number = 1; number <= sound.count; ++number) names.insert(numbered(sound.pattern, number));
    }
    return names;
}

// Recording a fault does not end the run; a check that cannot go on has to return by itself.
void ResourceValidator::fault(const std::string& file, const std::string& row, const std::string& message) {
    faults_.push_back({file, row, message});
}

bool ResourceValidator::isFile(const std::string& path) const { return FileUtils::getInstance()->isFileExist(path); }

std::vector<DataFault> ResourceValidator::validate() {
    // Without this a second run would repeat old faults and accept frames of atlases that have
    // since gone.
    faults_.clear();
    frames_.clear();
    // Has to come before the layouts and pictures: checkAtlas() fills frames_, and checkPicture()
    // searches it. In another order, pictures that exist only as frames would be reported missing.
    for (const char* atlas : kAtlases) checkAtlas(atlas);
    for (const char* particles : kParticleFiles) checkParticles(particles);
    for (const char* layout : kLayouts) checkLayout(layout);
    checkLayout(kTDMapLayout);
    // The file given is the layout, not "the game", so only a real image file satisfies this check
    // and a frame of the same name does not.
    checkPicture(kTDMapLayout, "", kTDMapImage, false);
    std::set<std::string> mapsChecked;
    for (const auto& [key, level] : tables_.levels) {
        std::string where = "level " + std::to_string(key);
        // Levels can share a map. insert().second is true only for the first level with that name,
        // so a layout's faults are reported once however many levels use it. An empty name is
        // skipped before it reaches the set.
        if (!level.mapName.empty() && mapsChecked.insert(level.mapName).second) checkLayout("ui/" + level.mapName);
        // Not tied to mapsChecked: when three levels name the same missing image, three faults
        // result, each with its own level key.
        if (!level.mapTextureName.empty()) checkPicture("data/Levels.xml", where, "maps/" + level.mapTextureName, false);
    }
    // "the game" is more than a label here: checkPicture() compares the file argument with this
    // very text to accept atlas frames as well as files. Changing it in one place only would turn
    // frame-only pictures into faults.
    for (const char* picture : kPictures) checkPicture("the game", "", picture, false);
    for (const char* font : kFonts) checkFont("the game", "", font);
    for (const SoundSet& sound : kSounds) {
        if (sound.count == 0) checkSound("the game", "", sound.pattern);
        // Each number of a set is checked by itself, so a set of 4 with one gap gives one fault
        // that names the exact file.
        for (int number = 1; number <= sound.count; ++number) checkSound("the game", "", numbered(sound.pattern, number));
    }
    for (const auto& [id, gun] : tables_.guns) {
        // Both sounds of a gun go through the same test: "0" and an empty value are skipped, and
        // any other value is looked up as written, with no folder added.
        for (const std::string* sound : {&gun.fireAudio, &gun.changeClipAudio})
            if (*sound != "0" && !sound->empty()) checkSound("data/Guns.xml", "id " + std::to_string(id), *sound);
    }
    // The caller gets a copy; faults_ keeps its content until the next validate().
    return faults_;
}

// Leaving early adds no frames, so one unreadable atlas also brings faults for the pictures that
// rely on it. Look at the atlas fault first when many frames are missing at once.
void ResourceValidator::checkAtlas(const std::string& path) {
    std::string bytes, error;
    FileUtils* files = FileUtils::getInstance();
    if (!files->readFile(path, bytes)) {
        fault(path, "", "cannot be read");
        return;
    }
    std::optional<PropertyList> atlas = PropertyList::read(bytes, &error);
    // Null when the parse failed, when the root is no dictionary or when the key is not found, so
    // the tests below need no further look at the root.
    const PropertyList* texture = atlas && atlas->isDictionary() ? atlas->find("texture") : nullptr;
    const PropertyList* frames = atlas && atlas->isDictionary() ? atlas->find("frames") : nullptr;
    // Tested before the two pointers, which are null in this case too; otherwise a parse error
    // would be reported as missing keys and its text lost.
    if (!atlas) {
        fault(path, "", "is not a property list (" + error + ")");
        return;
    }
    if (!texture || !texture->isString() || !frames || !frames->isDictionary()) {
        fault(path, "", "needs a \"texture\" string and a \"frames\" dictionary");
        return;
    }
    // The image name is relative to the atlas: "plists/zombie.plist" gives the folder "plists/".
    // Without a slash rfind() yields npos, npos + 1 wraps to 0 and the folder is empty.
    std::string folder = path.substr(0, path.rfind('/') + 1);
    // No return here: the frames are still registered, so a lost image gives this one fault and
    // not another for each picture cut from it.
    if (!isFile(folder + texture->asString())) fault(path, "", "its image " + folder + texture->asString() + " is missing");
    // Frames of all atlases share one set, so a name counts as found whichever atlas holds it, and
    // the same name in two atlases is not noticed.
    for (const PropertyList::Entry& frame : frames->entries()) frames_.insert(frame.first);
}

void ResourceValidator::checkParticles(const std::string& path) {
    std::string bytes, error;
    if (!FileUtils::getInstance()->readFile(path, bytes)) {
        fault(path, "", "cannot be read");
        return;
    }
    ParticleConfig config;
    // The parser receives the folder of the file, "plists/" for "plists/fire.plist"; the texture
    // path it fills in is then looked up without adding a folder again.
    if (!ParticleConfig::parse(bytes, path.substr(0, path.rfind('/') + 1), config, error)) {
        fault(path, "", error);
        return;
    }
    // A configuration that names no image is accepted.
    if (!config.texturePath.empty() && !isFile(config.texturePath))
        fault(path, "", "its image " + config.texturePath + " is missing");
}

// An unreadable or malformed layout yields a single fault and none of its widgets is looked at.
void ResourceValidator::checkLayout(const std::string& path) {
    std::string bytes, error;
    if (!FileUtils::getInstance()->readFile(path, bytes)) {
        fault(path, "", "cannot be read");
        return;
    }
    LayoutDescription root;
    if (!LayoutDescription::parse(bytes, root, error)) {
        fault(path, "", error);
        return;
    }
    checkWidget(path, root);
}

// Checks one widget, then its children, depth first. Faults carry the layout's path and the line
// kept with the widget, so they can be found in the source of the layout.
void ResourceValidator::checkWidget(const std::string& layout, const LayoutDescription& widget) {
    std::string where = "line " + std::to_string(widget.line);
    // Read from each widget anew: a parent set to "frame" does not make its children look for
    // frames.
    bool frame = widget.text("imageSource", "file") == "frame";
    for (const char* attribute : kPictureAttributes)
        if (widget.has(attribute)) checkPicture(layout, where, widget.text(attribute), frame);
    // Looked up as a file even when the widget's imageSource is "frame".
    if (widget.has("charMap")) checkPicture(layout, where, widget.text("charMap"), false);
    for (const char* attribute : kFontAttributes)
        if (widget.has(attribute)) checkFont(layout, where, widget.text(attribute));
    for (const LayoutDescription& child : widget.children) checkWidget(layout, child);
}

// A picture named without saying how may be a file or a frame; a layout says which.
void ResourceValidator::checkPicture(const std::string& file, const std::string& where, const std::string& name,
                                     bool frame) {
    // An attribute that is present but empty asks for no picture and is no fault.
    if (name.empty()) return;
    // A name from the code such as "Prop_Hp.png" passes as a file or as a frame. The same name in
    // a layout passes only as the kind its widget states, so a frame does not help a widget that
    // wants a file.
    bool found = frame ? frames_.count(name) > 0 : isFile(name) || (file == "the game" && frames_.count(name) > 0);
    if (!found) fault(file, where, std::string(frame ? "frame \"" : "image \"") + name + "\" is missing");
}

void ResourceValidator::checkFont(const std::string& file, const std::string& where, const std::string& font) {
    if (!font.empty() && !isFile(font)) fault(file, where, "font \"" + font + "\" is missing");
}

void ResourceValidator::checkSound(const std::string& file, const std::string& where, const std::string& sound) {
    // "audio/win.mp3" becomes "audio/win" and is tried as .mp3, .ogg and .wav; one hit is enough.
    // A name without any dot is kept whole, since rfind() then returns npos.
    std::string stem = sound.substr(0, sound.rfind('.'));
    for (const char* extension : kAudioExtensions)
        if (isFile(stem + extension)) return;
    // Reached only when no extension matched; the message shows the name as asked for.
    fault(file, where, "sound \"" + sound + "\" is missing");
}
