#pragma once

// The XMP metadata of embedded font programs: a title and the rights properties, read from and
// written to the "Metadata" stream of a font program stream.

class GADoc;
class GAObject;
class GAStream;
class GBuffer;
class GOFontResource;
class GOXMPMetadata;
class GString;

namespace fontmetadatarepair {

extern const char* const kBasicNamespace;
extern const char* const kRightsNamespace;

// The font's name without a subset tag; empty when the font has none.
GString FontTitle(GOFontResource& font);
// The copyright notice of the font's program; empty when there is none.
GString FontCopyright(GOFontResource& font);
// Parses a "Metadata" entry into metadata; an entry that is no stream, or data that does not
// parse, leaves an empty tree. Answers whether the entry was a stream that parsed.
bool ReadFontMetadata(const GAObject& entry, GOXMPMetadata& metadata);
// Adds xmp:Title, xmpRights:Copyright, xmpRights:Owner, xmpRights:UsageTerms and
// xmpRights:Marked ("true") where they are absent; answers whether any was added.
bool AddMissingFontProperties(GOXMPMetadata& metadata, const GString& title,
                              const GString& copyright);
// Writes the metadata into a new unfiltered /Metadata /XML stream of the document and sets it
// as the font program stream's "Metadata".
void WriteFontMetadata(const GADoc& doc, const GAStream& fontFile, GOXMPMetadata& metadata);

} // namespace fontmetadatarepair
