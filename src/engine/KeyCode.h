#pragma once

// Keys the game reacts to, independent of the window library. The window host maps its own key
// codes to these (Escape arrives as Back on the desktop).
enum class KeyCode {
    Unknown,
    Back,
    Menu,
    Enter,
    Space,
    Tab,
    Backspace,
    Left,
    Right,
    Up,
    Down,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    // Steps of a controller's left stick: they move a focus but do not steer a battle.
    NavUp, NavDown, NavLeft, NavRight,
};
