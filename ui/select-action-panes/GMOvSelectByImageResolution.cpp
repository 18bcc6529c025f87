/*
 * Builds a pane that reads as a sentence: a kind of image, a comparison and one or two resolution
 * limits. Four handlers tie the widgets to the visitor's settings. The comparator also drives a
 * slot, which passes its index to ShowResolutionRange together with the word "and" and the second
 * limit.
 */
#include "ui/select-action-panes/GMOvSelectByImageResolution.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/check-action-panes/GMOvCountFields.h"
#include "ui/check-action-panes/GMOvResolutionComparator.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kSelectByImageResolutionSelect = 410694;
constexpr int32_t kSelectByImageResolutionWith = 410691;
constexpr int32_t kSelectByImageResolutionAnd = 5203445;
constexpr int32_t kSelectByImageResolutionUnit = 441013;
constexpr int kSelectByImageResolutionFieldWidth = 80;

} // namespace

GMOvSelectByImageResolution::GMOvSelectByImageResolution(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    QComboBox* kind = CreateResolutionImageKindPopup(this);
    QComboBox* comparator = CreateResolutionComparatorPopup(this);
    GvvLineEditWithVariable* resolution1 =
        CreateCountField(this, kSelectByImageResolutionFieldWidth);
    // Kept as a member, as is the second field, because the slot needs both after construction;
    // the first field is used only here and stays local.
    mAnd = new QLabel(GetLocalizedQString(kSelectByImageResolutionAnd), this);
    mAnd->setObjectName(QStringLiteral("ResolutionAnd"));
    mResolution2 = CreateCountField(this, kSelectByImageResolutionFieldWidth);

    auto* kindRow = new QHBoxLayout;
    kindRow->setContentsMargins(0, 0, 0, 0);
    kindRow->addWidget(new QLabel(GetLocalizedQString(kSelectByImageResolutionSelect), this));
    kindRow->addWidget(kind);
    kindRow->addWidget(new QLabel(GetLocalizedQString(kSelectByImageResolutionWith), this));
    kindRow->addStretch(1);
    auto* limitRow = new QHBoxLayout;
    limitRow->addWidget(comparator);
    limitRow->addWidget(resolution1);
    limitRow->addWidget(mAnd);
    limitRow->addWidget(mResolution2);
    limitRow->addWidget(new QLabel(GetLocalizedQString(kSelectByImageResolutionUnit), this));
    limitRow->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(kindRow);
    column->addLayout(limitRow);
    column->addStretch(1);

    GDict<int32_t, int32_t> kinds;
    // Pop-up and map come from two separate helpers, so the item order of one and the indices of
    // the other must agree. The same holds for the comparator below.
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("ImageType"), kind,
                                             MakeResolutionImageKindMap(kinds)));
    GDict<int32_t, int32_t> comparators;
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("Comparator"), comparator,
                                             MakeResolutionComparatorMap(comparators)));
    AddHandler(new GalvDataEntryHandler(GBuffer("Resolution1"), resolution1));
    AddHandler(new GalvDataEntryHandler(GBuffer("Resolution2"), mResolution2));

    connect(comparator, SIGNAL(currentIndexChanged(int)), this, SLOT(ComparatorChanged(int)));
    // A QComboBox signals only changes of index, so a direct call matches the second limit to the
    // present one. It has to follow the creation of mAnd and mResolution2, which the slot uses.
    ComparatorChanged(comparator->currentIndex());
}

GMOvSelectByImageResolution::~GMOvSelectByImageResolution() = default;

// Works on the pop-up's index, not on the stored comparator, so it does not depend on the handler
// having stored the new value first.
void GMOvSelectByImageResolution::ComparatorChanged(int inPopupIndex) {
    ShowResolutionRange(inPopupIndex, mAnd, mResolution2);
}
