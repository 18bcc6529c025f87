#pragma once

#include "ui/GQUIWindow.h"

class GMOvColorRemapDataPane;
class GOColorRemapRule;

// The modal dialog that edits one colour-remap rule: the rule editor, a line, OK and Cancel.
// It always works on a copy, so Cancel leaves the caller's rule as it was.
class GMOvChangeColorRemapRule : public GQUIWindow {
    Q_OBJECT

public:
    // The rule is edited in place and must outlive the dialog.
    explicit GMOvChangeColorRemapRule(GOColorRemapRule* rule);
    ~GMOvChangeColorRemapRule() override;

    // A new rule owned by the caller (an edited copy of the given one, or a new one with the
    // defaults), or null when the user cancelled.
    static GOColorRemapRule* EditRule(const GOColorRemapRule* rule);

private:
    GMOvColorRemapDataPane* mPane = nullptr;
};
