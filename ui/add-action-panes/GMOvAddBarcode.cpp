/*
 * Builds the settings pane of the barcode action and keeps its controls and the visitor's settings
 * in step. The constructor builds four pages, which show stored values and register handlers by
 * setting key, and then connects the reactions. The type, the font, the data matrix size and the
 * two locks have no handler here: slots write them with SetSetting and then call
 * CommitVisitorSettings. The chosen type decides whether the data matrix page is a tab. The size
 * slots share mUpdatingSize and the last width and height, so that one edit under the lock scales
 * the other side once.
 */
#include "ui/add-action-panes/GMOvAddBarcode.h"

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/geometry/GPositionSupport.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/GOPageBoxTypeValue.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOFontResourceValue.h"
#include "ui/GQUIHelpers.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIValidators.h"
#include "ui/GQUIWidgetUtilities.h"
#include "ui/GovFontPickerWindow.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/add-action-panes/GalvRadioButtonGroupHandler.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvCheckPaneConnector.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/paneframework/GalvRadioPaneConnector.h"
#include "ui/paneframework/GalvUnitLineEditHandler.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/paneframework/widgets/GMOvMutatorColorPane.h"
#include "ui/paneframework/widgets/GMOvSelectAreaWidget.h"
#include "ui/paneframework/widgets/GQUIVariablePickerWindow.h"
#include "ui/paneframework/widgets/GalvColorPaneHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"
#include "visitors/framework/GOVisitorBase.h"
#include "visitors/framework/GotFont.h"
#include "visitors/library/GOVBarcodeSupport.h"
#include "visitors/marks/GOVAddBarcode.h"
#include "visitors/services/GOVPaneHooks.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemDelegate>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <initializer_list>
#include <iterator>
#include <limits>

namespace {
namespace addbarcodepane {

constexpr int32_t kBarcodeTab = 5204917;
constexpr int32_t kColorTab = 5204918;
constexpr int32_t kPositionTab = 5204919;
constexpr int32_t kDataMatrixTab = 5204930;
constexpr int32_t kTypeText = 5204880;
constexpr int32_t kValueText = 5204881;
constexpr int32_t kVariableText = 471555;
constexpr int32_t kEscapesText = 5204929;
constexpr int32_t kCheckDigitsText = 5204927;
constexpr int32_t kReductionText = 5204882;
constexpr int32_t kAbsoluteText = 5204883;
constexpr int32_t kRelativeText = 5204884;
constexpr int32_t kFontGroupText = 5204910;
constexpr int32_t kFontText = 5204911;
constexpr int32_t kSelectFontText = 5204912;
constexpr int32_t kFontSizeText = 5204913;
constexpr int32_t kGroupText = 5204928;
constexpr int32_t kForegroundText = 5204915;
constexpr int32_t kBackgroundText = 5204916;
constexpr int32_t kShapeText = 5204931;
constexpr int32_t kSquareText = 5204932;
constexpr int32_t kRectangleText = 5204933;
constexpr int32_t kDataMatrixSizeText = 5204934;
constexpr int32_t kAutomaticSizeText = 5204935;
constexpr int32_t kFromSelectionText = 5204903;
constexpr int32_t kSpecifiedText = 5204904;
constexpr int32_t kAbsolutePositionText = 5204894;
constexpr int32_t kRelativePositionText = 5204895;
constexpr int32_t kHorizontalText = 5204890;
constexpr int32_t kVerticalText = 5204891;
constexpr int32_t kWidthText = 5204892;
constexpr int32_t kHeightText = 5204893;
constexpr int32_t kHorizontalOffsetText = 5204896;
constexpr int32_t kVerticalOffsetText = 5204897;
constexpr int32_t kPlaceText = 5204898;
constexpr int32_t kOfTheBarcodeText = 5204899;
constexpr int32_t kRelativeToText = 5204900;
constexpr int32_t kOfTheText = 5204901;
constexpr int32_t kSizeHeadingText = 5204902;
constexpr int32_t kRotationText = 5204905;
constexpr int32_t kFirstRotationText = 5204906; // "0", "90", "180", "270"
constexpr int32_t kDefaultQuietZoneText = 5204921;
constexpr int32_t kSpecifiedQuietZoneText = 5204922;
constexpr int32_t kFirstMarginText = 5204923; // "Left", "Right", "Top", "Bottom"
constexpr int32_t kFirstAnchorText = 471270;  // "center" ... "center bottom"
constexpr int32_t kFirstPageBoxText = 473525; // media, crop, art, trim, bleed box
constexpr int32_t kAnchorCount = 9;
constexpr int32_t kPageBoxCount = 5;
constexpr int32_t kRotationCount = 4;
constexpr int kNarrowWidth = 80;
constexpr int kFontNameWidth = 120;
constexpr int kMaxVisibleTypes = 32;
constexpr int kTypeIndent = 20;
// The picker lists the system fonts with the embedding choice, loading them with a progress.
constexpr int32_t kFontPickerFlags = 6;
// The model's rows carry their own kind and type id under these two roles, so code can tell a
// header from a type without looking at the text or the row number.
constexpr int kRowKindRole = Qt::UserRole + 1; // 0 a group header, 1 a type
constexpr int kTypeIdRole = Qt::UserRole + 2;
// QComboBox::addItem puts its user data under Qt::UserRole, so this role must stay equal to it for
// the size ids to be found again.
constexpr int kSizeIdRole = Qt::UserRole;
constexpr int kSunkenLine = QFrame::HLine | QFrame::Sunken;
const char kLockStyle[] = "QToolButton { border:0;padding:0;spacing:0;margin:0; }";

// One header text and the type ids listed below it, in display order. The order here fixes the row
// numbers in the type list, while the ids are what is stored.
struct TypeGroup {
    int32_t header;
    std::initializer_list<int32_t> types;
};

// The groups the list shows, each under its header; the types 0, 19, 49, 95 and 114 are in none.
const TypeGroup kTypeGroups[] = {
    {5204885, {1,  2,  3,  4,  5,  6,  7,   91, 8,  9,  25,  62,  20, 59, 60, 61, 18, 93, 96, 10,
               11, 12, 13, 14, 15, 72, 16,  28, 98, 99, 100, 101, 69, 23, 24, 26, 27, 89, 50, 47,
               75, 51, 53, 46, 86, 52, 113, 48, 87, 32, 33,  17,  34, 35, 36, 37, 38, 39, 73}},
    {5204886, {92,  74,  71,  115, 116, 122, 110, 102, 108, 106, 104, 123,
               111, 103, 109, 107, 105, 55,  56,  57,  84,  58,  112, 97}},
    {5204887, {63,  64,  65,  68,  66, 67,  54, 22, 21, 94, 76, 90, 77, 70,
               119, 121, 118, 120, 85, 117, 43, 44, 45, 40, 41, 42, 82, 83}},
    {5204888, {29, 30, 31, 78, 79, 80, 81, 88}},
};

// One entry of the size list. The id is the value stored under "DataMatrixSize"; 0 is not used in
// the tables because it stands for the automatic size.
struct DataMatrixSize {
    int32_t id;
    const char* text;
};

const DataMatrixSize kSquareSizes[] = {
    {1, "10 x 10"},    {2, "12 x 12"},    {3, "14 x 14"},    {4, "16 x 16"},    {5, "18 x 18"},
    {6, "20 x 20"},    {7, "22 x 22"},    {8, "24 x 24"},    {9, "26 x 26"},    {10, "32 x 32"},
    {11, "36 x 36"},   {12, "40 x 40"},   {13, "44 x 44"},   {14, "48 x 48"},   {15, "52 x 52"},
    {16, "64 x 64"},   {17, "72 x 72"},   {18, "80 x 80"},   {19, "88 x 88"},   {20, "96 x 96"},
    {21, "104 x 104"}, {22, "120 x 120"}, {23, "132 x 132"}, {24, "144 x 144"},
};

// The ids carry on from the square table, 25 after 24, so an id belongs to one shape only.
// FillDataMatrixSizes relies on this: a square id is never found among the rectangles.
const DataMatrixSize kRectangleSizes[] = {
    {25, "8 x 18"},  {26, "8 x 32"},  {27, "12 x 26"},
    {28, "12 x 36"}, {29, "16 x 36"}, {30, "16 x 48"},
};

// Type rows sit 20 pixels further in than the headers, and the headers, not selectable, are
// drawn in the text colour rather than greyed.
class BarcodeTypeComboBoxDelegate : public QItemDelegate {
public:
    using QItemDelegate::QItemDelegate;

    // The option arrives const, so the changes go into a copy. A header is disabled in the model,
    // and the enabled state is added for drawing only, so it still can't be picked. A type row
    // whose left edge is 0 is drawn from 20, and its right edge stays where it was.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem copy(option);
        const int kind = index.data(kRowKindRole).toInt();
        if (kind == 0)
            copy.state |= QStyle::State_Enabled;
        else if (kind == 1)
            copy.rect.setLeft(copy.rect.left() + kTypeIndent);
        QItemDelegate::paint(painter, copy, index);
    }
};

// The result can be null, and the callers check it: without a support the types are listed by
// number and no type takes data matrix options.
GOVBarcodeSupport* Support() {
    return GOVBarcodeSupport::Instance();
}

bool TakesDataMatrixOptions(int32_t type) {
    GOVBarcodeSupport* support = Support();
    return support != nullptr && support->HasDataMatrixOptions(type);
}

// The support's name of the type; its id in decimal where the support names none.
QString TypeName(const GTable<GString>* names, int32_t type) {
    // Three things lead to the number: no table, an id outside the table, and an empty name. With
    // a table of 50 names, type 60 is shown as "60" instead of being read past the end.
    if (names && type >= 0 && type < names->GetCount() && !(*names)[type].IsEmpty())
        return QStringFromGString((*names)[type]);
    return QString::number(type);
}

// Reads a stored setting as a T. A null result covers both a missing visitor and a value that
// GetValueAs does not give as a T, so callers need a single check.
template <class T>
const T* Held(const GOVisitorBase* visitor, const char* key) {
    if (!visitor)
        return nullptr;
    const GSharedObject<GValueImp> held = visitor->GetSetting(GBuffer(key));
    return GetValueAs<T>(held.Get());
}

// Copies the stored value out or falls back to the given one. T has to be the type the setting is
// stored with, which is why the callers name the enum and not a plain integer.
template <class T>
T HeldOr(const GOVisitorBase* visitor, const char* key, T otherwise) {
    const T* value = Held<T>(visitor, key);
    return value ? *value : otherwise;
}

QLabel* Label(int32_t text, QWidget* parent, const char* name = nullptr) {
    auto* label = new QLabel(GetLocalizedQString(text), parent);
    if (name)
        label->setObjectName(QString::fromLatin1(name));
    return label;
}

// The texts of the entries must have consecutive ids. For the rotations the third entry takes
// 5204906 + 2 = 5204908, the text "180". Entry order therefore follows the text ids.
QComboBox* Combo(QWidget* parent, int32_t firstText, int32_t count) {
    auto* combo = new QComboBox(parent);
    for (int32_t i = 0; i < count; ++i)
        combo->addItem(GetLocalizedQString(firstText + i));
    return combo;
}

// Lays widgets out from left to right after an optional indent, with a stretch at the end that
// keeps them to the left. Null widgets are left out, so a caller can name an optional control such
// as mAreaWidget without a check of its own.
QHBoxLayout* Row(int indent, std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    if (indent > 0)
        row->addSpacing(indent);
    for (QWidget* widget : widgets) {
        if (widget)
            row->addWidget(widget);
    }
    row->addStretch(1);
    return row;
}

QFrame* Separator(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameStyle(kSunkenLine);
    return line;
}

// Makes a checkable button with one icon for both states: the open lock is the pixmap for off and
// the closed lock the one for on, so checking the button changes the picture with no further code.
QToolButton* LockButton(QWidget* parent, const char* name) {
    auto* lock = new QToolButton(parent);
    lock->setObjectName(QString::fromLatin1(name));
    lock->setCheckable(true);
    lock->setContentsMargins(0, 0, 0, 0);
    lock->setStyleSheet(QLatin1String(kLockStyle));
    QIcon icon = GetArtworkIcon(QStringLiteral("Gau_Unlock20x20.png"));
    icon.addPixmap(QPixmap(ResolveArtworkPath(QStringLiteral("Gau_Lock20x20.png"))), QIcon::Normal,
                   QIcon::On);
    lock->setIcon(icon);
    // The button shrinks to the picture. When the artwork gives no sizes the list is empty, and
    // the button keeps its default size rather than reading a first element that isn't there.
    const QList<QSize> sizes = icon.availableSizes(QIcon::Normal, QIcon::Off);
    if (!sizes.isEmpty()) {
        lock->setIconSize(sizes.first());
        lock->setMaximumSize(sizes.first());
    }
    return lock;
}

// Returns the map by value, so that it can be written inline as a handler's argument. The
// arguments are the number of entries and the first value.
template <class T>
GDict<int32_t, T> IdMap(int32_t count, int32_t first) {
    GDict<int32_t, T> values;
    MakeIndexValueMap(values, count, first);
    return values;
}

} // namespace addbarcodepane
} // namespace

namespace abp = addbarcodepane;

// Order matters here. The builders create the controls and set them to the stored values, and the
// reactions are connected only afterwards, so that filling the controls does not run the slots
// that store settings.
GMOvAddBarcode::GMOvAddBarcode(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mTabs = new QTabWidget(this);
    mTabs->setObjectName(QStringLiteral("Tabs"));
    // The layout owns the tabs before any builder may throw.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(mTabs);
    column->addStretch(1);

    mTabs->addTab(BuildBarcodeTab(mTabs), GetLocalizedQString(abp::kBarcodeTab));
    mTabs->addTab(BuildColorTab(mTabs), GetLocalizedQString(abp::kColorTab));
    mTabs->addTab(BuildPositionTab(mTabs), GetLocalizedQString(abp::kPositionTab));
    // The page is built for every type, even when it gets no tab. Its controls and its handler
    // then exist from the start, and a later change of type only has to add or remove the tab.
    mDataMatrixPage = BuildDataMatrixTab(mTabs);

    // With no type stored this is -1, which is no type id in the list.
    const int32_t type = abp::HeldOr<int32_t>(GetVisitor(), "Type", -1);
    if (abp::TakesDataMatrixOptions(type))
        mDataMatrixTab = mTabs->addTab(mDataMatrixPage, GetLocalizedQString(abp::kDataMatrixTab));
    else
        mDataMatrixPage->hide();

    ConnectReactions();
    // Setting the radio buttons while building raises no clicked signal, so the matching enabling
    // is worked out once here.
    UpdatePositionEnabling();
}

GMOvAddBarcode::~GMOvAddBarcode() = default;

// Builds the page with the type, value, bar width reduction and font. Stored values that have no
// handler on this page, the type and the font, are shown by hand; the rest is tied to its setting
// by the AddHandler calls near the end.
QWidget* GMOvAddBarcode::BuildBarcodeTab(QTabWidget* parent) {
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("BarcodePage"));
    auto* column = new QVBoxLayout(page);

    QLabel* typeLabel = abp::Label(abp::kTypeText, page);
    mType = new QComboBox(page);
    mType->setObjectName(QStringLiteral("Type"));
    mType->setEditable(true);
    // Typed text only finds a row; it never becomes one.
    mType->setInsertPolicy(QComboBox::NoInsert);
    // Null when no type is stored. Then no row matches in the loop below and mTypeRow keeps the
    // value it had before.
    const int32_t* current = abp::Held<int32_t>(GetVisitor(), "Type");

    mTypeModel = new QStandardItemModel(this);
    GOVBarcodeSupport* support = abp::Support();
    const GTable<GString>* names = support ? &support->GetTypeNames() : nullptr;
    for (const abp::TypeGroup& group : abp::kTypeGroups) {
        auto* header = new QStandardItem(GetLocalizedQString(group.header));
        // Without these flags a header can't be chosen from the open list. Typed text can still
        // lead to one, which TypeChanged deals with.
        header->setFlags(header->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
        header->setData(0, abp::kRowKindRole);
        header->setData(-1, abp::kTypeIdRole);
        QFont bold = header->font();
        bold.setBold(true);
        header->setFont(bold);
        mTypeModel->appendRow(header);
        for (const int32_t type : group.types) {
            auto* item = new QStandardItem(abp::TypeName(names, type));
            item->setData(1, abp::kRowKindRole);
            item->setData(type, abp::kTypeIdRole);
            // The row count before the append is the row this item is about to get, headers
            // included. The first group has a header in row 0 and 59 types in rows 1 to 59, so the
            // second header is row 60 and type 92 is row 61.
            if (current && *current == type)
                mTypeRow = mTypeModel->rowCount();
            mTypeModel->appendRow(item);
        }
    }
    mType->setModel(mTypeModel);
    mType->setItemDelegate(new abp::BarcodeTypeComboBoxDelegate(mType));
    // This runs before ConnectReactions, so showing the stored type does not store it again.
    mType->setCurrentIndex(mTypeRow);
    mType->setMaxVisibleItems(abp::kMaxVisibleTypes);

    QLabel* valueLabel = abp::Label(abp::kValueText, page);
    mValue = new GvvLineEditWithVariable(page);
    mValue->setObjectName(QStringLiteral("Value"));
    mVariable = new QPushButton(GetLocalizedQString(abp::kVariableText), page);
    mVariable->setObjectName(QStringLiteral("Variable"));
    // Focus given to the button lands in the value field, so the field that the picker writes to
    // is the one the user is left in.
    mVariable->setFocusProxy(mValue);
    auto* escapes = new GvvCheckBoxWithVariable(GetLocalizedQString(abp::kEscapesText), page);
    auto* checkDigits =
        new GvvCheckBoxWithVariable(GetLocalizedQString(abp::kCheckDigitsText), page);

    auto* reduction = new QGroupBox(GetLocalizedQString(abp::kReductionText), page);
    auto* absolute = new QRadioButton(GetLocalizedQString(abp::kAbsoluteText), reduction);
    auto* relative = new QRadioButton(GetLocalizedQString(abp::kRelativeText), reduction);
    auto* reductionGroup = new QButtonGroup(this);
    reductionGroup->addButton(absolute, 0);
    reductionGroup->addButton(relative, 1);
    auto* absoluteAmount = new GvvUnitSpinBoxWithVariable(reduction);
    absoluteAmount->setFixedWidth(abp::kNarrowWidth);
    auto* relativeAmount = new GvvLineEditWithVariable(reduction);
    relativeAmount->setFixedWidth(abp::kNarrowWidth);
    // The amount is a percentage, hence the range from 0 to 100; the label "%" stands beside it in
    // the grid.
    relativeAmount->setValidator(new GQUIDoubleValidator(0, 100, 2, relativeAmount));

    auto* fontGroup = new QGroupBox(GetLocalizedQString(abp::kFontGroupText), page);
    QLabel* fontLabel = abp::Label(abp::kFontText, fontGroup);
    mFontName = new GvvLineEditWithVariable(fontGroup);
    mFontName->setObjectName(QStringLiteral("FontName"));
    mFontName->setFixedWidth(abp::kFontNameWidth);
    // The name is not typed by hand. It comes from the stored font here or from the picker in
    // FontPicked, so that the text and the font resource change together.
    mFontName->setEnabled(false);
    mSelectFont = new QPushButton(GetLocalizedQString(abp::kSelectFontText), fontGroup);
    mSelectFont->setObjectName(QStringLiteral("SelectFont"));
    QLabel* sizeLabel = abp::Label(abp::kFontSizeText, fontGroup);
    auto* fontSize = new GvvLineEditWithVariable(fontGroup);
    fontSize->setFixedWidth(abp::kNarrowWidth);
    fontSize->setValidator(new GQUIDoubleValidator(0, 1e37, 0, fontSize));
    auto* createGroup = new GvvCheckBoxWithVariable(GetLocalizedQString(abp::kGroupText), page);

    // The enabling that fits the stored choice is set by hand, because the connector that links
    // the buttons to their amounts is made only further down. A missing setting counts as
    // absolute.
    if (abp::HeldOr<GOVAddBarcode::WidthReductionType>(GetVisitor(), "ReductionType",
                                                       GOVAddBarcode::kReductionAbsolute) ==
        GOVAddBarcode::kReductionRelative) {
        relative->setChecked(true);
        absoluteAmount->setEnabled(false);
        relativeAmount->setEnabled(true);
    } else {
        absolute->setChecked(true);
        absoluteAmount->setEnabled(true);
        relativeAmount->setEnabled(false);
    }
    const GSharedObject<GOFontResource> font =
        abp::HeldOr<GSharedObject<GOFontResource>>(GetVisitor(), "Font", {});
    // Without a stored font the shared object is null, and the name field stays empty.
    if (!font.IsNull()) {
        GString name;
        font->GetFontName(name, false);
        mFontName->setText(QStringFromGString(name));
    }

    column->addLayout(abp::Row(0, {typeLabel, mType}));
    auto* valueRow = new QHBoxLayout;
    valueRow->setContentsMargins(0, 0, 0, 0);
    valueRow->addWidget(valueLabel);
    valueRow->addWidget(mValue, 1);
    valueRow->addWidget(mVariable);
    valueRow->addWidget(escapes);
    column->addLayout(valueRow);
    column->addWidget(checkDigits);
    auto* reductionGrid = new QGridLayout(reduction);
    reductionGrid->setContentsMargins(4, 4, 4, 4);
    reductionGrid->addWidget(absolute, 0, 0);
    reductionGrid->addWidget(absoluteAmount, 0, 1);
    reductionGrid->addWidget(relative, 1, 0);
    reductionGrid->addWidget(relativeAmount, 1, 1);
    reductionGrid->addWidget(new QLabel(QStringLiteral("%"), reduction), 1, 2);
    column->addLayout(abp::Row(0, {reduction}));
    auto* fontColumn = new QVBoxLayout(fontGroup);
    fontColumn->setContentsMargins(4, 4, 4, 4);
    QHBoxLayout* nameRow = abp::Row(0, {fontLabel, mFontName, mSelectFont});
    nameRow->setContentsMargins(4, 4, 4, 4);
    fontColumn->addLayout(nameRow);
    QHBoxLayout* sizeRow = abp::Row(0, {sizeLabel, fontSize});
    sizeRow->setContentsMargins(4, 4, 4, 4);
    fontColumn->addLayout(sizeRow);
    fontColumn->addStretch(1);
    column->addLayout(abp::Row(0, {fontGroup}));
    column->addWidget(createGroup);
    column->addStretch(1);

    AddHandler(new GalvDataEntryHandler(GBuffer("Value"), mValue));
    AddHandler(new GalvCheckBoxHandler(GBuffer("TranslateEscapeCharacters"), escapes));
    AddHandler(new GalvCheckBoxHandler(GBuffer("IgnoreCheckDigits"), checkDigits));
    // The ids given to the two buttons, 0 for absolute and 1 for relative, must agree with the two
    // entries of this map. A third button would need both its own id and a larger count.
    AddHandler(new GalvRadioButtonGroupHandler<GOVAddBarcode::WidthReductionType>(
        GBuffer("ReductionType"), reductionGroup,
        abp::IdMap<GOVAddBarcode::WidthReductionType>(2, 0)));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("ReductionAbsoluteValue"), absoluteAmount));
    AddHandler(new GalvDataEntryHandler(GBuffer("ReductionRelativeValue"), relativeAmount));
    AddHandler(new GalvDataEntryHandler(GBuffer("FontSize"), fontSize));
    AddHandler(new GalvCheckBoxHandler(GBuffer("CreateGroup"), createGroup));

    auto* amounts = new GalvRadioPaneConnector(this);
    amounts->AddPane(absolute, absoluteAmount);
    amounts->AddPane(relative, relativeAmount);

    // The picker needs the hook that VariableClicked passes to it. Where there is none the button
    // is hidden and left unconnected.
    if (GetPickButtonHook())
        connect(mVariable, &QPushButton::clicked, this, [this](bool) { VariableClicked(); });
    else
        mVariable->hide();
    return page;
}

// Builds the page with the two colors. The foreground is always available, while the background
// color depends on its check box.
QWidget* GMOvAddBarcode::BuildColorTab(QTabWidget* parent) {
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("ColorPage"));
    QLabel* foregroundLabel = abp::Label(abp::kForegroundText, page);
    auto* background = new GvvCheckBoxWithVariable(GetLocalizedQString(abp::kBackgroundText), page);
    auto* foregroundColor = new GMOvMutatorColorPane(page);
    foregroundColor->setObjectName(QStringLiteral("ColorForeground"));
    auto* backgroundColor = new GMOvMutatorColorPane(page);
    backgroundColor->setObjectName(QStringLiteral("ColorBackground"));

    auto* column = new QVBoxLayout(page);
    column->addWidget(foregroundLabel);
    column->addLayout(abp::Row(20, {foregroundColor}));
    column->addWidget(background);
    column->addLayout(abp::Row(20, {backgroundColor}));
    column->addStretch(1);

    AddHandler(MakeColorPaneHandler("ColorForeground", foregroundColor));
    AddHandler(new GalvCheckBoxHandler(GBuffer("ColorCreateBackground"), background));
    AddHandler(MakeColorPaneHandler("ColorBackground", backgroundColor));
    // Ties the background color pane to the check box, so that it can be used when a background is
    // asked for. The connector gets this pane as its parent and needs no deletion here.
    auto* connector = new GalvCheckPaneConnector(this, background);
    connector->AddPane(backgroundColor);
    return page;
}

// Builds the page with position, size, quiet zone and rotation. Members are kept for the controls
// that the slots need later; the others stay local and are reached through their handlers alone.
QWidget* GMOvAddBarcode::BuildPositionTab(QTabWidget* parent) {
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("PositionPage"));

    // 1. The position and size controls.
    mFromSelection = new QRadioButton(GetLocalizedQString(abp::kFromSelectionText), page);
    mSpecified = new QRadioButton(GetLocalizedQString(abp::kSpecifiedText), page);
    // Radio buttons with the same parent exclude one another unless they are in groups. The size,
    // position and quiet zone buttons all sit on this page, so without the three groups choosing
    // "absolute" would clear "specified".
    auto* sizeTypes = new QButtonGroup(this);
    sizeTypes->addButton(mFromSelection, 0);
    sizeTypes->addButton(mSpecified, 1);
    mAbsolute = new QRadioButton(GetLocalizedQString(abp::kAbsolutePositionText), page);
    mRelative = new QRadioButton(GetLocalizedQString(abp::kRelativePositionText), page);
    auto* positionTypes = new QButtonGroup(this);
    positionTypes->addButton(mAbsolute, 0);
    positionTypes->addButton(mRelative, 1);
    mAlignBarcode = abp::Combo(page, abp::kFirstAnchorText, abp::kAnchorCount);
    mAlignPageBox = abp::Combo(page, abp::kFirstAnchorText, abp::kAnchorCount);
    mPageBox = abp::Combo(page, abp::kFirstPageBoxText, abp::kPageBoxCount);
    QComboBox* rotation = abp::Combo(page, abp::kFirstRotationText, abp::kRotationCount);

    QLabel* horizontalLabel = abp::Label(abp::kHorizontalText, page, "HorizontalLabel");
    QLabel* verticalLabel = abp::Label(abp::kVerticalText, page, "VerticalLabel");
    QLabel* placeLabel = abp::Label(abp::kPlaceText, page, "PlaceLabel");
    QLabel* barcodeLabel = abp::Label(abp::kOfTheBarcodeText, page, "OfTheBarcodeLabel");
    QLabel* relativeToLabel = abp::Label(abp::kRelativeToText, page, "RelativeToLabel");
    QLabel* ofTheLabel = abp::Label(abp::kOfTheText, page, "OfTheLabel");
    QLabel* horizontalOffsetLabel =
        abp::Label(abp::kHorizontalOffsetText, page, "HorizontalOffsetLabel");
    QLabel* verticalOffsetLabel = abp::Label(abp::kVerticalOffsetText, page, "VerticalOffsetLabel");
    QLabel* sizeHeading = abp::Label(abp::kSizeHeadingText, page, "SizeHeading");
    QLabel* widthLabel = abp::Label(abp::kWidthText, page, "WidthLabel");
    QLabel* heightLabel = abp::Label(abp::kHeightText, page, "HeightLabel");
    // These lists, with the one for the size, let UpdatePositionEnabling grey the labels along
    // with their fields. A new label of one of the parts has to be added to its list as well.
    mAbsoluteLabels = {horizontalLabel, verticalLabel};
    mRelativeLabels = {placeLabel, barcodeLabel,          relativeToLabel,
                       ofTheLabel, horizontalOffsetLabel, verticalOffsetLabel};
    mSizeLabels = {sizeHeading, widthLabel, heightLabel};

    mHorizontal = new GvvUnitSpinBoxWithVariable(page);
    mVertical = new GvvUnitSpinBoxWithVariable(page);
    mRelativeHorizontal = new GvvUnitSpinBoxWithVariable(page);
    mRelativeVertical = new GvvUnitSpinBoxWithVariable(page);
    mWidth = new GvvUnitSpinBoxWithVariable(page);
    mHeight = new GvvUnitSpinBoxWithVariable(page);
    mSizeLock = abp::LockButton(page, "SizeLock");

    // 2. and 3.
    if (const bool* locked = abp::Held<bool>(GetVisitor(), "SizeLock"))
        mSizeLock->setChecked(*locked);
    // The area control exists only where an area can be selected. Otherwise mAreaWidget stays
    // null, and Row, UpdatePositionEnabling and GetSelectedArea each allow for that.
    if (GetAreaSelectionHook()) {
        mAreaWidget = new GMOvSelectAreaWidget(false, page);
        mAreaWidget->setObjectName(QStringLiteral("AreaWidget"));
        connect(mAreaWidget, &GMOvSelectAreaWidget::areaChanged, this,
                &GMOvAddBarcode::AreaChanged);
    }

    // 4. The buttons as stored; the handlers show them again.
    if (abp::HeldOr<GOVAddBarcode::PositionSizeType>(GetVisitor(), "PositionSizeType",
                                                     GOVAddBarcode::kFromSelection) ==
        GOVAddBarcode::kPositionAndSize) {
        mSpecified->setChecked(true);
        if (abp::HeldOr<GOVAddBarcode::PositionType>(
                GetVisitor(), "PositionType", GOVAddBarcode::kAbsolute) == GOVAddBarcode::kRelative)
            mRelative->setChecked(true);
        else
            mAbsolute->setChecked(true);
    } else {
        // In this case neither position button is checked here. That does no harm to the enabling,
        // as UpdatePositionEnabling looks at them only when "specified" is on.
        mFromSelection->setChecked(true);
    }

    // 5. The position part.
    auto* absolutePart = new QVBoxLayout;
    absolutePart->setContentsMargins(0, 0, 0, 0);
    absolutePart->addLayout(abp::Row(20, {mAbsolute}));
    absolutePart->addLayout(
        abp::Row(40, {horizontalLabel, mHorizontal, verticalLabel, mVertical, mAreaWidget}));
    absolutePart->addStretch(1);
    auto* relativePart = new QVBoxLayout;
    relativePart->setContentsMargins(0, 0, 0, 0);
    relativePart->addLayout(abp::Row(20, {mRelative}));
    relativePart->addLayout(abp::Row(40, {placeLabel, mAlignBarcode, barcodeLabel}));
    relativePart->addLayout(abp::Row(40, {relativeToLabel, mAlignPageBox, ofTheLabel, mPageBox}));
    relativePart->addLayout(abp::Row(
        40, {horizontalOffsetLabel, mRelativeHorizontal, verticalOffsetLabel, mRelativeVertical}));
    relativePart->addStretch(1);
    auto* sizePart = new QVBoxLayout;
    sizePart->setContentsMargins(0, 0, 0, 0);
    sizePart->addLayout(abp::Row(20, {sizeHeading}));
    sizePart->addLayout(abp::Row(40, {widthLabel, mWidth, heightLabel, mHeight, mSizeLock}));
    sizePart->addStretch(1);
    QHBoxLayout* rotationRow = abp::Row(0, {abp::Label(abp::kRotationText, page), rotation});

    // 6. to 8. The quiet zone.
    auto* defaultZone = new QRadioButton(GetLocalizedQString(abp::kDefaultQuietZoneText), page);
    auto* givenZone = new QRadioButton(GetLocalizedQString(abp::kSpecifiedQuietZoneText), page);
    auto* zoneTypes = new QButtonGroup(this);
    zoneTypes->addButton(defaultZone, 0);
    zoneTypes->addButton(givenZone, 1);
    // Collects the labels, the margins and the lock, all of which are usable only with a given
    // quiet zone. The same list serves the first enabling and the connector at the end.
    std::vector<QWidget*> zoneControls;
    QLabel* marginLabels[4];
    for (int i = 0; i < 4; ++i) {
        marginLabels[i] = abp::Label(abp::kFirstMarginText + i, page);
        mMargins[i] = new GvvUnitSpinBoxWithVariable(page);
        zoneControls.push_back(marginLabels[i]);
    }
    for (GvvUnitSpinBoxWithVariable* margin : mMargins)
        zoneControls.push_back(margin);
    mQuietZoneLock = abp::LockButton(page, "QuietZoneLock");
    zoneControls.push_back(mQuietZoneLock);
    if (const bool* locked = abp::Held<bool>(GetVisitor(), "QuietZoneLock"))
        mQuietZoneLock->setChecked(*locked);
    // A missing setting counts as the default zone, so a new action starts with the margins
    // greyed.
    const bool given = abp::HeldOr<GOVAddBarcode::QuietZoneType>(
                           GetVisitor(), "QuietZoneType", GOVAddBarcode::kQuietZoneDefault) ==
                       GOVAddBarcode::kQuietZoneGiven;
    (given ? givenZone : defaultZone)->setChecked(true);
    for (QWidget* control : zoneControls)
        control->setEnabled(given);

    // 9. and 10.
    auto* marginGrid = new QGridLayout;
    // Column i holds the label and the margin of the same index, the label in row 0 and the field
    // in row 1. The lock follows in column 4, level with the fields.
    for (int i = 0; i < 4; ++i) {
        marginGrid->addWidget(marginLabels[i], 0, i);
        marginGrid->addWidget(mMargins[i], 1, i);
    }
    marginGrid->addWidget(mQuietZoneLock, 1, 4);
    auto* marginRow = new QHBoxLayout;
    marginRow->setContentsMargins(0, 0, 0, 0);
    marginRow->addSpacing(20);
    marginRow->addLayout(marginGrid);
    marginRow->addStretch(1);
    auto* zonePart = new QVBoxLayout;
    zonePart->setContentsMargins(0, 0, 0, 0);
    zonePart->addWidget(defaultZone);
    zonePart->addWidget(givenZone);
    zonePart->addLayout(marginRow);
    zonePart->addStretch(1);

    auto* column = new QVBoxLayout(page);
    column->addWidget(mFromSelection);
    column->addWidget(mSpecified);
    column->addLayout(absolutePart);
    column->addLayout(relativePart);
    column->addLayout(sizePart);
    column->addWidget(abp::Separator(page));
    column->addLayout(zonePart);
    column->addWidget(abp::Separator(page));
    column->addLayout(rotationRow);
    column->addStretch(1);

    // 11. The handlers.
    mLastWidth = abp::HeldOr<double>(GetVisitor(), "SizeWidth", 0);
    // The last width and height are the base from which a locked edit works out its factor. They
    // are taken from the stored settings, because the slots that keep them up to date are not
    // connected yet.
    mLastHeight = abp::HeldOr<double>(GetVisitor(), "SizeHeight", 0);
    AddHandler(new GalvRadioButtonGroupHandler<GOVAddBarcode::PositionSizeType>(
        GBuffer("PositionSizeType"), sizeTypes, abp::IdMap<GOVAddBarcode::PositionSizeType>(2, 0)));
    AddHandler(new GalvRadioButtonGroupHandler<GOVAddBarcode::PositionType>(
        GBuffer("PositionType"), positionTypes, abp::IdMap<GOVAddBarcode::PositionType>(2, 0)));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("PositionAbsoluteHorizontal"), mHorizontal));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("PositionAbsoluteVertical"), mVertical));
    AddHandler(new GalvPopupHandler<GPositionSupport::Position>(
        GBuffer("PositionRelativeAlignBarcode"), mAlignBarcode,
        abp::IdMap<GPositionSupport::Position>(abp::kAnchorCount, 0)));
    AddHandler(new GalvPopupHandler<GPositionSupport::Position>(
        GBuffer("PositionRelativeAlignPageBox"), mAlignPageBox,
        abp::IdMap<GPositionSupport::Position>(abp::kAnchorCount, 0)));
    // The map of the page boxes starts at 1, while those of the anchors and the rotations start at
    // 0. Five entries from 1 match the five texts of the list.
    AddHandler(new GalvPopupHandler<GOPage::PageBoxType>(
        GBuffer("PositionRelativePageBox"), mPageBox,
        abp::IdMap<GOPage::PageBoxType>(abp::kPageBoxCount, 1)));
    AddHandler(
        new GalvUnitLineEditHandler(GBuffer("PositionRelativeHorizontal"), mRelativeHorizontal));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("PositionRelativeVertical"), mRelativeVertical));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("SizeWidth"), mWidth));
    AddHandler(new GalvUnitLineEditHandler(GBuffer("SizeHeight"), mHeight));
    AddHandler(new GalvPopupHandler<GOVAddBarcode::RotationType>(
        GBuffer("Rotation"), rotation,
        abp::IdMap<GOVAddBarcode::RotationType>(abp::kRotationCount, 0)));
    AddHandler(new GalvRadioButtonGroupHandler<GOVAddBarcode::QuietZoneType>(
        GBuffer("QuietZoneType"), zoneTypes, abp::IdMap<GOVAddBarcode::QuietZoneType>(2, 0)));
    // The order must be that of the margin texts and of mMargins: left, right, top, bottom.
    // Swapping two keys would store one side's margin under the other's name. Index 0, the left
    // margin, is also the one that the lock copies.
    const char* const marginKeys[] = {"QuietZoneLeft", "QuietZoneRight", "QuietZoneTop",
                                      "QuietZoneBottom"};
    for (int i = 0; i < 4; ++i)
        AddHandler(new GalvUnitLineEditHandler(GBuffer(marginKeys[i]), mMargins[i]));

    // 12.
    auto* zones = new GalvRadioPaneConnector(this);
    // The default zone has no controls of its own, so it is registered with a null pane.
    zones->AddPane(defaultZone, nullptr);
    zones->AddPanes(givenZone, zoneControls);
    return page;
}

// Builds the page with the shape and the size. The shape has a handler; the size is stored by
// DataMatrixSizeChanged, since its list changes with the shape and a row number alone would not
// identify a size.
QWidget* GMOvAddBarcode::BuildDataMatrixTab(QTabWidget* parent) {
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("DataMatrixPage"));
    auto* shape = new QGroupBox(GetLocalizedQString(abp::kShapeText), page);
    mSquare = new QRadioButton(GetLocalizedQString(abp::kSquareText), shape);
    mRectangle = new QRadioButton(GetLocalizedQString(abp::kRectangleText), shape);
    auto* shapes = new QButtonGroup(this);
    shapes->addButton(mSquare, 0);
    shapes->addButton(mRectangle, 1);
    QLabel* sizeLabel = abp::Label(abp::kDataMatrixSizeText, shape);
    mDataMatrixSize = new QComboBox(shape);
    mDataMatrixSize->setObjectName(QStringLiteral("DataMatrixSize"));

    auto* column = new QVBoxLayout(page);
    column->addLayout(abp::Row(0, {shape}));
    column->addStretch(1);
    auto* shapeColumn = new QVBoxLayout(shape);
    shapeColumn->setContentsMargins(4, 4, 4, 4);
    shapeColumn->addWidget(mSquare);
    shapeColumn->addWidget(mRectangle);
    QHBoxLayout* sizeRow = abp::Row(0, {sizeLabel, mDataMatrixSize});
    sizeRow->setContentsMargins(4, 4, 4, 4);
    shapeColumn->addLayout(sizeRow);
    shapeColumn->addStretch(1);

    const bool rectangular =
        abp::HeldOr<GOVAddBarcode::DataMatrixShape>(
            GetVisitor(), "DataMatrixShape", GOVAddBarcode::kSquare) == GOVAddBarcode::kRectangular;
    (rectangular ? mRectangle : mSquare)->setChecked(true);
    // A missing size gives 0, the automatic one. The list is filled before its signal is
    // connected, so nothing is stored at this point.
    FillDataMatrixSizes(mDataMatrixSize, !rectangular,
                        abp::HeldOr<int32_t>(GetVisitor(), "DataMatrixSize", 0));
    AddHandler(new GalvRadioButtonGroupHandler<GOVAddBarcode::DataMatrixShape>(
        GBuffer("DataMatrixShape"), shapes, abp::IdMap<GOVAddBarcode::DataMatrixShape>(2, 0)));
    return page;
}

// Refills the list with the automatic entry and the sizes of one shape, then selects the entry
// with the given id. For rectangles and id 27 the rows are automatic 0, then 25, 26 and 27 in rows
// 1, 2 and 3, so row 3 becomes current. An id of the other shape, or 0, matches nothing and leaves
// row 0 selected.
void GMOvAddBarcode::FillDataMatrixSizes(QComboBox* combo, bool square, int32_t sizeId) {
    combo->clear();
    combo->addItem(QIcon(), GetLocalizedQString(abp::kAutomaticSizeText), QVariant(0));
    int current = 0;
    auto fill = [&](const abp::DataMatrixSize* first, const abp::DataMatrixSize* last) {
        for (const abp::DataMatrixSize* size = first; size != last; ++size) {
            // The count before the item is added is the row the item will get.
            if (size->id == sizeId)
                current = combo->count();
            combo->addItem(QIcon(), QString::fromLatin1(size->text), QVariant(size->id));
        }
    };
    if (square)
        fill(std::begin(abp::kSquareSizes), std::end(abp::kSquareSizes));
    else
        fill(std::begin(abp::kRectangleSizes), std::end(abp::kRectangleSizes));
    combo->setCurrentIndex(current);
}

// Connects the controls to the slots once all pages exist. The buttons use clicked, which
// setChecked does not raise, so only real clicks run their slots. The number fields use
// ValueChanged, and the size slots therefore have to allow for values set by code.
void GMOvAddBarcode::ConnectReactions() {
    connect(mType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &GMOvAddBarcode::TypeChanged);
    connect(mType->lineEdit(), &QLineEdit::editingFinished, this, &GMOvAddBarcode::TypeTextEdited);
    connect(mSelectFont, &QPushButton::clicked, this, [this](bool) { SelectFontClicked(); });
    for (QRadioButton* shape : {mSquare, mRectangle})
        connect(shape, &QRadioButton::clicked, this, [this](bool) { DataMatrixShapeClicked(); });
    connect(mDataMatrixSize, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &GMOvAddBarcode::DataMatrixSizeChanged);

    for (QRadioButton* button : {mFromSelection, mSpecified, mAbsolute, mRelative})
        connect(button, &QRadioButton::clicked, this, [this](bool) { UpdatePositionEnabling(); });
    connect(mSizeLock, &QToolButton::clicked, this, [this](bool) { SizeLockClicked(); });
    connect(mWidth, &GQUIUnitSpinBox::ValueChanged, this, &GMOvAddBarcode::WidthChanged);
    connect(mHeight, &GQUIUnitSpinBox::ValueChanged, this, &GMOvAddBarcode::HeightChanged);
    connect(mQuietZoneLock, &QToolButton::clicked, this, [this](bool) { QuietZoneLockClicked(); });
    for (GvvUnitSpinBoxWithVariable* margin : mMargins)
        connect(margin, &GQUIUnitSpinBox::ValueChanged, this,
                [this, margin](double) { QuietZoneMarginChanged(margin); });
}

// Takes over a newly chosen row: it stores the type id, commits it and then shows or removes the
// data matrix tab. An index of -1 gives an invalid model index and ends in the same branch as a
// header.
void GMOvAddBarcode::TypeChanged(int index) {
    const QModelIndex item = mTypeModel->index(index, 0);
    // Only a type row is a choice: a header found by typed text, or no row, puts the chosen
    // type back and stores nothing.
    if (!item.isValid() || item.data(abp::kRowKindRole).toInt() != 1) {
        // Putting the old row back changes the index again. The blocker keeps that from calling
        // this slot a second time.
        const QSignalBlocker blocker(mType);
        mType->setCurrentIndex(mTypeRow);
        return;
    }
    // The accepted row is remembered first; from now on it is the row that a rejected choice or
    // dropped text goes back to.
    mTypeRow = index;
    const int32_t type = item.data(abp::kTypeIdRole).toInt();
    if (GOVisitorBase* visitor = GetVisitor())
        visitor->SetSetting(GBuffer("Type"),
                            GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(type)));
    CommitVisitorSettings();
    ShowDataMatrixTab(abp::TakesDataMatrixOptions(type));
}

void GMOvAddBarcode::TypeTextEdited() {
    // Text that names no row is dropped again: the box shows the type chosen.
    const QString shown = mTypeRow >= 0 ? mType->itemText(mTypeRow) : QString();
    // If row 61 is chosen and the text has been edited into something else, the text of row 61
    // comes back. With no row chosen the field is emptied.
    if (mType->lineEdit()->text() != shown)
        mType->lineEdit()->setText(shown);
}

// mDataMatrixTab is both the tab's index and the sign that it is there; below 0 means no tab.
// Asking for the state that already holds does nothing, so every type change may call this. The
// tab goes after the three fixed ones, so its index is 3.
void GMOvAddBarcode::ShowDataMatrixTab(bool shown) {
    if (shown && mDataMatrixTab < 0) {
        mDataMatrixPage->show();
        mDataMatrixTab = mTabs->addTab(mDataMatrixPage, GetLocalizedQString(abp::kDataMatrixTab));
    } else if (!shown && mDataMatrixTab >= 0) {
        // removeTab does not delete the page, which is kept with its controls and choices for the
        // next type that needs it. It is hidden, as it has no tab to appear under.
        mDataMatrixPage->hide();
        mTabs->removeTab(mDataMatrixTab);
        mDataMatrixTab = -1;
    }
}

// The picker works directly on the value field. The commit follows in any case, also when the
// picker has changed nothing.
void GMOvAddBarcode::VariableClicked() {
    GQUIVariablePickerWindow::RunVariablePicker(GetPickButtonHook(), mValue);
    CommitVisitorSettings();
}

// The name now shown goes to the picker as its starting font. The result arrives as a GotFont in
// FontPicked.
void GMOvAddBarcode::SelectFontClicked() {
    ShowFontPickerWindowWithSample(this, abp::kFontPickerFlags,
                                   GStringFromQString(mFontName->text(), false), window());
}

// Shows the picked name, makes a font resource from the font and stores it under "Font". The name
// is shown and the setting written even if no resource could be made; the stored resource is then
// null, so an earlier font does not stay behind under a new name.
void GMOvAddBarcode::FontPicked(const GotFont& font) {
    mFontName->setText(QStringFromGString(font.GetName()));
    GSharedObject<GOFontResource> resource;
    // The resource is made in the scratch document. If there is none, the resource stays null just
    // as after an exception.
    if (GODocument* scratch = GODocument::ScratchDocument()) {
        // A font whose file cannot be read makes no resource.
        try {
            resource = GSharedObject<GOFontResource>(font.MakeFontResource(*scratch, GString()));
        } catch (const GException&) {
            resource = GSharedObject<GOFontResource>();
        }
    }
    if (GOVisitorBase* visitor = GetVisitor())
        visitor->SetSetting(GBuffer("Font"),
                            GSharedObject<GValueImp>(
                                new GConcreteValueImp<GSharedObject<GOFontResource>>(resource)));
    // The setting has its own reference by now. This one is let go before the commit, so that the
    // method does not hold on to the resource while the settings are being committed.
    resource = GSharedObject<GOFontResource>();
    CommitVisitorSettings();
}

void GMOvAddBarcode::DataMatrixShapeClicked() {
    // The id has to be read before the refill, which empties the list. Going from square with id
    // 5, "18 x 18", to rectangular finds no 5 and ends at automatic, id 0; a click on the shape
    // already chosen finds the same id and keeps the size.
    const int32_t id = mDataMatrixSize->currentData(abp::kSizeIdRole).toInt();
    {
        // One store for the refilled list, of the size that ends up current.
        const QSignalBlocker blocker(mDataMatrixSize);
        FillDataMatrixSizes(mDataMatrixSize, mSquare->isChecked(), id);
    }
    // The signals were blocked during the refill, so the slot is called by hand to store the size
    // that is now current.
    DataMatrixSizeChanged(mDataMatrixSize->currentIndex());
}

void GMOvAddBarcode::DataMatrixSizeChanged(int index) {
    // An index below 0 means that no row is current. It is stored as 0, the automatic size, and no
    // item data is read.
    const int32_t id = index >= 0 ? mDataMatrixSize->itemData(index, abp::kSizeIdRole).toInt() : 0;
    if (GOVisitorBase* visitor = GetVisitor())
        visitor->SetSetting(GBuffer("DataMatrixSize"),
                            GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(id)));
    CommitVisitorSettings();
}

// Works out the enabling of the position and size parts from the four radio buttons. With "from
// selection" everything here is grey apart from the two main buttons. With "specified" the size is
// always available, and one of the position parts as well, by the second pair of buttons. The
// rotation and the quiet zone do not depend on this choice.
void GMOvAddBarcode::UpdatePositionEnabling() {
    const bool specified = mSpecified->isChecked();
    // Both flags include "specified", so a position button that is still checked from before has
    // no effect while "from selection" is on.
    const bool absolute = specified && mAbsolute->isChecked();
    const bool relative = specified && mRelative->isChecked();
    mAbsolute->setEnabled(specified);
    mRelative->setEnabled(specified);
    for (QLabel* label : mAbsoluteLabels)
        label->setEnabled(absolute);
    mHorizontal->setEnabled(absolute);
    mVertical->setEnabled(absolute);
    if (mAreaWidget)
        mAreaWidget->setEnabled(absolute);
    for (QLabel* label : mRelativeLabels)
        label->setEnabled(relative);
    for (QWidget* widget : std::initializer_list<QWidget*>{mAlignBarcode, mAlignPageBox, mPageBox,
                                                           mRelativeHorizontal, mRelativeVertical})
        widget->setEnabled(relative);
    for (QLabel* label : mSizeLabels)
        label->setEnabled(specified);
    mWidth->setEnabled(specified);
    mHeight->setEnabled(specified);
    mSizeLock->setEnabled(specified);
}

// Writes the setting without committing it. The callers commit themselves, which lets
// QuietZoneLockClicked change the margins first and commit after them.
void GMOvAddBarcode::StoreBool(const char* key, bool value) {
    if (GOVisitorBase* visitor = GetVisitor())
        visitor->SetSetting(GBuffer(key),
                            GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value)));
}

// Switching the size lock on changes neither side; the proportion is kept from the next edit
// onwards.
void GMOvAddBarcode::SizeLockClicked() {
    StoreBool("SizeLock", mSizeLock->isChecked());
    CommitVisitorSettings();
}

// With the lock on, the height is scaled by the same factor as the width. From 100 by 50, a new
// width of 200 gives the factor 2 and a height of 100. The flag keeps a HeightChanged set off by
// this from scaling the width in turn; that call still commits and records the new height.
void GMOvAddBarcode::WidthChanged(double width) {
    if (!mUpdatingSize) {
        mUpdatingSize = true;
        if (mSizeLock->isChecked()) {
            // A last width of 0 has no factor to offer, so 1 is used: the division is avoided and
            // the height stays as it is.
            const double factor = mLastWidth == 0 ? 1 : width / mLastWidth;
            mHeight->setValue(mHeight->value() * factor);
        }
        mUpdatingSize = false;
    }
    CommitVisitorSettings();
    // The new base is set only now, because the factor above needs the old width. It is set with
    // the lock off too, so that a lock switched on later starts from the current width.
    mLastWidth = width;
}

// The mirror of WidthChanged, with the same flag. From 100 by 50, a new height of 25 gives the
// factor 0.5 and a width of 50. The two methods have to be changed together.
void GMOvAddBarcode::HeightChanged(double height) {
    if (!mUpdatingSize) {
        mUpdatingSize = true;
        if (mSizeLock->isChecked()) {
            const double factor = mLastHeight == 0 ? 1 : height / mLastHeight;
            mWidth->setValue(mWidth->value() * factor);
        }
        mUpdatingSize = false;
    }
    CommitVisitorSettings();
    mLastHeight = height;
}

void GMOvAddBarcode::QuietZoneLockClicked() {
    const bool locked = mQuietZoneLock->isChecked();
    StoreBool("QuietZoneLock", locked);
    // Locking makes the four margins equal at once, and the left one wins: 2, 5, 3 and 4 become 2
    // throughout. Unlocking leaves the values as they are.
    if (locked) {
        for (int i = 1; i < 4; ++i)
            mMargins[i]->setValue(mMargins[0]->value());
    }
    CommitVisitorSettings();
}

// While the lock is on, a change to one margin is copied to the other three. Those changes come
// back to this slot, and no flag stops them: the chain ends because the fields then hold the same
// value, so it relies on a field not reporting a value it already has.
void GMOvAddBarcode::QuietZoneMarginChanged(GvvUnitSpinBoxWithVariable* margin) {
    if (!mQuietZoneLock->isChecked())
        return;
    for (GvvUnitSpinBoxWithVariable* other : mMargins) {
        if (other != margin)
            other->setValue(margin->value());
    }
}

// Turns the selected area into an origin and a size. The outputs are set to 0 first, so they are
// defined even when the result is false, as it is without an area control, without an area, or
// when reading the area throws a GException.
bool GMOvAddBarcode::GetSelectedArea(double& x, double& y, double& width, double& height) {
    x = y = width = height = 0;
    if (!mAreaWidget)
        return false;
    GRectBase<double> area;
    try {
        if (!mAreaWidget->GetArea(area, GMOvSelectAreaWidget::kAsGiven))
            return false;
    } catch (const GException&) {
        return false;
    }
    x = area.mX0;
    y = area.mY0;
    const double inf = std::numeric_limits<double>::infinity();
    // One open side is enough to make both sizes infinite. An area from 10 to infinity across and
    // from 0 to 50 down gives an infinite width and also an infinite height, not 50. A closed area
    // from (10, 20) to (110, 70) gives 100 by 50. The origin is passed on as it is, so it may be
    // minus infinity.
    if (area.mX0 == -inf || area.mY0 == -inf || area.mX1 == inf || area.mY1 == inf) {
        width = height = inf;
    } else {
        width = area.mX1 - area.mX0;
        height = area.mY1 - area.mY0;
    }
    return true;
}

// Copies the selected area into the absolute position and the size. If no area can be read, the
// fields keep their values.
void GMOvAddBarcode::AreaChanged() {
    double x = 0, y = 0, width = 0, height = 0;
    if (!GetSelectedArea(x, y, width, height))
        return;
    mHorizontal->setValue(x);
    mVertical->setValue(y);
    // The area's own size, whole: the size lock does not rescale one side from the other.
    mUpdatingSize = true;
    // With the flag up, WidthChanged and HeightChanged still commit and record the new sides.
    // After an area of 100 by 50 a locked edit therefore starts from those numbers: a width of 200
    // then gives a height of 100.
    mWidth->setValue(width);
    mHeight->setValue(height);
    // The flag has to come down again here; left up, it would switch off the scaling for the
    // user's later edits.
    mUpdatingSize = false;
}
