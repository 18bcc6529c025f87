#include "visitors/conformance/FontMetadataRepair.h"

#include "core/containers/GTable.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fonts/management/GFFont.h"
#include "model/elements/GOFontResource.h"
#include "model/resources/GOXMPMetadata.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"

namespace fontmetadatarepair {

const char* const kBasicNamespace = "http://ns.adobe.com/xap/1.0/";
const char* const kRightsNamespace = "http://ns.adobe.com/xap/1.0/rights/";

GString FontTitle(GOFontResource& font) {
    GString name;
    try {
        font.GetFontName(name, true);
    } catch (const GException&) {
        name = GString();
    }
    return name;
}

GString FontCopyright(GOFontResource& font) {
    GString notice;
    try {
        GFFont program;
        // GetNotice runs after GetFontProgram has succeeded in filling the program; a failure of
        // either gives an empty notice.
        if (!font.GetFontProgram(program) || !program.GetNotice(notice))
            notice = GString();
    } catch (const GException&) {
        notice = GString();
    }
    return notice;
}

// On false the state of the metadata depends on the cause: an entry that is no stream leaves it
// untouched, an unreadable stream empties it, and a packet that doesn't parse stays set in it.
bool ReadFontMetadata(const GAObject& entry, GOXMPMetadata& metadata) {
    if (entry.GetType() != GAObjectImp::kStream)
        return false;
    GBuffer packet;
    try {
        GAStream(entry).GetData(packet);
    } catch (const GException&) {
        metadata.SetPacket(GBuffer());
        return false;
    }
    metadata.SetPacket(packet);
    return metadata.IsParsed();
}

bool AddMissingFontProperties(GOXMPMetadata& metadata, const GString& title,
                              const GString& copyright) {
    const GBuffer basic(kBasicNamespace);
    const GBuffer rights(kRightsNamespace);
    metadata.RegisterNamespace(basic, GBuffer("xmp"));
    metadata.RegisterNamespace(rights, GBuffer("xmpRights"));
    struct Property {
        // Refers to the local buffers above, so the array must not outlive them.
        const GBuffer& ns;
        const char* name;
        GString value;
    };
    const Property properties[] = {
        {basic, "Title", title},
        {rights, "Copyright", copyright},
        {rights, "Owner", GString()},
        {rights, "UsageTerms", GString()},
        {rights, "Marked", GString("true")},
    };
    bool added = false;
    for (const Property& property : properties) {
        const GBuffer name(property.name);
        if (metadata.HasProperty(property.ns, name))
            continue;
        metadata.SetText(property.ns, name, property.value);
        added = true;
    }
    return added;
}

void WriteFontMetadata(const GADoc& doc, const GAStream& fontFile, GOXMPMetadata& metadata) {
    GBuffer packet;
    metadata.Serialize(packet);
    GADict dict(doc, GAObjectImp::kCreateDirect);
    dict.Put("Type", GAName(doc, GBuffer("Metadata"), GAObjectImp::kCreateDirect));
    dict.Put("Subtype", GAName(doc, GBuffer("XML"), GAObjectImp::kCreateDirect));
    // The empty list asks for no encoding of the packet.
    const GTable<GAFilter> noFilters;
    const GAStream stream(doc, dict, packet, false, noFilters);
    // Attaches a newly made stream; an earlier metadata stream is not edited in place.
    fontFile.GetDict().Put("Metadata", stream);
}

} // namespace fontmetadatarepair
