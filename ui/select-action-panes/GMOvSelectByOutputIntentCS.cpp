/*
 * Builds a pane with two pop-ups, one for the kind of output intent and one for the colour space,
 * and ties each to one visitor setting. Tables give the stored values; the constructor numbers
 * their entries from 0 as it fills the maps, so an item's index leads to its value.
 */
#include "ui/select-action-panes/GMOvSelectByOutputIntentCS.h"

#include "core/containers/GDict.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

#include <utility>

namespace {

// The intents looked at, each with its pair: the PDF/X intent rather than the PDF/A one, and
// page-level intents judged.
const struct {
    int32_t text;
    bool pdfx;
    bool pages;
} kSelectByOutputIntentCSTypes[] = {
    {433276, true, false},
    {433277, true, true},
    {433278, false, false},
};
constexpr int32_t kSelectByOutputIntentCSLabel = 433275;
// "CMYK", "RGB", "gray", "unknown" with their output-intent colour codes.
constexpr int32_t kSelectByOutputIntentCSSpaces = 433267;
// The position in this list is the pop-up index, so it must follow the order of the texts: "RGB"
// is at index 1 and stores 5.
constexpr int32_t kSelectByOutputIntentCSCodes[] = {4, 5, 3, 1};

} // namespace

GMOvSelectByOutputIntentCS::GMOvSelectByOutputIntentCS(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* type = new QComboBox(this);
    GDict<int32_t, std::pair<bool, bool>> types;
    int32_t index = 0;
    for (const auto& item : kSelectByOutputIntentCSTypes) {
        type->addItem(QIcon(), GetLocalizedQString(item.text));
        // Both flags go into one value under one key. Choosing the second item stores (true,
        // true), the third (false, false).
        types.Set(index++, std::pair<bool, bool>(item.pdfx, item.pages));
    }
    auto* space = new QComboBox(this);
    space->addItems(GetLocalizedQStringList(kSelectByOutputIntentCSSpaces));
    GDict<int32_t, int32_t> codes;
    // Starts again from 0, since the loop above has left index at 3 and the codes need the second
    // pop-up's own indices.
    index = 0;
    for (int32_t code : kSelectByOutputIntentCSCodes)
        codes.Set(index++, code);

    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(type);
    typeRow->addStretch(1);
    auto* spaceRow = new QHBoxLayout;
    spaceRow->setContentsMargins(0, 0, 0, 0);
    spaceRow->addWidget(new QLabel(GetLocalizedQString(kSelectByOutputIntentCSLabel), this));
    spaceRow->addWidget(space);
    spaceRow->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(typeRow);
    column->addLayout(spaceRow);
    column->addStretch(1);

    AddHandler(
        new GalvPopupHandler<std::pair<bool, bool>>(GBuffer("OutputIntentType"), type, types));
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("OutputIntentCS"), space, codes));
}

GMOvSelectByOutputIntentCS::~GMOvSelectByOutputIntentCS() = default;
