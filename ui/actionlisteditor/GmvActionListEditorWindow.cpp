/*
 * Shows one action list for editing: the action library on the left, the tree of actions in the
 * middle, the pane of the selected action or property page on the right. Commands take the
 * selected tree locations, change the list through mTool and end in a refresh that validates,
 * rebuilds the tree and selects the resulting locations, which in turn brings up the matching
 * pane. Two flags, mReentrancyGuard and mSelectionHandling, keep the tree and the page list from
 * answering each other's selection changes. Editing rights come from the shared security object,
 * observed through Changed. OK and Cancel only end the dialog; writing the list is left to the
 * receiver of its signals.
 */
#include "ui/actionlisteditor/GmvActionListEditorWindow.h"

#include "actiontool/GmtActionListEditorTool.h"
#include "actiontool/GmtActionListTree.h"
#include "actiontool/GmtActionTool.h"
#include "actiontool/GmtVisitorTree.h"
#include "core/files/GFileTypeTable.h"
#include "core/localization/GStringTable.h"
#include "core/localization/GUserMessage.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/memory/GFlagRestorer.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "filemanager/GfmFileBase.h"
#include "filemanager/GfmFileManagerSet.h"
#include "profiles/GmActionList.h"
#include "profiles/GmActionListFile.h"
#include "ui/GQUIHelpers.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIWidgetUtilities.h"
#include "ui/actionlisteditor/GmvActionListTreeView.h"
#include "ui/actionlisteditor/GmvAddActionPanel.h"
#include "ui/actionlisteditor/GmvGeneralActionPane.h"
#include "ui/actionlisteditor/GmvLockingPane.h"
#include "ui/actionlisteditor/GmvMutatorLogonWindow.h"
#include "ui/actionlisteditor/GmvPasswordBytes.h"
#include "ui/filemanagerviews/GfmvFileDatabaseToolClient.h"
#include "ui/filemanagerviews/GfmvSelectFileWindow.h"
#include "ui/paneframework/GMOvActionPane.h"
#include "ui/paneframework/GMOvEditorSecurity.h"
#include "ui/paneframework/GMOvPaneFactory.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/framework/GOVisitorBase.h"
#include "visitors/library/GOVCosmeticGroup.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedLayout>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Passed to FindFileType to find the file manager set the import chooses from and resolves its
// paths with.
constexpr int32_t kActionListFileType = 5;
// Serves both directions: an imported list is wrapped in a new action of this ID, and ungrouping
// is refused for an action with another ID.
constexpr int32_t kGroupID = GOVCosmeticGroup::kVisitorID;

// Keys into the string table. The built-in English text of each is in RegisterTexts, so a new id
// needs an entry there as well.
enum : int32_t {
    kTextHideActionsLabel = 11020019,
    kTextShowActionsLabel = 11020018,
    kTextRemove = 11020021,
    kTextMoveUp = 11020022,
    kTextMoveDown = 11020023,
    kTextDuplicate = 11020026,
    kTextImportFailed = 11020028,
    kTextImportLocked = 11020029,
    kTextImportInvalid = 11020030,
    kTextImportNotUnderstood = 11020031,
    kTextShowActions = 11020036,
    kTextHideActions = 11020037,
    kTextGeneralInformation = 11020141,
    kTextLockingInformation = 11020142,
    kTextPartiallyLocked = 11020144,
    kTextPartiallyLockedInvalid = 11020145,
    kTextGeneralBox = 11020146,
    kTextLockingBox = 11020147,
    kTextProperties = 11020148,
    kTextTitle = 11020149,
    kTextSelectActionList = 11021000,
    kTextVerifierTitle = 204506,
};

const char* const kNotOkImage = "AL_NotOke.png";
const char* const kOkImage = "AL_Oke.png";
const char* const kLockedImage = "AL_Locked.png";

// The place just behind a location, among the same siblings: {2, 0} gives {2, 1}. The location
// must not be empty, since its last index is read.
GTreePath After(const GTreePath& location) {
    GTreePath next(location);
    next[next.GetCount() - 1] += 1;
    return next;
}

GString Localized(int32_t id) {
    return GetLocalizedString(id);
}

// The text of the id has to contain %1, which is where the path goes.
GString WithPath(int32_t id, const GPathName& path) {
    GString text = GetLocalizedString(id);
    text.ReplaceArgs(path.GetString());
    return text;
}

} // namespace

// The column of the action panes: as tall as the pane needs, as wide as the window gives it,
// at least the floor the window sets (a pane's legible width while the screen has room).
class GmvPaneScrollArea : public QScrollArea {
public:
    explicit GmvPaneScrollArea(QWidget* parent) : QScrollArea(parent) {
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    // An unchanged floor returns early to spare a new layout pass. A changed one must call
    // updateGeometry, because the layout would otherwise go on using the old minimumSizeHint.
    void SetFloor(int width) {
        if (width == mFloor)
            return;
        mFloor = width;
        updateGeometry();
    }
    // The width is the floor and not the pane's own minimum, so a wider pane scrolls sideways
    // instead of widening the window. An invalid hint has height -1, which the max turns into 0.
    QSize minimumSizeHint() const override {
        const int height = widget() ? widget()->minimumSizeHint().height() : 0;
        return QSize(mFloor, std::max(height, 0));
    }
    QSize sizeHint() const override {
        if (!widget())
            return QScrollArea::sizeHint();
        // The pane's wish is capped at kMinimumWidth and then raised to the floor, so a wide pane
        // does not ask for more than the standard column. The height is taken as the pane wants
        // it.
        const QSize pane = widget()->sizeHint().expandedTo(widget()->minimumSizeHint());
        return QSize(std::max(mFloor, std::min(pane.width(), ActionPaneHolder::kMinimumWidth)),
                     pane.height());
    }

private:
    int mFloor = ActionPaneHolder::kMinimumWidth;
};

// Raises a valid but narrower hint to kMinimumWidth. An invalid hint stays invalid, so that the
// layout does not mistake it for a real size.
QSize ActionPaneHolder::minimumSizeHint() const {
    QSize hint = GQUIPaneHolder::minimumSizeHint();
    if (hint.isValid() && hint.width() < kMinimumWidth)
        hint.setWidth(kMinimumWidth);
    return hint;
}

GmvMutatorLogonSecurityClient::~GmvMutatorLogonSecurityClient() = default;

// Null when the logon does not succeed. Otherwise the result is a separate heap copy that outlives
// the local password object, and the caller has to pass it on or delete it.
GBuffer* GmvMutatorLogonSecurityClient::RequestUnlockToken() {
    GmvWipedPassword password;
    if (!GmvMutatorLogonWindow::RunMutatorLogon(mList, password.Bytes()))
        return nullptr;
    return new GBuffer(password.Bytes());
}

// Registers the built-in texts once per process; later calls return at the flag. It has to run
// before the first lookup of one of these ids, which WindowTitle sees to.
void GmvActionListEditorWindow::RegisterTexts() {
    static const GStringTableBuiltInEntry entries[] = {
        {kTextShowActionsLabel, "<<"},
        {kTextHideActionsLabel, ">>"},
        {kTextRemove, "Remove"},
        {kTextMoveUp, "Move Up"},
        {kTextMoveDown, "Move Down"},
        {kTextDuplicate, "Duplicate"},
        {kTextImportFailed, "The Action Lists could not be imported."},
        {kTextImportLocked, "Action List '%1' is partially or completely locked and no valid "
                            "password was given."},
        {kTextImportInvalid, "The file '%1' is not a valid Action List."},
        {kTextImportNotUnderstood, "Action List '%1' was not fully understood."},
        {kTextShowActions, "Show Actions"},
        {kTextHideActions, "Hide Actions"},
        {kTextGeneralInformation, "General Information"},
        {kTextLockingInformation, "Locking Information"},
        {kTextPartiallyLocked,
         "Partially locked Action List. Press the lock icon to unlock and make changes."},
        {kTextPartiallyLockedInvalid, "Partially locked Action List. Press the lock icon (Action "
                                      "List is not correctly configured) to unlock and make "
                                      "changes."},
        {kTextGeneralBox, "General Information:"},
        {kTextLockingBox, "Locking Information:"},
        {kTextProperties, "Properties"},
        {kTextTitle, "Ostrivo Action List Editor - %1"},
        {kTextSelectActionList, "Select Action List"},
        {kTextVerifierTitle, "Select Action List"},
    };
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    RegisterStringTable(kDefaultLanguageCode, "WinAnsiEncoding", entries,
                        int32_t(sizeof(entries) / sizeof(entries[0])), false);
}

namespace {

// Evaluated for the base class initializer, so it runs before the constructor's body. That is why
// the texts are registered here: the labels and tips made in the body need them too.
GString WindowTitle(const GmtActionListEditorTool& tool) {
    GmvActionListEditorWindow::RegisterTexts();
    GString title = GetLocalizedString(kTextTitle);
    GString name;
    tool.GetList().GetName(name);
    title.ReplaceArgs(name);
    return title;
}

} // namespace

// Takes the tool over from the caller's pointer. The order below matters: the security client and
// lock level come before anything that asks for editing rights, the widgets before BuildLayout,
// the first fill before the connections, and the count of changes at the very end.
GmvActionListEditorWindow::GmvActionListEditorWindow(GAutoPtr<GmtActionListEditorTool>& tool)
    : GQUIWindow(WindowTitle(*tool), false) {
    mTool = tool;
    // Shared with the library panel, so that the recent actions recorded by InsertActionsAt show
    // up there at the next RefreshList.
    mActionTool = std::make_shared<GmtActionTool>();
    // The view manager's open flags are not kept by the tool: the library is shown at start.
    mShowAddPanelAtStart = 1;

    mOuterSplitter = new QSplitter(Qt::Horizontal, this);
    auto* inner = new QWidget(mOuterSplitter);
    mInnerSplitter = new QSplitter(Qt::Horizontal, inner);
    GmActionList& list = mTool->GetList();
    // Only mode 2 gives the window a lock level. For another mode the level is 0, and MayEdit then
    // allows editing without asking the security object.
    mLockLevel = list.GetLockMode() == 2 ? 1 : 0;
    GMOvEditorSecurity& security = GMOvEditorSecurity::Instance();
    // The client asks for the password of this tool's list, so it must be unregistered before the
    // list goes. The destructor does that ahead of ReleaseList.
    security.RegisterClient(this, new GmvMutatorLogonSecurityClient(list));
    security.SetLockLevel(this, mLockLevel);

    auto* treeColumn = new QWidget(mInnerSplitter);
    mRightColumn = new QWidget(mInnerSplitter);
    mAddActionPanel = new GmvAddActionPanel(mOuterSplitter, mActionTool);

    mPageList = new QTreeWidget(treeColumn);
    mPageList->setColumnCount(1);
    mPageList->setHeaderLabel(GetLocalizedQString(kTextProperties));
    mPageList->addTopLevelItem(
        new QTreeWidgetItem(QStringList(GetLocalizedQString(kTextGeneralInformation))));
    mPageList->addTopLevelItem(
        new QTreeWidgetItem(QStringList(GetLocalizedQString(kTextLockingInformation))));
    mPageList->setMinimumWidth(200);
    mPageList->setMaximumHeight(60);
    mPageList->setIndentation(0);
    mTreeView = new GmvActionListTreeView(treeColumn, mTool.Get());

    mPaneScroll = new GmvPaneScrollArea(mRightColumn);
    mPaneHolder = new ActionPaneHolder(mPaneScroll);
    mPaneScroll->setWidget(mPaneHolder);
    // A placeholder, so that the holder has a pane from the start. The first ShowPane replaces it
    // like an action pane, since it is not one of the two kept boxes.
    auto* noAction = new QWidget(mPaneHolder);
    noAction->setObjectName(QStringLiteral("NoAction"));
    mPaneHolder->SetPane(noAction, false);

    mEditButtons = new QWidget(treeColumn);
    auto iconButton = [this](const char* image, int32_t tip) {
        QToolButton* button = CreateIconToolButton(QString::fromLatin1(image), mEditButtons);
        button->setToolTip(GetLocalizedQString(tip));
        return button;
    };
    mDuplicate = iconButton("General_Duplicate.png", kTextDuplicate);
    mRemove = iconButton("General_RemoveItem.png", kTextRemove);
    mMoveUp = iconButton("General_Up.png", kTextMoveUp);
    mMoveDown = iconButton("General_Down.png", kTextMoveDown);
    mShowHideActions = new QPushButton(mEditButtons);
    // Chosen from the start flag and not from the panel's visibility, because the panel is first
    // shown or hidden in showEvent.
    mShowHideActions->setText(
        GetLocalizedQString(mShowAddPanelAtStart ? kTextHideActionsLabel : kTextShowActionsLabel));
    mShowHideActions->setToolTip(
        GetLocalizedQString(mShowAddPanelAtStart ? kTextHideActions : kTextShowActions));

    mStatusImage = CreateIconToolButton(QString::fromLatin1(kOkImage), mRightColumn);
    mLockImage = CreateIconToolButton(QString::fromLatin1(kLockedImage), mRightColumn);
    mStatusImage->setStyleSheet(QStringLiteral("QToolButton { border: none }"));
    mLockImage->setStyleSheet(QStringLiteral("QToolButton { border: none }"));
    mStatusImage->setToolTip(
        QCoreApplication::translate("GmvActionListEditorWindow", "Action list status"));
    mLockImage->setToolTip(
        QCoreApplication::translate("GmvActionListEditorWindow", "Unlock with password"));
    mStatusLabel = new QLabel(mRightColumn);
    mStatusLabel->setWordWrap(true);
    mButtonBox =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, mRightColumn);

    // Needs the widgets made above, and itself makes mImageStack and mButtonStack, which
    // UpdateStatus and the lines below use.
    BuildLayout(treeColumn, inner);

    UpdateRecordButtons();
    UpdateStatus();
    mTreeView->RebuildTree();
    // No selection signal is connected yet, so choosing the first page shows nothing by itself and
    // ShowGeneralInformation is called directly.
    mPageList->setCurrentItem(mPageList->topLevelItem(0));
    mButtonStack->setCurrentIndex(0);
    ShowGeneralInformation();
    UpdateButtons();

    connect(mMoveUp, &QToolButton::clicked, this, &GmvActionListEditorWindow::MoveActionUpInList);
    connect(mTreeView, &GmvActionListTreeView::Message_MoveUpActions, this,
            &GmvActionListEditorWindow::MoveActionUpInList);
    connect(mMoveDown, &QToolButton::clicked, this,
            &GmvActionListEditorWindow::MoveActionDownInList);
    connect(mTreeView, &GmvActionListTreeView::Message_MoveDownActions, this,
            &GmvActionListEditorWindow::MoveActionDownInList);
    connect(mShowHideActions, &QPushButton::clicked, this,
            &GmvActionListEditorWindow::LeftDiscloseButtonPressed);
    connect(mRemove, &QToolButton::clicked, this,
            &GmvActionListEditorWindow::RemoveSelectedActions);
    connect(mTreeView, &GmvActionListTreeView::Message_RemoveActions, this,
            &GmvActionListEditorWindow::RemoveSelectedActions);
    connect(mDuplicate, &QToolButton::clicked, this, &GmvActionListEditorWindow::DuplicateActions);
    connect(mTreeView, &GmvActionListTreeView::Message_DuplicateActions, this,
            &GmvActionListEditorWindow::DuplicateActions);
    connect(mButtonBox, &QDialogButtonBox::accepted, this, &GmvActionListEditorWindow::accept);
    // Cancel asks about unsaved changes before it rejects; OK goes straight to accept, which does
    // its own checks.
    connect(mButtonBox, &QDialogButtonBox::rejected, this, [this] {
        if (ConfirmDiscardChanges())
            reject();
    });
    connect(mLockImage, &QToolButton::clicked, this,
            &GmvActionListEditorWindow::ErrorLockedImagePressed);
    connect(mStatusImage, &QToolButton::clicked, this,
            &GmvActionListEditorWindow::ErrorStatusImagePressed);
    connect(mPageList, &QTreeWidget::itemSelectionChanged, this,
            &GmvActionListEditorWindow::SelectedActionsListInfoBox);
    connect(mTreeView, &QTreeWidget::itemSelectionChanged, this,
            &GmvActionListEditorWindow::ActionTreeSelectionChanged);
    connect(mTreeView, &GmvActionListTreeView::Message_ImportActionList, this,
            &GmvActionListEditorWindow::ImportActionList);
    connect(mAddActionPanel, &GmvAddActionPanel::Message_AddActionList, this,
            &GmvActionListEditorWindow::ImportActionList);
    connect(mTreeView, &GmvActionListTreeView::Message_MakeGroup, this,
            &GmvActionListEditorWindow::MakeGroupFromSelection);
    connect(mTreeView, &GmvActionListTreeView::Message_UnGroup, this,
            &GmvActionListEditorWindow::UnGroupSelection);
    connect(mAddActionPanel, &GmvAddActionPanel::Message_AddActions, this,
            &GmvActionListEditorWindow::AddActions);
    connect(mTreeView, &GmvActionListTreeView::Message_CopyActions, this,
            &GmvActionListEditorWindow::CopyActions);
    connect(mTreeView, &GmvActionListTreeView::Message_MoveActions, this,
            &GmvActionListEditorWindow::MoveActions);
    connect(mTreeView, &GmvActionListTreeView::Message_ImportActions, this,
            &GmvActionListEditorWindow::ImportAction);
    connect(mTreeView, &GmvActionListTreeView::Message_InsertActions, this,
            &GmvActionListEditorWindow::InsertActions);
    connect(mTreeView, &GmvActionListTreeView::Message_DoubleClickedAction, this,
            &GmvActionListEditorWindow::ActionDoubleCLicked);

    // From here on a change reported by the security object reaches Changed. The first state is
    // applied by hand, as no report may come for it.
    security.Attach(this, 0);
    ApplyLockState();
    // Taken last, so that changes made to the list while the window was being built do not count
    // as the user's. showEvent takes it once more for the same reason.
    mListChangesAtStart = mTool->GetList().GetChangeCount();
}

// Arranges the widgets the constructor made, from the inner parts outwards. It has to run exactly
// once, since it installs a layout on each column and on the window.
void GmvActionListEditorWindow::BuildLayout(QWidget* treeColumn, QWidget* inner) {
    auto* grid = new QGridLayout(mEditButtons);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(mDuplicate, 0, 0);
    grid->addWidget(mRemove, 0, 1);
    // The stretching gap in column 2 keeps duplicate and remove at the left and the two move
    // buttons at the right.
    grid->addItem(new QSpacerItem(64, 16, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
    grid->addWidget(mMoveUp, 0, 3);
    grid->addWidget(mMoveDown, 0, 4);
    grid->addItem(new QSpacerItem(10, 1, QSizePolicy::Fixed, QSizePolicy::Minimum), 0, 6);
    grid->addWidget(mShowHideActions, 1, 0, 1, 2);
    grid->setColumnStretch(2, 1);

    auto* stackHost = new QWidget(treeColumn);
    mButtonStack = new QStackedLayout(stackHost);
    mButtonStack->addWidget(mEditButtons);
    auto* belowTree = new QHBoxLayout;
    belowTree->setContentsMargins(0, 0, 0, 0);
    belowTree->addWidget(stackHost);

    auto* treeLayout = new QVBoxLayout(treeColumn);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    treeLayout->addWidget(mPageList);
    treeLayout->addWidget(mTreeView, 1);
    treeLayout->addLayout(belowTree);

    auto* imageHost = new QWidget(mRightColumn);
    // The order is used by number in UpdateStatus: index 0 is the status image, index 1 the lock.
    mImageStack = new QStackedLayout(imageHost);
    mImageStack->addWidget(mStatusImage);
    mImageStack->addWidget(mLockImage);
    auto* statusRow = new QHBoxLayout;
    statusRow->addWidget(imageHost);
    statusRow->addWidget(mStatusLabel, 1);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->setSpacing(0);
    buttonRow->addStretch();
    buttonRow->addWidget(mButtonBox);
    auto* right = new QVBoxLayout(mRightColumn);
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    right->addWidget(mPaneScroll, 1);
    right->addSpacing(3);
    right->addLayout(statusRow);
    right->addLayout(buttonRow);

    mInnerSplitter->addWidget(treeColumn);
    mInnerSplitter->addWidget(mRightColumn);
    mInnerSplitter->setChildrenCollapsible(false);
    // Extra width goes to the pane column while the tree column keeps its own.
    mInnerSplitter->setStretchFactor(0, 0);
    mInnerSplitter->setStretchFactor(1, 1);
    auto* innerLayout = new QVBoxLayout(inner);
    innerLayout->setSpacing(0);
    innerLayout->addWidget(mInnerSplitter, 1);

    // Both widgets are already children of the splitter, the inner one created first. Adding them
    // again moves them, so the library ends up at index 0 on the left, which the stretch factors
    // below count on.
    mOuterSplitter->addWidget(mAddActionPanel);
    mOuterSplitter->addWidget(inner);
    mOuterSplitter->setChildrenCollapsible(false);
    mOuterSplitter->setStretchFactor(0, 0);
    mOuterSplitter->setStretchFactor(1, 1);

    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(0, 0, 0, 0);
    // The layout sets the window's minimum size from its parts whenever it is activated.
    // UpdateMinimumWidth therefore activates it first and sets its own width afterwards.
    window->setSizeConstraint(QLayout::SetMinimumSize);
    window->addWidget(mOuterSplitter);
}

// Detaches first, so that no lock change arrives during the teardown. When CloseWindow has
// released the list already, ReleaseList does nothing here.
GmvActionListEditorWindow::~GmvActionListEditorWindow() {
    GMOvEditorSecurity& security = GMOvEditorSecurity::Instance();
    security.Detach(this);
    security.UnregisterWidget(this);
    ReleaseList();
    mActionTool.reset();
}

// The level masks the security object's one. An ordinary list has mLockLevel 0, and 0 & anything
// is 0, so it is editable at once. A partially locked one has 1; against a security level of 1 the
// result is nonzero, and the security object's MayEdit decides.
bool GmvActionListEditorWindow::MayEdit() const {
    const GMOvEditorSecurity& security = GMOvEditorSecurity::Instance();
    return (mLockLevel & security.GetLockLevel(this)) == 0 || security.MayEdit(this);
}

// Lets go of the list while the window itself may live on until its deferred delete. A second call
// finds no tool and does nothing. Code that can still run afterwards has to check mTool, as
// Changed, UpdateTitle and HasUnsavedChanges do.
void GmvActionListEditorWindow::ReleaseList() {
    if (mTool.Get()) {
        // The panes and the tree still point at the tool: they go before it.
        auto* empty = new QWidget(this);
        QWidget* previous = mPaneHolder->GetPane();
        // The two boxes are deleted by name below, so the holder must not dispose of one of them
        // as well. Another pane is left to the holder.
        const bool keep = previous == mGeneralBox || previous == mLockingBox;
        mPaneHolder->SetPane(empty, !keep);
        mCurrentActionPane = nullptr;
        delete mLockingBox;
        mLockingBox = nullptr;
        mLockingPane = nullptr;
        delete mGeneralBox;
        mGeneralBox = nullptr;
        mGeneralPane = nullptr;
        // Clearing the tree could report a selection change, and the slot behind that signal works
        // on the tool being released.
        mTreeView->blockSignals(true);
        mTreeView->clear();
        mTreeView->setEnabled(false);
        mTool.Reset();
    }
}

void GmvActionListEditorWindow::DebuggingWindowChanged(GmvActionListEditorWindow*) {}

void GmvActionListEditorWindow::UpdateRecordButtons() {}

// Validates the whole list each time and keeps the result in mListValid. With editing allowed, a
// valid list shows nothing and an invalid one the icon with the tool's message. While locked,
// validity only picks one of two fixed texts, and the tree takes no drops.
void GmvActionListEditorWindow::UpdateStatus() {
    GString message;
    int32_t position = 0;
    mListValid = mTool->ValidateActions(message, position) ? 1 : 0;
    if (GMOvEditorSecurity::Instance().MayEdit(this)) {
        mImageStack->setCurrentIndex(0);
        if (mListValid) {
            mStatusLabel->clear();
            mStatusImage->hide();
            mStatusImageName.clear();
        } else {
            mStatusImageName = QString::fromLatin1(kNotOkImage);
            mStatusImage->setIcon(GetArtworkIcon(mStatusImageName));
            mStatusImage->show();
            mStatusLabel->setText(QStringFromGString(message));
        }
        mTreeView->viewport()->setAcceptDrops(true);
    } else {
        mImageStack->setCurrentIndex(1);
        mStatusImageName = QString::fromLatin1(kLockedImage);
        mStatusLabel->setText(
            GetLocalizedQString(mListValid ? kTextPartiallyLocked : kTextPartiallyLockedInvalid));
        mTreeView->viewport()->setAcceptDrops(false);
    }
}

void GmvActionListEditorWindow::UpdateButtons() {
    mShowHideActions->setEnabled(MayEdit());
    GTable<GTreePath> selection;
    mTreeView->GetSelectedLocations(selection);
    // A selected property page turns off the action commands even if the tree still reports
    // locations, since they would act on actions the user is no longer looking at.
    if (!mPageList->selectedItems().isEmpty() || selection.GetCount() == 0) {
        mMoveUp->setEnabled(false);
        mMoveDown->setEnabled(false);
        mRemove->setEnabled(false);
        mDuplicate->setEnabled(false);
    } else {
        const bool editable = MayEdit();
        mMoveUp->setEnabled(editable && mTreeView->CanMoveUp());
        mMoveDown->setEnabled(editable && mTreeView->CanMoveDown());
        mRemove->setEnabled(editable && mTreeView->CanRemove());
        // Duplicating is tied to the same condition as removing; the tree is not asked a separate
        // question for it.
        mDuplicate->setEnabled(editable && mTreeView->CanRemove());
    }
    mEditButtons->update();
}

// Shows the pane that fits the tree selection: one action, none or several. It stays out while a
// refresh has switched selection handling off, or while the page list is making the change.
void GmvActionListEditorWindow::ActionTreeSelectionChanged() {
    if (!mSelectionHandling || mReentrancyGuard)
        return;
    // Clearing the page list below fires its selection signal, which would clear the tree again.
    // The flag makes that slot return, and the restorer resets it on each way out, including the
    // early return.
    GFlagRestorer guard(mReentrancyGuard);
    mReentrancyGuard = true;
    mPageList->clearSelection();
    GTable<GTreePath> selection;
    mTreeView->GetSelectedLocations(selection);
    GMOvActionPane* pane = nullptr;
    const GMOvPaneFactory& factory = GMOvPaneFactory::Instance();
    if (selection.GetCount() == 1) {
        // A location the tool no longer has leaves the pane as it is.
        GOVisitorBase* visitor = mTool->GetActionAt(selection[0]);
        // The buttons are still updated, because the selection itself did change.
        if (!visitor) {
            UpdateButtons();
            return;
        }
        pane = factory.CreateDecoratedVisitorPane(
            mPaneHolder, visitor,
            {GMOvPaneFactory::kTitled, GMOvPaneFactory::kLogged, GMOvPaneFactory::kActionsMenu});
    } else if (selection.GetCount() == 0) {
        pane = factory.CreateNoSelectionPane(mPaneHolder);
    } else {
        pane = factory.CreateMultipleSelectionPane(mPaneHolder);
    }
    // Set even when no pane was made, so that ApplyLockState does not go on enabling the pane of
    // an earlier selection.
    mCurrentActionPane = pane;
    if (pane) {
        pane->setEnabled(MayEdit());
        // An edit in the pane comes back through this signal and refreshes tree and status. The
        // connection goes away with the pane.
        connect(pane, &GMOvActionPane::VisitorChanged, this,
                &GmvActionListEditorWindow::VisitorChanged);
        ShowPane(pane);
    }
    UpdateButtons();
}

// The counterpart of ActionTreeSelectionChanged for the two property pages. The guard keeps the
// clearing of the tree from replacing the page about to be shown.
void GmvActionListEditorWindow::SelectedActionsListInfoBox() {
    if (mReentrancyGuard || !mSelectionHandling)
        return;
    GFlagRestorer guard(mReentrancyGuard);
    mReentrancyGuard = true;
    mTreeView->clearSelection();
    QTreeWidgetItem* current = mPageList->currentItem();
    // With no current item the index is -1, so neither page is shown and only the buttons are
    // updated.
    const int index = current ? mPageList->indexOfTopLevelItem(current) : -1;
    if (index == 0) {
        ShowGeneralInformation();
    } else if (index == 1) {
        // Built at the first visit and then kept, so that accept can still ask the pane to confirm
        // what was entered after the user has moved to another page.
        if (!mLockingBox) {
            mLockingBox = new QGroupBox(GetLocalizedQString(kTextLockingBox), mPaneHolder);
            auto* layout = new QVBoxLayout(mLockingBox);
            mLockingPane = new GmvLockingPane(mLockingBox, mTool.Get());
            mLockingPane->setEnabled(MayEdit());
            layout->addWidget(mLockingPane);
        }
        // ShowPane hides a kept box when something else replaces it, so it must be shown again on
        // each return.
        mLockingBox->show();
        // Cleared before ShowPane gives up the action pane on display, so that no pointer to it is
        // left behind.
        mCurrentActionPane = nullptr;
        ShowPane(mLockingBox);
    }
    UpdateButtons();
}

// Like the locking page, the box is built once and reused, with its fields still filled. It is
// also what the window falls back to when the last action has been removed.
void GmvActionListEditorWindow::ShowGeneralInformation() {
    if (!mGeneralBox) {
        mGeneralBox = new QGroupBox(GetLocalizedQString(kTextGeneralBox), mPaneHolder);
        auto* layout = new QVBoxLayout(mGeneralBox);
        mGeneralPane = new GmvGeneralActionPane(mGeneralBox, mTool.Get());
        layout->addWidget(mGeneralPane);
        // After the pane's own connection: the list has the new name by then.
        connect(mGeneralPane->GetNameField(), &QLineEdit::textEdited, this,
                &GmvActionListEditorWindow::UpdateTitle);
    }
    mGeneralBox->show();
    mCurrentActionPane = nullptr;
    ShowPane(mGeneralBox);
}

// Puts a pane into the holder. A replaced action pane may be disposed of, while the two property
// boxes are only hidden because the members still point at them.
void GmvActionListEditorWindow::ShowPane(QWidget* pane) {
    QWidget* previous = mPaneHolder->GetPane();
    const bool keep = previous == mLockingBox || previous == mGeneralBox;
    // The extra test is needed: with no pane in the holder and a box not built yet, both pointers
    // are null and keep comes out true.
    if (keep && previous)
        previous->hide();
    mPaneHolder->SetPane(pane, !keep);
    UpdateMinimumWidth();
}

// Never wider than the screen's available width: the pane column gives up width down to a
// narrow floor first (its pane then scrolls), and the window no wider than the screen.
void GmvActionListEditorWindow::UpdateMinimumWidth() {
    constexpr int kNarrowestPaneColumn = 160;
    const QScreen* shown = screen();
    const int available = shown ? shown->availableGeometry().width() : 0;
    // Starts again from the full floor, so that width given up earlier comes back when the screen
    // is wider or the library has been hidden.
    mPaneScroll->SetFloor(ActionPaneHolder::kMinimumWidth);
    mOuterSplitter->updateGeometry();
    if (layout())
        layout()->activate();
    // The layout was activated before this, otherwise the hint would still reflect the old floor.
    QSize hint = mOuterSplitter->minimumSizeHint();
    if (!hint.isValid())
        return;
    if (available > 0 && hint.width() > available) {
        // The column gives up just the excess. With a hint of 1100 on a screen of 1000 the floor
        // drops by 100, though never below 160.
        mPaneScroll->SetFloor(std::max(kNarrowestPaneColumn, ActionPaneHolder::kMinimumWidth -
                                                                 (hint.width() - available)));
        if (layout())
            layout()->activate();
        hint = mOuterSplitter->minimumSizeHint();
    }
    // If the narrowest column was not enough, the window is still capped at the screen and its
    // contents have to make do.
    const int width = available > 0 ? std::min(hint.width(), available) : hint.width();
    setMinimumWidth(width);
}

// Cuts a frame down to the screen's width from the left, so the right edge stays. QRect's right is
// left + width - 1, hence the +1: a frame from 0 to 1199 on a screen of 1000 gets left 200 and
// width 1000. Without a known screen the frame is left alone.
void GmvActionListEditorWindow::BoundToScreen(QRect& frame) const {
    const QScreen* shown = screen();
    const int available = shown ? shown->availableGeometry().width() : 0;
    if (available > 0 && frame.width() > available)
        frame.setLeft(frame.right() + 1 - available);
}

void GmvActionListEditorWindow::UpdateTitle() {
    if (mTool.Get())
        setWindowTitle(QStringFromGString(WindowTitle(*mTool)));
}

// Brings the controls in line with MayEdit. Pages not built yet are skipped; they ask MayEdit when
// they are made or follow the holder's state.
void GmvActionListEditorWindow::ApplyLockState() {
    const bool editable = MayEdit();
    mPaneHolder->setEnabled(editable);
    if (mGeneralPane)
        mGeneralPane->setEnabled(editable);
    if (mCurrentActionPane)
        mCurrentActionPane->setEnabled(editable);
    UpdateButtons();
    UpdateRecordButtons();
    // A switch between locked and editable drops the selection first, so that the pane shown for
    // it does not carry over into the new state.
    if (editable != mTreeView->IsEditable())
        mTreeView->clearSelection();
    mTreeView->SetEditable(editable);
    mTreeView->viewport()->setAcceptDrops(editable);
    if (mLockingPane)
        mLockingPane->setEnabled(editable);
    mAddActionPanel->setEnabled(editable);
}

// Other subjects are ignored, and so is a lock change that arrives after the list was released.
void GmvActionListEditorWindow::Changed(GSubjectT<>* subject) {
    if (subject == &GMOvEditorSecurity::Instance() && mTool.Get())
        ApplyLockState();
}

// Runs when the pane on display has changed its action. The refresh rebuilds the tree and selects
// the same locations again; with selection handling off this does not replace the very pane the
// user is typing in. The locations are read first because the rebuild discards the items.
void GmvActionListEditorWindow::VisitorChanged() {
    GTable<GTreePath> selection;
    mTreeView->GetSelectedLocations(selection);
    GFlagRestorer restore(mSelectionHandling);
    mSelectionHandling = false;
    RefreshAfterChange(selection);
}

void GmvActionListEditorWindow::ErrorStatusImagePressed() {
    GString message;
    int32_t position = 0;
    // Validates again instead of relying on a stored position, so the action selected is the one
    // at fault now. A list that has become valid selects nothing.
    if (mTool->ValidateActions(message, position))
        return;
    if (QTreeWidgetItem* item = mTreeView->GetItemByNumber(position))
        mTreeView->setCurrentItem(item);
}

void GmvActionListEditorWindow::ErrorLockedImagePressed() {
    GMOvEditorSecurity& security = GMOvEditorSecurity::Instance();
    if (security.MayEdit(this))
        return;
    GMOvEditorSecurityClient* client = security.FindClient(this);
    if (!client)
        return;
    // Null means the logon did not succeed, and the window stays locked as it was.
    GBuffer* token = client->RequestUnlockToken();
    if (!token)
        return;
    // The token goes to the security object under this window and is not deleted here. Status and
    // tree are then redone with the rights it gives.
    security.SetUnlockToken(this, token);
    UpdateRecordButtons();
    UpdateStatus();
    mTreeView->RebuildTree();
}

void GmvActionListEditorWindow::LeftDiscloseButtonPressed() {
    mAddActionPanel->setVisible(!mAddActionPanel->isVisible());
    // isHidden tells whether the panel itself was hidden, whatever the state of the window around
    // it, so the label is right even while the window is not on screen.
    const bool visible = mAddActionPanel->isVisible() || !mAddActionPanel->isHidden();
    mShowHideActions->setText(
        GetLocalizedQString(visible ? kTextHideActionsLabel : kTextShowActionsLabel));
    mShowHideActions->setToolTip(
        GetLocalizedQString(visible ? kTextHideActions : kTextShowActions));
    AdjustForAddPanel();
}

// Shows or hides the library at the expense of the left edge, so the tree and the pane keep their
// place. With a left edge of 400 and a remembered width of 250, showing moves it to 150 and hiding
// moves it back to 400.
void GmvActionListEditorWindow::AdjustForAddPanel() {
    QRect frame = geometry();
    if (!mAddActionPanel->isHidden()) {
        const int width = std::max(0, mRememberedPanelWidth);
        frame.setLeft(frame.left() - width);
    } else {
        // The width the user left the panel at is remembered here, and the next showing gives the
        // same amount back.
        mRememberedPanelWidth = mAddActionPanel->width();
        frame.setLeft(frame.left() + mRememberedPanelWidth);
    }
    // Has to come before the checks on the frame: the minimum depends on whether the library is
    // shown, and setGeometry would not go below an outdated one.
    UpdateMinimumWidth();
    // The right edge stays: never narrower than the window's parts, nor wider than the screen.
    if (frame.width() < minimumWidth())
        frame.setLeft(frame.right() + 1 - minimumWidth());
    BoundToScreen(frame);
    setGeometry(frame);
}

// Toggles the pane column. Hiding takes its width off the right side, with the minimum lowered
// first so that the smaller frame can hold.
void GmvActionListEditorWindow::RightDiscloseButtonPressed() {
    mRightColumn->setVisible(mRightColumn->isHidden());
    QRect frame = geometry();
    if (mRightColumn->isHidden())
        frame.setWidth(frame.width() - mRightColumn->width());
    mInnerSplitter->updateGeometry();
    UpdateMinimumWidth();
    BoundToScreen(frame);
    setGeometry(frame);
}

void GmvActionListEditorWindow::ActionDoubleCLicked(const GTreePath&) {
    RightDiscloseButtonPressed();
}

void GmvActionListEditorWindow::showEvent(QShowEvent* event) {
    const bool panelWasVisible = mAddActionPanel->isVisible();
    // mShownOnce goes from 0 to 1 here and to 2 after the base class has handled the first
    // showing. The panel's preferred width serves as the remembered one until the user has hidden
    // it once.
    if (!mShownOnce) {
        mShownOnce = 1;
        mRememberedPanelWidth = mAddActionPanel->sizeHint().width();
        mAddActionPanel->setVisible(mShowAddPanelAtStart != 0);
        UpdateMinimumWidth();
    }
    GQUIWindow::showEvent(event);
    // What the first showing fills in is no change of the user's.
    if (!mEdited && mShownOnce == 1) {
        // Moves the baseline past changes that filling in the panes made to the list, or closing
        // an untouched window would ask about discarding them.
        mShownOnce = 2;
        mListChangesAtStart = mTool->GetList().GetChangeCount();
    }
    // The kept geometry excludes the panel (see LeaveWithoutPanel): it is added on the left.
    if (mAddActionPanel->isVisible() && !panelWasVisible && mRememberedPanelWidth > 0)
        move(x() - mRememberedPanelWidth, y());
    QRect frame = geometry();
    // A position kept from a wider screen can exceed the present one, so the final frame is
    // checked again.
    BoundToScreen(frame);
    if (frame != geometry())
        setGeometry(frame);
}

// The geometry the window class keeps is that of the window without the library, so that the
// right edge stays where the user left it whether or not the next window shows the library.
void GmvActionListEditorWindow::LeaveWithoutPanel() {
    if (mAddActionPanel->isHidden() || mRememberedPanelWidth <= 0)
        return;
    // Read before the panel is hidden, while the window still has its full width.
    const int width = this->width() - mRememberedPanelWidth;
    // Out of the layout first: the window's minimum width still counts a visible panel, and a
    // fixed width below the minimum would not hold.
    mAddActionPanel->hide();
    UpdateMinimumWidth();
    // The right edge stays; a window the screen held narrower than its parts keeps its minimum.
    const int kept = std::max(minimumWidth(), width);
    // With x 100, width 1000 and a panel of 250, 750 is kept and the window moves to x 350, so the
    // right edge stays at 1100. A minimum of 800 would keep 800 and move it to 300.
    move(x() + this->width() - kept, y());
    setFixedWidth(kept);
}

// The checks run in order and each can keep the window open: the tool's verification, then the
// lock settings if that page was visited. QDialog::accept comes last and emits accepted(), upon
// which the view manager commits the working copy.
void GmvActionListEditorWindow::accept() {
    // A field may hand over its value only when it loses the focus, so this comes before the list
    // is verified.
    ClearFocusOfEditor(this);
    GString message;
    // True means there is something to report; the message then says what.
    if (mTool->VerifyBeforeAccept(message)) {
        GetUserMessageHandler()->ShowError(Localized(kTextVerifierTitle), message);
        return;
    }
    if (mLockingPane && !mLockingPane->ConfirmLockSettings())
        return;
    LeaveWithoutPanel();
    QDialog::accept();
}

// mEdited covers the commands that go through the refresh, the change count covers edits made
// directly on the list, such as its name. After ReleaseList the answer is false.
bool GmvActionListEditorWindow::HasUnsavedChanges() const {
    return mTool.Get() && (mEdited || mTool->GetList().GetChangeCount() != mListChangesAtStart);
}

// True when the window may go: nothing has changed, or the user chose Yes, which is answer 0. The
// tool can be used without a check below, since without one there are no unsaved changes.
bool GmvActionListEditorWindow::ConfirmDiscardChanges() {
    if (!HasUnsavedChanges())
        return true;
    GString name;
    mTool->GetList().GetName(name);
    const auto text = [](const char* english) {
        return GStringFromQString(QCoreApplication::translate("GmvActionListEditorWindow", english),
                                  false);
    };
    GString question = text("The Action List \"%1\" has changes that are not saved. Do you want "
                            "to discard them?");
    question.ReplaceArgs(name);
    return GetUserMessageHandler()->AskYesNo(text("Discard Changes"), question) == 0;
}

void GmvActionListEditorWindow::keyPressEvent(QKeyEvent* event) {
    // QDialog would reject at once on Escape, without the question. Escape together with a
    // modifier still goes to the base class.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (ConfirmDiscardChanges())
            reject();
        return;
    }
    GQUIWindow::keyPressEvent(event);
}

// Only the user's close box asks: the view manager closes windows of its own accord too.
void GmvActionListEditorWindow::closeEvent(QCloseEvent* event) {
    if (event->spontaneous() && !ConfirmDiscardChanges()) {
        event->ignore();
        return;
    }
    GQUIWindow::closeEvent(event);
}

// Asks nothing itself; the Cancel button and the Escape key put the question before calling it.
// The panel is left out of the kept geometry here just as in accept.
void GmvActionListEditorWindow::reject() {
    LeaveWithoutPanel();
    QDialog::reject();
}

// The common end of the editing commands. The given locations must be valid in the changed list,
// since the tree is rebuilt before they are selected. Marks are reset ahead of UpdateItemImages so
// that the images do not show outdated ones.
void GmvActionListEditorWindow::RefreshAfterChange(const GTable<GTreePath>& locations) {
    mEdited = true;
    UpdateRecordButtons();
    UpdateStatus();
    mTreeView->RebuildTree();
    mTool->ResetOperandMarks();
    // Done before the guard is set, so the selection slot runs and brings up the pane for the new
    // selection, unless the caller has switched selection handling off.
    mTreeView->SelectLocations(locations);
    mTreeView->UpdateItemImages();
    // Covers only the clearing of the page list, whose slot would otherwise clear the selection
    // just made.
    GFlagRestorer guard(mReentrancyGuard);
    mReentrancyGuard = true;
    mPageList->clearSelection();
    UpdateButtons();
}

// New actions go behind the last selected one, at its level: a last location of {1, 2} gives {1,
// 3}. With nothing selected they go to the end of the list.
GTreePath GmvActionListEditorWindow::TargetAfterSelection() const {
    GTable<GTreePath> selection;
    mTreeView->GetSelectedLocations(selection);
    if (selection.GetCount() == 0)
        return mTool->GetEndLocation();
    return After(selection[selection.GetCount() - 1]);
}

// --- Commands

void GmvActionListEditorWindow::AddActions() {
    const GTreePath target = TargetAfterSelection();
    GTable<int32_t> ids;
    mAddActionPanel->GetSelectedActionIDs(ids);
    // No check of the place is needed here, unlike in InsertActions, because the target was just
    // taken from the current tree.
    InsertActionsAt(ids, target);
}

void GmvActionListEditorWindow::InsertActions(const GTable<int32_t>& ids, const GTreePath& target) {
    // A request made from a tree the tool no longer has inserts nothing, and leaves the library
    // and the view as they were.
    if (ids.GetCount() > 0 && mTool->IsInsertionPlace(target))
        InsertActionsAt(ids, target);
}

void GmvActionListEditorWindow::InsertActionsAt(const GTable<int32_t>& ids,
                                                const GTreePath& target) {
    // Backwards, so that the first chosen action is recorded last and counts as the most recent
    // one.
    for (int32_t i = ids.GetCount() - 1; i >= 0; --i)
        mActionTool->AddRecent(ids[i]);
    const GTable<GTreePath> inserted = mTool->InsertActions(ids, target);
    RefreshAfterChange(inserted);
    // The list of recent actions has changed, so the library is filled again.
    mAddActionPanel->RefreshList();
}

void GmvActionListEditorWindow::CopyActions(const GTable<GTreePath>& sources,
                                            const GTreePath& target) {
    const GTable<GTreePath> copied = mTool->CopyActions(sources, target);
    // An empty result means nothing was copied. Skipping the refresh then keeps the window from
    // being marked as edited.
    if (copied.GetCount() > 0)
        RefreshAfterChange(copied);
}

void GmvActionListEditorWindow::MoveActions(const GTable<GTreePath>& sources,
                                            const GTreePath& target) {
    // Selects by the returned locations, because the move may have shifted the paths in sources.
    const GTable<GTreePath> moved = mTool->MoveActions(sources, target);
    if (moved.GetCount() > 0)
        RefreshAfterChange(moved);
}

void GmvActionListEditorWindow::DuplicateActions() {
    GTable<GTreePath> selection;
    mTreeView->GetSelectedLocations(selection);
    if (selection.GetCount() == 0)
        return;
    // The copies go behind the last selected action as one block, and the refresh then selects the
    // copies and not the originals.
    const GTreePath target = After(selection[selection.GetCount() - 1]);
    if (QWidget* pane = mPaneHolder->GetPane())
        pane->hide();
    RefreshAfterChange(mTool->CopyActions(selection, target));
}

void GmvActionListEditorWindow::MoveActionUpInList() {
    GTable<GTreePath> selection;
    mTreeView->GetSelectedLocations(selection);
    GTable<GTreePath> moved;
    // Front to back, so each action moves into the place its predecessor has left. With {1} and
    // {2} selected, {1} goes to {0} and then {2} to {1}; the other way round, the second step
    // would pick up an action displaced by the first. An action at index 0 must not get here,
    // which CanMoveUp rules out for the button.
    for (int32_t i = 0; i < selection.GetCount(); ++i) {
        GTreePath target(selection[i]);
        target[target.GetCount() - 1] -= 1;
        mTool->MoveActions({selection[i]}, target);
        moved.Append(target);
    }
    RefreshAfterChange(moved);
}

void GmvActionListEditorWindow::MoveActionDownInList() {
    GTable<GTreePath> selection;
    mTreeView->GetSelectedLocations(selection);
    GTable<GTreePath> moved;
    // Moves the follower in front of each selected action instead, working from the back. With {1}
    // and {2} selected, the action at {3} goes to {2} and then, now at {2}, to {1}; the selected
    // ones end up at {2} and {3}, which is what moved holds.
    for (int32_t i = selection.GetCount() - 1; i >= 0; --i) {
        const GTreePath next = After(selection[i]);
        mTool->MoveActions({next}, selection[i]);
        moved.Append(next);
    }
    RefreshAfterChange(moved);
}

// False leaves the tree's selection alone, so the caller can try the next candidate.
bool GmvActionListEditorWindow::SelectIfPresent(const GTreePath& location) {
    if (location.GetCount() == 0 || !mTool->GetActionAt(location))
        return false;
    mTreeView->SelectLocations({location});
    return true;
}

void GmvActionListEditorWindow::RemoveSelectedActions() {
    GTable<GTreePath> selection;
    mTreeView->GetSelectedLocations(selection);
    if (selection.GetCount() == 0)
        return;
    // Lets a field being edited finish while its action still exists.
    ClearFocusOfEditor(this);
    // From the back, because removing an action shifts its later siblings: taking out {0} first
    // would make the old {1} the new {0}, and the next removal would hit the wrong one.
    for (int32_t i = selection.GetCount() - 1; i >= 0; --i)
        mTool->RemoveAction(selection[i]);
    mEdited = true;
    UpdateRecordButtons();
    UpdateStatus();
    mTreeView->RebuildTree();
    // The marks of the removed actions' places would otherwise come from the stale cache.
    mTool->ResetOperandMarks();
    if (mTreeView->TopLevelItemCount() > 0) {
        // Looks for a neighbour to select. After removing {2, 1} it tries {2, 1} again, where a
        // follower may have moved up, then {2, 0}, then the parent {2}. An index of 0 skips the
        // second try and a top-level location the third.
        const GTreePath& first = selection[0];
        bool selected = SelectIfPresent(first);
        const int32_t last = first[first.GetCount() - 1];
        if (!selected && last > 0) {
            GTreePath before(first);
            before[before.GetCount() - 1] = last - 1;
            selected = SelectIfPresent(before);
        }
        if (!selected && first.GetCount() > 1) {
            GTreePath parent(first);
            parent.RemoveLast();
            SelectIfPresent(parent);
        }
    } else {
        ShowGeneralInformation();
    }
    UpdateButtons();
}

void GmvActionListEditorWindow::MakeGroupFromSelection() {
    GTable<GTreePath> selection;
    mTreeView->GetSelectedLocations(selection);
    if (selection.GetCount() == 0)
        return;
    // The selection becomes whatever locations the tool returns for the new group.
    RefreshAfterChange(mTool->MakeGroup(selection));
}

void GmvActionListEditorWindow::UnGroupSelection() {
    GTable<GTreePath> selection;
    mTreeView->GetSelectedLocations(selection);
    if (selection.GetCount() == 0)
        return;
    // Acts on the first selected location alone, and only if that is a group; anything else leaves
    // the list unchanged.
    const GOVisitorBase* visitor = mTool->GetActionAt(selection[0]);
    if (!visitor || visitor->GetID() != kGroupID)
        return;
    RefreshAfterChange(mTool->UngroupSelection(selection[0]));
}

// --- Import

void GmvActionListEditorWindow::ImportActionList() {
    GfmFileManagerSet* set = GfmFileManagerSet::Find(FindFileType(kActionListFileType));
    if (!set)
        return;
    GTable<GPathName> paths;
    try {
        if (!GfmvSelectFileWindow::ChooseFiles(set, paths, Localized(kTextSelectActionList),
                                               GString(), GString(), true, nullptr))
            return;
    } catch (const GException& error) {
        GetUserMessageHandler()->ShowError(Localized(kTextSelectActionList),
                                           error.GetMessageText());
        return;
    }
    // The target is worked out after the dialog has closed, so it fits the tree as it is then.
    ImportAction(paths, TargetAfterSelection());
}

void GmvActionListEditorWindow::ImportAction(const GTable<GPathName>& inImportPaths,
                                             const GTreePath& inInsertLocation) {
    // The request can come from the tree with a place that is no longer there. It is dropped
    // before a file is opened or a password asked for.
    if (!mTool->IsInsertionPlace(inInsertLocation))
        return;
    GfmFileManagerSet* set = GfmFileManagerSet::Find(FindFileType(kActionListFileType));
    // Where the next imported list goes. It moves on only after a group was inserted, so a failing
    // file leaves no gap.
    GTreePath cursor(inInsertLocation);
    GTable<GTreePath> inserted;
    GString message;
    int32_t failures = 0;
    int32_t refusals = 0;
    const GString lineEnd("\n");
    for (int32_t i = 0; i < inImportPaths.GetCount(); ++i) {
        GPathName path = inImportPaths[i];
        if (set) {
            // The chosen path may stand for an entry of the file manager; its real path is then
            // used, also in the messages. Without a set or an entry the path stays as given.
            const GSharedObject<GfmFileBase> entry = GfmvResolveEntry(path, set);
            if (!entry.IsNull())
                path = entry->GetPathName();
        }
        // Owns the list read from the path, so list is valid only within this pass of the loop.
        GmActionListFile file(path, false);
        GmActionList* list = file.GetActionList();
        if (!file.IsValid() || !list || !list->IsValid()) {
            message += WithPath(kTextImportInvalid, path) + lineEnd;
            ++failures;
            continue;
        }
        // Any lock mode asks for the password here, including the partial one that an editor
        // window would open without it. A refusal skips this file and goes on with the next.
        if (list->GetLockMode() != 0) {
            GmvWipedPassword password;
            if (!GmvMutatorLogonWindow::RunMutatorLogon(*list, password.Bytes())) {
                message += WithPath(kTextImportLocked, path) + lineEnd;
                ++failures;
                ++refusals;
                continue;
            }
        }
        GmtVisitorNode root;
        // A nonzero status rejects the list as a whole, so no partly understood list is imported.
        // The nodes built so far are deleted by hand here, as at the end of the loop.
        const int32_t status = BuildTree(*list, root, nullptr);
        if (status != 0) {
            GmtVisitorNode::DeleteTree(root);
            message += WithPath(kTextImportNotUnderstood, path) + lineEnd;
            ++failures;
            continue;
        }
        // Each list arrives wrapped in a group of its own. A list without actions adds nothing and
        // is not counted as a failure.
        if (root.GetChildren().GetCount() > 0 && mTool->InsertNewAction(kGroupID, cursor)) {
            inserted.Append(cursor);
            GOVisitorBase* group = mTool->GetActionAt(cursor);
            GString name;
            GString description;
            list->GetName(name);
            list->GetDescription(description);
            group->SetSetting(GName("Name").Text(),
                              GSharedObject<GValueImp>(new GConcreteValueImp<GString>(name)));
            group->SetSetting(
                GName("Comment").Text(),
                GSharedObject<GValueImp>(new GConcreteValueImp<GString>(description)));
            // Comes after both settings, so that the group loads the name and description just
            // set.
            group->LoadSettings();
            GTreePath inside(cursor);
            // Children are placed by index inside the group: for a group at {3} they go to {3, 0},
            // {3, 1} and so on, and the next file's group goes to {4}.
            inside.Append(0);
            for (int32_t c = 0; c < root.GetChildren().GetCount(); ++c) {
                mTool->ImportAction(inside, *root.GetChildren()[c]);
                inside[inside.GetCount() - 1] += 1;
            }
            const GmtVisitorNode* node = mTool->GetNodeAt(cursor);
            // The contents are selected along with the group, so they are read back from the tool
            // once the children are in.
            const GTable<GTreePath> content = GmtVisitorNode::GetDescendantLocations(*node);
            for (int32_t c = 0; c < content.GetCount(); ++c)
                inserted.Append(content[c]);
            cursor[cursor.GetCount() - 1] += 1;
        }
        // The temporary tree goes once its actions have been imported, and also when none were.
        GmtVisitorNode::DeleteTree(root);
    }
    // One refresh for all files. If nothing was inserted, the window is not marked as edited.
    if (inserted.GetCount() > 0)
        RefreshAfterChange(inserted);
    // A refused password alone brings up no error, as the user has just seen that dialog. With one
    // refusal and one invalid file, failures is 2 and refusals 1, so the message appears and lists
    // both files.
    if (failures > refusals)
        GetUserMessageHandler()->ShowError(Localized(kTextImportFailed), message);
}
