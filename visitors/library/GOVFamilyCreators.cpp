/*
 * Keeps one table of creators for the whole program, sorted by list and then by place with one
 * entry for each pair, so that a list can be read out in order without sorting.
 */
#include "visitors/library/GOVFamilyCreators.h"

#include "core/containers/GTable.h"

#include <stdexcept>

namespace {

// Built on first use, so it exists for whichever caller comes first, even during static
// initialisation.
GTable<GOVFamilyCreator>& Installed() {
    static GTable<GOVFamilyCreator> installed;
    return installed;
}

bool SamePlace(const GOVFamilyCreator& a, const GOVFamilyCreator& b) {
    return a.list == b.list && a.creator == b.creator;
}

bool Before(const GOVFamilyCreator& a, const GOVFamilyCreator& b) {
    if (a.list != b.list)
        return int32_t(a.list) < int32_t(b.list);
    return a.creator < b.creator;
}

} // namespace

void GOVInstallFamilyCreators(const GOVFamilyCreator* creators, int32_t count) {
    GTable<GOVFamilyCreator>& installed = Installed();
    for (int32_t i = 0; i < count; ++i) {
        const GOVFamilyCreator& entry = creators[i];
        if (!entry.create || entry.list == GOVRegistrationList::kKit ||
            entry.list == GOVRegistrationList::kEdit || entry.creator < 0)
            throw std::invalid_argument("family creator without a function or a library list");
        // With places 3 and 9 of a list installed, place 5 stops at 9 and goes in before it; a
        // second 9 stops there too and overwrites.
        int32_t at = 0;
        while (at < installed.GetCount() && Before(installed[at], entry))
            ++at;
        if (at < installed.GetCount() && SamePlace(installed[at], entry))
            installed[at] = entry;
        else
            installed.InsertAt(at, entry);
    }
}

void GOVRemoveFamilyCreators(const GOVFamilyCreator* creators, int32_t count) {
    GTable<GOVFamilyCreator>& installed = Installed();
    // Backwards, so that a removal does not shift entries still to be looked at.
    for (int32_t i = 0; i < count; ++i)
        for (int32_t at = installed.GetCount() - 1; at >= 0; --at)
            if (SamePlace(installed[at], creators[i]))
                installed.RemoveAt(at);
}

void GOVGetFamilyCreators(GOVRegistrationList list, GTable<GOVFamilyCreator>& out) {
    out.RemoveAll();
    const GTable<GOVFamilyCreator>& installed = Installed();
    for (int32_t i = 0; i < installed.GetCount(); ++i)
        if (installed[i].list == list)
            out.Append(installed[i]);
}
