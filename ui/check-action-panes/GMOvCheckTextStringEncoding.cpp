/*
 * Shows one labelled popup with three encoding forms and stores the choice under "StringEncoding".
 * The items hold no data, so a map from item index to encoding value links the two.
 */
#include "ui/check-action-panes/GMOvCheckTextStringEncoding.h"

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "pdf/objects/GAStringEncodingValue.h"
#include "ui/GQUIStringConversion.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/fix-action-panes/GMOvSingleFieldRow.h"
#include "ui/paneframework/GalvValueMaps.h"

#include <QComboBox>
#include <QIcon>
#include <QVariant>

namespace {

constexpr int32_t kCheckEncodingText = 5300840;
// Item i stands for the encoding i: the PDF 1.7 form, the PDF 2.0 form, the document version's
// form.
constexpr int32_t kCheckEncodingTexts[] = {5300051, 5300052, 5300053};

} // namespace

GMOvCheckTextStringEncoding::GMOvCheckTextStringEncoding(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent) {
    auto* encoding = new QComboBox(this);
    for (int32_t id : kCheckEncodingTexts)
        encoding->addItem(QIcon(), GetLocalizedQString(id), QVariant());
    BuildSingleFieldRow(this, kCheckEncodingText, encoding);
    GDict<int32_t, GADocParams::StringEncoding> encodings;
    // The map covers 3 entries starting at value 0, so index 2 gives encoding 2. The count must
    // match the length of kCheckEncodingTexts: a fourth text would need a fourth entry here.
    AddHandler(new GalvPopupHandler<GADocParams::StringEncoding>(
        GBuffer("StringEncoding"), encoding, MakeIndexValueMap(encodings, 3, 0)));
}

GMOvCheckTextStringEncoding::~GMOvCheckTextStringEncoding() = default;
