#pragma once

// Told how the trial-gun offer of a kind was answered.
class PopTempUseHandler {
public:
    virtual void onCloseTempUsePop(int kind) = 0;
    virtual void onTryTempUseCallback(int kind) = 0;

protected:
    ~PopTempUseHandler() = default;
};
