/*
 * Builds rows for the kind of image, for a comparator with one or two resolutions, and for a
 * soft-mask option, then ties the five controls to their settings through handlers. The comparator
 * also drives the display: each change of it goes to a slot that passes the new position to a
 * shared function along with the "and" label and the second field. Those two widgets are members
 * because the slot needs them after construction.
 */
#include "ui/check-action-panes/GMOvCheckImageResolution.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIValidators.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/check-action-panes/GMOvResolutionComparator.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <limits>

namespace {

constexpr int32_t kCheckImageResolutionLead = 5203410;
constexpr int32_t kCheckImageResolutionShouldNotBe = 5203430;
constexpr int32_t kCheckImageResolutionAnd = 5203445;
constexpr int32_t kCheckImageResolutionUnit = 5203446;
constexpr int32_t kCheckImageResolutionIgnoreSoftMasks = 5203447;
constexpr int kCheckImageResolutionFieldWidth = 80;

// Both resolution fields come from here, so they keep the same width and the same range.
GvvLineEditWithVariable* CheckImageResolutionField(QWidget* parent) {
    auto* field = new GvvLineEditWithVariable(parent);
    field->setFixedWidth(kCheckImageResolutionFieldWidth);
    // Resolutions are whole numbers from 0 to 2147483647, the largest int32_t, so a value that
    // passes the validator fits the integer type.
    field->setValidator(new GQUIIntValidator(0, std::numeric_limits<int32_t>::max(), field));
    return field;
}

} // namespace

GMOvCheckImageResolution::GMOvCheckImageResolution(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    // The popups come from shared creators, and the maps used further down come from their
    // counterparts. Both sides must list the items in the same order, or a position would store
    // the code of another item.
    QComboBox* kind = CreateResolutionImageKindPopup(this);
    QComboBox* comparator = CreateResolutionComparatorPopup(this);
    GvvLineEditWithVariable* resolution1 = CheckImageResolutionField(this);
    // The label is created by itself, unlike the other texts in the row, because it must be
    // reachable when the comparator changes.
    mAnd = new QLabel(GetLocalizedQString(kCheckImageResolutionAnd), this);
    mAnd->setObjectName(QStringLiteral("ResolutionAnd"));
    mResolution2 = CheckImageResolutionField(this);
    auto* ignoreSoftMasks = new GvvCheckBoxWithVariable(
        GetLocalizedQString(kCheckImageResolutionIgnoreSoftMasks), this);

    auto* kindRow = new QHBoxLayout;
    kindRow->setContentsMargins(0, 0, 0, 0);
    kindRow->addWidget(new QLabel(GetLocalizedQString(kCheckImageResolutionLead), this));
    kindRow->addWidget(kind);
    kindRow->addStretch(0);
    auto* limitRow = new QHBoxLayout;
    limitRow->setContentsMargins(0, 0, 0, 0);
    limitRow->addWidget(new QLabel(GetLocalizedQString(kCheckImageResolutionShouldNotBe), this));
    limitRow->addWidget(comparator);
    limitRow->addWidget(resolution1);
    limitRow->addWidget(mAnd);
    limitRow->addWidget(mResolution2);
    limitRow->addWidget(new QLabel(GetLocalizedQString(kCheckImageResolutionUnit), this));
    limitRow->addStretch(0);
    auto* softMaskRow = new QHBoxLayout;
    softMaskRow->setContentsMargins(0, 0, 0, 0);
    softMaskRow->addWidget(ignoreSoftMasks);
    softMaskRow->addStretch(0);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(kindRow);
    column->addLayout(limitRow);
    column->addLayout(softMaskRow);
    column->addStretch(1);

    GDict<int32_t, int32_t> kinds;
    // The popup position is turned into the image-kind code through the map, so the stored value
    // does not have to equal the position.
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("ImageType"), kind,
                                             MakeResolutionImageKindMap(kinds)));
    GDict<int32_t, int32_t> comparators;
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("Comparator"), comparator,
                                             MakeResolutionComparatorMap(comparators)));
    AddHandler(new GalvDataEntryHandler(GBuffer("Resolution1"), resolution1));
    // The second resolution has its handler whatever the comparator is. Changing the comparator
    // affects the display through the slot and does not add or remove handlers.
    AddHandler(new GalvDataEntryHandler(GBuffer("Resolution2"), mResolution2));
    AddHandler(new GalvCheckBoxHandler(GBuffer("IgnoreSoftMask"), ignoreSoftMasks));

    connect(comparator, SIGNAL(currentIndexChanged(int)), this, SLOT(ComparatorChanged(int)));
    // Connecting a signal does not replay earlier changes, so the slot is called once by hand.
    // Without this call the label and the second field would not match the initial comparator
    // until the user picked another one.
    ComparatorChanged(comparator->currentIndex());
}

GMOvCheckImageResolution::~GMOvCheckImageResolution() = default;

void GMOvCheckImageResolution::ComparatorChanged(int inPopupIndex) {
    // The decision which comparators need a second value is left to the shared function, so it
    // stays in one place. The argument is the popup position, not the stored comparator code.
    ShowResolutionRange(inPopupIndex, mAnd, mResolution2);
}
