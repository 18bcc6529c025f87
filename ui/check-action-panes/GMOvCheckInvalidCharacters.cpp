/*
 * Shows one check box per font technology and ties each to its own visitor setting. A single table
 * supplies both the text and the setting key, and the constructor goes through it twice: first to
 * create and lay out the boxes, then to register their handlers.
 */
#include "ui/check-action-panes/GMOvCheckInvalidCharacters.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kCheckInvalidCharactersHeading = 473511;

// The font technologies in their order, with their texts.
const struct {
    // Text and key of a box stand in one row, so reordering rows moves a box without changing the
    // setting it edits.
    int32_t text;
    const char* key;
} kCheckInvalidCharactersBoxes[] = {{473512, "CheckType1"},
                                    {473513, "CheckCompositeType1"},
                                    {473514, "CheckTrueType"},
                                    {473515, "CheckCompositeTrueType"}};

} // namespace

GMOvCheckInvalidCharacters::GMOvCheckInvalidCharacters(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(kCheckInvalidCharactersHeading), this));
    // Holds one pointer per table row for the second pass, so its length has to change together
    // with the table.
    GvvCheckBoxWithVariable* boxes[4];
    int32_t i = 0;
    for (const auto& box : kCheckInvalidCharactersBoxes) {
        boxes[i] = new GvvCheckBoxWithVariable(GetLocalizedQString(box.text), this);
        column->addWidget(boxes[i]);
        ++i;
    }
    column->addStretch(1);

    // Starts again from 0 so that box i meets the key of row i, as in the first pass.
    i = 0;
    for (const auto& box : kCheckInvalidCharactersBoxes)
        AddHandler(new GalvCheckBoxHandler(GBuffer(box.key), boxes[i++]));
}

GMOvCheckInvalidCharacters::~GMOvCheckInvalidCharacters() = default;
