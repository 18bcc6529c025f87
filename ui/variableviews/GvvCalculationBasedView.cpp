#include "ui/variableviews/GvvCalculationBasedView.h"

#include "core/containers/GTable.h"
#include "ui/GQUIStringConversion.h"
#include "ui/variableviews/GvvCalculationBasedCompleter.h"
#include "variables/GvCalculationText.h"
#include "variables/GvException.h"
#include "variables/GvOperatorGraph.h"
#include "variables/GvOperatorSaveImpossible.h"
#include "variables/GvVariable.h"
#include "variables/GvVariableSet.h"
#include "variables/GvVariableSetEditorTool.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTextCharFormat>
#include <QVBoxLayout>

namespace {

constexpr int32_t kAddVariableText = 4400620;
constexpr int kCalculationKeyExtraHeight = 20;

bool IsCalculationViewWhiteSpace(QChar c) {
    const ushort unit = c.unicode();
    return unit == 8 || unit == 9 || unit == 10 || unit == 11 || unit == 13 || unit == 32;
}

// A key of the keypad: its place, its label's message (0: the label is the token) and the token
// it inserts.
struct CalculationKey {
    int row;
    int column;
    int32_t textId;
    const char* token;
};

const CalculationKey kCalculationKeys[] = {
    {0, 0, 4400635, "("}, {0, 1, 4400636, ")"}, {0, 2, 4400634, "Mod"}, {0, 3, 4400637, nullptr},
    {1, 0, 0, "7"},       {1, 1, 0, "8"},       {1, 2, 0, "9"},         {1, 3, 4400633, "/"},
    {2, 0, 0, "4"},       {2, 1, 0, "5"},       {2, 2, 0, "6"},         {2, 3, 4400632, "*"},
    {3, 0, 0, "1"},       {3, 1, 0, "2"},       {3, 2, 0, "3"},         {3, 3, 4400631, "-"},
    {4, 0, 0, "0"},       {4, 3, 4400630, "+"},
};

} // namespace

GvvCalculationButton::GvvCalculationButton(const QString& text, QWidget* parent)
    : QToolButton(parent) {
    setText(text);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

QSize GvvCalculationButton::sizeHint() const {
    QSize size = QToolButton::sizeHint();
    size.setHeight(size.height() + kCalculationKeyExtraHeight);
    if (size.width() < size.height())
        size.setWidth(size.height());
    return size;
}

void InsertCalculationToken(QLineEdit* lineEdit, bool spaced, const QString& token) {
    if (spaced && lineEdit->cursorPosition() != 0 && !lineEdit->hasSelectedText()) {
        const int cursor = lineEdit->cursorPosition();
        if (!IsCalculationViewWhiteSpace(lineEdit->text().at(cursor - 1)))
            lineEdit->insert(QStringLiteral(" "));
    }
    lineEdit->insert(token);
    const int cursor = lineEdit->cursorPosition();
    if (spaced && cursor != 0 && cursor != lineEdit->text().size() &&
        !lineEdit->hasSelectedText() && lineEdit->text().at(cursor - 1) == QLatin1Char(']'))
        lineEdit->insert(QStringLiteral(" "));
    lineEdit->setFocus();
}

GvvCalculationBasedView::GvvCalculationBasedView(const GSmartPtr<GvVariableSetEditorTool>& tool,
                                                 const GString& name, QWidget* parent)
    : QWidget(parent), mTool(tool), mName(name), mLineEdit(new QLineEdit(this)),
      mCompleter(nullptr), mAddVariable(new QPushButton(this)), mMenu(new QMenu(this)) {
    GvVariableSet& set = tool->GetVariableSet();
    mVariable = set.GetVariableHandle(name);
    if (!mVariable.IsNull()) {
        GvOperatorGraph& graph = mVariable->GetGraph();
        try {
            // A new calculation starts as an invalid, empty one.
            if (graph.GetRoot().IsNull())
                graph.AddNode(GvNode(new GvOperatorSaveImpossible()));
        } catch (const GvException&) {
            // Several roots: no calculation either; the first change replaces them.
        }
    }
    mCompleter = new GvvCalculationBasedCompleter(set, name, mLineEdit);
    mAddVariable->setText(GetLocalizedQString(kAddVariableText));
    mAddVariable->setMenu(mMenu);

    auto* lineRow = new QHBoxLayout();
    lineRow->addWidget(mLineEdit, 1);
    auto* keypadRow = new QHBoxLayout();
    keypadRow->addWidget(MakeKeypad());
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::VLine);
    keypadRow->addWidget(line);
    keypadRow->addWidget(mAddVariable, 0, Qt::AlignTop);
    keypadRow->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(lineRow);
    layout->addLayout(keypadRow);
    layout->addStretch();

    LoadText();
    HighlightReferences();
    mLineEdit->installEventFilter(this);
    connect(mLineEdit, &QLineEdit::textChanged, this, [this](const QString&) {
        StoreText();
        HighlightReferences();
    });
    connect(mMenu, &QMenu::triggered, this, [this](QAction* action) { InsertVariable(action); });
}

GvvCalculationBasedView::~GvvCalculationBasedView() = default;

QWidget* GvvCalculationBasedView::MakeKeypad() {
    auto* keypad = new QWidget(this);
    auto* grid = new QGridLayout(keypad);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    for (const CalculationKey& key : kCalculationKeys) {
        const QString label =
            key.textId ? GetLocalizedQString(key.textId) : QString::fromLatin1(key.token);
        auto* button = new GvvCalculationButton(label, keypad);
        grid->addWidget(button, key.row, key.column);
        if (!key.token) {
            connect(button, &QToolButton::clicked, mLineEdit, &QLineEdit::clear);
        } else if (key.textId == 0) {
            const QString digit = QString::fromLatin1(key.token);
            connect(button, &QToolButton::clicked, this, [this, digit] { InsertDigit(digit); });
        } else {
            const QString token = QString::fromLatin1(key.token);
            connect(button, &QToolButton::clicked, this,
                    [this, token] { InsertCalculationToken(mLineEdit, true, token); });
        }
    }
    return keypad;
}

void GvvCalculationBasedView::LoadText() {
    GString text;
    const bool printed = !mVariable.IsNull() && GetCalculationText(mVariable->GetGraph(), text);
    const bool blocked = mLineEdit->blockSignals(true);
    mLineEdit->setText(printed ? QStringFromGString(text) : QString());
    mLineEdit->blockSignals(blocked);
}

void GvvCalculationBasedView::StoreText() {
    if (mVariable.IsNull())
        return;
    SetCalculationText(mVariable->GetGraph(), GStringFromQString(mLineEdit->text(), false));
}

void GvvCalculationBasedView::HighlightReferences() {
    mRanges.clear();
    const QString text = mLineEdit->text();
    const int n = text.size();
    QTextCharFormat format;
    format.setBackground(QColor(216, 228, 237));
    format.setForeground(QColor(58, 100, 131));
    QList<QInputMethodEvent::Attribute> attributes;
    int at = text.indexOf(QLatin1Char('['));
    while (at >= 0) {
        // As the reader does: a backslash takes the next character as it is.
        int end = -1;
        for (int i = at + 1; i < n; ++i) {
            if (text.at(i) == QLatin1Char('\\')) {
                ++i;
                continue;
            }
            if (text.at(i) == QLatin1Char(']')) {
                end = i;
                break;
            }
        }
        if (end < 0)
            break;
        mRanges.emplace_back(at, end - at + 1);
        attributes.append(QInputMethodEvent::Attribute(
            QInputMethodEvent::TextFormat, at - mLineEdit->cursorPosition(), end - at + 1, format));
        at = text.indexOf(QLatin1Char('['), end + 1);
    }
    QInputMethodEvent event(QString(), attributes);
    QCoreApplication::sendEvent(mLineEdit, &event);
}

void GvvCalculationBasedView::InsertVariable(QAction* action) {
    if (!action || action->text().isEmpty())
        return;
    GString reference;
    MakeVariableReference(GStringFromQString(action->text(), false), reference);
    InsertCalculationToken(mLineEdit, true, QStringFromGString(reference));
}

void GvvCalculationBasedView::InsertDigit(const QString& digit) {
    bool spaced = mLineEdit->hasSelectedText();
    if (!spaced) {
        int32_t kind = 0;
        int32_t position = 0;
        const QString left = mLineEdit->text().left(mLineEdit->cursorPosition());
        spaced = InspectCalculationText(GStringFromQString(left, false), kind, position) &&
                 kind != kGvCalculationNumber;
    }
    InsertCalculationToken(mLineEdit, spaced, digit);
}

void GvvCalculationBasedView::RebuildVariableMenu() {
    mMenu->clear();
    GTable<GString> names;
    mTool->GetVariableSet().GetVariableNames(-1, names);
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        if (!(names[i] == mName))
            mMenu->addAction(QStringFromGString(names[i]));
    }
}

bool GvvCalculationBasedView::RemoveReference(bool backspace) {
    HighlightReferences();
    if (mLineEdit->hasSelectedText())
        return false;
    const int cursor = mLineEdit->cursorPosition();
    for (size_t i = 0; i < mRanges.size(); ++i) {
        // A copy: setting the text highlights again, which refills the list.
        const std::pair<int, int> range = mRanges[i];
        if ((backspace && cursor == range.first + range.second) ||
            (!backspace && cursor == range.first)) {
            QString text = mLineEdit->text();
            text.remove(range.first, range.second);
            mLineEdit->setText(text);
            mLineEdit->setCursorPosition(range.first);
            return true;
        }
    }
    return false;
}

bool GvvCalculationBasedView::eventFilter(QObject* watched, QEvent* event) {
    if (watched != mLineEdit)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::Show) {
        RebuildVariableMenu();
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Backspace || key == Qt::Key_Delete) &&
            RemoveReference(key == Qt::Key_Backspace))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}
