/*
 * Shows a list of value and name entries in a two-column tree and lets the user type, remove and
 * drag them. The model owns the list and reports one row more than it has entries; that last row
 * is where a new entry is typed. Edits run from the delegate's editor through setData into the
 * list, and drags pass as a payload through mimeData and dropMimeData. Editors carry the row and
 * column they edit, so delegate and view can find the cell while an editor closes. Model and
 * delegate hold separate copies of the result type, which the pane's SetResultType keeps equal.
 */
#include "ui/variableviews/GvvPredefinedResultsPane.h"

#include "core/localization/GLengthUnits.h"
#include "core/text/GString.h"
#include "ui/GQUISpinBoxes.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIValidators.h"

#include <QApplication>
#include <QBrush>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QPoint>
#include <QStyleOption>

#include <algorithm>
#include <vector>

namespace {

constexpr int32_t kValueHeader = 4400064;
constexpr int32_t kNameHeader = 4400065;
constexpr int32_t kSameAsValueText = 4400066;
constexpr int32_t kAddValueText = 4400067;
constexpr int32_t kSeparatorText = 4400068;
// The two result types that get special treatment here. Model and delegate both start with type 2,
// which matches neither, so until SetResultType is called the cells are shown and edited as plain
// text.
constexpr int32_t kNumber = 0;
constexpr int32_t kLength = 1;
const char* const kEditorIndexProperty = "TOLK:Ostrivo_GvvPredefinedResultsPane_EditorIndex";

// Tests the text form and not the kind, so a String value without characters is empty too.
bool IsEmptyValue(const GvValue& value) {
    return value.ToString().IsEmpty();
}

// A widget of another class gives a null string, which the delegate's eventFilter takes as empty.
QString EditorText(const QWidget* editor) {
    if (const auto* line = qobject_cast<const QLineEdit*>(editor))
        return line->text();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(editor))
        return spin->text();
    return QString();
}

// The item rows among the indexes: valid, top level, below the placeholder, each once, ascending.
std::vector<int> ItemRows(const QModelIndexList& indexes, int itemCount) {
    std::vector<int> rows;
    for (const QModelIndex& index : indexes) {
        if (index.isValid() && !index.parent().isValid() && index.row() >= 0 &&
            index.row() < itemCount)
            rows.push_back(index.row());
    }
    // Sorting has to come first because std::unique drops equal neighbours only. A selected row
    // arrives once per column: with 3 items, the rows 2, 2, 0 and 3 of the indexes become 0 and 2,
    // row 3 being the placeholder.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

} // namespace

// --- Model -----------------------------------------------------------------------------------

GvvPredefinedResultsPane::Model::Model(QObject* parent)
    : QAbstractItemModel(parent), mPlaceholderFont(QListView().font()),
      mSpinBox(new GQUIUnitSpinBox()) {
    mPlaceholderFont.setItalic(true);
}

// Defined here and not in the header, where GQUIUnitSpinBox is merely declared: the unique_ptr
// member needs the complete class to delete the spin box.
GvvPredefinedResultsPane::Model::~Model() = default;

QModelIndex GvvPredefinedResultsPane::Model::index(int row, int column,
                                                   const QModelIndex& parent) const {
    // A row equal to the item count is let through, since that is the placeholder: with 3 items
    // the valid rows are 0 to 3. Code that goes on to read mItems must rule that row out first.
    if (parent.isValid() || row < 0 || row > mItems.GetCount() || column < 0 || column > 1)
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex GvvPredefinedResultsPane::Model::parent(const QModelIndex&) const {
    return QModelIndex();
}

int GvvPredefinedResultsPane::Model::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : mItems.GetCount() + 1;
}

int GvvPredefinedResultsPane::Model::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

bool GvvPredefinedResultsPane::Model::IsPlaceholderCell(const QModelIndex& index) const {
    if (index.row() >= mItems.GetCount())
        return true;
    if (index.column() == 0)
        return false;
    const GvvPredefinedResult& item = mItems[index.row()];
    // A name cell without a name of its own shows a hint, either because the label is empty or
    // because the entry has no value. Such cells get the italic grey look and give no text for
    // editing.
    return item.GetLabel().IsEmpty() || IsEmptyValue(item.GetValue());
}

QString GvvPredefinedResultsPane::Model::ValueText(const GvValue& value) const {
    return QStringFromGString(value.ToString());
}

QVariant GvvPredefinedResultsPane::Model::data(const QModelIndex& index, int role) const {
    const int n = mItems.GetCount();
    if (!index.isValid() || index.parent().isValid() || index.row() < 0 || index.row() > n ||
        index.column() < 0 || index.column() > 1)
        return QVariant();
    const bool placeholder = IsPlaceholderCell(index);
    switch (role) {
    case Qt::FontRole:
        return placeholder ? QVariant(mPlaceholderFont) : QVariant();
    case Qt::ForegroundRole:
        return placeholder ? QVariant(QBrush(Qt::lightGray)) : QVariant();
    case Qt::EditRole:
        // Hint texts must not reach an editor, or committing it unchanged would store the hint as
        // the entry's name.
        if (placeholder)
            return QVariant();
        if (index.column() == 0)
            return ValueText(mItems[index.row()].GetValue());
        return QStringFromGString(mItems[index.row()].GetLabel());
    case Qt::DisplayRole:
        break;
    default:
        return QVariant();
    }
    if (index.column() == 1) {
        if (index.row() == n)
            return QVariant();
        const GvvPredefinedResult& item = mItems[index.row()];
        // The value is tested before the label, so an entry without a value reads as a separator
        // whatever its label holds.
        if (IsEmptyValue(item.GetValue()))
            return GetLocalizedQString(kSeparatorText);
        if (item.GetLabel().IsEmpty())
            return GetLocalizedQString(kSameAsValueText);
        return QStringFromGString(item.GetLabel());
    }
    if (index.row() == n)
        return GetLocalizedQString(kAddValueText);
    const GvValue& value = mItems[index.row()].GetValue();
    // The spin box is never shown here; it turns the number into text the way the length editor
    // does. It is one shared object, so the value has to be set right before the text is read.
    // Empty values skip this, as they would otherwise appear as a length.
    if (mResultType == kLength && !IsEmptyValue(value)) {
        // Lengths are kept in points but shown in the user's unit.
        mSpinBox->setValue(value.ToNumberOrDefault());
        return mSpinBox->text();
    }
    return ValueText(value);
}

bool GvvPredefinedResultsPane::Model::setData(const QModelIndex& index, const QVariant& value,
                                              int role) {
    const int n = mItems.GetCount();
    if (role != Qt::EditRole || !index.isValid() || index.parent().isValid() || index.row() < 0 ||
        index.row() > n || index.column() < 0 || index.column() > 1)
        return false;
    const int row = index.row();
    const bool onPlaceholder = row == n;
    // With 3 items the user edits row 3. Row 4 is announced as the inserted one, and the appended
    // entry takes over row 3. Announcing row 3 instead would make the view shift the open editor
    // and the current cell down to row 4.
    if (onPlaceholder) {
        // The edited row becomes the new item and a new placeholder follows it, so an open
        // editor and the current cell stay on the item.
        beginInsertRows(QModelIndex(), n + 1, n + 1);
        mItems.Append(GvvPredefinedResult());
    }
    GvvPredefinedResult& item = mItems[row];
    const GvValue given = GvVariantFromQVariant(value);
    if (index.column() == 1) {
        item.SetLabel(TrimTextValue(given).ToString());
    } else {
        item.SetValue(given);
        // Clearing the value of an existing entry also clears its name. The name cell of an entry
        // without a value shows the separator text and cannot be edited, so an old name would stay
        // behind out of reach.
        if (!onPlaceholder && value.toString().isEmpty())
            item.SetLabel(GString());
    }
    // Ended only after the entry is filled, so whoever reacts to rowsInserted and reads the list
    // finds the typed value in it.
    if (onPlaceholder)
        endInsertRows();
    // For a newly typed entry this follows rowsInserted, so the pane emits PredefinedChanged twice
    // for that one edit.
    emit dataChanged(index, index, QVector<int>());
    return true;
}

QVariant GvvPredefinedResultsPane::Model::headerData(int section, Qt::Orientation orientation,
                                                     int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        if (section == 0)
            return GetLocalizedQString(kValueHeader);
        if (section == 1)
            return GetLocalizedQString(kNameHeader);
    }
    return QAbstractItemModel::headerData(section, orientation, role);
}

QStringList GvvPredefinedResultsPane::Model::mimeTypes() const {
    return QStringList(QString::fromLatin1(kGvvPredefinedMimeType));
}

QMimeData* GvvPredefinedResultsPane::Model::mimeData(const QModelIndexList& indexes) const {
    GvvPredefinedList items;
    // ItemRows puts the rows in list order, so the payload keeps that order however the user built
    // up the selection, and the placeholder is left out.
    for (int row : ItemRows(indexes, mItems.GetCount()))
        items.Append(mItems[row]);
    auto* data = new QMimeData();
    data->setData(QString::fromLatin1(kGvvPredefinedMimeType), WritePredefinedPayload(items));
    return data;
}

bool GvvPredefinedResultsPane::Model::dropMimeData(const QMimeData* data, Qt::DropAction action,
                                                   int row, int, const QModelIndex& parent) {
    if (action == Qt::IgnoreAction)
        return true;
    const QString type = QString::fromLatin1(kGvvPredefinedMimeType);
    if (!data || !data->hasFormat(type))
        return false;
    GvvPredefinedList items;
    // The payload is read into a local list before anything is announced, so a payload that is
    // refused leaves the model unchanged.
    if (!ReadPredefinedPayload(data->data(type), items))
        return false;
    const int n = mItems.GetCount();
    // Qt passes row -1 for a drop that is not between rows: on a cell the entries go in before
    // that cell's row, on empty space they go to the end. The limit to n keeps them above the
    // placeholder: with 3 items, a drop below the placeholder asks for row 4 and gets 3.
    int position = row >= 0 ? row : (parent.isValid() ? parent.row() : n);
    position = std::min(position, n);
    const int k = items.GetCount();
    // An empty payload has to skip this, because the announced last row, position + k - 1, would
    // lie before the first.
    if (k > 0) {
        beginInsertRows(QModelIndex(), position, position + k - 1);
        for (int i = 0; i < k; ++i)
            mItems.InsertAt(position + i, items[i]);
        endInsertRows();
    }
    return true;
}

Qt::DropActions GvvPredefinedResultsPane::Model::supportedDropActions() const {
    return Qt::CopyAction | Qt::MoveAction;
}

// The view calls this after a drag that ended as a move, to take the dragged rows away. Rows out
// of range and the placeholder are dropped by ItemRows and do not make the call fail.
bool GvvPredefinedResultsPane::Model::removeRows(int row, int count, const QModelIndex& parent) {
    QModelIndexList indexes;
    for (int r = row; r < row + count; ++r)
        indexes.append(index(r, 0, parent));
    RemoveRowsOf(indexes);
    return true;
}

bool GvvPredefinedResultsPane::Model::RemoveRowsOf(const QModelIndexList& indexes) {
    const std::vector<int> rows = ItemRows(indexes, mItems.GetCount());
    // Going from the highest row down keeps the remaining row numbers right: removing 1 before 3
    // would turn row 3 into row 2. Each row is announced by itself, so PredefinedChanged is
    // emitted once per removed row.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        beginRemoveRows(QModelIndex(), *it, *it);
        mItems.RemoveAt(*it);
        endRemoveRows();
    }
    return !rows.empty();
}

Qt::ItemFlags GvvPredefinedResultsPane::Model::flags(const QModelIndex& index) const {
    // The invalid index stands for the root. Since it alone accepts drops, the view places dropped
    // entries between rows and does not offer a cell as the target.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    Qt::ItemFlags flags = Qt::ItemIsEnabled;
    const bool itemRow = index.row() < mItems.GetCount();
    if (itemRow)
        flags |= Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    // The value column can be edited in the placeholder row too, which is how new entries begin. A
    // name can be typed only once its entry has a value.
    if (index.column() == 0)
        flags |= Qt::ItemIsEditable;
    else if (itemRow && !IsEmptyValue(mItems[index.row()].GetValue()))
        flags |= Qt::ItemIsEditable;
    return flags;
}

void GvvPredefinedResultsPane::Model::SetItems(const GvvPredefinedList& items) {
    GvvPredefinedList converted = items;
    ConvertPredefinedResults(converted, mResultType);
    bool same = converted.GetCount() == mItems.GetCount();
    for (int32_t i = 0; same && i < converted.GetCount(); ++i)
        same = converted[i].GetValue() == mItems[i].GetValue() &&
               converted[i].GetLabel() == mItems[i].GetLabel();
    // A reset costs the view its selection, current cell and open editors, so a list that already
    // matches leaves the model alone.
    if (same)
        return;
    beginResetModel();
    mItems = converted;
    endResetModel();
}

// --- Delegate --------------------------------------------------------------------------------

GvvPredefinedResultsPane::Delegate::Delegate(QTreeView* view)
    : QStyledItemDelegate(view), mView(view) {}

bool GvvPredefinedResultsPane::Delegate::eventFilter(QObject* object, QEvent* event) {
    auto* editor = qobject_cast<QWidget*>(object);
    // Handled before the base class, which would commit the editor when focus leaves it. On the
    // last row a commit appends an entry even for an empty text, because setData does not look at
    // the value before appending. With 3 items rowCount() is 4, so row 3 is the one caught here.
    if (editor && event->type() == QEvent::FocusOut && EditorText(editor).isEmpty()) {
        const QModelIndex cell = GetEditorIndex(editor, mView->model());
        // Leaving the "add value" row empty adds nothing.
        if (cell.isValid() && cell.row() + 1 == mView->model()->rowCount()) {
            emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
            return true;
        }
    }
    if (editor && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Commits and closes at once instead of leaving the key to the editor. commitData must
        // come first, as the view can no longer read an editor it has closed. Unlike losing focus,
        // the key also commits an empty text.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

QWidget* GvvPredefinedResultsPane::Delegate::createEditor(QWidget* parent,
                                                          const QStyleOptionViewItem&,
                                                          const QModelIndex& index) const {
    QWidget* editor = nullptr;
    if (mResultType == kLength && index.column() == 0) {
        editor = new GQUIUnitSpinBox(parent);
    } else {
        auto* line = new QLineEdit(parent);
        // The number check applies to the value column; names take free text. The line edit is the
        // validator's parent and deletes it.
        if (mResultType == kNumber && index.column() == 0)
            line->setValidator(new GQUIDoubleValidator(line));
        editor = line;
    }
    // Stored at creation because eventFilter and the view's closeEditor know just the widget and
    // read the cell back from it.
    SetEditorIndex(editor, index);
    return editor;
}

void GvvPredefinedResultsPane::Delegate::setEditorData(QWidget* editor,
                                                       const QModelIndex& index) const {
    const QVariant data = index.model()->data(index, Qt::EditRole);
    if (auto* spin = qobject_cast<GQUIUnitSpinBox*>(editor)) {
        // The data is empty for the placeholder and for entries without a value. The spin box is
        // then cleared so that its text is empty, which setModelData turns back into an empty
        // value; a number left in it would be stored.
        if (!data.toString().isEmpty())
            spin->setValue(data.toDouble());
        else
            spin->clear();
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setText(data.toString());
    }
    SetEditorIndex(editor, index);
}

void GvvPredefinedResultsPane::Delegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                                      const QModelIndex& index) const {
    // Stays invalid when the editor is empty. setData then clears the value, or for the name
    // column the label, so that the name cell goes back to its hint.
    QVariant value;
    if (auto* spin = qobject_cast<GQUIUnitSpinBox*>(editor)) {
        QString text = spin->text();
        if (!text.isEmpty()) {
            int position = 0;
            // Text that is not acceptable gets one chance to be repaired by fixup, which changes
            // it in place. If that fails nothing is written and the entry keeps its old value.
            if (spin->validate(text, position) != QValidator::Acceptable) {
                spin->fixup(text);
                if (spin->validate(text, position) != QValidator::Acceptable)
                    return;
            }
            value = QVariant(double(spin->valueFromText(text)));
        }
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        const QString text = line->text();
        if (!text.isEmpty()) {
            if (mResultType == kNumber && index.column() == 0)
                value = QVariant(text.toDouble());
            else
                value = QVariant(text);
        }
    }
    model->setData(index, value, Qt::EditRole);
}

void GvvPredefinedResultsPane::Delegate::updateEditorGeometry(QWidget* editor,
                                                              const QStyleOptionViewItem& option,
                                                              const QModelIndex&) const {
    QRect rect = option.rect;
    const int hinted = editor->sizeHint().height();
    // A row lower than the editor needs would cut it off, so the editor grows evenly over the rows
    // above and below. For a row of 18 and a hint of 24 the height becomes 24 and the top moves up
    // by 3.
    if (rect.height() < hinted) {
        const int difference = hinted - rect.height();
        rect.setHeight(hinted);
        rect.translate(0, -difference / 2);
    }
    editor->setGeometry(rect);
}

// --- View ------------------------------------------------------------------------------------

GvvPredefinedResultsPane::View::View(QWidget* parent) : QTreeView(parent) {}

QModelIndex GvvPredefinedResultsPane::View::NextEditableIndex(const QModelIndex& index) const {
    const QAbstractItemModel* items = model();
    int row = index.row();
    int column = index.column();
    // Walks cell by cell in reading order, from the end of a row to column 0 of the next, and so
    // ends at the latest after the last row. From the placeholder's value cell it gives an invalid
    // index, as the name cell beside it is not editable.
    for (;;) {
        if (++column >= items->columnCount()) {
            column = 0;
            ++row;
        }
        if (row >= items->rowCount())
            return QModelIndex();
        const QModelIndex next = items->index(row, column);
        const Qt::ItemFlags flags = items->flags(next);
        if ((flags & Qt::ItemIsEnabled) && (flags & Qt::ItemIsEditable))
            return next;
    }
}

QModelIndex GvvPredefinedResultsPane::View::PreviousEditableIndex(const QModelIndex& index) const {
    const QAbstractItemModel* items = model();
    int row = index.row();
    int column = index.column();
    for (;;) {
        if (--column < 0) {
            column = items->columnCount() - 1;
            --row;
        }
        if (row < 0)
            return QModelIndex();
        const QModelIndex previous = items->index(row, column);
        const Qt::ItemFlags flags = items->flags(previous);
        if ((flags & Qt::ItemIsEnabled) && (flags & Qt::ItemIsEditable))
            return previous;
    }
}

// Rows that arrive while this view runs a drag were dropped back into it. They are noted here and
// selected by startDrag, since the dragged originals are still to be removed at this point.
void GvvPredefinedResultsPane::View::rowsInserted(const QModelIndex& parent, int first, int last) {
    if (mDragging)
        mPendingSelection.select(model()->index(first, 0),
                                 model()->index(last, model()->columnCount() - 1));
    QTreeView::rowsInserted(parent, first, last);
}

void GvvPredefinedResultsPane::View::closeEditor(QWidget* editor,
                                                 QAbstractItemDelegate::EndEditHint hint) {
    // The base class asks moveCursor for the next cell when Tab closes an editor, and this index
    // tells it where to start. It is a plain index, valid for the length of this call, so it is
    // cleared right after.
    mClosingIndex = GetEditorIndex(editor, model());
    QTreeView::closeEditor(editor, hint);
    mClosingIndex = QModelIndex();
}

QModelIndex GvvPredefinedResultsPane::View::moveCursor(CursorAction action,
                                                       Qt::KeyboardModifiers modifiers) {
    // Tab in the placeholder's value cell of a 3-item list first commits, which makes row 3 an
    // item. The next cell is then its name at row 3, column 1, and another Tab leads to the new
    // placeholder at row 4. Outside closeEditor the index is invalid and the usual movement
    // applies.
    if (mClosingIndex.isValid()) {
        if (action == MoveNext)
            return NextEditableIndex(mClosingIndex);
        if (action == MovePrevious)
            return PreviousEditableIndex(mClosingIndex);
    }
    return QTreeView::moveCursor(action, modifiers);
}

void GvvPredefinedResultsPane::View::startDrag(Qt::DropActions supportedActions) {
    const bool wasDragging = mDragging;
    mDragging = true;
    mPendingSelection.clear();
    QTreeView::startDrag(supportedActions);
    // The base call returns after the drop and after a move has removed its source rows. Selection
    // ranges hold persistent indexes, so they have followed the shift: when row 0 of 3 is dragged
    // to the end, the copy goes in at row 3 and is selected at row 2.
    if (!mPendingSelection.isEmpty()) {
        selectionModel()->select(mPendingSelection, QItemSelectionModel::ClearAndSelect);
        mPendingSelection.clear();
    }
    mDragging = wasDragging;
}

// --- Style -----------------------------------------------------------------------------------

void GvvPredefinedResultsPane::Style::drawPrimitive(PrimitiveElement element,
                                                    const QStyleOption* option, QPainter* painter,
                                                    const QWidget* widget) const {
    // An option whose rectangle has no width is passed on as it is, because widening it would draw
    // a line where there is no drop position.
    if (element == PE_IndicatorItemViewItemDrop && widget && option &&
        option->rect.left() < option->rect.right()) {
        // The drop line runs across both columns.
        QStyleOption widened(*option);
        widened.rect.setLeft(widget->geometry().left());
        widened.rect.setRight(widget->geometry().right());
        QProxyStyle::drawPrimitive(element, &widened, painter, widget);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

// --- Pane ------------------------------------------------------------------------------------

GvvPredefinedResultsPane::GvvPredefinedResultsPane(QWidget* parent)
    : QWidget(parent), mView(new View(this)), mDelegate(nullptr), mModel(nullptr),
      mStyle(new Style()) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mView, 1);
    mView->setEditTriggers(mView->editTriggers() | QAbstractItemView::SelectedClicked);
    mView->setIndentation(6);
    mView->setUniformRowHeights(true);
    mView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    mView->setDragEnabled(true);
    mView->viewport()->setAcceptDrops(true);
    mView->setDragDropMode(QAbstractItemView::DragDrop);
    mView->setDropIndicatorShown(true);
    // Makes a drag within the list a reordering by default: the entries are inserted at the target
    // and the view then removes the originals.
    mView->setDefaultDropAction(Qt::MoveAction);
    mView->header()->setDefaultSectionSize(125);
    // Delegate and model are children of the view and are deleted with it. The style is not,
    // because setStyle takes no ownership, so the destructor deletes it itself.
    mDelegate = new Delegate(mView);
    mView->setItemDelegate(mDelegate);
    mModel = new Model(mView);
    mView->setModel(mModel);
    mView->setStyle(mStyle);
    Connect(kLengthUnitChangedMessageId);
    // These three signals cover typing, removing and dropping. A model reset is not connected, so
    // filling the list through SetPredefined or SetResultType does not emit PredefinedChanged.
    connect(mModel, &QAbstractItemModel::dataChanged, this,
            &GvvPredefinedResultsPane::PredefinedChanged);
    connect(mModel, &QAbstractItemModel::rowsRemoved, this,
            &GvvPredefinedResultsPane::PredefinedChanged);
    connect(mModel, &QAbstractItemModel::rowsInserted, this,
            &GvvPredefinedResultsPane::PredefinedChanged);
}

GvvPredefinedResultsPane::~GvvPredefinedResultsPane() {
    // The view draws with the style until it goes.
    delete mView;
    delete mStyle;
}

const GvvPredefinedList& GvvPredefinedResultsPane::GetPredefined() const {
    return mModel->GetItems();
}

void GvvPredefinedResultsPane::SetPredefined(const GvvPredefinedList& items) {
    mModel->SetItems(items);
}

void GvvPredefinedResultsPane::SetResultType(int32_t resultType) {
    // The model needs the new type before its items are set again, as SetItems converts them to
    // the type it holds.
    mModel->SetResultType(resultType);
    const GvvPredefinedList current = mModel->GetItems();
    mModel->SetItems(current);
    mDelegate->SetResultType(resultType);
}

// A change of the length unit leaves the stored values alone. Repainting is enough, since the
// model formats lengths anew each time it is asked for display text.
void GvvPredefinedResultsPane::Receive(int32_t, const GEmptyMessage&) {
    mView->viewport()->update();
    update();
}

// The cell is kept as a QPoint with the row in x and the column in y, and GetEditorIndex reads it
// the same way round. An invalid index removes the property.
void GvvPredefinedResultsPane::SetEditorIndex(QWidget* editor, const QModelIndex& index) {
    editor->setProperty(kEditorIndexProperty, index.isValid()
                                                  ? QVariant(QPoint(index.row(), index.column()))
                                                  : QVariant());
}

QModelIndex GvvPredefinedResultsPane::GetEditorIndex(const QWidget* editor,
                                                     const QAbstractItemModel* model) {
    const QVariant property = editor->property(kEditorIndexProperty);
    if (!property.isValid() || !property.canConvert<QPoint>())
        return QModelIndex();
    const QPoint cell = property.toPoint();
    // The stored numbers are checked against the model as it is now: a cell that no longer exists
    // gives an invalid index.
    return model->index(cell.x(), cell.y());
}

void GvvPredefinedResultsPane::keyPressEvent(QKeyEvent* event) {
    const bool removeKey = event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace;
    QItemSelectionModel* selection = mView->selectionModel();
    // Key events the view leaves unhandled arrive here, its parent. Without a selection the keys
    // are passed on, so they keep any meaning they have further up.
    if (!removeKey || !selection->hasSelection()) {
        QWidget::keyPressEvent(event);
        return;
    }
    // The column is noted before the removal, which can move the current cell or leave none.
    const QModelIndex current = mView->currentIndex();
    const int currentColumn = current.isValid() ? current.column() : 0;
    const bool removed = mModel->RemoveRowsOf(selection->selectedIndexes());
    const int placeholderRow = mModel->rowCount() - 1;
    // With one row left just the placeholder remains and there is nothing to select; otherwise
    // placeholderRow - 1 is a valid item row.
    if (removed && mModel->rowCount() > 1) {
        // The placeholder row can be neither selected nor removed: the cell above it takes its
        // place.
        bool moved = false;
        // selectedIndexes() returns a list of its own, so the selection can be changed inside the
        // loop.
        for (const QModelIndex& cell : selection->selectedIndexes()) {
            if (cell.row() != placeholderRow)
                continue;
            const QModelIndex above = mModel->index(placeholderRow - 1, cell.column());
            selection->select(cell, QItemSelectionModel::Deselect);
            selection->select(above, QItemSelectionModel::Select);
            if (mView->currentIndex() == cell)
                selection->setCurrentIndex(above, QItemSelectionModel::NoUpdate);
            moved = true;
        }
        // The removed rows took the selection with them: the cell that became current (never the
        // placeholder) is selected in their place.
        if (!moved && !selection->hasSelection()) {
            int row =
                mView->currentIndex().isValid() ? mView->currentIndex().row() : placeholderRow;
            // Keeps the target on an item. Removing the last of 3 items leaves the placeholder at
            // row 2; if that became current, the smaller of 2 and 1 picks row 1, now the last
            // item.
            row = std::min(row, placeholderRow - 1);
            const QModelIndex target = mModel->index(row, currentColumn);
            selection->setCurrentIndex(target, QItemSelectionModel::Select);
        }
    }
    event->accept();
}

void GvvPredefinedResultsPane::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Qt reports the change here also when a parent widget is disabled, so the selection goes then
    // as well. It does not come back when the pane is enabled again.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        mView->clearSelection();
}
