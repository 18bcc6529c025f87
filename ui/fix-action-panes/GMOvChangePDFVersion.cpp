/*
 * Offers the PDF versions in one labelled popup and ties the choice to the "MajorMinor" setting,
 * with a dictionary from item position to version code.
 */
#include "ui/fix-action-panes/GMOvChangePDFVersion.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/fix-action-panes/GMOvSingleFieldRow.h"

#include <QComboBox>

namespace {

constexpr int32_t kChangePDFVersionLabel = 492896;
// "PDF 1.2" to "PDF 2.0".
constexpr int32_t kChangePDFVersionItems = 492897;
// Major version times 100 plus minor version, in item order: 2.0 follows 1.7.
const int32_t kChangePDFVersionCodes[] = {102, 103, 104, 105, 106, 107, 200};

} // namespace

GMOvChangePDFVersion::GMOvChangePDFVersion(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* version = new QComboBox(this);
    version->setObjectName(QStringLiteral("MajorMinor"));
    version->addItems(GetLocalizedQStringList(kChangePDFVersionItems));
    BuildSingleFieldRow(this, kChangePDFVersionLabel, version);

    // Position 5 gives 107 but position 6 gives 200, so the code cannot be computed from the
    // position, and the array must follow the order of the texts.
    GDict<int32_t, int32_t> codes;
    int32_t index = 0;
    for (int32_t code : kChangePDFVersionCodes)
        codes.Set(index++, code);
    AddHandler(new GalvPopupHandler<int32_t>(GBuffer("MajorMinor"), version, codes));
}

GMOvChangePDFVersion::~GMOvChangePDFVersion() = default;
