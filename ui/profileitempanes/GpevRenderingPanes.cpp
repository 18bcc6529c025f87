/*
 * Builds the panes for rendering items, each with a check half and a fix half whose controls are
 * bound to item settings by key. Three base panes do the work: a scope popup with a fix box, a
 * plain label with a fix box, and requirement and intent popups with a fix box and a replacement
 * popup. Derived classes supply string ids and keys and, where the fix text depends on a popup,
 * connect its signal to a slot that calls back into the base. That connection is made after the
 * base constructor has finished, so the base sets the first text itself.
 */
#include "ui/profileitempanes/GpevRenderingPanes.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "ui/GQUIStringConversion.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// A list id doubles as the string id of its first entry, because the fix text adds the popup index
// to it. Entry i must therefore also be string 201601 + i, which gives 201601 to 201603 for the
// three scopes and 201670 to 201673 for the four intents.
constexpr int32_t kRenderingScopeList = 201601;
constexpr int32_t kRenderingScopeCount = 3;
constexpr int32_t kRenderingIntentList = 201670;
constexpr int32_t kRenderingIntentCount = 4;
constexpr int32_t kRenderingRequirementList = 201619;
constexpr int32_t kRenderingIntentTemplate = 201660;
constexpr int32_t kRenderingIntentFixTip = 203794;

// The template's %1 filled with the text of argument, or with the empty text for 0.
QString RenderingFixText(int32_t templateId, int32_t argument) {
    GString text(GetLocalizedString(templateId));
    text.ReplaceArgs(argument ? GetLocalizedString(argument) : GString());
    return QStringFromGString(text);
}

// Installs the layout on part, which must not have one yet, so call it once per part. Margins are
// zero here; the check halves are indented by 15 on the part itself.
QVBoxLayout* RenderingColumn(QWidget* part) {
    auto* column = new QVBoxLayout(part);
    column->setContentsMargins(0, 0, 0, 0);
    return column;
}

} // namespace

// oneRow puts the label beside the popup instead of above it, and a fixKindKey of 0 leaves out the
// second fix popup. Controls are created without a parent and get one from the layouts.
GpevRenderingScopePane::GpevRenderingScopePane(GpetProfileItem& item, QWidget* parent,
                                               const Texts& texts, int32_t scopeKey, int32_t fixKey,
                                               bool oneRow, int32_t fixKindKey)
    : GpevProfileItemPane(item, parent), mScope(new QComboBox()),
      mFixBox(new GvvCheckBoxWithVariable()), mFixTemplate(texts.fixTemplate) {
    // Filled before it is bound further down, because a combo box can select only an entry it
    // already holds.
    mScope->addItems(GetLocalizedQStringList(kRenderingScopeList).mid(0, kRenderingScopeCount));
    auto* checkColumn = RenderingColumn(GetCheckPart());
    auto* row = new QHBoxLayout();
    auto* label = new QLabel(GetLocalizedQString(texts.check));
    if (oneRow)
        row->addWidget(label);
    else
        checkColumn->addWidget(label);
    row->addWidget(mScope);
    row->addStretch(1);
    checkColumn->addLayout(row);
    checkColumn->addStretch();
    GetCheckPart()->setContentsMargins(15, 0, 0, 0);

    auto* fixColumn = RenderingColumn(GetFixPart());
    QComboBox* fixKind = nullptr;
    if (fixKindKey) {
        fixKind = new QComboBox();
        fixKind->addItem(GetLocalizedQString(201677));
        fixKind->addItem(GetLocalizedQString(201675));
        auto* fixRow = new QHBoxLayout();
        fixRow->addWidget(mFixBox);
        fixRow->addWidget(fixKind);
        fixRow->addStretch(1);
        fixColumn->addLayout(fixRow);
    } else {
        fixColumn->addWidget(mFixBox);
    }
    fixColumn->addStretch();

    AddPopup(mScope, scopeKey, 0);
    AddCheckBox(mFixBox, fixKey, nullptr, kEnableFix);
    if (fixKind) {
        // Follows the fix box, so it is locked with it while the profile forbids fixing.
        AddPopup(fixKind, fixKindKey, 0, mFixBox);
    }
    GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(texts.checkTip));
    GetFixPart()->setToolTip(GetLocalizedQStringWrapped(texts.fixTip));
    SetFixText(mScope->currentIndex());
}

GpevRenderingScopePane::~GpevRenderingScopePane() = default;

// An index out of range, such as -1 from a popup without a selection, falls back to the first
// scope. Index 2 gives string 201603; -1 and 3 both give 201601.
void GpevRenderingScopePane::SetFixText(int index) {
    const int32_t scope = index >= 0 && index < kRenderingScopeCount ? int32_t(index) : 0;
    mFixBox->setText(RenderingFixText(mFixTemplate, kRenderingScopeList + scope));
}

// Passes a fixKindKey, unlike the other scope panes, so its fix half has a second popup next to
// the box.
GpevRenderingCustomXferCurve::GpevRenderingCustomXferCurve(GpetProfileItem& item, QWidget* parent)
    : GpevRenderingScopePane(item, parent, {201610, 201676, 203780, 203790}, kScopeKey, kFixKey,
                             false, kFixKindKey) {
    // SIGNAL and SLOT are matched as text at run time: renaming the slot still compiles but leaves
    // the popup disconnected, and the fix text then stays at its first value. The same holds for
    // the other connects below.
    connect(GetScopePopup(), SIGNAL(currentIndexChanged(int)), this, SLOT(UpdateFixText(int)));
}

GpevRenderingCustomXferCurve::~GpevRenderingCustomXferCurve() = default;

void GpevRenderingCustomXferCurve::UpdateFixText(int inIndex) {
    SetFixText(inIndex);
}

GpevRenderingCustomHalftone::GpevRenderingCustomHalftone(GpetProfileItem& item, QWidget* parent)
    : GpevRenderingScopePane(item, parent, {201612, 201654, 203781, 203791}, kScopeKey, kFixKey,
                             false, 0) {
    connect(GetScopePopup(), SIGNAL(currentIndexChanged(int)), this, SLOT(UpdateFixText(int)));
}

GpevRenderingCustomHalftone::~GpevRenderingCustomHalftone() = default;

void GpevRenderingCustomHalftone::UpdateFixText(int inIndex) {
    SetFixText(inIndex);
}

// The one scope pane that sets oneRow, so its label and popup share a line.
GpevRenderingCustomUCR::GpevRenderingCustomUCR(GpetProfileItem& item, QWidget* parent)
    : GpevRenderingScopePane(item, parent, {201614, 201656, 203782, 203792}, kScopeKey, kFixKey,
                             true, 0) {
    connect(GetScopePopup(), SIGNAL(currentIndexChanged(int)), this,
            SLOT(Popup_UCRListSelectionChanged(int)));
}

GpevRenderingCustomUCR::~GpevRenderingCustomUCR() = default;

void GpevRenderingCustomUCR::Popup_UCRListSelectionChanged(int inIndex) {
    SetFixText(inIndex);
}

// Laid out like the halftone pane, with the label above the popup and no second fix popup.
GpevRenderingCustomBG::GpevRenderingCustomBG(GpetProfileItem& item, QWidget* parent)
    : GpevRenderingScopePane(item, parent, {201616, 201658, 203783, 203793}, kScopeKey, kFixKey,
                             false, 0) {
    connect(GetScopePopup(), SIGNAL(currentIndexChanged(int)), this, SLOT(UpdateFixText(int)));
}

GpevRenderingCustomBG::~GpevRenderingCustomBG() = default;

void GpevRenderingCustomBG::UpdateFixText(int inIndex) {
    SetFixText(inIndex);
}

// The check half is only a label, so nothing is bound there and the fix text is set once. That is
// why the derived classes need no slots.
GpevRenderingFixOnlyPane::GpevRenderingFixOnlyPane(GpetProfileItem& item, QWidget* parent,
                                                   int32_t check, int32_t fix, int32_t checkTip,
                                                   int32_t fixTip, int32_t fixKey)
    : GpevProfileItemPane(item, parent) {
    // RenderingColumn is not used here, so the label keeps the style's default layout margins in
    // addition to the 15 on the part.
    auto* checkColumn = new QVBoxLayout(GetCheckPart());
    checkColumn->addWidget(new QLabel(GetLocalizedQString(check)));
    GetCheckPart()->setContentsMargins(15, 0, 0, 0);
    auto* box = new GvvCheckBoxWithVariable(GetLocalizedQString(fix));
    RenderingColumn(GetFixPart())->addWidget(box);
    AddCheckBox(box, fixKey, nullptr, kEnableFix);
    GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(checkTip));
    GetFixPart()->setToolTip(GetLocalizedQStringWrapped(fixTip));
}

GpevRenderingFixOnlyPane::~GpevRenderingFixOnlyPane() = default;

GpevRenderingHalftonePhase::GpevRenderingHalftonePhase(GpetProfileItem& item, QWidget* parent)
    : GpevRenderingFixOnlyPane(item, parent, 201625, 201665, 203787, 203797, kFixKey) {}

GpevRenderingHalftonePhase::~GpevRenderingHalftonePhase() = default;

GpevRenderingIntent::GpevRenderingIntent(GpetProfileItem& item, QWidget* parent)
    : GpevRenderingFixOnlyPane(item, parent, 201624, 201664, 203786, 203796, kFixKey) {}

GpevRenderingIntent::~GpevRenderingIntent() = default;

// keys holds the settings of requirement, intent, fix box and replacement, in that order. The
// derived constructors pass a temporary array that is gone once this constructor has returned, so
// the reference must not be stored.
GpevRenderingWrongIntentPane::GpevRenderingWrongIntentPane(GpetProfileItem& item, QWidget* parent,
                                                           int32_t check, int32_t checkTip,
                                                           const int32_t (&keys)[4])
    : GpevProfileItemPane(item, parent), mRequirement(new QComboBox()), mIntent(new QComboBox()),
      mReplacement(new QComboBox()), mFixBox(new GvvCheckBoxWithVariable()) {
    mRequirement->addItems(GetLocalizedQStringList(kRenderingRequirementList).mid(0, 2));
    // Both intent popups share this list, so equal indexes mean the same intent in both.
    const QStringList intents =
        GetLocalizedQStringList(kRenderingIntentList).mid(0, kRenderingIntentCount);
    mIntent->addItems(intents);
    mReplacement->addItems(intents);

    auto* checkColumn = RenderingColumn(GetCheckPart());
    checkColumn->addWidget(new QLabel(GetLocalizedQString(check)));
    auto* row = new QHBoxLayout();
    row->addWidget(mRequirement);
    row->addWidget(mIntent);
    row->addStretch(1);
    checkColumn->addLayout(row);
    checkColumn->addStretch();
    GetCheckPart()->setContentsMargins(15, 0, 0, 0);

    auto* fixColumn = RenderingColumn(GetFixPart());
    fixColumn->addWidget(mFixBox);
    auto* replacementRow = new QHBoxLayout();
    replacementRow->addSpacing(15);
    replacementRow->addWidget(mReplacement);
    replacementRow->addStretch(1);
    fixColumn->addLayout(replacementRow);
    fixColumn->addStretch();

    AddPopup(mRequirement, keys[0], 0);
    AddPopup(mIntent, keys[1], 0);
    AddCheckBox(mFixBox, keys[2], nullptr, kEnableFix);
    AddPopup(mReplacement, keys[3], 0, mFixBox, kEnableFix);
    GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(checkTip));
    GetFixPart()->setToolTip(GetLocalizedQStringWrapped(kRenderingIntentFixTip));
    UpdateFixTextAndReplacement();
}

GpevRenderingWrongIntentPane::~GpevRenderingWrongIntentPane() = default;

// Any requirement index but 0 puts the chosen intent into the fix text and hides the replacement
// popup; intent 2 gives string 201672. At index 0 the text gets an empty argument and the popup is
// left visible for choosing the replacement. An intent index out of range also gives an empty
// argument.
void GpevRenderingWrongIntentPane::UpdateFixTextAndReplacement() {
    const bool mustUse = mRequirement->currentIndex() != 0;
    const int intent = mIntent->currentIndex();
    const int32_t argument = mustUse && intent >= 0 && intent < kRenderingIntentCount
                                 ? kRenderingIntentList + int32_t(intent)
                                 : 0;
    mFixBox->setText(RenderingFixText(kRenderingIntentTemplate, argument));
    mReplacement->setHidden(mustUse);
}

GpevRenderingWrongIntentText::GpevRenderingWrongIntentText(GpetProfileItem& item, QWidget* parent)
    : GpevRenderingWrongIntentPane(item, parent, 201618, 203784,
                                   {kRequirementKey, kIntentKey, kFixKey, kReplacementKey}) {
    // Both popups feed the fix text, so both are connected. The slot drops the signal's index,
    // which Qt allows, and both indexes are read afresh.
    connect(GetRequirementPopup(), SIGNAL(currentIndexChanged(int)), this,
            SLOT(UpdateImageFixText()));
    connect(GetIntentPopup(), SIGNAL(currentIndexChanged(int)), this, SLOT(UpdateImageFixText()));
}

GpevRenderingWrongIntentText::~GpevRenderingWrongIntentText() = default;

void GpevRenderingWrongIntentText::UpdateImageFixText() {
    UpdateFixTextAndReplacement();
}

GpevRenderingWrongIntentImages::GpevRenderingWrongIntentImages(GpetProfileItem& item,
                                                               QWidget* parent)
    : GpevRenderingWrongIntentPane(item, parent, 201622, 203785,
                                   {kRequirementKey, kIntentKey, kFixKey, kReplacementKey}) {
    // Wired like the text pane; without either connection the fix text and the replacement popup
    // would go stale when that popup changes.
    connect(GetRequirementPopup(), SIGNAL(currentIndexChanged(int)), this,
            SLOT(UpdateImagesFixImages()));
    connect(GetIntentPopup(), SIGNAL(currentIndexChanged(int)), this,
            SLOT(UpdateImagesFixImages()));
}

GpevRenderingWrongIntentImages::~GpevRenderingWrongIntentImages() = default;

void GpevRenderingWrongIntentImages::UpdateImagesFixImages() {
    UpdateFixTextAndReplacement();
}
