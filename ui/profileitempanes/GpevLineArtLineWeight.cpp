/*
 * Builds the line width pane: a limit with an optional plate restriction on the check side, and a
 * box with a replacement width on the fix side. The constructor creates the widgets, binds them to
 * item keys and connects the limit's signals last. After that, a new number or variable in the
 * limit field runs UpdateLineWeigthFixText, which copies it to the fix field; nothing flows back
 * from the fix field to the limit.
 */
#include "ui/profileitempanes/GpevLineArtLineWeight.h"

#include "ui/GQUIExpandCollapseWidget.h"
#include "ui/GQUIStringConversion.h"
#include "ui/profileitempanes/SentenceLayoutBuilder.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kLimitText = 202510;
constexpr int32_t kColoredText = 202565;
constexpr int32_t kMinimumText = 202460;
constexpr int32_t kSeparationsText = 202461;
constexpr int32_t kFixSentence = 202566;
constexpr int32_t kGpevLineArtLineWeightCheckTip = 203681;
constexpr int32_t kGpevLineArtLineWeightFixTip = 203690;

} // namespace

GpevLineArtLineWeight::GpevLineArtLineWeight(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent), mCheckField(new GvvUnitSpinBoxWithVariable()) {
    auto* header = new QWidget();
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->addWidget(new QLabel(GetLocalizedQString(kLimitText)));
    mCheckField->setMinimumWidth(80);
    mCheckField->setMaximumWidth(120);
    // The stretch factor lets the field grow with the row, but only between the 80 and 120 set
    // above.
    headerRow->addWidget(mCheckField, 1);
    headerRow->addStretch();

    auto* content = new QWidget();
    auto* contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    auto* colored = new GvvCheckBoxWithVariable(GetLocalizedQString(kColoredText));
    contentColumn->addWidget(colored);
    auto* platesRow = new QHBoxLayout();
    // Indents the plate count under the check box that controls it.
    platesRow->addSpacing(15);
    auto* minimum = new QLabel(GetLocalizedQString(kMinimumText));
    platesRow->addWidget(minimum);
    auto* plates = new GvvLineEditWithVariable();
    SetIntValidator(plates);
    plates->setFixedWidth(80);
    platesRow->addWidget(plates);
    auto* separations = new QLabel(GetLocalizedQString(kSeparationsText));
    platesRow->addWidget(separations);
    platesRow->addStretch();
    contentColumn->addLayout(platesRow);

    // The limit is handed over as the section's header and the plate rows as its content, so the
    // two are built as separate widgets.
    auto* section = new GQUIExpandCollapseWidget(
        content, true, GQUIExpandCollapseWidget::kNoSeparator, false, header);
    auto* checkColumn = new QVBoxLayout(GetCheckPart());
    checkColumn->setContentsMargins(0, 0, 0, 0);
    checkColumn->addWidget(section);
    checkColumn->addStretch();

    auto* fixColumn = new QVBoxLayout(GetFixPart());
    fixColumn->setContentsMargins(0, 0, 0, 0);
    // MakeRow supplies the box and the field; both members are null until then, so the row has to
    // be made before the bindings and connections that use them.
    fixColumn->addLayout(
        SentenceLayoutBuilder<SentenceLead::kCheckBox, GvvUnitSpinBoxWithVariable>::MakeRow(
            kFixSentence, mFixBox, mFixField));
    fixColumn->addStretch();

    AddDoubleSpinBox(mCheckField, kLimitKey, nullptr, kEnableAlways);
    AddCheckBox(colored, kRestrictedKey, nullptr, kEnableAlways);
    // Both labels and the plate field take the colored box as their controlling button, so that
    // the whole row changes state together.
    EnableByButton(minimum, colored, kEnableAlways);
    AddLineEdit(plates, kPlatesKey, colored, kEnableAlways);
    EnableByButton(separations, colored, kEnableAlways);
    AddStateWidget(section, kExpandedKey);
    AddCheckBox(mFixBox, kFixKey, nullptr, kEnableFix);
    // The width is tied to the fix's own check box, while the limit above has no controlling
    // button.
    AddDoubleSpinBox(mFixField, kFixWidthKey, mFixBox, kEnableFix);

    GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(kGpevLineArtLineWeightCheckTip));
    GetFixPart()->setToolTip(GetLocalizedQStringWrapped(kGpevLineArtLineWeightFixTip));

    // Connected after the bindings, so that what they put into the limit field does not overwrite
    // the fix width through this slot. The slot names are strings resolved at run time: renaming
    // the slot means changing them here too, as the compiler does not check them.
    connect(mCheckField, SIGNAL(ValueChanged(double)), this, SLOT(UpdateLineWeigthFixText()));
    connect(mCheckField->GetLineEditWithVariable(), SIGNAL(VariableChanged(const QString&)), this,
            SLOT(UpdateLineWeigthFixText()));
}

GpevLineArtLineWeight::~GpevLineArtLineWeight() = default;

// The fix width follows the limit, as a number or as the same variable; the fix field's own
// binding then writes it into the item.
void GpevLineArtLineWeight::UpdateLineWeigthFixText() {
    // The variable id decides which form is copied. With no variable and a limit of 0.25, the fix
    // field gets 0.25; with a variable, its id is passed on and the number is not read.
    const QString variable = mCheckField->GetLineEditWithVariable()->GetVariableId();
    if (variable.isEmpty())
        mFixField->setValue(mCheckField->value());
    else
        mFixField->GetLineEditWithVariable()->SetVariable(variable);
}
