/*
 * Checks the text form of recorded input, one event to a line, and the session files made of such
 * lines. Events written by toLine and read by fromLine must come back equal, while broken lines
 * and files must be refused with a message. A recorder takes the seed and launch arguments on
 * open, events on record and the end frame on finish; a replay loaded from its file must give the
 * seed, arguments and end frame back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/InputEvent.h"
#include "engine/InputRecorder.h"
#include "engine/InputReplay.h"
#include "engine/TemporaryDirectory.h"

namespace {

TEST(InputRecording, EveryKindOfEventSurvivesItsLine) {
    std::vector<InputEvent> events = {
        InputEvent::touch(3, Vec2(412.5f, 96.25f), TouchPhase::Cancelled),
        InputEvent::key(KeyCode::Back, true),
        InputEvent::key(KeyCode::Num7, false),
        InputEvent::typed("Zoë 丧尸 100%"),
        InputEvent::button(1, ControllerButton::DpadLeft, true),
        InputEvent::axis(0, ControllerAxis::TriggerRight, 0.73f),
        InputEvent::resize(Size(1280, 720)),
        InputEvent::lifecycle(false),
        InputEvent::lifecycle(true),
    };
    long frame = 0;
    for (InputEvent event : events) {
        // The frames run 7, 14 and so on up to 63, so each event has a number of its own to bring
        // back.
        event.frame = frame += 7;
        std::string line = event.toLine();
        std::string error;
        auto back = InputEvent::fromLine(line, error);
        ASSERT_TRUE(back) << line << ": " << error;
        // Writing the event again must give the same text, which also covers whatever the field
        // checks below do not name.
        EXPECT_EQ(back->toLine(), line);
        EXPECT_EQ(back->kind, event.kind) << line;
        EXPECT_EQ(back->frame, event.frame) << line;
        EXPECT_EQ(back->code, event.code) << line;
        EXPECT_EQ(back->device, event.device) << line;
        EXPECT_EQ(back->pressed, event.pressed) << line;
        EXPECT_EQ(back->point, event.point) << line;
        EXPECT_EQ(back->text, event.text) << line;
    }
}

TEST(InputRecording, MalformedLinesAreRefusedWithAReason) {
    // Among them are a missing event (12), a negative frame (-1), an unknown key name, an axis
    // value past 1, a zero width, an escape that is not hexadecimal (%G1) and words left over at
    // the end.
    const std::vector<std::string> bad = {
        "", "12", "x key Enter down", "-1 key Enter down", "5 jump", "5 key Enter", "5 key Escape down",
        "5 key Enter sideways", "5 touch 0 began 1", "5 touch 0 pressed 1 2", "5 axis 0 LeftX 1.5",
        "5 button 0 Z down", "5 resize 0 480", "5 text", "5 text %G1", "5 end now", "5 key Enter down extra",
    };
    for (const std::string& line : bad) {
        std::string error;
        EXPECT_FALSE(InputEvent::fromLine(line, error)) << line;
        EXPECT_FALSE(error.empty()) << line;
    }
}

TEST(InputRecording, AFileWrittenByTheRecorderReadsBackAndBadFilesSayWhere) {
    TemporaryDirectory files;
    std::string path = files.path() + "session.txt";
    {
        // The block ends the recorder's life before the replay opens the file.
        InputRecorder recorder;
        std::string error;
        ASSERT_TRUE(recorder.open(path, -42, {"--battle", "1,1,1", "--autoplay"}, error)) << error;
        InputEvent key = InputEvent::key(KeyCode::Enter, true);
        key.frame = 10;
        recorder.record(key);
        recorder.finish(600);
    }
    InputReplay replay;
    std::string error;
    ASSERT_TRUE(replay.load(path, error)) << error;
    EXPECT_EQ(replay.getSeed(), -42);
    EXPECT_EQ(replay.getEndFrame(), 600);
    EXPECT_EQ(replay.getLaunchArguments(), (std::vector<std::string>{"--battle", "1,1,1", "--autoplay"}));
    // The end frame itself already counts as over, so a session of 600 plays frames 0 to 599.
    EXPECT_FALSE(replay.isOver(599));
    EXPECT_TRUE(replay.isOver(600));

    struct BadFile {
        const char* text;
        const char* where;
    };
    const BadFile badFiles[] = {
        {"seed 1\n", ":1:"},
        {"hordefire-input 1\n5 key Enter down\n", ":2:"},
        {"hordefire-input 1\nseed 1\n9 key Enter down\n5 key Enter up\n", ":4:"},
        {"hordefire-input 1\nseed 1\n# a note\n5 key Enter down\n7 end\n8 key Enter up\n", ":6:"},
        {"hordefire-input 1\nseed 1\n5 kick\n", ":3:"},
    };
    for (const BadFile& bad : badFiles) {
        std::string name = files.write("bad.txt", bad.text);
        EXPECT_FALSE(replay.load(name, error)) << bad.text;
        EXPECT_NE(error.find(bad.where), std::string::npos) << error;
    }
    EXPECT_FALSE(replay.load(files.path() + "missing.txt", error));

    // A session that crashed left no end: the replay runs one frame past its last event.
    ASSERT_TRUE(replay.load(files.write("cut.txt", "hordefire-input 1\nseed 1\n40 key Enter down\n"), error)) << error;
    EXPECT_EQ(replay.getEndFrame(), 41);
}

}  // namespace
