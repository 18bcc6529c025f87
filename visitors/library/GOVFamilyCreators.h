#pragma once

#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVVisitorIdTable.h"

#include <cstdint>

// The visitor families are libraries above this one; each installs the creators of its classes
// here before the library's first start, which then creates them in their lists at their
// places (the creator column of the visitor id table), between the library's own.
struct GOVFamilyCreator {
    GOVRegistrationList list;
    int32_t creator;
    GOVisitorRegistration::Function create;
};

// A creator already installed at the same list and place is replaced. Lists of the kit and the
// edit visitors take none: they start before any family could install.
void GOVInstallFamilyCreators(const GOVFamilyCreator* creators, int32_t count);
// Removes the ones installed at these places; the prototypes of a running library stay until its
// last end.
void GOVRemoveFamilyCreators(const GOVFamilyCreator* creators, int32_t count);
// Every installed creator of the list, in the order of its places.
void GOVGetFamilyCreators(GOVRegistrationList list, GTable<GOVFamilyCreator>& out);
