#include "visitors/document/GOVOwnColorManagementLevel.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "visitors/framework/GOVisitorBase.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <cstdint>
#include <memory>

namespace {
namespace owncolormanagementlevel {

const int32_t kPushLevelID = 4804;
const int32_t kPopLevelID = 4805;
const int32_t kChangeColorManagementID = 2095;
// The colour settings' mode "off".
const int32_t kModeOff = 2;
// The mode of the objects' role, then the images' role.
const char* const kModeKeys[] = {"CMMMode", "CMMMode_Images"};

void AppendMade(std::unique_ptr<GOVisitorBase> made, GTable<GOVisitorBase*>& runList) {
    if (made)
        made->ExpandInto(runList);
}

} // namespace owncolormanagementlevel
} // namespace

void GOVAppendOwnColorManagementLevel(GTable<GOVisitorBase*>& runList) {
    using namespace owncolormanagementlevel;
    std::unique_ptr<GOVisitorBase> push(CreateVisitor(kPushLevelID));
    std::unique_ptr<GOVisitorBase> change(CreateVisitor(kChangeColorManagementID));
    if (!push || !change)
        return;
    for (const char* key : kModeKeys) {
        const GSharedObject<GValueImp> set = change->SetSetting(
            GBuffer(key), GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(kModeOff)));
        // A settings change that does not take the mode would leave colour management on.
        if (set.IsNull())
            throw GException(GException::kGeneral);
    }
    change->LoadSettings();
    AppendMade(std::move(push), runList);
    AppendMade(std::move(change), runList);
}

void GOVAppendEndOfOwnColorManagementLevel(GTable<GOVisitorBase*>& runList) {
    using namespace owncolormanagementlevel;
    // Only where the level was pushed.
    if (GetRegisteredVisitorKind(kPushLevelID) < 0 ||
        GetRegisteredVisitorKind(kChangeColorManagementID) < 0)
        return;
    AppendMade(std::unique_ptr<GOVisitorBase>(CreateVisitor(kPopLevelID)), runList);
}
