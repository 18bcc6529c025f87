#include "visitors/fontsimages/GOVFontsImagesVisitors.h"

#include "visitors/library/GOVFamilyCreators.h"

// No visitor of the family has landed yet: the family installs nothing.
void GOVInstallFontsImagesVisitors() {
    GOVInstallFamilyCreators(nullptr, 0);
}

void GOVRemoveFontsImagesVisitors() {
    GOVRemoveFamilyCreators(nullptr, 0);
}
