#pragma once

#include "core/containers/GObserverT.h"
#include "profiles/items/GpetRestrictionsTool.h"
#include "ui/profileeditor/GpevProfilePane.h"
#include "ui/variableviews/GvvVariablesEnabler.h"

#include <cstdint>

class GQUIActionsMenu;
class GpevAddActionListPane;
class GpevProfilePaneRestriction;

// The page of the action lists embedded in the profile, for one restriction: the change lists
// over the check lists, and the switch that lets every list be turned on or off by a variable.
class GpevActionLists : public GpevProfilePane,
                        public GvvVariablesEnabler,
                        public GObserverT<GpetRestrictionsToolNotification> {
    Q_OBJECT

public:
    enum : int32_t {
        kChangesText = 204501,
        kChecksText = 204502,
        kTooltipText = 203980,
    };

    GpevActionLists(GpetProfileEditorTool* tool, int32_t restriction, QWidget* parent);
    ~GpevActionLists() override;

    GpevProfilePaneRestriction* GetRestrictionRow() const { return mRestrictionRow; }
    GQUIActionsMenu* GetActionsMenu() const { return mActionsMenu; }
    GpevAddActionListPane* GetChangesPane() const { return mChanges; }
    GpevAddActionListPane* GetChecksPane() const { return mChecks; }

    bool IsPersistent() override;
    bool Validate() override;
    void Apply() override;

    void Update(GSubjectT<GpetRestrictionsToolNotification>* subject, int32_t hint,
                const GpetRestrictionsToolNotification& note) override;

public slots:
    void ToggleVariablesEnabled();

private:
    void EnableLists();

    GpevProfilePaneRestriction* mRestrictionRow = nullptr;
    GQUIActionsMenu* mActionsMenu = nullptr;
    GpevAddActionListPane* mChanges = nullptr;
    GpevAddActionListPane* mChecks = nullptr;
    GpetRestrictionsTool* mObservedRestrictions = nullptr;
};
