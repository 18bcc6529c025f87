#pragma once

// Font dictionaries built in a document for the font-resource tests.

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"

#include <initializer_list>

namespace fontresourcetest {

inline GAName Name(const GADoc& doc, const char* value) {
    return GAName(doc, GBuffer(value), GAObjectImp::kCreateDirect);
}

inline GANumber Number(const GADoc& doc, double value) {
    return GANumber(doc, value, GAObjectImp::kCreateDirect);
}

inline GAArray Numbers(const GADoc& doc, std::initializer_list<double> values) {
    const GAArray array(doc, GAObjectImp::kCreateDirect);
    for (double value : values)
        array.Append(Number(doc, value));
    return array;
}

inline GAStream Stream(const GADoc& doc, const GBuffer& data) {
    const GADict dict(doc, GAObjectImp::kCreateDirect);
    return GAStream(doc, dict, data, false, GTable<GAFilter>());
}

// << /Type /Font /Subtype /Type0 /BaseFont name /Encoding /Identity-H
//    /DescendantFonts [<< /Subtype cidSubtype /BaseFont name /FontDescriptor
//    << /FontName name >> >>] >>
struct Type0Font {
    Type0Font(const GADoc& doc, const char* name, const char* cidSubtype)
        : font(doc, GAObjectImp::kCreateIndirect), descendant(doc, GAObjectImp::kCreateIndirect),
          descriptor(doc, GAObjectImp::kCreateIndirect) {
        font.Put("Type", Name(doc, "Font"));
        font.Put("Subtype", Name(doc, "Type0"));
        font.Put("BaseFont", Name(doc, name));
        font.Put("Encoding", Name(doc, "Identity-H"));
        const GAArray descendants(doc, GAObjectImp::kCreateDirect);
        descendants.Append(descendant);
        font.Put("DescendantFonts", descendants);
        descendant.Put("Type", Name(doc, "Font"));
        descendant.Put("Subtype", Name(doc, cidSubtype));
        descendant.Put("BaseFont", Name(doc, name));
        descendant.Put("FontDescriptor", descriptor);
        descriptor.Put("Type", Name(doc, "FontDescriptor"));
        descriptor.Put("FontName", Name(doc, name));
    }
    GADict font;
    GADict descendant;
    GADict descriptor;
};

} // namespace fontresourcetest
