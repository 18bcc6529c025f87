#include "visitors/structure/GOVAnnotationFlagKeys.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "visitors/framework/GOVisitorBase.h"

namespace {
namespace annotationflagkeys {

struct FlagKey {
    const char* key;
    int32_t bit;
};

const FlagKey kFlagKeys[] = {
    {"Invisible", 0x1},      {"Hidden", 0x2},           {"Print", 0x4},     {"NoZoom", 0x8},
    {"NoRotate", 0x10},      {"NoView", 0x20},          {"ReadOnly", 0x40}, {"Locked", 0x80},
    {"ToggleNoView", 0x100}, {"LockedContents", 0x200},
};
const char* const kRequiredKey = "Required";

GSharedObject<GValueImp> BoolValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

} // namespace annotationflagkeys
} // namespace

void GOVAnnotationFlagKeys::Publish(GOVisitorBase& visitor, int32_t mask, bool required,
                                    bool declare) {
    using namespace annotationflagkeys;
    for (const FlagKey& flag : kFlagKeys) {
        const GBuffer key(flag.key);
        if (declare)
            visitor.DeclareSetting(key, BoolValue((mask & flag.bit) != 0));
        else
            visitor.SetSetting(key, BoolValue((mask & flag.bit) != 0));
    }
    if (declare)
        visitor.DeclareSetting(GBuffer(kRequiredKey), BoolValue(required));
    else
        visitor.SetSetting(GBuffer(kRequiredKey), BoolValue(required));
}

void GOVAnnotationFlagKeys::Load(const GOVisitorBase& visitor, int32_t& mask, bool& required) {
    using namespace annotationflagkeys;
    for (const FlagKey& flag : kFlagKeys) {
        if (const bool* on = GetValueAs<bool>(visitor.GetSetting(GBuffer(flag.key)).Get()))
            mask = *on ? mask | flag.bit : mask & ~flag.bit;
    }
    if (const bool* on = GetValueAs<bool>(visitor.GetSetting(GBuffer(kRequiredKey)).Get()))
        required = *on;
}

int32_t GOVAnnotationFlagKeys::VersionFor(int32_t mask) {
    return (mask & kLockedContents) != 0 ? 2 : 1;
}
