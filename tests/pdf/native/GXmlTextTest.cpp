/*
 * Checks how text and names from a libxml2 tree become GString, and that XmlErrorSilencer mutes
 * the library only while it lives. The conversion tests parse a small document and compare the
 * result for its root as UTF-8. The silencer test records errors around nested silencers while
 * parsing malformed text.
 */
#include "pdf/native/GXmlText.h"

#include "core/encodings/GEncoding.h"
#include "pdf/native/XmlErrorSilencer.h"

#include <gtest/gtest.h>

#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <cstdarg>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Nodes belong to the document, so node pointers are valid only while the XmlDoc lives.
struct DocDeleter {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using XmlDoc = std::unique_ptr<xmlDoc, DocDeleter>;

// Entities are substituted by the tree functions, not by the parser: no entity loading, no DTD
// loading, no huge mode.
XmlDoc XmlTextParse(const std::string& text) {
    return XmlDoc(xmlReadMemory(text.data(), static_cast<int>(text.size()), "test.xml", nullptr,
                                XML_PARSE_NONET));
}

std::string Utf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

TEST(GXmlTextTest, NodeTextsWithAndWithoutTrimming) {
    struct Case {
        const char* mName;
        const char* mXml;
        const char* mRaw;
        const char* mTrimmed;
    };
    // Trimming drops line breaks without putting a space in their place and strips outer spaces,
    // but keeps inner ones. The parser turns a literal CR LF into LF, so a CR must be written as
    // &#13; to reach the tree. Text inside child elements is left out, hence "ac".
    const Case cases[] = {
        {"two wrapped lines", "<v>  first line\n   second line  </v>",
         "  first line\n   second line  ", "first line   second line"},
        {"carriage returns too", "<v>\r\n a&#13;\nb \r\n</v>", "\n a\r\nb \n", "ab"},
        {"entity references", "<v> Fish &amp; Chips &lt;3 </v>", " Fish & Chips <3 ",
         "Fish & Chips <3"},
        {"non-ASCII",
         "<v>Gr\xC3\xBC\xC3\x9F"
         "e \xE2\x82\xAC</v>",
         "Gr\xC3\xBC\xC3\x9F"
         "e \xE2\x82\xAC",
         "Gr\xC3\xBC\xC3\x9F"
         "e \xE2\x82\xAC"},
        {"nested elements", "<v>a<b>b</b>c</v>", "ac", "ac"},
        {"empty", "<v/>", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        XmlDoc doc = XmlTextParse(c.mXml);
        ASSERT_TRUE(doc);
        const xmlNode* root = xmlDocGetRootElement(doc.get());
        EXPECT_EQ(c.mRaw, Utf8(GetXmlNodeText(root, false)));
        EXPECT_EQ(c.mTrimmed, Utf8(GetXmlNodeText(root, true)));
    }
}

TEST(GXmlTextTest, NamesAndMissingValues) {
    // Split because the hex escape would otherwise take the e as a digit.
    XmlDoc doc = XmlTextParse("<Stra\xC3\x9F"
                              "e/>");
    ASSERT_TRUE(doc);
    EXPECT_EQ("Stra\xC3\x9F"
              "e",
              Utf8(GStringFromXmlName(xmlDocGetRootElement(doc.get()))));
    EXPECT_TRUE(GStringFromXmlName(nullptr).IsEmpty());
    EXPECT_TRUE(GStringFromXmlText(nullptr).IsEmpty());
    EXPECT_TRUE(GetXmlNodeText(nullptr, true).IsEmpty());
    EXPECT_EQ("a\xE2\x82\xAC", Utf8(GStringFromXmlText(BAD_CAST "a\xE2\x82\xAC")));
}

// Collects what libxml2 reports through the generic error channel.
void XmlTextRecord(void* context, const char* format, ...) {
    std::string* out = static_cast<std::string*>(context);
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    // Longer messages are cut to 511 characters; libxml2 can report one error in several calls, so
    // the pieces are appended.
    std::vsnprintf(text, sizeof(text), format, arguments);
    va_end(arguments);
    out->append(text);
}

TEST(XmlErrorSilencerTest, QuietsTheLibraryAndRestoresTheHandler) {
    std::string reported;
    xmlSetGenericErrorFunc(&reported, XmlTextRecord);
    const std::string malformed = "<a><b></a>";
    {
        XmlErrorSilencer outer;
        {
            XmlErrorSilencer inner;
            EXPECT_FALSE(XmlTextParse(malformed));
        }
        // The inner silencer has ended: silence here shows that it restored the outer one's state
        // and not the recorder.
        EXPECT_FALSE(XmlTextParse(malformed));
        EXPECT_EQ("", reported);
    }
    EXPECT_FALSE(XmlTextParse(malformed));
    EXPECT_NE(std::string::npos, reported.find("mismatch")) << reported;
    // Null restores the default handler; otherwise libxml2 would keep a pointer to the local
    // string after it is gone.
    xmlSetGenericErrorFunc(nullptr, nullptr);
}

} // namespace
