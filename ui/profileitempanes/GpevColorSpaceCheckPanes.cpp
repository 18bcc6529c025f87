/*
 * Builds the widgets of the colour space check panes and ties them to numbered settings of the
 * profile item. Each constructor fills the check part and, where there is a fix, the fix part, and
 * then hands its controls to the base class together with their setting keys. Panes of one
 * sentence come from two macros that supply only text ids. The pane with the three ICC profile
 * choosers goes further: it loads the stored profiles itself, and its slot writes them back and
 * announces the edit.
 */
#include "ui/profileitempanes/GpevColorSpaceCheckPanes.h"

#include "profiles/items/GpetProfileItem.h"
#include "ui/GQUIExpandCollapseWidget.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GovSelectICCProfilePane.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Text ids for GetLocalizedQString. This first one labels the fix of five panes: CalGray, CalRGB,
// Lab and ICCBased through the macro, and GpevColorRGB directly, so changing it changes all five.
constexpr int32_t kColorSpaceCheckConvertToCMYK = 201440;
constexpr int32_t kColorSpaceCheckAnyProfile = 201711;
constexpr int32_t kColorSpaceCheckTargetProfile = 201712;

} // namespace

// Defines constructor and destructor of one pane. kFixKey is looked up in the scope of the class
// being defined, so each pane passes its own enumerator although the macro text is the same. The
// numbers are the check sentence, the fix label, the check tooltip and the fix tooltip, in that
// order; swapping two of them still compiles.
#define GPEV_COLOR_SPACE_FIX_PANE(Pane, check, fix, checkTip, fixTip)                              \
    Pane::Pane(GpetProfileItem& item, QWidget* parent)                                             \
        : GpevSentenceFixPane(item, parent, {check, fix, checkTip, fixTip}, false, kFixKey) {}     \
    Pane::~Pane() = default;

// For example, this line passes the texts {201473, 201440, 203586, 203581} and the fix key 11009
// from the class's enum.
GPEV_COLOR_SPACE_FIX_PANE(GpevColorCalGray, 201473, kColorSpaceCheckConvertToCMYK, 203586, 203581)
GPEV_COLOR_SPACE_FIX_PANE(GpevColorCalRGB, 201472, kColorSpaceCheckConvertToCMYK, 203587, 203581)
GPEV_COLOR_SPACE_FIX_PANE(GpevColorLab, 201412, kColorSpaceCheckConvertToCMYK, 203572, 203582)
GPEV_COLOR_SPACE_FIX_PANE(GpevColorICCBased, 201413, kColorSpaceCheckConvertToCMYK, 203573, 203583)
GPEV_COLOR_SPACE_FIX_PANE(GpevColorImpureGray, 201460, 201446, 203577, 203584)
GPEV_COLOR_SPACE_FIX_PANE(GpevColorImpureBlack, 201461, 201447, 203578, 203585)
GPEV_COLOR_SPACE_FIX_PANE(GpevColorNChannel, 204101, 204102, 203903, 203904)
GPEV_COLOR_SPACE_FIX_PANE(GpevColorICCDefaultColorSpaces, 201718, 201733, 203804, 203814)
GPEV_COLOR_SPACE_FIX_PANE(GpevColorICCTaggedImage, 201717, 201732, 203803, 203813)
GPEV_COLOR_SPACE_FIX_PANE(GpevColorICCTaggedText, 201716, 201732, 203802, 203812)
GPEV_COLOR_SPACE_FIX_PANE(GpevColorNonCalibratedColorUsed, 201311, 201331, 203561, 203566)
GPEV_COLOR_SPACE_FIX_PANE(GpevColorNonGrayOrRGBUsed, 201310, 201330, 203560, 203565)
GPEV_COLOR_SPACE_FIX_PANE(GpevSpotColorAlternate, 201527, 201590, 203765, 203773)

#undef GPEV_COLOR_SPACE_FIX_PANE

GpevColorSpaceLabelPane::GpevColorSpaceLabelPane(GpetProfileItem& item, QWidget* parent,
                                                 int32_t text, int32_t tip)
    : GpevProfileItemPane(item, parent) {
    // Passing the part to the layout's constructor installs the layout on it, and adding the label
    // makes the label a child of the part. That is why the widgets made here without a parent need
    // no delete.
    auto* checkColumn = new QVBoxLayout(GetCheckPart());
    checkColumn->setContentsMargins(0, 0, 0, 0);
    checkColumn->addWidget(new QLabel(GetLocalizedQString(text)));
    checkColumn->addStretch();
    // The layout's own margins are zero, so this margin of the part alone indents the text by 15
    // pixels.
    GetCheckPart()->setContentsMargins(15, 0, 0, 0);
    GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(tip));
}

GpevColorSpaceLabelPane::~GpevColorSpaceLabelPane() = default;

// As the macro above, but without a fix: only a sentence and a tooltip vary, and no key is
// involved.
#define GPEV_COLOR_SPACE_LABEL_PANE(Pane, text, tip)                                               \
    Pane::Pane(GpetProfileItem& item, QWidget* parent)                                             \
        : GpevColorSpaceLabelPane(item, parent, text, tip) {}                                      \
    Pane::~Pane() = default;

GPEV_COLOR_SPACE_LABEL_PANE(GpevColorIndexed, 201421, 203576)
GPEV_COLOR_SPACE_LABEL_PANE(GpevColorPatternShading, 201420, 203575)
GPEV_COLOR_SPACE_LABEL_PANE(GpevSpotColorAmbiguous, 201513, 203764)

#undef GPEV_COLOR_SPACE_LABEL_PANE

GpevColorICCXPane::GpevColorICCXPane(GpetProfileItem& item, QWidget* parent, const Texts& texts,
                                     int32_t comparisonKey, int32_t fixKey)
    : GpevProfileItemPane(item, parent) {
    // Index 0 accepts any profile and index 1 asks for the target one; the texts are the same for
    // images and text.
    auto* popup = new QComboBox();
    popup->addItem(GetLocalizedQString(kColorSpaceCheckAnyProfile));
    popup->addItem(GetLocalizedQString(kColorSpaceCheckTargetProfile));
    auto* outer = new QHBoxLayout(GetCheckPart());
    outer->setContentsMargins(0, 0, 0, 0);
    auto* column = new QVBoxLayout();
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(texts.check)));
    auto* row = new QHBoxLayout();
    row->addWidget(popup);
    // The stretch takes up the spare width, so the popup keeps its natural size instead of filling
    // the row.
    row->addStretch(1);
    column->addLayout(row);
    column->addStretch();
    outer->addLayout(column);
    outer->addStretch();
    GetCheckPart()->setContentsMargins(15, 0, 0, 0);

    auto* fix = new GvvCheckBoxWithVariable(GetLocalizedQString(texts.fix));
    auto* fixColumn = new QVBoxLayout(GetFixPart());
    fixColumn->setContentsMargins(0, 0, 0, 0);
    fixColumn->addWidget(fix);
    fixColumn->addStretch();

    // Both keys arrive as arguments because the enumerators live in the derived classes, which
    // this base can't see. The popup therefore goes to 11088 for images and 11087 for text, the
    // fix box to 11090 and 11089.
    AddPopup(popup, comparisonKey, 0);
    AddCheckBox(fix, fixKey, nullptr, kEnableFix);
    GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(texts.checkTip));
    GetFixPart()->setToolTip(GetLocalizedQStringWrapped(texts.fixTip));
}

GpevColorICCXPane::~GpevColorICCXPane() = default;

// The braces fill Texts in its declared order: check sentence, fix label, check tooltip, fix
// tooltip.
GpevColorICCXImage::GpevColorICCXImage(GpetProfileItem& item, QWidget* parent)
    : GpevColorICCXPane(item, parent, {201713, 201731, 203801, 203811}, kComparisonKey, kFixKey) {}

GpevColorICCXImage::~GpevColorICCXImage() = default;

GpevColorICCXText::GpevColorICCXText(GpetProfileItem& item, QWidget* parent)
    : GpevColorICCXPane(item, parent, {201710, 201730, 203800, 203810}, kComparisonKey, kFixKey) {}

GpevColorICCXText::~GpevColorICCXText() = default;

GpevColorRGB::GpevColorRGB(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent) {
    // The option box is handed to the collapsible section and is also registered as a control of
    // its own further down.
    auto* option = new GvvCheckBoxWithVariable(GetLocalizedQString(201466));
    auto* fix = new GvvCheckBoxWithVariable(GetLocalizedQString(kColorSpaceCheckConvertToCMYK));
    auto* section =
        new GQUIExpandCollapseWidget(option, true, GQUIExpandCollapseWidget::kNoSeparator, false,
                                     GetLocalizedQString(201471), GetCheckPart());
    auto* checkRow = new QHBoxLayout(GetCheckPart());
    checkRow->setContentsMargins(0, 0, 0, 0);
    checkRow->addWidget(section);
    checkRow->addStretch();
    GetCheckPart()->setContentsMargins(0, 0, 0, 0);

    auto* fixColumn = new QVBoxLayout(GetFixPart());
    fixColumn->setContentsMargins(0, 0, 0, 0);
    fixColumn->addWidget(fix);
    fixColumn->addStretch();

    // The section and the option box use separate keys, 11011 and 11015, so opening or closing the
    // section is kept apart from the choice made in it.
    AddStateWidget(section, kOpenKey);
    AddCheckBox(option, kOptionKey);
    AddCheckBox(fix, kFixKey, nullptr, kEnableFix);
    GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(203570));
    GetFixPart()->setToolTip(GetLocalizedQStringWrapped(203580));
}

GpevColorRGB::~GpevColorRGB() = default;

GpevDefaultColorSpace::GpevDefaultColorSpace(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent) {
    auto* checkColumn = new QVBoxLayout(GetCheckPart());
    checkColumn->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(GetLocalizedQString(202940));
    label->setWordWrap(true);
    checkColumn->addWidget(label);
    checkColumn->addStretch();
    GetCheckPart()->setContentsMargins(15, 0, 0, 0);

    mFixBox = new GvvCheckBoxWithVariable(GetLocalizedQString(202971));
    // Each chooser is made for one kind of profile. They are children of the fix part from the
    // start, which then owns them.
    mGrayChooser = new GovSelectICCProfilePane(GCICCProfile::kKindGray, GetFixPart());
    mRGBChooser = new GovSelectICCProfilePane(GCICCProfile::kKindRGB, GetFixPart());
    mCMYKChooser = new GovSelectICCProfilePane(GCICCProfile::kKindCMYK, GetFixPart());
    // Labels and choosers run in parallel, gray, RGB, CMYK: index i gives row i of the grid below.
    // A new colour space has to go into both arrays at the same place.
    QLabel* labels[] = {new QLabel(GetLocalizedQString(202972)),
                        new QLabel(GetLocalizedQString(202973)),
                        new QLabel(GetLocalizedQString(202974))};
    GovSelectICCProfilePane* choosers[] = {mGrayChooser, mRGBChooser, mCMYKChooser};
    auto* fixColumn = new QVBoxLayout(GetFixPart());
    fixColumn->setContentsMargins(0, 0, 0, 0);
    fixColumn->addWidget(mFixBox);
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    // Indents the grid so that it reads as belonging to the fix box above it.
    row->addSpacing(18);
    auto* grid = new QGridLayout();
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(labels[i], i, 0);
        grid->addWidget(choosers[i], i, 1);
    }
    grid->setColumnStretch(1, 1);
    row->addLayout(grid);
    row->addStretch();
    fixColumn->addLayout(row);

    AddCheckBox(mFixBox, kFixKey, nullptr, kEnableFix);
    // Choosers and labels are both tied to the fix box, so a chooser and its caption change state
    // together.
    for (QWidget* chooser : choosers)
        EnableByButton(chooser, mFixBox, kEnableFix);
    for (QWidget* shown : labels)
        EnableByButton(shown, mFixBox, kEnableFix);

    // Each chooser is paired with its key here, since the order differs from that of the choosers
    // array.
    const std::pair<GovSelectICCProfilePane*, int32_t> stored[] = {
        {mCMYKChooser, kCMYKKey}, {mGrayChooser, kGrayKey}, {mRGBChooser, kRGBKey}};
    for (const auto& [chooser, id] : stored) {
        // A new handle for each turn, so a profile read for one chooser can't carry over to the
        // next one.
        GpetProfileItem::ProfileHandle profile;
        item.GetICCProfileObject(id, profile);
        chooser->SetProfile(profile, true);
    }
    // Connected only now: showing the stored profiles writes nothing.
    for (GovSelectICCProfilePane* chooser : choosers)
        connect(chooser, SIGNAL(valueChanged()), this, SLOT(UpdateColorSpaces()));
    GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(203885));
    GetFixPart()->setToolTip(GetLocalizedQStringWrapped(203893));
}

GpevDefaultColorSpace::~GpevDefaultColorSpace() = default;

// One slot serves the three choosers and doesn't ask which one sent the signal. A new gray profile
// therefore also stores the CMYK and RGB choices again as they are shown. The pairs of chooser and
// key must match those used for loading in the constructor.
void GpevDefaultColorSpace::UpdateColorSpaces() {
    StoreICCProfileSetting(mCMYKChooser, kCMYKKey);
    StoreICCProfileSetting(mGrayChooser, kGrayKey);
    StoreICCProfileSetting(mRGBChooser, kRGBKey);
    // The user's change, written by the pane itself.
    NoteUserEdit();
    // Emitted last, so that a listener reading the item finds the three settings already stored.
    emit ProfileItemChanged();
}
