/*
 * Describes one font by a document's font resource, a font file or a bare name, together with an
 * embedding kind, and turns it into a new font resource, a font program or display texts. A
 * resource takes precedence: MakeFontResource clones it and ReadFontProgram reads from it, and the
 * file is considered only without one. HasUsableFontFile decides whether the file may serve, and
 * GotFontOpenFile opens it for both. The display texts draw on the type queries, of which those
 * about the resource answer 0 or false when there is none.
 */
#include "visitors/framework/GotFont.h"

#include "core/files/GPathName.h"
#include "core/localization/GStringTable.h"
#include "core/streams/GException.h"
#include "fonts/formats/GFFontImp.h"
#include "fonts/formats/GFFontLoader.h"
#include "fonts/management/GFException.h"
#include "fonts/management/GFFileInfo.h"
#include "fonts/management/GFFileInfoCached.h"
#include "fonts/management/GFFont.h"
#include "fonts/management/GFFontPermissions.h"
#include "fonts/management/GFKinds.h"
#include "model/GOCloneStrategyDeepRes.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOType0FontResource.h"

GotFont::GotFont() : mKind(kDontEmbed) {}

// A null file, or one that lists no names, leaves mName empty, so MakeFontResource then has no
// name to fall back on.
GotFont::GotFont(GFFileInfo* fontFile, int32_t kind) : mKind(kind), mFontFile(fontFile) {
    if (fontFile && fontFile->GetNames().GetCount() > 0)
        mName = fontFile->GetNames()[0];
}

GotFont::GotFont(const GString& name, int32_t kind, GOFontResource* resource, GFFileInfo* fontFile)
    : mName(name), mKind(kind), mResource(resource), mFontFile(fontFile) {}

GotFont::GotFont(const GotFont& other) = default;

GotFont& GotFont::operator=(const GotFont& other) = default;

GotFont::~GotFont() = default;

namespace {

// The texts the font lists show, read once: a later change of language keeps them.
enum : int32_t {
    kGotFontTextUnknown = 11030030,
    kGotFontTextType1 = 11030031,
    kGotFontTextType3 = 11030032,
    kGotFontTextComposite = 11030033,
    kGotFontTextMultipleMaster = 11030034,
    kGotFontTextTrueType = 11030035,
    kGotFontTextCompositeT1 = 11030036,
    kGotFontTextCompositeTT = 11030037,
    kGotFontTextPostScript = 11030038,
    kGotFontTextOpenType = 11030039,
};

// The table must keep the order of the enum, whose ids are consecutive, because the index is the
// distance from the first id: 11030035 gives 5, the TrueType text. The index is not checked, so id
// must be one of the ten constants.
const GString& GotFontTypeText(int32_t id) {
    static const GString kTexts[] = {
        GetLocalizedString(kGotFontTextUnknown),        GetLocalizedString(kGotFontTextType1),
        GetLocalizedString(kGotFontTextType3),          GetLocalizedString(kGotFontTextComposite),
        GetLocalizedString(kGotFontTextMultipleMaster), GetLocalizedString(kGotFontTextTrueType),
        GetLocalizedString(kGotFontTextCompositeT1),    GetLocalizedString(kGotFontTextCompositeTT),
        GetLocalizedString(kGotFontTextPostScript),     GetLocalizedString(kGotFontTextOpenType),
    };
    return kTexts[id - kGotFontTextUnknown];
}

} // namespace

bool GotFont::HasUsableFontFile() const {
    const GFFileInfo* file = mFontFile.Get();
    if (!file)
        return false;
    const GName& type = file->GetType();
    if (type == GFKinds::FontTrueType() || type == GFKinds::FontCFF() ||
        type == GFKinds::FontOTFCFF())
        return true;
    // A CID-keyed Type 1 file is refused; MakeFontResource then goes on to the name, and
    // ReadFontProgram answers false.
    return type == GFKinds::FontType1() && !file->IsCIDFont();
}

namespace {

// The program of a usable font file: through the font file manager for its own records (which
// also finds a Type 1 font's metrics), else straight from the file.
void GotFontOpenFile(GFFileInfo* file, GFFont& out) {
    // Null for a file info of any other class, which is then opened directly, as it is when there
    // is no object factory.
    auto* record = dynamic_cast<GFFileInfoCached*>(file);
    GOObjectFactory* factory = GOObjectFactory::Instance();
    if (record && factory) {
        try {
            factory->OpenFontFile(record, out);
            return;
        } catch (const GFException&) {
            // A record the managers do not hold: opened from its file below.
        }
    }
    // A negative collection index means the first face: -1 opens face 0, while 2 opens face 2.
    const int32_t face = file->GetCollectionIndex() < 0 ? 0 : file->GetCollectionIndex();
    const GSharedObject<GFFontImp> imp = GFGetFontLoader().OpenFontFromFile(file->GetPath(), face);
    if (imp.IsNull())
        throw GFException(700000);
    out = GFFont(imp.Get());
}

} // namespace

GOFontResource* GotFont::MakeFontResource(GODocument& document, const GString& text) const {
    // Use kinds of the object factory: 1 refers to an installed font, 2 embeds the program.
    constexpr int32_t kReferTo = 1;
    constexpr int32_t kEmbedProgram = 2;
    // This branch uses neither text nor mKind: the clone follows the existing resource. The cast
    // answers null if the clone is not a font resource.
    if (GOFontResource* existing = mResource.Get()) {
        GOCloneStrategyDeepRes strategy(document.GetPDFDoc(), false);
        return dynamic_cast<GOFontResource*>(strategy.CloneResource(existing));
    }
    GOObjectFactory* factory = GOObjectFactory::Instance();
    // Callers must expect null: here, and at the end when there is neither a usable file nor a
    // name.
    if (!factory)
        return nullptr;
    if (HasUsableFontFile()) {
        GFFont program;
        GotFontOpenFile(mFontFile.Get(), program);
        const bool embed = mKind == kEmbed || mKind == kEmbedSubset;
        return factory->CreateFontResourceForProgram(program, document.GetPDFDoc(),
                                                     embed ? kEmbedProgram : kReferTo, text,
                                                     nullptr, 0, 0);
    }
    // Reached without a file or with one of a refused type; the factory then has only the name to
    // go by.
    if (!mName.IsEmpty())
        return factory->CreateFontResourceForName(mName, document.GetPDFDoc(),
                                                  mKind == kEmbed ? kEmbedProgram : kReferTo, text,
                                                  nullptr, 0, 0);
    return nullptr;
}

void GotFont::GetStatusText(GString& out) const {
    // Stays in place for a kind outside the three cases; it is the same text id as
    // kGotFontTextUnknown.
    int32_t word = 11030030;
    switch (mKind) {
    case kDontEmbed:
        word = 11030052;
        break;
    case kEmbed:
        word = 11030050;
        break;
    case kEmbedSubset:
        word = 11030051;
        break;
    default:
        break;
    }
    out = GetLocalizedString(word);
    int32_t abbreviation = 0;
    // Tested before the font type, which can have an abbreviation of its own: a composite font
    // with CIDFont subtype 2 counts as type 5 and would get 11030043, but as OpenType it gets
    // 11030044.
    if (IsOpenType()) {
        abbreviation = 11030044;
    } else {
        switch (GetFontType()) {
        case 1:
            abbreviation = 11030040;
            break;
        case 2:
            abbreviation = 11030041;
            break;
        case 4:
            abbreviation = 11030042;
            break;
        case 5:
            abbreviation = 11030043;
            break;
        default:
            break;
        }
    }
    // Types without an abbreviation, such as 0 for no resource or 3 for an unresolved composite,
    // show the status word alone, without empty parentheses.
    if (abbreviation != 0) {
        out += GString(" (");
        out += GetLocalizedString(abbreviation);
        out += GString(")");
    }
}

void GotFont::GetTypeText(GString& out) const {
    int32_t id = 0;
    switch (GetResourceType()) {
    case 1:
        id = kGotFontTextType1;
        break;
    case 2:
        id = kGotFontTextType3;
        break;
    case 4:
        id = kGotFontTextMultipleMaster;
        break;
    case 5:
        id = kGotFontTextTrueType;
        break;
    case 3: {
        // GetFontType looks through the composite to its descendant; when that cannot be told it
        // answers 3, which ends at the general composite text.
        const int32_t descendant = GetFontType();
        id = descendant == 1   ? kGotFontTextCompositeT1
             : descendant == 5 ? kGotFontTextCompositeTT
                               : kGotFontTextComposite;
        break;
    }
    // Also the path without a resource, where GetResourceType answers 0: the type of the font file
    // decides instead.
    default: {
        const GName type = GetFileType();
        id = type == GFKinds::FontOTFCFF()     ? kGotFontTextOpenType
             : type == GFKinds::FontTrueType() ? kGotFontTextTrueType
             : type == GFKinds::FontType1()    ? kGotFontTextPostScript
                                               : kGotFontTextUnknown;
        break;
    }
    }
    out = GotFontTypeText(id);
}

int32_t GotFont::GetResourceType() const {
    const GOFontResource* resource = mResource.Get();
    return resource ? resource->GetFontType() : 0;
}

// Unlike GetResourceType, this resolves a composite font (3) to the type of its descendant:
// CIDFont subtype 1 becomes 1 and subtype 2 becomes 5, the codes GetTypeText also uses for plain
// Type 1 and TrueType.
int32_t GotFont::GetFontType() const {
    GOFontResource* resource = mResource.Get();
    if (!resource)
        return 0;
    const int32_t type = resource->GetFontType();
    if (type != 3)
        return type;
    auto* composite = dynamic_cast<GOType0FontResource*>(resource);
    if (!composite)
        return 3;
    try {
        switch (composite->GetCIDFontSubtype()) {
        case 1:
            return 1;
        case 2:
            return 5;
        default:
            return 3;
        }
    } catch (const GException&) {
        // A descendant that cannot be read leaves the font a plain composite, so building a
        // display text does not fail over it.
        return 3;
    }
}

bool GotFont::IsOpenType() const {
    GOFontResource* resource = mResource.Get();
    if (!resource)
        return false;
    try {
        return resource->IsOpenType();
    } catch (const GException&) {
        // A resource that cannot be examined counts as not OpenType, and GetStatusText goes on to
        // the font type.
        return false;
    }
}

GName GotFont::GetFileType() const {
    return mFontFile.Get() ? mFontFile.Get()->GetType() : GName();
}

bool GotFont::CanEmbed() const {
    const GFFileInfo* file = mFontFile.Get();
    if (!file)
        return false;
    // A file that carries no embedding rights counts as embeddable; only rights that are present
    // are tested, against embedding for print.
    return !file->HasEmbeddingRights() ||
           IsFontUseAllowed(file->GetEmbeddingRights(), kFontUseEmbedPrint);
}

bool GotFont::ReadFontProgram(GFFont& out) const {
    // Cleared first, so a program the caller held before is not mistaken for the result when the
    // answer is false.
    out = GFFont();
    try {
        // The resource's answer is final: when it yields no program, the font file is not tried.
        if (GOFontResource* resource = mResource.Get())
            return resource->GetFontProgram(out) && !out.IsEmpty();
        if (!HasUsableFontFile())
            return false;
        GotFontOpenFile(mFontFile.Get(), out);
        return !out.IsEmpty();
    } catch (const GFException&) {
        // A failed read may have left something in out, so it is emptied again. Only GFException
        // becomes false; other exceptions reach the caller.
        out = GFFont();
        return false;
    }
}

// Without a file the caller's path is overwritten with an empty one, not left as it was.
void GotFont::GetFontFilePath(GPathName& out) const {
    out = mFontFile.Get() ? mFontFile.Get()->GetPath() : GPathName();
}
