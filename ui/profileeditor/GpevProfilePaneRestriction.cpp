/*
 * Ties one tab's combo box, check box and enabling variable to the restrictions tool. User changes
 * pass through the three slots into the tool, and the tool's notifications come back through
 * Update, which redraws the widgets from the tool's state. Redraws that could emit a connected
 * signal block it first, so they are not taken for a user's choice. mRestriction is the row's own
 * record of what the tab stands for; after construction only RestrictionChoiceChanged moves it.
 */
#include "ui/profileeditor/GpevProfilePaneRestriction.h"

#include "core/containers/GEmptyMessage.h"
#include "core/containers/GSignal.h"
#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/localization/GStringTable.h"
#include "core/localization/GUserMessage.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "profiles/items/GpetProfileEditorTool.h"
#include "ui/GQUIActionsMenu.h"
#include "ui/GQUISignalBlocker.h"
#include "ui/GQUIStringConversion.h"
#include "ui/profileeditor/GpevEmbeddedActionListFiles.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvVariablesEnablerToggleAction.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

namespace {

// Both bounds are inclusive: 101 and 113 can be restricted, 100 and 114 cannot.
bool IsRestrictableCategory(int32_t category) {
    return category >= 101 && category <= 113;
}

} // namespace

GpevProfilePaneRestriction::GpevProfilePaneRestriction(GpetProfileEditorTool* tool,
                                                       int32_t category, int32_t restriction,
                                                       QWidget* parent)
    : QWidget(parent), GvvVariablesEnabler(false), mTool(tool), mCategory(category),
      mRestriction(restriction) {
    const bool restrictable = IsRestrictableCategory(mCategory);
    mLabel =
        new QLabel(GetLocalizedQString(restrictable ? kRestrictToText : kCannotRestrictText), this);
    // Stays null for other categories, and the later code tests this pointer rather than the
    // category.
    if (restrictable)
        mChoice = new QComboBox(this);
    mActionsMenu = new GQUIActionsMenu(this);
    auto* menu = new QMenu(mActionsMenu);
    menu->addAction(GetToggleAction());
    mActionsMenu->setMenu(menu);

    GpetRestrictionsTool* restrictions = Restrictions();
    mCheckBox = new GvvCheckBoxWithVariable(QString(), this);
    // Without a restrictions tool the box starts checked.
    mCheckBox->setChecked(!restrictions || restrictions->IsEnabled(mCategory, mRestriction));

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(mLabel);
    if (mChoice)
        row->addWidget(mChoice);
    row->addStretch();
    row->addWidget(mActionsMenu);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row);
    layout->addWidget(mCheckBox);
    setContentsMargins(0, 0, 0, 0);

    mCheckBox->SetEnabler(this);
    // A stored variable is restored before the signals are connected, so loading it does not write
    // it straight back to the tool.
    if (restrictions) {
        GString variable;
        restrictions->GetEnablingVariable(mCategory, mRestriction, variable);
        if (!variable.IsEmpty()) {
            SetEnabled(true);
            mCheckBox->SetVariable(QStringFromGString(variable));
        }
    }

    if (mChoice)
        connect(mChoice, SIGNAL(currentIndexChanged(int)), this,
                SLOT(RestrictionChoiceChanged(int)));
    connect(mCheckBox, SIGNAL(toggled(bool)), this, SLOT(EnablingCheckBoxChanged(bool)));
    connect(mCheckBox, SIGNAL(VariableChanged(const QString&)), this,
            SLOT(EnablingVariableChanged(const QString&)));

    // Remembered so that the destructor detaches from the very tool attached here, without asking
    // mTool again.
    mObserved = restrictions;
    if (mObserved)
        mObserved->Attach(this, 0);
    Refresh();
}

GpevProfilePaneRestriction::~GpevProfilePaneRestriction() {
    if (mObserved)
        mObserved->Detach(this);
}

GpetRestrictionsTool* GpevProfilePaneRestriction::Restrictions() const {
    return mTool ? mTool->GetRestrictionsTool() : nullptr;
}

QString GpevProfilePaneRestriction::NameOf(int32_t restriction) const {
    GpetRestrictionsTool* restrictions = Restrictions();
    if (!restrictions)
        return QString();
    // A failed lookup yields an empty name, so Refresh can still list the entry under its id.
    try {
        return QStringFromGString(restrictions->GetName(restriction));
    } catch (const GException&) {
        return QString();
    }
}

void GpevProfilePaneRestriction::Refresh() {
    if (!mChoice) {
        mCheckBox->setText(GetLocalizedQString(kEnableCategoryText));
        return;
    }
    {
        // Clearing and refilling change the current index, which would otherwise call
        // RestrictionChoiceChanged in the middle of the rebuild.
        GQUISignalBlocker blocker(mChoice);
        mChoice->clear();
        // The tab's own restriction goes first, whether or not the tool lists it as available, and
        // the loop skips it to avoid a duplicate. With mRestriction 5 and 3, 5, 7 available, the
        // entries are 5, 3, 7, then the separator and the import entry.
        mChoice->addItem(NameOf(mRestriction), mRestriction);
        if (GpetRestrictionsTool* restrictions = Restrictions()) {
            GTable<int32_t> available;
            restrictions->GetAvailable(mCategory, available);
            for (int32_t i = 0; i < available.GetCount(); ++i) {
                if (available[i] != mRestriction)
                    mChoice->addItem(NameOf(available[i]), available[i]);
            }
        }
        mChoice->insertSeparator(mChoice->count());
        // Must stay the last entry, because RestrictionChoiceChanged recognises it by position. It
        // carries no id.
        mChoice->addItem(GetLocalizedQString(kImportText));
        mChoice->ensurePolished();
        mChoice->setCurrentIndex(mChoice->findData(mRestriction));
    }
    if (mRestriction == GpetRestrictionsTool::kNotRestricted) {
        mCheckBox->setText(GetLocalizedQString(kEnableUnrestrictedText));
    } else {
        mCheckBox->setText(GetLocalizedQString(kEnableRestrictionText).arg(NameOf(mRestriction)));
    }
}

int32_t GpevProfilePaneRestriction::ImportRestriction() {
    GpetRestrictionsTool* restrictions = Restrictions();
    GPathName path;
    // kNotRestricted also stands for "nothing imported", whether the file choice failed or the
    // file was refused.
    if (!restrictions || !ChooseRestrictingActionListFile(path))
        return GpetRestrictionsTool::kNotRestricted;
    GString message;
    // True means the file is refused, with the reason in message; nothing has been added to the
    // tool yet.
    if (CheckRestrictingActionListFile(*restrictions, path, message)) {
        GetUserMessageHandler()->ShowError(GetLocalizedString(kRefusedTitle), message);
        return GpetRestrictionsTool::kNotRestricted;
    }
    // mRestriction still holds the old id here, so a Refresh set off by these calls keeps the old
    // entry selected.
    const int32_t created = restrictions->Add();
    restrictions->SetActionList(created, path, false);
    return created;
}

void GpevProfilePaneRestriction::RestrictionChoiceChanged(int index) {
    GpetRestrictionsTool* restrictions = Restrictions();
    // Qt reports index -1 when the combo box has no current entry.
    if (!mChoice || !restrictions || index < 0)
        return;
    int32_t chosen = GpetRestrictionsTool::kNotRestricted;
    // With five entries, index 4 is the import entry.
    if (index == mChoice->count() - 1) {
        chosen = ImportRestriction();
        // Moves the selection off the import entry and back to mRestriction, which also covers an
        // import that made nothing.
        Refresh();
        if (chosen == GpetRestrictionsTool::kNotRestricted)
            return;
    } else {
        const QVariant data = mChoice->itemData(index);
        // The separator has no data, so it is never read as id 0.
        if (!data.isValid())
            return;
        chosen = data.toInt();
    }
    if (chosen == mRestriction)
        return;
    const int32_t previous = mRestriction;
    // Set before the tool is told, so that a Refresh run from its notification selects the new
    // entry. In the reverse order, going from 5 to 7 would redraw the row with 5 selected.
    mRestriction = chosen;
    restrictions->ReplaceInCategory(mCategory, previous, chosen);
}

void GpevProfilePaneRestriction::EnablingCheckBoxChanged(bool enabled) {
    if (GpetRestrictionsTool* restrictions = Restrictions())
        restrictions->SetEnabled(mCategory, mRestriction, enabled);
}

void GpevProfilePaneRestriction::EnablingVariableChanged(const QString& name) {
    if (GpetRestrictionsTool* restrictions = Restrictions())
        restrictions->SetEnablingVariable(mCategory, mRestriction, GStringFromQString(name, false));
}

void GpevProfilePaneRestriction::Update(GSubjectT<GpetRestrictionsToolNotification>*, int32_t,
                                        const GpetRestrictionsToolNotification& note) {
    switch (note.mKind) {
    // Names and the set of restrictions are not tied to one category, so these refresh the row
    // without comparing categories.
    case GpetRestrictionsTool::kNameChanged:
    case GpetRestrictionsTool::kAdded:
    case GpetRestrictionsTool::kRemoved:
        Refresh();
        break;
    case GpetRestrictionsTool::kReplacedInCategory:
    case GpetRestrictionsTool::kAddedToCategory:
        if (note.mCategory == mCategory)
            Refresh();
        // Sent for a change in any category, not just this row's.
        GSignal<GEmptyMessage>::Get(kTabsChangedMessage)->Send(GEmptyMessage());
        break;
    case GpetRestrictionsTool::kRemovedFromCategory:
        // Removing another restriction from this category can change what the combo box offers.
        // When the row's own one is removed, the row is left as it is.
        if (note.mCategory == mCategory && note.mFirstID != mRestriction)
            Refresh();
        break;
    case GpetRestrictionsTool::kEnabledChanged:
        if (note.mCategory == mCategory && note.mFirstID == mRestriction) {
            // Keeps a change that came from the tool from being sent back to it through
            // EnablingCheckBoxChanged.
            GQUISignalBlocker blocker(mCheckBox);
            mCheckBox->setChecked(Restrictions()->IsEnabled(mCategory, mRestriction));
        }
        break;
    default:
        break;
    }
}
