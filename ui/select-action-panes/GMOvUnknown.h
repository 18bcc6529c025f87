#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class QString;

// The pane of an action with nothing to configure, or of an id no pane knows: one line of text,
// no handlers.
class GMOvUnknown : public GMOvVisitorPane {
    Q_OBJECT

public:
    // The visitor may be null (the editor's placeholders).
    GMOvUnknown(GOVisitorBase* visitor, QWidget* parent, const QString& text);
    ~GMOvUnknown() override;

    bool HasSettings() const override;
};
