#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

// One sentence: copy or cut the selected objects to the clipboard of the name typed, for paste
// actions later in the list.
class GMOvChangeCopyToNamedClipboard : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeCopyToNamedClipboard(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeCopyToNamedClipboard() override;
};
