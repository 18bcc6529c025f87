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
    GOVFamilyCreator create;
};

// Each creator by the id it registers; its list and place are the id table's.
const Creator kCreators[] = {
    {GOVChangeLineWidth::kVisitorID, CreateChangeLineWidth},
    {GOVCheckLineWidth::kVisitorID, CreateCheckLineWidth},
    {GOVSelectLineWidth::kVisitorID, CreateSelectLineWidth},
};

std::vector<GOVFamilyCreatorRow> Rows() {
    std::vector<GOVFamilyCreatorRow> rows;
    for (const Creator& creator : kCreators) {
        const GOVVisitorIdRow* row = GOVFindVisitorIdRow(creator.id);
        if (row)
            rows.push_back({row->list, row->creator, creator.create});
    }
    return rows;
}

} // namespace

void GOVInstallOutputVisitors() {
    const std::vector<GOVFamilyCreatorRow> rows = Rows();
    GOVInstallFamilyCreators(rows.data(), static_cast<int32_t>(rows.size()));
}

void GOVRemoveOutputVisitors() {
    const std::vector<GOVFamilyCreatorRow> rows = Rows();
    GOVRemoveFamilyCreators(rows.data(), static_cast<int32_t>(rows.size()));
}
