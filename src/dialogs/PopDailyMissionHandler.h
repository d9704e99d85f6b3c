#pragma once

// Told when the missions dialog is closed.
class PopDailyMissionHandler {
public:
    virtual ~PopDailyMissionHandler() = default;
    virtual void onDailyMissionPopClosed() = 0;
};
