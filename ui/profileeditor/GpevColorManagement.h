#pragma once

#include "core/containers/GObserverT.h"
#include "ui/profileeditor/GpevProfilePane.h"

class GovColorManagementPane;

// The colour-management page: the options pane over the settings the editor keeps for the
// profile, editable unless a partial lock keeps colour management from change; OK writes the
// settings back into the profile's colour-management item.
class GpevColorManagement : public GpevProfilePane, public GObserverT<> {
    Q_OBJECT

public:
    GpevColorManagement(GpetProfileEditorTool* tool, QWidget* parent);
    ~GpevColorManagement() override;

    GovColorManagementPane* GetOptionsPane() const { return mOptions; }

    bool IsPersistent() override;
    void Apply() override;
    void Changed(GSubjectT<>* subject) override;

private:
    void UpdateEnabling();

    GovColorManagementPane* mOptions = nullptr;
};
