#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GvvCheckBoxWithVariable;

// The link selection: annotations whose hyperlinks lead to files, applications or web pages.
class GMOvSelectExtLinkAnnot : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectExtLinkAnnot(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectExtLinkAnnot() override;

private:
    // "Files" (bit 1), "Applications" (2), "Web pages" (4).
    GvvCheckBoxWithVariable* mTargets[3];
};
