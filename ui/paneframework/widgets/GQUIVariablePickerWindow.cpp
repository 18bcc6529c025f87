/*
 * Works on its own copy of the source's variable texts, mEntries, whose indices equal the list's
 * row numbers. Selecting a row parses its text into the option fields; editing a field composes a
 * new text into the same entry, so changed options stay with their row while the user moves about
 * the list. Both paths end by evaluating the entry for the preview. Inserting composes the entry a
 * last time, keeps it as the result and writes it into the target fields.
 */
#include "ui/paneframework/widgets/GQUIVariablePickerWindow.h"

#include "core/streams/GException.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIValidators.h"
#include "visitors/services/GOVPaneHooks.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

constexpr int32_t kPickerTitle = 11010116; // "Use Variable"
constexpr int32_t kPickerSelectVariable = 11010103;
constexpr int32_t kPickerSettings = 11010104;
constexpr int32_t kPickerDigits = 11010114;
constexpr int32_t kPickerOffset = 11010115;
constexpr int32_t kPickerInsert = 11010117;
constexpr int32_t kPickerPresentValue = 11010119;
constexpr int32_t kPickerPageBox = 11010040;

// The page-box items: text id and the option value.
const struct {
    int32_t text;
    const char* value;
} kPickerPageBoxes[] = {{11010041, "Media"},
                        {11010042, "Crop"},
                        {11010043, "Trim"},
                        {11010044, "Bleed"},
                        {11010045, "Art"}};

// These names are compared with the name ParseVariable splits off, not with the whole entry text,
// so an entry that carries options is still recognised.
const char kPageNumber[] = "%Page Number%";
const char kPageCount[] = "%Page Count%";
const char* const kPageBoxVariables[] = {"%Page Box Dimensions%", "%Page Box Width%",
                                         "%Page Box Height%"};
// The same keys serve for reading options in ListOfVarsSelectionChanged and for writing them in
// ApplyFieldsToEntry, so a value survives the round trip through the fields.
const char kOffsetOption[] = "offset";
const char kPaddingOption[] = "padding";
const char kBoxOption[] = "box";

bool IsPageBoxVariable(const QString& name) {
    for (const char* variable : kPageBoxVariables)
        if (name == QLatin1String(variable))
            return true;
    return false;
}

// An absent option gives an empty string, which the callers turn into a default: toInt makes it 0,
// and the page box falls back to "Media".
QString PickerOption(const GOVTextVariableSource::Options& options, const char* key) {
    const GString* value = options.Find(GString(key));
    return value ? QStringFromGString(*value) : QString();
}

// A field's whole number; 0 for anything else.
int PickerFieldNumber(const QLineEdit* field) {
    // Half-typed text such as a lone "-" fails the conversion and counts as 0, so
    // ApplyFieldsToEntry leaves the option out until a number is there.
    bool ok = false;
    const int value = field->text().trimmed().toInt(&ok);
    return ok ? value : 0;
}

// Takes over a field made without a parent: the row becomes its parent and so its owner. Hiding
// the row hides label and field together, which is how the dialog switches an option off.
QWidget* MakePickerRow(QWidget* parent, int32_t text, QWidget* field) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(GetLocalizedQString(text), row));
    field->setParent(row);
    layout->addWidget(field);
    layout->addStretch();
    return row;
}

} // namespace

// Without a source mEntries stays empty. The signals are connected only after all widgets exist,
// because the slots use the list, the fields and the preview together.
GQUIVariablePickerWindow::GQUIVariablePickerWindow(GOVTextVariableSource* source,
                                                   QTextEdit* targetTextEdit,
                                                   QLineEdit* targetLineEdit)
    : GQUIWindow(GStringFromQString(GetLocalizedQString(kPickerTitle), false), true),
      mSource(source), mTargetTextEdit(targetTextEdit), mTargetLineEdit(targetLineEdit) {
    if (mSource)
        mSource->ListVariables(mEntries);

    mList = new QListWidget(this);
    mList->setObjectName(QStringLiteral("Variables"));
    mList->setSelectionMode(QAbstractItemView::SingleSelection);
    mList->setMinimumHeight(200);
    for (int32_t i = 0; i < mEntries.GetCount(); ++i) {
        // An empty entry is a separator. It still gets an item of its own, so that row i of the
        // list remains mEntries[i]; without flags the item can be neither selected nor enabled.
        if (mEntries[i].IsEmpty()) {
            auto* item = new QListWidgetItem(mList);
            item->setFlags(Qt::NoItemFlags);
            auto* line = new QFrame(mList);
            line->setFrameShape(QFrame::HLine);
            line->setFrameShadow(QFrame::Raised);
            mList->setItemWidget(item, line);
        } else {
            new QListWidgetItem(QStringFromGString(mEntries[i]), mList);
        }
    }

    mSettingsLabel = new QLabel(GetLocalizedQString(kPickerSettings), this);
    mOffset = new QLineEdit();
    mOffset->setObjectName(QStringLiteral("Offset"));
    mOffset->setFixedWidth(50);
    mOffset->setValidator(new GQUIIntValidator(mOffset));
    mOffsetRow = MakePickerRow(this, kPickerOffset, mOffset);
    mDigits = new QLineEdit();
    mDigits->setObjectName(QStringLiteral("Digits"));
    mDigits->setFixedWidth(50);
    mDigits->setValidator(new GQUIIntValidator(mDigits));
    mDigitsRow = MakePickerRow(this, kPickerDigits, mDigits);
    mPageBox = new QComboBox();
    mPageBox->setObjectName(QStringLiteral("PageBox"));
    for (const auto& box : kPickerPageBoxes)
        mPageBox->addItem(GetLocalizedQString(box.text), QString::fromLatin1(box.value));
    mPageBoxRow = MakePickerRow(this, kPickerPageBox, mPageBox);
    mPresentValue = new QLineEdit(this);
    mPresentValue->setObjectName(QStringLiteral("PresentValue"));
    mPresentValue->setEnabled(false);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(GetLocalizedQString(kPickerInsert));

    auto* form = new QVBoxLayout();
    form->setContentsMargins(0, 0, 0, 0);
    form->addWidget(new QLabel(GetLocalizedQString(kPickerSelectVariable), this));
    form->addWidget(mList, 1);
    form->addWidget(mSettingsLabel);
    form->addWidget(mOffsetRow);
    form->addWidget(mDigitsRow);
    form->addWidget(mPageBoxRow);
    form->addWidget(new QLabel(GetLocalizedQString(kPickerPresentValue), this));
    form->addWidget(mPresentValue);
    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(buttons);
    // Measured before any option row has been hidden, so the minimum size has room for all three.
    setMinimumSize(sizeHint());

    connect(buttons, SIGNAL(accepted()), this, SLOT(DoSaveAndCloseDialog()));
    connect(buttons, SIGNAL(rejected()), this, SLOT(reject()));
    connect(mList, SIGNAL(currentRowChanged(int)), this, SLOT(ListOfVarsSelectionChanged(int)));
    connect(mList, SIGNAL(itemDoubleClicked(QListWidgetItem*)), this,
            SLOT(ListOfVarsDoubleClicked(QListWidgetItem*)));
    connect(mOffset, SIGNAL(textChanged(QString)), this,
            SLOT(PageNumberOffsetEditorTextChanged(QString)));
    connect(mDigits, SIGNAL(textChanged(QString)), this,
            SLOT(PaddingDigitsEditorTextChanged(QString)));
    connect(mPageBox, SIGNAL(currentIndexChanged(int)), this,
            SLOT(PageBoxPopupSelectionChanged(int)));
    // Comes after the connections on purpose: the change of row runs ListOfVarsSelectionChanged,
    // which hides the rows that don't apply and fills the fields and the preview.
    if (mEntries.GetCount() > 0)
        mList->setCurrentRow(0);
}

GQUIVariablePickerWindow::~GQUIVariablePickerWindow() = default;

bool GQUIVariablePickerWindow::RunVariablePicker(GOVTextVariableSource* source,
                                                 QLineEdit* lineEdit) {
    // The dialog's return code is not used; the result text decides. Cancelling leaves it empty,
    // and so does confirming with no row selected.
    GQUIVariablePickerWindow window(source, nullptr, lineEdit);
    window.exec();
    return !window.GetResult().IsEmpty();
}

void GQUIVariablePickerWindow::DoSaveAndCloseDialog() {
    if (mList->currentRow() >= 0)
        InsertCurrentEntry();
    accept();
}

void GQUIVariablePickerWindow::ListOfVarsSelectionChanged(int inIndex) {
    const int32_t row = inIndex;
    GString name;
    GOVTextVariableSource::Options options;
    if (mSource) {
        // Row -1, which the list reports when nothing is current, is parsed as an empty text.
        const GString text = row >= 0 && row < mEntries.GetCount() ? mEntries[row] : GString();
        mSource->ParseVariable(text, name, options);
    }
    const QString variable = QStringFromGString(name);
    // The page number takes offset and digits, the page count digits only, and the page box
    // variables only the box. For any other name all three rows and the settings label disappear.
    const bool offsetShown = variable == QLatin1String(kPageNumber);
    const bool digitsShown = offsetShown || variable == QLatin1String(kPageCount);
    const bool boxShown = IsPageBoxVariable(variable);
    // The rows must be switched before the fields are filled, because filling them can run
    // ApplyFieldsToEntry, which takes options from shown rows only.
    mOffsetRow->setVisible(offsetShown);
    mDigitsRow->setVisible(digitsShown);
    mPageBoxRow->setVisible(boxShown);
    mSettingsLabel->setVisible(offsetShown || digitsShown || boxShown);

    // Each setter below may emit a change signal and so recompose the entry while later fields
    // still hold the previous row's values. That does no lasting harm: the values come from the
    // options parsed above, not from the entry, and the last field to change composes the entry
    // from the right ones.
    mOffset->setText(QString::number(PickerOption(options, kOffsetOption).toInt()));
    mDigits->setText(QString::number(PickerOption(options, kPaddingOption).toInt()));
    const QString box = PickerOption(options, kBoxOption);
    // Looks up the untranslated option value stored as item data, so the match does not depend on
    // the localized label.
    mPageBox->setCurrentIndex(mPageBox->findData(box.isEmpty() ? QStringLiteral("Media") : box,
                                                 Qt::UserRole,
                                                 Qt::MatchExactly | Qt::MatchCaseSensitive));
    // Needed even though the field slots refresh too: a field set to the value it already shows
    // emits no signal.
    RefreshPresentValue();
}

void GQUIVariablePickerWindow::ListOfVarsDoubleClicked(QListWidgetItem* inItem) {
    // A separator has no enabled flag, so double-clicking one neither inserts anything nor closes
    // the dialog.
    if (!inItem || !(inItem->flags() & Qt::ItemIsEnabled))
        return;
    mList->setCurrentItem(inItem);
    InsertCurrentEntry();
    accept();
}

void GQUIVariablePickerWindow::PageNumberOffsetEditorTextChanged(QString inText) {
    // The signal's text is not needed, since ApplyFieldsToEntry reads all fields afresh.
    static_cast<void>(inText);
    ApplyFieldsToEntry();
    RefreshPresentValue();
}

void GQUIVariablePickerWindow::PaddingDigitsEditorTextChanged(QString inText) {
    static_cast<void>(inText);
    ApplyFieldsToEntry();
    RefreshPresentValue();
}

void GQUIVariablePickerWindow::PageBoxPopupSelectionChanged(int inIndex) {
    static_cast<void>(inIndex);
    ApplyFieldsToEntry();
    RefreshPresentValue();
}

// Rebuilds the current entry instead of patching it: the old text supplies only the name, and the
// options start out empty. An offset of 2 with 3 digits on the page number sets "offset" to 2 and
// "padding" to 3; changing the offset to 0 then drops "offset" altogether and keeps "padding".
void GQUIVariablePickerWindow::ApplyFieldsToEntry() {
    const int32_t row = mList->currentRow();
    if (!mSource || row < 0 || row >= mEntries.GetCount())
        return;
    GString name;
    GOVTextVariableSource::Options parsed;
    mSource->ParseVariable(mEntries[row], name, parsed);
    GOVTextVariableSource::Options options;
    // isVisibleTo: the dialog itself need not be shown for its rows to count as shown.
    const int offset = PickerFieldNumber(mOffset);
    if (mOffsetRow->isVisibleTo(this) && offset != 0)
        options.Set(GString(kOffsetOption), GStringFromQString(QString::number(offset), false));
    const int digits = PickerFieldNumber(mDigits);
    if (mDigitsRow->isVisibleTo(this) && digits != 0)
        options.Set(GString(kPaddingOption), GStringFromQString(QString::number(digits), false));
    if (mPageBoxRow->isVisibleTo(this))
        options.Set(GString(kBoxOption),
                    GStringFromQString(mPageBox->currentData().toString(), false));
    GString composed;
    mSource->ComposeVariable(name, options, composed);
    mEntries[row] = composed;
}

void GQUIVariablePickerWindow::RefreshPresentValue() {
    const int32_t row = mList->currentRow();
    if (!mSource || row < 0 || row >= mEntries.GetCount()) {
        mPresentValue->clear();
        return;
    }
    // Evaluate replaces the text it is given, so it works on a copy; the entry itself must keep
    // the variable for insertion.
    GString value = mEntries[row];
    // A variable that cannot be evaluated only empties the preview. It stays in the list and can
    // still be inserted.
    try {
        mSource->Evaluate(value);
    } catch (const GException&) {
        mPresentValue->clear();
        return;
    }
    mPresentValue->setText(QStringFromGString(value));
}

void GQUIVariablePickerWindow::InsertCurrentEntry() {
    const int32_t row = mList->currentRow();
    if (row < 0 || row >= mEntries.GetCount())
        return;
    // Composing may change the entry, so the result is read only afterwards.
    ApplyFieldsToEntry();
    mResult = mEntries[row];
    const QString text = QStringFromGString(mResult);
    if (mTargetTextEdit)
        mTargetTextEdit->insertPlainText(text);
    if (mTargetLineEdit) {
        // Replaces the selection or, without one, inserts at the cursor. In "Page X" with the "X"
        // selected, start 5 and length 1 give "Page " followed by the variable. The cases are kept
        // apart because selectionStart is -1 when nothing is selected.
        QString outcome = mTargetLineEdit->text();
        if (mTargetLineEdit->hasSelectedText())
            outcome.replace(mTargetLineEdit->selectionStart(),
                            mTargetLineEdit->selectedText().length(), text);
        else
            outcome.insert(mTargetLineEdit->cursorPosition(), text);
        mTargetLineEdit->setText(outcome);
    }
}
