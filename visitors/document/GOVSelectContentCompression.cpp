/*
 * Picks the pages that have at least one content stream without Flate compression. A page's
 * contents may be one stream or an array of streams, and both forms go through the same helper.
 */
#include "visitors/document/GOVSelectContentCompression.h"

#include "core/containers/GTable.h"
#include "core/text/GName.h"
#include "model/GOPage.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"

namespace {

bool ContentStreamLacksFlate(const GAObject& object) {
    // Anything but a stream answers false, so a stray array entry does not get the page selected.
    if (object.GetType() != GAObjectImp::kStream)
        return false;
    GTable<GAFilter> filters;
    GAStream(object).GetFilters(filters);
    // One Flate filter anywhere in the chain is enough: ASCII85 followed by Flate gives false,
    // while LZW alone or no filter at all gives true.
    for (int32_t i = 0; i < filters.GetCount(); ++i)
        if (filters[i].IsValid() && filters[i].GetFilterType() == GAFilterImp::kFlate)
            return false;
    return true;
}

} // namespace

GOVSelectContentCompression::GOVSelectContentCompression() {
    SetID(kVisitorID);
    SetSubID(0);
    SetFlags(2);
}

GOVSelectContentCompression::GOVSelectContentCompression(const GOVSelectContentCompression& other) =
    default;

GOVSelectContentCompression::~GOVSelectContentCompression() = default;

GOVisitorBase* GOVSelectContentCompression::Clone() const {
    return new GOVSelectContentCompression(*this);
}

void GOVSelectContentCompression::WriteSettings(const GOTaggedRecord&) const {}

bool GOVSelectContentCompression::ReadSettings(const GOTaggedRecord&) {
    return true;
}

bool GOVSelectContentCompression::SelectPage(GOPage* page) {
    static const GName kContents("Contents");
    const GAObject contents = page->GetPageDict().Get(kContents);
    if (contents.GetType() == GAObjectImp::kStream)
        return ContentStreamLacksFlate(contents);
    // A page without contents ends here and is not selected.
    if (contents.GetType() != GAObjectImp::kArray)
        return false;
    const GAArray parts(contents);
    for (int32_t i = 0; i < parts.GetCount(); ++i)
        if (ContentStreamLacksFlate(parts.Get(i)))
            return true;
    return false;
}
