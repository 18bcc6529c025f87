/*
 * A checked handle over a collection: a wrong kind throws on construction, assignment and use, and
 * the work per face is left to GFFontCollectionImp.
 */
#include "fonts/management/GFFontCollection.h"

#include "fonts/management/GFException.h"
#include "fonts/management/GFFontCollectionImp.h"
#include "fonts/management/GFKinds.h"

GFFontCollection::GFFontCollection(const GFParsedStream& other) : GFParsedStream(other) {
    // While the base constructor runs, a virtual call would not reach this class's Assign, so the
    // kind needs its own check here.
    CheckOwnKind(GFKinds::FontCollection(), GFException::kNotCollection);
}

GFFontCollection::GFFontCollection(const GPathName& path) : GFParsedStream(path) {
    CheckOwnKind(GFKinds::FontCollection(), GFException::kNotCollection);
}

void GFFontCollection::Assign(const GFParsedStream& other) {
    // A refused stream throws here, before it could replace the collection already held.
    CheckKind(other, GFKinds::FontCollection(), GFException::kNotCollection);
    GFParsedStream::Assign(other);
}

GFFontCollectionImp* GFFontCollection::GetImp() const {
    return static_cast<GFFontCollectionImp*>(
        GetCheckedImp(GFKinds::FontCollection(), GFException::kNotCollection));
}

int32_t GFFontCollection::GetFontCount() const {
    return GetImp()->GetFontCount();
}

GFFont& GFFontCollection::GetFont(GFFont& out, int32_t face) const {
    out = GetImp()->GetFont(face);
    return out;
}
