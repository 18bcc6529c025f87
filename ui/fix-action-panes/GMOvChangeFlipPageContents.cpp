/*
 * Builds a page box choice, two radio buttons for the direction and a check box for the page
 * rotation, and binds them to "PageBoxType", "OperationType" and "UsePageRotation". The
 * dictionaries filled near the end translate combo box items and button ids into the values to be
 * stored.
 */
#include "ui/fix-action-panes/GMOvChangeFlipPageContents.h"

#include "core/text/GBuffer.h"
#include "model/GOPageBoxTypeValue.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/add-action-panes/GalvRadioButtonGroupHandler.h"
#include "ui/fix-action-panes/GMOvPageTransformLists.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int32_t kFlipPageContentsLeadText = 470923;
constexpr int32_t kFlipPageContentsHorizontally = 470921;
constexpr int32_t kFlipPageContentsVertically = 470922;
constexpr int32_t kFlipPageContentsRotation = 410667;
// The operations: mirrored across, mirrored up; no button checked stands for none.
constexpr int32_t kFlipPageContentsAcross = 10;
constexpr int32_t kFlipPageContentsUp = 11;

} // namespace

GMOvChangeFlipPageContents::GMOvChangeFlipPageContents(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* box = new QComboBox(this);
    // The items come from the same helper header as MakeTransformOrderBoxMap, used below. The two
    // belong together: filling the combo box in another way would let its items and the map
    // disagree.
    FillTransformOrderBoxCombo(box);
    auto* across = new QRadioButton(GetLocalizedQString(kFlipPageContentsHorizontally), this);
    auto* up = new QRadioButton(GetLocalizedQString(kFlipPageContentsVertically), this);
    auto* direction = new QButtonGroup(this);
    // The ids 0 and 1 are only keys into the directions map, not the stored operations.
    direction->addButton(across, 0);
    direction->addButton(up, 1);
    auto* rotation =
        new GvvCheckBoxWithVariable(GetLocalizedQString(kFlipPageContentsRotation), this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* lead = new QHBoxLayout;
    lead->setContentsMargins(0, 0, 0, 0);
    lead->addWidget(new QLabel(GetLocalizedQString(kFlipPageContentsLeadText), this));
    lead->addWidget(box);
    lead->addStretch(1);
    column->addLayout(lead);
    column->addWidget(across);
    column->addWidget(up);
    column->addWidget(rotation);
    column->addStretch(1);

    GDict<int32_t, GOPage::PageBoxType> boxes;
    GDict<int32_t, int32_t> directions;
    // Clicking the first button gives id 0 and so operation 10; the second gives id 1 and
    // operation 11.
    directions.Set(0, kFlipPageContentsAcross);
    directions.Set(1, kFlipPageContentsUp);
    // QButtonGroup::checkedId() returns -1 while no button is checked, so this entry gives that
    // state a value of its own, 0, and lets a stored 0 be told apart from both directions.
    directions.Set(-1, 0);
    AddHandler(new GalvPopupHandler<GOPage::PageBoxType>(GBuffer("PageBoxType"), box,
                                                         MakeTransformOrderBoxMap(boxes)));
    AddHandler(
        new GalvRadioButtonGroupHandler<int32_t>(GBuffer("OperationType"), direction, directions));
    AddHandler(new GalvCheckBoxHandler(GBuffer("UsePageRotation"), rotation));
}

GMOvChangeFlipPageContents::~GMOvChangeFlipPageContents() = default;
