/*
 * Shows one tab for each restriction a category uses and turns clicks on tabs and buttons into
 * requests to the restrictions tool. A request changes the tool, not the tabs: AddTab and
 * RemoveTab are called from outside to bring the tabs into line, while Update handles renames and
 * replacements in place. The tab at position i shows the restriction mIDs[i], so both lists must
 * change together and in the same order. The profile tool is used again on destruction and has to
 * outlive the widget.
 */
#include "ui/profileeditor/GpevProfilePaneTabWidget.h"

#include "actiontool/GmtDialogStates.h"
#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "profiles/items/GpetProfileEditorTool.h"
#include "ui/GQUIHelpers.h"
#include "ui/GQUIPrefAlertDialogBase.h"
#include "ui/GQUIStringConversion.h"

#include <QTabBar>
#include <QToolButton>

namespace {

const char kRemoveTitle[] = "Remove tab";
const char kRemoveText[] =
    "This tab is not empty. Removing this tab will delete all problem items on this tab from the "
    "Preflight Profile. Are you sure you want to remove it?";

} // namespace

GpevProfilePaneTabWidget::GpevProfilePaneTabWidget(GpetProfileEditorTool* tool, int32_t category,
                                                   QWidget* parent)
    : QTabWidget(parent), mTool(tool), mCategory(category) {
    setElideMode(Qt::ElideNone);
    setUsesScrollButtons(true);
    // Refresh uses the button without a null check, so it has to exist before the Refresh call
    // below and before a tab is inserted.
    mAddButton = new QToolButton(this);
    SetButtonArtworkIcon(mAddButton, QStringLiteral("ProfileEditor_AddTab.png"));
    setCornerWidget(mAddButton, Qt::TopRightCorner);
    Refresh();
    connect(mAddButton, &QToolButton::clicked, this, &GpevProfilePaneTabWidget::AddTabRequested);
    connect(this, &QTabWidget::tabCloseRequested, this,
            &GpevProfilePaneTabWidget::RemoveTabRequested);
    connect(this, &QTabWidget::currentChanged, this,
            &GpevProfilePaneTabWidget::ChangeCurrentRestriction);
    if (GpetRestrictionsTool* restrictions = Restrictions())
        restrictions->Attach(this, 0);
}

// Detaching keeps the restrictions tool from notifying an observer that is gone.
GpevProfilePaneTabWidget::~GpevProfilePaneTabWidget() {
    if (GpetRestrictionsTool* restrictions = Restrictions())
        restrictions->Detach(this);
}

GpetRestrictionsTool* GpevProfilePaneTabWidget::Restrictions() const {
    return mTool ? mTool->GetRestrictionsTool() : nullptr;
}

// Qt makes the first tab of an empty widget current and emits currentChanged(0) from within
// addTab. ChangeCurrentRestriction then looks up mIDs[0], so with the id still missing the
// restriction would not be selected. Without a restrictions tool the tab gets an empty title.
int32_t GpevProfilePaneTabWidget::AddTab(QWidget* pane, int32_t restriction) {
    QString name;
    if (GpetRestrictionsTool* restrictions = Restrictions())
        name = QStringFromGString(restrictions->GetName(restriction));
    // The id goes in first: inserting the tab refreshes from the ids.
    mIDs.Append(restriction);
    return addTab(pane, name);
}

QWidget* GpevProfilePaneTabWidget::RemoveTab(int32_t restriction) {
    const int32_t index = mIDs.IndexOf(restriction);
    if (index < 0)
        return nullptr;
    QWidget* page = widget(index);
    // The id goes before the tab, because removeTab can emit currentChanged with a position
    // counted after the removal. With mIDs {5, 9} and tab 0 removed, position 0 must already mean
    // 9.
    mIDs.RemoveAt(index);
    removeTab(index);
    return page;
}

QWidget* GpevProfilePaneTabWidget::GetWidgetOfRestriction(int32_t restriction) const {
    const int32_t index = mIDs.IndexOf(restriction);
    return index < 0 ? nullptr : widget(index);
}

// Reruns after each tab insertion or removal and when restrictions are added to or removed from
// the tool. The close buttons appear from two tabs on, so the last tab cannot be closed by its
// button.
void GpevProfilePaneTabWidget::Refresh() {
    GTable<int32_t> available;
    if (GpetRestrictionsTool* restrictions = Restrictions())
        restrictions->GetAvailable(mCategory, available);
    mAddButton->setEnabled(available.GetCount() > 0);
    setTabsClosable(count() > 1);
}

void GpevProfilePaneTabWidget::tabInserted(int) {
    Refresh();
}

void GpevProfilePaneTabWidget::tabRemoved(int) {
    Refresh();
}

void GpevProfilePaneTabWidget::AddTabRequested() {
    GpetRestrictionsTool* restrictions = Restrictions();
    if (!restrictions)
        return;
    GTable<int32_t> available;
    restrictions->GetAvailable(mCategory, available);
    // The list is read again on the click rather than relying on the button's enabled state, since
    // available[0] needs at least one entry.
    if (available.GetCount() == 0)
        return;
    restrictions->AddToCategory(mCategory, available[0]);
}

void GpevProfilePaneTabWidget::RemoveTabRequested(int index) {
    GpetRestrictionsTool* restrictions = Restrictions();
    if (!restrictions || index < 0 || index >= mIDs.GetCount())
        return;
    const int32_t id = mIDs[index];
    GTable<GpetProfileItem*> items;
    // mTool needs no check of its own here: Restrictions() returns null when it is null.
    mTool->ItemsOfRestriction(mCategory, id, items);
    if (items.GetCount() != 0) {
        GmtDialogStates& states = GmtDialogStates::Instance();
        // A stored kNo keeps a non-empty tab without showing a message and a stored kYes removes
        // it without asking. Other values lead to the question. Empty tabs skip all of this.
        const int32_t stored = states.GetRemoveNonEmptyRestrictionTabs();
        if (stored == GmtDialogStates::kNo)
            return;
        if (stored != GmtDialogStates::kYes) {
            GTriState state = kTriStateAsk;
            const int answer = RunPrefAlert(
                GString(kRemoveTitle), GString(kRemoveText), GString("Remove"), GString(),
                GString("Don't show this message again"), true, true, false, state);
            // The state is stored before the answer is looked at, so it is written whichever
            // button closes the alert. Only answer 1 goes on to the removal.
            states.SetRemoveNonEmptyRestrictionTabs(state);
            if (answer != 1)
                return;
        }
    }
    restrictions->RemoveFromCategory(mCategory, id);
}

void GpevProfilePaneTabWidget::ChangeCurrentRestriction(int index) {
    GpetRestrictionsTool* restrictions = Restrictions();
    // Qt reports -1 when the last tab has gone, and there is nothing to select then.
    if (!restrictions || index < 0 || index >= mIDs.GetCount())
        return;
    restrictions->Select(mCategory, mIDs[index]);
}

void GpevProfilePaneTabWidget::Update(GSubjectT<GpetRestrictionsToolNotification>*, int32_t,
                                      const GpetRestrictionsToolNotification& note) {
    GpetRestrictionsTool* restrictions = Restrictions();
    if (!restrictions)
        return;
    switch (note.mKind) {
    // Names are not tied to a category, so note.mCategory is not compared. An id without a tab
    // here gives a negative index and is ignored.
    case GpetRestrictionsTool::kNameChanged: {
        const int32_t index = mIDs.IndexOf(note.mFirstID);
        if (index >= 0)
            setTabText(index, QStringFromGString(restrictions->GetName(note.mFirstID)));
        break;
    }
    case GpetRestrictionsTool::kAdded:
    case GpetRestrictionsTool::kRemoved:
        // The set of restrictions still available may have changed, which decides whether the add
        // button is enabled. The tabs themselves stay as they are.
        Refresh();
        break;
    case GpetRestrictionsTool::kReplacedInCategory: {
        if (note.mCategory != mCategory)
            break;
        const int32_t index = mIDs.IndexOf(note.mFirstID);
        if (index >= 0) {
            // The tab keeps its place and its page, and only the id and title change. Replacing 9
            // by 12 in {5, 9} gives {5, 12} and retitles tab 1.
            mIDs[index] = note.mSecondID;
            setTabText(index, QStringFromGString(restrictions->GetName(note.mSecondID)));
        }
        break;
    }
    default:
        break;
    }
}
