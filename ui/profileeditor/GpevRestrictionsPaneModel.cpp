/*
 * Shows the restrictions tool's entries as a two-column Qt table. The only state kept here is
 * mIds, the list of restriction ids whose order is the row order; names and flags are read from
 * the tool whenever a view asks for them. An edit goes from setData to the tool and reaches the
 * views again through Update, which turns the tool's notifications into Qt's change signals. Once
 * a view is attached, mIds may change only between the matching begin and end calls.
 */
#include "ui/profileeditor/GpevRestrictionsPaneModel.h"

#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "ui/GQUIMessageText.h"
#include "ui/GQUIStringConversion.h"

namespace {

constexpr int kGpevRestrictionsPaneModelNameColumn = 0;
constexpr int kGpevRestrictionsPaneModelReuseColumn = 1;

} // namespace

GpevRestrictionsPaneModel::GpevRestrictionsPaneModel(GpetRestrictionsTool& tool, QObject* parent)
    : QAbstractTableModel(parent), mTool(tool) {
    // The ids are read before attaching, because Update compares the tool's list with mIds and
    // needs it filled.
    ReadIds(mIds);
    mTool.Attach(this, 0);
}

GpevRestrictionsPaneModel::~GpevRestrictionsPaneModel() {
    mTool.Detach(this);
}

void GpevRestrictionsPaneModel::ReadIds(GTable<int32_t>& out) const {
    mTool.GetAllIds(out);
    // Runs backwards because RemoveAt moves the later entries down; a forward loop would skip the
    // entry after a removed one.
    for (int32_t i = out.GetCount() - 1; i >= 0; --i) {
        if (out[i] == GpetRestrictionsTool::kNotRestricted)
            out.RemoveAt(i);
    }
}

int GpevRestrictionsPaneModel::RowOf(const GTable<int32_t>& ids, int32_t id) const {
    for (int32_t i = 0; i < ids.GetCount(); ++i) {
        if (ids[i] == id)
            return int(i);
    }
    return -1;
}

// Cells have no children: a view that asked a cell would otherwise find the whole table again.
int GpevRestrictionsPaneModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(mIds.GetCount());
}

int GpevRestrictionsPaneModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

QModelIndex GpevRestrictionsPaneModel::index(int row, int column, const QModelIndex& parent) const {
    // hasIndex refuses negative positions, columns above 1 and a valid parent, for which the
    // counts are 0.
    if (!hasIndex(row, column, parent) || row >= mIds.GetCount())
        return QModelIndex();
    // The cast through uint32_t keeps a negative id from being sign-extended: -1 is stored as
    // 0xFFFFFFFF, and RestrictionIdOf casts it back to -1.
    return createIndex(row, column, quintptr(uint32_t(mIds[row])));
}

// Turns a GException from the tool into false and an empty name, so that it does not travel up
// through the view that asked for the cell.
bool GpevRestrictionsPaneModel::ReadName(int32_t id, QString& out) const {
    try {
        out = QStringFromGString(mTool.GetName(id));
        return true;
    } catch (const GException&) {
        out.clear();
        return false;
    }
}

QVariant GpevRestrictionsPaneModel::data(const QModelIndex& index, int role) const {
    int32_t id = 0;
    if (!RestrictionIdOf(index, id))
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() == kGpevRestrictionsPaneModelNameColumn) {
            QString name;
            // A name that cannot be read and an empty one look the same to the user: both show the
            // untitled text. The tooltip is left out in these two cases.
            if (!ReadName(id, name) || name.isEmpty())
                return GetLocalizedQString(kUntitledText);
            return name;
        }
        return QVariant();
    case Qt::EditRole:
        // The flag is given out under EditRole alone; under DisplayRole column 1 stays empty.
        if (index.column() == kGpevRestrictionsPaneModelReuseColumn) {
            try {
                return mTool.GetReuseSelection(id);
            } catch (const GException&) {
                return false;
            }
        }
        return QVariant();
    case Qt::ToolTipRole:
        if (index.column() == kGpevRestrictionsPaneModelNameColumn) {
            QString name;
            if (ReadName(id, name) && !name.isEmpty())
                return WrapMessageText(name);
        }
        return QVariant();
    case Qt::UserRole:
        return int(id);
    default:
        return QVariant();
    }
}

bool GpevRestrictionsPaneModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    int32_t id = 0;
    // RestrictionIdOf comes last because it fills id, which is used only when all three tests
    // pass.
    if (role != Qt::EditRole || index.column() != kGpevRestrictionsPaneModelReuseColumn || !RestrictionIdOf(index, id))
        return false;
    try {
        // No dataChanged is emitted here: Update does that when the tool reports
        // kReuseSelectionChanged, so an edit from elsewhere takes the same path.
        mTool.SetReuseSelection(id, value.toBool());
    } catch (const GException&) {
        return false;
    }
    return true;
}

Qt::ItemFlags GpevRestrictionsPaneModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags result = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == kGpevRestrictionsPaneModelReuseColumn)
        result |= Qt::ItemIsEditable;
    return result;
}

QVariant GpevRestrictionsPaneModel::headerData(int section, Qt::Orientation orientation,
                                               int role) const {
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole) {
        if (section == kGpevRestrictionsPaneModelNameColumn)
            return GetLocalizedQString(kRestrictionHeaderText);
        if (section == kGpevRestrictionsPaneModelReuseColumn)
            return GetLocalizedQString(kReuseHeaderText);
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (role == Qt::ToolTipRole) {
        if (section == kGpevRestrictionsPaneModelReuseColumn)
            return GetLocalizedQStringWrapped(kReuseHeaderTip);
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    return QVariant();
}

bool GpevRestrictionsPaneModel::RestrictionIdOf(const QModelIndex& index, int32_t& id) const {
    // An index of another model, such as a proxy, may carry an internal id that means something
    // else, so it is refused before the id is read.
    if (!index.isValid() || index.model() != this)
        return false;
    id = int32_t(uint32_t(index.internalId()));
    return true;
}

// Gives an invalid index for an id that is not in the table, so callers must test isValid before
// using it.
QModelIndex GpevRestrictionsPaneModel::IndexOfRestriction(int32_t id, int column) const {
    const int row = RowOf(mIds, id);
    return row < 0 ? QModelIndex() : index(row, column);
}

void GpevRestrictionsPaneModel::Update(GSubjectT<GpetRestrictionsToolNotification>*, int32_t,
                                       const GpetRestrictionsToolNotification& notification) {
    switch (notification.mKind) {
    case GpetRestrictionsTool::kNameChanged:
    case GpetRestrictionsTool::kActionListChanged: {
        const QModelIndex cell = IndexOfRestriction(notification.mFirstID, kGpevRestrictionsPaneModelNameColumn);
        if (cell.isValid())
            emit dataChanged(cell, cell, {Qt::DisplayRole});
        break;
    }
    case GpetRestrictionsTool::kReuseSelectionChanged: {
        const QModelIndex cell = IndexOfRestriction(notification.mFirstID, kGpevRestrictionsPaneModelReuseColumn);
        if (cell.isValid())
            emit dataChanged(cell, cell, {Qt::DisplayRole, Qt::EditRole});
        break;
    }
    case GpetRestrictionsTool::kAdded: {
        // The new list goes into a local table first, since beginInsertRows must be told the row
        // while mIds still has the old count. With mIds at 5, 9 and the tool now listing 5, 7, 9,
        // the row is 1 and the counts are 3 and 2 + 1, so one row is inserted.
        GTable<int32_t> ids;
        ReadIds(ids);
        const int row = RowOf(ids, notification.mFirstID);
        // A row the tool does not list, or one already shown, would break the view's count.
        if (row < 0 || ids.GetCount() != mIds.GetCount() + 1) {
            beginResetModel();
            mIds = ids;
            endResetModel();
            break;
        }
        beginInsertRows(QModelIndex(), row, row);
        mIds = ids;
        endInsertRows();
        break;
    }
    case GpetRestrictionsTool::kRemoved: {
        // The row is looked up in mIds, which still holds the removed id. The tool must have
        // dropped that one id before it notifies, because ReadIds has to come back exactly one row
        // shorter. An id not shown here changes nothing.
        const int row = RowOf(mIds, notification.mFirstID);
        if (row < 0)
            break;
        beginRemoveRows(QModelIndex(), row, row);
        ReadIds(mIds);
        endRemoveRows();
        break;
    }
    default:
        break;
    }
}
