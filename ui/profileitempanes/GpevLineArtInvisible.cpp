#include "ui/profileitempanes/GpevLineArtInvisible.h"

#include "ui/GQUIStringConversion.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kCheckText = 202528;
constexpr int32_t kFixText = 202562;
constexpr int32_t kCheckTip = 203685;
constexpr int32_t kFixTip = 203694;

} // namespace

GpevLineArtInvisible::GpevLineArtInvisible(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent) {
    auto* checkColumn = new QVBoxLayout(GetCheckPart());
    checkColumn->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(GetLocalizedQString(kCheckText));
    label->setWordWrap(true);
    checkColumn->addWidget(label);
    checkColumn->addStretch();
    GetCheckPart()->setContentsMargins(15, 0, 0, 0);

    auto* fix = new GvvCheckBoxWithVariable(GetLocalizedQString(kFixText));
    auto* fixColumn = new QVBoxLayout(GetFixPart());
    fixColumn->setContentsMargins(0, 0, 0, 0);
    fixColumn->addWidget(fix);
    fixColumn->addStretch();

    AddCheckBox(fix, kFixKey, nullptr, kEnableFix);
    GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(kCheckTip));
    GetFixPart()->setToolTip(GetLocalizedQStringWrapped(kFixTip));
}

GpevLineArtInvisible::~GpevLineArtInvisible() = default;
