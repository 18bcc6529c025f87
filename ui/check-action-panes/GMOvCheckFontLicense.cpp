/*
 * Builds a pane with a wrapped explanation above a column of check boxes, one for each entry of a
 * table that pairs a text with a setting key. The table is walked twice, first to create and lay
 * out the boxes, then to tie each box to its key through a handler. Both walks count from zero, so
 * a box and its key share a position.
 */
#include "ui/check-action-panes/GMOvCheckFontLicense.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kCheckFontLicenseExplanation = 473338;

// The operations in their order, with their texts.
const struct {
    int32_t text;
    const char* key;
} kCheckFontLicenseBoxes[] = {
    {473339, "Embed"}, {473340, "Subset"}, {473341, "Outline"}, {473342, "PreviewAndPrint"}};

} // namespace

GMOvCheckFontLicense::GMOvCheckFontLicense(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* explanation = new QLabel(GetLocalizedQString(kCheckFontLicenseExplanation), this);
    explanation->setWordWrap(true);
    explanation->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    explanation->setAlignment(Qt::AlignTop);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(explanation);
    // The size must match the number of table entries, because both loops index this array without
    // checking a bound.
    GvvCheckBoxWithVariable* boxes[4];
    int32_t i = 0;
    for (const auto& box : kCheckFontLicenseBoxes) {
        boxes[i] = new GvvCheckBoxWithVariable(GetLocalizedQString(box.text), this);
        column->addWidget(boxes[i]);
        ++i;
    }
    column->addStretch(1);

    i = 0;
    for (const auto& box : kCheckFontLicenseBoxes)
        AddHandler(new GalvCheckBoxHandler(GBuffer(box.key), boxes[i++]));
}

GMOvCheckFontLicense::~GMOvCheckFontLicense() = default;
