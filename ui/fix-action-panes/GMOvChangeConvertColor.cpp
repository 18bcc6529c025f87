/*
 * Builds the pane that chooses a conversion target and the paints it applies to, and keeps the
 * visitor's settings in step with the widgets. The patch and the two check boxes are bound to
 * settings by handlers. The combo box has no handler because one choice fills two settings: the
 * constructor reads both back and the slot writes both. A colour from the lookup reaches the
 * preview through the patch object they share.
 */
#include "ui/fix-action-panes/GMOvChangeConvertColor.h"

#include "core/text/GBuffer.h"
#include "model/resources/GOColorSpaceResource.h"
#include "ui/GQUISignalBlocker.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvChoiceSetting.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/widgets/GMOvRenderedPane.h"
#include "ui/paneframework/widgets/GalvAcroRenderedPaneHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "visitors/colour/GOColorSpaceTypeValue.h"
#include "visitors/services/GOColorPatchContents.h"
#include "visitors/services/GOVLibraryColor.h"
#include "visitors/services/GOVPaneHooks.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using ConvertColorSpaceType = GOColorSpaceResource::ColorSpaceType;

constexpr int32_t kConvertColorLabel = 451300;
// "gray", "RGB", "CMYK", "spot color".
constexpr int32_t kConvertColorItems = 440400;
constexpr int32_t kConvertColorLoad = 471205;
constexpr int32_t kConvertColorApplyTo = 492796;
constexpr int32_t kConvertColorFill = 450601;
constexpr int32_t kConvertColorStroke = 450602;
constexpr int kConvertColorPreviewSize = 60;
constexpr int kConvertColorIndent = 18;
// What the lookup answers when a colour was picked.
constexpr int32_t kConvertColorPicked = 2;
constexpr int32_t kConvertColorAnyLookup = 0;

// The type each item stores; the last item, the spot colour, stores a colour of the repository.
constexpr int32_t kConvertColorTypes[] = {520, 513, 514, 32};
// Has to stay the last index of the table above: it is also the upper bound that the slot checks
// before it indexes the table.
constexpr int kConvertColorSpotItem = 3;

const GBuffer kConvertColorTypeKey("ConvertToType");
const GBuffer kConvertColorRepositoryKey("ToRepositoryColor");

} // namespace

GMOvChangeConvertColor::GMOvChangeConvertColor(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent), mPatch(std::make_unique<GOColorPatchContents>(nullptr)) {
    mConvertTo = new QComboBox(this);
    mConvertTo->setObjectName(QStringLiteral("ConvertToType"));
    mConvertTo->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    mConvertTo->addItems(GetLocalizedQStringList(kConvertColorItems));
    mLoad = new QPushButton(GetLocalizedQString(kConvertColorLoad), this);
    mLoad->setObjectName(QStringLiteral("Load"));
    mPreview = new GMOvRenderedPane(this);
    mPreview->setFixedSize(kConvertColorPreviewSize, kConvertColorPreviewSize);
    auto* fill = new GvvCheckBoxWithVariable(GetLocalizedQString(kConvertColorFill), this);
    auto* stroke = new GvvCheckBoxWithVariable(GetLocalizedQString(kConvertColorStroke), this);

    auto* targetRow = new QHBoxLayout;
    targetRow->addWidget(new QLabel(GetLocalizedQString(kConvertColorLabel), this));
    targetRow->addWidget(mConvertTo);
    targetRow->addStretch(1);
    auto* spotRow = new QHBoxLayout;
    spotRow->addSpacing(kConvertColorIndent);
    spotRow->addWidget(mLoad, 0, Qt::AlignTop);
    spotRow->addWidget(mPreview, 0, Qt::AlignTop);
    spotRow->addStretch(1);
    auto* rows = new QVBoxLayout;
    rows->addLayout(targetRow);
    rows->addLayout(spotRow);
    auto* applyTo = new QGridLayout;
    applyTo->addWidget(new QLabel(GetLocalizedQString(kConvertColorApplyTo), this), 0, 0);
    applyTo->addWidget(fill, 0, 1);
    applyTo->addWidget(stroke, 1, 1);
    applyTo->setColumnStretch(2, 1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(rows);
    column->addLayout(applyTo);
    column->addStretch(1);

    // The handler gets plain pointers to the preview and the patch, so both must exist by now; the
    // patch was made in the initialiser list.
    AddHandler(new GalvAcroRenderedPaneHandler(GBuffer("ColorSpec"), mPreview, mPatch.get()));
    AddHandler(new GalvCheckBoxHandler(GBuffer("ChangeFillColor"), fill));
    AddHandler(new GalvCheckBoxHandler(GBuffer("ChangeStrokeColor"), stroke));

    int index = 0;
    const GSharedObject<GValueImp> repository =
        visitor ? visitor->GetSetting(kConvertColorRepositoryKey) : GSharedObject<GValueImp>();
    const GSharedObject<GValueImp> type =
        visitor ? visitor->GetSetting(kConvertColorTypeKey) : GSharedObject<GValueImp>();
    const bool* toRepository = GetValueAs<bool>(repository.Get());
    const ConvertColorSpaceType* toType = GetValueAs<ConvertColorSpaceType>(type.Get());
    // The repository flag wins over the type: with the flag true and type 514 stored, item 3 is
    // shown. Without it, 513 gives item 1 and 514 item 2. Anything else, a missing setting
    // included, falls back to item 0.
    if (toRepository && *toRepository)
        index = kConvertColorSpotItem;
    else if (toType && int32_t(*toType) == kConvertColorTypes[1])
        index = 1;
    else if (toType && int32_t(*toType) == kConvertColorTypes[2])
        index = 2;
    {
        // The slot is connected further down and the signal is blocked here, so restoring the
        // stored choice is not taken for a new one and writes nothing back.
        const GQUISignalBlocker block(mConvertTo);
        mConvertTo->setCurrentIndex(index);
    }
    // Needed once by hand, because the restored index did not go through the slot.
    ShowSpotWidgets(index);

    connect(mConvertTo, SIGNAL(currentIndexChanged(int)), this,
            SLOT(ConvertToPopupSelectionChanged(int)));
    connect(mLoad, SIGNAL(clicked()), this, SLOT(LoadButtonButtonClicked()));
}

// Left to Qt, the preview would be deleted by the QWidget base destructor, which runs after the
// members, and so the patch, are gone. Deleting it here also takes it off the parent's list of
// children, so it is not deleted twice.
GMOvChangeConvertColor::~GMOvChangeConvertColor() {
    // The handlers and the preview borrow the patch: they go first.
    delete mPreview;
}

void GMOvChangeConvertColor::ShowSpotWidgets(int index) {
    const bool spot = index == kConvertColorSpotItem;
    // Without a lookup from the host the button would have nothing to call, so the spot colour is
    // then shown but cannot be loaded.
    mLoad->setVisible(spot && HasColorLookupCallback());
    mPreview->setVisible(spot);
}

void GMOvChangeConvertColor::ConvertToPopupSelectionChanged(int index) {
    // Qt reports -1 when a combo box has no current item, and that would index the type table
    // before its start.
    if (index < 0 || index > kConvertColorSpotItem)
        return;
    ShowSpotWidgets(index);
    GOVisitorBase* visitor = GetVisitor();
    // Both settings are written for every accepted item, so no stale flag outlives a change: item
    // 2 stores false and 514, item 3 stores true and 32.
    WriteChoiceSetting<bool>(visitor, kConvertColorRepositoryKey, index == kConvertColorSpotItem);
    WriteChoiceSetting<ConvertColorSpaceType>(
        visitor, kConvertColorTypeKey,
        static_cast<ConvertColorSpaceType>(kConvertColorTypes[index]));
    CommitVisitorSettings();
}

void GMOvChangeConvertColor::LoadButtonButtonClicked() {
    std::unique_ptr<GOVLibraryColor> picked;
    // Three conditions must hold: the answer is 2, a colour came back and it is valid. Otherwise
    // the patch, the preview and the settings stay as they were.
    if (CallColorLookupCallback(kConvertColorAnyLookup, picked) != kConvertColorPicked || !picked ||
        !picked->IsValid())
        return;
    // The patch object is changed in place, so the handler's pointer stays good; handing the same
    // patch to the preview again makes it take up the new colour before the commit.
    mPatch->SetColor(picked->GetColorSpec());
    mPreview->SetColorPatchContents(mPatch.get());
    CommitVisitorSettings();
}
