/*
 * Shows one profile item per grid row and keeps the rows in step with three parallel tables: the
 * same index in the panes, the remove actions and the customise actions means the same item.
 * AddItemPane appends to all three, and Remove takes from all three before the tool deletes the
 * item. The customise command builds the item's visitors afresh, merges the stored texts into
 * them, runs the dialog and writes the outcome back to the item. Notifications from the
 * restrictions tool reach Update, which enables or disables the pages. The page category's pane
 * adds a combo box bound to a setting of the general item.
 */
#include "ui/profileeditor/GpevDropPane.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetException.h"
#include "profiles/items/GpetProfileEditorTool.h"
#include "profiles/items/GpetProfileItem.h"
#include "report/values/GRDBCustomMessage.h"
#include "ui/GQUIExceptionGuard.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIWidgetUtilities.h"
#include "ui/add-action-panes/GMOvCustomiseRDBMessagesDialog.h"
#include "ui/profileeditor/GpevInfoErrorPane.h"
#include "ui/profileeditor/GpevProfilePaneRestriction.h"
#include "ui/profileitempanes/GpevProfileItemPane.h"
#include "ui/variableviews/GvvVariablesEnablerToggleAction.h"
#include "visitors/document/GOVSetReportContext.h"
#include "visitors/framework/GOVariableBindings.h"
#include "visitors/framework/GOVisitorBase.h"
#include "visitors/library/GOCustomiseRDBMessagesTool.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

namespace {

constexpr int32_t kGeneralCategory = 115;
constexpr int32_t kPageBoxKey = 6011;
const char kButtonStyle[] = "QToolButton { border: none }";

QFrame* MakeLine(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    return line;
}

QLabel* MakeHeader(int32_t textID, QWidget* parent) {
    auto* label = new QLabel(GetLocalizedQString(textID), parent);
    QFont font = label->font();
    font.setWeight(QFont::Bold);
    label->setFont(font);
    return label;
}

QToolButton* MakeRowButton(QAction* action, QWidget* parent) {
    auto* button = new QToolButton(parent);
    // The button only refers to the action and does not own it. Actions made without a parent
    // therefore have to be deleted by the pane itself.
    button->setDefaultAction(action);
    button->setStyleSheet(QString::fromLatin1(kButtonStyle));
    return button;
}

// The column headers, the line below them and the column sizes both pages share.
QGridLayout* MakePageGrid(QWidget* page) {
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(0, 5, 0, 5);
    grid->setSpacing(5);
    grid->addWidget(MakeHeader(200140, page), 0, 1);
    grid->addWidget(MakeHeader(200141, page), 0, 2);
    grid->addWidget(MakeHeader(200142, page), 0, 3);
    // Columns 4 to 6 hold the customise, toggle and remove buttons of a row and have no header
    // text. This empty widget only fills the header cell of the toggle column.
    grid->addWidget(new QWidget(page), 0, 5);
    grid->addWidget(MakeLine(page), 1, 0, 1, 7);
    // The stretch pushes the rows to the top. It also makes row 2 exist, so an empty grid counts 3
    // rows and AddItemPane finds its first free row at rowCount() - 1 = 2.
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnMinimumWidth(2, 50);
    for (int column = 4; column <= 6; ++column)
        grid->setColumnMinimumWidth(column, 19);
    return grid;
}

const char kArtworkProperty[] = "artwork";

void SetCustomiseIcon(QAction* action, bool customised) {
    const QString artwork =
        customised ? QStringLiteral("Customise_On.png") : QStringLiteral("Customise.png");
    action->setIcon(GetArtworkIcon(artwork));
    action->setProperty(kArtworkProperty, artwork);
}

// Bound settings change the constants a message is reported with, so stored texts then match
// by message id alone.
bool MatchesById(GpetProfileItem& item) {
    return item.HasVariableBindings() && !item.GetVariableBindings().IsEmpty();
}

// The visitors the item makes for the profile: its check, fix, secondary check and secondary
// fix visitors, in that order; they go with the object.
class ItemVisitors {
public:
    // A call that finds the visitors unavailable throws out of this constructor, so an object that
    // exists has been through all four calls. Callers use that as the availability test.
    ItemVisitors(const GpetProfileItem& item, const GmProfile& profile) {
        item.CreateCheckVisitors(profile, mChecks);
        item.CreateFixVisitors(profile, true, mFixes);
        item.CreateSecondaryCheckVisitors(profile, mSecondaryChecks);
        item.CreateSecondaryFixVisitors(profile, true, mSecondaryFixes);
        // The lists may hold null entries; they are left out here, so users of All() can
        // dereference each pointer without a test.
        for (const GOVisitorList* list : {&mChecks, &mFixes, &mSecondaryChecks, &mSecondaryFixes})
            for (int32_t i = 0; i < list->GetCount(); ++i)
                if (list->At(i))
                    mAll.Append(list->At(i));
    }

    const GTable<GOVisitorBase*>& All() const { return mAll; }

private:
    GOVisitorList mChecks{true};
    GOVisitorList mFixes{true};
    GOVisitorList mSecondaryChecks{true};
    GOVisitorList mSecondaryFixes{true};
    // Plain pointers to the visitors in the four lists above, usable only while this object lives.
    GTable<GOVisitorBase*> mAll;
};

bool ReportsMessages(const GOVisitorBase& visitor) {
    const int32_t kind = visitor.GetKind();
    return kind == GOVisitorBase::kCheck || kind == GOVisitorBase::kSelect;
}

// Lets the visitor declare the messages it reports with its present settings, then gives each
// the stored texts that match it. False when the visitor cannot stage a run.
bool PushStoredTexts(GOVisitorBase& visitor, GpetProfileItem& item) {
    // Building the tool is the test whether the visitor can stage a run. The tool is gone again at
    // the end of the try block, before the texts are merged.
    try {
        const GOCustomiseRDBMessagesTool staged(visitor);
    } catch (const GException&) {
        return false;
    } catch (const std::exception&) {
        return false;
    }
    // The table has to exist before GetCustomMessages is dereferenced below.
    visitor.EnsureCustomMessages();
    const GRDBCustomMessageTable stored(item.GetCustomMessages());
    visitor.GetCustomMessages()->MergeTexts(stored, MatchesById(item));
    return true;
}

// Empty when the item can make its visitors for the profile; else why not (the item's 15104
// text). Any other failure goes on to the caller.
QString VisitorsUnavailableReason(const GpetProfileItem& item, const GmProfile& profile,
                                  bool checkTexts, bool& active) {
    // Cleared first, so the caller reads false both when the texts are not checked and when the
    // visitors are not available.
    active = false;
    try {
        if (checkTexts) {
            active = GpevDropPane::HasActiveCustomMessages(item, profile);
        } else {
            // Built only to see whether the construction throws; the visitors are dropped at once.
            const ItemVisitors visitors(item, profile);
        }
    } catch (const GpetException& failure) {
        // Only this one error is an expected state that can be shown as a tool tip. Other errors
        // must not be passed off as a reason for a disabled command.
        if (failure.GetErrorId() != GpetException::kVisitorsNotAvailable)
            throw;
        return QStringFromGString(failure.GetFullMessageText());
    }
    return QString();
}

// Null without a tool, without a general section, or when the section holds any number of items
// but one. With none or two items there is no single place to read or write a general setting, so
// callers do nothing.
GpetProfileItem* SoleGeneralItem(GpetProfileEditorTool* tool) {
    GpetItemList* general = tool ? tool->FindItems(kGeneralCategory) : nullptr;
    return general && general->size() == 1 ? general->front().get() : nullptr;
}

} // namespace

GpevDropPane::GpevDropPane(GpetProfileEditorTool* tool, int32_t category, int32_t restriction,
                           QWidget* parent)
    : GpevProfilePane(tool, parent), mCategory(category), mRestriction(restriction) {
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 5, 0, 0);
    layout->setSpacing(0);
    mRestrictionRow = new GpevProfilePaneRestriction(tool, category, restriction, content);
    mRestrictionRow->setContentsMargins(5, 0, 5, 0);
    layout->addWidget(mRestrictionRow);
    mExtraRow = new QVBoxLayout;
    mExtraRow->setContentsMargins(5, 5, 0, 0);
    layout->addLayout(mExtraRow);
    layout->addWidget(MakeLine(content));
    mPages = new QStackedLayout;
    layout->addLayout(mPages);

    mEmptyPage = new QWidget(content);
    QGridLayout* emptyGrid = MakePageGrid(mEmptyPage);
    auto* hintBox = new QGroupBox(mEmptyPage);
    auto* hintLayout = new QVBoxLayout(hintBox);
    QLabel* hint = MakeHeader(200149, hintBox);
    hint->setAlignment(Qt::AlignJustify);
    hintLayout->addWidget(hint);
    // A grid of three by three cells whose outer rows and columns take the spare room, which keeps
    // the hint box in the middle at its own size.
    auto* centred = new QGridLayout;
    centred->setRowStretch(0, 1);
    centred->setRowStretch(2, 1);
    centred->setColumnStretch(0, 1);
    centred->setColumnStretch(2, 1);
    centred->addWidget(hintBox, 1, 1);
    emptyGrid->addLayout(centred, 2, 1, 1, 5);

    mItemsPage = new QWidget(content);
    mItemsGrid = MakePageGrid(mItemsPage);
    mPages->addWidget(mEmptyPage);
    mPages->addWidget(mItemsPage);
    mPages->setCurrentWidget(mEmptyPage);

    setWidget(content);
    setWidgetResizable(true);
    // Needs both pages to exist, so it comes after they are built. Later changes arrive through
    // Update.
    EnablePages();
    // A new row changes the scroll range only once the layout has been worked out, so scrolling to
    // it waits for this signal instead of happening in AddItemPane.
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this,
            &GpevDropPane::VerticalRangeChanged);
    // The subject is remembered so that the destructor detaches from the very object attached to
    // here, without asking the tool again.
    mObservedRestrictions = Restrictions();
    if (mObservedRestrictions)
        mObservedRestrictions->Attach(this, 0);
}

GpevDropPane::~GpevDropPane() {
    if (mObservedRestrictions)
        mObservedRestrictions->Detach(this);
    // The panes were handed over in AddItemPane, and the remove and customise actions have no
    // parent, so nothing else deletes them.
    for (int32_t i = 0; i < mItemPanes.GetCount(); ++i)
        delete mItemPanes[i];
    for (int32_t i = 0; i < mRemoveActions.GetCount(); ++i)
        delete mRemoveActions[i];
    for (int32_t i = 0; i < mCustomiseActions.GetCount(); ++i)
        delete mCustomiseActions[i];
}

GpetRestrictionsTool* GpevDropPane::Restrictions() const {
    return GetTool() ? GetTool()->GetRestrictionsTool() : nullptr;
}

void GpevDropPane::EnablePages() {
    GpetRestrictionsTool* restrictions = Restrictions();
    // Without a restrictions tool the pages stay enabled. Only the two pages follow the state; the
    // restriction row and the extra row above them are not touched here.
    const bool on = !restrictions || restrictions->IsEnabled(mCategory, mRestriction);
    mEmptyPage->setEnabled(on);
    mItemsPage->setEnabled(on);
}

bool GpevDropPane::IsShowingItems() const {
    return mPages->currentWidget() == mItemsPage;
}

void GpevDropPane::AddItemPane(GpevProfileItemPane* pane, bool scroll) {
    // Appended before anything else, because RefreshCustomiseAction below looks up the pane and
    // the action under the same index.
    mItemPanes.Append(pane);
    connect(pane, &GpevProfileItemPane::ProfileItemChanged, this, &GpevDropPane::UpdateButtons);
    auto* remove = new QAction(GetArtworkIcon(QStringLiteral("LumUI_RemoveItem.png")),
                               GetLocalizedQString(200147), nullptr);
    remove->setIconVisibleInMenu(false);
    connect(remove, &QAction::triggered, this, &GpevDropPane::Remove);
    mRemoveActions.Append(remove);

    // The last grid row is the empty stretch row, and the new item takes it over. The first item
    // gets row 2 and its line row 3, the stretch moves to row 4, rowCount() becomes 5 and the
    // second item gets row 4.
    const int row = mItemsGrid->rowCount() - 1;
    const Qt::Alignment buttonAlignment = Qt::AlignTop | Qt::AlignHCenter;
    auto* customise = new QAction(GetLocalizedQString(200150), nullptr);
    // The first icon tells only whether texts are stored. Whether they still match a message is
    // checked later, when the pane reports a change and UpdateButtons runs.
    SetCustomiseIcon(customise, pane->GetItem().GetCustomMessages().HasCustomText());
    mItemsGrid->addWidget(MakeRowButton(customise, mItemsPage), row, 4, buttonAlignment);
    mCustomiseActions.Append(customise);
    connect(customise, &QAction::triggered, this, &GpevDropPane::Customise);
    // With false this sets the enabled state and the tool tip and, while the visitors can be made,
    // leaves the icon just set as it is.
    RefreshCustomiseAction(mCustomiseActions.GetCount() - 1, false);
    if (pane->HasClients())
        mItemsGrid->addWidget(MakeRowButton(pane->GetToggleAction(), mItemsPage), row, 5,
                              buttonAlignment);
    mItemsGrid->addWidget(MakeRowButton(remove, mItemsPage), row, 6, buttonAlignment);
    mItemsGrid->addWidget(pane->GetCheckPart(), row, 1);
    // An item pane may have no severity part; column 2 of the row then stays empty.
    if (GpevInfoErrorPane* severity = pane->GetInfoErrorPane())
        mItemsGrid->addWidget(severity, row, 2);
    mItemsGrid->addWidget(pane->GetFixPart(), row, 3);
    // The row was the stretch row until now. It gives the stretch up to the row after its line,
    // otherwise the spare height would be shared between them.
    mItemsGrid->setRowStretch(row, 0);
    mItemsGrid->addWidget(MakeLine(mItemsPage), row + 1, 0, 1, 7);
    mItemsGrid->setRowStretch(row + 2, 1);
    // Only a request: VerticalRangeChanged carries it out when the scroll bar learns of the
    // greater height.
    if (scroll)
        mScrollToEnd = true;
    mPages->setCurrentWidget(mItemsPage);
}

void GpevDropPane::VerticalRangeChanged(int, int maximum) {
    if (!mScrollToEnd)
        return;
    // Cleared so that one added row scrolls once. Later range changes, such as a resized window,
    // leave the user's position alone.
    mScrollToEnd = false;
    verticalScrollBar()->setValue(maximum);
}

void GpevDropPane::TakeOutRow(int32_t row) {
    // The emptied grid rows stay, since QGridLayout does not lower its row count. Code that looks
    // for a row must skip the empty ones.
    for (int column = 0; column <= 6; ++column) {
        for (int line = 0; line <= 1; ++line) {
            // The row's own widgets from column 1 on, and the line below it in column 0.
            if ((line == 0 && column == 0) || (line == 1 && column != 0))
                continue;
            QLayoutItem* item = mItemsGrid->itemAtPosition(row + line, column);
            if (!item || !item->widget())
                continue;
            QWidget* widget = item->widget();
            mItemsGrid->removeWidget(widget);
            widget->hide();
            // Deleted later because the button in this row may be the one whose click is being
            // handled right now.
            widget->deleteLater();
        }
    }
}

void GpevDropPane::Remove() {
    const int32_t c = mRemoveActions.IndexOf(static_cast<QAction*>(sender()));
    if (c < 0 || !GetTool())
        return;
    GpetItemList* section = GetTool()->FindItems(mCategory);
    if (!section)
        return;
    // The pane's rows are the section's items of this restriction, in section order.
    const GpetProfileItem* target = &mItemPanes[c]->GetItem();
    // The index in the section can differ from the row number, because the section also holds
    // items of other restrictions. If its items belong to restrictions A, B and A, row 1 of the
    // pane for A is item 2 of the section.
    int32_t index = -1;
    for (size_t i = 0; i < section->size(); ++i) {
        if ((*section)[i].get() == target)
            index = int32_t(i);
    }
    if (index < 0)
        return;
    // The row goes before the item: its pane still refers to the item.
    int32_t counted = 0;
    // Rows removed earlier leave gaps, so the grid row is found by counting the used rows. The
    // header and its line count as 0 and 1, and each item adds two, its row and its line. Pane 1
    // is thus used row 2 * 1 + 2 = 4; if the first item is removed, the same pane becomes number 0
    // and is found as used row 2, still at grid row 4.
    int32_t gridRow = -1;
    for (int row = 0; row < mItemsGrid->rowCount() && gridRow < 0; ++row) {
        const bool used = mItemsGrid->itemAtPosition(row, 0) || mItemsGrid->itemAtPosition(row, 1);
        if (!used)
            continue;
        if (counted == 2 * c + 2)
            gridRow = row;
        ++counted;
    }
    if (gridRow >= 0)
        TakeOutRow(gridRow);
    delete mItemPanes[c];
    mItemPanes.RemoveAt(c);
    // This action is the sender of the signal being handled, so it must outlive the slot. The
    // customise action is not involved and can go at once.
    mRemoveActions[c]->deleteLater();
    mRemoveActions.RemoveAt(c);
    delete mCustomiseActions[c];
    mCustomiseActions.RemoveAt(c);
    if (mItemPanes.GetCount() == 0)
        mPages->setCurrentWidget(mEmptyPage);
    GetTool()->DeleteItem(mCategory, index);
}

// Clears the view only; the items stay in the tool. It must not be called from a signal of one of
// the row's actions, since these are deleted at once.
void GpevDropPane::RemoveAllRows() {
    // Items start at row 2 and take two rows each. Two items give a row count of 7, so rows 2 and
    // 4 are taken out, each with its line. Rows already emptied by Remove hold no widgets and are
    // passed over.
    for (int row = 2; row < mItemsGrid->rowCount() - 2; row += 2)
        TakeOutRow(row);
    for (int32_t i = mItemPanes.GetCount() - 1; i >= 0; --i) {
        delete mItemPanes[i];
        delete mRemoveActions[i];
        delete mCustomiseActions[i];
    }
    mItemPanes.RemoveAll();
    mRemoveActions.RemoveAll();
    mCustomiseActions.RemoveAll();
    mPages->setCurrentWidget(mEmptyPage);
}

bool GpevDropPane::HasActiveCustomMessages(const GpetProfileItem& item, const GmProfile& profile) {
    // The item is changed only through its own table, which is read here.
    GpetProfileItem& stored = const_cast<GpetProfileItem&>(item);
    // Fresh visitors carry the item's present settings, so the answer does not depend on an
    // earlier check. Construction may throw, which VisitorsUnavailableReason turns into a tool
    // tip.
    const ItemVisitors visitors(item, profile);
    for (int32_t i = 0; i < visitors.All().GetCount(); ++i) {
        GOVisitorBase& visitor = *visitors.All()[i];
        // The order matters: HasCustomMessages says something about the stored texts only after
        // PushStoredTexts has merged them. Visitors that report no messages are not staged at all.
        if (ReportsMessages(visitor) && PushStoredTexts(visitor, stored) &&
            visitor.HasCustomMessages())
            return true;
    }
    return false;
}

void GpevDropPane::RefreshCustomiseAction(int32_t row, bool checkTexts) {
    const GmProfile* profile = GetTool() ? GetTool()->GetProfile() : nullptr;
    // UpdateButtons passes on the result of IndexOf unchecked, so a row of -1 for an unknown pane
    // ends here.
    if (row < 0 || row >= mCustomiseActions.GetCount() || !profile)
        return;
    QAction* action = mCustomiseActions[row];
    const GpetProfileItem& item = mItemPanes[row]->GetItem();
    bool active = false;
    const QString reason = VisitorsUnavailableReason(item, *profile, checkTexts, active);
    action->setEnabled(reason.isEmpty());
    action->setToolTip(reason.isEmpty() ? action->text() : reason);
    // Without visitors the texts cannot be matched, so the icon falls back to whether any text is
    // stored. When the visitors are there but the texts were not checked, the icon keeps its
    // state.
    if (!reason.isEmpty())
        SetCustomiseIcon(action, item.GetCustomMessages().HasCustomText());
    else if (checkTexts)
        SetCustomiseIcon(action, active);
}

void GpevDropPane::UpdateButtons() {
    // A failure of the item's own making is reported here, before it could reach Qt's frames.
    try {
        RefreshCustomiseAction(mItemPanes.IndexOf(static_cast<GpevProfileItemPane*>(sender())),
                               true);
    } catch (...) {
        GQUIReportUnexpectedException();
    }
}

void GpevDropPane::Customise() {
    try {
        CustomiseRow(static_cast<QAction*>(sender()));
    } catch (...) {
        GQUIReportUnexpectedException();
    }
}

void GpevDropPane::CustomiseRow(QAction* action) {
    const int32_t c = mCustomiseActions.IndexOf(action);
    const GmProfile* profile = GetTool() ? GetTool()->GetProfile() : nullptr;
    if (c < 0 || !profile)
        return;
    GpetProfileItem& item = mItemPanes[c]->GetItem();
    bool active = false;
    // The item's settings may have changed since the button was last refreshed, so availability is
    // tested again. On failure the button is brought up to date and no dialog opens.
    if (!VisitorsUnavailableReason(item, *profile, false, active).isEmpty()) {
        RefreshCustomiseAction(c, false);
        return;
    }
    const ItemVisitors visitors(item, *profile);
    // Fixes report what they did in words of their own; only what the checks find, and the
    // report context around them, is offered.
    GTable<GOVisitorBase*> kept;
    for (int32_t i = 0; i < visitors.All().GetCount(); ++i) {
        GOVisitorBase* visitor = visitors.All()[i];
        if (ReportsMessages(*visitor) || visitor->GetID() == GOVSetReportContext::kVisitorID)
            kept.Append(visitor);
    }
    // Puts the stored texts into the new visitors, so the dialog starts from what the user entered
    // before.
    if (item.GetCustomMessages().HasCustomText()) {
        for (int32_t i = 0; i < kept.GetCount(); ++i)
            PushStoredTexts(*kept[i], item);
    }
    // When the dialog is not accepted, the item and the icon stay as they were; up to here only
    // the temporary visitors have been changed.
    if (!RunCustomiseRDBMessagesDialog(kept, MatchesById(item)))
        return;
    // The item has one table for all its visitors, so their messages are joined in visitor order:
    // three from one check and two from the next give five entries. Messages without a custom text
    // are included as well.
    GRDBCustomMessageTable edited;
    bool customised = false;
    for (int32_t i = 0; i < kept.GetCount(); ++i) {
        const GRDBCustomMessageTable* messages = kept[i]->GetCustomMessages();
        if (!messages)
            continue;
        for (int32_t j = 0; j < messages->Count(); ++j)
            edited.Append(messages->At(j));
        customised = customised || messages->HasCustomText();
    }
    // Replaces the whole table, so a text the user cleared in the dialog does not survive from the
    // old one.
    item.GetCustomMessages().Assign(edited);
    SetCustomiseIcon(action, customised);
}

bool GpevDropPane::IsPersistent() {
    return true;
}

void GpevDropPane::Apply() {
    for (int32_t i = 0; i < mItemPanes.GetCount(); ++i)
        mItemPanes[i]->Apply();
}

bool GpevDropPane::Validate() {
    for (int32_t i = 0; i < mItemPanes.GetCount(); ++i) {
        // Stops at the first pane that refuses, so later panes are not asked. A page without items
        // is valid.
        if (!mItemPanes[i]->CanAccept())
            return false;
    }
    return true;
}

void GpevDropPane::PaneShown() {
    for (int32_t i = 0; i < mItemPanes.GetCount(); ++i)
        mItemPanes[i]->Refresh();
}

void GpevDropPane::SignOffAllowedChanged(bool allowed) {
    for (int32_t i = 0; i < mItemPanes.GetCount(); ++i) {
        if (GpevInfoErrorPane* severity = mItemPanes[i]->GetInfoErrorPane())
            severity->SetSignOffEnabled(allowed);
    }
}

void GpevDropPane::Update(GSubjectT<GpetRestrictionsToolNotification>*, int32_t,
                          const GpetRestrictionsToolNotification& note) {
    // The tool notifies about all categories and restrictions; only a change of the enabled state
    // of this page's own pair matters here.
    if (note.mKind == GpetRestrictionsTool::kEnabledChanged && note.mCategory == mCategory &&
        note.mFirstID == mRestriction)
        EnablePages();
}

GpevPageCategoryDropPane::GpevPageCategoryDropPane(GpetProfileEditorTool* tool, int32_t restriction,
                                                   QWidget* parent)
    : GpevDropPane(tool, 102, restriction, parent) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(GetLocalizedQString(200696), this);
    mPageBox = new QComboBox(this);
    mPageBox->addItems(GetLocalizedQStringList(200513));
    const QString tip = GetLocalizedQStringWrapped(203699);
    label->setToolTip(tip);
    mPageBox->setToolTip(tip);
    row->addWidget(label);
    row->addWidget(mPageBox);
    row->addStretch(1);
    // Adding the row to a layout of the content widget moves the label and the combo box from the
    // scroll area into that widget, so they scroll with the page.
    GetExtraRow()->addLayout(row);
    // The box is set before the signal is connected below, so showing the stored value does not
    // write it back. Without a sole general item or a stored integer the box stays on its first
    // entry.
    if (GpetProfileItem* general = SoleGeneralItem(tool)) {
        const GpetProfileItem::ValueHandle* value = general->GetSetting(kPageBoxKey);
        const int32_t* box = value ? GetValueAs<int32_t>(value->Get()) : nullptr;
        if (box)
            mPageBox->setCurrentIndex(*box);
    }
    connect(mPageBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &GpevPageCategoryDropPane::PageBoxPopupChanged);
}

GpevPageCategoryDropPane::~GpevPageCategoryDropPane() = default;

void GpevPageCategoryDropPane::PageBoxPopupChanged(int index) {
    // The setting is the entry's position in the list, so the order of the localized strings is
    // part of what stored profiles mean.
    if (GpetProfileItem* general = SoleGeneralItem(GetTool()))
        general->SetSetting(kPageBoxKey, MakeSettingValue<int32_t>(index));
}
