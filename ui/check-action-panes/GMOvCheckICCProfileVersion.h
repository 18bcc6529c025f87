#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GvvLineEditWithVariable;

// The ICC version check: the highest profile version allowed, typed as one dotted text that the
// pane keeps as its major, minor and bug-fix revisions (a number; -1 for a part not typed, -2 for
// a part that is not a number).
class GMOvCheckICCProfileVersion : public GMOvVisitorPane {
    Q_OBJECT

public:
    // Throws the general exception when a revision is not a long.
    GMOvCheckICCProfileVersion(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckICCProfileVersion() override;

private slots:
    void ICCVersionDataEntryTextChanged(const QString& inText);

private:
    GvvLineEditWithVariable* mVersion;
};
