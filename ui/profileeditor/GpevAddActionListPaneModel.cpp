/*
 * Keeps the rows of an action-list table in three parallel tables (names, variables, on/off flags)
 * and serves them to a Qt view. Edits from the view come in through setData, while the owner uses
 * the setters and row methods; both report a change with dataChanged or the matching begin/end row
 * calls. One index addresses all three tables, so whatever adds, removes or moves a row has to
 * touch each of them between the same begin and end calls. The row count is taken from the names.
 */
#include "ui/profileeditor/GpevAddActionListPaneModel.h"

#include "ui/GQUIStringConversion.h"

#include <utility>

namespace {

constexpr int kSwitchColumn = 0;
constexpr int kGpevAddActionListPaneModelNameColumn = 1;

template <typename T>
void SwapEntries(GTable<T>& table, int32_t first, int32_t second) {
    std::swap(table[first], table[second]);
}

} // namespace

GpevAddActionListPaneModel::GpevAddActionListPaneModel(QObject* parent)
    : QAbstractTableModel(parent) {}

GpevAddActionListPaneModel::~GpevAddActionListPaneModel() = default;

// Cells have no children: a view that asked a cell would otherwise find the whole table again.
int GpevAddActionListPaneModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(mNames.GetCount());
}

int GpevAddActionListPaneModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

// An index outside the table reads as an untitled, enabled row without a variable, so no table is
// accessed with a bad index.
QVariant GpevAddActionListPaneModel::data(const QModelIndex& index, int role) const {
    const bool inside = index.isValid() && IsRow(index.row());
    const GString name = inside ? mNames[index.row()] : GString();
    const GString variable = inside ? mVariables[index.row()] : GString();
    const bool enabled = inside ? mEnabled[index.row()] : true;
    if (role == Qt::DisplayRole && index.column() == kGpevAddActionListPaneModelNameColumn)
        return name.IsEmpty() ? GetLocalizedQString(kUntitledText) : QStringFromGString(name);
    // The switch cell answers with one of two types, and setData tells them apart again: the
    // variable's text in variable mode when the row has one, otherwise a bool. A row without a
    // variable therefore still shows its plain switch in variable mode.
    if (role == Qt::EditRole && index.column() == kSwitchColumn) {
        if (mVariableMode && !variable.IsEmpty())
            return QStringFromGString(variable);
        return enabled;
    }
    return QVariant();
}

// The type of the value decides what is stored: a bool sets the switch directly, and anything else
// is taken as the text of a variable. False means nothing was changed, and no signal goes out.
bool GpevAddActionListPaneModel::setData(const QModelIndex& index, const QVariant& value,
                                         int role) {
    if (role != Qt::EditRole || !index.isValid() || index.column() != kSwitchColumn ||
        !IsRow(index.row()))
        return false;
    const int32_t row = index.row();
    if (value.type() == QVariant::Bool) {
        const bool on = value.toBool();
        // The same flag still counts as a change while a variable is set, because the direct
        // switch replaces it. With a variable and the flag true, setting true clears the variable
        // and signals; setting true once more returns false.
        if (mVariables[row].IsEmpty() && mEnabled[row] == on)
            return false;
        mEnabled[row] = on;
        mVariables[row] = GString();
    } else {
        const GString variable = GStringFromQString(value.toString(), false);
        if (variable == mVariables[row])
            return false;
        // The flag keeps its last value beside the variable, so emptying the text brings that
        // value back into the cell.
        mVariables[row] = variable;
    }
    // An empty role list tells views that any role of the cell may have changed.
    emit dataChanged(index, index, {});
    return true;
}

QVariant GpevAddActionListPaneModel::headerData(int section, Qt::Orientation orientation,
                                                int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        if (section == kSwitchColumn)
            return GetLocalizedQString(kOnOffHeaderText);
        if (section == kGpevAddActionListPaneModelNameColumn)
            return GetLocalizedQString(kNameHeaderText);
    }
    // Row headers and other roles get Qt's default, which numbers the rows from 1.
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags GpevAddActionListPaneModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags result = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == kSwitchColumn)
        result |= Qt::ItemIsEditable;
    return result;
}

bool GpevAddActionListPaneModel::removeRows(int row, int count, const QModelIndex&) {
    // The sum is made in 64 bits so that a large row plus count cannot wrap around and pass the
    // test. With 5 rows, row 3 and count 2 give 4 and pass; count 3 gives 5 and is refused before
    // anything is removed.
    if (row < 0 || count < 0 || int64_t(row) + count - 1 >= int64_t(mNames.GetCount()))
        return false;
    // Going from the last row down keeps the indexes of the rows still to be removed valid. Each
    // row is announced on its own, so the tables and the announced row count agree after every
    // step.
    for (int32_t r = row + count - 1; r >= row; --r) {
        beginRemoveRows(QModelIndex(), r, r);
        mNames.RemoveAt(r);
        mVariables.RemoveAt(r);
        mEnabled.RemoveAt(r);
        endRemoveRows();
    }
    return true;
}

void GpevAddActionListPaneModel::AppendRow(const GString& name, bool enabled,
                                           const GString& variable) {
    const int row = int(mNames.GetCount());
    beginInsertRows(QModelIndex(), row, row);
    mNames.Append(name);
    mVariables.Append(variable);
    mEnabled.Append(enabled);
    endInsertRows();
}

void GpevAddActionListPaneModel::Clear() {
    // An empty table has no last row: the range announced below would run from 0 to -1, which Qt
    // does not accept.
    if (mNames.GetCount() == 0)
        return;
    beginRemoveRows(QModelIndex(), 0, int(mNames.GetCount()) - 1);
    mNames.RemoveAll();
    mVariables.RemoveAll();
    mEnabled.RemoveAll();
    endRemoveRows();
}

void GpevAddActionListPaneModel::SetName(int32_t row, const GString& name) {
    if (!IsRow(row) || mNames[row] == name)
        return;
    mNames[row] = name;
    const QModelIndex cell = index(row, kGpevAddActionListPaneModelNameColumn);
    emit dataChanged(cell, cell, {});
}

void GpevAddActionListPaneModel::SetVariable(int32_t row, const GString& variable) {
    if (!IsRow(row) || mVariables[row] == variable)
        return;
    mVariables[row] = variable;
    const QModelIndex cell = index(row, kSwitchColumn);
    emit dataChanged(cell, cell, {});
}

GString GpevAddActionListPaneModel::GetVariable(int32_t row) const {
    return IsRow(row) ? mVariables[row] : GString();
}

GString GpevAddActionListPaneModel::GetVariableAt(const QModelIndex& index) const {
    return index.isValid() ? GetVariable(index.row()) : GString();
}

void GpevAddActionListPaneModel::GetNamesAndFlags(GTable<GString>& names,
                                                  GTable<bool>& flags) const {
    names = mNames;
    flags = mEnabled;
}

// Changes how the switch cells are shown, not what is stored: the variables stay in their table
// while the mode is off. Just the switch column is reported, since names look the same in both
// modes.
void GpevAddActionListPaneModel::SetVariableMode(bool on) {
    if (mVariableMode == on)
        return;
    mVariableMode = on;
    if (mNames.GetCount() > 0)
        emit dataChanged(index(0, kSwitchColumn), index(int(mNames.GetCount()) - 1, kSwitchColumn),
                         {});
}

void GpevAddActionListPaneModel::SwapWithPrevious(int32_t row) {
    if (!IsRow(row) || row == 0)
        return;
    // Qt names the row before which the moved row lands, so moving row 2 up passes 1. The
    // announcement lets views carry selection and current row along with the moved row.
    if (!beginMoveRows(QModelIndex(), row, row, QModelIndex(), row - 1))
        return;
    SwapRows(row, row - 1);
    endMoveRows();
}

void GpevAddActionListPaneModel::SwapWithNext(int32_t row) {
    if (!IsRow(row) || !IsRow(row + 1))
        return;
    // The destination is counted before the move, hence row + 2: to swap rows 1 and 2, row 1 is
    // placed before row 3. Passing row + 1 would mean the row's own place, and beginMoveRows
    // refuses that.
    if (!beginMoveRows(QModelIndex(), row, row, QModelIndex(), row + 2))
        return;
    SwapRows(row, row + 1);
    endMoveRows();
}

// Emits nothing itself, so callers must wrap it in beginMoveRows and endMoveRows.
void GpevAddActionListPaneModel::SwapRows(int32_t first, int32_t second) {
    SwapEntries(mNames, first, second);
    SwapEntries(mVariables, first, second);
    SwapEntries(mEnabled, first, second);
}
