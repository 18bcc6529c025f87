#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GvvCheckBoxWithVariable;

// The external-link check: annotations whose hyperlinks lead to files, applications or web pages.
class GMOvCheckExternalLink : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckExternalLink(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckExternalLink() override;

private:
    // "Files" (bit 1), "Applications" (2), "Web pages" (4).
    GvvCheckBoxWithVariable* mTargets[3];
};
