#include "fonts/management/GFFileInfoCached.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "fonts/management/GFCMap.h"
#include "fonts/management/GFFont.h"
#include "fonts/management/GFFontCFF.h"
#include "fonts/management/GFFontCollection.h"
#include "fonts/management/GFFontMMType1.h"
#include "fonts/management/GFFontType1.h"
#include "fonts/management/GFKinds.h"
#include "fonts/management/GFParsedStream.h"
#include "fonts/management/GFParsedStreamImp.h"

namespace {

using InfoRef = GSharedObject<GFFileInfoCached>;

InfoRef NewRecord(const GPathName& path, const GDate& date, GFFileIterator* source) {
    InfoRef info(new GFFileInfoCached());
    info->SetPath(path);
    info->SetModificationDate(date);
    info->SetPresent(true);
    info->SetSource(source);
    return info;
}

bool IsCIDKeyed(const GFParsedStream& stream) {
    const GFParsedStreamImp* imp = stream.GetParsedStreamImp();
    if (imp && imp->IsKindOf(GFKinds::FontCFF()))
        return GFFontCFF(stream).IsCIDKeyed();
    if (imp && imp->IsKindOf(GFKinds::FontType1()))
        return GFFontType1(stream).IsCIDKeyed();
    return false;
}

void TakeFontFacts(const GFFont& font, GFFileInfoCached& info) {
    int32_t bits = 0;
    if (font.GetFSType(bits))
        info.SetEmbeddingRights(bits);
    info.SetCIDFont(IsCIDKeyed(font));
    info.SetGlyphCount(font.GetGlyphCount());
    font.GetNames(info.GetNames());
}

} // namespace

GFFileInfoCached::GFFileInfoCached()
    : mPresent(false), mDateState(kDateNotStale), mSource(nullptr) {}

GFFileInfoCached::~GFFileInfoCached() = default;

bool GFFileInfoCached::IsStale() {
    if (mDateState == kDateNotStale && !GetPath().IsEmpty() && mPresent) {
        try {
            GDate current;
            GetPath().GetModificationDate(current);
            if (GetModificationDate().Compare(current) < 0)
                mDateState = kDateStale;
        } catch (const GException&) {
            mDateState = kDateStale;
        }
    }
    return mDateState == kDateStale;
}

void GFFileInfoCached::CreateInfos(const GPathName& path, GTable<InfoRef>& out,
                                   GFFileIterator* source) {
    if (!source && !path.IsFileNoThrow())
        return;
    try {
        GDate date;
        path.GetModificationDate(date);
        const GFParsedStream stream(path);
        const GName kind = stream.GetKind();
        if (kind == GFKinds::FontCollection()) {
            const GFFontCollection collection(stream);
            const int32_t count = collection.GetFontCount();
            for (int32_t i = 0; i < count; ++i) {
                GFFont member;
                collection.GetFont(member, i);
                InfoRef info = NewRecord(path, date, source);
                info->SetCollectionIndex(i);
                info->SetType(member.GetKind());
                TakeFontFacts(member, *info);
                out.Append(info);
            }
            return;
        }
        InfoRef info = NewRecord(path, date, source);
        info->SetType(kind);
        out.Append(info);
        const GFParsedStreamImp* imp = stream.GetParsedStreamImp();
        if (imp && imp->IsKindOf(GFKinds::Font())) {
            TakeFontFacts(GFFont(stream), *info);
        } else if (imp && imp->IsKindOf(GFKinds::FontMMType1())) {
            GBuffer name;
            GFFontMMType1(stream).GetPostScriptName(name);
            if (!name.IsEmpty())
                info->GetNames().Append(GString(name, GAsciiEncodingGet(), true));
        } else if (imp && imp->IsKindOf(GFKinds::CMap())) {
            const GFCMap cmap(stream);
            GBuffer name;
            cmap.GetName(name);
            info->GetNames().Append(GString(name, GAsciiEncodingGet(), true));
            info->SetWritingMode(cmap.GetWritingMode());
        }
    } catch (const GException&) {
        // A file that cannot be examined is simply not offered.
    }
}
