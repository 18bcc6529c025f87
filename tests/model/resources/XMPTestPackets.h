#pragma once

// Packets and helpers shared by the XMP metadata tests: the packets are written out here by
// hand, and the independent tools (exiftool, xmllint) read what the tests write.

#include "tests/core/files/ScratchFolder.h"
#include "tests/pdf/native/ShellCommand.h"

#include <fstream>
#include <string>

namespace xmptest {

constexpr const char* kDC = "http://purl.org/dc/elements/1.1/";
constexpr const char* kXMP = "http://ns.adobe.com/xap/1.0/";
constexpr const char* kPDF = "http://ns.adobe.com/pdf/1.3/";

// dc:title in two languages, a dc:creator sequence of three, a dc:subject bag of two, an empty
// bag, a simple dc:format and a date with its zone.
constexpr const char* kRichPacket =
    "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
    "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
    " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
    "  <rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\"\n"
    "    xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\"\n"
    "    xmp:CreateDate=\"2021-06-15T08:30:00-04:00\" pdf:Producer=\"Hand \xC3\xA9\">\n"
    "   <dc:format>application/pdf</dc:format>\n"
    "   <dc:title><rdf:Alt>\n"
    "     <rdf:li xml:lang=\"x-default\">Annual report</rdf:li>\n"
    "     <rdf:li xml:lang=\"de\">Jahresbericht</rdf:li>\n"
    "   </rdf:Alt></dc:title>\n"
    "   <dc:creator><rdf:Seq>\n"
    "     <rdf:li>Ann</rdf:li><rdf:li>Bob</rdf:li><rdf:li>Cy</rdf:li>\n"
    "   </rdf:Seq></dc:creator>\n"
    "   <dc:subject><rdf:Bag><rdf:li>print</rdf:li><rdf:li>proof</rdf:li></rdf:Bag></dc:subject>\n"
    "   <dc:type><rdf:Bag/></dc:type>\n"
    "  </rdf:Description>\n"
    " </rdf:RDF>\n"
    "</x:xmpmeta>\n"
    "<?xpacket end=\"w\"?>";

// A format text in Latin-1: libxml2 refuses the byte 0xE9 as UTF-8, the toolkit reads it as
// Latin-1.
constexpr const char* kLatin1Packet =
    "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">"
    "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
    "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">"
    "<dc:format>caf\xE9</dc:format>"
    "</rdf:Description></rdf:RDF></x:xmpmeta>";

constexpr const char* kBrokenPacket =
    "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
    "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description>";

inline std::string WriteFile(const scratch::ScratchFolder& folder, const std::string& name,
                             const std::string& bytes) {
    const std::string path = folder.Path() + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// exiftool's value of one tag ("-s3": the value alone, lists joined by ", ").
inline std::string Exiftool(const std::string& file, const std::string& tag) {
    std::string output;
    shellcommand::RunCommand("exiftool -s3 -" + tag + " '" + file + "' 2>/dev/null", &output);
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r'))
        output.pop_back();
    return output;
}

} // namespace xmptest
