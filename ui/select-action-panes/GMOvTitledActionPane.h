#pragma once

#include "ui/paneframework/GMOvActionPaneDecorator.h"

class GOVisitorBase;
class GString;

// Shows its content inside a group box titled with the action's name.
class GMOvTitledActionPane : public GMOvActionPaneDecorator {
public:
    GMOvTitledActionPane(QWidget* parent, const GString& title);
    ~GMOvTitledActionPane() override;

    // "Attributes for <name>:".
    static GString TitleForVisitor(const GOVisitorBase& visitor);
};
