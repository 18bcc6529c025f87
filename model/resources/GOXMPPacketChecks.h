#pragma once

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "model/resources/GOXMPMetadata.h"

class GADict;
class GAStream;
class GInStream;

// Checks and repairs of XMP packets on their bytes, below the parsed tree. None throws for a
// broken packet; object-layer errors while a stream is read pass through. Packets are parsed
// without network access, entity substitution or DTD loading.

// /Type /Metadata and /Subtype /XML.
bool IsXMLMetadataStream(const GAStream& stream);
// The whole data parses both with the XMP toolkit and as an XML document.
bool IsWellFormedXMPPacket(GInStream& data);
// False without a /Metadata XML metadata stream; otherwise whether its packet is well formed.
bool IsWellFormedMetadata(const GADict& dict);
// Removes a /Metadata XML metadata stream whose packet is not well formed; true when it did.
bool RemoveMalformedMetadata(const GADict& dict);
// Replaces a broken packet of a /Metadata XML metadata stream by its bytes re-encoded as
// UTF-8 when those are well formed, else, when the toolkit cannot read the packet, by an empty
// packet; true when the stream was replaced.
bool RepairMetadata(const GADict& dict);
// Replaces a /Metadata XML metadata stream whose packet is not well formed and that the XMP
// toolkit cannot read at all by an empty packet; a packet the toolkit reads stays as it is.
// True when the stream was replaced.
bool RewriteUnparsableMetadata(const GADict& dict);
// A new stream of the old one's document: a shallow copy of its dictionary without its
// filters, holding the packet as it is.
GAStream MakeMetadataStreamLike(const GAStream& old, const GBuffer& packet);
// Reads the whole data; when it is no XML document, decodes it by its byte-order mark or as the
// first of UTF-8, ASCII, WinAnsi, MacRoman and the system's code page that fits, and answers
// true with the text as UTF-8.
bool ReadPacketAsUTF8(GInStream& data, GBuffer& out);
// The qualified names of the packet's elements in document order; an rdf:Description element
// contributes its attributes' names instead. False when the XML reader met an error.
bool CollectPropertyNames(GInStream& data, GTable<GBuffer>& names);
// The RDF container a top-level property element of an rdf:Description holds, as written.
struct GOXMPPropertyContainer {
    GBuffer mURI;
    GBuffer mName;
    // "Seq", "Bag" or "Alt".
    GBuffer mContainer;
    // Every item of the container carries xml:lang (and there is one at least).
    bool mLanguages = false;
};
// The containers of the packet's top-level properties in document order; false when libxml2
// reported an error (what came before is kept).
bool CollectPropertyContainers(GInStream& data, GTable<GOXMPPropertyContainer>& containers);
// The namespace declarations (URI, prefix) of the packet's rdf:Description elements.
bool CollectDescriptionNamespaces(GInStream& data, GTable<GOXMPNamespacePair>& namespaces);
// The namespace declarations (URI, prefix) of every element of the packet, in document order.
bool CollectNamespaceDeclarations(GInStream& data, GTable<GOXMPNamespacePair>& namespaces);
// Whether the dictionary's /Metadata stream (any stream) names a property of the extended
// deprecated list as an element or as an rdf:Description attribute, by its name as written.
bool UsesDeprecatedXMPProperties(const GADict& dict);
// Properties deprecated by XMP: 22 names, or 35 with the image schemas.
const GTable<GBuffer>& GetDeprecatedXMPProperties(bool withImageSchemas);
