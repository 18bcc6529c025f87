#include "visitors/ink/GOVInkVisitors.h"

#include "visitors/library/GOVFamilyCreators.h"

// No visitor of the family has landed yet: the family installs nothing.
void GOVInstallInkVisitors() {
    GOVInstallFamilyCreators(nullptr, 0);
}

void GOVRemoveInkVisitors() {
    GOVRemoveFamilyCreators(nullptr, 0);
}
