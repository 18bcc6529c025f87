#include "visitors/marks/GOVMarksVisitors.h"

#include "visitors/library/GOVFamilyCreators.h"
#include "visitors/marks/GOVAddColorBar.h"
#include "visitors/marks/GOVAddRegistrationMarks.h"
#include "visitors/marks/GOVAddSeparationNames.h"

#include <cstdint>
#include <vector>

namespace {

// The places are the creator column of the visitor id table.
const std::vector<GOVFamilyCreator>& Creators() {
    static const std::vector<GOVFamilyCreator> creators = {
        {GOVRegistrationList::kChange, 146, CreateAddRegistrationMarks},
        {GOVRegistrationList::kChange, 168, CreateAddColorBar},
        {GOVRegistrationList::kChange, 170, CreateAddSeparationNames},
    };
    return creators;
}

} // namespace

void GOVInstallMarksVisitors() {
    GOVInstallFamilyCreators(Creators().data(), int32_t(Creators().size()));
}

void GOVRemoveMarksVisitors() {
    GOVRemoveFamilyCreators(Creators().data(), int32_t(Creators().size()));
}
