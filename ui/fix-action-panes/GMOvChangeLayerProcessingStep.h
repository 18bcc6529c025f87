#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GMOvProcStepsGroup;
class GMOvProcStepsType;

// The processing-step group and type the selected layers get; the type chooser follows the group.
class GMOvChangeLayerProcessingStep : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeLayerProcessingStep(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeLayerProcessingStep() override;

    GMOvProcStepsGroup* GetGroupChooser() const { return mGroup; }
    GMOvProcStepsType* GetTypeChooser() const { return mType; }

private:
    GMOvProcStepsGroup* mGroup;
    GMOvProcStepsType* mType;
};
