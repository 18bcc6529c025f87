#include "visitors/colour/GOVColourVisitors.h"

#include "visitors/library/GOVFamilyCreators.h"

// No visitor of the family has landed yet: the family installs nothing.
void GOVInstallColourVisitors() {
    GOVInstallFamilyCreators(nullptr, 0);
}

void GOVRemoveColourVisitors() {
    GOVRemoveFamilyCreators(nullptr, 0);
}
