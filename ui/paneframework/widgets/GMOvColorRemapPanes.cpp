/*
 * Builds the smaller panes of a colour-remap rule editor, plus the example card and the grid that
 * the two colour-space pages share. A user change runs from the control to its handler, which
 * writes the rule directly or through GMOvColorRemapData and then emits valueChanged(), so a
 * listener that reads the rule at that signal finds the new value. The way back is
 * UpdateFromRule() or ShowMode(), which set the controls while their handlers are held off, so
 * that showing a rule is not taken for an edit. The data object and the colour provider are kept
 * as raw pointers and must outlive the panes.
 */
#include "ui/paneframework/widgets/GMOvColorRemapPanes.h"

#include "model/GOCloneStrategyDeepRes.h"
#include "model/GODocument.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOTintValue.h"
#include "pdf/objects/GAScratchDoc.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/widgets/GMOvColorRemapConversions.h"
#include "ui/paneframework/widgets/GMOvColorRemapData.h"
#include "ui/paneframework/widgets/GMOvColorRemapDataPane.h"
#include "ui/paneframework/widgets/GMOvPickColorButtons.h"
#include "ui/paneframework/widgets/GMOvRenderedPane.h"
#include "visitors/colour/GOColorRemapRule.h"
#include "visitors/services/GOColorPatchContents.h"
#include "visitors/services/GOVLibraryColor.h"
#include "visitors/services/GOVPaneHooks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <memory>

namespace {

// Source colour-space choices: popup texts and the codes stored.
constexpr int32_t kColorRemapSourceSpaceTexts[8] = {472614, 472615, 472616, 472617,
                                                    472618, 472619, 472620, 440261};
// Parallel to the texts above: popup entry i stores element i, so entry 7 stores 8. Both arrays
// and the literal bound of 8 in UpdateFromRule() have to change together.
constexpr int32_t kColorRemapSourceSpaceCodes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
// Target colour-space choices; the separation is 8, not 7.
constexpr int32_t kColorRemapTargetSpaceTexts[7] = {472614, 472615, 472616, 472617,
                                                    472618, 472619, 472622};
// Read by popup position like the source codes, but position and code part at the end: entry 6
// stores 8. A stored 7 matches no entry and leaves the popup without a selection.
constexpr int32_t kColorRemapTargetSpaceCodes[7] = {1, 2, 3, 4, 5, 6, 8};
constexpr int32_t kColorRemapIncludeNoneText = 5205207;
constexpr int32_t kColorRemapIncludeAllText = 5205208;
constexpr int32_t kColorRemapIncludeProcessText = 5205209;
constexpr int32_t kColorRemapGrayToCMYKText = 5205210;
constexpr int32_t kColorRemapKeepText = 471763;
constexpr int32_t kColorRemapOnText = 471764;
constexpr int32_t kColorRemapOffText = 471765;
// The colour lookup's kind for spot colours, and its answer when the user chose one.
constexpr int32_t kColorRemapLookupSpots = 1;
constexpr int32_t kColorRemapLookupChosen = 2;

// Chooses the document that grabbed colours are cloned into: that of the scratch GODocument if
// there is one, otherwise the shared scratch document. The choice is made again on every call, so
// a scratch GODocument that appears later is picked up.
GADoc ColorRemapPanesScratchDoc() {
    if (GODocument* scratch = GODocument::ScratchDocument())
        return scratch->GetPDFDoc();
    return GetSharedScratchDoc();
}

} // namespace

GMOvColorExampleCard::GMOvColorExampleCard(bool showPickButton, bool showGrabButton,
                                           QWidget* parent)
    : QStackedLayout() {
    auto* buttonsPage = new QWidget(parent);
    buttonsPage->setObjectName(QStringLiteral("cardButtonsPage"));
    mButtons = new GMOvPickColorButtons(showPickButton, showGrabButton, buttonsPage);
    mButtons->setObjectName(QStringLiteral("pickColorButtons"));
    // Both grab actions start disabled and stay so until SetGrabActionsEnabled() is called again
    // through GetButtons().
    mButtons->SetGrabActionsEnabled(false, false);
    mPreview = new GMOvRenderedPane(buttonsPage);
    mPreview->setObjectName(QStringLiteral("renderedPane"));
    auto* box = new QVBoxLayout(buttonsPage);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(mButtons);
    box->addWidget(mPreview);
    box->addStretch();
    // The empty page lets the card go blank without the page around it moving: a stacked layout
    // takes its size hint from the largest of its pages, so the room for buttons and preview stays
    // reserved.
    auto* emptyPage = new QWidget(parent);
    emptyPage->setObjectName(QStringLiteral("cardEmptyPage"));
    addWidget(buttonsPage);
    addWidget(emptyPage);
    setCurrentIndex(0);
}

GMOvColorExampleCard::~GMOvColorExampleCard() = default;

void GMOvColorExampleCard::SetPatch(GOColorPatchContents* patch) {
    mPreview->SetColorPatchContents(patch);
}

// The card spans rows 0 and 1 of column 1, level with the popup and the stack. Row 2 holds nothing
// and takes the spare height, which keeps the content at the top, and column 0 takes the spare
// width. With a null stack, row 1 of column 0 stays empty. The grid has no parent here, so the
// caller must install it with setLayout() or add it to another layout.
QGridLayout* MakeRemapPageLayout(QWidget* popup, QLayout* stack, QLayout* card) {
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(popup, 0, 0);
    if (stack)
        grid->addLayout(stack, 1, 0);
    grid->addLayout(card, 0, 1, 2, 1);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(2, 1);
    return grid;
}

GMOvColorRemapColorSpacePane::GMOvColorRemapColorSpacePane(GMOvColorRemapData* data,
                                                           bool showPickButton, bool showGrabButton,
                                                           QWidget* parent)
    : QWidget(parent), mData(data) {
    mPopup = new QComboBox(this);
    mPopup->setObjectName(QStringLiteral("sourceColorSpacePopup"));
    for (int32_t id : kColorRemapSourceSpaceTexts)
        mPopup->addItem(GetLocalizedQString(id));
    auto* boxes = new QWidget(this);
    mIncludeNone = new QCheckBox(GetLocalizedQString(kColorRemapIncludeNoneText), boxes);
    mIncludeNone->setObjectName(QStringLiteral("includeSeparationNone"));
    mIncludeAll = new QCheckBox(GetLocalizedQString(kColorRemapIncludeAllText), boxes);
    mIncludeAll->setObjectName(QStringLiteral("includeSeparationAll"));
    mIncludeProcess = new QCheckBox(GetLocalizedQString(kColorRemapIncludeProcessText), boxes);
    mIncludeProcess->setObjectName(QStringLiteral("includeProcessSeparations"));
    auto* boxLayout = new QVBoxLayout(boxes);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    boxLayout->addWidget(mIncludeNone);
    boxLayout->addWidget(mIncludeAll);
    boxLayout->addWidget(mIncludeProcess);
    boxLayout->addStretch();
    mOptionsStack = new QStackedLayout;
    mOptionsStack->setObjectName(QStringLiteral("includeOptionsStack"));
    mOptionsStack->addWidget(boxes);
    // Page 1 is a blank widget, shown for the choices that have no include options.
    mOptionsStack->addWidget(new QWidget(this));
    auto* card = new GMOvColorExampleCard(showPickButton, showGrabButton, this);
    // This pane has no colour to show, so its card stays on the empty page and serves to keep the
    // column width.
    card->setCurrentIndex(1);
    setLayout(MakeRemapPageLayout(mPopup, mOptionsStack, card));
    // The rule is shown before the signals are connected, so filling the controls runs no handler.
    // For another source type the popup stays on its first entry, which says nothing about the
    // rule until UpdateFromRule() is called.
    if (mData->GetSourceType() == GOColorRemapRule::kSourceColorSpace)
        UpdateFromRule();
    connect(mPopup, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &GMOvColorRemapColorSpacePane::OnColorSpaceSelected);
    for (QCheckBox* box : {mIncludeNone, mIncludeAll, mIncludeProcess})
        connect(box, &QCheckBox::stateChanged, this,
                &GMOvColorRemapColorSpacePane::OnIncludeOptionsChanged);
}

GMOvColorRemapColorSpacePane::~GMOvColorRemapColorSpacePane() = default;

// Looks up the popup entry for the stored code and shows the include options for code 8 alone. An
// unknown code, such as 0, gives entry -1: the popup shows no selection, the options page is blank
// and the rule keeps its value.
void GMOvColorRemapColorSpacePane::UpdateFromRule() {
    GOColorRemapRule& rule = *mData->GetRule();
    const int32_t stored = rule.GetSourceColorType();
    // Separation, DeviceN and NChannel spaces are one choice; an older rule may name them 9.
    const int32_t code = stored == 9 ? 8 : stored;
    int entry = -1;
    for (int i = 0; i < 8; ++i)
        if (kColorRemapSourceSpaceCodes[i] == code)
            entry = i;
    {
        const QSignalBlocker blocker(mPopup);
        mPopup->setCurrentIndex(entry);
    }
    // Brings the older code up to date in the rule itself: a stored 9 becomes code 8, finds entry
    // 7 and is written back as 8. No valueChanged() is emitted for this, although the rule has
    // changed.
    if (entry >= 0 && stored != code)
        rule.SetSourceColorType(code);
    if (code != 8) {
        mOptionsStack->setCurrentIndex(1);
        return;
    }
    {
        // All three boxes must be silent before the first is set, because their shared handler
        // writes all three flags at once. If the rule had None and All on while the boxes were
        // still off, ticking None would store All as off before it was read below.
        const QSignalBlocker noneBlocker(mIncludeNone);
        const QSignalBlocker allBlocker(mIncludeAll);
        const QSignalBlocker processBlocker(mIncludeProcess);
        mIncludeNone->setChecked(rule.GetIncludeSeparationNone());
        mIncludeAll->setChecked(rule.GetIncludeSeparationAll());
        mIncludeProcess->setChecked(rule.GetIncludeProcessSeparations());
    }
    mOptionsStack->setCurrentIndex(0);
}

// Writes the code first, then announces it, then refreshes the options page, which depends on the
// new code. The refresh blocks the popup's signals and so does not come back here. Entry -1 means
// no selection and leaves the rule alone.
void GMOvColorRemapColorSpacePane::OnColorSpaceSelected() {
    const int entry = mPopup->currentIndex();
    if (entry < 0)
        return;
    mData->GetRule()->SetSourceColorType(kColorRemapSourceSpaceCodes[entry]);
    emit valueChanged();
    UpdateFromRule();
}

// Runs when one box changes but stores all three, the other two with the values they show. No
// refresh follows, since nothing else in the pane depends on these flags.
void GMOvColorRemapColorSpacePane::OnIncludeOptionsChanged() {
    GOColorRemapRule& rule = *mData->GetRule();
    rule.SetIncludeSeparationNone(mIncludeNone->isChecked());
    rule.SetIncludeSeparationAll(mIncludeAll->isChecked());
    rule.SetIncludeProcessSeparations(mIncludeProcess->isChecked());
    emit valueChanged();
}

GMOvColorRemapToColorspacePane::GMOvColorRemapToColorspacePane(GMOvColorRemapData* data,
                                                               int32_t showPickButton,
                                                               GCurrentColorProvider* provider,
                                                               QWidget* parent)
    : QWidget(parent), mProvider(provider), mData(data),
      mPatch(std::make_unique<GOColorPatchContents>(nullptr)) {
    mDefaultSeparation =
        GSharedObject<GOColorSpaceResource>(GMOvColorRemapData::CreateDefaultSeparationSpace());
    mPopup = new QComboBox(this);
    mPopup->setObjectName(QStringLiteral("targetColorSpacePopup"));
    for (int32_t id : kColorRemapTargetSpaceTexts)
        mPopup->addItem(GetLocalizedQString(id));
    mSeparationLabel = new QLabel(this);
    mSeparationLabel->setObjectName(QStringLiteral("targetSeparationLabel"));
    // Starts the preview with the default separation at a tint of 1.0, so there is something to
    // draw before a rule supplies its own colour.
    mPatch->SetColor(GOColorSpec(mDefaultSeparation.Get(), std::make_unique<GOTintValue>(1.0)));
    auto* labelBox = new QVBoxLayout;
    labelBox->setContentsMargins(0, 0, 0, 0);
    labelBox->addWidget(mSeparationLabel);
    labelBox->addStretch(1);
    // The grab button needs a provider to read the current fill and stroke colours from, so it is
    // requested only when one was passed in.
    mCard = new GMOvColorExampleCard(showPickButton != 0, provider != nullptr, this);
    mCard->setObjectName(QStringLiteral("targetSeparationCard"));
    mCard->SetPatch(mPatch.get());
    setLayout(MakeRemapPageLayout(mPopup, labelBox, mCard));
    connect(mPopup, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &GMOvColorRemapToColorspacePane::OnColorSpaceSelected);
    connect(mCard->GetButtons(), &GMOvPickColorButtons::FillActionTriggered, this,
            &GMOvColorRemapToColorspacePane::OnGrabFill);
    connect(mCard->GetButtons(), &GMOvPickColorButtons::StrokeActionTriggered, this,
            &GMOvColorRemapToColorspacePane::OnGrabStroke);
    if (mProvider)
        connect(mCard->GetButtons(), &GMOvPickColorButtons::PickButtonClicked, this,
                &GMOvColorRemapToColorspacePane::OnPickColor);
}

GMOvColorRemapToColorspacePane::~GMOvColorRemapToColorspacePane() {
    // The patch is a member and is destroyed right after this body, while the card's preview is a
    // child widget that lives on until the QWidget destructor. Without this call the preview would
    // hold a dangling pointer in between.
    mCard->SetPatch(nullptr);
}

// Keep hides the card and the label and leaves the popup as it is. Convert selects the popup entry
// and shows card and label for the separation choice, using the rule's own colour if it has one.
// For other target kinds only the label text is refreshed.
void GMOvColorRemapToColorspacePane::UpdateFromRule() {
    const GOColorRemapRule& rule = *mData->GetRule();
    if (rule.GetTargetKind() == GOColorRemapRule::kTargetKeep) {
        mCard->setCurrentIndex(1);
        mSeparationLabel->hide();
    } else if (rule.GetTargetKind() == GOColorRemapRule::kTargetConvert) {
        const int32_t code = rule.GetTargetColorType();
        int entry = -1;
        for (int i = 0; i < 7; ++i)
            if (kColorRemapTargetSpaceCodes[i] == code)
                entry = i;
        {
            const QSignalBlocker blocker(mPopup);
            mPopup->setCurrentIndex(entry);
        }
        // A separation target can exist without a colour yet, for instance just after it was
        // chosen in the popup. That case skips this branch, and the label gets the default
        // separation's name at the end.
        if (code == GMOvColorRemapData::kSeparationChoice && rule.HasTargetColor()) {
            GOColorSpec colour;
            rule.GetTargetColor(colour);
            ShowSeparationName(colour.GetColorSpace(), mSeparationLabel, mPatch.get());
            mCard->setCurrentIndex(0);
            mSeparationLabel->show();
            return;
        }
        const bool separation = code == GMOvColorRemapData::kSeparationChoice;
        mCard->setCurrentIndex(separation ? 0 : 1);
        mSeparationLabel->setVisible(separation);
    }
    ShowSeparationName(mDefaultSeparation.Get(), mSeparationLabel, nullptr);
}

// The code goes through the data object instead of straight into the rule. Entry 6, for example,
// passes 8, and the refresh afterwards brings up the separation label and card.
void GMOvColorRemapToColorspacePane::OnColorSpaceSelected() {
    const int entry = mPopup->currentIndex();
    if (entry < 0)
        return;
    mData->SetTargetColorSpace(kColorRemapTargetSpaceCodes[entry]);
    emit valueChanged();
    UpdateFromRule();
}

void GMOvColorRemapToColorspacePane::OnGrabFill() {
    if (mProvider)
        TakeGrabbed(mProvider->GetFillColor());
}

void GMOvColorRemapToColorspacePane::OnGrabStroke() {
    if (mProvider)
        TakeGrabbed(mProvider->GetStrokeColor());
}

// Shared end of both grab handlers. A missing colour, one without a colour space or one that is
// not a Separation is ignored silently: the rule stays as it was and no valueChanged() is emitted.
void GMOvColorRemapToColorspacePane::TakeGrabbed(const GOColorSpec* colour) {
    if (!colour || !colour->HasColorSpace() ||
        colour->GetColorSpace()->GetType() != GOColorSpaceResource::kSeparation)
        return;
    // The colour is cloned into the scratch document, and the rule is given that clone, not the
    // provider's own object.
    GOCloneStrategyDeepRes strategy(ColorRemapPanesScratchDoc(), false);
    GOColorSpec clone;
    clone.CloneInto(*colour, strategy);
    mData->SetTargetSeparationColor(clone);
    emit valueChanged();
    UpdateFromRule();
}

void GMOvColorRemapToColorspacePane::OnPickColor() {
    std::unique_ptr<GOVLibraryColor> picked;
    // Leaves the rule untouched unless the lookup reports a choice and also hands back a valid
    // colour; the answer code alone is not enough.
    if (CallColorLookupCallback(kColorRemapLookupSpots, picked) != kColorRemapLookupChosen ||
        !picked || !picked->IsValid())
        return;
    mData->SetTargetSeparationColor(picked->GetColorSpec());
    emit valueChanged();
    UpdateFromRule();
}

GMOvColorRemapGrayToCMYKPane::GMOvColorRemapGrayToCMYKPane(GMOvColorRemapData* data,
                                                           GMOvColorRemapDataPane* parent)
    : QWidget(parent), mData(data) {
    mCheck = new QCheckBox(GetLocalizedQString(kColorRemapGrayToCMYKText), this);
    mCheck->setObjectName(QStringLiteral("keepGrayIntensity"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(mCheck);
    row->addStretch();
    connect(mCheck, &QCheckBox::stateChanged, this, &GMOvColorRemapGrayToCMYKPane::OnCheckChanged);
}

GMOvColorRemapGrayToCMYKPane::~GMOvColorRemapGrayToCMYKPane() = default;

// stateChanged also fires when code sets the box, not just on a click. A caller that ticks it
// through GetCheckBox() to mirror the rule has to block its signals, or this writes the rule and
// announces a change.
void GMOvColorRemapGrayToCMYKPane::OnCheckChanged() {
    mData->GetRule()->SetGrayToBlack(mCheck->isChecked());
    emit valueChanged();
}

GMOvColorRemapOverprintPane::GMOvColorRemapOverprintPane(GMOvColorRemapData* data,
                                                         GMOvColorRemapDataPane* parent)
    : QWidget(parent), mData(data) {
    // The three radio buttons share this pane as parent, which is what makes Qt treat them as
    // mutually exclusive; no button group is set up.
    mKeep = new QRadioButton(GetLocalizedQString(kColorRemapKeepText), this);
    mKeep->setObjectName(QStringLiteral("overprintKeep"));
    mOn = new QRadioButton(GetLocalizedQString(kColorRemapOnText), this);
    mOn->setObjectName(QStringLiteral("overprintOn"));
    mOff = new QRadioButton(GetLocalizedQString(kColorRemapOffText), this);
    mOff->setObjectName(QStringLiteral("overprintOff"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(mKeep);
    row->addWidget(mOn);
    row->addWidget(mOff);
    row->addStretch();
    for (QRadioButton* button : {mKeep, mOn, mOff})
        connect(button, &QRadioButton::toggled, this, &GMOvColorRemapOverprintPane::OnModeToggled);
}

GMOvColorRemapOverprintPane::~GMOvColorRemapOverprintPane() = default;

void GMOvColorRemapOverprintPane::ShowMode(int32_t mode) {
    QRadioButton* button = mode == GOColorRemapRule::kOverprintKeep
                               ? mKeep
                               : (mode == GOColorRemapRule::kOverprintOn ? mOn : mOff);
    // setChecked() emits toggled synchronously, both for the button that goes on and for the one
    // that goes off, so the handler has to be closed during the call. The earlier value is
    // restored instead of plain true, so a call made while the handler was already closed leaves
    // it closed.
    const bool accepting = mAccepting;
    mAccepting = false;
    button->setChecked(true);
    mAccepting = accepting;
}

void GMOvColorRemapOverprintPane::OnModeToggled() {
    if (!mAccepting)
        return;
    // One click unchecks one button and checks another: only the checked one reports.
    auto* button = qobject_cast<QRadioButton*>(sender());
    if (button && !button->isChecked())
        return;
    // Closed while the rule is written and open again before the signal goes out. Going from Keep
    // to On, the report from Keep has already been dropped above, so the rule is written once and
    // valueChanged() is emitted once.
    mAccepting = false;
    const int32_t mode = mKeep->isChecked() ? GOColorRemapRule::kOverprintKeep
                                            : (mOn->isChecked() ? GOColorRemapRule::kOverprintOn
                                                                : GOColorRemapRule::kOverprintOff);
    mData->GetRule()->SetOverprint(mode);
    mAccepting = true;
    emit valueChanged();
}
