/*
 * Builds the editor panes for the image checks of a profile item and keeps their dependent
 * controls in step. A pane's constructor lays widgets out in a check part and, where there is
 * something to repair, a fix part, then binds the input widgets to the item's settings through
 * integer keys. Panes whose controls depend on one another also work out a first state once the
 * widgets are bound, and connect Qt signals to slots that repeat that work on later changes. The
 * JPEG ratio pane goes its own way: it converts between the shown and the stored number and writes
 * the setting itself.
 */
#include "ui/profileitempanes/GpevImagePanes.h"

#include "core/geometry/GComparisonTolerance.h"
#include "profiles/items/GpetProfileItem.h"
#include "ui/GQUIExpandCollapseWidget.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIValidators.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvMultilinedCheckBoxWithVariable.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace {

// A horizontal row of margin 0 closed by a stretch; a spacing first when given.
QHBoxLayout* ImagePanesRow(std::initializer_list<QWidget*> widgets, int spacing = 0) {
    // The row has no parent yet, so the caller must hand it to addLayout or setLayout; that step
    // also gives the widgets in it their parent. A spacing of 0 adds no item, so the first widget
    // then starts at the left edge.
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    if (spacing > 0)
        row->addSpacing(spacing);
    for (QWidget* widget : widgets)
        row->addWidget(widget);
    row->addStretch();
    return row;
}

// Passing the part to the constructor installs the layout on it at once. A widget holds one
// layout, so call this once per part; a second call on the same part would not replace the first
// column.
QVBoxLayout* ImagePanesColumn(QWidget* part) {
    auto* column = new QVBoxLayout(part);
    column->setContentsMargins(0, 0, 0, 0);
    return column;
}

QLabel* ImagePanesLabel(int32_t id) {
    return new QLabel(GetLocalizedQString(id));
}

// Row numbers follow the order of the ids, and the value lists and row tests further down count on
// that order. Adding the first entry makes row 0 current, so a popup is never blank just after it
// is built.
QComboBox* ImagePanesPopup(std::initializer_list<int32_t> ids) {
    auto* popup = new QComboBox();
    for (const int32_t id : ids)
        popup->addItem(GetLocalizedQString(id));
    return popup;
}

// Measures with the font the widget has at the time of the call. The callers pass a run of eights
// as a sample, so a field gets room for that many digits in whatever font is in use.
int ImagePanesTextWidth(const QWidget* widget, const char* text) {
    return QFontMetrics(widget->font()).horizontalAdvance(QString(text));
}

// The compression kinds: check box text and tool tip per setting, in the order shown.
struct ImagePanesKind {
    // Setting key under which the box is bound; the tables do not list the keys in ascending
    // order.
    int32_t mKey;
    // String id of the box's own text.
    int32_t mText;
    // String id of the box's tool tip.
    int32_t mTip;
};

// Row i describes mKinds[i], so key, text and tip move together when rows are reordered. The
// length 6 is repeated in the header's mKinds arrays and in the constructor loops; all of them
// have to change together.
constexpr ImagePanesKind kImagePanesColorGrayKinds[6] = {
    {26001, 202211, 203621}, {26003, 202260, 203622}, {26002, 202212, 203627},
    {26004, 202219, 203628}, {26005, 202261, 203631}, {26006, 202213, 203623}};
constexpr ImagePanesKind kImagePanesBlackWhiteKinds[6] = {
    {26007, 202216, 203625}, {26008, 202217, 203626}, {26009, 202260, 203622},
    {26010, 202212, 203627}, {26011, 202219, 203628}, {26012, 202213, 203623}};

// Used both when the quality popup is first filled and when its last entry is put back, so the
// entry reads the same after a round trip.
constexpr int32_t kImagePanesLosslessText = 202286;

} // namespace

// ---------------------------------------------------------------------------------------------
// Resolution

GpevResolutionEditor::GpevResolutionEditor(bool withUnit, QWidget* parent)
    : QWidget(parent), mField(new GvvLineEditWithVariable()) {
    // The field is sized for eight digits plus 10 pixels. The fixed size policy set below keeps a
    // layout from stretching the editor.
    mField->setFixedWidth(ImagePanesTextWidth(mField, "88888888") + 10);
    auto* layout = new QHBoxLayout();
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mField);
    if (withUnit)
        layout->addWidget(ImagePanesLabel(202008));
    layout->addStretch();
    setLayout(layout);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Field and label are children of this widget through its layout, so Qt deletes them and nothing
// is left to release here.
GpevResolutionEditor::~GpevResolutionEditor() = default;

GpevImagesResolution::GpevImagesResolution(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent), mSection(nullptr),
      mComparison(ImagePanesPopup({202062, 202063, 202064, 202076, 202077})),
      mValueEditor(new GpevResolutionEditor(true)), mRangeBox(new QWidget()) {
    // Stores each row's number as its item data. Popup_AboveBelowOrBetweenIndexChanged reads that
    // data as the comparison code instead of using the row directly.
    for (int index = 0; index < mComparison->count(); ++index)
        mComparison->setItemData(index, index);
    QComboBox* singleImage = ImagePanesPopup({202080, 202081, 202082});
    QComboBox* imageKind = ImagePanesPopup({202060, 202061});
    // The lower end has no unit label because the upper editor's label closes the range row for
    // both.
    auto* lowerEditor = new GpevResolutionEditor(false);
    auto* upperEditor = new GpevResolutionEditor(true);
    auto* fixEditor = new GpevResolutionEditor(true);

    // The small-image sentence is cut at the first blank from its 35th character on.
    const QString sentence = GetLocalizedQString(202075);
    // The cut lets a number field follow the second half on a new line. With a blank at index 38,
    // the check box gets the 38 characters before it and the label gets the rest, blank included.
    // Without such a blank the whole sentence stays in the check box and the label is empty.
    const int blank = sentence.indexOf(QChar(' '), 35);
    auto* smallBox = new GvvCheckBoxWithVariable(blank < 0 ? sentence : sentence.left(blank));
    auto* smallRest = new QLabel(blank < 0 ? QString() : sentence.mid(blank));
    auto* pixelField = new GvvLineEditWithVariable();
    pixelField->setFixedWidth(80);
    auto* softMaskBox = new GvvCheckBoxWithVariable(GetLocalizedQString(202083));
    auto* fixBox = new GvvCheckBoxWithVariable(GetLocalizedQString(202040));
    QLabel* resampleLabel = ImagePanesLabel(202066);
    QComboBox* method = ImagePanesPopup({202067, 202084, 202068, 202069, 202070});

    auto* header = new QWidget();
    auto* headerRow = ImagePanesRow({ImagePanesLabel(202059), singleImage});
    header->setLayout(headerRow);

    auto* rangeRow = ImagePanesRow({lowerEditor, ImagePanesLabel(202065), upperEditor});
    rangeRow->setContentsMargins(0, 0, 0, 0);
    // The two editors and the word between them share one container, so a single setHidden call
    // swaps the whole range in or out.
    mRangeBox->setLayout(rangeRow);

    auto* content = new QWidget();
    content->setContentsMargins(0, 5, 0, 5);
    auto* contentColumn = ImagePanesColumn(content);
    contentColumn->addLayout(ImagePanesRow({imageKind}));
    // The single value editor and the range box sit side by side in this row, but the comparison
    // slot shows just one of them at a time.
    contentColumn->addLayout(ImagePanesRow({mComparison, mValueEditor, mRangeBox}));
    contentColumn->addWidget(smallBox);
    contentColumn->addLayout(ImagePanesRow({smallRest, pixelField, ImagePanesLabel(441012)}, 15));
    contentColumn->addLayout(ImagePanesRow({softMaskBox}));
    contentColumn->addStretch();

    // The section can only be created now because it takes the finished content and header
    // widgets; until here mSection is null.
    mSection = new GQUIExpandCollapseWidget(content, true, GQUIExpandCollapseWidget::kNoSeparator,
                                            false, header);
    auto* checkColumn = ImagePanesColumn(GetCheckPart());
    checkColumn->addWidget(mSection);
    checkColumn->addStretch();

    auto* fixColumn = ImagePanesColumn(GetFixPart());
    // The fix box gets a column of its own with a stretch below it, which keeps it level with the
    // top of the editor beside it.
    auto* boxColumn = new QVBoxLayout();
    boxColumn->setContentsMargins(0, 0, 0, 0);
    boxColumn->addWidget(fixBox);
    boxColumn->addStretch();
    auto* fixRow = new QHBoxLayout();
    fixRow->setContentsMargins(0, 0, 0, 0);
    fixRow->addLayout(boxColumn);
    fixRow->addWidget(fixEditor);
    fixRow->addStretch();
    fixColumn->addLayout(fixRow);
    fixColumn->addLayout(ImagePanesRow({resampleLabel, method}, 18));
    fixColumn->addStretch(1);

    for (GvvLineEditWithVariable* field :
         {mValueEditor->GetField(), lowerEditor->GetField(), upperEditor->GetField(), pixelField,
          fixEditor->GetField()})
        SetIntValidator(field);

    AddStateWidget(mSection, kSectionKey);
    AddPopup(singleImage, kSingleImageKey, 0);
    AddPopup(imageKind, kImageKindKey, 0);
    AddPopup(mComparison, kComparisonKey, 0);
    AddLineEdit(mValueEditor->GetField(), kValueKey);
    AddLineEdit(lowerEditor->GetField(), kLowerKey);
    AddLineEdit(upperEditor->GetField(), kUpperKey);
    AddCheckBox(smallBox, kSmallImagesKey);
    AddLineEdit(pixelField, kSmallSizeKey, smallBox);
    AddCheckBox(fixBox, kFixKey, nullptr, kEnableFix);
    AddLineEdit(fixEditor->GetField(), kTargetKey, fixBox, kEnableFix);
    // The list pairs popup rows with setting values: rows 0 and 1 are swapped, so row 0 goes with
    // 1 and row 1 with 0, while rows 2 to 4 keep their own number. Reordering the popup's ids
    // means reordering this list too.
    AddMappedPopup(method, kMethodKey, {1, 0, 2, 3, 4}, fixBox, kEnableFix);
    // The label and the editor as a whole are registered without a button, while the target field
    // and the method popup above name fixBox as theirs.
    EnableByButton(resampleLabel, nullptr, kEnableFix);
    EnableByButton(fixEditor, nullptr, kEnableFix);
    AddCheckBox(softMaskBox, kSoftMaskKey);

    GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(203599));
    GetFixPart()->setToolTip(GetLocalizedQStringWrapped(203600));

    // Called once by hand, after the popup is bound, because the connection below reports later
    // changes only. Without this call the value editor and the range box would both be visible at
    // first.
    Popup_AboveBelowOrBetweenIndexChanged(mComparison->currentIndex());
    connect(mComparison, SIGNAL(currentIndexChanged(int)), this,
            SLOT(Popup_AboveBelowOrBetweenIndexChanged(int)));
}

GpevImagesResolution::~GpevImagesResolution() = default;

// Shows the controls that fit the comparison code. Code 2 shows the range box in place of the
// value editor and keeps the fix part; codes 0 and 3 show the value editor and the fix part; codes
// 1 and 4 show the value editor alone.
void GpevImagesResolution::Popup_AboveBelowOrBetweenIndexChanged(int inIndex) {
    const QVariant data = mComparison->itemData(inIndex);
    // An index without data, such as -1 for no selection, becomes code -1, which hides the fix
    // part and leaves the single value editor visible.
    const int code = data.isValid() ? data.toInt() : -1;
    GetFixPart()->setHidden(code != 0 && code != 2 && code != 3);
    mValueEditor->setHidden(code == 2);
    mRangeBox->setHidden(code != 2);
}

// ---------------------------------------------------------------------------------------------
// Compression kinds

GpevImagesColorGrayCmpr::GpevImagesColorGrayCmpr(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent),
      mFixBox(new GvvCheckBoxWithVariable(GetLocalizedQString(202240))),
      mMethod(ImagePanesPopup({202271, 202243, 202246, 202251})),
      mQuality(ImagePanesPopup({202285, 202284, 202283, 202282, 202281, kImagePanesLosslessText})) {
    auto* checkColumn = ImagePanesColumn(GetCheckPart());
    checkColumn->addWidget(ImagePanesLabel(202210));
    for (int i = 0; i < 6; ++i) {
        // The mKinds pointers are not set in the initializer list, so this loop has to run before
        // the boxes are bound, connected or asked for their state.
        mKinds[i] =
            new GvvCheckBoxWithVariable(GetLocalizedQString(kImagePanesColorGrayKinds[i].mText));
        checkColumn->addWidget(mKinds[i]);
    }
    checkColumn->addStretch();
    GetCheckPart()->setContentsMargins(15, 0, 0, 0);

    auto* fixColumn = ImagePanesColumn(GetFixPart());
    fixColumn->addWidget(mFixBox);
    auto* popups = new QVBoxLayout();
    popups->setContentsMargins(0, 0, 0, 0);
    popups->addWidget(mMethod);
    popups->addWidget(mQuality);
    popups->addStretch();
    auto* fixRow = new QHBoxLayout();
    fixRow->setContentsMargins(0, 0, 0, 0);
    fixRow->addSpacing(15);
    fixRow->addLayout(popups);
    fixRow->addStretch();
    fixColumn->addLayout(fixRow);
    fixColumn->addStretch();

    for (int i = 0; i < 6; ++i)
        AddCheckBox(mKinds[i], kImagePanesColorGrayKinds[i].mKey);
    AddCheckBox(mFixBox, kFixKey, nullptr, kEnableFix);
    // Rows 1 and 2 trade values: row 1 goes with 2 and row 2 with 1. No button is named here or
    // for the quality popup because EnableDisableFixWidgets itself makes both depend on the fix
    // box.
    AddMappedPopup(mMethod, kMethodKey, {0, 2, 1, 3}, nullptr, kEnableFix);
    // The first five rows run against their values: row 0 goes with 4, row 4 with 0. The lossless
    // entry is last and goes with 5, so removing it does not shift the pairing of the other rows.
    AddMappedPopup(mQuality, kQualityKey, {4, 3, 2, 1, 0, 5}, nullptr, kEnableFix);
    // These connections name signal and slot as strings, which Qt resolves at run time. Renaming a
    // slot, or moving it out of the slots section, still compiles but breaks the link.
    for (auto* box : mKinds)
        connect(box, SIGNAL(toggled(bool)), this, SLOT(UpdateFixEnabling()));

    // Qt shows a parent's tool tip over children that have none, so this text serves the caption,
    // while the six boxes and the quality popup get more specific tips.
    GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(203620));
    for (int i = 0; i < 6; ++i)
        mKinds[i]->setToolTip(GetLocalizedQStringWrapped(kImagePanesColorGrayKinds[i].mTip));
    GetFixPart()->setToolTip(GetLocalizedQStringWrapped(203640));
    mQuality->setToolTip(GetLocalizedQStringWrapped(203641));

    // Sets the state that matches the values just bound, with the same steps as UpdateFixEnabling,
    // before the fix box and the method popup are connected.
    bool anyKind = false;
    for (auto* box : mKinds)
        anyKind = anyKind || box->isChecked();
    mFixBox->setEnabled(IsFixingAllowed() && anyKind);
    EnableDisableFixWidgets();
    connect(mFixBox, SIGNAL(stateChanged(int)), this, SLOT(EnableDisableFixWidgets()));
    connect(mMethod, SIGNAL(currentIndexChanged(int)), this, SLOT(EnableDisableFixWidgets()));
}

GpevImagesColorGrayCmpr::~GpevImagesColorGrayCmpr() = default;

// The fix can be chosen only while fixing is allowed and at least one compression kind is ticked.
// Unticking the last kind disables the fix box but keeps its tick, so ticking a kind again brings
// the earlier choice back.
void GpevImagesColorGrayCmpr::UpdateFixEnabling() {
    bool anyKind = false;
    for (auto* box : mKinds)
        anyKind = anyKind || box->isChecked();
    mFixBox->setEnabled(IsFixingAllowed() && anyKind);
    // Needed because setEnabled does not emit stateChanged; without this call the popups would
    // keep their old state when the fix box is disabled or enabled.
    EnableDisableFixWidgets();
}

// Brings both popups in line with the fix box and the method. It tests method rows, not stored
// values, so its 0 and 1 refer to the order of ids in the constructor. Quality is open for rows 0
// and 1 only, and only row 1 offers the lossless entry. Rows 2 and 3 leave the entries as they are
// and merely disable the popup.
void GpevImagesColorGrayCmpr::EnableDisableFixWidgets() {
    const int method = mMethod->currentIndex();
    // A ticked but disabled fix box counts as off, which covers the case where no compression kind
    // is ticked.
    const bool fixOn = IsFixingAllowed() && mFixBox->isChecked() && mFixBox->isEnabled();
    mMethod->setEnabled(fixOn);
    mQuality->setEnabled(fixOn && (method == 0 || method == 1));
    // Taking the entry away or bringing it back leaves the stored quality as it is; a stored
    // lossless quality shows only while its entry is there.
    const bool wasBlocked = mQuality->blockSignals(true);
    // The count tells whether the lossless entry is present: 6 with it, 5 without. Testing it
    // makes repeated calls harmless, as the entry is neither removed nor added twice.
    if (method == 0 && mQuality->count() == 6) {
        // Must be read before removeItem, since a combo box picks another current row when its
        // current one is removed. Index -1 then leaves the popup blank instead of showing a
        // quality nobody chose.
        const bool losslessShown = mQuality->currentIndex() == 5;
        mQuality->removeItem(5);
        if (losslessShown)
            mQuality->setCurrentIndex(-1);
    } else if (method == 1 && mQuality->count() == 5) {
        mQuality->addItem(GetLocalizedQString(kImagePanesLosslessText));
        // The setting is read again because the popup may be blank from an earlier removal. With 5
        // still stored, going from method row 0 to row 1 selects lossless again; with any other
        // value, or none, the current row stays.
        const GpetProfileItem::ValueHandle* stored = GetItem().GetSetting(kQualityKey);
        const int32_t* quality = stored ? GetValueAs<int32_t>(stored->Get()) : nullptr;
        if (quality && *quality == 5)
            mQuality->setCurrentIndex(5);
    }
    // Restores the previous blocking state instead of plainly unblocking, so a caller that had
    // already blocked the popup's signals keeps them blocked.
    mQuality->blockSignals(wasBlocked);
}

GpevImagesBlackWhiteCmpr::GpevImagesBlackWhiteCmpr(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent),
      mFixBox(new GvvCheckBoxWithVariable(GetLocalizedQString(202240))),
      mMethod(ImagePanesPopup({202246, 202249, 202251})) {
    auto* checkColumn = ImagePanesColumn(GetCheckPart());
    checkColumn->addWidget(ImagePanesLabel(202215));
    for (int i = 0; i < 6; ++i) {
        // Box i takes its text here, and its key and tip further down, from row i of the
        // black-and-white table.
        mKinds[i] =
            new GvvCheckBoxWithVariable(GetLocalizedQString(kImagePanesBlackWhiteKinds[i].mText));
        checkColumn->addWidget(mKinds[i]);
    }
    checkColumn->addStretch();
    GetCheckPart()->setContentsMargins(15, 0, 0, 0);

    auto* fixColumn = ImagePanesColumn(GetFixPart());
    fixColumn->addWidget(mFixBox);
    auto* popups = new QVBoxLayout();
    popups->setContentsMargins(0, 0, 0, 0);
    popups->addWidget(mMethod);
    popups->addStretch();
    auto* fixRow = new QHBoxLayout();
    fixRow->setContentsMargins(0, 0, 0, 0);
    fixRow->addSpacing(15);
    fixRow->addLayout(popups);
    fixRow->addStretch();
    fixColumn->addLayout(fixRow);
    fixColumn->addStretch();

    for (int i = 0; i < 6; ++i)
        AddCheckBox(mKinds[i], kImagePanesBlackWhiteKinds[i].mKey);
    AddCheckBox(mFixBox, kFixKey);
    // Rows and values agree here, so the list is the identity. The fix box is again tied in by
    // EnableDisableFixWidgets, not by a button argument.
    AddMappedPopup(mMethod, kMethodKey, {0, 1, 2}, nullptr, kEnableFix);

    // Runs after the boxes are bound, so the fix box and the method popup start in a state that
    // fits them; the connections below only cover later changes.
    UpdateFixEnabling();
    for (auto* box : mKinds)
        connect(box, SIGNAL(toggled(bool)), this, SLOT(UpdateFixEnabling()));
    connect(mFixBox, SIGNAL(stateChanged(int)), this, SLOT(EnableDisableFixWidgets()));

    GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(203620));
    for (int i = 0; i < 6; ++i)
        mKinds[i]->setToolTip(GetLocalizedQStringWrapped(kImagePanesBlackWhiteKinds[i].mTip));
    GetFixPart()->setToolTip(GetLocalizedQStringWrapped(203644));
}

GpevImagesBlackWhiteCmpr::~GpevImagesBlackWhiteCmpr() = default;

// Works as in the colour and grayscale pane: no ticked kind means no fix, and the explicit call at
// the end is needed because enabling a box emits no stateChanged.
void GpevImagesBlackWhiteCmpr::UpdateFixEnabling() {
    bool anyKind = false;
    for (auto* box : mKinds)
        anyKind = anyKind || box->isChecked();
    mFixBox->setEnabled(IsFixingAllowed() && anyKind);
    EnableDisableFixWidgets();
}

// The method popup follows the fix box alone; there is no quality popup here, so the chosen method
// changes nothing else.
void GpevImagesBlackWhiteCmpr::EnableDisableFixWidgets() {
    mMethod->setEnabled(IsFixingAllowed() && mFixBox->isChecked() && mFixBox->isEnabled());
}

// ---------------------------------------------------------------------------------------------
// JPEG compression ratio

GpevImageJPEGCompRatio::GpevImageJPEGCompRatio(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent), mField(new GvvLineEditWithVariable()) {
    mField->setFixedWidth(80);
    auto* checkColumn = ImagePanesColumn(GetCheckPart());
    checkColumn->addWidget(ImagePanesLabel(202225));
    checkColumn->addLayout(
        ImagePanesRow({ImagePanesLabel(202229), mField, ImagePanesLabel(202227)}));
    checkColumn->addStretch();
    GetCheckPart()->setContentsMargins(15, 0, 0, 0);

    auto* validator = new GQUIDoubleValidator(mField);
    validator->SetDecimals(3);
    // The minimum is the smallest step that three decimals can show. A validator restricts typing
    // only, so text set by code is not checked against it.
    validator->SetMinimum(0.001);
    mField->setValidator(validator);

    // Stays 0 when the item has no such setting or the setting does not hold a double, and is then
    // handled like a stored zero.
    double stored = 0.0;
    if (const GpetProfileItem::ValueHandle* handle = item.GetSetting(kRatioKey)) {
        if (const double* value = GetValueAs<double>(handle->Get()))
            stored = *value;
    }
    // Keeps the division below from running on zero. Otherwise a stored 12.5 appears as 100 /
    // 12.5, that is 8.000.
    if (GComparisonTolerance::IsNearlyEqual(stored, 0.0))
        mField->setText(QString::number(1000));
    else
        mField->setText(QString::number(100.0 / stored, 'f', validator->GetDecimals()));
    mField->SetResultType(0);

    EnableByButton(mField, nullptr);
    BindVariable(mField, kRatioKey);
    // Connected after the field is filled, so opening the pane does not run WriteRatio or count as
    // a user edit. textChanged fires on every change, so WriteRatio also sees half-typed and empty
    // text.
    connect(mField, &QLineEdit::textChanged, this,
            [this](const QString& text) { WriteRatio(text); });

    GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(203630));
}

GpevImageJPEGCompRatio::~GpevImageJPEGCompRatio() = default;

// Turns the shown ratio back into the stored number: a typed 8 is stored as 100 / 8 = 12.5.
// Display rounds to three decimals, so a stored 30 shows as 3.333 and would give about 30.003 if
// that text were written back.
void GpevImageJPEGCompRatio::WriteRatio(const QString& text) {
    bool read = false;
    // Reads with the C locale because QString::number, which fills the field, writes a decimal
    // point whatever the user's locale is.
    double ratio = QLocale::c().toDouble(text.trimmed(), &read);
    if (!read)
        ratio = 0.0;
    const double stored = GComparisonTolerance::IsNearlyEqual(ratio, 0.0) ? 1000.0 : 100.0 / ratio;
    // The setting is stored before the signal goes out, so a directly connected receiver already
    // finds the new value in the item.
    GetItem().SetSetting(kRatioKey, MakeSettingValue<double>(stored));
    NoteUserEdit();
    emit ProfileItemChanged();
}

// ---------------------------------------------------------------------------------------------
// Image properties

GpevImageLabelPane::GpevImageLabelPane(GpetProfileItem& item, QWidget* parent, int32_t labelText,
                                       int32_t checkTip)
    : GpevProfileItemPane(item, parent) {
    // Binds no setting: the pane only describes its check, and the derived classes supply the two
    // string ids.
    auto* checkColumn = ImagePanesColumn(GetCheckPart());
    checkColumn->addWidget(ImagePanesLabel(labelText));
    checkColumn->addStretch();
    GetCheckPart()->setContentsMargins(15, 0, 0, 0);
    GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(checkTip));
}

GpevImageLabelPane::~GpevImageLabelPane() = default;

// This class and the next three differ only in the ids they pass on, the caption first and the
// tool tip second.
GpevImages16BitsPerChannel::GpevImages16BitsPerChannel(GpetProfileItem& item, QWidget* parent)
    : GpevImageLabelPane(item, parent, 202020, 203595) {}
GpevImages16BitsPerChannel::~GpevImages16BitsPerChannel() = default;

GpevImagesFlipped::GpevImagesFlipped(GpetProfileItem& item, QWidget* parent)
    : GpevImageLabelPane(item, parent, 202121, 203612) {}
GpevImagesFlipped::~GpevImagesFlipped() = default;

GpevImagesSkewed::GpevImagesSkewed(GpetProfileItem& item, QWidget* parent)
    : GpevImageLabelPane(item, parent, 202120, 203611) {}
GpevImagesSkewed::~GpevImagesSkewed() = default;

GpevImagesOPIMissing::GpevImagesOPIMissing(GpetProfileItem& item, QWidget* parent)
    : GpevImageLabelPane(item, parent, 202314, 203657) {}
GpevImagesOPIMissing::~GpevImagesOPIMissing() = default;

GpevImagesIncompatibleOPI::GpevImagesIncompatibleOPI(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent), mVersion(ImagePanesPopup({202340, 202341, 202342})) {
    auto* checkColumn = ImagePanesColumn(GetCheckPart());
    checkColumn->addWidget(ImagePanesLabel(202311));
    checkColumn->addLayout(ImagePanesRow({mVersion}));
    checkColumn->addStretch();
    GetCheckPart()->setContentsMargins(15, 0, 0, 0);
    AddPopup(mVersion, kVersionKey, 0);
    GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(203656));
}

GpevImagesIncompatibleOPI::~GpevImagesIncompatibleOPI() = default;

GpevImagesOPI::GpevImagesOPI(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent),
      mFixBox(new GvvCheckBoxWithVariable(GetLocalizedQString(202330))) {
    // The helper has already installed the column on the part, so its pointer need not be kept.
    ImagePanesColumn(GetCheckPart())->addWidget(ImagePanesLabel(202310));
    GetCheckPart()->setContentsMargins(15, 0, 0, 0);
    ImagePanesColumn(GetFixPart())->addWidget(mFixBox);
    AddCheckBox(mFixBox, kFixKey, nullptr, kEnableFix);
    GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(203655));
    GetFixPart()->setToolTip(GetLocalizedQStringWrapped(203660));
}

GpevImagesOPI::~GpevImagesOPI() = default;

GpevImagesAlternateImages::GpevImagesAlternateImages(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent), mDefaultBox(nullptr),
      mFixBox(new GvvCheckBoxWithVariable(GetLocalizedQString(202048))),
      mKeep(ImagePanesPopup({202049, 202050, 202051})) {
    auto* multilined = new GvvMultilinedCheckBoxWithVariable(240, GetLocalizedQString(202021));
    // The check box belongs to the multi-line wrapper; mDefaultBox just points into it. Layout and
    // binding use the wrapper, while GetDefaultBox returns the inner box.
    mDefaultBox = multilined->GetCheckBox();
    auto* checkColumn = ImagePanesColumn(GetCheckPart());
    checkColumn->addWidget(ImagePanesLabel(202018));
    checkColumn->addWidget(multilined);
    checkColumn->addStretch();
    GetCheckPart()->setContentsMargins(15, 0, 0, 0);

    auto* fixColumn = ImagePanesColumn(GetFixPart());
    fixColumn->addWidget(mFixBox);
    fixColumn->addLayout(ImagePanesRow({mKeep}, 15));
    fixColumn->addStretch();

    AddVariableCheckBox(multilined, kPrintingDefaultOnlyKey);
    AddCheckBox(mFixBox, kFixKey, nullptr, kEnableFix);
    AddPopup(mKeep, kKeepKey, 0, nullptr, kEnableFix);
    // The popup is bound without a button above, and this call adds its dependence on the fix box.
    EnableByButton(mKeep, mFixBox, kEnableFix);

    GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(203594));
    GetFixPart()->setToolTip(GetLocalizedQStringWrapped(203602));
}

GpevImagesAlternateImages::~GpevImagesAlternateImages() = default;

GpevImagesRotatedImage::GpevImagesRotatedImage(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent),
      mLimitBox(new GvvCheckBoxWithVariable(GetLocalizedQString(202113))),
      mLimitField(new GvvLineEditWithVariable()) {
    mLimitField->setFixedWidth(ImagePanesTextWidth(mLimitField, "8888888888") + 10);
    QLabel* before = ImagePanesLabel(202114);
    QLabel* after = ImagePanesLabel(202116);
    auto* checkColumn = ImagePanesColumn(GetCheckPart());
    checkColumn->addWidget(ImagePanesLabel(202110));
    checkColumn->addWidget(mLimitBox);
    checkColumn->addLayout(ImagePanesRow({before, mLimitField, after}, 18));
    checkColumn->addStretch();
    GetCheckPart()->setContentsMargins(15, 0, 0, 0);

    SetIntValidator(mLimitField);
    AddCheckBox(mLimitBox, kLimitOnKey);
    // The words around the field are tied to the limit box as well, so the whole phrase is enabled
    // or greyed out as one.
    EnableByButton(before, mLimitBox);
    AddLineEdit(mLimitField, kLimitKey, mLimitBox);
    EnableByButton(after, mLimitBox);
    GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(203610));
}

GpevImagesRotatedImage::~GpevImagesRotatedImage() = default;

GpevImagesScaled::GpevImagesScaled(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent),
      mLimitBox(new GvvCheckBoxWithVariable(GetLocalizedQString(202124))),
      mLimitField(new GvvLineEditWithVariable()) {
    mLimitField->setFixedWidth(80);
    QLabel* before = ImagePanesLabel(202125);
    QLabel* after = ImagePanesLabel(202127);
    auto* checkColumn = ImagePanesColumn(GetCheckPart());
    checkColumn->addWidget(ImagePanesLabel(202122));
    checkColumn->addWidget(mLimitBox);
    checkColumn->addLayout(ImagePanesRow({before, mLimitField, after}, 15));
    checkColumn->addStretch();
    GetCheckPart()->setContentsMargins(15, 0, 0, 0);

    SetIntValidator(mLimitField);
    AddCheckBox(mLimitBox, kLimitOnKey);
    AddLineEdit(mLimitField, kLimitKey);
    EnableByButton(after, mLimitBox);
    // The field is bound without a button above, so it gets its link to the limit box here, as do
    // the labels on both sides.
    EnableByButton(mLimitField, mLimitBox);
    EnableByButton(before, mLimitBox);
    GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(203613));
}

GpevImagesScaled::~GpevImagesScaled() = default;
