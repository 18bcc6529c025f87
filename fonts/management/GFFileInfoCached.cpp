#include "fonts/management/GFFileInfoCached.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/settings/GDictionaryText.h"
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
#include "fonts/management/GFParsedStreamFactory.h"
#include "fonts/management/GFParsedStreamImp.h"

namespace {

using InfoRef = GSharedObject<GFFileInfoCached>;

constexpr int32_t kBlockKeys = 5;

bool gCMapIdentitiesOnly = true;

GString Ascii(const GBuffer& bytes) {
    return GString(bytes, GAsciiEncodingGet(), true);
}

GString NameKey(int32_t index) {
    GString key("Name");
    key += GString(static_cast<int>(index));
    return key;
}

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

// The name (as GFCMap::GetName gives it) and the writing mode of a CMap read without mappings.
void TakeCMapFacts(const GFCMapReader::Identity& cmap, GFFileInfoCached& info) {
    const GBuffer ascii = cmap.name.Encode(GAsciiEncodingGet());
    info.GetNames().Append(GString(ascii, GAsciiEncodingGet(), true));
    info.SetWritingMode(cmap.writingMode);
}

} // namespace

GFFileInfoCached::GFFileInfoCached()
    : mPresent(false), mDateState(kDateNotStale), mSource(nullptr) {}

GFFileInfoCached::~GFFileInfoCached() = default;

void GFFileInfoCached::WriteTo(GDict<GString, GString>& block) const {
    block.Set(GString("File"), GetPath().GetPathString());
    const GTable<GString>& names = GetNames();
    for (int32_t i = 0; i < names.GetCount(); ++i)
        block.Set(NameKey(i), names[i]);
    block.Set(GString("Type"), Ascii(GetType().Text()));
    if (IsCIDFont())
        block.Set(GString("CIDFont"), GString("true"));
    if (GetCollectionIndex() >= 0)
        block.Set(GString("CollectionIndex"), GString(static_cast<int>(GetCollectionIndex())));
    if (GetGlyphCount() > 0)
        block.Set(GString("GlyphCount"), GString(static_cast<int>(GetGlyphCount())));
    if (GetWritingMode() == 1)
        block.Set(GString("WritingMode"), GString("Vertical"));
    GBuffer date;
    GetModificationDate().ToPDFString(date);
    block.Set(GString("ModDate"), Ascii(date));
    if (HasEmbeddingRights()) {
        block.Set(GString("FSTypeLicense"),
                  GString(static_cast<unsigned>(static_cast<uint32_t>(GetEmbeddingRights()))));
    }
}

void GFFileInfoCached::ReadFrom(const GDict<GString, GString>& block) {
    GFFileInfo::operator=(GFFileInfo());
    mPresent = false;
    mDateState = kDateNotStale;
    mSource = nullptr;

    if (const GString* path = block.Find(GString("File")))
        SetPath(GPathName(*path));
    for (int32_t i = 0;; ++i) {
        const GString* name = block.Find(NameKey(i));
        if (!name)
            break;
        GetNames().Append(*name);
    }
    if (const GString* type = block.Find(GString("Type"))) {
        GBuffer bytes;
        type->EncodeInto(bytes, GAsciiEncodingGet());
        GName kind;
        kind.Assign(bytes);
        SetType(kind);
    }
    if (block.Find(GString("CIDFont")))
        SetCIDFont(true);
    if (const GString* index = block.Find(GString("CollectionIndex")))
        SetCollectionIndex(index->ToInt());
    if (const GString* count = block.Find(GString("GlyphCount")))
        SetGlyphCount(count->ToInt());
    if (block.Find(GString("WritingMode")))
        SetWritingMode(1);
    if (const GString* date = block.Find(GString("ModDate"))) {
        GBuffer bytes;
        date->EncodeInto(bytes, GAsciiEncodingGet());
        GDate read(true);
        // A malformed date leaves the current time, as a missing one does.
        read.FromPDFString(bytes);
        SetModificationDate(read);
    }
    if (const GString* bits = block.Find(GString("FSTypeLicense"))) {
        // Written unsigned; the low 32 bits are the bits whatever the sign of the text.
        SetEmbeddingRights(static_cast<int32_t>(static_cast<uint32_t>(bits->ToInt64())));
    }
}

bool ReadFontInfoBlock(GBin2TextStream& reader, GSharedObject<GFFileInfoCached>& out) {
    GDict<GString, GString> block(kBlockKeys);
    if (!ReadDictionaryText(block, reader))
        return false;
    InfoRef info(new GFFileInfoCached());
    info->ReadFrom(block);
    out = info;
    return true;
}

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

void GFFileInfoCached::SetCMapIdentitiesOnly(bool on) {
    gCMapIdentitiesOnly = on;
}

void GFFileInfoCached::CreateInfos(const GPathName& path, GTable<InfoRef>& out,
                                   GFFileIterator* source) {
    if (!source && !path.IsFileNoThrow())
        return;
    try {
        GDate date;
        path.GetModificationDate(date);
        GFCMapReader::Identity identity;
        const GFParsedStream stream(
            gCMapIdentitiesOnly
                ? GFParsedStreamFactory::CreateFromPathUnlessCMap(path, identity).Get()
                : GFParsedStreamFactory::CreateFromPath(path).Get());
        if (stream.IsEmpty()) {
            InfoRef info = NewRecord(path, date, source);
            info->SetType(identity.kind);
            out.Append(info);
            TakeCMapFacts(identity, *info);
            return;
        }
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
