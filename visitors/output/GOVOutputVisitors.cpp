#include "visitors/output/GOVOutputVisitors.h"

#include "visitors/library/GOVFamilyCreators.h"
#include "visitors/library/GOVVisitorIdTable.h"
#include "visitors/output/GOVChangeLineWidth.h"
#include "visitors/output/GOVCheckLineWidth.h"
#include "visitors/output/GOVSelectLineWidth.h"

#include <cstdint>
#include <vector>

namespace {

struct Creator {
    int32_t id;
    GOVisitorRegistration::Function create;
};

void RegisterChangeLineWidth(GOVisitorRegistration&) {
    CreateChangeLineWidth();
}

void RegisterCheckLineWidth(GOVisitorRegistration&) {
    CreateCheckLineWidth();
}

void RegisterSelectLineWidth(GOVisitorRegistration&) {
    CreateSelectLineWidth();
}

// Each creator by the id it registers; its list and place are the id table's.
const Creator kCreators[] = {
    {GOVChangeLineWidth::kVisitorID, RegisterChangeLineWidth},
    {GOVCheckLineWidth::kVisitorID, RegisterCheckLineWidth},
    {GOVSelectLineWidth::kVisitorID, RegisterSelectLineWidth},
};

std::vector<GOVFamilyCreator> Rows() {
    std::vector<GOVFamilyCreator> rows;
    for (const Creator& creator : kCreators) {
        const GOVVisitorIdRow* row = GOVFindVisitorIdRow(creator.id);
        if (row)
            rows.push_back({row->list, row->creator, creator.create});
    }
    return rows;
}

} // namespace

void GOVInstallOutputVisitors() {
    const std::vector<GOVFamilyCreator> rows = Rows();
    GOVInstallFamilyCreators(rows.data(), static_cast<int32_t>(rows.size()));
}

void GOVRemoveOutputVisitors() {
    const std::vector<GOVFamilyCreator> rows = Rows();
    GOVRemoveFamilyCreators(rows.data(), static_cast<int32_t>(rows.size()));
}
