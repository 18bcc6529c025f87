#include "visitors/fontsimages/GOVFontsImagesVisitors.h"

#include "visitors/fontsimages/GOVCheckFontType.h"
#include "visitors/fontsimages/GOVSelectFontType.h"
#include "visitors/library/GOVFamilyCreators.h"

#include <cstdint>

namespace {

// The places are the creator column of the visitor id table.
const GOVFamilyCreator kCreators[] = {
    {GOVRegistrationList::kCheck, 35, CreateCheckFontType},
    {GOVRegistrationList::kSelect, 7, CreateSelectFontType},
};

} // namespace

void GOVInstallFontsImagesVisitors() {
    GOVInstallFamilyCreators(kCreators, int32_t(sizeof kCreators / sizeof kCreators[0]));
}

void GOVRemoveFontsImagesVisitors() {
    GOVRemoveFamilyCreators(kCreators, int32_t(sizeof kCreators / sizeof kCreators[0]));
}
