/*
 * Shows a value in an editor that fits a result type and an optional list of predefined results,
 * and reports edits through ValueChanged. SetVariable derives a description from the variable, and
 * SetDescription builds a new editor when that description differs from the last. ShowValue and
 * ShowValidity carry mValue to the widget; ValueChangedInternal carries acceptable input back.
 * Writes to the editor block its signals, so showing a value does not come back as an edit.
 */
#include "ui/variableviews/GvvVariableResultPane.h"

#include "core/text/GName.h"
#include "core/text/GString.h"
#include "ui/GQUIHelpers.h"
#include "ui/GQUIPaneHolder.h"
#include "ui/GQUISignalBlocker.h"
#include "ui/GQUISpinBoxes.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIWidgetUtilities.h"
#include "variables/GvOperatorConstant.h"
#include "variables/GvOperatorGraph.h"
#include "variables/GvVariable.h"
#include "variables/GvvResultTypeChecks.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

#include <cmath>

namespace {

constexpr int32_t kYesText = 4400055;
constexpr int32_t kNoText = 4400056;
// Marks rows that InsertValueItem added, both values and their separator, so that clean-up can
// tell them from predefined rows.
constexpr int kInsertedRole = Qt::UserRole + 1;
// These numbers are compared with what GetResultType() returns, so they have to agree with the
// variable's own numbering.
constexpr int32_t kGvvVariableResultPaneNumber = 0;
constexpr int32_t kGvvVariableResultPaneLength = 1;
constexpr int32_t kString = 2;
constexpr int32_t kBoolean = 3;
constexpr int32_t kVariant = 4;
// Set on the holder and inherited by the editor. Combo boxes match only while editable, so
// ShowValidity colours the others through their palette.
const char* const kRedStyle = "QLineEdit, QDoubleSpinBox, QComboBox:editable { color : red }";

GvValue ConvertToResultType(const GvValue& value, int32_t resultType) {
    // An empty value stays empty; converting it would turn "no value" into a real 0, false or
    // text.
    if (value.IsEmpty())
        return value;
    switch (resultType) {
    case kGvvVariableResultPaneNumber:
    case kGvvVariableResultPaneLength:
        return GvValue(value.ToNumberOrDefault());
    case kString:
        return GvValue(value.ToString());
    case kBoolean:
        return GvValue(value.ToBool());
    default:
        return value;
    }
}

bool IsRangeText(const GvValue& value) {
    if (value.GetKind() != kGvText)
        return false;
    QString text = QStringFromGString(value.GetText());
    // Blanks are dropped first, so "[1, 2.5]" is tested as "[1,2.5]" and matches. "[1]" does not,
    // since two numbers are required.
    text.remove(QLatin1Char(' '));
    static const QRegularExpression range(
        QStringLiteral("^\\[[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?,[-+]?(\\d+\\.?\\d*|\\.\\d+)"
                       "([eE][-+]?\\d+)?\\]$"));
    return range.match(text).hasMatch();
}

// Takes the text by value, so fixup works on a copy and the editor's own text stays. Input also
// counts as acceptable if it becomes so after one fixup.
QValidator::State Validate(const QValidator* validator, QString text) {
    int position = 0;
    QValidator::State state = validator->validate(text, position);
    if (state != QValidator::Acceptable) {
        validator->fixup(text);
        state = validator->validate(text, position);
    }
    return state;
}

} // namespace

void GetConstantDescription(const GvVariable& variable, GvValue& value, bool& allowKeyboardInput,
                            GvvPredefinedList& list) {
    // The outputs get their defaults first, so each early return below leaves an empty value,
    // keyboard input allowed and no predefined list.
    value = GvValue();
    allowKeyboardInput = true;
    list = GvvPredefinedList();
    const GvOperatorGraph& graph = variable.GetGraph();
    // Only a graph that consists of a single constant has a value to describe; anything larger is
    // left with the defaults.
    if (graph.GetEntryCount() != 1)
        return;
    GvNode root;
    // A graph whose root cannot be had is treated like one without a constant instead of letting
    // the exception reach the user interface.
    try {
        root = graph.GetRoot();
    } catch (...) {
        return;
    }
    if (root.IsNull() || root->GetOperatorType() != GName(kGvConstantOperatorType))
        return;
    // The static cast relies on the operator type tested just above.
    const auto* constant = static_cast<const GvOperatorConstant*>(root.Get());
    value = ConvertToResultType(constant->GetValue(), variable.GetResultType());
    allowKeyboardInput = constant->AllowsKeyboardInput();
    if (constant->AllowsPredefined())
        list = constant->GetPredefined();
}

QValidator::State MatchComboItems(const QComboBox* combo, const QString& text) {
    QValidator::State state = QValidator::Invalid;
    // An exact match wins over a prefix wherever it stands. With items "10" and "100", the text
    // "10" first meets "100" as a prefix and then returns Acceptable at "10"; "1" ends as
    // Intermediate and "2" as Invalid.
    for (int i = combo->count() - 1; i >= 0; --i) {
        const QString item = combo->itemText(i);
        if (item == text)
            return QValidator::Acceptable;
        if (item.startsWith(text))
            state = QValidator::Intermediate;
    }
    return state;
}

// --- Validators ------------------------------------------------------------------------------

PredefinedDoubleValidator::PredefinedDoubleValidator(QComboBox* combo)
    : GQUIDoubleValidator(combo), mCombo(combo) {}

QValidator::State PredefinedDoubleValidator::validate(QString& text, int& position) const {
    // Tested first because a separator row has empty text, which would otherwise make an empty
    // input an exact match.
    if (text.isEmpty())
        return Intermediate;
    const State match = MatchComboItems(mCombo, text);
    if (match != Invalid)
        return match;
    return GQUIDoubleValidator::validate(text, position);
}

void PredefinedDoubleValidator::fixup(QString& text) const {
    // The label of a predefined row is left as it is, even if it is not a number. Other text goes
    // to the numeric fixup only if it parses as a number other than NaN.
    if (MatchComboItems(mCombo, text) == Acceptable)
        return;
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!text.isEmpty() && ok && !std::isnan(number))
        GQUIDoubleValidator::fixup(text);
}

PredefinedLengthValidator::PredefinedLengthValidator(QComboBox* combo)
    : QValidator(combo), mCombo(combo), mSpinBox(new GQUIUnitSpinBox()) {}

PredefinedLengthValidator::~PredefinedLengthValidator() = default;

QValidator::State PredefinedLengthValidator::validate(QString& text, int& position) const {
    const State match = MatchComboItems(mCombo, text);
    if (match != Invalid)
        return match;
    // The spin box may alter the text it validates, so it gets a copy and the caller's text stays
    // for the comparison below.
    QString copy = text;
    if (mSpinBox->validate(copy, position) == Invalid)
        return Invalid;
    // The text is parsed and written out again, and it is acceptable only if it comes back
    // unchanged. If the box writes "2.50 cm", then "2.5 cm" is Intermediate until fixup rewrites
    // it.
    mSpinBox->setValue(ParseLength(text));
    return mSpinBox->text() == text ? Acceptable : Intermediate;
}

void PredefinedLengthValidator::fixup(QString& text) const {
    if (MatchComboItems(mCombo, text) == Acceptable)
        return;
    mSpinBox->fixup(text);
    int position = 0;
    QString copy = text;
    // Once the spin box accepts the corrected text, it is replaced by the box's own spelling,
    // which is the form validate compares with.
    if (mSpinBox->validate(copy, position) == Acceptable) {
        mSpinBox->setValue(ParseLength(text));
        text = mSpinBox->text();
    }
}

double PredefinedLengthValidator::ParseLength(const QString& text, double defaultValue) const {
    // The box is reused between calls, so it is set to the default first and a length from an
    // earlier call does not linger in it.
    mSpinBox->setValue(defaultValue);
    QString copy = text;
    int position = 0;
    mSpinBox->validate(copy, position);
    return mSpinBox->valueFromText(copy);
}

// --- Pane ------------------------------------------------------------------------------------

GvvVariableResultPane::GvvVariableResultPane(QWidget* parent)
    : QWidget(parent), mHolder(new GQUIPaneHolder(this)), mFormatter(new GQUIUnitSpinBox()) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mHolder, 1);
    // Gives the pane a first editor, of the string type, before a variable is known.
    SetVariable(nullptr, false);
}

GvvVariableResultPane::~GvvVariableResultPane() = default;

QWidget* GvvVariableResultPane::GetEditor() const {
    return mHolder->GetPane();
}

// Without a variable the result type falls back to string. forceKeyboardInput overrules a constant
// that forbids typing, but leaves its list and default value alone.
void GvvVariableResultPane::SetVariable(const GvVariable* variable, bool forceKeyboardInput) {
    Description description;
    description.ResultType = variable ? variable->GetResultType() : kString;
    if (variable)
        GetConstantDescription(*variable, description.DefaultValue, description.AllowKeyboardInput,
                               description.Predefined);
    if (forceKeyboardInput)
        description.AllowKeyboardInput = true;
    SetDescription(description);
}

void GvvVariableResultPane::SetDescription(const Description& given) {
    // The predefined results are converted in place, so this works on a copy. It has to precede
    // the comparison, because mDescription holds a converted list as well.
    Description description = given;
    ConvertPredefinedResults(description.Predefined, description.ResultType);
    // An equal description keeps the present editor, and with it the focus, the cursor and any
    // half-typed text.
    if (mHasEditor && description.ResultType == mDescription.ResultType &&
        IsSameValue(description.DefaultValue, mDescription.DefaultValue) &&
        description.AllowKeyboardInput == mDescription.AllowKeyboardInput &&
        IsSamePredefinedList(description.Predefined, mDescription.Predefined))
        return;
    // Stored before the editor is built: filling the list calls DisplayText, SameValue and
    // InsertValueItem, which read the result type from mDescription.
    mDescription = description;
    QWidget* editor = BuildEditor(description);
    mHolder->SetPane(editor, true);
    mHasEditor = true;
    // mValue outlives the change of editor, so it is shown in the new one and judged again under
    // the new result type. ValueChanged is not emitted, as the value itself is the same.
    ShowValue();
    ShowValidity();
}

QWidget* GvvVariableResultPane::BuildEditor(const Description& description) {
    QWidget* editor = nullptr;
    // A predefined list leads to a combo box whatever the result type is; the type alone decides
    // only when the list is empty.
    if (description.Predefined.GetCount() > 0) {
        auto* combo = new QComboBox();
        SetUniformComboItemSizes(combo);
        combo->setEditable(description.AllowKeyboardInput);
        QEvent styleChange(QEvent::StyleChange);
        QCoreApplication::sendEvent(combo, &styleChange);
        // Otherwise Qt would add typed text as a new row when Enter is pressed.
        combo->setInsertPolicy(QComboBox::NoInsert);
        // The validator does more than filter typing: ReadEditorValue looks at it to decide
        // whether text becomes a length, a number or a string.
        if (description.AllowKeyboardInput) {
            if (description.ResultType == kGvvVariableResultPaneNumber)
                combo->setValidator(new PredefinedDoubleValidator(combo));
            else if (description.ResultType == kGvvVariableResultPaneLength)
                combo->setValidator(new PredefinedLengthValidator(combo));
        }
        // Filled before the connections are made, so the rows added here do not reach
        // ValueChangedInternal.
        FillList(combo, description);
        // Choosing a row and typing text are separate signals. One action can raise both, and the
        // comparison in ValueChangedInternal keeps the second from reporting the same value again.
        connect(combo, SIGNAL(currentIndexChanged(int)), this, SLOT(ValueChangedInternal()));
        connect(combo, SIGNAL(editTextChanged(const QString&)), this, SLOT(ValueChangedInternal()));
        editor = combo;
    } else {
        switch (description.ResultType) {
        case kGvvVariableResultPaneNumber: {
            auto* line = new QLineEdit();
            // The validator is also what marks this line edit as numeric when it is read back; the
            // one for strings and variants has none.
            line->setValidator(new GQUIDoubleValidator(line));
            connect(line, SIGNAL(textChanged(const QString&)), this, SLOT(ValueChangedInternal()));
            editor = line;
            break;
        }
        case kGvvVariableResultPaneLength: {
            auto* spin = new GQUIUnitSpinBox();
            connect(spin, SIGNAL(ValueChanged(double)), this, SLOT(ValueChangedInternal()));
            editor = spin;
            break;
        }
        case kString:
        case kVariant: {
            auto* line = new QLineEdit();
            connect(line, SIGNAL(textChanged(const QString&)), this, SLOT(ValueChangedInternal()));
            editor = line;
            break;
        }
        case kBoolean: {
            auto* combo = new QComboBox();
            // The rows carry booleans as data, so reading the choice does not depend on the
            // localized words.
            combo->addItem(GetLocalizedQString(kYesText), QVariant(true));
            combo->addItem(GetLocalizedQString(kNoText), QVariant(false));
            connect(combo, SIGNAL(currentIndexChanged(int)), this, SLOT(ValueChangedInternal()));
            editor = combo;
            break;
        }
        default: {
            auto* label = new QLabel();
            label->setStyleSheet(QStringLiteral("QLabel { color : blue; }"));
            editor = label;
            break;
        }
        }
    }
    // Lets eventFilter see the editor lose the focus and put back the last value if the input is
    // unacceptable.
    editor->installEventFilter(this);
    // Without keyboard input a combo box with predefined rows still works for choosing; an editor
    // with neither is disabled.
    editor->setEnabled(description.AllowKeyboardInput || description.Predefined.GetCount() > 0);
    return editor;
}

void GvvVariableResultPane::FillList(QComboBox* combo, const Description& description) {
    GQUISignalBlocker block(combo);
    bool separatorPending = false;
    for (int32_t i = 0; i < description.Predefined.GetCount(); ++i) {
        const GvvPredefinedResult& entry = description.Predefined[i];
        QString text = QStringFromGString(entry.GetLabel());
        // An entry without a label shows its value. For lengths the number goes through the
        // formatter so that it reads as in the spin box; booleans are left out, as they are not
        // lengths even if they convert to a number.
        if (text.isEmpty()) {
            const GvValue& value = entry.GetValue();
            bool ok = false;
            const double number = value.ToNumberOrDefault(&ok);
            if (description.ResultType == kGvvVariableResultPaneLength && ok && value.GetKind() != kGvBoolean) {
                mFormatter->setValue(number);
                text = mFormatter->text();
            } else {
                text = QStringFromGString(value.ToString());
            }
        }
        // An entry with no text stands for a separator, which waits for the next visible entry.
        // "A", "", "", "B", "" thus becomes A, one separator and B, with nothing trailing.
        if (text.isEmpty()) {
            separatorPending = true;
            continue;
        }
        if (separatorPending && combo->count() >= 0) {
            combo->insertSeparator(combo->count());
            separatorPending = false;
        }
        // The data is the value's text form, so FindItem compares through SameValue and not by the
        // kind of value.
        combo->addItem(text, QStringFromGString(entry.GetValue().ToString()));
        // An unsuitable entry stays selectable but turns red and gives the reason as its tooltip.
        const GString reason = CheckValueForResultType(entry.GetValue(), description.ResultType);
        if (!reason.IsEmpty()) {
            const int row = combo->count() - 1;
            combo->setItemData(row, QBrush(Qt::red), Qt::ForegroundRole);
            combo->setItemData(row, QStringFromGString(reason), Qt::ToolTipRole);
        }
    }
    // A default value that is not in the list gets a row at the top, unless it has no text to
    // show.
    if (FindItem(combo, description.DefaultValue) < 0 &&
        !DisplayText(description.DefaultValue).isEmpty())
        InsertValueItem(combo, description.DefaultValue);
    combo->view()->setMinimumWidth(GetComboBoxContentWidth(combo) + 40);
}

void GvvVariableResultPane::InsertValueItem(QComboBox* combo, const GvValue& value) {
    GQUISignalBlocker block(combo);
    combo->insertItem(0, DisplayText(value), QVariantFromGvVariant(value));
    combo->setItemData(0, true, kInsertedRole);
    // One separator serves all inserted values. Adding X to A, B gives X, separator, A, B; adding
    // Y then gives Y, X, separator, A, B, because row 1 is already an inserted one.
    if (!(combo->count() > 1 && combo->itemData(1, kInsertedRole).toBool())) {
        combo->insertSeparator(1);
        combo->setItemData(1, true, kInsertedRole);
    }
    const GString reason = CheckValueForResultType(value, mDescription.ResultType);
    if (!reason.IsEmpty()) {
        combo->setItemData(0, QBrush(Qt::red), Qt::ForegroundRole);
        combo->setItemData(0, QStringFromGString(reason), Qt::ToolTipRole);
    }
}

QString GvvVariableResultPane::DisplayText(const GvValue& value) const {
    const QString text = QStringFromGString(value.ToString());
    if (text.isEmpty())
        return text;
    // Numbers are written in the formatter's spelling, so equal lengths give equal text. Values
    // that do not convert, and NaN, keep their plain text.
    if (mDescription.ResultType == kGvvVariableResultPaneLength && value.GetKind() != kGvBoolean) {
        bool ok = false;
        const double number = value.ToNumberOrDefault(&ok);
        if (ok && !std::isnan(number)) {
            mFormatter->setValue(number);
            return mFormatter->text();
        }
    }
    // Row data may be text, so "true", "false" and "0" are mapped to the same words as real
    // booleans. Other text, such as "1", is shown unchanged.
    if (mDescription.ResultType == kBoolean) {
        if (value.GetKind() == kGvBoolean)
            return GetLocalizedQString(value.ToBool() ? kYesText : kNoText);
        if (text == QLatin1String("true"))
            return GetLocalizedQString(kYesText);
        if (text == QLatin1String("false") || text == QLatin1String("0"))
            return GetLocalizedQString(kNoText);
    }
    return text;
}

// Two values are the same if they look alike and get the same verdict for the result type. The
// number 5 and the text "5" therefore differ when just one of them is rejected.
bool GvvVariableResultPane::SameValue(const GvValue& a, const GvValue& b) const {
    return DisplayText(a) == DisplayText(b) &&
           CheckValueForResultType(a, mDescription.ResultType) ==
               CheckValueForResultType(b, mDescription.ResultType);
}

int GvvVariableResultPane::FindItem(const QComboBox* combo, const GvValue& value) const {
    // The current row is tried first, so with several equal rows the selection does not jump to
    // the first of them.
    const int current = combo->currentIndex();
    if (current >= 0 && SameValue(GvVariantFromQVariant(combo->itemData(current)), value))
        return current;
    for (int i = 0; i < combo->count(); ++i) {
        // A separator has no data and might otherwise pass for an empty value.
        if (combo->itemText(i).isEmpty() && !combo->itemData(i).isValid())
            continue; // a separator
        if (SameValue(GvVariantFromQVariant(combo->itemData(i)), value))
            return i;
    }
    return -1;
}

void GvvVariableResultPane::ShowValue() {
    QWidget* editor = GetEditor();
    if (!editor)
        return;
    GQUISignalBlocker block(editor);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setText(QStringFromGString(mValue.ToString()));
    } else if (auto* spin = qobject_cast<GQUIUnitSpinBox*>(editor)) {
        // An empty value is displayed as 0 while mValue stays empty. Booleans, NaN and text that
        // is not a number are forced in as text, so that the user sees what is stored.
        bool ok = mValue.IsEmpty();
        const double number = mValue.IsEmpty() ? 0.0 : mValue.ToNumberOrDefault(&ok);
        if (mValue.GetKind() != kGvBoolean && ok && !std::isnan(number))
            spin->forceValue(number);
        else
            spin->forceText(QStringFromGString(mValue.ToString()));
    } else if (auto* label = qobject_cast<QLabel*>(editor)) {
        label->setText(QStringFromGString(mValue.ToString()));
    } else if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        if (mValue.IsEmpty()) {
            combo->setCurrentIndex(-1);
            return;
        }
        const int found = FindItem(combo, mValue);
        const QString display = DisplayText(mValue);
        if (found >= 0) {
            combo->setCurrentIndex(found);
            // Selecting the row that is already current does not refresh text typed over it, so
            // the edit field is set explicitly.
            if (combo->isEditable() && combo->currentText() != combo->itemText(found))
                combo->setEditText(combo->itemText(found));
        } else if (display.isEmpty()) {
            combo->setCurrentIndex(-1);
        } else if (combo->isEditable() &&
                   combo->findText(display, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
            combo->setEditText(display);
        } else {
            // Needed when the box cannot be typed in, and also when another row has the same text:
            // as typed text, the value would be read back as that row's data.
            InsertValueItem(combo, mValue);
            combo->setCurrentIndex(0);
        }
    }
}

void GvvVariableResultPane::ShowValidity() {
    const QString reason =
        QStringFromGString(CheckValueForResultType(mValue, mDescription.ResultType));
    auto* combo = qobject_cast<QComboBox*>(GetEditor());
    if (combo && !combo->isEditable()) {
        mHolder->setStyleSheet(QString());
        // Starts from the palette of a new combo box, so red from an earlier invalid value
        // disappears when the value is valid.
        QPalette palette = QComboBox().palette();
        if (!reason.isEmpty()) {
            for (QPalette::ColorGroup group :
                 {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
                palette.setColor(group, QPalette::Text, Qt::red);
        }
        combo->setPalette(palette);
    } else {
        const QString sheet = reason.isEmpty() ? QString() : QString::fromLatin1(kRedStyle);
        // Setting a style sheet re-polishes the editor even when it stays the same.
        if (mHolder->styleSheet() != sheet)
            mHolder->setStyleSheet(sheet);
    }
    if (mHolder->toolTip() != reason)
        mHolder->setToolTip(reason);
}

bool GvvVariableResultPane::IsInputAcceptable() const {
    QWidget* editor = GetEditor();
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        if (!line->validator())
            return true;
        return Validate(line->validator(), line->text()) == QValidator::Acceptable;
    }
    if (auto* spin = qobject_cast<GQUIUnitSpinBox*>(editor)) {
        // Validation and fixup work on a copy, so asking whether the input is acceptable does not
        // alter what the user is typing.
        QString text = spin->text();
        int position = 0;
        if (spin->validate(text, position) == QValidator::Acceptable)
            return true;
        spin->fixup(text);
        return spin->validate(text, position) == QValidator::Acceptable;
    }
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // Text that equals a row needs no validator, since the row's data will be taken.
        if (combo->isEditable() && combo->validator() &&
            combo->findText(combo->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
            return Validate(combo->validator(), combo->currentText()) == QValidator::Acceptable;
    }
    return true;
}

QVariant GvvVariableResultPane::ReadEditorValue() const {
    QWidget* editor = GetEditor();
    if (auto* spin = qobject_cast<GQUIUnitSpinBox*>(editor))
        return QVariant(spin->value());
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        // The validator tells a numeric line from a text line.
        if (line->validator())
            return QVariant(line->text().toDouble());
        return QVariant(line->text());
    }
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        const QString text = combo->currentText();
        const int current = combo->currentIndex();
        // While the user types, the index can stay on the old row, so the row counts only if its
        // text is still the one shown. Testing it before findText also settles which of several
        // rows with equal text is meant.
        if (current >= 0 && combo->itemText(current) == text)
            return combo->itemData(current);
        const int exact = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (exact >= 0)
            return combo->itemData(exact);
        // Text that still shows the present value returns that value itself, which keeps its kind
        // and avoids a loss of precision from parsing the displayed form.
        if (text == DisplayText(mValue))
            return QVariantFromGvVariant(mValue);
        if (auto* length = dynamic_cast<const PredefinedLengthValidator*>(combo->validator()))
            return QVariant(length->ParseLength(text));
        if (combo->validator())
            return QVariant(text.toDouble());
        return QVariant(text);
    }
    if (auto* label = qobject_cast<QLabel*>(editor))
        return QVariant(label->text());
    return QVariant();
}

void GvvVariableResultPane::ValueChangedInternal() {
    // Unacceptable input leaves mValue at the last good value and emits nothing, so listeners do
    // not see half-typed text.
    if (IsInputAcceptable()) {
        const GvValue value = GvVariantFromQVariant(ReadEditorValue());
        // Compared by display and validity, so a different spelling of the same value is not
        // reported as a change.
        if (!SameValue(value, mValue)) {
            mValue = value;
            ShowValidity();
            emit ValueChanged();
        }
    }
    auto* combo = qobject_cast<QComboBox*>(GetEditor());
    if (!combo)
        return;
    GQUISignalBlocker block(combo);
    // Drops inserted values that are marked red and no longer chosen; valid inserted ones stay
    // available. Going from the end keeps the indexes of the rows still to be visited right.
    for (int i = combo->count() - 1; i >= 0; --i) {
        if (combo->itemData(i, kInsertedRole).toBool() && i != combo->currentIndex() &&
            combo->itemData(i, Qt::ForegroundRole).isValid())
            combo->removeItem(i);
    }
    // If the inserted values above it are gone, the marked separator is left at row 0 with nothing
    // to separate, so it goes too.
    if (combo->count() > 0 && combo->itemData(0, kInsertedRole).toBool() &&
        combo->itemText(0).isEmpty())
        combo->removeItem(0);
}

void GvvVariableResultPane::SetValue(const GvValue& value) {
    // A text that reads as a range is ignored and the present value stays, since the editors here
    // show one value. An equal value returns early and emits nothing.
    if (IsSameValue(value, mValue) || IsRangeText(value))
        return;
    // Set before the two calls below, which read mValue. ValueChanged goes out for values set by
    // code as well as for edits, so a listener that calls SetValue relies on the equality test to
    // end the loop.
    mValue = value;
    ShowValue();
    ShowValidity();
    emit ValueChanged();
}

bool GvvVariableResultPane::eventFilter(QObject* watched, QEvent* event) {
    // Leaving the editor with unacceptable text brings back the last accepted value. The event is
    // still passed on, so the editor handles the loss of focus as usual.
    if (watched == GetEditor() && event->type() == QEvent::FocusOut && !IsInputAcceptable())
        ShowValue();
    return QWidget::eventFilter(watched, event);
}
