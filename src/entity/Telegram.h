#pragma once

// A message between entities, copied by value. Damage kinds carry a pointer to a float owned by the
// sender; the receiver reads it during delivery and never keeps the pointer.
struct Telegram {
    int sender = 0;             // 0 when the world, a hazard or a pickup sends it
    int receiver = 0;
    int msg = 0;                // a MessageType
    double dispatchTime = 0.0;  // seconds on the dispatcher clock when due; 0 for immediate delivery
    void* extraInfo = nullptr;
};

// Delayed telegrams this close in time with the same sender, receiver and kind are one telegram.
inline constexpr double sameTelegramWindow = 0.25;

// The same sender, receiver and kind, due less than sameTelegramWindow apart.
bool isSameTelegram(const Telegram& a, const Telegram& b);

// The delayed queue's order: earlier first; telegrams that count as the same are not ordered.
bool operator<(const Telegram& a, const Telegram& b);
