#pragma once

#include "dialogs/PopDialog.h"

class Button;
class ListView;
struct DailyMissionData;
class PopDailyMissionHandler;

// The daily missions (kind 1) or the achievements (kind 2) with their progress: entries ready to be
// claimed first, then those still open, then those already claimed.
class PopDailyMission : public PopDialog {
public:
    static constexpr const char* kLayout = "ui/DailyMission.csb";
    static constexpr const char* kRowLayout = "ui/DailyMissionItem.csb";

    static PopDailyMission* create(int kind);

    void setHandler(PopDailyMissionHandler* value) { handler = value; }
    PopDailyMissionHandler* getHandler() const { return handler; }
    int getKind() const { return kind; }

    void touchGetCallback(Button* button);
    void touchCloseCallback();
    void onEnterTransitionDidFinish() override;

private:
    explicit PopDailyMission(int kind) : kind(kind) {}
    bool init() override;
    void buildList();
    void buildRow(const DailyMissionData& mission, int& claimableRows, ListView* list);

    int kind;
    bool listBuilt = false;
    PopDailyMissionHandler* handler = nullptr;
};
