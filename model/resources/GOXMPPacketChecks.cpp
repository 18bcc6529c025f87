/*
 * Judges, repairs and lists the contents of XMP packets, working on raw bytes. The verdict comes
 * from two parsers: the XMP toolkit through GOXMPMetadata and libxml2 through ParsesAsXml, and the
 * repair functions act on the dictionary's /Metadata entry according to it. The collecting
 * functions share WalkElements, which streams the packet through a libxml2 reader and hands
 * element nodes to a visitor. Functions that take a stream read it to its end into a buffer first,
 * so a caller that needs the data again must supply it anew.
 */
#include "model/resources/GOXMPPacketChecks.h"

#include "core/encodings/GEncoding.h"
#include "core/encodings/GPlatformEncoding.h"
#include "core/streams/GInStream.h"
#include "core/streams/GMemoryInStream.h"
#include "model/resources/GOXMPMetadata.h"
#include "model/resources/GOXMPPacketLimits.h"
#include "pdf/native/XmlErrorSilencer.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAShallowCloneStrategy.h"
#include "pdf/objects/GAStream.h"

#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlreader.h>

#include <cstring>
#include <utility>
#include <vector>

namespace {

// Network access stays off; entities are not substituted and no DTD is loaded.
constexpr int kXmlOptions = XML_PARSE_NONET;

void ReadAll(GInStream& data, GBuffer& out) {
    out.SetLength(0);
    data.CopyAllTo(out);
}

// Whether the packet is UTF-32 (by its mark, or by the four bytes of its first "<"), and in
// which byte order; offset is the length of the mark.
bool IsUTF32(const GBuffer& bytes, bool& bigEndian, int32_t& offset) {
    // Four bytes are needed for either test; a shorter packet answers false with bigEndian and
    // offset left as the caller set them.
    if (bytes.Length() < 4)
        return false;
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.Data());
    // The same four bytes are read in both orders. FF FE 00 00 gives le = 0xFEFF, so the packet is
    // little-endian with offset 4; 00 00 00 3C gives be = '<', so it is big-endian without a mark
    // and offset is 0.
    const uint32_t be = uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    const uint32_t le = uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    bigEndian = be == 0xFEFF || be == '<';
    offset = be == 0xFEFF || le == 0xFEFF ? 4 : 0;
    return bigEndian || le == 0xFEFF || le == '<';
}

// UTF-32 after its mark as UTF-8; false at a length that is no multiple of four, a code point
// beyond U+10FFFF or a surrogate.
bool DecodeUTF32(const GBuffer& bytes, int32_t offset, bool bigEndian, GBuffer& utf8) {
    // The mark is left out of the count: 4 mark bytes and 8 data bytes give two code points, while
    // 4 and 6 are refused.
    if ((bytes.Length() - offset) % 4 != 0)
        return false;
    GBuffer utf16;
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.Data());
    for (int32_t i = offset; i + 3 < bytes.Length(); i += 4) {
        const uint32_t c = bigEndian ? uint32_t(p[i]) << 24 | uint32_t(p[i + 1]) << 16 |
                                           uint32_t(p[i + 2]) << 8 | p[i + 3]
                                     : uint32_t(p[i + 3]) << 24 | uint32_t(p[i + 2]) << 16 |
                                           uint32_t(p[i + 1]) << 8 | p[i];
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return false;
        if (c < 0x10000) {
            utf16.AppendUInt16(static_cast<uint16_t>(c));
        } else {
            // Code points above U+FFFF become a surrogate pair. U+1F600 less 0x10000 is 0xF600;
            // its upper bits 0x3D give 0xD83D and its lower ten bits 0x200 give 0xDE00.
            utf16.AppendUInt16(static_cast<uint16_t>(0xD800 + ((c - 0x10000) >> 10)));
            utf16.AppendUInt16(static_cast<uint16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        }
    }
    return GUtf8EncodingGet()->ConvertFrom(utf16, GUnicodeEncodingGet(), utf8) == kEncodingOk;
}

// Answers whether libxml2 builds a document from the bytes. The tree is freed at once, as only the
// verdict is wanted, and the size limits are tested before libxml2 sees any byte.
bool ParsesAsXml(const GBuffer& bytes) {
    // A packet beyond the limits is no packet to parse (libxml2 checks attributes for
    // duplicates one by one).
    if (!GOXMPPacketLimits::IsWithinLimits(bytes))
        return false;
    const XmlErrorSilencer silencer;
    xmlDocPtr doc = xmlReadMemory(bytes.Data() != nullptr ? bytes.Data() : "", bytes.Length(),
                                  nullptr, nullptr, kXmlOptions);
    if (doc == nullptr)
        return false;
    xmlFreeDoc(doc);
    return true;
}

// Both parsers must accept the same bytes. It builds a GOXMPMetadata, so that class's conditions
// hold for callers too: main thread, and the model started. The UTF-8 made from UTF-32 serves the
// check alone and is not handed back.
bool IsWellFormedPacket(const GBuffer& packet) {
    // Neither the toolkit nor libxml2 reads UTF-32: a packet in it is read as its UTF-8.
    bool bigEndian = false;
    int32_t offset = 0;
    GBuffer utf8;
    const bool utf32 = IsUTF32(packet, bigEndian, offset);
    if (utf32 && !DecodeUTF32(packet, offset, bigEndian, utf8))
        return false;
    const GBuffer& bytes = utf32 ? utf8 : packet;
    return GOXMPMetadata(bytes).IsParsed() && ParsesAsXml(bytes);
}

// The /Metadata XML metadata stream of the dictionary, or an empty handle.
GAStream MetadataStream(const GADict& dict) {
    const GAObject metadata = dict.Get("Metadata");
    if (metadata.GetType() != GAObjectImp::kStream)
        return GAStream();
    GAStream stream(metadata);
    return IsXMLMetadataStream(stream) ? stream : GAStream();
}

void ReplaceStream(const GADict& dict, const GAStream& old, const GBuffer& packet) {
    dict.Put("Metadata", MakeMetadataStreamLike(old, packet));
}

// Goes through UTF-16 as the common form: bytes to UTF-16 by the given encoding, then to UTF-8. A
// null encoding counts as one that does not fit, so callers may pass a candidate that is not
// available.
bool DecodeAs(GEncoding* encoding, const GBuffer& bytes, GBuffer& utf8) {
    if (encoding == nullptr)
        return false;
    GBuffer utf16;
    if (encoding->ToUnicode(bytes, GUnicodeEncodingGet(), utf16) != kEncodingOk)
        return false;
    return GUtf8EncodingGet()->ConvertFrom(utf16, GUnicodeEncodingGet(), utf8) == kEncodingOk;
}

// UTF-16 in either order after its mark, as UTF-16 in machine order.
bool DecodeUTF16(const GBuffer& bytes, bool bigEndian, GBuffer& utf8) {
    // The mark takes two bytes, and an odd number of bytes after it would leave half a unit, so it
    // is refused.
    if ((bytes.Length() - 2) % 2 != 0)
        return false;
    GBuffer utf16;
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.Data());
    for (int32_t i = 2; i + 1 < bytes.Length(); i += 2) {
        // With the mark FE FF, the bytes 00 41 make 0x0041; with FF FE, the bytes 41 00 make the
        // same unit.
        const uint16_t unit = bigEndian ? static_cast<uint16_t>(p[i] << 8 | p[i + 1])
                                        : static_cast<uint16_t>(p[i + 1] << 8 | p[i]);
        utf16.AppendUInt16(unit);
    }
    return GUtf8EncodingGet()->ConvertFrom(utf16, GUnicodeEncodingGet(), utf8) == kEncodingOk;
}

// Has three outcomes: true when a mark was found and the rest decoded, false with marked set when
// the bytes after a mark do not decode, and false with marked clear when there is no mark.
// ReadPacketAsUTF8 relies on the difference. The length tests come before each access to p, so an
// empty packet is never dereferenced.
bool DecodeByMark(const GBuffer& bytes, GBuffer& utf8, bool& marked) {
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.Data());
    marked = true;
    if (bytes.Length() >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF)
        return DecodeAs(GUtf8EncodingGet(), GBuffer(bytes.Data() + 3, bytes.Length() - 3), utf8);
    if (bytes.Length() >= 2 && p[0] == 0xFE && p[1] == 0xFF)
        return DecodeUTF16(bytes, true, utf8);
    if (bytes.Length() >= 2 && p[0] == 0xFF && p[1] == 0xFE)
        return DecodeUTF16(bytes, false, utf8);
    marked = false;
    return false;
}

// The generic handler of a listing walk: any complaint makes the walk fail.
void RecordXmlError(void* context, const char*, ...) {
    *static_cast<bool*>(context) = false;
}

void RecordStructuredXmlError(void* context, xmlErrorPtr) {
    *static_cast<bool*>(context) = false;
}

// Runs the visitor on every element node of the packet; false when libxml2 reported an error.
template <class Visit>
bool WalkElements(GInStream& data, Visit visit) {
    GBuffer bytes;
    ReadAll(data, bytes);
    if (!GOXMPPacketLimits::IsWithinLimits(bytes))
        return false;
    // Checks that the libxml2 in use fits the headers and initialises the library before its
    // handlers are touched.
    LIBXML_TEST_VERSION
    bool success = true;
    // The handlers are libxml2's own state, shared with other users of the library, so they are
    // saved here and put back below. They must be restored before returning, because their context
    // points at the local variable success.
    const xmlGenericErrorFunc savedHandler = xmlGenericError;
    void* const savedContext = xmlGenericErrorContext;
    const xmlStructuredErrorFunc savedStructured = xmlStructuredError;
    void* const savedStructuredContext = xmlStructuredErrorContext;
    xmlSetGenericErrorFunc(&success, RecordXmlError);
    // When a structured handler is set, libxml2 reports parser errors to it in place of the
    // generic one. One installed elsewhere would therefore swallow the errors, so both are
    // replaced.
    xmlSetStructuredErrorFunc(&success, RecordStructuredXmlError);
    xmlTextReaderPtr reader = xmlReaderForMemory(bytes.Data() != nullptr ? bytes.Data() : "",
                                                 bytes.Length(), nullptr, nullptr, kXmlOptions);
    if (reader == nullptr) {
        success = false;
    } else {
        int result = 0;
        // The reader answers 1 for a node, 0 at the end and -1 on an error. Nodes before an error
        // have already been visited, so a false result can come with partly filled lists.
        while ((result = xmlTextReaderRead(reader)) == 1) {
            // End tags arrive as another node type, so an element is visited once, at its start.
            if (xmlTextReaderNodeType(reader) == XML_READER_TYPE_ELEMENT)
                visit(reader);
        }
        if (result < 0)
            success = false;
        xmlFreeTextReader(reader);
    }
    xmlSetStructuredErrorFunc(savedStructuredContext, savedStructured);
    xmlSetGenericErrorFunc(savedContext, savedHandler);
    return success;
}

// The reader gives null for a missing value, such as the namespace of an element that has none; it
// becomes an empty buffer, which compares unequal to the RDF namespace.
GBuffer Bytes(const xmlChar* text) {
    return text != nullptr ? GBuffer(reinterpret_cast<const char*>(text)) : GBuffer();
}

// Compares the qualified name as written, prefix included, whereas CollectPropertyContainers
// compares namespace and local name.
bool IsDescription(xmlTextReaderPtr reader) {
    const xmlChar* name = xmlTextReaderConstName(reader);
    return name != nullptr &&
           std::strcmp(reinterpret_cast<const char*>(name), "rdf:Description") == 0;
}

// The names carry their usual prefixes because they are compared with qualified names as written
// in the packet. The long list starts with the whole short one.
GTable<GBuffer> MakeDeprecatedList(bool withImageSchemas) {
    static const char* const kNames[] = {
        "xmp:Author",         "xmp:Authors",
        "xmp:Description",    "xmp:Format",
        "xmp:Keywords",       "xmp:Locale",
        "xmp:Title",          "xmpRights:Copyright",
        "pdf:Author",         "pdf:BaseURL",
        "pdf:CreationDate",   "pdf:Creator",
        "pdf:ModDate",        "pdf:Subject",
        "pdf:Title",          "photoshop:Author",
        "photoshop:Caption",  "photoshop:Copyright",
        "photoshop:Keywords", "photoshop:Marked",
        "photoshop:Title",    "photoshop:WebStatement",
    };
    static const char* const kImageNames[] = {
        "tiff:Artist",
        "tiff:Copyright",
        "tiff:DateTime",
        "exif:DateTimeDigitized",
        "tiff:ImageDescription",
        "tiff:Software",
        "png:Author",
        "png:Copyright",
        "png:CreationTime",
        "png:Description",
        "png:ModificationTime",
        "png:Software",
        "png:Title",
    };
    GTable<GBuffer> names;
    for (const char* name : kNames)
        names.Append(GBuffer(name));
    if (withImageSchemas)
        for (const char* name : kImageNames)
            names.Append(GBuffer(name));
    return names;
}

} // namespace

// Both entries must be names; each type is tested before a GAName is made from the object, so a
// missing or differently typed entry answers false.
bool IsXMLMetadataStream(const GAStream& stream) {
    const GADict dict = stream.GetDict();
    const GAObject type = dict.Get("Type");
    const GAObject subtype = dict.Get("Subtype");
    return type.GetType() == GAObjectImp::kName && GAName(type).EqualsChars("Metadata") &&
           subtype.GetType() == GAObjectImp::kName && GAName(subtype).EqualsChars("XML");
}

bool IsWellFormedXMPPacket(GInStream& data) {
    GBuffer bytes;
    ReadAll(data, bytes);
    return IsWellFormedPacket(bytes);
}

bool IsWellFormedMetadata(const GADict& dict) {
    const GAStream stream = MetadataStream(dict);
    if (!stream.IsValid())
        return false;
    GBuffer bytes;
    stream.GetData(bytes);
    return IsWellFormedPacket(bytes);
}

// False covers two cases: there is no XML metadata stream, or its packet is well formed. The
// dictionary is unchanged in both.
bool RemoveMalformedMetadata(const GADict& dict) {
    const GAStream stream = MetadataStream(dict);
    if (!stream.IsValid())
        return false;
    GBuffer bytes;
    stream.GetData(bytes);
    if (IsWellFormedPacket(bytes))
        return false;
    dict.Remove("Metadata");
    return true;
}

// Tries the mildest remedy first: a well-formed packet stays, then the re-encoded text is
// considered, and an empty packet is the last resort.
bool RepairMetadata(const GADict& dict) {
    const GAStream stream = MetadataStream(dict);
    if (!stream.IsValid())
        return false;
    GBuffer bytes;
    stream.GetData(bytes);
    if (IsWellFormedPacket(bytes))
        return false;
    GBuffer reencoded;
    GMemoryInStream input(bytes);
    const bool changed = ReadPacketAsUTF8(input, reencoded);
    // Parses the original bytes, not the re-encoded ones: this decides whether the toolkit could
    // read the packet as it stood.
    GOXMPMetadata metadata(bytes);
    if (metadata.IsParsed()) {
        // A packet the toolkit reads is never swapped for an empty one; when no re-encoding came
        // out, the stream stays and the answer is false.
        if (!changed)
            return false;
        ReplaceStream(dict, stream, reencoded);
        return true;
    }
    // Re-encoding is tried before the packet is given up for an empty one.
    if (changed && IsWellFormedPacket(reencoded)) {
        ReplaceStream(dict, stream, reencoded);
        return true;
    }
    GBuffer empty;
    // The failed parse left an empty tree, so this yields a valid packet without properties. It
    // runs before the stream is replaced, so an exception from it leaves the old stream in place.
    metadata.Serialize(empty);
    ReplaceStream(dict, stream, empty);
    return true;
}

// Only the toolkit's verdict counts here: libxml2 is not asked, and unlike in RepairMetadata no
// re-encoding is tried, so the content of an unreadable packet is dropped.
bool RewriteUnparsableMetadata(const GADict& dict) {
    const GAStream stream = MetadataStream(dict);
    if (!stream.IsValid())
        return false;
    GBuffer bytes;
    stream.GetData(bytes);
    GOXMPMetadata metadata(bytes);
    if (metadata.IsParsed())
        return false;
    GBuffer empty;
    metadata.Serialize(empty);
    ReplaceStream(dict, stream, empty);
    return true;
}

// Copying the dictionary keeps entries such as /Type and /Subtype, so the new stream still passes
// IsXMLMetadataStream if the old one did. The entries are removed from the new dictionary, and the
// old stream keeps its own. The caller has to put the result where it belongs.
GAStream MakeMetadataStreamLike(const GAStream& old, const GBuffer& packet) {
    const GADoc doc = old.GetDoc();
    const GADict streamDict(doc, GAObjectImp::kCreateDirect);
    GAShallowCloneStrategy shallow;
    streamDict.CopyEntriesFrom(old.GetDict(), shallow);
    // The new data is stored as it is: the old stream's filters no longer describe it.
    streamDict.Remove("Filter");
    streamDict.Remove("DecodeParms");
    const GTable<GAFilter> noFilters;
    return GAStream(doc, streamDict, packet, true, noFilters);
}

// On false, out still holds the data as read, whether it was already XML, beyond the limits or not
// decodable. True means only that the text was decoded; whether it is now well formed is for the
// caller to test.
bool ReadPacketAsUTF8(GInStream& data, GBuffer& out) {
    ReadAll(data, out);
    if (!GOXMPPacketLimits::IsWithinLimits(out) || ParsesAsXml(out))
        return false;
    GBuffer utf8;
    bool marked = false;
    if (DecodeByMark(out, utf8, marked)) {
        out = utf8;
        return true;
    }
    // A mark states the encoding, so bytes that contradict it are not tried with the other
    // candidates.
    if (marked)
        return false;
    // The first encoding that accepts the bytes wins, so the order matters. UTF-8 comes first
    // because it rejects most text in other encodings: a lone byte E9 between ASCII letters is no
    // UTF-8 and falls to a later candidate.
    GEncoding* const candidates[] = {GUtf8EncodingGet(), GAsciiEncodingGet(), GWinAnsiEncodingGet(),
                                     GMacRomanEncodingGet(), GetSystemAnsiEncoding()};
    for (GEncoding* encoding : candidates) {
        // Clears what a failed candidate may have written before the next one is tried.
        utf8.SetLength(0);
        if (DecodeAs(encoding, out, utf8)) {
            out = utf8;
            return true;
        }
    }
    return false;
}

bool CollectPropertyNames(GInStream& data, GTable<GBuffer>& names) {
    return WalkElements(data, [&names](xmlTextReaderPtr reader) {
        if (!IsDescription(reader)) {
            names.Append(Bytes(xmlTextReaderConstName(reader)));
            return;
        }
        // The reader counts namespace declarations as attributes, so names such as xmlns:pdf enter
        // the list beside pdf:Title.
        while (xmlTextReaderMoveToNextAttribute(reader) == 1)
            names.Append(Bytes(xmlTextReaderConstName(reader)));
        // Returns from the last attribute to its element, so the walk goes on from the node it
        // handed out.
        xmlTextReaderMoveToElement(reader);
    });
}

// Tracks its place by depth alone, since end tags are not visited. With rdf:Description at depth
// 2, a property is at 3, its Seq, Bag or Alt at 4 and the rdf:li items at 5. The table must be
// empty on entry, because an index into it is also used for items, which starts empty.
bool CollectPropertyContainers(GInStream& data, GTable<GOXMPPropertyContainer>& containers) {
    static const char* const kRDF = "http://www.w3.org/1999/02/22-rdf-syntax-ns#";
    // Depths of the rdf:Description and the property the walk is inside, and the index of the
    // container whose items are being counted; -1 means none.
    int description = -1;
    int property = -1;
    int32_t open = -1;
    GBuffer uri;
    GBuffer name;
    // Per container: its items, and those with xml:lang.
    std::vector<std::pair<int, int>> items;
    const bool success = WalkElements(data, [&](xmlTextReaderPtr reader) {
        const int depth = xmlTextReaderDepth(reader);
        const GBuffer ns = Bytes(xmlTextReaderConstNamespaceUri(reader));
        const GBuffer local = Bytes(xmlTextReaderConstLocalName(reader));
        // An element no deeper than the current rdf:Description lies outside it. This test comes
        // first, so that the property and container are dropped along with it, and a following
        // rdf:Description is recognised in the same visit.
        if (depth <= description)
            description = -1;
        if (description < 0 || depth <= property) {
            property = -1;
            open = -1;
        }
        if (description < 0) {
            if (ns == GBuffer(kRDF) && local == GBuffer("Description"))
                description = depth;
            return;
        }
        // Remembers the property's names until a container turns up one level below; a property
        // with plain text adds no entry.
        if (depth == description + 1) {
            property = depth;
            uri = ns;
            name = local;
            return;
        }
        if (property < 0)
            return;
        if (depth == property + 1) {
            // A further child of the property ends the previous container, so later items are not
            // counted for it.
            open = -1;
            if (ns == GBuffer(kRDF) &&
                (local == GBuffer("Seq") || local == GBuffer("Bag") || local == GBuffer("Alt"))) {
                GOXMPPropertyContainer entry;
                entry.mURI = uri;
                entry.mName = name;
                entry.mContainer = local;
                open = containers.GetCount();
                containers.Append(entry);
                items.emplace_back(0, 0);
            }
            return;
        }
        if (open >= 0 && depth == property + 2 && ns == GBuffer(kRDF) && local == GBuffer("li")) {
            // The reader returns an allocated copy that belongs to the caller, hence the xmlFree
            // below; it is null when the item has no xml:lang.
            xmlChar* lang = xmlTextReaderGetAttributeNs(
                reader, reinterpret_cast<const xmlChar*>("lang"), XML_XML_NAMESPACE);
            ++items[size_t(open)].first;
            items[size_t(open)].second += lang != nullptr ? 1 : 0;
            xmlFree(lang);
        }
    });
    // Runs after a failed walk too, so the containers kept have their flag. Three items with three
    // languages give true; three with two, or no items, give false.
    for (int32_t i = 0; i < containers.GetCount(); ++i)
        containers[i].mLanguages =
            items[size_t(i)].first > 0 && items[size_t(i)].first == items[size_t(i)].second;
    return success;
}

namespace {

// The prefixed namespace declarations of the reader's element.
void AppendDeclarations(xmlTextReaderPtr reader, GTable<GOXMPNamespacePair>& namespaces) {
    while (xmlTextReaderMoveToNextAttribute(reader) == 1) {
        const xmlChar* prefix = xmlTextReaderConstPrefix(reader);
        // For xmlns:dc the reader gives the prefix "xmlns" and the local name "dc", which is the
        // declared prefix. A default declaration has no prefix and is passed over, as are ordinary
        // attributes.
        if (prefix == nullptr || std::strcmp(reinterpret_cast<const char*>(prefix), "xmlns") != 0)
            continue;
        const GBuffer value = Bytes(xmlTextReaderConstValue(reader));
        if (!value.IsEmpty())
            namespaces.Append(
                GOXMPNamespacePair{value, Bytes(xmlTextReaderConstLocalName(reader))});
    }
    xmlTextReaderMoveToElement(reader);
}

} // namespace

bool CollectDescriptionNamespaces(GInStream& data, GTable<GOXMPNamespacePair>& namespaces) {
    return WalkElements(data, [&namespaces](xmlTextReaderPtr reader) {
        if (IsDescription(reader))
            AppendDeclarations(reader, namespaces);
    });
}

bool CollectNamespaceDeclarations(GInStream& data, GTable<GOXMPNamespacePair>& namespaces) {
    return WalkElements(
        data, [&namespaces](xmlTextReaderPtr reader) { AppendDeclarations(reader, namespaces); });
}

bool UsesDeprecatedXMPProperties(const GADict& dict) {
    const GAObject metadata = dict.Get("Metadata");
    if (metadata.GetType() != GAObjectImp::kStream)
        return false;
    GBuffer bytes;
    GAStream(metadata).GetData(bytes);
    GMemoryInStream data(bytes);
    GTable<GBuffer> names;
    // The result is not used: names gathered before an XML error are still compared, and a packet
    // beyond the limits yields none and so answers false.
    CollectPropertyNames(data, names);
    const GTable<GBuffer>& deprecated = GetDeprecatedXMPProperties(true);
    for (int32_t i = 0; i < names.GetCount(); ++i)
        for (int32_t j = 0; j < deprecated.GetCount(); ++j)
            if (names[i] == deprecated[j])
                return true;
    return false;
}

// Both lists are built on the first call and live until the program ends, so callers may keep the
// reference.
const GTable<GBuffer>& GetDeprecatedXMPProperties(bool withImageSchemas) {
    static const GTable<GBuffer> kShort = MakeDeprecatedList(false);
    static const GTable<GBuffer> kLong = MakeDeprecatedList(true);
    return withImageSchemas ? kLong : kShort;
}
