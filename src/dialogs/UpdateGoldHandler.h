#pragma once

// Told when the sign-in or online dialog closes, so the screen beneath shows the new balance.
class UpdateGoldHandler {
public:
    virtual ~UpdateGoldHandler() = default;
    virtual void OnUpdateGold() = 0;
};
