#pragma once

// Telegram kinds (Telegram::msg). The gaps at 4, 7 and 9 are unused numbers; keep them free.
enum MessageType {
    Msg_Hit = 1,         // damage: extraInfo points at the sender's damage (float); enemies, spawners, hero
    Msg_AcidHit = 2,     // goo puddle damage to the hero: extraInfo points at the puddle's damage (float)
    Msg_IceHit = 3,      // freezing damage: extraInfo points at the damage (float); the hero ignores it
    Msg_HeroDead = 5,    // the hero to itself when its HP falls below 1; no extraInfo
    Msg_StartRun = 6,    // a vampire to itself, 3 s after entering its walk state; no extraInfo
    Msg_JumpAttack = 8,  // a vampire to itself, 2 s after entering its run state; no extraInfo
    Msg_PickProp = 10,   // a pickup reached by the hero: extraInfo points at the Prop
};
