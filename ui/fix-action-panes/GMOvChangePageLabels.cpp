/*
 * Edits the numbering style, prefix and start of page labels. The style, the prefix and the
 * switches go through handlers, but "Start" does not, because its field may hold a numeral such as
 * "XIV" that must first become a number. UpdateStart does that work: it runs when the start field,
 * the style or one of their switches changes, reads these together, picks a converter, sets the
 * preview and writes the setting. The converters are static and depend only on their arguments.
 */
#include "ui/fix-action-panes/GMOvChangePageLabels.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/content/GOPageLabelStyleValue.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvCheckPaneConnector.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <limits>

namespace {

constexpr int32_t kPageLabelStyleText = 5300022;
constexpr int32_t kPageLabelStyleList = 5300023;
constexpr int32_t kPageLabelPrefixText = 5300030;
constexpr int32_t kPageLabelStartText = 5300036;
constexpr int kPageLabelFieldWidth = 180;
constexpr int kPageLabelPreviewLength = 10;

struct PageLabelRomanEntry {
    int32_t value;
    const char* letters;
};

// Used for writing numerals. The values must fall from entry to entry, with the subtractive pairs
// such as 900 among them, because the conversion takes the largest value that fits.
const PageLabelRomanEntry kPageLabelRomanOutput[] = {
    {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
    {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"},
};

// The three group tables serve for reading. Within each, a longer spelling must stand before its
// own beginning: if "C" came before "CC", the text "CC" would be read as 100 with a letter left
// over.
const PageLabelRomanEntry kPageLabelRomanHundreds[] = {
    {900, "CM"}, {800, "DCCC"}, {700, "DCC"}, {600, "DC"}, {500, "D"},
    {400, "CD"}, {300, "CCC"},  {200, "CC"},  {100, "C"},
};
const PageLabelRomanEntry kPageLabelRomanTens[] = {
    {90, "XC"}, {80, "LXXX"}, {70, "LXX"}, {60, "LX"}, {50, "L"},
    {40, "XL"}, {30, "XXX"},  {20, "XX"},  {10, "X"},
};
const PageLabelRomanEntry kPageLabelRomanUnits[] = {
    {9, "IX"}, {8, "VIII"}, {7, "VII"}, {6, "VI"}, {5, "V"},
    {4, "IV"}, {3, "III"},  {2, "II"},  {1, "I"},
};

QString PageLabelLetters(const char* letters, bool upperCase) {
    const QString text = QString::fromLatin1(letters);
    return upperCase ? text : text.toLower();
}

// Takes the largest entry again and again: 1994 gives M, CM, XC and IV, so "MCMXCIV". Zero and
// negative numbers give an empty text. A result cut short has 11 or 12 letters, which is more than
// the preview shows, so UpdateStart still adds its dots.
QString PageLabelRomanFromNumber(int32_t number, bool upperCase) {
    QString out;
    for (const PageLabelRomanEntry& entry : kPageLabelRomanOutput) {
        const QString letters = PageLabelLetters(entry.letters, upperCase);
        while (number >= entry.value) {
            out += letters;
            number -= entry.value;
            // A huge start needs no more than the shown part of its numeral.
            if (out.size() > kPageLabelPreviewLength)
                return out;
        }
    }
    return out;
}

// Reads at most one entry of a group at position at and moves at past it. When nothing matches it
// returns 0 and leaves at alone, which stands for a missing digit, as the tens in "CV". The case
// must match upperCase.
template <size_t N>
int32_t PageLabelRomanGroup(const PageLabelRomanEntry (&group)[N], const QString& text, int& at,
                            bool upperCase) {
    for (const PageLabelRomanEntry& entry : group) {
        const QString letters = PageLabelLetters(entry.letters, upperCase);
        if (text.midRef(at).startsWith(letters)) {
            at += letters.size();
            return entry.value;
        }
    }
    return 0;
}

} // namespace

GMOvChangePageLabels::GMOvChangePageLabels(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    mStyleActive = new GvvCheckBoxWithVariable(GetLocalizedQString(kPageLabelStyleText), this);
    mStyleActive->setObjectName(QStringLiteral("NumberStyleActive"));
    mStyle = new QComboBox(this);
    mStyle->setObjectName(QStringLiteral("NumberStyle"));
    mStyle->addItems(GetLocalizedQStringList(kPageLabelStyleList));
    auto* prefixActive =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kPageLabelPrefixText), this);
    prefixActive->setObjectName(QStringLiteral("PrefixActive"));
    auto* prefix = new GvvLineEditWithVariable(this);
    prefix->setObjectName(QStringLiteral("Prefix"));
    prefix->setFixedWidth(kPageLabelFieldWidth);
    mStartActive = new GvvCheckBoxWithVariable(GetLocalizedQString(kPageLabelStartText), this);
    mStartActive->setObjectName(QStringLiteral("StartActive"));
    mStart = new GvvLineEditWithVariable(this);
    mStart->setObjectName(QStringLiteral("Start"));
    mStart->setFixedWidth(kPageLabelFieldWidth);
    mPreview = new QLabel(this);
    mPreview->setObjectName(QStringLiteral("StartPreview"));

    auto* styleRow = new QHBoxLayout;
    styleRow->setContentsMargins(0, 0, 0, 0);
    styleRow->addWidget(mStyleActive);
    styleRow->addWidget(mStyle);
    styleRow->addStretch(1);
    auto* prefixRow = new QHBoxLayout;
    prefixRow->setContentsMargins(0, 0, 0, 0);
    prefixRow->addWidget(prefixActive);
    prefixRow->addWidget(prefix);
    prefixRow->addStretch(1);
    auto* startRow = new QHBoxLayout;
    startRow->setContentsMargins(0, 0, 0, 0);
    startRow->addWidget(mStartActive);
    startRow->addWidget(mStart);
    startRow->addWidget(mPreview);
    startRow->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(styleRow);
    column->addLayout(prefixRow);
    column->addLayout(startRow);
    column->addStretch(1);

    (new GalvCheckPaneConnector(this, mStyleActive))->AddPane(mStyle);
    (new GalvCheckPaneConnector(this, prefixActive))->AddPane(prefix);
    (new GalvCheckPaneConnector(this, mStartActive))->AddPane(mStart);

    AddHandler(new GalvCheckBoxHandler(GBuffer("NumberStyleActive"), mStyleActive));
    // UpdateStart compares the popup position directly with the GOPageLabel constants, so the
    // style texts must stay in the order of that enumeration.
    AddHandler(new GalvPopupHandler<GOPageLabel::NumberStyle>(
        GBuffer("NumberStyle"), mStyle, MakeIndexValueMap<GOPageLabel::NumberStyle>(6, 0)));
    AddHandler(new GalvCheckBoxHandler(GBuffer("PrefixActive"), prefixActive));
    AddHandler(new GalvDataEntryHandler(GBuffer("Prefix"), prefix));
    AddHandler(new GalvCheckBoxHandler(GBuffer("StartActive"), mStartActive));

    // Connected after the handlers are added. Otherwise a widget set by its handler would run
    // UpdateStart while the start field is still empty, and 0 would replace the stored start
    // before it is read below.
    connect(mStyleActive, &QCheckBox::stateChanged, this, [this](int) { UpdateStart(); });
    // The style matters for the number too, not only for the preview: a typed "C" is 100 as an
    // upper-case roman numeral but 3 as an upper-case letter.
    connect(mStyle, &QComboBox::currentTextChanged, this,
            [this](const QString&) { UpdateStart(); });
    connect(mStartActive, &QCheckBox::stateChanged, this, [this](int) { UpdateStart(); });
    connect(mStart, &QLineEdit::textChanged, this, [this](const QString&) { UpdateStart(); });

    // Stays 0 without a visitor, or when the setting is not an int32_t.
    int32_t start = 0;
    if (visitor) {
        if (const int32_t* stored =
                GetValueAs<int32_t>(visitor->GetSetting(GBuffer("Start")).Get()))
            start = *stored;
    }
    // The field opens with the decimal form, even if a numeral was typed before, since only the
    // number is stored.
    mStart->setText(QString::number(start));
    // setText signals only a real change of text, so this call makes sure that the preview and the
    // setting are worked out at least once.
    UpdateStart();
}

GMOvChangePageLabels::~GMOvChangePageLabels() = default;

void GMOvChangePageLabels::UpdateStart() {
    QString preview;
    int32_t start = 0;
    // With the switch off or the field empty, the preview stays empty and the start is 0, and both
    // are still written below.
    if (mStartActive->isChecked() && !mStart->text().isEmpty()) {
        const QString typed = mStart->text();
        preview = typed;
        bool decimal = false;
        // Fails for numerals and for decimals beyond the int32_t range. Both then take the path
        // for a start that is not positive.
        start = typed.toInt(&decimal);
        if (!decimal)
            start = 0;
        if (start > 0) {
            // A decimal start is previewed only in a roman or letter style. For the others the
            // preview would repeat what was typed.
            preview.clear();
            if (mStyleActive->isChecked()) {
                switch (mStyle->currentIndex()) {
                case GOPageLabel::kUpperRoman:
                case GOPageLabel::kLowerRoman:
                    preview = PageLabelRomanFromNumber(start, mStyle->currentIndex() ==
                                                                  GOPageLabel::kUpperRoman);
                    break;
                case GOPageLabel::kUpperLetters:
                case GOPageLabel::kLowerLetters:
                    preview = LettersFromNumber(start, mStyle->currentIndex() ==
                                                           GOPageLabel::kUpperLetters);
                    break;
                default:
                    break;
                }
            }
        } else if (mStyleActive->isChecked()) {
            // The text was not a positive decimal, so it is read as a numeral of the chosen style.
            // With upper-case roman "XIV" stores 14 and shows "= 14", while "xiv" gives 0 and no
            // preview.
            const int index = mStyle->currentIndex();
            if (index >= 0) {
                if (index == GOPageLabel::kUpperRoman || index == GOPageLabel::kLowerRoman)
                    start = NumberFromRoman(typed, index == GOPageLabel::kUpperRoman);
                else if (index == GOPageLabel::kUpperLetters || index == GOPageLabel::kLowerLetters)
                    start = NumberFromLetters(typed, index == GOPageLabel::kUpperLetters);
                if (index >= GOPageLabel::kUpperRoman && start > 0)
                    preview = QString::number(start);
                else
                    preview.clear();
            }
            // With no current style the typed text stays as the preview.
        } else {
            preview.clear();
        }
    }
    // Shortened before the "= " is added, so the sign does not count towards the ten characters. A
    // start of 287 in upper-case letters comes back as eleven times "A" and is shown as ten and
    // the dots.
    if (preview.size() > kPageLabelPreviewLength)
        preview = preview.left(kPageLabelPreviewLength) + QStringLiteral("...");
    if (!preview.isEmpty())
        preview.prepend(QStringLiteral("= "));
    mPreview->setText(preview);

    if (GOVisitorBase* visitor = GetVisitor()) {
        // The number is stored, never the typed text, and this happens on each change, so the
        // setting follows the typing.
        visitor->SetSetting(GBuffer("Start"),
                            GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(start)));
        CommitVisitorSettings();
    }
}

// 29 gives "CC": 28 mod 26 is 2, the third letter, and 28 / 26 + 1 is 2 letters. The default limit
// of 11 is one more than the preview shows, so a cut text is still seen as too long. A negative
// limit counts as 0.
QString GMOvChangePageLabels::LettersFromNumber(int32_t number, bool upperCase, int32_t maxLength) {
    if (number <= 0)
        return QString();
    const QChar letter(char16_t((upperCase ? u'A' : u'a') + (number - 1) % 26));
    const int32_t count = std::min((number - 1) / 26 + 1, std::max(maxLength, int32_t(0)));
    return QString(count, letter);
}

// The reverse of LettersFromNumber as long as that did not cut its result: "CC" is 3 + 26 = 29.
// Mixed letters such as "AB", the wrong case and an empty text give 0, which UpdateStart takes as
// no number.
int32_t GMOvChangePageLabels::NumberFromLetters(const QString& text, bool upperCase) {
    if (text.isEmpty())
        return 0;
    const char16_t first = upperCase ? u'A' : u'a';
    const QChar letter = text.at(0);
    if (letter.unicode() < first || letter.unicode() > first + 25)
        return 0;
    int64_t value = letter.unicode() - first + 1;
    for (int i = 1; i < text.size(); ++i) {
        if (text.at(i) != letter)
            return 0;
        // Summed in 64 bits and tested at each step, so a very long text ends with 0 instead of
        // overflowing.
        value += 26;
        if (value > std::numeric_limits<int32_t>::max())
            return 0;
    }
    return int32_t(value);
}

// Thousands may repeat freely, then hundreds, tens and units are read once each in that order.
// "MCMXIV" is 1000 + 900 + 10 + 4 = 1914. "IIII" gives 0, because the units take "III" and one
// letter is left.
int32_t GMOvChangePageLabels::NumberFromRoman(const QString& text, bool upperCase) {
    const QChar thousand = upperCase ? QLatin1Char('M') : QLatin1Char('m');
    int at = 0;
    int64_t value = 0;
    while (at < text.size() && text.at(at) == thousand) {
        value += 1000;
        if (value > std::numeric_limits<int32_t>::max())
            return 0;
        ++at;
    }
    value += PageLabelRomanGroup(kPageLabelRomanHundreds, text, at, upperCase);
    value += PageLabelRomanGroup(kPageLabelRomanTens, text, at, upperCase);
    value += PageLabelRomanGroup(kPageLabelRomanUnits, text, at, upperCase);
    // The limit is tested again because the groups can add up to 999: 2147483000 passes the loop,
    // but with 999 more it is beyond int32_t. An empty text also ends here, with the value 0.
    if (at != text.size() || value > std::numeric_limits<int32_t>::max())
        return 0;
    return int32_t(value);
}
