#include "core/files/GSpecialFolders.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocSaveParams.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "visitors/document/GAVRunDeepWalk.h"
#include "visitors/services/PDFAExtensionSchemas.h"
#include "visitors/structure/GAVChangePDFAXMPSchemas.h"
#include "visitors/structure/GAVCheckDeprecatedXMPAttr.h"
#include "visitors/structure/GAVCheckMetadataFilter.h"
#include "visitors/structure/GAVCheckMetadataWellFormed.h"
#include "visitors/structure/GAVCheckPDFAXMPSchemas.h"
#include "visitors/structure/GAVRemoveMetadataStreams.h"
#include "visitors/structure/GAVRemoveNonWellFormedMetadata.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gavmetadatastreamstest {

std::string SlurpFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

GBuffer BytesOf(const std::string& text) {
    return GBuffer(text.data(), int32_t(text.size()));
}

// Where each metadata stream of a file hangs and what its packet is, as pikepdf reads them: one
// line "place filters well-formed" per place, the well-formedness as xmllint judges the data.
constexpr const char* kPlacesScript =
    "import pikepdf,subprocess,sys\n"
    "pdf=pikepdf.open(sys.argv[1])\n"
    "def judge(place,s):\n"
    "  if s is None:\n"
    "    print(place,'none'); return\n"
    "  ok=subprocess.run(['xmllint','--noout','-'],input=s.read_bytes(),capture_output=True)"
    ".returncode==0\n"
    "  f=s.get('/Filter')\n"
    "  print(place,'filter' if f is not None else 'plain','xml' if ok else 'broken')\n"
    "p1=pdf.pages[0].obj\n"
    "judge('catalog',pdf.Root.get('/Metadata'))\n"
    "judge('page1',p1.get('/Metadata'))\n"
    "xo=p1.Resources.XObject\n"
    "judge('image',xo.Im1.get('/Metadata'))\n"
    "judge('form',xo.Fm1.get('/Metadata') if '/Fm1' in xo else None)\n"
    "ex=p1.get('/Extras')\n"
    "judge('array',ex[len(ex)-1] if ex is not None else None)\n"
    "judge('page2',pdf.pages[1].obj.get('/Metadata') if len(pdf.pages)>1 else None)\n";

class GAVMetadataStreamsTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "pdftoppm", "xmllint", pikepdffixtures::kPython);
        if (!Folder()) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/structure/make_metadata_fixtures.py", Folder()));
        }
        ASSERT_TRUE(Folder());
        // The predefined descriptions come from the resource folder of the source tree.
        RegisterSpecialFolder(52, pikepdffixtures::PathOf(QZV_SOURCE_DIR "/Resources/xml"));
        PDFAExtensionSchemas::StartExtensionSchemas();
    }
    void TearDown() override { PDFAExtensionSchemas::StopExtensionSchemas(); }

    static std::unique_ptr<scratch::ScratchFolder>& Folder() {
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        return sFolder;
    }
    static std::string Fixture(const std::string& name) { return Folder()->Path(name); }

    static std::string Shell(const std::string& command) {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << output;
        return output;
    }

    static std::string Places(const std::string& file) {
        const std::string script = Fixture("places.py");
        std::ofstream(script) << kPlacesScript;
        return Shell(std::string(pikepdffixtures::kPython) + " '" + script + "' '" + file + "'");
    }

    // Walks the visitor over the whole fixture, optionally saving the result under output.
    static void Walk(const std::string& fixture, GAVisitor& visitor,
                     const std::string& output = std::string()) {
        GODocument document(pikepdffixtures::PathOf(Fixture(fixture)));
        RunDeepWalk(visitor, document.GetPDFDoc());
        if (output.empty())
            return;
        // Saved below the model, which would write its own packet into the catalog.
        document.GetPDFDoc().Save(
            GADocSaveParams(pikepdffixtures::PathOf(Fixture(output)), 1, 0, 0));
        Shell("qpdf --check '" + Fixture(output) + "'");
    }

    // Whether both files render to the same pixels at 36 dpi, page by page.
    static bool RendersAlike(const std::string& first, const std::string& second) {
        for (const std::string& file : {first, second})
            Shell("pdftoppm -r 36 '" + Fixture(file) + "' '" + Fixture(file) + "-page'");
        for (int page = 1;; ++page) {
            const std::string suffix = "-page-" + std::to_string(page) + ".ppm";
            const std::string before = SlurpFile(Fixture(first) + suffix);
            if (before.empty())
                return page > 1;
            if (before != SlurpFile(Fixture(second) + suffix))
                return false;
        }
    }
};

// What the fixture's packets are, as xmllint judges them: the counts below rest on it.
constexpr const char* kMetaPlaces = "catalog plain xml\n"
                                    "page1 plain broken\n"
                                    "image plain broken\n"
                                    "form filter xml\n"
                                    "array plain xml\n"
                                    "page2 filter broken\n";

TEST_F(GAVMetadataStreamsTest, ChecksCountTheMetadataStreamsOfAWalk) {
    ASSERT_EQ(Places(Fixture("meta.pdf")), kMetaPlaces);
    struct Case {
        const char* name;
        std::function<int32_t()> count;
        int32_t expected;
    };
    GAVCheckMetadataFilter filter;
    GAVCheckMetadataWellFormed wellFormed;
    GAVCheckDeprecatedXMPAttr deprecated;
    Walk("meta.pdf", filter);
    Walk("meta.pdf", wellFormed);
    Walk("meta.pdf", deprecated);
    const Case kCases[] = {
        // The form's empty filter array counts like page 2's Flate filter.
        {"filter", [&] { return filter.GetCount(); }, 2},
        // The Latin-1 packet the toolkit reads and page 2's non-XML; page 1's stream without
        // /Subtype is no metadata stream, however broken.
        {"well formed", [&] { return wellFormed.GetCount(); }, 2},
        // The array's bytes and page 2's encoding attribute.
        {"deprecated attributes", [&] { return deprecated.GetCount(); }, 2},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.count(), c.expected);
    }
}

TEST_F(GAVMetadataStreamsTest, HeaderAttributesEndAtTheFirstHeadersClose) {
    const std::string longAttributes(1100, ' ');
    struct Case {
        const char* name;
        std::string packet;
        bool deprecated;
    };
    const Case kCases[] = {
        {"begin and id", "<?xpacket begin=\"\" id=\"W5M0\"?><x/>", false},
        {"bytes", "<?xpacket begin=\"\" id=\"W5M0\" bytes=\"10\"?><x/>", true},
        {"encoding", "<?xpacket begin=\"\" encoding=\"UTF-8\"?><x/>", true},
        {"both count once", "<?xpacket bytes=\"1\" encoding=\"UTF-8\"?>", true},
        {"after the header", "<?xpacket begin=\"\"?><x bytes=\"1\"/>", false},
        {"no blank after the name", "<?xpacket\tbytes=\"1\"?>", false},
        {"only the first header", "<?xpacket begin=\"\"?><?xpacket bytes=\"1\"?>", false},
        {"no header", "<x encoding=\"UTF-8\"/>", false},
        {"unclosed, near", "<?xpacket begin=\"\" bytes=\"1\" <x/>", true},
        {"unclosed, beyond 1024 bytes", "<?xpacket begin=\"\"" + longAttributes + "bytes=\"1\"",
         false},
        {"closed, far", "<?xpacket begin=\"\"" + longAttributes + "bytes=\"1\"?>", true},
        {"empty", "", false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GAVCheckDeprecatedXMPAttr::HasDeprecatedHeaderAttribute(BytesOf(c.packet)),
                  c.deprecated);
    }
}

TEST_F(GAVMetadataStreamsTest, RemovalTakesMetadataStreamsOnly) {
    GAVRemoveMetadataStreams remove;
    Walk("meta.pdf", remove, "meta-removed.pdf");
    // Page 1's stream has no /Subtype; the array's stream hangs under no /Metadata key.
    EXPECT_EQ(Places(Fixture("meta-removed.pdf")), "catalog none\n"
                                                   "page1 plain broken\n"
                                                   "image none\n"
                                                   "form none\n"
                                                   "array plain xml\n"
                                                   "page2 none\n");
    EXPECT_TRUE(RendersAlike("meta.pdf", "meta-removed.pdf"));
}

TEST_F(GAVMetadataStreamsTest, UnreadablePacketsAreRewrittenAndTheRestRemovedOnRequest) {
    struct Case {
        bool remove;
        int32_t removed;
        int32_t rewritten;
        const char* places;
    };
    // Page 2's packet is no XML at all: an empty packet takes its place, which is well formed
    // and stays. The Latin-1 packet parses with the toolkit: it is never rewritten.
    const Case kCases[] = {
        {false, 0, 1,
         "catalog plain xml\npage1 plain broken\nimage plain broken\nform filter xml\n"
         "array plain xml\npage2 plain xml\n"},
        {true, 1, 1,
         "catalog plain xml\npage1 plain broken\nimage none\nform filter xml\n"
         "array plain xml\npage2 plain xml\n"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.remove);
        const std::string output = c.remove ? "meta-wf-removed.pdf" : "meta-wf-rewritten.pdf";
        GAVRemoveNonWellFormedMetadata fix(c.remove);
        Walk("meta.pdf", fix, output);
        EXPECT_EQ(fix.GetRemovedCount(), c.removed);
        EXPECT_EQ(fix.GetRewrittenCount(), c.rewritten);
        EXPECT_EQ(Places(Fixture(output)), c.places);
        EXPECT_TRUE(RendersAlike("meta.pdf", output));
        // A second run finds nothing left to do.
        GAVRemoveNonWellFormedMetadata again(c.remove);
        Walk(output, again);
        EXPECT_EQ(again.GetRemovedCount() + again.GetRewrittenCount(), 0);
    }
}

TEST_F(GAVMetadataStreamsTest, SchemaViolationsOfPackets) {
    struct Case {
        const char* name;
        std::string packet;
        int32_t part;
        int32_t violations;
    };
    const std::string prefixes = SlurpFile(Fixture("pdfa-prefixes.xmp"));
    const std::string pdfxid = SlurpFile(Fixture("pdfa-pdfxid.xmp"));
    const Case kCases[] = {
        {"sound", SlurpFile(Fixture("meta-catalog.xmp")), 7, 0},
        {"sound, PDF/A-1", SlurpFile(Fixture("meta-catalog.xmp")), 6, 0},
        // A property of a schema the packet does not describe.
        {"undescribed schema", pdfxid, 7, 1},
        // Schema and property namespaces under other prefixes count once, the identification
        // namespace once more, pdf:Author once as a deprecated name (the toolkit reads it as
        // dc:creator, which the property test accepts).
        {"prefixes and a deprecated attribute", prefixes, 7, 3},
        {"no packet", "", 7, 0},
        {"no XML", SlurpFile(Fixture("meta-page2.xmp")), 7, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GAVCheckPDFAXMPSchemas::CountViolations(BytesOf(c.packet), c.part), c.violations);
    }
}

// The repaired places of pdfa.pdf as pikepdf reads them: whether each packet is the fixture's
// packet (its digest) and whether it describes the pdfxid schema.
constexpr const char* kSchemaPlacesScript =
    "import hashlib,pikepdf,sys\n"
    "pdf=pikepdf.open(sys.argv[1])\n"
    "p1=pdf.pages[0].obj\n"
    "def show(place,s):\n"
    "  d=s.read_bytes()\n"
    "  print(place,hashlib.md5(d).hexdigest(),'described' if "
    "b'http://www.npes.org/pdfx/ns/id/</pdfaSchema:"
    "namespaceURI>' in d or b'pdfaSchema:namespaceURI=\"http://www.npes.org/pdfx/ns/id/\"' in d "
    "else 'bare','filter' if '/Filter' in s else 'plain')\n"
    "show('catalog',pdf.Root.Metadata)\n"
    "show('page',p1.Metadata)\n"
    "show('image',p1.Resources.XObject.Im1.Metadata)\n"
    "print('first',p1.Extras[0])\n"
    "show('array',p1.Extras[1])\n";

TEST_F(GAVMetadataStreamsTest, SchemaRepairLeavesTheCatalogAndReplacesInPlace) {
    GAVCheckPDFAXMPSchemas before(7);
    Walk("pdfa.pdf", before);
    // Three packets with an undescribed property and one with three violations.
    EXPECT_EQ(before.GetErrorCount(), 3 * 1 + 3);

    GAVChangePDFAXMPSchemas fix(7);
    Walk("pdfa.pdf", fix, "pdfa-fixed.pdf");
    EXPECT_EQ(fix.GetChangedCount(), 2);
    const std::string script = Fixture("schemaplaces.py");
    std::ofstream(script) << kSchemaPlacesScript;
    const auto show = [&](const std::string& file) {
        return Shell(std::string(pikepdffixtures::kPython) + " '" + script + "' '" + Fixture(file) +
                     "'");
    };
    const std::string original = show("pdfa.pdf");
    const std::string fixed = show("pdfa-fixed.pdf");
    const auto line = [](const std::string& text, const std::string& place) {
        const size_t at = text.find(place + " ");
        return at == std::string::npos ? std::string() : text.substr(at, text.find('\n', at) - at);
    };
    // The catalog and the image (whose only undescribed property has no predefined
    // description) keep their streams; the page's and the array's are new, unfiltered streams
    // describing the schema, the array's at its old index.
    EXPECT_EQ(line(fixed, "catalog"), line(original, "catalog"));
    EXPECT_EQ(line(fixed, "image"), line(original, "image"));
    EXPECT_NE(line(fixed, "page"), line(original, "page"));
    EXPECT_NE(line(fixed, "array"), line(original, "array"));
    EXPECT_NE(line(fixed, "page").find("described plain"), std::string::npos) << fixed;
    EXPECT_NE(line(fixed, "array").find("described plain"), std::string::npos) << fixed;
    EXPECT_EQ(line(fixed, "first"), "first 1");
    EXPECT_TRUE(RendersAlike("pdfa.pdf", "pdfa-fixed.pdf"));

    GAVCheckPDFAXMPSchemas after(7);
    Walk("pdfa-fixed.pdf", after);
    EXPECT_EQ(after.GetErrorCount(), 1 + 3);
}

// Every corpus file with metadata streams: the counts of the checks against pikepdf's streams
// and filters, xmllint's judgement of the packets and the header attributes.
TEST_F(GAVMetadataStreamsTest, CorpusCountsAgreeWithPikepdfAndXmllint) {
    QZV_NEED_CORPUS();
    std::string listing;
    ASSERT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                           " " QZV_SOURCE_DIR
                                           "/tests/visitors/structure/metadata_corpus_probe.py '" +
                                           testtools::CorpusDir() + "' 2>/dev/null",
                                       &listing),
              0);
    std::istringstream lines(listing);
    std::string line;
    int files = 0;
    int streams = 0;
    int refused = 0;
    while (std::getline(lines, line)) {
        // The path may hold blanks: the four counts are the last fields.
        size_t cut = line.size();
        for (int i = 0; i < 4 && cut != std::string::npos && cut > 0; ++i)
            cut = line.rfind(' ', cut - 1);
        ASSERT_NE(cut, std::string::npos) << line;
        const std::string path = line.substr(0, cut);
        std::istringstream counts(line.substr(cut));
        int found = 0;
        int expected[3] = {0, 0, 0};
        counts >> found >> expected[0] >> expected[1] >> expected[2];
        SCOPED_TRACE(path);
        GAVCheckMetadataFilter filter;
        GAVCheckMetadataWellFormed wellFormed;
        GAVCheckDeprecatedXMPAttr deprecated;
        const std::string file = testtools::CorpusDir() + "/" + path;
        std::unique_ptr<GODocument> document;
        try {
            document = std::make_unique<GODocument>(pikepdffixtures::PathOf(file));
        } catch (const GException& error) {
            // A file refused at opening must be one that qpdf finds damaged too.
            std::string output;
            EXPECT_NE(shellcommand::RunCommand("qpdf --check '" + file + "' 2>&1", &output), 0)
                << "refused with " << error.GetErrorId();
            ++refused;
            continue;
        }
        RunDeepWalk(filter, document->GetPDFDoc());
        RunDeepWalk(wellFormed, document->GetPDFDoc());
        RunDeepWalk(deprecated, document->GetPDFDoc());
        EXPECT_EQ(filter.GetCount(), expected[0]);
        EXPECT_EQ(wellFormed.GetCount(), expected[1]);
        EXPECT_EQ(deprecated.GetCount(), expected[2]);
        ++files;
        streams += found;
    }
    EXPECT_GT(files, 100);
    EXPECT_LT(refused, 5);
    EXPECT_GT(streams, files);
}

} // namespace gavmetadatastreamstest
