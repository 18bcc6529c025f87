#pragma once

#include "core/geometry/GRectBase.h"

// Told the area of every graphic change, for a view that redraws what changed. Nothing in this
// system installs one, so the bases only ask whether one is there.
class GOVChangeNotifier {
public:
    virtual ~GOVChangeNotifier();
    // A box of all zeros stands for no area (an added object has none before, a removed one
    // none after).
    virtual void Notify(const GRectBase<double>& before, const GRectBase<double>& after) = 0;

    // The notifier of the process, or null.
    static GOVChangeNotifier* Instance();
};
