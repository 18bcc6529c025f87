#include "visitors/conformance/GOVRequirementTypes.h"

#include "core/containers/GTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorBase.h"

namespace {
namespace requirementtypes {

bool Holds(const GTable<int32_t>& codes, int32_t code) {
    for (int32_t i = 0; i < codes.GetCount(); ++i)
        if (codes[i] == code)
            return true;
    return false;
}

} // namespace requirementtypes
} // namespace

void GOVRequirementTypes::RequirementTypeName(int32_t code, GBuffer& name) {
    name = GBuffer();
    GODocument::GetRequirementName(code, name);
}

void GOVRequirementTypes::Publish(GOVisitorBase& visitor, const GTable<int32_t>& codes,
                                  bool declare) {
    for (int32_t code = kFirstCode; code <= kLastCode; ++code) {
        GBuffer name;
        RequirementTypeName(code, name);
        const GSharedObject<GValueImp> value(
            new GConcreteValueImp<bool>(requirementtypes::Holds(codes, code)));
        if (declare)
            visitor.DeclareSetting(name, value);
        else
            visitor.SetSetting(name, value);
    }
}

void GOVRequirementTypes::Load(const GOVisitorBase& visitor, GTable<int32_t>& codes) {
    codes.RemoveAll();
    for (int32_t code = kFirstCode; code <= kLastCode; ++code) {
        GBuffer name;
        RequirementTypeName(code, name);
        const bool* on = GetValueAs<bool>(visitor.GetSetting(name).Get());
        if (on && *on)
            codes.Append(code);
    }
}

void GOVRequirementTypes::Read(const GOTaggedRecord& record, int32_t tag, GTable<int32_t>& codes) {
    GTable<int32_t> stored;
    if (!record.ReadLongTable(tag, stored))
        return;
    codes.RemoveAll();
    for (int32_t i = 0; i < stored.GetCount(); ++i)
        if (!requirementtypes::Holds(codes, stored[i]))
            codes.Append(stored[i]);
}
