/*
 * Construction reads both switches and the remembered set path, and destruction writes them back,
 * so nested guards unwind in reverse order.
 */
#pragma once

#include "ui/variableviews/GvvSelectVariableWindow.h"

#include <QString>

namespace variableviewstest {

// Sets the process-wide variable switches for one test and puts back what was there.
class SwitchesGuard {
public:
    SwitchesGuard(bool setChoiceAllowed, bool showVariableNames)
        : mChoice(GvvIsVariableSetChoiceAllowed()), mNames(GvvIsShowingVariableNames()),
          mPath(GvvGetRememberedVariableSetPath()) {
        GvvSetVariableSetChoiceAllowed(setChoiceAllowed);
        GvvSetShowVariableNames(showVariableNames);
    }
    ~SwitchesGuard() {
        GvvSetVariableSetChoiceAllowed(mChoice);
        GvvSetShowVariableNames(mNames);
        // The constructor leaves the path alone, but it is restored too, in case the test changed
        // it.
        GvvSetRememberedVariableSetPath(mPath);
    }
    // A copy would write the old values back a second time.
    SwitchesGuard(const SwitchesGuard&) = delete;
    SwitchesGuard& operator=(const SwitchesGuard&) = delete;

private:
    bool mChoice;
    bool mNames;
    QString mPath;
};

} // namespace variableviewstest
