#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GMOvProcStepsGroup;
class GMOvProcStepsType;

// The processing steps that must be present: a group, and a type within it when the type switch
// is on. The type chooser follows the group even while it is disabled.
class GMOvCheckProcessingSteps : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckProcessingSteps(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckProcessingSteps() override;

    GMOvProcStepsGroup* GetGroupChooser() const { return mGroup; }
    GMOvProcStepsType* GetTypeChooser() const { return mType; }

private:
    GMOvProcStepsGroup* mGroup;
    GMOvProcStepsType* mType;
};
