/*
 * Runs a modal window in which the fixes attached to a problem item are added, removed and edited.
 * A double click in the list adds a fix to the item; the item's notification comes back through
 * Update, and SyncFixPanes then makes the missing pane through GpevItemPaneFactory. Removal goes
 * the other way: the pane's row is taken down first and the fix leaves the item last. Throughout,
 * the item's fixes, the panes and the remove actions are matched by index, so their order must
 * stay the same. Pressing OK asks the panes for consent before any of them is applied.
 */
#include "ui/profileeditor/GpevPDFStandardsFixesWindow.h"

#include "core/text/GString.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GpetPDFStandardsFixesItem.h"
#include "profiles/items/GpetPDFStandardsProblemItem.h"
#include "profiles/items/GpetProfileEditorTool.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "ui/GBQSearchField.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIWidgetUtilities.h"
#include "ui/profileeditor/GpevItemPaneFactory.h"
#include "ui/profileitempanes/GpevProfileItemPane.h"
#include "ui/variableviews/GvvVariablesEnablerToggleAction.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QStackedLayout>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

namespace {

constexpr int32_t kGpevFixesWindowTitleText = 204275;
constexpr int32_t kGpevFixesWindowListHeaderText = 205021;
constexpr int32_t kGpevFixesWindowPlaceholderText = 205022;
constexpr int32_t kGpevFixesWindowHeadingText = 200142;
constexpr int32_t kGpevFixesWindowRemoveText = 200147;

QFrame* GpevFixesWindowLine(QFrame::Shape shape, QFrame::Shadow shadow = QFrame::Plain) {
    auto* line = new QFrame();
    line->setFrameShape(shape);
    line->setFrameShadow(shadow);
    return line;
}

QToolButton* GpevFixesWindowButton(QAction* action, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setDefaultAction(action);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none }"));
    return button;
}

// Without a tool or a profile the name stays empty and the title is still built. ReplaceArgs
// receives the standard's name first and the profile's name second, so the localized text must
// expect them in that order.
QString GpevFixesWindowTitle(int32_t kind, int32_t version, GpetProfileEditorTool* tool) {
    GString name;
    if (tool && tool->GetProfile())
        tool->GetProfile()->GetName(name);
    GString title = GStringFromQString(GetLocalizedQString(kGpevFixesWindowTitleText), false);
    title.ReplaceArgs(
        GStringFromQString(GpevPDFStandardsFixesWindow::StandardName(kind, version), false), name);
    return QStringFromGString(title);
}

} // namespace

// --- The rows of fixes ---------------------------------------------------------------------------

GpevPDFStandardsFixesPane::GpevPDFStandardsFixesPane(GpetPDFStandardsProblemItem& item,
                                                     QWidget* parent)
    : QScrollArea(parent), mItem(item), mPages(new QStackedLayout()), mPlaceholder(new QWidget()),
      mGridPage(new QWidget()), mGrid(new QGridLayout(mGridPage)) {
    // Builds two stacked pages, a centred placeholder for an item without fixes and the grid of
    // panes. The pane starts on the placeholder, and the first AddFixPane call with a real pane
    // switches to the grid.
    setFrameShape(QFrame::NoFrame);
    auto* box = new QGroupBox();
    auto* boxLayout = new QVBoxLayout(box);
    auto* label = new QLabel(GetLocalizedQString(kGpevFixesWindowPlaceholderText));
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setEnabled(false);
    label->setAlignment(Qt::AlignJustify);
    boxLayout->addWidget(label);
    auto* across = new QHBoxLayout();
    across->addStretch();
    across->addWidget(box);
    across->addStretch();
    auto* down = new QVBoxLayout(mPlaceholder);
    down->addStretch();
    down->addLayout(across);
    down->addStretch();

    mGrid->setContentsMargins(0, 5, 0, 5);
    // The last grid row is kept empty and takes the spare height, which pushes the panes to the
    // top. At the start that is row 0; AddFixPane moves it down.
    mGrid->setRowStretch(0, 1);
    mGrid->setColumnStretch(0, 1);
    mGrid->setColumnMinimumWidth(0, 50);
    mGrid->setColumnMinimumWidth(1, 20);

    // The order of these two calls fixes the page numbers used elsewhere: 0 is the placeholder and
    // 1 is the grid.
    mPages->addWidget(mPlaceholder);
    mPages->addWidget(mGridPage);
    auto* holder = new QWidget();
    holder->setLayout(mPages);
    setWidget(holder);
    setWidgetResizable(true);
    mPages->setCurrentIndex(0);
}

// The panes are deleted here explicitly, while the grid's widgets still exist; Qt deletes the
// child widgets later, in the base class destructor.
GpevPDFStandardsFixesPane::~GpevPDFStandardsFixesPane() {
    for (int32_t i = 0; i < mPanes.GetCount(); ++i)
        delete mPanes[i];
}

bool GpevPDFStandardsFixesPane::IsShowingPlaceholder() const {
    return mPages->currentIndex() == 0;
}

// Takes ownership of the pane and appends it together with its remove action, so that one index
// serves both tables. Null is ignored, which covers a type for which the factory has no pane.
void GpevPDFStandardsFixesPane::AddFixPane(GpevProfileItemPane* pane) {
    if (!pane)
        return;
    mPanes.Append(pane);
    auto* remove = new QAction(GetArtworkIcon(QStringLiteral("LumUI_RemoveItem.png")),
                               GetLocalizedQString(kGpevFixesWindowRemoveText), this);
    remove->setIconVisibleInMenu(false);
    connect(remove, SIGNAL(triggered()), this, SLOT(Remove()));
    mRemoveActions.Append(remove);

    // The empty last row receives the pane, the next one the separator, and the one after becomes
    // the new stretch row. The first pane takes rows 0 and 1 and leaves row 2 stretched; the
    // second takes rows 2 and 3 and leaves row 4.
    const int row = mGrid->rowCount() - 1;
    const Qt::Alignment alignment = Qt::AlignTop | Qt::AlignHCenter;
    if (pane->HasClients())
        mGrid->addWidget(GpevFixesWindowButton(pane->GetToggleAction(), mGridPage), row, 1,
                         alignment);
    // The fixes window shows the fix part alone.
    pane->GetCheckPart()->hide();
    mGrid->addWidget(pane->GetFixPart(), row, 0);
    mGrid->addWidget(GpevFixesWindowButton(remove, mGridPage), row, 2, alignment);
    mGrid->setRowStretch(row, 0);
    mGrid->addWidget(GpevFixesWindowLine(QFrame::HLine, QFrame::Sunken), row + 1, 0, 1, 3);
    mGrid->setRowStretch(row + 2, 1);
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    mPages->setCurrentIndex(1);
}

// Depends on being run by an action's signal, since sender() is how it learns which row is meant.
// The action's index is then the index of the pane and of the fix.
void GpevPDFStandardsFixesPane::Remove() {
    const int32_t a = mRemoveActions.IndexOf(static_cast<QAction*>(sender()));
    if (a < 0 || a >= int32_t(mItem.GetFixes().size()))
        return;
    // Item and separator rows alike count; pane a's row is where the count reaches 2a + 1.
    int32_t counted = 0;
    // The row cannot be computed from the index, because QGridLayout keeps emptied rows. After the
    // first of two panes is removed, the other has index 0 but still sits in row 2; rows 0 and 1
    // are skipped as empty, the count reaches 1 at row 2, and that row is taken.
    int gridRow = -1;
    for (int row = 0; row < mGrid->rowCount() && gridRow < 0; ++row) {
        if (!mGrid->itemAtPosition(row, 0))
            continue;
        if (++counted == 2 * a + 1)
            gridRow = row;
    }
    if (gridRow >= 0) {
        for (int line = 0; line <= 1; ++line) {
            for (int column = 0; column <= 2; ++column) {
                QLayoutItem* cell = mGrid->itemAtPosition(gridRow + line, column);
                // Cells can be empty: a pane without clients has no toggle button in column 1, and
                // the separator spans three columns, so once it is removed at column 0 the other
                // two find nothing.
                if (!cell || !cell->widget())
                    continue;
                QWidget* widget = cell->widget();
                mGrid->removeWidget(widget);
                widget->hide();
                // Deletion is deferred because the clicked button is one of these widgets and its
                // signal is still being handled. The action below is released the same way for the
                // same reason.
                widget->deleteLater();
            }
        }
    }
    // The pane goes before its fix: it refers to it.
    delete mPanes[a];
    mPanes.RemoveAt(a);
    mRemoveActions[a]->deleteLater();
    mRemoveActions.RemoveAt(a);
    // By now the pane and its action are gone, so indexes line up again once the fix leaves. If
    // the item notifies during this call, SyncFixPanes finds matching pairs; with the pane still
    // listed it would compare later fixes with the wrong panes and add duplicates.
    mItem.RemoveFixAt(a);
    if (mPanes.GetCount() == 0)
        mPages->setCurrentIndex(0);
}

// --- The window ----------------------------------------------------------------------------------

bool GpevPDFStandardsFixesWindow::EditFixes(GpetPDFStandardsProblemItem& item,
                                            GpetProfileEditorTool* tool, int32_t version,
                                            int32_t kind) {
    // Blocks until the window closes. Adding and removing fixes changes the item at once,
    // whichever button ends the dialog; the result tells whether accept went through and the panes
    // were applied.
    GpevPDFStandardsFixesWindow window(item, tool, version, kind);
    return window.exec() == QDialog::Accepted;
}

// Text id 0 marks a version without a name and gives an empty string, as does a pair outside the
// tables. Kind 0 with version 4 gives text 204289, kind 0 with version 6 gives an empty string,
// and kind 2 knows version 1 alone.
QString GpevPDFStandardsFixesWindow::StandardName(int32_t kind, int32_t version) {
    static constexpr int32_t kPDFX[] = {204252, 204253, 204254, 204255, 204289,
                                        204290, 0,      0,      204304, 204305};
    static constexpr int32_t kPDFA[] = {205110, 205111, 205112, 205113, 205114};
    int32_t id = 0;
    if (kind == 0 && version >= 0 && version < int32_t(std::size(kPDFX)))
        id = kPDFX[version];
    else if (kind == 1 && version >= 0 && version < int32_t(std::size(kPDFA)))
        id = kPDFA[version];
    else if (kind == 2 && version == 1)
        id = 205202;
    return id ? GetLocalizedQString(id) : QString();
}

GpevPDFStandardsFixesWindow::GpevPDFStandardsFixesWindow(GpetPDFStandardsProblemItem& item,
                                                         GpetProfileEditorTool* tool,
                                                         int32_t version, int32_t kind)
    : GQUIWindow(GStringFromQString(GpevFixesWindowTitle(kind, version, tool), false), true),
      mItem(item), mTool(tool), mVersion(version), mKind(kind),
      mFixesPane(new GpevPDFStandardsFixesPane(item, nullptr)),
      mButtons(
          new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal)),
      mFixList(new QTreeWidget()), mSearch(new GBQSearchField()) {
    mFixesPane->setObjectName(kFixesPaneName);
    mFixList->setObjectName(kFixListName);
    mSearch->setObjectName(kSearchName);

    auto* right = new QWidget();
    mFixList->setColumnCount(1);
    mFixList->setFixedWidth(170);
    mFixList->setHeaderLabel(GetLocalizedQString(kGpevFixesWindowListHeaderText));
    mFixList->setIndentation(0);
    mFixList->setAlternatingRowColors(true);
    mFixList->setColumnWidth(0, 160);
    mFixList->setSelectionBehavior(QAbstractItemView::SelectRows);
    mFixList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mFixList->header()->setSectionResizeMode(QHeaderView::Fixed);
    mSearch->setFixedWidth(120);
    mSearch->SetHistoryEnabled(false);
    auto* rightColumn = new QVBoxLayout(right);
    rightColumn->addWidget(mSearch);
    rightColumn->addWidget(mFixList, 1);

    auto* heading = new QLabel(GetLocalizedQString(kGpevFixesWindowHeadingText));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    heading->setContentsMargins(15, 0, 0, 5);

    auto* left = new QVBoxLayout();
    left->setContentsMargins(0, 5, 0, 5);
    left->setSpacing(0);
    left->addWidget(heading);
    left->addWidget(GpevFixesWindowLine(QFrame::HLine));
    left->addWidget(mFixesPane, 1);
    auto* sides = new QHBoxLayout();
    sides->setContentsMargins(0, 0, 0, 0);
    sides->addLayout(left, 1);
    sides->addWidget(GpevFixesWindowLine(QFrame::VLine));
    sides->addWidget(right);
    auto* buttonRow = new QHBoxLayout();
    buttonRow->addStretch();
    buttonRow->addWidget(mButtons);
    buttonRow->addSpacing(7);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(5, 0, 5, 5);
    column->setSpacing(0);
    column->addLayout(sides);
    column->addWidget(GpevFixesWindowLine(QFrame::HLine));
    column->addLayout(buttonRow);
    setMinimumSize(785, 550);

    SyncFixPanes();
    FillFixList();

    // These string-based connections are matched at run time, so renaming a slot still compiles
    // but leaves the button or list without effect. The accepted signal runs the accept override
    // below, not QDialog's own.
    connect(mButtons, SIGNAL(accepted()), this, SLOT(accept()));
    connect(mButtons, SIGNAL(rejected()), this, SLOT(reject()));
    connect(mFixList, SIGNAL(itemDoubleClicked(QTreeWidgetItem*, int)), this,
            SLOT(FixDoubleClicked(QTreeWidgetItem*)));
    connect(mSearch, SIGNAL(searchTextChanged()), this, SLOT(FillFixList()));
    // Attached last, because Update works on the list and the panes, which must be built and
    // filled by then. The item is held by reference and has to outlive the window.
    mItem.Attach(this, 0);
}

GpevPDFStandardsFixesWindow::~GpevPDFStandardsFixesWindow() {
    // The item lives on after the window, so without this it would keep notifying a destroyed
    // observer.
    mItem.Detach(this);
}

const GpetItemList* GpevPDFStandardsFixesWindow::FindCategoryItems(int32_t category) const {
    return mTool ? mTool->FindItems(category) : nullptr;
}

// Rebuilds the list from scratch. A fix item is created for each candidate kind just to read its
// texts and flags, and is dropped at the end of the loop step; the entry keeps the fix's id. The
// search ignores case and matches name or description, and an empty search lets everything
// through.
void GpevPDFStandardsFixesWindow::FillFixList() {
    mFixList->clear();
    GTable<int32_t> kinds;
    GpetProfileItemManager::GetCandidateFixKinds(mKind, mVersion, kinds);
    const QString search = mSearch->GetText().toLower();
    for (int32_t i = 0; i < kinds.GetCount(); ++i) {
        std::unique_ptr<GpetPDFStandardsFixesItem> fix =
            GpetProfileItemManager::Instance().CreateFixItem(kinds[i], mVersion, mKind == 0);
        if (!fix)
            continue;
        const QString name = GetLocalizedQString(fix->GetNameID());
        const QString description = GetLocalizedQString(fix->GetDescriptionID());
        if (!search.isEmpty() && !name.toLower().contains(search) &&
            !description.toLower().contains(search))
            continue;
        auto* entry = new QTreeWidgetItem(mFixList, QStringList(name));
        entry->setData(0, Qt::UserRole, int(fix->GetID()));
        // A fix allowed once is greyed out while the item has it. Since Update refills the list,
        // the entry becomes available again after the fix is removed.
        if (fix->IsSingleInstance() && mItem.HasFix(fix->GetID()))
            entry->setDisabled(true);
        const QString tip = GetLocalizedQStringWrapped(fix->GetDescriptionID());
        if (!tip.isEmpty())
            entry->setToolTip(0, tip);
    }
}

void GpevPDFStandardsFixesWindow::FixDoubleClicked(QTreeWidgetItem* entry) {
    if (!entry || entry->isDisabled())
        return;
    // No pane is made here: the change reaches the window through Update, so fixes added to the
    // item elsewhere take the same path.
    mItem.AddFix(entry->data(0, Qt::UserRole).toInt());
}

// Hint 0 brings both the panes and the list up to date, hint 1 the list alone, and other hints are
// ignored.
void GpevPDFStandardsFixesWindow::Update(Subject* subject, int32_t hint) {
    if (subject != static_cast<Subject*>(&mItem))
        return;
    if (hint == 0)
        SyncFixPanes();
    if (hint != 0 && hint != 1)
        return;
    const QModelIndex current = mFixList->currentIndex();
    // The row is kept as a plain number because FillFixList deletes the entries, which makes the
    // model index useless. If the list has become shorter than that row, no entry is selected.
    const int row = current.isValid() ? current.row() : -1;
    FillFixList();
    if (row >= 0 && row < mFixList->topLevelItemCount())
        mFixList->setCurrentItem(mFixList->topLevelItem(row));
}

// Walks the fixes and makes a pane for those without one at the same index. With two fixes shown
// and a third added, the first two match and the third gets a pane at the end. It never takes
// panes away; that is Remove's part.
void GpevPDFStandardsFixesWindow::SyncFixPanes() {
    const GpetFixList& fixes = mItem.GetFixes();
    // This is a reference to the live table, so the count tested in the loop includes panes that
    // AddFixPane has just appended.
    const GTable<GpevProfileItemPane*>& panes = mFixesPane->GetFixPanes();
    for (size_t i = 0; i < fixes.size(); ++i) {
        if (int32_t(i) < panes.GetCount() && &panes[int32_t(i)]->GetItem() == fixes[i].get())
            continue;
        mFixesPane->AddFixPane(GpevItemPaneFactory::Instance().CreateFixItemPane(
            fixes[i].get(), mFixesPane->GetGridWidget()));
    }
}

void GpevPDFStandardsFixesWindow::accept() {
    const GTable<GpevProfileItemPane*>& panes = mFixesPane->GetFixPanes();
    // Two passes keep the outcome all or nothing: if one pane refuses, the window stays open and
    // none has been applied. With no panes both loops are skipped and the dialog simply closes as
    // accepted.
    for (int32_t i = 0; i < panes.GetCount(); ++i) {
        if (!panes[i]->CanAccept())
            return;
    }
    for (int32_t i = 0; i < panes.GetCount(); ++i)
        panes[i]->Apply();
    QDialog::accept();
}
