/*
 * Shows the page of the tool's current category, either as one pane or as tabs with one pane per
 * restriction. Tool notifications reach Update, which swaps the page through ShowCategory or adds
 * missing item rows through SyncItemPanes; the restrictions tool's notifications add, re-key or
 * remove single panes. mCache owns the persistent panes across category changes, while other panes
 * are deleted when their page is left, so code that drops a page has to look in mCache first.
 * Detach must run while the tool still exists, because it unregisters from it.
 */
#include "ui/profileitempanes/GpevProfilePaneHolder.h"

#include "core/memory/GConcreteValueImp.h"
#include "profiles/items/GpetProfileEditorTool.h"
#include "profiles/items/GpetProfileItem.h"
#include "ui/paneframework/GMOvEditorSecurity.h"
#include "ui/profileeditor/GpevActionLists.h"
#include "ui/profileeditor/GpevColorManagement.h"
#include "ui/profileeditor/GpevDropPane.h"
#include "ui/profileeditor/GpevGeneralPane.h"
#include "ui/profileeditor/GpevItemPaneFactory.h"
#include "ui/profileeditor/GpevProfilePane.h"
#include "ui/profileeditor/GpevProfilePaneTabWidget.h"
#include "ui/profileeditor/GpevRestrictionsPane.h"
#include "ui/profileitempanes/GpevProfileItemPane.h"

#include <QApplication>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

constexpr int32_t kGpevProfilePaneHolderActionListsCategory = 113;
constexpr int32_t kColorManagementCategory = 114;
constexpr int32_t kGpevProfilePaneHolderGeneralCategory = 115;
constexpr int32_t kRestrictionsCategory = 116;
constexpr int32_t kAllowSignOffKey = 2010;

std::map<int32_t, GpevProfilePaneHolder::PaneCreator>& Creators() {
    static std::map<int32_t, GpevProfilePaneHolder::PaneCreator> creators;
    return creators;
}

bool IsCheckCategory(int32_t category) {
    return category >= 100 && category <= 112;
}

bool HasPaneOf(const GTable<GpevProfileItemPane*>& panes, const GpetProfileItem* item) {
    for (int32_t i = 0; i < panes.GetCount(); ++i) {
        if (&panes[i]->GetItem() == item)
            return true;
    }
    return false;
}

} // namespace

// A null creator erases the entry, so CreatePane never finds a null pointer to call. Pages that
// already exist are not rebuilt.
void GpevProfilePaneHolder::SetPaneCreator(int32_t category, PaneCreator creator) {
    if (creator)
        Creators()[category] = creator;
    else
        Creators().erase(category);
}

// Covers 101 to 113, the check categories except 100 plus the action lists. So 100 and 114 get a
// single pane and 113 gets tabs.
bool GpevProfilePaneHolder::IsRestrictable(int32_t category) {
    return category >= 101 && category <= kGpevProfilePaneHolderActionListsCategory;
}

GpevProfilePaneHolder::GpevProfilePaneHolder(GpetProfileEditorTool* tool, int32_t lockMask,
                                             QWidget* parent)
    : QWidget(parent), mTool(tool), mLockMask(lockMask) {
    mLayout = new QVBoxLayout;
    mLayout->setContentsMargins(0, 0, 0, 0);
    // This empty widget stays last in the layout; DropCurrentPanes takes a count above 1 as the
    // sign that a page sits in front of it.
    mLayout->addWidget(new QWidget);
    ShowCategory(mTool ? mTool->GetCurrentCategory() : -1);
    setLayout(mLayout);
    setContentsMargins(0, 0, 0, 0);
    if (mTool) {
        mTool->Attach(static_cast<GObserverT<>*>(this), 0);
        // Remembered so that Detach unregisters from the very object attached here, without asking
        // the tool again.
        mObservedRestrictions = mTool->GetRestrictionsTool();
        if (mObservedRestrictions)
            mObservedRestrictions->Attach(this, 0);
    }
    GMOvEditorSecurity::Instance().Attach(static_cast<GObserverT<>*>(this), 0);
    UpdateEnabling();
}

GpevProfilePaneHolder::~GpevProfilePaneHolder() {
    if (mTool)
        Detach();
    else
        GMOvEditorSecurity::Instance().Detach(static_cast<GObserverT<>*>(this));
}

GpetRestrictionsTool* GpevProfilePaneHolder::Restrictions() const {
    return mTool ? mTool->GetRestrictionsTool() : nullptr;
}

// The page on screen goes first, while mCache can still tell which panes are kept; then the kept
// panes are deleted, and the tool is let go last.
void GpevProfilePaneHolder::Detach() {
    ShowCategory(-1);
    PaneCache cache;
    // Emptied before the deletes, because panes can hold a pointer to mCache and their destructors
    // must not meet entries that are being destroyed.
    cache.swap(mCache);
    for (auto& entry : cache)
        delete entry.second;
    GMOvEditorSecurity::Instance().Detach(static_cast<GObserverT<>*>(this));
    if (mObservedRestrictions) {
        mObservedRestrictions->Detach(this);
        mObservedRestrictions = nullptr;
    }
    if (mTool)
        mTool->Detach(static_cast<GObserverT<>*>(this));
    mTool = nullptr;
}

void GpevProfilePaneHolder::DropCurrentPanes() {
    if (mCurrentCategory < 0)
        return;
    if (mTabWidget) {
        {
            const QSignalBlocker blocker(mTabWidget);
            const GTable<int32_t> ids = mTabWidget->GetRestrictionIDs();
            // Kept pages are taken out and given back to the holder, since deleting the tab widget
            // also deletes the pages still inside it.
            for (int32_t i = ids.GetCount() - 1; i >= 0; --i) {
                QWidget* page = mTabWidget->GetWidgetOfRestriction(ids[i]);
                auto cached = mCache.find({mCurrentCategory, ids[i]});
                if (page && cached != mCache.end() && cached->second == page) {
                    mTabWidget->RemoveTab(ids[i]);
                    page->hide();
                    page->setParent(this);
                }
            }
        }
        mLayout->removeWidget(mTabWidget);
        delete mTabWidget;
        mTabWidget = nullptr;
    } else if (mLayout->count() > 1) {
        // takeAt hands over the layout item only. Deleting that leaves the page alive, so the page
        // pointer is read first and handled below.
        QLayoutItem* item = mLayout->takeAt(0);
        QWidget* page = item->widget();
        delete item;
        auto cached = mCache.find({mCurrentCategory, GpetRestrictionsTool::kNotRestricted});
        if (page) {
            if (cached != mCache.end() && cached->second == page)
                page->hide();
            else
                delete page;
        }
    }
    mCurrentPanes.RemoveAll();
    mCurrentCategory = -1;
}

// Asking for the category already shown rebuilds nothing; it only flushes events and refreshes the
// enabled state. For -1, or without a tool, the old page goes and just the empty widget remains.
void GpevProfilePaneHolder::ShowCategory(int32_t category) {
    if (category != mCurrentCategory) {
        hide();
        DropCurrentPanes();
        if (category != -1 && mTool) {
            GpetRestrictionsTool* restrictions = Restrictions();
            if (IsRestrictable(category) && restrictions) {
                mTabWidget = new GpevProfilePaneTabWidget(mTool, category, this);
                const QSignalBlocker blocker(mTabWidget);
                GTable<int32_t> ids;
                restrictions->GetCategoryRestrictions(category, ids);
                for (int32_t i = 0; i < ids.GetCount(); ++i) {
                    GpevProfilePane* pane = GetOrCreatePane(category, ids[i]);
                    mCurrentPanes.Append(pane);
                    mTabWidget->AddTab(pane, ids[i]);
                }
                // The position in ids serves as the tab index because the tabs were added in that
                // order. With ids 4, 9, 7 and 9 selected, tab 1 opens; a selection missing from
                // ids changes no tab.
                const int32_t selected = ids.IndexOf(restrictions->GetSelected(category));
                if (selected >= 0)
                    mTabWidget->setCurrentIndex(selected);
                mLayout->setContentsMargins(8, 8, 8, 8);
                mLayout->insertWidget(0, mTabWidget);
            } else {
                GpevProfilePane* pane =
                    GetOrCreatePane(category, GpetRestrictionsTool::kNotRestricted);
                mCurrentPanes.Append(pane);
                mLayout->setContentsMargins(0, 0, 0, 0);
                mLayout->insertWidget(0, pane, 1);
                pane->show();
            }
            // Has to be set before SyncItemPanes, which reads it to decide whether there are rows
            // to fill.
            mCurrentCategory = category;
            SyncItemPanes(false);
            // Becomes true only when category 115 holds exactly one item and its setting 2010 is a
            // bool that is true. No list, two items, a missing setting or another value type all
            // give false.
            bool signOff = false;
            if (const GpetItemList* general = mTool->FindItems(kGpevProfilePaneHolderGeneralCategory)) {
                if (general->size() == 1) {
                    const GpetProfileItem::ValueHandle* value =
                        general->front()->GetSetting(kAllowSignOffKey);
                    const bool* flag = value ? GetValueAs<bool>(value->Get()) : nullptr;
                    signOff = flag && *flag;
                }
            }
            for (int32_t i = 0; i < mCurrentPanes.GetCount(); ++i) {
                auto* pane = static_cast<GpevProfilePane*>(mCurrentPanes[i]);
                pane->SignOffAllowedChanged(signOff);
                pane->PaneShown();
            }
        }
        show();
    }
    QCoreApplication::sendPostedEvents();
    UpdateEnabling();
}

// A cached pane was hidden when its category was left, so it is shown again here. Only persistent
// panes enter the cache; others are made anew on each visit.
GpevProfilePane* GpevProfilePaneHolder::GetOrCreatePane(int32_t category, int32_t restriction) {
    auto cached = mCache.find({category, restriction});
    if (cached != mCache.end()) {
        cached->second->show();
        return cached->second;
    }
    GpevProfilePane* pane = CreatePane(category, restriction);
    if (pane->IsPersistent())
        mCache[{category, restriction}] = pane;
    return pane;
}

// The order of the tests matters. An installed creator wins over the built-in pane and is not told
// the restriction; 102 must come before the 100 to 112 range that contains it; whatever matches
// nothing, 115 included, gets the general pane.
GpevProfilePane* GpevProfilePaneHolder::CreatePane(int32_t category, int32_t restriction) {
    auto creator = Creators().find(category);
    if (creator != Creators().end())
        return creator->second(mTool, &mCache, this);
    if (category == 102)
        return new GpevPageCategoryDropPane(mTool, restriction, this);
    if (IsCheckCategory(category))
        return new GpevDropPane(mTool, category, restriction, this);
    if (category == kColorManagementCategory)
        return new GpevColorManagement(mTool, this);
    if (category == kRestrictionsCategory)
        return new GpevRestrictionsPane(mTool, this);
    if (category == kGpevProfilePaneHolderActionListsCategory)
        return new GpevActionLists(mTool, restriction, this);
    return new GpevGeneralPane(mTool, &mCache, this);
}

// Adds rows only for items that have none, so it can be called after any change. Pane i is paired
// with ids[i], which means mCurrentPanes must keep the order in which the restrictions tool lists
// the category's restrictions.
void GpevProfilePaneHolder::SyncItemPanes(bool scroll) {
    if (!mTool || !IsCheckCategory(mCurrentCategory))
        return;
    GTable<int32_t> ids;
    if (GpetRestrictionsTool* restrictions = Restrictions())
        restrictions->GetCategoryRestrictions(mCurrentCategory, ids);
    else
        ids.Append(GpetRestrictionsTool::kNotRestricted);
    for (int32_t i = 0; i < mCurrentPanes.GetCount() && i < ids.GetCount(); ++i) {
        auto* drop = qobject_cast<GpevDropPane*>(mCurrentPanes[i]);
        if (!drop)
            continue;
        GTable<GpetProfileItem*> items;
        mTool->ItemsOfRestriction(mCurrentCategory, ids[i], items);
        const GTable<GpevProfileItemPane*> rows = drop->GetItemPanes();
        for (int32_t j = 0; j < items.GetCount(); ++j) {
            // Items whose type has no pane yet stay unshown, so a pane's row need not be the
            // item's index.
            if (HasPaneOf(rows, items[j]))
                continue;
            GpevProfileItemPane* pane = GpevItemPaneFactory::Instance().CreateProfileItemPane(
                items[j], mTool, drop->GetItemsPage());
            if (pane)
                drop->AddItemPane(pane, scroll);
        }
    }
}

// Categories 114 and 115 stay enabled whatever the lock. Elsewhere the holder is disabled when the
// lock level shares a bit with mLockMask and MayEdit is false: level 6 with mask 2 gives 2 and
// locks, level 4 with mask 2 gives 0 and does not.
void GpevProfilePaneHolder::UpdateEnabling() {
    if (mCurrentCategory == kColorManagementCategory || mCurrentCategory == kGpevProfilePaneHolderGeneralCategory) {
        setEnabled(true);
        return;
    }
    const GMOvEditorSecurity& security = GMOvEditorSecurity::Instance();
    const bool locked = (security.GetLockLevel(this) & mLockMask) != 0 && !security.MayEdit(this);
    setEnabled(!locked);
}

bool GpevProfilePaneHolder::ValidateAndApply() {
    // A page may drop other kept pages while it applies; walk a snapshot.
    GTable<GpevProfilePane*> panes;
    for (auto& entry : mCache)
        panes.Append(entry.second);
    for (int32_t i = 0; i < panes.GetCount(); ++i) {
        if (!panes[i]->Validate())
            return false;
    }
    for (int32_t i = 0; i < panes.GetCount(); ++i) {
        // Compares pointers only, as a pane dropped by an earlier Apply may already be deleted and
        // must not be dereferenced.
        bool stillKept = false;
        for (auto& entry : mCache)
            stillKept = stillKept || entry.second == panes[i];
        if (stillKept)
            panes[i]->Apply();
    }
    return true;
}

void GpevProfilePaneHolder::Update(GSubjectT<>* subject, int32_t hint) {
    if (!mTool || subject != static_cast<GSubjectT<>*>(mTool)) {
        Changed(subject);
        return;
    }
    switch (hint) {
    case GpetProfileEditorTool::kItemAdded:
        SyncItemPanes(true);
        break;
    case GpetProfileEditorTool::kItemsReplaced:
        // Old rows go first: they belong to the replaced items, and SyncItemPanes only adds rows,
        // never removes any.
        if (IsCheckCategory(mCurrentCategory)) {
            for (int32_t i = 0; i < mCurrentPanes.GetCount(); ++i) {
                if (auto* drop = qobject_cast<GpevDropPane*>(mCurrentPanes[i]))
                    drop->RemoveAllRows();
            }
            SyncItemPanes(false);
        }
        break;
    case GpetProfileEditorTool::kCategoryChanged:
        ShowCategory(mTool->GetCurrentCategory());
        // Emitted after the swap, so receivers already see the new category and panes.
        emit PaneChanged();
        break;
    default:
        break;
    }
}

void GpevProfilePaneHolder::Changed(GSubjectT<>* subject) {
    if (subject == &GMOvEditorSecurity::Instance())
        UpdateEnabling();
}

void GpevProfilePaneHolder::Update(GSubjectT<GpetRestrictionsToolNotification>*, int32_t,
                                   const GpetRestrictionsToolNotification& note) {
    switch (note.mKind) {
    // The pane moves to the new key instead of being rebuilt, so its state survives. Its pointer
    // is read before erase, which invalidates the iterator.
    case GpetRestrictionsTool::kReplacedInCategory: {
        auto cached = mCache.find({note.mCategory, note.mFirstID});
        if (cached != mCache.end()) {
            GpevProfilePane* pane = cached->second;
            mCache.erase(cached);
            mCache[{note.mCategory, note.mSecondID}] = pane;
            if (auto* drop = qobject_cast<GpevDropPane*>(pane))
                drop->SetRestriction(note.mSecondID);
        }
        break;
    }
    case GpetRestrictionsTool::kAddedToCategory:
        // Other categories need nothing now, because ShowCategory asks for the restrictions afresh
        // when they are opened.
        if (note.mCategory == mCurrentCategory && mTabWidget) {
            GpevProfilePane* pane = GetOrCreatePane(note.mCategory, note.mFirstID);
            mCurrentPanes.Append(pane);
            const int32_t index = mTabWidget->AddTab(pane, note.mFirstID);
            mTabWidget->setCurrentIndex(index);
            SyncItemPanes(false);
            QCoreApplication::sendPostedEvents();
        }
        break;
    case GpetRestrictionsTool::kRemovedFromCategory: {
        // Looked up before the tab goes, since it decides who deletes the pane. A kept pane is
        // erased and deleted at the end, even if its category is not on screen; one that is not
        // kept is deleted right after its tab is removed.
        auto cached = mCache.find({note.mCategory, note.mFirstID});
        GpevProfilePane* kept = cached != mCache.end() ? cached->second : nullptr;
        if (note.mCategory == mCurrentCategory && mTabWidget) {
            QWidget* page = mTabWidget->RemoveTab(note.mFirstID);
            const int32_t index = mCurrentPanes.IndexOf(page);
            if (index >= 0)
                mCurrentPanes.RemoveAt(index);
            if (!kept) {
                delete page;
                return;
            }
        }
        if (kept) {
            mCache.erase(cached);
            delete kept;
        }
        break;
    }
    default:
        break;
    }
}
