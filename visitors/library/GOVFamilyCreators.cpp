#include "visitors/library/GOVFamilyCreators.h"

#include <map>
#include <utility>

namespace {

using Key = std::pair<int32_t, int32_t>;

// Main thread only, as the library's start.
std::map<Key, GOVFamilyCreator>& Installed() {
    static std::map<Key, GOVFamilyCreator> installed;
    return installed;
}

Key KeyOf(GOVRegistrationList list, int32_t creator) {
    return {static_cast<int32_t>(list), creator};
}

} // namespace

void GOVInstallFamilyCreators(const GOVFamilyCreatorRow* rows, int32_t count) {
    for (int32_t i = 0; i < count; ++i)
        Installed()[KeyOf(rows[i].list, rows[i].creator)] = rows[i].create;
}

void GOVRemoveFamilyCreators(const GOVFamilyCreatorRow* rows, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        auto found = Installed().find(KeyOf(rows[i].list, rows[i].creator));
        if (found != Installed().end() && found->second == rows[i].create)
            Installed().erase(found);
    }
}

GOVFamilyCreator GOVFindFamilyCreator(GOVRegistrationList list, int32_t creator) {
    auto found = Installed().find(KeyOf(list, creator));
    return found == Installed().end() ? nullptr : found->second;
}
