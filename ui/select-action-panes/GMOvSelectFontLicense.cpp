/*
 * Builds a pane with an explanation and one check box per font-licence operation. A table pairs
 * each text with its setting key; a first pass over it creates the boxes and a second one
 * registers a handler for each, so each operation is a separate setting.
 */
#include "ui/select-action-panes/GMOvSelectFontLicense.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QLabel>
#include <QVBoxLayout>

#include <iterator>

namespace {

constexpr int32_t kSelectFontLicenseExplanation = 473336;

// The operations in their order, with their texts.
const struct {
    int32_t text;
    const char* key;
} kSelectFontLicenseBoxes[] = {
    {473339, "Embed"}, {473340, "Subset"}, {473341, "Outline"}, {473342, "PreviewAndPrint"}};

} // namespace

GMOvSelectFontLicense::GMOvSelectFontLicense(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* explanation = new QLabel(GetLocalizedQString(kSelectFontLicenseExplanation), this);
    explanation->setWordWrap(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(explanation);
    // Sized from the table, so a new table row needs no change here.
    GvvCheckBoxWithVariable* boxes[std::size(kSelectFontLicenseBoxes)];
    size_t i = 0;
    for (const auto& box : kSelectFontLicenseBoxes) {
        boxes[i] = new GvvCheckBoxWithVariable(GetLocalizedQString(box.text), this);
        column->addWidget(boxes[i]);
        ++i;
    }
    column->addStretch(1);

    // Starts again at the first box. Both passes follow the table order, so boxes[2] meets the key
    // "Outline", whose text it shows.
    i = 0;
    for (const auto& box : kSelectFontLicenseBoxes)
        AddHandler(new GalvCheckBoxHandler(GBuffer(box.key), boxes[i++]));
}

GMOvSelectFontLicense::~GMOvSelectFontLicense() = default;
