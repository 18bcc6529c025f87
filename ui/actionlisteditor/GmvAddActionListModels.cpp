/*
 * Presents the action tool's library to Qt views as a folder tree and as a flat list, and filters
 * and sorts either one through a proxy. The tree packs the action and its folder into each index's
 * internal id, so parents and data are worked out from the index alone. It keeps its own copies of
 * the favourites and recents and replaces them only between Qt's begin and end calls, when a
 * message from the tool arrives. The proxy knows the models just through their roles: Qt::UserRole
 * gives an action id, and the role after it gives a folder bit.
 */
#include "ui/actionlisteditor/GmvAddActionListModels.h"

#include "actiontool/GmtActionCategories.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIWidgetUtilities.h"
#include "visitors/framework/GOVisitorBase.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <QIcon>

#include <memory>

#include <utility>

namespace {

const char* const kActionIDTableType = "ostrivo/actionidtable";
const char* const kNoCategoryIcon = "ActionCategory_NoneSmall.png";
// Bits 1, 2 and 4 belong to the three top folders, so the topics start at 8, whose Log2 is 3.
constexpr int32_t kFirstTopicBit = 8;
constexpr int32_t kTopicCount = kGmtActionCategoryCount - 3;
// Has to stay above the largest Log2 of a category bit (18 for 0x40000), or the remainder would
// run into the visitor id.
constexpr quintptr kIDScale = 100;

struct CategoryIcon {
    int32_t mBit;
    const char* mFile;
};

const CategoryIcon kCategoryIcons[] = {
    {0x1, "ActionCategory_AllSmall.png"},         {0x2, "ActionCategory_RecentSmall.png"},
    {0x4, "ActionCategory_FavoritesSmall.png"},   {0x8, "ActionCategory_PageSmall.png"},
    {0x10, "ActionCategory_TextSmall.png"},       {0x20, "ActionCategory_LineArtSmall.png"},
    {0x40, "ActionCategory_ColorSmall.png"},      {0x80, "ActionCategory_ImageSmall.png"},
    {0x100, "ActionCategory_RemoveSmall.png"},    {0x200, "ActionCategory_PrepressSmall.png"},
    {0x400, "ActionCategory_PositionSmall.png"},  {0x800, "ActionCategory_OperatorSmall.png"},
    {0x1000, "ActionCategory_MetadataSmall.png"}, {0x2000, "ActionCategory_DocumentSmall.png"},
    {0x4000, "ActionCategory_SpecialSmall.png"},  {0x8000, "ActionCategory_AddSmall.png"},
    {0x10000, "ActionCategory_LayersSmall.png"},  {0x20000, "ActionCategory_PackagingSmall.png"},
    {0x40000, "ActionCategory_PDF20Small.png"},
};

// Expects a single bit: 0x40 is shifted six times and gives 6. Zero and negative values skip the
// loop and give 0.
int32_t Log2(int32_t bit) {
    int32_t n = 0;
    while (bit > 1) {
        bit >>= 1;
        ++n;
    }
    return n;
}

// Action 1234 in the folder with bit 0x40 becomes 1234 * 100 + 6 = 123406. A folder passes visitor
// id 0, so its internal id is just the Log2 of its bit.
quintptr InternalID(int32_t visitorID, int32_t bit) {
    return quintptr(uint32_t(visitorID)) * kIDScale + quintptr(Log2(bit));
}

// 123406 / 100 gives back action 1234; a result of 0 marks a folder.
int32_t VisitorOf(const QModelIndex& index) {
    return int32_t(index.internalId() / kIDScale);
}

// 123406 % 100 is 6, and 1 << 6 gives back 0x40. An invalid index has internal id 0 and would read
// as bit 1, so callers test isValid() first.
int32_t BitOf(const QModelIndex& index) {
    return int32_t(1) << int32_t(index.internalId() % kIDScale);
}

// Top rows: 0 "Favorites", 1 "Recent", 2 "All".
int32_t TopBit(int row) {
    switch (row) {
    case 0:
        return GmtActionTool::kFavoriteActions;
    case 1:
        return GmtActionTool::kRecentActions;
    case 2:
        return GmtActionTool::kAllActions;
    default:
        return 0;
    }
}

// The reverse of TopBit. The -1 tells FolderIndex that the bit is not one of the top folders.
int TopRow(int32_t bit) {
    switch (bit) {
    case GmtActionTool::kFavoriteActions:
        return 0;
    case GmtActionTool::kRecentActions:
        return 1;
    case GmtActionTool::kAllActions:
        return 2;
    default:
        return -1;
    }
}

// Only a range test: a value such as 0x18 passes too, which is why FolderIndex also checks for a
// single bit.
bool IsTopic(int32_t bit) {
    return bit >= kFirstTopicBit && bit <= GmtActionTool::kLastCategory;
}

QVariant CategoryText(int32_t bit) {
    const GmtActionCategory* category = FindActionCategory(bit);
    if (category == nullptr)
        return QVariant();
    return GetLocalizedQString(category->mTextID);
}

QIcon CategoryIconOf(int32_t bit) {
    for (const CategoryIcon& icon : kCategoryIcons) {
        if (icon.mBit == bit)
            return GetArtworkIcon(QString::fromLatin1(icon.mFile));
    }
    return GetArtworkIcon(QString::fromLatin1(kNoCategoryIcon));
}

// The picture of the action's kind, as the kind buttons of the panel show it; an action of no
// named kind, or one the registry cannot make, has the neutral picture.
const char* KindIconFile(int32_t kind) {
    switch (kind) {
    case GOVisitorBase::kSelect:
        return "Actions_SelectsSmall.png";
    case GOVisitorBase::kChange:
        return "Actions_ChangesSmall.png";
    case GOVisitorBase::kCheck:
        return "Actions_ChecksSmall.png";
    case GOVisitorBase::kInform:
        return "Actions_InformsSmall.png";
    case GOVisitorBase::kAdd:
        return "ActionCategory_AddSmall.png";
    case GOVisitorBase::kRemove:
        return "ActionCategory_RemoveSmall.png";
    case GOVisitorBase::kControl:
        return "Actions_SettingsSmall.png";
    default:
        return kNoCategoryIcon;
    }
}

// The kind of every id asked for is kept: an action is made only once to learn it.
// The kind is the registered prototype's, looked at as the row is painted: a cache would keep a
// kind after its creators are removed.
QIcon ActionIconOf(int32_t id) {
    return GetArtworkIcon(QString::fromLatin1(KindIconFile(GetRegisteredVisitorKind(id))));
}

bool gKeepActionNameTexts = true;

// The caller passes its own table of texts, so each model fills a separate one. With keeping
// switched off the table is neither read nor changed, and texts already in it are used again once
// keeping is switched back on.
QVariant ActionName(const GmtActionTool& tool, int32_t id, QHash<int32_t, QString>& texts) {
    if (!gKeepActionNameTexts)
        return QStringFromGString(tool.GetActionName(id));
    auto kept = texts.constFind(id);
    if (kept == texts.constEnd())
        kept = texts.insert(id, QStringFromGString(tool.GetActionName(id)));
    return *kept;
}

} // namespace

void GmvSetActionNameTextsKept(bool keep) {
    gKeepActionNameTexts = keep;
}

GmvAddActionListTreeModel::GmvAddActionListTreeModel(std::shared_ptr<GmtActionTool> tool,
                                                     QObject* parent)
    : QAbstractItemModel(parent), mTool(std::move(tool)) {
    // Paired with the Detach in the destructor. The lists read next are the state against which
    // later messages are compared.
    mTool->Attach(this, 0);
    mTool->CategoryActionIDs(GmtActionTool::kRecentActions, mRecents);
    mFavorites = mTool->GetFavorites();
    // Doubles the bit each time, 8, 16, 32 and so on up to the last category, and stores each
    // topic's ids under its bit for FolderIDs to find.
    for (int32_t bit = kFirstTopicBit; bit <= GmtActionTool::kLastCategory; bit <<= 1) {
        GTable<int32_t> ids;
        mTool->CategoryActionIDsUnique(bit, ids);
        mTopics.Set(bit, ids);
    }
}

GmvAddActionListTreeModel::~GmvAddActionListTreeModel() {
    // The tool is shared and can outlive this model, so it must not keep the model as an observer.
    mTool->Detach(this);
}

// Hands out the model's own copies, not the tool's current lists, because rows must stay as the
// view knows them until a begin call announces a change. The "All" bit has no table and gives
// null; index() and rowCount() deal with that folder before asking here.
const GTable<int32_t>* GmvAddActionListTreeModel::FolderIDs(int32_t bit) const {
    if (bit == GmtActionTool::kFavoriteActions)
        return &mFavorites;
    if (bit == GmtActionTool::kRecentActions)
        return &mRecents;
    return mTopics.Find(bit);
}

QModelIndex GmvAddActionListTreeModel::FolderIndex(int32_t bit) const {
    const int top = TopRow(bit);
    if (top >= 0)
        return createIndex(top, 0, InternalID(0, bit));
    // The second test lets only single bits through. Topic rows count from bit 8: 0x40 has Log2 6
    // and sits in row 3.
    if (IsTopic(bit) && (bit & (bit - 1)) == 0)
        return createIndex(Log2(bit) - 3, 0, InternalID(0, bit));
    return QModelIndex();
}

QModelIndex GmvAddActionListTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0)
        return QModelIndex();
    if (!parent.isValid())
        return row < 3 ? createIndex(row, 0, InternalID(0, TopBit(row))) : QModelIndex();
    // An action is a leaf and has no children.
    if (VisitorOf(parent) != 0)
        return QModelIndex();
    const int32_t bit = BitOf(parent);
    if (bit == GmtActionTool::kAllActions) {
        // A row past the last topic would name a category bit that no folder has.
        if (row >= kTopicCount)
            return QModelIndex();
        // Row 3 gives 8 << 3 = 0x40, the reverse of the row computed in FolderIndex.
        return createIndex(row, 0, InternalID(0, kFirstTopicBit << row));
    }
    const GTable<int32_t>* ids = FolderIDs(bit);
    if (ids == nullptr || row >= ids->GetCount())
        return QModelIndex();
    // The index carries the bit of the folder it is listed in. An action listed in several folders
    // therefore has a distinct index in each, and parent() can tell which folder it came from.
    return createIndex(row, 0, InternalID((*ids)[row], bit));
}

// An action leads to the folder whose bit it carries, a topic to "All", and a top folder to the
// invalid root index.
QModelIndex GmvAddActionListTreeModel::parent(const QModelIndex& child) const {
    if (!child.isValid())
        return QModelIndex();
    const int32_t bit = BitOf(child);
    if (VisitorOf(child) != 0)
        return FolderIndex(bit);
    if (IsTopic(bit))
        return FolderIndex(GmtActionTool::kAllActions);
    return QModelIndex();
}

int GmvAddActionListTreeModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid())
        return 3;
    if (parent.column() != 0 || VisitorOf(parent) != 0)
        return 0;
    const int32_t bit = BitOf(parent);
    // This count has to agree with kTopicCount, because index() refuses rows from that constant
    // onwards.
    if (bit == GmtActionTool::kAllActions)
        return GmtActionTool::CategoryCount() - 3;
    const GTable<int32_t>* ids = FolderIDs(bit);
    return ids != nullptr ? ids->GetCount() : 0;
}

int GmvAddActionListTreeModel::columnCount(const QModelIndex&) const {
    return 1;
}

// The id role stays invalid for a folder, which is how the proxy tells folders from actions. The
// bit role is filled for both: a folder gives its own bit, an action that of the folder holding
// it.
QVariant GmvAddActionListTreeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return QVariant();
    const int32_t id = VisitorOf(index);
    const int32_t bit = BitOf(index);
    switch (role) {
    case Qt::DisplayRole:
        return id != 0 ? ActionName(*mTool, id, mNameTexts) : CategoryText(bit);
    case Qt::ToolTipRole:
        // The whole name of an action whose row is too narrow for it.
        return id != 0 ? ActionName(*mTool, id, mNameTexts) : QVariant();
    case Qt::DecorationRole:
        return id != 0 ? ActionIconOf(id) : CategoryIconOf(bit);
    case Qt::UserRole:
        return id != 0 ? QVariant(id) : QVariant();
    case Qt::UserRole + 1:
        return bit;
    default:
        return QVariant();
    }
}

Qt::ItemFlags GmvAddActionListTreeModel::flags(const QModelIndex& index) const {
    // Applies to the "Favorites" folder itself and to the actions in it, since both carry the same
    // bit.
    if (index.isValid() && BitOf(index) == GmtActionTool::kFavoriteActions)
        return Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled |
               Qt::ItemIsEnabled;
    return QAbstractItemModel::flags(index);
}

QStringList GmvAddActionListTreeModel::mimeTypes() const {
    return {QString::fromLatin1(kActionIDTableType)};
}

Qt::DropActions GmvAddActionListTreeModel::supportedDropActions() const {
    return Qt::CopyAction | Qt::LinkAction;
}

void GmvAddActionListTreeModel::Update(GSubjectT<GmtActionToolMessage>*, int32_t,
                                       const GmtActionToolMessage& message) {
    switch (message.mKind) {
    case GmtActionTool::kFavoriteAdded:
        OnFavoriteAdded(message.mID);
        break;
    case GmtActionTool::kFavoriteRemoved:
        OnFavoriteRemoved(message.mID);
        break;
    case GmtActionTool::kRecentAdded:
        OnActionUsed(message.mID);
        break;
    default:
        break;
    }
}

// Compares the model's old copy with the tool's current list: b is the row the id had, c the row
// it has now. An id missing from the copy is an insertion, one already there is a move.
void GmvAddActionListTreeModel::OnFavoriteAdded(int32_t id) {
    const QModelIndex folder = FolderIndex(GmtActionTool::kFavoriteActions);
    const GTable<int32_t>& now = mTool->GetFavorites();
    const int32_t b = mFavorites.IndexOf(id);
    const int32_t c = now.IndexOf(id);
    if (c < 0)
        return;
    if (b < 0) {
        // The copy is replaced between the two calls, so that rowCount() gives the old number
        // before the insertion and the new one after it.
        beginInsertRows(folder, c, c);
        mFavorites = now;
        endInsertRows();
        return;
    }
    // beginMoveRows wants the row before which the item lands, counted while the item is still in
    // its old place. Moving from row 1 to row 3 needs target 4, while moving up from 3 to 1 needs
    // just 1.
    const int32_t target = b < c ? c + 1 : c;
    // Holds only when b equals c. Qt refuses a move onto the same place, and endMoveRows must not
    // follow a refused move.
    if (b == target)
        return;
    beginMoveRows(folder, b, b, folder, target);
    mFavorites = now;
    endMoveRows();
}

void GmvAddActionListTreeModel::OnFavoriteRemoved(int32_t id) {
    // The row comes from the model's copy, which is what the view still shows; an id that is not
    // in it has no row to remove.
    const int32_t b = mFavorites.IndexOf(id);
    if (b < 0)
        return;
    beginRemoveRows(FolderIndex(GmtActionTool::kFavoriteActions), b, b);
    mFavorites = mTool->GetFavorites();
    endRemoveRows();
}

void GmvAddActionListTreeModel::CopyRecents() {
    mRecents.RemoveAll();
    mTool->CategoryActionIDs(GmtActionTool::kRecentActions, mRecents);
}

// Brings the recents in line with the tool after one action was used. An id already listed moves,
// and a new one is inserted, if need be after the entry it pushed out is removed. Anything that
// does not fit this pattern resets the model.
void GmvAddActionListTreeModel::OnActionUsed(int32_t id) {
    const QModelIndex folder = FolderIndex(GmtActionTool::kRecentActions);
    GTable<int32_t> now;
    mTool->CategoryActionIDs(GmtActionTool::kRecentActions, now);
    const int32_t b = mRecents.IndexOf(id);
    const int32_t c = now.IndexOf(id);
    if (c < 0)
        return;
    if (b < 0) {
        // Equal lengths with a new id mean that an old entry dropped out. With a copy of 5, 6, 7
        // and a current list of 9, 5, 6, row 2 (id 7) is removed first and 9 is then inserted at
        // row 0.
        if (mRecents.GetCount() == now.GetCount() && mRecents.GetCount() > 0) {
            for (int32_t i = 0; i < mRecents.GetCount(); ++i) {
                if (now.IndexOf(mRecents[i]) < 0) {
                    beginRemoveRows(folder, i, i);
                    mRecents.RemoveAt(i);
                    endRemoveRows();
                    break;
                }
            }
        }
        if (mRecents.GetCount() + 1 != now.GetCount()) {
            // The copy no longer differs by this one id: start the folder afresh.
            beginResetModel();
            CopyRecents();
            endResetModel();
            return;
        }
        beginInsertRows(folder, c, c);
        mRecents = now;
        endInsertRows();
        return;
    }
    // Same target rule as in OnFavoriteAdded: an action going from row 2 to row 0 has target 0.
    const int32_t target = b < c ? c + 1 : c;
    if (b == target)
        return;
    beginMoveRows(folder, b, b, folder, target);
    mRecents = now;
    endMoveRows();
}

GmvAddActionListListModel::GmvAddActionListListModel(std::shared_ptr<GmtActionTool> tool,
                                                     QObject* parent)
    : QAbstractItemModel(parent), mTool(std::move(tool)) {
    // The ids are read once and the model does not attach to the tool, so its rows stay the same
    // for its whole life.
    mTool->CategoryActionIDsUnique(GmtActionTool::kAllActions, mIDs);
}

GmvAddActionListListModel::~GmvAddActionListListModel() = default;

QModelIndex GmvAddActionListListModel::index(int row, int column, const QModelIndex& parent) const {
    if (parent.isValid() || column != 0 || row < 0 || row >= mIDs.GetCount())
        return QModelIndex();
    // Here the internal id is the plain visitor id, without a folder part, so VisitorOf and BitOf
    // must not be used on these indexes.
    return createIndex(row, 0, quintptr(uint32_t(mIDs[row])));
}

QModelIndex GmvAddActionListListModel::parent(const QModelIndex&) const {
    return QModelIndex();
}

int GmvAddActionListListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : mIDs.GetCount();
}

int GmvAddActionListListModel::columnCount(const QModelIndex&) const {
    return 1;
}

QVariant GmvAddActionListListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= mIDs.GetCount())
        return QVariant();
    const int32_t id = mIDs[index.row()];
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return ActionName(*mTool, id, mNameTexts);
    if (role == Qt::UserRole)
        return id;
    // The folder bit role ends here as well, and the proxy relies on its being invalid for the
    // flat list.
    return QVariant();
}

Qt::ItemFlags GmvAddActionListListModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled | Qt::ItemIsEnabled;
}

QStringList GmvAddActionListListModel::mimeTypes() const {
    return {QString::fromLatin1(kActionIDTableType)};
}

Qt::DropActions GmvAddActionListListModel::supportedDropActions() const {
    return Qt::CopyAction | Qt::LinkAction;
}

GmvAddActionListTreeFilter::GmvAddActionListTreeFilter(QObject* parent)
    : QSortFilterProxyModel(parent) {
    setSortLocaleAware(true);
    setSortCaseSensitivity(Qt::CaseInsensitive);
    setFilterCaseSensitivity(Qt::CaseInsensitive);
    setFilterKeyColumn(0);
}

GmvAddActionListTreeFilter::~GmvAddActionListTreeFilter() = default;

void GmvAddActionListTreeFilter::SetKindFlags(int32_t bits) {
    if (bits == mKindFlags)
        return;
    mKindFlags = bits;
    invalidateFilter();
}

// A kind of 0 is stored too, so an id that yields no action is tried once and not again at every
// filtering.
int32_t GmvAddActionListTreeFilter::KindOf(int32_t id) const {
    if (const int32_t* kind = mKinds.Find(id))
        return *kind;
    ++mKindLookups;
    const std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(id));
    const int32_t kind = visitor ? GOVisitorBase::KindFlag(*visitor) : 0;
    mKinds.Set(id, kind);
    return kind;
}

// Bits are matched by overlap: an action of kind 0x2 passes a filter of 0x3F but not one of 0x4.
bool GmvAddActionListTreeFilter::Accepts(int32_t id, bool inTopic) const {
    int32_t kind = KindOf(id);
    if (kind == 0) {
        if (inTopic)
            return false;
        kind = KindFlagOfActionID(id);
    }
    return (kind & mKindFlags) != 0;
}

bool GmvAddActionListTreeFilter::filterAcceptsRow(int sourceRow,
                                                  const QModelIndex& sourceParent) const {
    const QAbstractItemModel* source = sourceModel();
    if (source == nullptr)
        return false;
    const QModelIndex index = source->index(sourceRow, 0, sourceParent);
    if (!index.isValid())
        return false;
    const QVariant id = index.data(Qt::UserRole);
    if (id.isValid() && id.toInt() > 0) {
        // In the flat list the parent is invalid, the variant converts to 0, and the row is judged
        // as strictly as one in a topic.
        const int32_t folder = sourceParent.data(Qt::UserRole + 1).toInt();
        const bool inTopic =
            folder != GmtActionTool::kRecentActions && folder != GmtActionTool::kFavoriteActions;
        // The base class adds the test of the search text against column 0; an action must pass
        // both.
        return Accepts(id.toInt(), inTopic) &&
               QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
    }
    const QVariant bit = index.data(Qt::UserRole + 1);
    if (bit.isValid()) {
        const int32_t category = bit.toInt();
        // The top folders stay visible even when nothing in them passes.
        if (category == GmtActionTool::kAllActions || category == GmtActionTool::kRecentActions ||
            category == GmtActionTool::kFavoriteActions)
            return true;
        // One action of a wanted kind is enough to show the topic. The actions are asked directly
        // from the source, and only their kinds count here, not the search text.
        const int rows = source->rowCount(index);
        for (int row = 0; row < rows; ++row) {
            const int32_t action = source->index(row, 0, index).data(Qt::UserRole).toInt();
            if (action > 0 && Accepts(action, true))
                return true;
        }
        return false;
    }
    return true;
}

// Works on source indexes. Rows without a folder bit, as in the flat list, and actions within
// topics fall through to the base class's text order.
bool GmvAddActionListTreeFilter::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    if (left.isValid() && right.isValid()) {
        const QVariant leftBit = left.data(Qt::UserRole + 1);
        const QVariant rightBit = right.data(Qt::UserRole + 1);
        if (leftBit.isValid() && rightBit.isValid()) {
            const QModelIndex leftParent = left.parent();
            const QModelIndex rightParent = right.parent();
            // Two top folders compare by descending bit: 4 for "Favorites", 2 for "Recent", 1 for
            // "All", which puts them in that order.
            if (!leftParent.isValid() && !rightParent.isValid())
                return leftBit.toInt() > rightBit.toInt();
            const int32_t bit = leftBit.toInt();
            // Within these two folders the source row is the tool's own order, so names are not
            // compared.
            if (leftParent == rightParent &&
                (bit == GmtActionTool::kRecentActions || bit == GmtActionTool::kFavoriteActions))
                return left.row() < right.row();
        }
    }
    return QSortFilterProxyModel::lessThan(left, right);
}
