/*
 * Builds the editor of a single variable and the stacked widget that caches such editors by
 * variable name. ShowVariable creates a pane at the first request for a name and reuses it
 * afterwards, while notifications from the variable set drop or re-key the cached panes. A pane
 * whose variable is removed while it is on screen leaves the cache at once but is deleted at the
 * next switch. SetEditorTool has to supply a tool before ShowVariable, because the pane's
 * constructor dereferences it.
 */
#include "ui/variableviews/GvvVariableEditorStack.h"

#include "core/localization/GStringTable.h"
#include "ui/GQUIExpandCollapseWidget.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GvvVariablePluginRegistry.h"
#include "ui/variableviews/GvvVariableDefinitionPane.h"
#include "ui/variableviews/GvvVariableValuePane.h"
#include "variables/GvVariable.h"
#include "variables/GvVariableSet.h"
#include "variables/GvVariableSetEditorTool.h"
#include "variables/GvVariableTypes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kDefinitionTitle = 4400024;
constexpr int32_t kValueTitle = 4400025;
constexpr int32_t kShiftHint = 4400173;
constexpr int32_t kUnknownTypeText = 4380005;
constexpr int kBoldWeight = 75;
constexpr int kSeparatorBelow = 3;

} // namespace

// --- Editor pane -----------------------------------------------------------------------------

GvvVariableEditorPane::GvvVariableEditorPane(const GSmartPtr<GvVariableSetEditorTool>& tool,
                                             const GString& name, QWidget* parent)
    : QWidget(parent), mTool(tool) {
    // The handle is fetched by name once; the heading and the hint later read the source type and
    // the name through it instead of searching the set again.
    mVariable = mTool->GetVariableSet().GetVariableHandle(name);
    mDefinition = new GvvVariableDefinitionPane(mTool, name, this);
    mValue = new GvvVariableValuePane(mTool, name, this);
    mSection = new GQUIExpandCollapseWidget(mDefinition, true, kSeparatorBelow, true,
                                            GetLocalizedQString(kDefinitionTitle), this);
    mSection->SetTitleBold(true);
    mValueHeading = new QLabel(GetLocalizedQString(kValueTitle), this);
    QFont bold = mValueHeading->font();
    bold.setWeight(kBoldWeight);
    mValueHeading->setFont(bold);
    mValueHeading->setTextFormat(Qt::PlainText);
    mHint = new QLabel(GetLocalizedQString(kShiftHint), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mSection);
    auto* heading = new QHBoxLayout();
    heading->addWidget(mValueHeading);
    heading->addStretch();
    heading->addWidget(mHint);
    heading->addSpacing(12);
    layout->addLayout(heading);
    auto* valueRow = new QHBoxLayout();
    valueRow->setContentsMargins(0, 0, 0, 0);
    valueRow->setSpacing(0);
    valueRow->addWidget(mValue, 1);
    layout->addLayout(valueRow, 1);
    UpdateValueTitle(name);
    // The set is a subject for several argument lists, so the cast picks the one that reports a
    // name with a source type. The pane attaches after its widgets exist, because Update touches
    // the heading and the hint.
    static_cast<GSubjectT<GString, GName>&>(mTool->GetVariableSet()).Attach(this, 0);
    static_cast<GSubjectT<>&>(*mTool).Attach(this, 0);
    UpdateEnabling();
}

GvvVariableEditorPane::~GvvVariableEditorPane() = default;

// The hint needs an editable tool, a valid handle and the rule-based source type together, so it
// has to be recomputed when the editable state or the type changes.
bool GvvVariableEditorPane::IsHintShown() const {
    return mTool->IsEditable() && !mVariable.IsNull() &&
           mVariable->SourceType == GName(kGvSourceTypeRuleBased);
}

void GvvVariableEditorPane::UpdateEnabling() {
    const bool editable = mTool->IsEditable();
    mSection->setEnabled(editable);
    mValueHeading->setVisible(editable);
    mHint->setVisible(IsHintShown());
}

// Notifications concern the whole set, so a name other than this variable's is ignored: a pane for
// "Width" does nothing when "Height" changes its type.
void GvvVariableEditorPane::UpdateValueTitle(const GString& name) {
    if (mVariable.IsNull() || name != mVariable->Name)
        return;
    // Without a plugin for the source type, the heading turns into a message that contains the
    // type's display name. The other branch restores the normal title after a change back to a
    // known type.
    if (FindVariablePlugin(mVariable->SourceType)) {
        mValueHeading->setText(GetLocalizedQString(kValueTitle));
    } else {
        GString text = GetLocalizedString(kUnknownTypeText);
        text.ReplaceArgs(GStringFromQString(GetSourceTypeName(mVariable->SourceType), false));
        mValueHeading->setText(QStringFromGString(text));
    }
    mHint->setVisible(IsHintShown());
}

void GvvVariableEditorPane::Update(GSubjectT<>*, int32_t code) {
    if (code == GvVariableSetEditorTool::kEditableChanged)
        UpdateEnabling();
}

// The type passed in is not used; the title is worked out from the source type that the handle
// holds now.
void GvvVariableEditorPane::Update(GSubjectT<GString, GName>*, int32_t, const GString& name,
                                   const GName&) {
    UpdateValueTitle(name);
}

// --- Stack -----------------------------------------------------------------------------------

GvvVariableEditorStack::GvvVariableEditorStack(QWidget* parent) : QStackedWidget(parent) {
    setContentsMargins(0, 0, 0, 0);
}

GvvVariableEditorStack::~GvvVariableEditorStack() = default;

void GvvVariableEditorStack::SetEditorTool(const GSmartPtr<GvVariableSetEditorTool>& tool) {
    // Detaching needs the old set, which is reached through mTool, so it has to happen before the
    // pointer is replaced.
    if (!mTool.IsNull()) {
        static_cast<GSubjectT<GString>&>(mTool->GetVariableSet()).Detach(this);
        static_cast<GSubjectT<GString, GString>&>(mTool->GetVariableSet()).Detach(this);
    }
    mTool = tool;
    if (mTool.IsNull())
        return;
    static_cast<GSubjectT<GString>&>(mTool->GetVariableSet()).Attach(this, 0);
    static_cast<GSubjectT<GString, GString>&>(mTool->GetVariableSet()).Attach(this, 0);
}

GvvVariableEditorPane* GvvVariableEditorStack::FindPane(const GString& name) const {
    // Find yields a pointer to the stored entry or null, hence the extra level of indirection.
    GvvVariableEditorPane* const* found = mPanes.Find(name);
    return found ? *found : nullptr;
}

void GvvVariableEditorStack::ShowVariable(const GString& name) {
    // Remembered before the switch, because afterwards currentWidget() is the new pane and the old
    // one could no longer be found for deletion.
    QWidget* shown = currentWidget();
    if (GvvVariableEditorPane* pane = FindPane(name)) {
        if (pane == shown)
            return;
        setCurrentWidget(pane);
    } else {
        auto* created = new GvvVariableEditorPane(mTool, name, this);
        mPanes.Set(name, created);
        addWidget(created);
        setCurrentWidget(created);
    }
    // Completes a removal that Update postponed. The new pane is already current here, so deleting
    // the old one leaves no gap on screen; removeWidget alone would not free it.
    if (mDeleteShown) {
        mDeleteShown = false;
        if (shown) {
            removeWidget(shown);
            delete shown;
        }
    }
}

void GvvVariableEditorStack::Update(GSubjectT<GString>*, int32_t code, const GString& name) {
    if (code != GvVariableSet::kRemoved)
        return;
    GvvVariableEditorPane* pane = FindPane(name);
    if (!pane)
        return;
    // The name is freed first, so a new variable of the same name gets a new pane even while the
    // old one is still shown.
    mPanes.Remove(name);
    if (pane == currentWidget()) {
        // It stays on screen until the window switches away from it.
        mDeleteShown = true;
        return;
    }
    removeWidget(pane);
    delete pane;
}

void GvvVariableEditorStack::Update(GSubjectT<GString, GString>*, int32_t code,
                                    const GString& oldName, const GString& newName) {
    if (code != GvVariableSet::kRenamed)
        return;
    GvvVariableEditorPane* pane = FindPane(oldName);
    if (!pane)
        return;
    // Only the key moves: after a rename from "A" to "B" the same pane is found under "B", and its
    // place in the stack does not change.
    mPanes.Remove(oldName);
    mPanes.Set(newName, pane);
}
