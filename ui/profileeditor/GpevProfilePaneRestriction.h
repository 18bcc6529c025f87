#pragma once

#include "core/containers/GObserverT.h"
#include "profiles/items/GpetRestrictionsTool.h"
#include "ui/variableviews/GvvVariablesEnabler.h"

#include <QWidget>

#include <cstdint>

class GpetProfileEditorTool;
class GvvCheckBoxWithVariable;
class GQUIActionsMenu;
class QComboBox;
class QLabel;

// The row at the top of a category tab: which restriction the tab stands for (switched, or a new
// one imported, in the combo box) and whether the tab's checks run, a switch that a variable may
// take over. A category that cannot be restricted shows only its enabling switch.
class GpevProfilePaneRestriction : public QWidget,
                                   public GvvVariablesEnabler,
                                   public GObserverT<GpetRestrictionsToolNotification> {
    Q_OBJECT

public:
    enum : int32_t {
        kRestrictToText = 206030,
        kCannotRestrictText = 206047,
        kEnableCategoryText = 206048,
        kEnableUnrestrictedText = 206034,
        kEnableRestrictionText = 206035,
        kImportText = 206036,
        kRefusedTitle = 11021000,
        // Sent when a category's tabs changed, for whoever lists them.
        kTabsChangedMessage = 1302,
    };

    // The editor tool outlives the row.
    GpevProfilePaneRestriction(GpetProfileEditorTool* tool, int32_t category, int32_t restriction,
                               QWidget* parent);
    ~GpevProfilePaneRestriction() override;

    int32_t GetRestriction() const { return mRestriction; }
    int32_t GetCategory() const { return mCategory; }
    void Refresh();

    QLabel* GetLabel() const { return mLabel; }
    // Null for a category that cannot be restricted.
    QComboBox* GetChoice() const { return mChoice; }
    GvvCheckBoxWithVariable* GetCheckBox() const { return mCheckBox; }
    GQUIActionsMenu* GetActionsMenu() const { return mActionsMenu; }

    void Update(GSubjectT<GpetRestrictionsToolNotification>* subject, int32_t hint,
                const GpetRestrictionsToolNotification& note) override;

public slots:
    void RestrictionChoiceChanged(int index);
    void EnablingCheckBoxChanged(bool enabled);
    void EnablingVariableChanged(const QString& name);

private:
    GpetRestrictionsTool* Restrictions() const;
    QString NameOf(int32_t restriction) const;
    // The new restriction's id, or kNotRestricted when none was made.
    int32_t ImportRestriction();

    GpetProfileEditorTool* mTool;
    int32_t mCategory;
    int32_t mRestriction;
    QLabel* mLabel = nullptr;
    QComboBox* mChoice = nullptr;
    GQUIActionsMenu* mActionsMenu = nullptr;
    GvvCheckBoxWithVariable* mCheckBox = nullptr;
    GpetRestrictionsTool* mObserved = nullptr;
};
