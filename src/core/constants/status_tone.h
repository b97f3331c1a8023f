#pragma once
// What a shown status means, not how it looks: the core says which tone a
// building's or a controller's status has, the app's Theme gives each tone
// its colour, so every palette lives in one place.

enum class StatusTone : int {
    Idle,    // nothing works toward a goal (automatic control off)
    Pending, // being made ready (a building in preparation)
    Good,    // as it should be (an active building, a value reached)
    Busy,    // working toward the goal (an output on, the value not there yet)
    Fault,   // the goal is missed and nothing works toward it
    Stopped, // out of use (a building switched off, or an unknown status)
};
