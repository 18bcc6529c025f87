#pragma once

#include "visitors/library/GOVVisitorIdTable.h"

#include <cstdint>

// The creators of the visitor families, whose libraries sit above this one: a family installs
// its creators here when the program starts, before the library's first start, and the library
// creates their registrations at their places in the registration lists.
using GOVFamilyCreator = void (*)();

struct GOVFamilyCreatorRow {
    GOVRegistrationList list;
    // The creator's place in its list, as the visitor id table gives it.
    int32_t creator;
    GOVFamilyCreator create;
};

// Rows already installed (same list and place) are replaced. Installing takes effect at the
// library's next first start.
void GOVInstallFamilyCreators(const GOVFamilyCreatorRow* rows, int32_t count);
void GOVRemoveFamilyCreators(const GOVFamilyCreatorRow* rows, int32_t count);
// The installed creator at a place of a list, or null.
GOVFamilyCreator GOVFindFamilyCreator(GOVRegistrationList list, int32_t creator);
