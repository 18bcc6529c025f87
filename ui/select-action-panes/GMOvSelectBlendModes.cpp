/*
 * Shows two radio buttons for the mode and a check box for each blend mode, arranged in two
 * columns. One table drives the whole set of boxes: its order gives the layout, its text ids the
 * captions and its keys the settings. The mode goes into "BlendModeValues" as a number, and each
 * box is stored as a setting of its own, so there is no combined list to keep in step.
 */
#include "ui/select-action-panes/GMOvSelectBlendModes.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvRadioButtonGroupHandler.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <iterator>

namespace {

constexpr int32_t kSelectBlendModesLead = 494459;
constexpr int32_t kSelectBlendModesOnly = 5203240;
constexpr int32_t kSelectBlendModesOther = 5203241;
// The boxes of the first column come before those of the second.
constexpr int kSelectBlendModesFirstColumn = 9;

// The table has 17 entries, so 9 go to the first column, down to "BlendColorBurn", and 8 to the
// second. The text ids do not run in table order, which is why each entry names its own.
const struct {
    int32_t textId;
    const char* key;
} kSelectBlendModes[] = {
    {492276, "BlendCompatible"}, {492260, "BlendNormal"},     {492261, "BlendMultiply"},
    {492262, "BlendScreen"},     {492270, "BlendOverlay"},    {492264, "BlendDarken"},
    {492265, "BlendLighten"},    {492266, "BlendColorDodge"}, {492267, "BlendColorBurn"},
    {492269, "BlendHardLight"},  {492271, "BlendSoftLight"},  {492263, "BlendDifference"},
    {492268, "BlendExclusion"},  {492273, "BlendHue"},        {492274, "BlendSaturation"},
    {492275, "BlendColor"},      {492272, "BlendLuminosity"},
};

} // namespace

GMOvSelectBlendModes::GMOvSelectBlendModes(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* only = new QRadioButton(GetLocalizedQString(kSelectBlendModesOnly), this);
    auto* other = new QRadioButton(GetLocalizedQString(kSelectBlendModesOther), this);
    auto* switchGroup = new QButtonGroup(this);
    // The ids are what the handler below translates to stored values.
    switchGroup->addButton(only, 0);
    switchGroup->addButton(other, 1);

    auto* columns = new QHBoxLayout;
    auto* first = new QVBoxLayout;
    auto* second = new QVBoxLayout;
    columns->addLayout(first);
    columns->addLayout(second);
    columns->addStretch(1);
    // The array is needed just until the handlers are made. The boxes themselves are children of
    // the pane and live as long as it does.
    GvvCheckBoxWithVariable* boxes[std::size(kSelectBlendModes)];
    for (size_t i = 0; i < std::size(kSelectBlendModes); ++i) {
        boxes[i] =
            new GvvCheckBoxWithVariable(GetLocalizedQString(kSelectBlendModes[i].textId), this);
        (int(i) < kSelectBlendModesFirstColumn ? first : second)->addWidget(boxes[i]);
    }
    // The columns hold different numbers of boxes, and the stretch at the end of each keeps both
    // aligned at the top.
    first->addStretch(1);
    second->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(kSelectBlendModesLead), this));
    column->addWidget(only);
    column->addWidget(other);
    column->addLayout(columns);
    column->addStretch(1);

    // "only these" stores 0, "other than these" 1; the boxes stay enabled in both modes.
    GDict<int32_t, int32_t> modes;
    AddHandler(new GalvRadioButtonGroupHandler<int32_t>(GBuffer("BlendModeValues"), switchGroup,
                                                        MakeIndexValueMap(modes, 2, 0)));
    // A new blend mode needs just a table entry, since this loop and the one above take their
    // length from the table.
    for (size_t i = 0; i < std::size(kSelectBlendModes); ++i)
        AddHandler(new GalvCheckBoxHandler(GBuffer(kSelectBlendModes[i].key), boxes[i]));
}

GMOvSelectBlendModes::~GMOvSelectBlendModes() = default;
