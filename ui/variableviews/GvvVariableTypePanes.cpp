/*
 * Edits the single constant in an operator graph through a form suited to its type. Load copies
 * the constant into a snapshot and fills the widgets; a widget's signal then marks its group
 * (value, flags or list) as edited and calls Save, which puts a new constant in place of the
 * graph's content. Groups not marked come from the snapshot, so showing a constant never alters
 * it. Each concrete constructor has to create its widgets, call Load and only then connect the
 * signals.
 */
#include "ui/variableviews/GvvVariableTypePanes.h"

#include "core/memory/GFlagRestorer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "ui/GQUISpinBoxes.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIValidators.h"
#include "ui/variableviews/GvvPredefinedResultsPane.h"
#include "variables/GvOperatorConstant.h"
#include "variables/GvOperatorGraph.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTextEdit>

namespace {

constexpr int32_t kValueText = 4400026;
constexpr int32_t kDefaultValueText = 4400059;
constexpr int32_t kAllowManualInputText = 4400060;
constexpr int32_t kStringListText = 4400061;
constexpr int32_t kInteractiveText = 4400062;
constexpr int32_t kNumberListText = 4400063;
constexpr int32_t kGvvVariableTypePanesYesText = 4400055;
constexpr int32_t kGvvVariableTypePanesNoText = 4400056;
constexpr int kGvvVariableTypePanesBoldWeight = 75;

// Brackets the replacement of the graph's content in one update. The destructor closes the update
// even when an exception leaves Save early. The graph is held by reference and must outlive the
// scope.
class UpdateScope {
public:
    explicit UpdateScope(GvOperatorGraph& graph) : mGraph(graph) { mGraph.BeginUpdate(); }
    ~UpdateScope() { mGraph.EndUpdate(); }
    // A copy would call EndUpdate a second time for a single BeginUpdate.
    UpdateScope(const UpdateScope&) = delete;
    UpdateScope& operator=(const UpdateScope&) = delete;

private:
    GvOperatorGraph& mGraph;
};

// The graph's only constant, or null.
const GvOperatorConstant* RootConstant(const GvOperatorGraph& graph) {
    GvNode root;
    try {
        // An exception from GetRoot is treated like a graph without a usable constant, so the form
        // opens with defaults instead of failing.
        root = graph.GetRoot();
    } catch (...) {
        return nullptr;
    }
    // The cast below is unchecked, so the operator type must be compared first. The pointer
    // returned carries no ownership and is meant for use at once, before the graph changes.
    if (root.IsNull() || root->GetOperatorType() != GName(kGvConstantOperatorType))
        return nullptr;
    return static_cast<const GvOperatorConstant*>(root.Get());
}

} // namespace

// --- Base ------------------------------------------------------------------------------------

GvvVariableTypePane::GvvVariableTypePane(const GSmartPtr<GvOperatorGraph>& graph, QWidget* parent)
    : QWidget(parent), mGraph(graph) {}

GvvVariableTypePane::~GvvVariableTypePane() = default;

// A missing graph counts as empty, so callers need no null check of their own.
bool GvvVariableTypePane::IsGraphEmpty() const {
    return mGraph.IsNull() || mGraph->GetEntryCount() == 0;
}

// Makes the next Save read every group from the widgets instead of the snapshot. It does not save
// by itself, and the next Load resets the marks.
void GvvVariableTypePane::MarkAllEdited() {
    mValueEdited = mFlagsEdited = mListEdited = true;
}

void GvvVariableTypePane::Load() {
    // Remembers the flag before it is set and puts the old value back on leaving, also after an
    // exception. While it is set, the signals that Fill causes are ignored.
    GFlagRestorer loading(mLoading);
    mLoading = true;
    // Stands in when there is no graph or its root is no constant. It is declared in the method's
    // outer scope because the pointer below may refer to it until the end. The graph itself stays
    // untouched until an edit is saved.
    GvOperatorConstant fallback;
    const GvOperatorConstant* constant = mGraph.IsNull() ? nullptr : RootConstant(*mGraph);
    if (!constant)
        constant = &fallback;
    mLoadedValue = constant->GetValue();
    mLoadedAllowKeyboard = constant->AllowsKeyboardInput();
    mLoadedAllowPredefined = constant->AllowsPredefined();
    mLoadedList = constant->GetPredefined();
    mValueEdited = mFlagsEdited = mListEdited = false;
    Fill(mLoadedValue, mLoadedAllowKeyboard, mLoadedAllowPredefined, mLoadedList);
    // Called directly because the flag handlers return early during loading and would not update
    // the list.
    UpdateListEnabling();
}

void GvvVariableTypePane::Save() {
    if (mLoading || mGraph.IsNull())
        return;
    UpdateScope update(*mGraph);
    // The marks stay set until the next Load, since the snapshot is not renewed here. If the value
    // 5 is changed to 7 and a check box is ticked afterwards, the second Save must again read 7
    // from the widget; the snapshot still says 5.
    const GvValue value = mValueEdited ? ReadValue() : mLoadedValue;
    const bool allowKeyboard = mFlagsEdited ? ReadAllowKeyboard() : mLoadedAllowKeyboard;
    const bool allowPredefined = mFlagsEdited ? ReadAllowPredefined() : mLoadedAllowPredefined;
    const GvvPredefinedList list = mListEdited ? ReadList() : mLoadedList;
    // All parts are gathered before the graph is emptied, so an exception while reading the
    // widgets leaves the old constant in place.
    mGraph->Clear();
    mGraph->AddNode(GvNode(new GvOperatorConstant(value, allowKeyboard, allowPredefined, list)));
    UpdateListEnabling();
}

// The guard comes before the mark: filling a widget during Load sends the same signal as typing,
// and without the guard an untouched value would count as edited.
void GvvVariableTypePane::ValueEdited() {
    if (mLoading)
        return;
    mValueEdited = true;
    Save();
}

// One mark covers both check boxes, so changing either makes Save read both.
void GvvVariableTypePane::FlagsEdited() {
    if (mLoading)
        return;
    mFlagsEdited = true;
    Save();
}

void GvvVariableTypePane::ListEdited() {
    if (mLoading)
        return;
    mListEdited = true;
    Save();
}

// --- Boolean ---------------------------------------------------------------------------------

GvvBooleanVariablePane::GvvBooleanVariablePane(const GSmartPtr<GvOperatorGraph>& graph,
                                               QWidget* parent)
    : GvvVariableTypePane(graph, parent), mTrueChoice(new QRadioButton(this)),
      mFalseChoice(new QRadioButton(this)) {
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(GetLocalizedQString(kValueText), this);
    label->setObjectName(QStringLiteral("mValueLabel"));
    mTrueChoice->setObjectName(QStringLiteral("mTrueChoice"));
    mTrueChoice->setText(GetLocalizedQString(kGvvVariableTypePanesYesText));
    mFalseChoice->setObjectName(QStringLiteral("mFalseChoice"));
    mFalseChoice->setText(GetLocalizedQString(kGvvVariableTypePanesNoText));
    grid->addWidget(label, 0, 0);
    grid->addWidget(mTrueChoice, 0, 1);
    grid->addWidget(mFalseChoice, 1, 1);
    // The empty third column and row take up all spare space, which keeps the choices together at
    // the top left.
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(2, 1);
    // Load calls the virtual Fill, so it has to run in this constructor; from the base constructor
    // the call would not reach this class.
    Load();
    // One connection is enough. Radio buttons with the same parent exclude each other, so choosing
    // either one toggles this button, and connecting both would save twice for one click.
    connect(mTrueChoice, &QRadioButton::toggled, this, &GvvVariableTypePane::ValueEdited);
}

// Each case checks a button instead of unchecking one, because at first neither is checked and
// unchecking would leave the form without a choice. Flags and list have no widgets here; Save
// normally passes them on from the snapshot.
void GvvBooleanVariablePane::Fill(const GvValue& value, bool, bool, const GvvPredefinedList&) {
    if (value.ToBool())
        mTrueChoice->setChecked(true);
    else
        mFalseChoice->setChecked(true);
}

GvValue GvvBooleanVariablePane::ReadValue() const {
    return GvValue(mTrueChoice->isChecked());
}

// --- Number, Length, String ------------------------------------------------------------------

GvvInteractiveVariablePane::GvvInteractiveVariablePane(const GSmartPtr<GvOperatorGraph>& graph,
                                                       QWidget* parent)
    : GvvVariableTypePane(graph, parent) {}

// Lays out the form shared by the three panes, using the value editor and list the subclass made.
// It must run before Load, because FillFlags uses the two check boxes created here, and before
// those boxes are connected.
void GvvInteractiveVariablePane::BuildForm(QWidget* valueEditor, int32_t listTextId,
                                           QWidget* list) {
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(12);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* valueLabel = new QLabel(GetLocalizedQString(kDefaultValueText), this);
    valueLabel->setObjectName(QStringLiteral("mValueLabel"));
    auto* divider = new QFrame(this);
    divider->setObjectName(QStringLiteral("mInteractiveDivider"));
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    auto* heading = new QLabel(GetLocalizedQString(kInteractiveText), this);
    heading->setObjectName(QStringLiteral("mInteractiveLabel"));
    QFont bold = heading->font();
    bold.setWeight(kGvvVariableTypePanesBoldWeight);
    heading->setFont(bold);
    mAllowKeyboard = new QCheckBox(GetLocalizedQString(kAllowManualInputText), this);
    mAllowKeyboard->setObjectName(QStringLiteral("mAllowKeyboard"));
    mAllowPredefined = new QCheckBox(GetLocalizedQString(listTextId), this);
    mAllowPredefined->setObjectName(QStringLiteral("mAllowPredefined"));
    // Remembered under the base class so that UpdateListEnabling can serve any kind of list
    // widget.
    mList = list;
    mList->setObjectName(QStringLiteral("mPredefined"));
    grid->addWidget(valueLabel, 0, 0);
    grid->addWidget(valueEditor, 0, 1);
    grid->addWidget(divider, 1, 0, 1, 3);
    grid->addWidget(heading, 2, 0, 1, 3);
    grid->addWidget(mAllowKeyboard, 3, 0, 1, 3);
    grid->addWidget(mAllowPredefined, 4, 0, 1, 3);
    grid->addWidget(mList, 5, 1);
    // Column 2 and row 6 lie just outside the widgets' own cells and absorb the spare space.
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(6, 1);
}

bool GvvInteractiveVariablePane::ReadAllowKeyboard() const {
    return mAllowKeyboard->isChecked();
}

bool GvvInteractiveVariablePane::ReadAllowPredefined() const {
    return mAllowPredefined->isChecked();
}

void GvvInteractiveVariablePane::FillFlags(bool allowKeyboard, bool allowPredefined) {
    mAllowKeyboard->setChecked(allowKeyboard);
    mAllowPredefined->setChecked(allowPredefined);
}

// Clearing the check box only greys the list out. Its entries stay, and Save still writes them
// along with the cleared flag.
void GvvInteractiveVariablePane::UpdateListEnabling() {
    if (mList && mAllowPredefined)
        mList->setEnabled(mAllowPredefined->isChecked());
}

GvvNumberVariablePane::GvvNumberVariablePane(const GSmartPtr<GvOperatorGraph>& graph,
                                             QWidget* parent)
    : GvvInteractiveVariablePane(graph, parent), mValueEdit(new QLineEdit(this)),
      mPredefined(new GvvPredefinedResultsPane(this)) {
    mValueEdit->setObjectName(QStringLiteral("mValueEdit"));
    mValueEdit->setFixedWidth(200);
    mValueEdit->setValidator(new GQUIDoubleValidator(mValueEdit));
    mPredefined->setFixedWidth(300);
    mPredefined->setMaximumHeight(200);
    BuildForm(mValueEdit, kNumberListText, mPredefined);
    // Set before Load, so that the list pane has its result type when Fill hands it the entries.
    mPredefined->SetResultType(0);
    Load();
    // textChanged also fires for setText and not just for typing, which is why Load needs its
    // loading flag whenever it runs again later.
    connect(mValueEdit, &QLineEdit::textChanged, this, &GvvVariableTypePane::ValueEdited);
    connect(mAllowKeyboard, &QCheckBox::stateChanged, this, &GvvVariableTypePane::FlagsEdited);
    connect(mAllowPredefined, &QCheckBox::stateChanged, this, &GvvVariableTypePane::FlagsEdited);
    connect(mPredefined, &GvvPredefinedResultsPane::PredefinedChanged, this,
            &GvvVariableTypePane::ListEdited);
}

// Finds the shortest text, from 6 digits up, that reads back as the same double. 0.5 passes at
// once as "0.5". 1234567 becomes "1.23457e+06" with 6 digits, which reads as 1234570, so 7 digits
// are tried and give "1234567". 17 digits are enough for every finite double, and the limit also
// ends the loop for NaN, which never equals itself.
QString GvvNumberVariablePane::NumberText(double number) {
    QString text = QString::number(number, 'g', 6);
    for (int digits = 7; digits <= 17 && text.toDouble() != number; ++digits)
        text = QString::number(number, 'g', digits);
    return text;
}

void GvvNumberVariablePane::Fill(const GvValue& value, bool allowKeyboard, bool allowPredefined,
                                 const GvvPredefinedList& list) {
    mValueEdit->setText(NumberText(value.ToNumberOrDefault()));
    FillFlags(allowKeyboard, allowPredefined);
    mPredefined->SetPredefined(list);
}

// Runs on each change of the text, so it also sees half-typed input. A lone "-" does not parse and
// is stored as 0; once "-5" is complete, -5 replaces it.
GvValue GvvNumberVariablePane::ReadValue() const {
    bool ok = false;
    const double number = mValueEdit->text().toDouble(&ok);
    return GvValue::FromNumber(ok ? number : 0.0);
}

GvvPredefinedList GvvNumberVariablePane::ReadList() const {
    return mPredefined->GetPredefined();
}

GvvLengthVariablePane::GvvLengthVariablePane(const GSmartPtr<GvOperatorGraph>& graph,
                                             QWidget* parent)
    : GvvInteractiveVariablePane(graph, parent), mValueSpinbox(new GQUIUnitSpinBox(this)),
      mPredefined(new GvvPredefinedResultsPane(this)) {
    mValueSpinbox->setObjectName(QStringLiteral("mValueSpinbox"));
    mValueSpinbox->setFixedWidth(200);
    mValueSpinbox->setButtonSymbols(QAbstractSpinBox::NoButtons);
    mValueSpinbox->setMinimumHeight(20);
    mPredefined->setFixedWidth(300);
    mPredefined->setMaximumHeight(200);
    BuildForm(mValueSpinbox, kNumberListText, mPredefined);
    // The form matches the number pane's, but the list works with result type 1 instead of 0.
    mPredefined->SetResultType(1);
    Load();
    connect(mValueSpinbox, &GQUIUnitSpinBox::ValueChanged, this, &GvvVariableTypePane::ValueEdited);
    connect(mAllowKeyboard, &QCheckBox::stateChanged, this, &GvvVariableTypePane::FlagsEdited);
    connect(mAllowPredefined, &QCheckBox::stateChanged, this, &GvvVariableTypePane::FlagsEdited);
    connect(mPredefined, &GvvPredefinedResultsPane::PredefinedChanged, this,
            &GvvVariableTypePane::ListEdited);
}

void GvvLengthVariablePane::Fill(const GvValue& value, bool allowKeyboard, bool allowPredefined,
                                 const GvvPredefinedList& list) {
    mValueSpinbox->setValue(value.ToNumberOrDefault());
    FillFlags(allowKeyboard, allowPredefined);
    mPredefined->SetPredefined(list);
}

GvValue GvvLengthVariablePane::ReadValue() const {
    return GvValue(mValueSpinbox->value());
}

GvvPredefinedList GvvLengthVariablePane::ReadList() const {
    return mPredefined->GetPredefined();
}

GvvStringVariablePane::GvvStringVariablePane(const GSmartPtr<GvOperatorGraph>& graph,
                                             QWidget* parent)
    : GvvInteractiveVariablePane(graph, parent), mValueEdit(new QLineEdit(this)),
      mPredefined(new QTextEdit(this)) {
    mValueEdit->setObjectName(QStringLiteral("mValueEdit"));
    mValueEdit->setFixedWidth(200);
    mPredefined->setFixedWidth(200);
    mPredefined->setMaximumHeight(300);
    // Each line is one entry, so a long entry must not wrap and look like two.
    mPredefined->setLineWrapMode(QTextEdit::NoWrap);
    // Pasted formatting is dropped, since only the plain text is read back.
    mPredefined->setAcceptRichText(false);
    BuildForm(mValueEdit, kStringListText, mPredefined);
    // The layout exists only after BuildForm; before that call layout() would return null.
    layout()->setObjectName(QStringLiteral("mMainLayout"));
    Load();
    connect(mValueEdit, &QLineEdit::textChanged, this, &GvvVariableTypePane::ValueEdited);
    connect(mAllowKeyboard, &QCheckBox::stateChanged, this, &GvvVariableTypePane::FlagsEdited);
    connect(mAllowPredefined, &QCheckBox::stateChanged, this, &GvvVariableTypePane::FlagsEdited);
    connect(mPredefined, &QTextEdit::textChanged, this, &GvvVariableTypePane::ListEdited);
}

GvvPredefinedList GvvStringVariablePane::PredefinedItemsFromText(const QString& text) {
    GvvPredefinedList list;
    // Splitting an empty text would give one empty string and so a list with one blank entry. This
    // return makes it an empty list.
    if (text.isEmpty())
        return list;
    // The optional carriage return keeps "\r" out of the entries. "a\r\nb" gives "a" and "b",
    // while "a\n\nb" gives three entries with an empty one in the middle, since blank lines count.
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r?\n")));
    for (const QString& line : lines)
        list.Append(GvvPredefinedResult(GvValue(GStringFromQString(line, false)), GString()));
    ConvertPredefinedResults(list, 2);
    return list;
}

QString GvvStringVariablePane::PredefinedItemsToText(const GvvPredefinedList& list) {
    // The parameter is const, and the conversion changes the list it is given, so it works on a
    // local copy.
    GvvPredefinedList converted = list;
    ConvertPredefinedResults(converted, 2);
    QStringList lines;
    for (int32_t i = 0; i < converted.GetCount(); ++i)
        lines.append(QStringFromGString(converted[i].GetValue().ToString()));
    // A line separator breaks the line without starting a new paragraph. QTextEdit's toPlainText
    // turns it into "\n", so "a" and "b" come back as two entries when ReadList splits the text.
    return lines.join(QChar(QChar::LineSeparator));
}

void GvvStringVariablePane::Fill(const GvValue& value, bool allowKeyboard, bool allowPredefined,
                                 const GvvPredefinedList& list) {
    // The value is shown as text whatever its type. As long as the field is not edited, Save
    // writes the loaded value with its own type.
    mValueEdit->setText(QStringFromGString(value.ToString()));
    FillFlags(allowKeyboard, allowPredefined);
    // Never read as markup: a list entry is shown as it is.
    mPredefined->setPlainText(PredefinedItemsToText(list));
}

// After an edit the value is stored as a string even if it looks like a number: "12" stays text.
GvValue GvvStringVariablePane::ReadValue() const {
    return GvValue(GStringFromQString(mValueEdit->text(), false));
}

// Rebuilds each entry from its line alone, with an empty second part. What a loaded entry held
// there lasts only while the list is unedited and Save takes it from the snapshot.
GvvPredefinedList GvvStringVariablePane::ReadList() const {
    return PredefinedItemsFromText(mPredefined->toPlainText());
}
