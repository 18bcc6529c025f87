/*
 * Assigns one whole set of colour-management choices over the other, so both then agree but remain
 * separately editable.
 */
#include "actiontool/GmtCMMDataActionList.h"

GmtCMMDataActionList::GmtCMMDataActionList(bool allObjectsSame)
    : GotColorManagementDatabase(allObjectsSame), mGeneral(true), mImages(true) {}

GmtCMMDataActionList::~GmtCMMDataActionList() = default;

void GmtCMMDataActionList::CopyGeneralToImages() {
    mImages = mGeneral;
}

void GmtCMMDataActionList::CopyImagesToGeneral() {
    mGeneral = mImages;
}
