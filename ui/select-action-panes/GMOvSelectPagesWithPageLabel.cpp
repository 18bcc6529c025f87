/*
 * Lets the user select pages by a list of labels or by label properties. Single values reach the
 * visitor through handlers added in the constructor. The list goes through LabelsListModel: an
 * edit, append, drop or removal changes mLabels and emits a model signal, which calls
 * WriteLabelList. The last row of the view is no label, so setData refuses edits on it and
 * AppendEditedLabel picks them up. Drags carry labels as bytes written by EncodeLabels and checked
 * by DecodeLabels.
 */
#include "ui/select-action-panes/GMOvSelectPagesWithPageLabel.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/content/GOPageLabelStyleValue.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/add-action-panes/GalvRadioButtonGroupHandler.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvCheckPaneConnector.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/paneframework/GalvRadioPaneConnector.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/structure/GOVSelectPagesWithPageLabel.h"

#include <QAbstractItemDelegate>
#include <QBrush>
#include <QButtonGroup>
#include <QComboBox>
#include <QDataStream>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int32_t kLabelSelectListModeText = 5300020;
constexpr int32_t kLabelSelectPropertiesModeText = 5300021;
constexpr int32_t kLabelSelectNumberStyleText = 5300022;
constexpr int32_t kLabelSelectNumberStyleList = 5300023;
constexpr int32_t kLabelSelectPrefixText = 5300030;
constexpr int32_t kLabelSelectRangeText = 5300031;
constexpr int32_t kLabelSelectEvenText = 5300032;
constexpr int32_t kLabelSelectOddText = 5300033;
constexpr int32_t kLabelSelectRangeHelpText = 5300034;
constexpr int32_t kLabelSelectCaseSensitiveText = 5300035;
constexpr int32_t kLabelSelectAddLabelText = 5300037;
constexpr int kLabelSelectFieldWidth = 180;
constexpr int kLabelSelectIndent = 20;
constexpr int kLabelSelectAreaMargin = 4;
// QDataStream writes this in place of the byte length of a null QString, with no characters after
// it; an empty but non-null string has length 0.
constexpr quint32 kLabelSelectNullString = 0xFFFFFFFFu;

// mimeTypes announces this type, mimeData writes it and dropMimeData looks for it, so all three
// must use the same value.
const char* const kLabelSelectMimeType = "application/com.ostrivo.pagelabel.list";

using PageLabelMode = GOVSelectPagesWithPageLabel::Mode;

QHBoxLayout* PageLabelRow() {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    return row;
}

QVBoxLayout* PageLabelColumn() {
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    return column;
}

// Delete on a selected label removes it; on the add-label row, or with no current row, the key
// goes on.
class PageLabelListEventFilter : public QObject {
public:
    PageLabelListEventFilter(QListView* view, GMOvSelectPagesWithPageLabel::LabelsListModel* model,
                             QObject* parent)
        : QObject(parent), mView(view), mModel(model) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
            const QModelIndex current = mView->currentIndex();
            // With two labels rowCount is 3: rows 0 and 1 pass this test, row 2, the add-label
            // row, does not. Returning true keeps the view from handling the key as well.
            if (current.isValid() && current.row() < mModel->rowCount() - 1) {
                mModel->removeRow(current.row());
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QListView* mView;
    GMOvSelectPagesWithPageLabel::LabelsListModel* mModel;
};

} // namespace

GMOvSelectPagesWithPageLabel::LabelsListModel::LabelsListModel(const GTable<GString>& labels,
                                                               QObject* parent)
    : QAbstractListModel(parent), mLabels(labels) {
    // A temporary view supplies the font that list views get from the application. Creating a
    // widget needs a running QApplication, so the model needs one too.
    QListView view;
    mItalicFont = view.font();
    mItalicFont.setStyle(QFont::StyleItalic);
}

GMOvSelectPagesWithPageLabel::LabelsListModel::~LabelsListModel() = default;

// Labels occupy rows 0 to GetCount() - 1, so the row equal to the count is the add-label row; in
// an empty list that is row 0.
bool GMOvSelectPagesWithPageLabel::LabelsListModel::IsAddRow(const QModelIndex& index) const {
    return index.isValid() && index.row() == mLabels.GetCount();
}

void GMOvSelectPagesWithPageLabel::LabelsListModel::AppendLabel(const GString& label) {
    const int row = mLabels.GetCount();
    // The new label takes the place of the add-label row, which moves down: with two labels, the
    // label becomes row 2 and the add-label row 3. The begin call must come before mLabels
    // changes, so that views and persistent indexes follow.
    beginInsertRows(QModelIndex(), row, row);
    mLabels.Append(label);
    endInsertRows();
}

int GMOvSelectPagesWithPageLabel::LabelsListModel::rowCount(const QModelIndex& parent) const {
    // The extra row is the add-label row. Labels have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : mLabels.GetCount() + 1;
}

QVariant GMOvSelectPagesWithPageLabel::LabelsListModel::data(const QModelIndex& index,
                                                             int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() > mLabels.GetCount())
        return QVariant();
    if (IsAddRow(index)) {
        switch (role) {
        case Qt::DisplayRole:
            return GetLocalizedQString(kLabelSelectAddLabelText);
        case Qt::FontRole:
            return mItalicFont;
        case Qt::ForegroundRole:
            return QBrush(Qt::gray);
        // EditRole ends here too, so the editor of the add-label row starts empty and not with the
        // prompt text.
        default:
            return QVariant();
        }
    }
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return QStringFromGString(mLabels[index.row()]);
    return QVariant();
}

bool GMOvSelectPagesWithPageLabel::LabelsListModel::setData(const QModelIndex& index,
                                                            const QVariant& value, int role) {
    // Excluding the add-label row also keeps mLabels from being indexed one past its last label.
    if (role != Qt::EditRole || !index.isValid() || index.row() < 0 ||
        index.row() >= mLabels.GetCount())
        return false;
    // The add-label row becomes a label through AppendEditedLabel.
    mLabels[index.row()] = GStringFromQString(value.toString(), false);
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags GMOvSelectPagesWithPageLabel::LabelsListModel::flags(const QModelIndex& index) const {
    // Only the root accepts drops, so the view offers the gaps between rows as targets and not the
    // labels themselves.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
    if (!IsAddRow(index))
        flags |= Qt::ItemIsDragEnabled;
    return flags;
}

QStringList GMOvSelectPagesWithPageLabel::LabelsListModel::mimeTypes() const {
    return QStringList(QLatin1String(kLabelSelectMimeType));
}

QMimeData*
GMOvSelectPagesWithPageLabel::LabelsListModel::mimeData(const QModelIndexList& indexes) const {
    QStringList labels;
    // The add-label row is skipped, so its prompt text does not travel as a label.
    for (const QModelIndex& index : indexes) {
        if (index.isValid() && index.row() >= 0 && index.row() < mLabels.GetCount())
            labels << QStringFromGString(mLabels[index.row()]);
    }
    auto* mime = new QMimeData;
    mime->setData(QLatin1String(kLabelSelectMimeType), EncodeLabels(labels));
    return mime;
}

Qt::DropActions GMOvSelectPagesWithPageLabel::LabelsListModel::supportedDropActions() const {
    // A move takes two steps: dropMimeData inserts the labels at the new place, then the view has
    // the dragged row taken out through removeRows.
    return Qt::CopyAction | Qt::MoveAction;
}

bool GMOvSelectPagesWithPageLabel::LabelsListModel::dropMimeData(const QMimeData* data,
                                                                 Qt::DropAction action, int row,
                                                                 int, const QModelIndex& parent) {
    if (action == Qt::IgnoreAction)
        return true;
    if (!data || !data->hasFormat(QLatin1String(kLabelSelectMimeType)))
        return false;
    QStringList labels;
    // Decoding is complete before the first insertion, so a payload that fails leaves the list as
    // it was.
    if (!DecodeLabels(data->data(QLatin1String(kLabelSelectMimeType)), labels))
        return false;
    // A drop onto a row goes before it; one without a row, at or below the add-label row goes
    // to the end of the labels.
    int at = row;
    if (at < 0 && parent.isValid())
        at = parent.row();
    // With three labels, row 4, or row -1 without a parent, becomes 3, just before the add-label
    // row; row 1 stays 1.
    const int count = mLabels.GetCount();
    if (at < 0 || at > count)
        at = count;
    // Each label is announced on its own, so WriteLabelList runs once per label. Advancing the
    // position keeps the payload's order: two labels dropped at 1 land in rows 1 and 2.
    for (const QString& label : labels) {
        beginInsertRows(QModelIndex(), at, at);
        mLabels.InsertAt(at, GStringFromQString(label, false));
        endInsertRows();
        ++at;
    }
    return true;
}

bool GMOvSelectPagesWithPageLabel::LabelsListModel::removeRows(int row, int count,
                                                               const QModelIndex& parent) {
    if (parent.isValid() || row < 0 || count <= 0 || row >= mLabels.GetCount())
        return false;
    // The range is cut at the last label, so the add-label row stays: with four labels, row 2 and
    // count 5 give min(7, 4) - 1 = 3, and rows 2 and 3 go.
    const int last = std::min(row + count, int(mLabels.GetCount())) - 1;
    beginRemoveRows(QModelIndex(), row, last);
    // Removing from the end leaves the indexes of the labels still to be removed unchanged.
    for (int i = last; i >= row; --i)
        mLabels.RemoveAt(i);
    endRemoveRows();
    return true;
}

// Reads QDataStream's QString format byte by byte: a big-endian length in bytes, then big-endian
// UTF-16 units. The label "A1" is 00 00 00 04 00 41 00 31, so length is 4, units is 2 and the
// position moves from 0 to 8.
bool GMOvSelectPagesWithPageLabel::LabelsListModel::DecodeLabels(const QByteArray& payload,
                                                                 QStringList& labels) {
    labels.clear();
    QStringList decoded;
    const auto* bytes = reinterpret_cast<const unsigned char*>(payload.constData());
    const qint64 size = payload.size();
    qint64 at = 0;
    while (at < size) {
        // The limit is tested before another label is read, so anything after the 10000th label
        // fails the whole payload, as does a rest too short for the four length bytes.
        if (decoded.size() >= kMaxDroppedLabels || size - at < 4)
            return false;
        // Each byte is widened to quint32 before its shift; as a plain int, a top byte of 0x80 or
        // more would be shifted into the sign bit.
        const quint32 length = (quint32(bytes[at]) << 24) | (quint32(bytes[at + 1]) << 16) |
                               (quint32(bytes[at + 2]) << 8) | quint32(bytes[at + 3]);
        at += 4;
        if (length == kLabelSelectNullString) {
            decoded << QString();
            continue;
        }
        // The length counts bytes, two per unit, so it must be even, at most 8192 and no more than
        // what is left. Testing this before the string is created bounds both the allocation and
        // the reads below.
        if (length % 2 != 0 || length / 2 > quint32(kMaxLabelLength) || qint64(length) > size - at)
            return false;
        const int units = int(length / 2);
        if (units == 0) {
            // This string is empty but not null, so the two kinds stay distinct after a drag.
            decoded << QStringLiteral("");
            continue;
        }
        QString label(units, Qt::Uninitialized);
        QChar* out = label.data();
        for (int i = 0; i < units; ++i, at += 2)
            out[i] = QChar(ushort((ushort(bytes[at]) << 8) | bytes[at + 1]));
        decoded << label;
    }
    // The output was cleared at the start and is filled only here, so a failure part way through
    // leaves no partial list.
    labels = decoded;
    return true;
}

QByteArray GMOvSelectPagesWithPageLabel::LabelsListModel::EncodeLabels(const QStringList& labels) {
    QByteArray payload;
    // No count is written in front; the labels follow one another until the bytes end, which is
    // where DecodeLabels stops. An empty list gives an empty payload.
    QDataStream stream(&payload, QIODevice::WriteOnly);
    for (const QString& label : labels)
        stream << label;
    return payload;
}

GMOvSelectPagesWithPageLabel::GMOvSelectPagesWithPageLabel(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* listMode = new QRadioButton(GetLocalizedQString(kLabelSelectListModeText));

    GTable<GString> labels;
    // Without a visitor, or without a stored table of labels, the list starts empty and shows just
    // the add-label row.
    if (visitor) {
        if (const auto* stored =
                GetValueAs<GTable<GString>>(visitor->GetSetting(GBuffer("List")).Get()))
            labels = *stored;
    }
    mModel = new LabelsListModel(labels, this);
    mView = new QListView;
    mView->setObjectName(QStringLiteral("List"));
    mView->setModel(mModel);
    mView->setSelectionMode(QAbstractItemView::SingleSelection);
    mView->setAcceptDrops(true);
    mView->setDragEnabled(true);
    // InternalMove limits the view to drags that start in it, so a drop here reorders the list.
    mView->setDragDropMode(QAbstractItemView::InternalMove);
    mView->installEventFilter(new PageLabelListEventFilter(mView, mModel, this));
    auto* listCase = new GvvCheckBoxWithVariable(GetLocalizedQString(kLabelSelectCaseSensitiveText));

    auto* propertiesMode = new QRadioButton(GetLocalizedQString(kLabelSelectPropertiesModeText));
    auto* styleActive = new GvvCheckBoxWithVariable(GetLocalizedQString(kLabelSelectNumberStyleText));
    auto* style = new QComboBox;
    style->addItems(GetLocalizedQStringList(kLabelSelectNumberStyleList));
    style->ensurePolished();
    auto* prefixActive = new GvvCheckBoxWithVariable(GetLocalizedQString(kLabelSelectPrefixText));
    auto* prefix = new GvvLineEditWithVariable;
    prefix->setFixedWidth(kLabelSelectFieldWidth);
    auto* prefixCase =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kLabelSelectCaseSensitiveText));
    auto* rangeActive = new GvvCheckBoxWithVariable(GetLocalizedQString(kLabelSelectRangeText));
    auto* range = new GvvLineEditWithVariable;
    range->setFixedWidth(kLabelSelectFieldWidth);
    auto* even = new GvvCheckBoxWithVariable(GetLocalizedQString(kLabelSelectEvenText));
    auto* odd = new GvvCheckBoxWithVariable(GetLocalizedQString(kLabelSelectOddText));
    auto* rangeHelp = new QLabel(GetLocalizedQString(kLabelSelectRangeHelpText));
    rangeHelp->setObjectName(QStringLiteral("RangeHelp"));

    // The fields of each mode sit in a widget of their own, so that the radio connector below can
    // switch them as one pane.
    auto* listArea = new QWidget;
    listArea->setObjectName(QStringLiteral("ListArea"));
    auto* listColumn = new QVBoxLayout(listArea);
    listColumn->setContentsMargins(kLabelSelectAreaMargin, kLabelSelectAreaMargin, kLabelSelectAreaMargin,
                                   kLabelSelectAreaMargin);
    listColumn->addWidget(mView);
    QHBoxLayout* listCaseRow = PageLabelRow();
    listCaseRow->addWidget(listCase);
    listCaseRow->addStretch();
    listColumn->addLayout(listCaseRow);
    listColumn->addStretch();

    auto* propertiesArea = new QWidget;
    propertiesArea->setObjectName(QStringLiteral("PropertiesArea"));
    auto* propertiesColumn = new QVBoxLayout(propertiesArea);
    propertiesColumn->setContentsMargins(kLabelSelectAreaMargin, kLabelSelectAreaMargin,
                                         kLabelSelectAreaMargin, kLabelSelectAreaMargin);
    QHBoxLayout* styleRow = PageLabelRow();
    styleRow->addWidget(styleActive);
    styleRow->addWidget(style);
    styleRow->addStretch();
    propertiesColumn->addLayout(styleRow);
    QHBoxLayout* prefixRow = PageLabelRow();
    prefixRow->addWidget(prefixActive);
    prefixRow->addWidget(prefix);
    prefixRow->addWidget(prefixCase);
    prefixRow->addStretch();
    propertiesColumn->addLayout(prefixRow);
    QHBoxLayout* rangeRow = PageLabelRow();
    // The switch gets its own column with a stretch below, which keeps it at the top beside the
    // range field while the right column grows downward.
    QVBoxLayout* rangeSwitch = PageLabelColumn();
    rangeSwitch->addWidget(rangeActive);
    rangeSwitch->addStretch();
    rangeRow->addLayout(rangeSwitch);
    QVBoxLayout* rangeColumn = PageLabelColumn();
    rangeColumn->addWidget(range);
    QHBoxLayout* evenOddRow = PageLabelRow();
    evenOddRow->addWidget(even);
    evenOddRow->addWidget(odd);
    evenOddRow->addStretch();
    rangeColumn->addLayout(evenOddRow);
    rangeColumn->addWidget(rangeHelp);
    rangeColumn->addStretch();
    rangeRow->addLayout(rangeColumn);
    rangeRow->addStretch();
    propertiesColumn->addLayout(rangeRow);
    propertiesColumn->addStretch();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(listMode);
    QHBoxLayout* listRow = PageLabelRow();
    listRow->addSpacing(kLabelSelectIndent);
    listRow->addWidget(listArea);
    column->addLayout(listRow);
    column->addWidget(propertiesMode);
    QHBoxLayout* propertiesRow = PageLabelRow();
    propertiesRow->addSpacing(kLabelSelectIndent);
    propertiesRow->addWidget(propertiesArea);
    column->addLayout(propertiesRow);
    column->addStretch();

    auto* group = new QButtonGroup(this);
    // The ids 0 and 1 are the keys of the mode map below, so list mode is stored as mode value 0
    // and properties mode as 1.
    group->addButton(listMode, 0);
    group->addButton(propertiesMode, 1);

    auto* areas = new GalvRadioPaneConnector(this);
    areas->AddPane(listMode, listArea);
    areas->AddPane(propertiesMode, propertiesArea);
    // These switches work inside the properties area: the style combo, for one, is usable only
    // when both the properties mode and its own check box are on.
    auto* styleSwitch = new GalvCheckPaneConnector(this, styleActive);
    styleSwitch->AddPane(style);
    auto* prefixSwitch = new GalvCheckPaneConnector(this, prefixActive);
    prefixSwitch->AddPanes({prefix, prefixCase});
    auto* rangeSwitchConnector = new GalvCheckPaneConnector(this, rangeActive);
    rangeSwitchConnector->AddPanes({range, even, odd, rangeHelp});
    // A switch read while the properties area was disabled left its fields disabled; once the
    // area comes back, each field follows its switch again.
    connect(propertiesMode, &QAbstractButton::toggled, this,
            [styleSwitch, prefixSwitch, rangeSwitchConnector](bool) {
                styleSwitch->SetEnabled(true);
                prefixSwitch->SetEnabled(true);
                rangeSwitchConnector->SetEnabled(true);
            });

    GDict<int32_t, PageLabelMode> modes;
    AddHandler(new GalvRadioButtonGroupHandler<PageLabelMode>(
        GBuffer("Mode"), group, MakeIndexValueMap<PageLabelMode>(modes, 2, 0)));
    AddHandler(new GalvCheckBoxHandler(GBuffer("ListCaseSensitive"), listCase));
    AddHandler(new GalvCheckBoxHandler(GBuffer("NumberStyleActive"), styleActive));
    // Six styles are mapped from value 0 on, so the texts of the style list must follow the order
    // of the NumberStyle values.
    AddHandler(new GalvPopupHandler<GOPageLabel::NumberStyle>(
        GBuffer("NumberStyle"), style, MakeIndexValueMap<GOPageLabel::NumberStyle>(6, 0)));
    AddHandler(new GalvCheckBoxHandler(GBuffer("PrefixActive"), prefixActive));
    AddHandler(new GalvDataEntryHandler(GBuffer("Prefix"), prefix));
    AddHandler(new GalvCheckBoxHandler(GBuffer("PrefixCaseSensitive"), prefixCase));
    AddHandler(new GalvCheckBoxHandler(GBuffer("RangeActive"), rangeActive));
    AddHandler(new GalvDataEntryHandler(GBuffer("Range"), range));
    AddHandler(new GalvCheckBoxHandler(GBuffer("RangeEven"), even));
    AddHandler(new GalvCheckBoxHandler(GBuffer("RangeOdd"), odd));

    connect(mView->itemDelegate(), &QAbstractItemDelegate::commitData, this,
            &GMOvSelectPagesWithPageLabel::AppendEditedLabel);
    // "List" has no handler above; these three signals carry it. setData emits the first,
    // AppendLabel and dropMimeData cause the second, and removeRows the third.
    connect(mModel, &QAbstractItemModel::dataChanged, this,
            &GMOvSelectPagesWithPageLabel::WriteLabelList);
    connect(mModel, &QAbstractItemModel::rowsInserted, this,
            &GMOvSelectPagesWithPageLabel::WriteLabelList);
    connect(mModel, &QAbstractItemModel::rowsRemoved, this,
            &GMOvSelectPagesWithPageLabel::WriteLabelList);
}

GMOvSelectPagesWithPageLabel::~GMOvSelectPagesWithPageLabel() {
    // The view and the model outlive this part of the pane: an editor closed while the widgets
    // go must not reach it.
    disconnect(mView->itemDelegate(), nullptr, this, nullptr);
    disconnect(mModel, nullptr, this, nullptr);
}

void GMOvSelectPagesWithPageLabel::WriteLabelList() {
    // Without a visitor nothing is stored, but the commit below still runs.
    if (GOVisitorBase* visitor = GetVisitor()) {
        visitor->SetSetting(
            GBuffer("List"),
            GSharedObject<GValueImp>(new GConcreteValueImp<GTable<GString>>(mModel->GetLabels())));
    }
    CommitVisitorSettings();
}

void GMOvSelectPagesWithPageLabel::AppendEditedLabel(QWidget* editor) {
    // The view passes the same edit to setData, which takes existing labels and refuses the
    // add-label row, so one edit is not applied twice. With no current row the left side is -1,
    // which can't match because rowCount is at least 1.
    if (mView->currentIndex().row() != mModel->rowCount() - 1)
        return;
    const auto* line = qobject_cast<QLineEdit*>(editor);
    mModel->AppendLabel(GStringFromQString(line ? line->text() : QString(), false));
}
