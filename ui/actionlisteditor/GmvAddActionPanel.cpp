/*
 * Builds the panel for picking actions: kind buttons, a search field and a manage menu above two
 * stacked views, a category tree and a search list. Changes to the search text or the kind lead to
 * RefreshList, which chooses the visible view and sets its filter. Commands and enabling work on
 * the selection of whichever view is current. Adding to an action list is only announced by a
 * signal, while favourites are changed directly in the shared tool.
 */
#include "ui/actionlisteditor/GmvAddActionPanel.h"

#include "actiontool/GmtActionTool.h"
#include "core/localization/GStringTable.h"
#include "ui/GBQSearchField.h"
#include "ui/GQUIHelpers.h"
#include "ui/GQUIStringConversion.h"
#include "ui/actionlisteditor/GmvAddActionTreeView.h"

#include <QAction>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QMenu>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Covers all six kind bits, including 0x10, for which there is no button of its own; actions with
// only that bit show up under "All" alone.
constexpr int32_t kAllKinds = 0x3F;
constexpr int32_t kAddToActionListText = 11020394;
constexpr int32_t kAddToFavoritesText = 11020390;
constexpr int32_t kRemoveFromFavoritesText = 11020391;
constexpr int32_t kManageText = 11020100;
constexpr int32_t kImportActionListText = 11020033;

// These numbers must match the order in which the views are added to mStack in the constructor.
constexpr int kCategoryTreePage = 0;
constexpr int kSearchListPage = 1;

struct KindButton {
    const char* mIcon;
    int32_t mTooltip;
    int32_t mBits;
};

// Entry 0 has to remain the "All" button: the constructor checks it at the start, and
// GetKindFilter treats it apart from the rest.
const KindButton kKindButtons[6] = {
    {"Actions_AllSmall.png", 11020355, kAllKinds}, {"Actions_SelectsSmall.png", 11020356, 0x1},
    {"Actions_ChangesSmall.png", 11020357, 0x2},   {"Actions_ChecksSmall.png", 11020358, 0x4},
    {"Actions_InformsSmall.png", 11020359, 0x8},   {"Actions_SettingsSmall.png", 11020360, 0x20},
};

} // namespace

void GmvAddActionPanel::RegisterTexts() {
    static const GStringTableBuiltInEntry entries[] = {
        {11020033, "Import Action List..."},
        {11020100, "Manage..."},
        {11020355, "All"},
        {11020356, "Selections"},
        {11020357, "Changes"},
        {11020358, "Checks"},
        {11020359, "Informs"},
        {11020360, "Settings"},
        {11020390, "Add to Favorites"},
        {11020391, "Remove from Favorites"},
        {11020394, "Add to Action List"},
    };
    // The static flag limits registration to the first call, however many panels are made.
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    RegisterStringTable(kDefaultLanguageCode, "WinAnsiEncoding", entries,
                        int32_t(sizeof(entries) / sizeof(entries[0])), false);
}

GmvAddActionPanel::GmvAddActionPanel(QWidget* parent, std::shared_ptr<GmtActionTool> tool)
    : QWidget(parent), mTool(std::move(tool)) {
    // Has to precede the first GetLocalizedQString below, which looks up texts registered here.
    RegisterTexts();
    mKindGroup = new QButtonGroup(this);
    // Exclusive, so a click on one kind releases the previous one and the filter follows a single
    // button.
    mKindGroup->setExclusive(true);
    for (int i = 0; i < 6; ++i) {
        QToolButton* button =
            CreateIconToolButton(QString::fromLatin1(kKindButtons[i].mIcon), this);
        button->setToolTip(GetLocalizedQString(kKindButtons[i].mTooltip));
        button->setCheckable(true);
        mKindGroup->addButton(button);
        mKindButtons[i] = button;
    }
    // Must come before the views are created, because they take their first filter from
    // GetKindFilter(); with "All" checked that is 0x3F.
    mKindButtons[0]->setChecked(true);

    mSearchField = new GBQSearchField(this);
    mSearchField->SetHistoryEnabled(false);
    mSearchField->SetSizeHintWidth(120);
    mSearchField->setMaximumWidth(250);
    mManageButton = CreateIconToolButton(QStringLiteral("PrAl_Manage.png"), this);
    mManageButton->setStyleSheet(
        QStringLiteral("QToolButton { border: none } QToolButton::menu-indicator { width: 0px }"));
    mManageButton->setToolTip(GetLocalizedQString(kManageText));
    mManageButton->setPopupMode(QToolButton::InstantPopup);

    // The last argument tells the two uses apart: true for the search list, false for the category
    // tree.
    mSearchList = new GmvAddActionTreeView(GetKindFilter(), mTool, this, true);
    mCategoryTree = new GmvAddActionTreeView(GetKindFilter(), mTool, this, false);

    mImportButton = CreateIconToolButton(QStringLiteral("Add_Actionlist.png"), this);
    mImportButton->setToolTip(GetLocalizedQString(kImportActionListText));
    mAddButton = CreateIconToolButton(QStringLiteral("Add_Action.png"), this);
    mAddButton->setToolTip(GetLocalizedQString(kAddToActionListText));

    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    for (QToolButton* button : mKindButtons)
        top->addWidget(button);
    top->addStretch();
    top->addWidget(mSearchField, 1);
    top->addWidget(mManageButton);
    mStack = new QStackedLayout;
    mStack->addWidget(mCategoryTree);
    mStack->addWidget(mSearchList);
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addStretch();
    bottom->addWidget(mImportButton);
    bottom->addWidget(mAddButton);
    auto* layout = new QVBoxLayout;
    layout->addLayout(top, 0);
    layout->addLayout(mStack, 1);
    layout->addLayout(bottom, 0);
    setLayout(layout);
    updateGeometry();
    // Taken after the layout is set, so that the hint accounts for the child widgets.
    setMinimumSize(sizeHint());

    connect(mImportButton, &QToolButton::clicked, this, &GmvAddActionPanel::Message_AddActionList);
    connect(mAddButton, &QToolButton::clicked, this,
            &GmvAddActionPanel::AddSelectedActionsToActionListEditorWindow);
    // Both views are connected alike, since either can be the current one when the user acts.
    for (GmvAddActionTreeView* view : {mSearchList, mCategoryTree}) {
        connect(view, &GmvAddActionTreeView::AddToAction, this,
                &GmvAddActionPanel::AddSelectedActionsToActionListEditorWindow);
        // These connections belong to the selection model the view has at this moment; a view
        // given another one later would need them made again.
        connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &GmvAddActionPanel::UpdateEnablingAddButton);
        connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &GmvAddActionPanel::SetMenuEnabling);
        connect(view, &GmvAddActionTreeView::FavoritesChanged, this,
                &GmvAddActionPanel::RefreshList);
        connect(view, &GmvAddActionTreeView::FavoritesChanged, this,
                &GmvAddActionPanel::SetMenuEnabling);
    }
    // The signal's argument is not needed, as RefreshList reads the text and the kind from the
    // widgets themselves.
    connect(mSearchField, &GBQSearchField::searchTextChanged, this,
            &GmvAddActionPanel::RefreshList);
    connect(mKindGroup, &QButtonGroup::idClicked, this, &GmvAddActionPanel::RefreshList);

    mManageMenu = new QMenu(mManageButton);
    mMenuAdd = mManageMenu->addAction(GetLocalizedQString(kAddToActionListText));
    mMenuAddFavorite = mManageMenu->addAction(GetLocalizedQString(kAddToFavoritesText));
    mMenuRemoveFavorite = mManageMenu->addAction(GetLocalizedQString(kRemoveFromFavoritesText));
    connect(mMenuAdd, &QAction::triggered, this,
            &GmvAddActionPanel::AddSelectedActionsToActionListEditorWindow);
    connect(mMenuAddFavorite, &QAction::triggered, this, &GmvAddActionPanel::AddToFavorites);
    connect(mMenuRemoveFavorite, &QAction::triggered, this,
            &GmvAddActionPanel::RemoveFromFavorites);
    mManageButton->setMenu(mManageMenu);

    // Sets the first enabled states. SetMenuEnabling uses the three menu actions, so it can run
    // only after they exist.
    UpdateEnablingAddButton();
    SetMenuEnabling();
}

GmvAddActionPanel::~GmvAddActionPanel() = default;

// "All" returns the full mask at once; otherwise the bits of the checked buttons are joined, so
// "Changes" gives 0x2 and no checked button gives 0.
int32_t GmvAddActionPanel::GetKindFilter() const {
    if (mKindButtons[0]->isChecked())
        return kAllKinds;
    int32_t bits = 0;
    for (int i = 1; i < 6; ++i) {
        if (mKindButtons[i]->isChecked())
            bits |= kKindButtons[i].mBits;
    }
    return bits;
}

GmvAddActionTreeView* GmvAddActionPanel::GetCurrentView() const {
    return mStack->currentIndex() == kSearchListPage ? mSearchList : mCategoryTree;
}

void GmvAddActionPanel::GetSelectedActionIDs(GTable<int32_t>& ids) const {
    GetCurrentView()->GetSelectedActionIDs(ids);
}

// Only the view about to be shown gets the new filter. The hidden one may hold an outdated kind,
// which is put right here when it becomes current.
void GmvAddActionPanel::RefreshList() {
    const QString text = mSearchField->GetText();
    if (!text.isEmpty()) {
        mStack->setCurrentIndex(kSearchListPage);
        mSearchList->SetFilter(GetKindFilter(), text);
    } else {
        mStack->setCurrentIndex(kCategoryTreePage);
        // The tree is always given an empty text, so it is narrowed by kind only.
        mCategoryTree->SetFilter(GetKindFilter(), QString());
    }
}

// The signal carries no ids; a receiver can read them through GetSelectedActionIDs. With nothing
// selected no signal is sent.
void GmvAddActionPanel::AddSelectedActionsToActionListEditorWindow() {
    GTable<int32_t> ids;
    GetSelectedActionIDs(ids);
    if (ids.GetCount() > 0)
        emit Message_AddActions();
}

void GmvAddActionPanel::AddToFavorites() {
    GTable<int32_t> ids;
    // The ids are collected before the first change, because each added favourite can insert or
    // move rows in the tree while the loop runs.
    GetSelectedActionIDs(ids);
    for (int32_t i = 0; i < ids.GetCount(); ++i)
        mTool->AddFavorite(ids[i]);
    RefreshList();
    SetMenuEnabling();
}

void GmvAddActionPanel::RemoveFromFavorites() {
    GTable<int32_t> ids;
    // As in AddToFavorites, the loop works on a collected list, since removing a favourite takes
    // its row, and with it possibly the selection, out of the tree.
    GetSelectedActionIDs(ids);
    for (int32_t i = 0; i < ids.GetCount(); ++i)
        mTool->RemoveFavorite(ids[i]);
    RefreshList();
    SetMenuEnabling();
}

// Each favourite command needs a uniform selection. Of three selected actions, no favourites
// enables adding and three enable removing, while one or two leave both disabled.
void GmvAddActionPanel::SetMenuEnabling() {
    GTable<int32_t> ids;
    GetSelectedActionIDs(ids);
    const int32_t favoriteCount = GetCurrentView()->CountFavorites(ids);
    const int32_t n = ids.GetCount();
    mMenuAdd->setEnabled(n > 0);
    mMenuAddFavorite->setEnabled(n > 0 && favoriteCount == 0);
    mMenuRemoveFavorite->setEnabled(n > 0 && favoriteCount == n);
}

// Runs at every selection change in either view, but reads the current view's selection only.
void GmvAddActionPanel::UpdateEnablingAddButton() {
    GTable<int32_t> ids;
    GetSelectedActionIDs(ids);
    mAddButton->setEnabled(ids.GetCount() > 0);
}
