/*
 * Builds the settings pane of the spot-colour remap and keeps its parts in step. The constructor
 * lays out the source, target and paint groups, ties the controls to visitor settings by key
 * through handlers, then adds the rules that enable target parts by popup item and radio button.
 * Picking and grabbing put a separation name into a line edit; loading a swatch fills the colour
 * patch shared with the preview and commits the settings. The current-colour provider, when there
 * is one, is observed from the end of the constructor until the destructor, and its changes
 * re-evaluate the grab entries.
 */
#include "ui/fix-action-panes/GMOvChangeRemapSpot.h"

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOTintValue.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/objects/GAHandleFunctions.h"
#include "ui/GQUISignalBlocker.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/add-action-panes/GalvRadioButtonGroupHandler.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/paneframework/GalvPopupPaneConnector.h"
#include "ui/paneframework/GalvRadioPaneConnector.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/paneframework/widgets/GMOvMutatorCMYKColorEntry.h"
#include "ui/paneframework/widgets/GMOvPickColorButtons.h"
#include "ui/paneframework/widgets/GMOvRenderedPane.h"
#include "ui/paneframework/widgets/GalvAcroRenderedPaneHandler.h"
#include "ui/paneframework/widgets/GalvColorLineEditHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/services/GOColorPatchContents.h"
#include "visitors/services/GOVLibraryColor.h"
#include "visitors/services/GOVPaneHooks.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

constexpr int32_t kRemapSpotTitle = 492781;
constexpr int32_t kRemapSpotRemapTo = 492782;
// "gray", "its CMYK equivalent", "CMYK", "another spot color".
constexpr int32_t kRemapSpotTargets = 492783;
constexpr int32_t kRemapSpotAllSpots = 492789;
constexpr int32_t kRemapSpotName = 492794;
constexpr int32_t kRemapSpotNewSpot = 492795;
constexpr int32_t kRemapSpotApplyTo = 492796;
constexpr int32_t kRemapSpotRegularExpressions = 471123;
constexpr int32_t kRemapSpotUserSwatch = 471202;
constexpr int32_t kRemapSpotLoad = 471205;
constexpr int32_t kRemapSpotFill = 450601;
constexpr int32_t kRemapSpotStroke = 450602;
// Left spacing of the regular-expression box, which places it under the name row it belongs to.
constexpr int kRemapSpotSourceIndent = 18;
constexpr int kRemapSpotTargetIndent = 15;
constexpr int kRemapSpotPreviewWidth = 35;
constexpr int kRemapSpotPreviewHeight = 20;
// The colour lookup's requests (one colour, a swatch) and its answer when a colour was chosen.
constexpr int32_t kRemapSpotPickRequest = 1;
constexpr int32_t kRemapSpotSwatchRequest = 3;
constexpr int32_t kRemapSpotPicked = 2;
// Zero-based popup index of "another spot color". It depends on the order of the target texts, as
// do the four-entry enabling tables in the constructor; reordering the texts means changing all of
// them.
constexpr int kRemapSpotToSpotItem = 3;

// The separation name of a colour whose own space is a Separation space; empty otherwise.
QString RemapSpotSeparationName(const GOColorSpec* colour) {
    // A null colour, a colour without a space and a space of another type all end in an empty
    // string, so callers test only isEmpty(). A Separation space named "Gold" gives "Gold"; a
    // DeviceCMYK colour gives nothing.
    if (!colour)
        return QString();
    GOColorSpaceResource* space = colour->GetColorSpace();
    if (!space || space->GetType() != GOColorSpaceResource::kSeparation)
        return QString();
    // The name comes as raw bytes, so it is decoded as UTF-8 or the platform encoding before it
    // can become a QString.
    GBuffer bytes;
    space->GetSeparationName(bytes);
    GString text;
    DecodeUTF8OrPlatform(bytes, text);
    return QStringFromGString(text);
}

// Both conditions are needed: a colour in state 1 without a separation name would give GrabInto
// nothing to write. A null colour is allowed and yields false.
bool RemapSpotCanGrab(int32_t state, const GOColorSpec* colour) {
    return state == 1 && !RemapSpotSeparationName(colour).isEmpty();
}

// A row without margins.
QHBoxLayout* RemapSpotRow() {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    return row;
}

// Each call makes a new item, because a layout owns the items added to it; one spacer shared by
// two rows would be deleted twice.
QSpacerItem* RemapSpotIndent() {
    return new QSpacerItem(kRemapSpotTargetIndent, 1, QSizePolicy::Minimum, QSizePolicy::Minimum);
}

} // namespace

// The patch exists before any widget or handler is made, since the preview and its handler are
// given a raw pointer to it.
GMOvChangeRemapSpot::GMOvChangeRemapSpot(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent), mPatch(std::make_unique<GOColorPatchContents>(nullptr)) {
    // Read once here: it decides for the life of the pane whether the pick buttons are offered and
    // whether "Load" can be enabled.
    const bool lookup = HasColorLookupCallback();
    if (GCurrentColorHook* hook = GetCurrentColorHook()) {
        bool owned = false;
        // The hook reports through the flag who owns the provider. mProvider is the pointer used
        // everywhere; mOwnedProvider is filled only when the pane has to delete it.
        mProvider = hook->CreateProvider(owned);
        if (owned)
            mOwnedProvider.reset(mProvider);
    }
    // False without a hook, and also when the hook returned no provider.
    const bool grab = mProvider != nullptr;

    // The source: every spot colour, or one by name.
    auto* source = new QGroupBox(this);
    auto* allSpots = new QRadioButton(GetLocalizedQString(kRemapSpotAllSpots), source);
    auto* byName = new QRadioButton(GetLocalizedQString(kRemapSpotName), source);
    auto* fromGroup = new QButtonGroup(this);
    // The ids 0 and 1 are the indexes that the value map of "FromAllSpotColors" translates, so
    // they must change together with that map.
    fromGroup->addButton(allSpots, 0);
    fromGroup->addButton(byName, 1);
    mOrigName = new GvvLineEditWithVariable(source);
    mOrigButtons = new GMOvPickColorButtons(lookup, grab, source);
    mOrigButtons->setObjectName(QStringLiteral("OrigNameButtons"));
    auto* expressions =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kRemapSpotRegularExpressions), source);
    auto* sourceColumn = new QVBoxLayout(source);
    sourceColumn->addWidget(allSpots);
    QHBoxLayout* nameRow = RemapSpotRow();
    nameRow->addWidget(byName);
    nameRow->addWidget(mOrigName);
    nameRow->addWidget(mOrigButtons);
    sourceColumn->addLayout(nameRow);
    QHBoxLayout* expressionRow = RemapSpotRow();
    expressionRow->addSpacing(kRemapSpotSourceIndent);
    expressionRow->addWidget(expressions);
    expressionRow->addStretch();
    sourceColumn->addLayout(expressionRow);

    // The target.
    auto* target = new QGroupBox(this);
    auto* kind = new QComboBox(target);
    kind->addItems(GetLocalizedQStringList(kRemapSpotTargets));
    auto* newSpot = new QRadioButton(GetLocalizedQString(kRemapSpotNewSpot), target);
    auto* userSwatch = new QRadioButton(GetLocalizedQString(kRemapSpotUserSwatch), target);
    auto* toGroup = new QButtonGroup(this);
    // These ids are translated by the map of "ToRepositoryColor", which is not inverted: 0 gives
    // false, 1 gives true.
    toGroup->addButton(newSpot, 0);
    toGroup->addButton(userSwatch, 1);
    auto* cmyk = new GMOvMutatorCMYKColorEntry(target);
    cmyk->setObjectName(QStringLiteral("CMYK"));
    // Label, line edit and buttons share one parent widget, so the enabling rules can switch the
    // whole row through a single pointer.
    auto* targetNameRow = new QWidget(target);
    targetNameRow->setObjectName(QStringLiteral("TargetNameRow"));
    mTargetName = new GvvLineEditWithVariable(targetNameRow);
    mTargetButtons = new GMOvPickColorButtons(lookup, grab, targetNameRow);
    mTargetButtons->setObjectName(QStringLiteral("TargetNameButtons"));
    auto* targetNameLayout = new QHBoxLayout(targetNameRow);
    targetNameLayout->setContentsMargins(10, 0, 5, 0);
    targetNameLayout->addWidget(new QLabel(GetLocalizedQString(kRemapSpotName), targetNameRow));
    targetNameLayout->addWidget(mTargetName);
    targetNameLayout->addWidget(mTargetButtons);
    auto* load = new QPushButton(GetLocalizedQString(kRemapSpotLoad), target);
    load->setObjectName(QStringLiteral("Load"));
    mPreview = new GMOvRenderedPane(target);
    mPreview->setFixedSize(kRemapSpotPreviewWidth, kRemapSpotPreviewHeight);
    auto* targetColumn = new QVBoxLayout(target);
    auto* kindRow = new QHBoxLayout;
    kindRow->addWidget(kind);
    kindRow->addStretch();
    targetColumn->addLayout(kindRow);
    targetColumn->addWidget(newSpot);
    QHBoxLayout* newSpotRow = RemapSpotRow();
    newSpotRow->addItem(RemapSpotIndent());
    auto* newSpotParts = new QVBoxLayout;
    newSpotParts->setContentsMargins(0, 0, 0, 0);
    // No spacing here, so that the CMYK fields and the name row read as one block under "New spot
    // color".
    newSpotParts->setSpacing(0);
    newSpotParts->addWidget(cmyk);
    newSpotParts->addWidget(targetNameRow);
    newSpotRow->addLayout(newSpotParts);
    targetColumn->addLayout(newSpotRow);
    targetColumn->addWidget(userSwatch);
    QHBoxLayout* swatchRow = RemapSpotRow();
    swatchRow->addItem(RemapSpotIndent());
    auto* loadColumn = new QVBoxLayout;
    loadColumn->setContentsMargins(0, 0, 0, 0);
    loadColumn->addWidget(load);
    loadColumn->addStretch();
    swatchRow->addLayout(loadColumn);
    swatchRow->addWidget(mPreview);
    swatchRow->addStretch();
    targetColumn->addLayout(swatchRow);

    // The paints.
    auto* apply = new QGroupBox(this);
    auto* fill = new GvvCheckBoxWithVariable(GetLocalizedQString(kRemapSpotFill), apply);
    auto* stroke = new GvvCheckBoxWithVariable(GetLocalizedQString(kRemapSpotStroke), apply);
    auto* applyColumn = new QVBoxLayout(apply);
    applyColumn->addWidget(fill);
    applyColumn->addWidget(stroke);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(kRemapSpotTitle), this));
    column->addWidget(source);
    column->addWidget(new QLabel(GetLocalizedQString(kRemapSpotRemapTo), this));
    column->addWidget(target);
    column->addWidget(new QLabel(GetLocalizedQString(kRemapSpotApplyTo), this));
    column->addWidget(apply);
    column->addStretch(1);

    // "All spot colors" (0) stands for true, "Name" (1) for false; "New spot color" (0) for
    // false, "User swatch" (1) for true.
    GDict<int32_t, bool> fromAll;
    GDict<int32_t, bool> toRepository;
    AddHandler(new GalvRadioButtonGroupHandler<bool>(GBuffer("FromAllSpotColors"), fromGroup,
                                                     MakeIndexBoolMapInverted(fromAll)));
    AddHandler(new GalvDataEntryHandler(GBuffer("OrigName"), mOrigName));
    GDict<int32_t, int32_t> kinds;
    // The map is sized from the popup's own item count, so the texts have to be added before this
    // point.
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("Type"), kind,
                                             MakeIndexValueMap(kinds, kind->count(), 0)));
    AddHandler(new GalvRadioButtonGroupHandler<bool>(GBuffer("ToRepositoryColor"), toGroup,
                                                     MakeIndexBoolMap(toRepository)));
    AddHandler(new GalvDataEntryHandler(GBuffer("TargetName"), mTargetName));
    // The handler and the preview work on the same patch object. LoadSwatch therefore changes that
    // object in place and never replaces it.
    AddHandler(new GalvAcroRenderedPaneHandler(GBuffer("ColorSpec"), mPreview, mPatch.get()));
    AddHandler(new GalvCheckBoxHandler(GBuffer("ChangeFillColor"), fill));
    AddHandler(new GalvCheckBoxHandler(GBuffer("ChangeStrokeColor"), stroke));
    AddHandler(new GalvCheckBoxHandler(GBuffer("RegularExpression"), expressions));
    // Keys and fields are paired by position: the first line edit is stored under "C", the fourth
    // under "K". The double bound in the loop keeps both arrays in range if the entry returns
    // fewer or more than four fields.
    const char* const cmykKeys[] = {"C", "M", "Y", "K"};
    const std::vector<GMOvMutatorColorLineEdit*> fields = cmyk->GetLineEdits();
    for (size_t i = 0; i < fields.size() && i < 4; ++i)
        AddHandler(new GalvColorLineEditHandler(GBuffer(cmykKeys[i]), fields[i]));

    // Enabling by the target kind (gray, its CMYK equivalent, CMYK, another spot color).
    const auto flags = [](bool a, bool b, bool c, bool d) {
        GTable<bool> table;
        table.Append(a);
        table.Append(b);
        table.Append(c);
        table.Append(d);
        return table;
    };
    (new GalvPopupPaneConnector(this, kind, flags(false, false, true, true),
                                GalvPopupPaneConnector::kEnable))
        ->AddPane(cmyk);
    // The name row, the preview and both radio buttons have a meaning only for item 3, so they
    // share one connector.
    auto* spotOnly = new GalvPopupPaneConnector(this, kind, flags(false, false, false, true),
                                                GalvPopupPaneConnector::kEnable);
    for (QWidget* widget : {static_cast<QWidget*>(targetNameRow), static_cast<QWidget*>(mPreview),
                            static_cast<QWidget*>(newSpot), static_cast<QWidget*>(userSwatch)})
        spotOnly->AddPane(widget);
    (new GalvPopupPaneConnector(this, kind, flags(false, false, false, lookup),
                                GalvPopupPaneConnector::kEnable))
        ->AddPane(load);

    // Enabling by the source and target radio buttons.
    auto* sourceRule = new GalvRadioPaneConnector(this);
    // "All spot colors" has no dependent parts, hence the null pane; the name, its buttons and the
    // expression box belong to "Name" alone.
    sourceRule->AddPane(allSpots, nullptr);
    sourceRule->AddPanes(byName, {mOrigName, mOrigButtons, expressions});
    auto* targetRule = new GalvRadioPaneConnector(this);
    // Without the colour lookup "Load" stays disabled whatever the buttons say.
    std::vector<QWidget*> swatchParts = {mPreview};
    if (lookup)
        swatchParts.push_back(load);
    // These parts obey two rules, the popup's and this one. The popup decides whether they can be
    // used at all, the radio buttons which half is used.
    targetRule->AddPanes(userSwatch, swatchParts);
    targetRule->AddPanes(newSpot, {cmyk, targetNameRow});
    // A button signals only a change, so the rule is applied once by hand to the button already
    // checked. No button is checked directly in this constructor, so the result can be null and is
    // tested.
    if (QAbstractButton* checked = fromGroup->checkedButton())
        sourceRule->ButtonToggled(checked);
    // For another spot colour the buttons settle the parts the kind enables; the kind's rule
    // comes first whenever it changes.
    const auto settleTarget = [kind, toGroup, targetRule]() {
        // For the other kinds the radio buttons must not interfere. With "CMYK" chosen while "User
        // swatch" is still checked, applying the radio rule would work against the popup's, which
        // has just enabled the CMYK entry.
        if (kind->currentIndex() != kRemapSpotToSpotItem)
            return;
        if (QAbstractButton* checked = toGroup->checkedButton())
            targetRule->ButtonToggled(checked);
    };
    // Brings the target parts into line with the present popup item and button; later changes
    // arrive through the connection below.
    settleTarget();
    // Qt runs the slots of a signal in the order they were connected, so this connection has to
    // stay after the creation of the popup connectors.
    connect(kind, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [settleTarget](int) { settleTarget(); });

    // Pickers, the swatch and the grab entries.
    connect(mOrigButtons, &GMOvPickColorButtons::PickButtonClicked, this,
            [this]() { PickInto(mOrigName); });
    connect(mTargetButtons, &GMOvPickColorButtons::PickButtonClicked, this,
            [this]() { PickInto(mTargetName); });
    connect(mOrigButtons, &GMOvPickColorButtons::FillActionTriggered, this,
            [this]() { GrabInto(mOrigName, false); });
    connect(mOrigButtons, &GMOvPickColorButtons::StrokeActionTriggered, this,
            [this]() { GrabInto(mOrigName, true); });
    connect(mTargetButtons, &GMOvPickColorButtons::FillActionTriggered, this,
            [this]() { GrabInto(mTargetName, false); });
    connect(mTargetButtons, &GMOvPickColorButtons::StrokeActionTriggered, this,
            [this]() { GrabInto(mTargetName, true); });
    connect(load, &QPushButton::clicked, this, [this]() { LoadSwatch(); });
    // Attached only now because a notification leads to UpdateGrabActions, which uses both button
    // widgets without testing them.
    if (mProvider)
        mProvider->Attach(this, 0);
    // Sets the first state directly, without relying on a notification; with no provider it turns
    // the grab entries off.
    UpdateGrabActions();
}

GMOvChangeRemapSpot::~GMOvChangeRemapSpot() {
    // The preview borrows the patch: it lets go of it first, without a write.
    {
        // Child widgets are deleted by the QWidget base destructor, after the members of this
        // class. The preview would still point to a deleted patch then, so it is cleared here,
        // with its signals blocked.
        const GQUISignalBlocker block(mPreview);
        mPreview->SetColorPatchContents(nullptr);
    }
    // Detaching comes before the reset, as an owned provider is deleted by it. A provider that is
    // not owned may live on and must not keep a pointer to this pane.
    if (mProvider)
        mProvider->Detach(this);
    mProvider = nullptr;
    mOwnedProvider.reset();
}

// Notifications from any other subject are ignored. The cast makes both pointers the same base
// type for the comparison.
void GMOvChangeRemapSpot::Changed(GSubjectT<>* subject) {
    if (mProvider && subject == static_cast<GSubjectT<>*>(mProvider))
        UpdateGrabActions();
}

void GMOvChangeRemapSpot::UpdateGrabActions() {
    if (!mProvider) {
        mOrigButtons->SetGrabActionsEnabled(false, false);
        mTargetButtons->SetGrabActionsEnabled(false, false);
        return;
    }
    // Fill and stroke are judged separately, and both button sets get the same answer: with a
    // Separation fill in state 1 and a CMYK stroke, only the fill entry is enabled in each.
    const bool fill = RemapSpotCanGrab(mProvider->GetFillState(), mProvider->GetFillColor());
    const bool stroke = RemapSpotCanGrab(mProvider->GetStrokeState(), mProvider->GetStrokeColor());
    mOrigButtons->SetGrabActionsEnabled(fill, stroke);
    mTargetButtons->SetGrabActionsEnabled(fill, stroke);
}

void GMOvChangeRemapSpot::PickInto(GvvLineEditWithVariable* field) {
    std::unique_ptr<GOVLibraryColor> picked;
    // The answer, the pointer and the validity are all checked before the colour is read; a
    // cancelled lookup leaves the field as it was.
    if (CallColorLookupCallback(kRemapSpotPickRequest, picked) != kRemapSpotPicked || !picked ||
        !picked->IsValid())
        return;
    const QString name = RemapSpotSeparationName(&picked->GetColorSpec());
    // A picked colour that is not in a Separation space has no name to offer, so the existing text
    // is kept rather than cleared.
    if (!name.isEmpty())
        field->setText(name);
}

void GMOvChangeRemapSpot::GrabInto(GvvLineEditWithVariable* field, bool stroke) {
    if (!mProvider)
        return;
    // The colour is read from the provider at the moment of the click, so the name is tested again
    // instead of relying on the entry having been enabled.
    const GOColorSpec* colour = stroke ? mProvider->GetStrokeColor() : mProvider->GetFillColor();
    const QString name = RemapSpotSeparationName(colour);
    if (!name.isEmpty())
        field->setText(name);
}

void GMOvChangeRemapSpot::LoadSwatch() {
    std::unique_ptr<GOVLibraryColor> picked;
    if (CallColorLookupCallback(kRemapSpotSwatchRequest, picked) != kRemapSpotPicked || !picked ||
        !picked->IsValid())
        return;
    // The swatch at full strength.
    GOColorSpec swatch(picked->GetColorSpec());
    swatch.SetValue(std::make_unique<GOTintValue>(1.0));
    // The order matters: the patch receives the colour first, then the preview is given the patch,
    // and the settings are committed last, when both hold the new swatch.
    mPatch->SetColor(swatch);
    mPreview->SetColorPatchContents(mPatch.get());
    CommitVisitorSettings();
}
