#pragma once

// A remembered answer to a question the user may ask not to be shown again. The values are
// stored in preference files as these numbers, so they never change.
enum GTriState : int {
    kTriStateNo = 0,  // remembered: the user declined
    kTriStateAsk = 1, // nothing remembered: ask
    kTriStateYes = 2, // remembered: the user agreed
};
