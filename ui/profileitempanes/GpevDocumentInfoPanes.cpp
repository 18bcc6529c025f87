/*
 * Builds the panes that edit the checks and fixes of a document's information entries. Five of the
 * panes are one row of ids passed to BuildEntryPane, which makes the widgets, lays them out in the
 * check part and the fix part, and registers each input under an item key. The producer pane is
 * put together by hand because its popup has an extra entry and its fix has no text field; the
 * date pane has only a label and a fix box. EntryLabel and FixBox size their widgets by the
 * longest text of a fixed id list, so the same controls line up from pane to pane.
 */
#include "ui/profileitempanes/GpevDocumentInfoPanes.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "ui/GQUIStringConversion.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kGpevDocumentInfoPanesMatchModes = 200311;
constexpr int32_t kGpevDocumentInfoPanesNotSet = 200401;

// The texts of the ids, for sizing a widget by the longest of them.
GTable<GString> DocumentInfoTexts(std::initializer_list<int32_t> ids) {
    // The texts are kept in the order of the ids and are read at the time of the call, in the
    // language then in use.
    GTable<GString> texts;
    for (const int32_t id : ids)
        texts.Append(GetLocalizedString(id));
    return texts;
}

// The label of an entry, as wide as the longest of the six entry names.
QLabel* EntryLabel(int32_t text) {
    // These ids are the labels passed by the five table-driven panes and the producer pane. The
    // width is fixed, so a label whose id is not in the list can be cut off if its text is longer
    // than all six.
    const GTable<GString> names =
        DocumentInfoTexts({200310, 200316, 200323, 200330, 200337, 200344});
    const GString* longest = GpevProfileItemPane::LongestText(names);
    // The label first carries the longest name, only to be measured, and gets its own text after
    // the width is fixed. Setting the text earlier would give each entry a different width and the
    // popups behind them would no longer line up. A null longest measures an empty text.
    auto* label = new QLabel(longest ? QStringFromGString(*longest) : QString());
    label->setFixedWidth(label->sizeHint().width());
    label->setText(GetLocalizedQString(text));
    return label;
}

// The fix check box, at least as wide as the longest of the five fix texts.
GvvCheckBoxWithVariable* FixBox(int32_t text) {
    // The list repeats the fixText ids of the BuildEntryPane calls; a pane added with a new fix
    // text needs its id here too, or the text fields stop lining up when that text is the longest.
    const GTable<GString> texts = DocumentInfoTexts({200382, 200396, 200387, 200392, 200354});
    const GString* longest = GpevProfileItemPane::LongestText(texts);
    auto* box = new GvvCheckBoxWithVariable(longest ? QStringFromGString(*longest) : QString());
    // A minimum and not a fixed width, so the box can still grow for a longer text.
    box->setMinimumWidth(box->sizeHint().width());
    box->setText(GetLocalizedQString(text));
    return box;
}

// What differs between the table-driven panes. The item keys run on across all panes: the checks
// take pairs from 3020 to 3031, the fixes 3032 to 3043, where producer and date use one key each
// and the others two.
struct GpevDocumentInfoPanesEntry {
    int32_t label;
    int32_t modeKey;
    int32_t matchKey;
    int32_t fixText;
    int32_t fixKey;
    int32_t newTextKey;
    int32_t fixTip;
    // Each row in a column closed by a stretch, and no stretch inside the check row.
    bool columns;
    // The check row closed by a stretch.
    bool checkStretch;
};

// Expects a pane whose check part and fix part have no layout yet, since a widget accepts only
// one.
void BuildEntryPane(GpevProfileItemPane& pane, const GpevDocumentInfoPanesEntry& e) {
    // The widgets are created without a parent; they get one, and with it an owner, when their row
    // is installed on a part below.
    QLabel* label = EntryLabel(e.label);
    auto* popup = new QComboBox();
    popup->addItems(GetLocalizedQStringList(kGpevDocumentInfoPanesMatchModes));
    auto* match = new GvvLineEditWithVariable();
    GvvCheckBoxWithVariable* fix = FixBox(e.fixText);
    auto* newText = new GvvLineEditWithVariable();

    auto* checkRow = new QHBoxLayout();
    checkRow->setContentsMargins(0, 0, 0, 0);
    checkRow->addWidget(label);
    checkRow->addWidget(popup);
    checkRow->addWidget(match, 1);
    // With columns set, checkStretch has no effect. Of the present panes only the author pane gets
    // this stretch.
    if (e.checkStretch && !e.columns)
        checkRow->addStretch();
    auto* fixRow = new QHBoxLayout();
    fixRow->setContentsMargins(0, 0, 0, 0);
    fixRow->addWidget(fix);
    fixRow->addWidget(newText, 1);
    if (e.columns) {
        // The column keeps the row at the top when the part is taller than the row; without it the
        // row is the layout of the part itself.
        auto* checkColumn = new QVBoxLayout(pane.GetCheckPart());
        checkColumn->setContentsMargins(0, 0, 0, 0);
        checkColumn->addLayout(checkRow);
        checkColumn->addStretch();
        auto* fixColumn = new QVBoxLayout(pane.GetFixPart());
        fixColumn->setContentsMargins(0, 0, 0, 0);
        fixColumn->addLayout(fixRow);
        fixColumn->addStretch();
    } else {
        pane.GetCheckPart()->setLayout(checkRow);
        pane.GetFixPart()->setLayout(fixRow);
    }
    pane.GetCheckPart()->setContentsMargins(15, 0, 0, 0);

    pane.AddPopup(popup, e.modeKey, 0);
    pane.AddLineEdit(match, e.matchKey);
    // fix has no controlling button of its own and is passed on with newText, so it is made and
    // registered before that field.
    pane.AddCheckBox(fix, e.fixKey, nullptr, GpevProfileItemPane::kEnableFix);
    pane.AddLineEdit(newText, e.newTextKey, fix, GpevProfileItemPane::kEnableFix);
    pane.GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(203430));
    pane.GetFixPart()->setToolTip(GetLocalizedQStringWrapped(e.fixTip));
}

} // namespace

GpevDocumentInfoTitle::GpevDocumentInfoTitle(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent) {
    BuildEntryPane(*this, {200310, 3020, 3021, 200382, 3032, 3033, 203450, true, false});
}

GpevDocumentInfoTitle::~GpevDocumentInfoTitle() = default;

GpevDocumentInfoSubject::GpevDocumentInfoSubject(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent) {
    BuildEntryPane(*this, {200316, 3022, 3023, 200387, 3034, 3035, 203451, true, false});
}

GpevDocumentInfoSubject::~GpevDocumentInfoSubject() = default;

GpevDocumentInfoAuthor::GpevDocumentInfoAuthor(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent) {
    BuildEntryPane(*this, {200323, 3024, 3025, 200392, 3036, 3037, 203452, false, true});
}

GpevDocumentInfoAuthor::~GpevDocumentInfoAuthor() = default;

GpevInfoKeyword::GpevInfoKeyword(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent) {
    BuildEntryPane(*this, {200330, 3026, 3027, 200396, 3038, 3039, 203453, false, false});
}

GpevInfoKeyword::~GpevInfoKeyword() = default;

// The creator's ids are not in step with its fix: label 200344 goes with fix text 200354, and its
// fix keys are 3041 and 3042 because 3040 belongs to the producer.
GpevDocumentInfoCreator::GpevDocumentInfoCreator(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent) {
    BuildEntryPane(*this, {200344, 3030, 3031, 200354, 3041, 3042, 203455, false, false});
}

GpevDocumentInfoCreator::~GpevDocumentInfoCreator() = default;

GpevDocumentInfoProducer::GpevDocumentInfoProducer(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent) {
    QLabel* label = EntryLabel(200337);
    mPopup = new QComboBox();
    mPopup->addItems(GetLocalizedQStringList(kGpevDocumentInfoPanesMatchModes));
    // Added after the list of match modes, so its index is the number of modes in that list;
    // UpdateVisibility expects 2.
    mPopup->addItem(GetLocalizedQString(kGpevDocumentInfoPanesNotSet));
    mMatchText = new GvvLineEditWithVariable();
    mMatchText->setMinimumWidth(100);
    auto* fix = new GvvCheckBoxWithVariable(GetLocalizedQString(200399));

    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(label);
    row->addWidget(mPopup);
    row->addWidget(mMatchText, 1);
    // Takes up the free width while the match text is hidden, so label and popup stay at the left.
    row->addStretch();
    auto* column = new QVBoxLayout(GetCheckPart());
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addStretch();
    GetCheckPart()->setContentsMargins(15, 0, 0, 0);
    auto* fixColumn = new QVBoxLayout(GetFixPart());
    fixColumn->setContentsMargins(0, 0, 0, 0);
    fixColumn->addWidget(fix);
    fixColumn->addStretch();

    AddPopup(mPopup, 3028, 0);
    AddLineEdit(mMatchText, 3029);
    AddCheckBox(fix, 3040, nullptr, kEnableFix);
    GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(203434));
    GetFixPart()->setToolTip(GetLocalizedQStringWrapped(203454));
    // The signal reports only later changes, so the slot is also called once by hand to fit the
    // field to the index the popup has now. The slot takes no argument and Qt drops the index.
    connect(mPopup, SIGNAL(currentIndexChanged(int)), this, SLOT(UpdateVisibility()));
    UpdateVisibility();
}

GpevDocumentInfoProducer::~GpevDocumentInfoProducer() = default;

// Index 2 is the added entry only as long as the localized list supplies two modes, 0 and 1. A
// list of three modes would hide the field for the third mode and show it for the added entry.
void GpevDocumentInfoProducer::UpdateVisibility() {
    // Shown or hidden, the field keeps its text.
    mMatchText->setVisible(mPopup->currentIndex() != 2);
}

GpevDocumentInfoDate::GpevDocumentInfoDate(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent) {
    auto* column = new QVBoxLayout(GetCheckPart());
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(200351)));
    GetCheckPart()->setContentsMargins(15, 0, 0, 0);
    // The one control of this pane that is tied to an item key; the check itself has nothing to
    // set.
    auto* fix = new GvvCheckBoxWithVariable(GetLocalizedQString(200355));
    auto* fixColumn = new QVBoxLayout(GetFixPart());
    fixColumn->setContentsMargins(0, 0, 0, 0);
    fixColumn->addWidget(fix);
    AddCheckBox(fix, 3043, nullptr, kEnableFix);
    GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(203436));
    GetFixPart()->setToolTip(GetLocalizedQStringWrapped(203456));
}

GpevDocumentInfoDate::~GpevDocumentInfoDate() = default;
