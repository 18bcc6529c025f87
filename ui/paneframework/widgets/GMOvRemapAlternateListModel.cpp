/*
 * Holds a list of heap-allocated colour entries and serves it to Qt views as a five-column table.
 * Views read through data and write through setData; both find the entry with RowOf and the
 * component with RemapAlternateComponent, while other code works by plain row number through
 * AddEntry, GetEntry and SetEntry. Components are stored as fractions and shown as percent, and
 * data and setData convert between the two. All methods share mRows, which owns its pointers:
 * adding, removing and sorting rows are announced through Qt's model signals so that attached
 * views and persistent indexes stay in step.
 */
#include "ui/paneframework/widgets/GMOvRemapAlternateListModel.h"

#include "core/text/GString.h"
#include "ui/GQUIStringConversion.h"
#include "visitors/services/GOVCMYKColorEntry.h"

#include <algorithm>
#include <cmath>

namespace {

// The column headers: "Name", "C", "M", "Y", "K".
constexpr int32_t kRemapAlternateHeaderTexts[5] = {494052, 494053, 494054, 494055, 494056};
// Column 0 is the name and 1 to 4 are the components; the header texts and RemapAlternateComponent
// must keep the same order.
constexpr int kRemapAlternateColumns = 5;

// Maps a column to the field behind it. Null for column 0 or an unknown column is how data and
// setData learn that the cell holds no component.
double* RemapAlternateComponent(GOVCMYKColorEntry& entry, int column) {
    switch (column) {
    case 1:
        return &entry.mCyan;
    case 2:
        return &entry.mMagenta;
    case 3:
        return &entry.mYellow;
    case 4:
        return &entry.mBlack;
    default:
        return nullptr;
    }
}

// The component as shown: percent rounded to two decimals.
double RemapAlternatePercent(double fraction) {
    // Adding 0.5 before floor rounds to the nearest hundredth: 0.12346 gives 1234.6, floor(1235.1)
    // is 1235, and the cell shows 12.35.
    return std::floor(fraction * 100.0 * 100.0 + 0.5) / 100.0;
}

// Both ends are valid. NaN fails the comparisons, so RemapAlternateTake leaves it out as well.
bool RemapAlternateInRange(double fraction) {
    return fraction >= 0.0 && fraction <= 1.0;
}

// A component of the stored colour takes the new value only when it differs and is a fraction.
void RemapAlternateTake(double& stored, double value) {
    if (value != stored && RemapAlternateInRange(value))
        stored = value;
}

} // namespace

GMOvRemapAlternateListModel::GMOvRemapAlternateListModel(QObject* parent)
    : QAbstractTableModel(parent) {}

GMOvRemapAlternateListModel::~GMOvRemapAlternateListModel() {
    for (int i = mRows.size() - 1; i >= 0; --i)
        delete mRows[i];
}

// Accepts any row number, negative or too large included; callers test the result for null.
GOVCMYKColorEntry* GMOvRemapAlternateListModel::RowAt(int row) const {
    return row >= 0 && row < mRows.size() ? mRows[row] : nullptr;
}

GOVCMYKColorEntry* GMOvRemapAlternateListModel::RowOf(const QModelIndex& index) const {
    return index.isValid() ? RowAt(index.row()) : nullptr;
}

int GMOvRemapAlternateListModel::rowCount(const QModelIndex& parent) const {
    // A table has no children below its cells.
    return parent.isValid() ? 0 : mRows.size();
}

int GMOvRemapAlternateListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kRemapAlternateColumns;
}

QVariant GMOvRemapAlternateListModel::data(const QModelIndex& index, int role) const {
    GOVCMYKColorEntry* row = RowOf(index);
    // Both roles give the same value, so an editor starts from the rounded percent and not from
    // the stored fraction.
    if (!row || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    if (index.column() == 0)
        return QStringFromGString(row->mName);
    if (double* component = RemapAlternateComponent(*row, index.column()))
        return RemapAlternatePercent(*component);
    return QVariant();
}

bool GMOvRemapAlternateListModel::setData(const QModelIndex& index, const QVariant& value,
                                          int role) {
    GOVCMYKColorEntry* row = RowOf(index);
    if (!row || role != Qt::EditRole)
        return false;
    if (index.column() == 0) {
        const GString name = GStringFromQString(value.toString(), false);
        if (!(name == row->mName))
            row->mName = name;
        emit dataChanged(index, index);
        return true;
    }
    double* component = RemapAlternateComponent(*row, index.column());
    if (!component)
        return false;
    // Text that is no number is refused before the entry is touched. An input of 12.5 is stored as
    // 0.125.
    bool converted = false;
    const double percent = value.toDouble(&converted);
    if (!converted)
        return false;
    RemapAlternateTake(*component, percent / 100.0);
    emit dataChanged(index, index);
    return true;
}

QVariant GMOvRemapAlternateListModel::headerData(int section, Qt::Orientation orientation,
                                                 int role) const {
    if (orientation != Qt::Horizontal)
        return QVariant();
    if (role == Qt::DisplayRole) {
        if (section >= 0 && section < kRemapAlternateColumns)
            return GetLocalizedQString(kRemapAlternateHeaderTexts[section]);
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft);
    return QVariant();
}

bool GMOvRemapAlternateListModel::removeRows(int row, int count, const QModelIndex& parent) {
    Q_UNUSED(parent);
    if (row < 0)
        return false;
    // With five rows, row 3 and count 2 give last = 4 and rows 4 and 3 go; count 3 gives last = 5
    // and is refused. Going downwards keeps the numbers of the rows still to be removed valid.
    const int last = row + count - 1;
    if (last >= mRows.size())
        return false;
    for (int i = last; i >= row; --i) {
        beginRemoveRows(QModelIndex(), i, i);
        GOVCMYKColorEntry* removed = mRows.takeAt(i);
        endRemoveRows();
        // Deleted only after endRemoveRows, when the views no longer count the row.
        delete removed;
    }
    return true;
}

Qt::ItemFlags GMOvRemapAlternateListModel::flags(const QModelIndex& index) const {
    // The root of the table is no cell: Qt's model protocol wants no flags for it.
    if (!index.isValid())
        return QAbstractTableModel::flags(index);
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

void GMOvRemapAlternateListModel::sort(int column, Qt::SortOrder order) {
    if (column != 0)
        return;
    // Emitted before the persistent indexes are listed, because views and selections may create
    // theirs in answer to this signal.
    emit layoutAboutToBeChanged();
    const QModelIndexList before = persistentIndexList();
    // Keeps the old order, since sorting detaches mRows from this shared copy. Only pointers move,
    // so each entry can be found again by its address.
    QVector<GOVCMYKColorEntry*> previous = mRows;
    if (order == Qt::AscendingOrder)
        std::sort(mRows.begin(), mRows.end(),
                  [](const GOVCMYKColorEntry* a, const GOVCMYKColorEntry* b) {
                      return a->mName < b->mName;
                  });
    else
        std::sort(mRows.begin(), mRows.end(),
                  [](const GOVCMYKColorEntry* a, const GOVCMYKColorEntry* b) {
                      return b->mName < a->mName;
                  });
    // Persistent indexes follow their rows.
    for (const QModelIndex& index : before) {
        // With "B" in row 0 and "A" in row 1, an index on row 0 finds "B" in the old order, then
        // at position 1 in the sorted one, and moves there.
        const int moved = mRows.indexOf(previous.value(index.row()));
        changePersistentIndex(index,
                              moved >= 0 ? createIndex(moved, index.column()) : QModelIndex());
    }
    emit layoutChanged();
}

void GMOvRemapAlternateListModel::AddEntry(const GOVCMYKColorEntry& colour) {
    const int row = mRows.size();
    // The new row's number is the old size; the append has to lie between the begin and end calls.
    beginInsertRows(QModelIndex(), row, row);
    mRows.append(new GOVCMYKColorEntry(colour));
    endInsertRows();
}

void GMOvRemapAlternateListModel::RemoveAll() {
    // For an empty table the last row works out as -1, so the loop in removeRows does not run and
    // nothing is announced.
    removeRows(0, mRows.size(), QModelIndex());
}

void GMOvRemapAlternateListModel::GetEntry(int index, GOVCMYKColorEntry& out) const {
    if (GOVCMYKColorEntry* row = RowAt(index))
        out = *row;
}

void GMOvRemapAlternateListModel::SetEntry(int index, const GOVCMYKColorEntry& colour) {
    GOVCMYKColorEntry* row = RowAt(index);
    if (!row)
        return;
    if (!(colour.mName == row->mName))
        row->mName = colour.mName;
    // Each component is judged alone: with cyan 0.2 and magenta 1.4, the cyan is taken and the old
    // magenta stays.
    RemapAlternateTake(row->mCyan, colour.mCyan);
    RemapAlternateTake(row->mMagenta, colour.mMagenta);
    RemapAlternateTake(row->mYellow, colour.mYellow);
    RemapAlternateTake(row->mBlack, colour.mBlack);
}
