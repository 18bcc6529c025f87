/*
 * Runs a modal window that edits a pair of spot colour names and returns the result by value.
 * Typed text reaches mRule through the two textChanged slots, while the grab and pick commands all
 * end in TakeSeparationName, which sets both the field and mRule. mRule is therefore current at
 * any moment, and EditRule reads it once exec() has returned and OK has set mAccepted. The colour
 * provider is optional: without one the grab and pick buttons are not created, so code that
 * touches them depends on mProvider. The window observes the provider from the constructor until
 * the destructor.
 */
#include "ui/paneframework/widgets/GMOvRenameSpotSubRule.h"

#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/elements/GOColorSpec.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/objects/GAHandleFunctions.h"
#include "ui/GQUIHelpers.h"
#include "ui/GQUIStringConversion.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/services/GOVLibraryColor.h"
#include "visitors/services/GOVPaneHooks.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

constexpr int32_t kRenameSpotFromText = 492574;
constexpr int32_t kRenameSpotToText = 492575;
constexpr int32_t kRenameSpotNameText = 410361;
constexpr int32_t kRenameSpotGrabFillText = 473364;
constexpr int32_t kRenameSpotGrabStrokeText = 473365;
constexpr int32_t kRenameSpotPickText = 473380;
constexpr int32_t kRenameSpotGrabText = 473381;
constexpr int32_t kRenameSpotOKText = 11;
constexpr int32_t kRenameSpotCancelText = 12;
constexpr const char* kRenameSpotTitle = "Rename Spot Color Rule";
constexpr int kRenameSpotFieldWidth = 180;
// The colour lookup: spot colours only; its answer when the user chose one.
constexpr int32_t kRenameSpotLookupSpots = 1;
constexpr int32_t kRenameSpotLookupChosen = 2;

// Accepts a null colour and a colour without a space, so callers can pass on what the provider
// gives them unchecked.
bool IsSeparationColor(const GOColorSpec* colour) {
    return colour && colour->GetColorSpace() &&
           colour->GetColorSpace()->GetType() == GOColorSpaceResource::kSeparation;
}

} // namespace

GMOvRenameSpotRule GMOvRenameSpotSubRule::EditRule(const GMOvRenameSpotRule& rule) {
    GMOvRenameSpotRule start;
    if (rule.mFrom.Length() > 0)
        start = rule;
    auto* window = new GMOvRenameSpotSubRule(start);
    window->exec();
    GMOvRenameSpotRule result;
    // Only OKButtonClicked sets the flag, so ending the window in another way also yields two
    // empty names. GetRule returns a reference into the window, which is why the rule is copied
    // before the delete.
    if (window->IsAccepted())
        result = window->GetRule();
    delete window;
    return result;
}

GMOvRenameSpotSubRule::GMOvRenameSpotSubRule(const GMOvRenameSpotRule& rule)
    : GQUIWindow(GString(), true), mRule(rule) {
    // mOwnsProvider is handed to CreateProvider and read again in the destructor, where it decides
    // whether the window deletes the provider.
    if (GCurrentColorHook* hook = GetCurrentColorHook())
        mProvider = hook->CreateProvider(mOwnsProvider);
    auto* fromBox = new QGroupBox(GetLocalizedQString(kRenameSpotFromText), this);
    auto* toBox = new QGroupBox(GetLocalizedQString(kRenameSpotToText), this);
    mFromLabel = new QLabel(GetLocalizedQString(kRenameSpotNameText), fromBox);
    mToLabel = new QLabel(GetLocalizedQString(kRenameSpotNameText), toBox);
    mFromField = new GvvLineEditWithVariable(fromBox);
    mToField = new GvvLineEditWithVariable(toBox);
    mFromField->setObjectName(QStringLiteral("FromName"));
    mToField->setObjectName(QStringLiteral("ToName"));
    mFromField->setMinimumWidth(kRenameSpotFieldWidth);
    mToField->setMinimumWidth(kRenameSpotFieldWidth);
    // Without a provider the button and action pointers stay null; addRow, UpdateGrabActions and
    // the pick connections below are guarded for that.
    if (mProvider) {
        const QString grabFill = GetLocalizedQString(kRenameSpotGrabFillText);
        const QString grabStroke = GetLocalizedQString(kRenameSpotGrabStrokeText);
        mFromGrabButton = CreateIconToolButton(QStringLiteral("Action_Grab.png"), fromBox);
        mToGrabButton = CreateIconToolButton(QStringLiteral("Action_Grab.png"), toBox);
        mFromGrabButton->setObjectName(QStringLiteral("FromGrab"));
        mToGrabButton->setObjectName(QStringLiteral("ToGrab"));
        // QToolButton::setMenu does not take ownership, so each menu gets its button as parent and
        // is destroyed with it.
        auto* fromMenu = new QMenu(mFromGrabButton);
        auto* toMenu = new QMenu(mToGrabButton);
        mFromGrabFill = fromMenu->addAction(grabFill, this, SLOT(FromGrab_FillActionClicked()));
        mFromGrabStroke =
            fromMenu->addAction(grabStroke, this, SLOT(FromGrab_StrokeActionClicked()));
        mToGrabFill = toMenu->addAction(grabFill, this, SLOT(ToGrab_FillActionClicked()));
        mToGrabStroke = toMenu->addAction(grabStroke, this, SLOT(ToGrab_StrokeActionClicked()));
        for (QAction* action : {mFromGrabFill, mFromGrabStroke, mToGrabFill, mToGrabStroke})
            action->setShortcut(QKeySequence());
        mFromGrabFill->setObjectName(QStringLiteral("FromGrabFill"));
        mFromGrabStroke->setObjectName(QStringLiteral("FromGrabStroke"));
        mToGrabFill->setObjectName(QStringLiteral("ToGrabFill"));
        mToGrabStroke->setObjectName(QStringLiteral("ToGrabStroke"));
        mFromPickButton = CreateIconToolButton(QStringLiteral("Action_ColorPicker.png"), fromBox);
        mToPickButton = CreateIconToolButton(QStringLiteral("Action_ColorPicker.png"), toBox);
        mFromPickButton->setObjectName(QStringLiteral("FromPick"));
        mToPickButton->setObjectName(QStringLiteral("ToPick"));
        const QString pickTip = GetLocalizedQString(kRenameSpotPickText);
        const QString grabTip = GetLocalizedQString(kRenameSpotGrabText);
        mFromPickButton->setToolTip(pickTip);
        mToPickButton->setToolTip(pickTip);
        mFromGrabButton->setMenu(fromMenu);
        mToGrabButton->setMenu(toMenu);
        mFromGrabButton->setToolTip(grabTip);
        mToGrabButton->setToolTip(grabTip);
        // Disabled until UpdateGrabActions has looked at the provider's colours.
        for (QAction* action : {mFromGrabFill, mFromGrabStroke, mToGrabFill, mToGrabStroke})
            action->setEnabled(false);
    }
    mButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    mButtons->button(QDialogButtonBox::Ok)->setText(GetLocalizedQString(kRenameSpotOKText));
    mButtons->button(QDialogButtonBox::Cancel)->setText(GetLocalizedQString(kRenameSpotCancelText));

    // Lays out one group box: label, stretching field and, with a provider, the pick and grab
    // buttons. Both boxes go through it and so stay alike.
    auto addRow = [this](QGroupBox* box, QLabel* label, GvvLineEditWithVariable* field,
                         QToolButton* pick, QToolButton* grab) {
        auto* row = new QHBoxLayout(box);
        row->addWidget(label);
        row->addWidget(field, 1);
        if (mProvider) {
            auto* buttons = new QHBoxLayout;
            buttons->addWidget(pick);
            buttons->addWidget(grab);
            row->addLayout(buttons, 1);
        }
    };
    addRow(fromBox, mFromLabel, mFromField, mFromPickButton, mFromGrabButton);
    addRow(toBox, mToLabel, mToField, mToPickButton, mToGrabButton);
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(fromBox);
    boxes->addWidget(toBox);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addWidget(mButtons, 0, Qt::AlignRight);
    layout->addStretch(1);

    // The fields are filled before textChanged is connected, so opening the window does not
    // re-encode the names: until the user changes a field, mRule keeps the exact bytes it was
    // given.
    if (mRule.mFrom.Length() > 0) {
        ShowName(mFromField, mRule.mFrom);
        ShowName(mToField, mRule.mTo);
    } else {
        // An empty from name also drops the to name, so that mRule agrees with the two empty
        // fields.
        mRule = GMOvRenameSpotRule();
    }
    if (mProvider) {
        mProvider->Attach(this, 0);
        // Called directly after attaching, so the actions match the present colours without
        // waiting for a first notification.
        UpdateGrabActions();
    }
    connect(mButtons, SIGNAL(accepted()), this, SLOT(OKButtonClicked()));
    connect(mButtons, SIGNAL(rejected()), this, SLOT(CancelButtonClicked()));
    connect(mFromField, SIGNAL(textChanged(const QString&)), this,
            SLOT(FromSpotNameFieldTextChanged(const QString&)));
    connect(mToField, SIGNAL(textChanged(const QString&)), this,
            SLOT(ToSpotNameFieldTextChanged(const QString&)));
    if (mProvider) {
        // Asked once, when the window is built: without a lookup callback the pick buttons exist
        // but stay hidden.
        const bool canPick = HasColorLookupCallback();
        mFromPickButton->setVisible(canPick);
        mToPickButton->setVisible(canPick);
        connect(mFromPickButton, SIGNAL(clicked(bool)), this, SLOT(FromColor_PickButtonClicked()));
        connect(mToPickButton, SIGNAL(clicked(bool)), this, SLOT(ToColor_PickButtonClicked()));
    }
    setWindowTitle(QString::fromLatin1(kRenameSpotTitle));
}

GMOvRenameSpotSubRule::~GMOvRenameSpotSubRule() {
    if (mProvider) {
        // Detached before a possible delete and before the window is gone; otherwise the provider
        // would still hold an observer that no longer exists.
        mProvider->Detach(this);
        if (mOwnsProvider)
            delete mProvider;
    }
}

// Turns the stored bytes into text for the field. Once the slots are connected, a changed text
// also runs the field's slot, which writes mRule.
void GMOvRenameSpotSubRule::ShowName(GvvLineEditWithVariable* field, const GBuffer& name) {
    GString decoded;
    DecodeUTF8OrPlatform(name, decoded);
    field->setText(QStringFromGString(decoded));
}

void GMOvRenameSpotSubRule::UpdateGrabActions() {
    if (!mProvider)
        return;
    // The state is tested first, so a colour is fetched only when its state is 1. Fill and stroke
    // are judged apart: a Separation fill with a CMYK stroke enables the two fill actions and
    // disables the two stroke actions.
    const bool fill =
        mProvider->GetFillState() == 1 && IsSeparationColor(mProvider->GetFillColor());
    const bool stroke =
        mProvider->GetStrokeState() == 1 && IsSeparationColor(mProvider->GetStrokeColor());
    mFromGrabFill->setEnabled(fill);
    mToGrabFill->setEnabled(fill);
    mFromGrabStroke->setEnabled(stroke);
    mToGrabStroke->setEnabled(stroke);
}

void GMOvRenameSpotSubRule::Changed(GSubject* subject) {
    // Notifications from other subjects are ignored.
    if (mProvider && subject == mProvider)
        UpdateGrabActions();
}

void GMOvRenameSpotSubRule::hideEvent(QHideEvent* event) {
    // The window is a subject as well as an observer: this tells its own observers that it is
    // being hidden, before the base class handles the event.
    GSubject::Notify();
    GQUIWindow::hideEvent(event);
}

void GMOvRenameSpotSubRule::FromSpotNameFieldTextChanged(const QString& inText) {
    // Starts from a new buffer on each change, so nothing of the previous text can remain in the
    // name.
    mRule.mFrom = GBuffer();
    GStringFromQString(inText, false).EncodeInto(mRule.mFrom, GUtf8EncodingGet());
}

void GMOvRenameSpotSubRule::ToSpotNameFieldTextChanged(const QString& inText) {
    // Same steps for the other half of the rule; the from name is not touched.
    mRule.mTo = GBuffer();
    GStringFromQString(inText, false).EncodeInto(mRule.mTo, GUtf8EncodingGet());
}

// Common end of the grab and pick commands. A null colour or one outside a Separation space leaves
// both field and rule as they were.
void GMOvRenameSpotSubRule::TakeSeparationName(const GOColorSpec* colour, bool toName) {
    if (!IsSeparationColor(colour))
        return;
    GBuffer name;
    colour->GetColorSpace()->GetSeparationName(name);
    // The field's change stores the name again from its text; the colorant's own bytes are kept.
    ShowName(toName ? mToField : mFromField, name);
    (toName ? mRule.mTo : mRule.mFrom) = name;
}

// The colour is read at the click, not when the action was enabled, and TakeSeparationName checks
// it again in case it has changed since.
void GMOvRenameSpotSubRule::FromGrab_FillActionClicked() {
    if (mProvider)
        TakeSeparationName(mProvider->GetFillColor(), false);
}

void GMOvRenameSpotSubRule::FromGrab_StrokeActionClicked() {
    if (mProvider)
        TakeSeparationName(mProvider->GetStrokeColor(), false);
}

void GMOvRenameSpotSubRule::ToGrab_FillActionClicked() {
    if (mProvider)
        TakeSeparationName(mProvider->GetFillColor(), true);
}

void GMOvRenameSpotSubRule::ToGrab_StrokeActionClicked() {
    if (mProvider)
        TakeSeparationName(mProvider->GetStrokeColor(), true);
}

// Asks the lookup callback for a library colour. Any answer but the chosen one leaves the name
// alone, as does an empty or invalid pick.
void GMOvRenameSpotSubRule::PickName(bool toName) {
    std::unique_ptr<GOVLibraryColor> picked;
    if (CallColorLookupCallback(kRenameSpotLookupSpots, picked) != kRenameSpotLookupChosen)
        return;
    // picked keeps the colour alive until the function ends, so the pointer to its specification
    // holds for the whole call.
    if (picked && picked->IsValid())
        TakeSeparationName(&picked->GetColorSpec(), toName);
}

void GMOvRenameSpotSubRule::FromColor_PickButtonClicked() {
    PickName(false);
}

void GMOvRenameSpotSubRule::ToColor_PickButtonClicked() {
    PickName(true);
}

void GMOvRenameSpotSubRule::OKButtonClicked() {
    // Set before closing, so that observers notified by hideEvent already read the right answer
    // from IsAccepted.
    mAccepted = true;
    accept();
}

void GMOvRenameSpotSubRule::CancelButtonClicked() {
    // Cleared before closing for the same observers; EditRule then discards the edits.
    mAccepted = false;
    reject();
}
