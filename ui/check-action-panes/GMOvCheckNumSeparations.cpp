/*
 * Builds a pane from a comparison, a number, a set of exclusion boxes and a choice between whole
 * document and each page, tied to visitor settings through handlers. The name field has no
 * handler: ShowSpecialSpotNames fills it from the table under "SpecialSpot", and later changes to
 * the field or to the regular-expression box go through DataEntry1Changed to
 * WriteSpecialSpotNames, which replaces the table and commits. The constructor therefore adds the
 * handlers first, then shows the names, and connects the slot last.
 */
#include "ui/check-action-panes/GMOvCheckNumSeparations.h"

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/add-action-panes/GalvRadioButtonGroupHandler.h"
#include "ui/check-action-panes/GMOvCountFields.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvCheckPaneConnector.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTextCodec>
#include <QVBoxLayout>

namespace {

constexpr int32_t kNumSeparationsTitle = 492551;
constexpr int32_t kNumSeparationsProcessLabel = 492569;
constexpr int32_t kNumSeparationsExcludeAll = 492561;
constexpr int32_t kNumSeparationsExcludeSpecial = 492562;
constexpr int32_t kNumSeparationsExcludeZero = 492563;
constexpr int32_t kNumSeparationsRegularExpression = 471123;
constexpr int32_t kNumSeparationsWholeDocument = 492558;
constexpr int32_t kNumSeparationsEachPage = 492559;
constexpr int kNumSeparationsFieldWidth = 80;
constexpr int kNumSeparationsNamesWidth = 120;
constexpr int kNumSeparationsIndent = 18;

// Combo item i stores i: "more than" (440025) comes before "more than or equal to" (440024).
const int32_t kNumSeparationsComparisons[] = {440020, 440021, 440022, 440023, 440025, 440024};

// "Cyan", "Magenta", "Yellow", "Black" and their keys.
struct NumSeparationsProcessBox {
    int32_t text;
    const char* key;
};
// The constructor uses one index for this table and for its array of boxes, so text and key have
// to stay paired: box 2 shows text 492567 and writes "ExcludeY".
const NumSeparationsProcessBox kNumSeparationsProcessBoxes[] = {
    {492565, "ExcludeC"}, {492566, "ExcludeM"}, {492567, "ExcludeY"}, {492568, "ExcludeK"}};

const char kNumSeparationsSpecialSpotKey[] = "SpecialSpot";

// A fixed set of codes rather than Qt's own notion of white space: a form feed (12) or a no-break
// space (160) stays part of the name.
bool NumSeparationsTrimmed(QChar c) {
    const ushort code = c.unicode();
    return code == 8 || code == 9 || code == 10 || code == 11 || code == 13 || code == 32;
}

// UTF-8 when the bytes are valid UTF-8, the Windows code page otherwise.
QString NumSeparationsDecodeName(const GBuffer& name) {
    const QByteArray bytes(name.Data(), name.Length());
    QTextCodec::ConverterState state;
    const QString utf8 =
        QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    // Both counts matter. A name ending in the single byte 0xE9 is an unfinished UTF-8 sequence,
    // which counts as remaining rather than invalid; it falls through to the code page, where that
    // byte is "é".
    if (state.invalidChars == 0 && state.remainingChars == 0)
        return utf8;
    // codecForName returns null when Qt has no such codec, hence the Latin-1 fallback below.
    if (QTextCodec* ansi = QTextCodec::codecForName("Windows-1252"))
        return ansi->toUnicode(bytes);
    return QString::fromLatin1(bytes);
}

} // namespace

GMOvCheckNumSeparations::GMOvCheckNumSeparations(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* title = new QLabel(GetLocalizedQString(kNumSeparationsTitle), this);
    auto* processLabel = new QLabel(GetLocalizedQString(kNumSeparationsProcessLabel), this);
    auto* comparison = new QComboBox(this);
    GDict<int32_t, int32_t> comparisons(int32_t(std::size(kNumSeparationsComparisons)));
    for (const int32_t text : kNumSeparationsComparisons) {
        // Set before addItem, while count() is still the index of the item about to be added. The
        // first pass maps 0 to 0 and the last 5 to 5; after addItem the keys would run from 1 to
        // 6.
        comparisons.Set(comparison->count(), comparison->count());
        comparison->addItem(GetLocalizedQString(text));
    }
    GvvLineEditWithVariable* number = CreateCountField(this, kNumSeparationsFieldWidth);
    auto* excludeAll =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kNumSeparationsExcludeAll), this);
    auto* excludeSpecial =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kNumSeparationsExcludeSpecial), this);
    GvvCheckBoxWithVariable* process[4];
    for (int i = 0; i < 4; ++i)
        process[i] = new GvvCheckBoxWithVariable(
            GetLocalizedQString(kNumSeparationsProcessBoxes[i].text), this);
    mRegularExpression =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kNumSeparationsRegularExpression), this);
    auto* excludeZero =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kNumSeparationsExcludeZero), this);
    // Kept as a member, like the regular-expression box, because the slot reads both controls
    // after construction.
    mNames = new GvvLineEditWithVariable(this);
    mNames->setObjectName(QStringLiteral("SpecialSpot"));
    mNames->setMinimumWidth(kNumSeparationsNamesWidth);
    auto* logging = new QButtonGroup(this);
    auto* wholeDocument = new QRadioButton(GetLocalizedQString(kNumSeparationsWholeDocument), this);
    auto* eachPage = new QRadioButton(GetLocalizedQString(kNumSeparationsEachPage), this);
    // The ids are given outright because the "LogEachPage" map below is keyed by 0 and 1. Without
    // an id, QButtonGroup would hand out negative ones.
    logging->addButton(wholeDocument, 0);
    logging->addButton(eachPage, 1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Adds an empty row to the column at once, so the order of these calls is the order of the
    // rows from top to bottom. The caller fills the row afterwards.
    const auto newRow = [column]() {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        column->addLayout(row);
        return row;
    };
    QHBoxLayout* row = newRow();
    row->addWidget(title);
    row->addStretch(0);
    row = newRow();
    // Japanese word order puts the number before the comparison.
    if (GetCurrentLanguage() == GString("jaJA")) {
        row->addWidget(number);
        row->addWidget(comparison);
    } else {
        row->addWidget(comparison);
        row->addWidget(number);
    }
    row->addStretch(0);
    row = newRow();
    row->addWidget(processLabel);
    for (GvvCheckBoxWithVariable* box : process)
        row->addWidget(box);
    row->addStretch(0);
    row = newRow();
    row->addWidget(excludeAll);
    row->addStretch(0);
    row = newRow();
    row->addWidget(excludeSpecial);
    // The stretch factor gives the name field the width left over in its row, so this row needs no
    // trailing stretch.
    row->addWidget(mNames, 1);
    row = newRow();
    // The indent sets the box under "ExcludeSpecial", the box that the connector below links it
    // to.
    row->addSpacing(kNumSeparationsIndent);
    row->addWidget(mRegularExpression);
    row->addStretch(0);
    row = newRow();
    row->addWidget(excludeZero);
    row->addStretch(0);
    column->addWidget(wholeDocument);
    column->addWidget(eachPage);
    column->addStretch(1);

    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("Compare"), comparison, comparisons));
    AddHandler(new GalvDataEntryHandler(GBuffer("NumOfSpotColors"), number));
    AddHandler(new GalvCheckBoxHandler(GBuffer("ExcludeAll"), excludeAll));
    AddHandler(new GalvCheckBoxHandler(GBuffer("ExcludeSpecial"), excludeSpecial));
    AddHandler(new GalvCheckBoxHandler(GBuffer("ExcludeZero"), excludeZero));
    AddHandler(new GalvCheckBoxHandler(GBuffer("RegularExpression"), mRegularExpression));
    for (int i = 0; i < 4; ++i)
        AddHandler(
            new GalvCheckBoxHandler(GBuffer(kNumSeparationsProcessBoxes[i].key), process[i]));
    // Button 0 checks the whole document (false), button 1 each page (true).
    GDict<int32_t, bool> logs;
    AddHandler(new GalvRadioButtonGroupHandler<bool>(GBuffer("LogEachPage"), logging,
                                                     MakeIndexBoolMap(logs)));

    auto* connector = new GalvCheckPaneConnector(this, excludeSpecial);
    // The name field and the regular-expression box both depend on excludeSpecial, as they refine
    // just that exclusion.
    connector->AddPanes({mNames, mRegularExpression});

    // Comes before the connections because setText emits textChanged, which would otherwise write
    // the names straight back while the pane is still being built.
    ShowSpecialSpotNames();
    // After the handlers' connections: a click on the box writes "RegularExpression" first.
    connect(mNames, SIGNAL(textChanged(const QString&)), this, SLOT(DataEntry1Changed()));
    connect(mRegularExpression, SIGNAL(stateChanged(int)), this, SLOT(DataEntry1Changed()));
}

GMOvCheckNumSeparations::~GMOvCheckNumSeparations() = default;

// For example, " Red,,Blue " gives "Red" and "Blue": the empty piece between the commas is skipped
// and the outer blanks are trimmed. Names are appended, so entries already in the table stay.
void GMOvCheckNumSeparations::SplitSpotNameList(const QString& text, GTable<GBuffer>& out) {
    const QStringList pieces = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& piece : pieces) {
        // The range from first to end shrinks from both sides; the check of first against end
        // keeps the indexes inside the piece even when it holds nothing but trimmed characters.
        int first = 0;
        int end = piece.size();
        while (first < end && NumSeparationsTrimmed(piece[first]))
            ++first;
        while (end > first && NumSeparationsTrimmed(piece[end - 1]))
            --end;
        out.Append(GBufferFromQString(piece.mid(first, end - first)));
    }
}

// Serves both the text and the check box, since either one changes how the stored table looks.
void GMOvCheckNumSeparations::DataEntry1Changed() {
    WriteSpecialSpotNames();
}

void GMOvCheckNumSeparations::ShowSpecialSpotNames() {
    // Held in a local for the whole method, because names points into the value it owns.
    const GSharedObject<GValueImp> held =
        GetVisitor()->GetSetting(GBuffer(kNumSeparationsSpecialSpotKey));
    const auto* names = GetValueAs<GTable<GBuffer>>(held.Get());
    // A setting that is not a table of buffers raises an exception instead of showing an empty
    // field, which the next edit would then store.
    if (!names)
        throw GSimpleException(GException::kGeneral);
    QStringList shown;
    for (int32_t i = 0; i < names->GetCount(); ++i)
        shown.append(NumSeparationsDecodeName((*names)[i]));
    // The blank after each comma is for reading only. SplitSpotNameList trims it, so "Red, Blue"
    // goes back to the same two names.
    mNames->setText(shown.join(QStringLiteral(", ")));
}

void GMOvCheckNumSeparations::WriteSpecialSpotNames() {
    const QString text = mNames->text();
    GTable<GBuffer> names;
    // An expression may contain commas, so it is stored whole as one entry. Splitting "Spot
    // \d{2,3}" would leave the two pieces "Spot \d{2" and "3}". The box itself is read here, not
    // its setting. An empty field gives one empty entry when the box is checked and an empty table
    // when it is not.
    if (mRegularExpression->isChecked())
        names.Append(GBufferFromQString(text));
    else
        SplitSpotNameList(text, names);
    // The new table replaces the old one as a whole; nothing is merged, so a name deleted from the
    // field is gone from the setting too.
    GetVisitor()->SetSetting(
        GBuffer(kNumSeparationsSpecialSpotKey),
        GSharedObject<GValueImp>(new GConcreteValueImp<GTable<GBuffer>>(names)));
    // SetSetting is followed by a commit here because this field has no handler to do it. It runs
    // on every change of the text, not just when editing ends.
    CommitVisitorSettings();
}
