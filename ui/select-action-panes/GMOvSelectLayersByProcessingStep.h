#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GMOvProcStepsGroup;
class GMOvProcStepsType;

// Selection of layers with any processing step, or with a step of a group (and a type within
// it when restricted).
class GMOvSelectLayersByProcessingStep : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectLayersByProcessingStep(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectLayersByProcessingStep() override;

    GMOvProcStepsGroup* GetGroupChooser() const { return mGroup; }
    GMOvProcStepsType* GetTypeChooser() const { return mType; }
    QWidget* GetSpecificSteps() const { return mSpecific; }

private:
    GMOvProcStepsGroup* mGroup;
    GMOvProcStepsType* mType;
    QWidget* mSpecific;
};
