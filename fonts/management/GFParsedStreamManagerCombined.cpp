/*
 * Open and Find ask mFirst and pass the same arguments to mSecond only after a false. An exception
 * from the first manager is not caught, so the second is then not asked. The inherited font and
 * CMap lookups run through this Find, so a CMap and the one it uses may come from different
 * managers.
 */
#include "fonts/management/GFParsedStreamManagerCombined.h"

GFParsedStreamManagerCombined::GFParsedStreamManagerCombined(
    const GSmartPtr<GFParsedStreamManager>& first, const GSmartPtr<GFParsedStreamManager>& second)
    : mFirst(first), mSecond(second) {}

GFParsedStreamManagerCombined::~GFParsedStreamManagerCombined() = default;

bool GFParsedStreamManagerCombined::Open(GFFileInfoCached* record, GFParsedStream& out) {
    if (mFirst->Open(record, out))
        return true;
    return mSecond->Open(record, out);
}

bool GFParsedStreamManagerCombined::Find(const GBuffer& name, const GName& type,
                                         GFParsedStream& out, int32_t cidAllowed) {
    if (mFirst->Find(name, type, out, cidAllowed))
        return true;
    return mSecond->Find(name, type, out, cidAllowed);
}

GName GFParsedStreamManagerCombined::GetClassKey() const {
    return GName("GFParsedStreamManagerCombined");
}
