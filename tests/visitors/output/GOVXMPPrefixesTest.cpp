/*
 * Tests how a check, a selector and a fix treat the namespace prefixes declared on the
 * rdf:Description elements of a PDF's XMP packet. The check files the URI, the prefix used and the
 * prefix required; the selector must say yes for the same documents; the fix renames the prefixes,
 * after which a new check has to find nothing. Outside tools confirm the saved result: pikepdf for
 * the declarations, qpdf for the structure, exiftool for the values and pdftoppm for the look of
 * the page. The fixture PDFs are written once and shared by the tests.
 */
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrValueBuffer.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/visitors/document/DocumentRunFixture.h"
#include "visitors/output/GOVChangePDFX4XMPPrefixes.h"
#include "visitors/output/GOVCheckPDFX4XMPPrefixes.h"
#include "visitors/output/GOVSelectPDFX4XMPPrefixes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govxmpprefixestest {

// Binary mode keeps the bytes of the rendered pages free of newline translation. A file that
// cannot be opened gives an empty string.
std::string ReadAllBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class GOVXMPPrefixesTest : public documentrun::DocumentRunTest {
protected:
    void SetUp() override {
        documentrun::DocumentRunTest::SetUp();
        QZV_NEED_TOOLS("exiftool", "pdftoppm");
        // The folder outlives the single test, so the script runs for the first test and later
        // ones find it filled.
        if (!Folder()) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/output/make_prefix_fixtures.py", Folder()));
        }
        // FixturePath dereferences the folder, so a null one has to end the test here.
        ASSERT_TRUE(Folder());
    }

    // Returned by reference so that WriteFixtures can fill the static pointer itself. The folder
    // object lives until the process ends.
    static std::unique_ptr<scratch::ScratchFolder>& Folder() {
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        return sFolder;
    }
    // Adds the extension itself, so callers pass bare names such as "prefix-d".
    static std::string FixturePath(const std::string& name) {
        return Folder()->Path(name + ".pdf");
    }

    // A non-zero exit status fails the test but does not stop it; the output, error text included,
    // is still returned.
    static std::string Shell(const std::string& command) {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << output;
        return output;
    }

    // The catalog packet's rdf:Description declarations as pikepdf and Python's XML reader see
    // them: "prefix=URI" each, sorted.
    static std::string Declarations(const std::string& file) {
        // Only the opening tags of rdf:Description are searched, so a declaration on rdf:RDF does
        // not appear. The set drops repeats across several descriptions. Quotes are written as
        // \x22 and \x27 in the pattern, because a literal one would end the Python string or the
        // shell's quoting.
        return Shell(std::string(pikepdffixtures::kPython) +
                     " -c 'import pikepdf,re,sys\n"
                     "d=pikepdf.open(sys.argv[1]).Root.Metadata.read_bytes().decode()\n"
                     "out=set()\n"
                     "for desc in re.findall(r\"<rdf:Description[^>]*>\",d):\n"
                     "  out.update(m[0]+\"=\"+m[1] for m in "
                     "re.findall(r\"xmlns:([A-Za-z0-9_]+)=.([^\\x22\\x27]*)\",desc))\n"
                     "print(\" \".join(sorted(out)))' '" +
                     file + "'");
    }

    // What the check filed: (URI, used, required) per finding, sorted.
    std::vector<std::string> Findings(GODocument& document, GOVCheckPDFX4XMPPrefixes& check) {
        // The key is put before each value, so the one sorted list still tells the three kinds
        // apart. It does not keep which URI belongs to which prefix.
        const GrRecord* record = RecordOf(document, check.GetRecordConfiguration());
        std::vector<std::string> out;
        for (const char* key : {"NamespaceURI", "UsedNamespacePrefix", "RequiredNamespacePrefix"})
            for (const GrValueRef& value : finding::ValuesUnder(record, key))
                if (const auto* bytes = dynamic_cast<const GrValueBuffer*>(value.Get()))
                    out.push_back(std::string(key) + "=" + GBuffer::ToStdString(bytes->GetBytes()));
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(GOVXMPPrefixesTest, DeclarationsOnDescriptionsWithOtherPrefixes) {
    struct Case {
        const char* file;
        std::vector<std::string> findings;
    };
    // Strings are listed in sorted order: URIs first, then required prefixes, then used ones.
    const Case kCases[] = {
        // The identification name space under "id" lies outside the table.
        {"prefix-d",
         {"NamespaceURI=http://purl.org/dc/elements/1.1/", "RequiredNamespacePrefix=dc",
          "UsedNamespacePrefix=d"}},
        {"prefix-two",
         {"NamespaceURI=http://ns.adobe.com/xap/1.0/",
          "NamespaceURI=http://purl.org/dc/elements/1.1/", "RequiredNamespacePrefix=dc",
          "RequiredNamespacePrefix=xmp", "UsedNamespacePrefix=d", "UsedNamespacePrefix=x2"}},
        // Declarations on rdf:RDF are not examined.
        {"prefix-rdf", {}},
        {"prefix-good", {}},
        {"prefix-none", {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        GODocument document(pikepdffixtures::PathOf(FixturePath(c.file)));
        GOVCheckPDFX4XMPPrefixes check;
        check.CreateSharedState();
        Run(check, document);
        EXPECT_EQ(Findings(document, check), c.findings);
        // Each finding contributes three strings, so the six of "prefix-two" make two findings.
        const int findings = int(c.findings.size()) / 3;
        EXPECT_EQ(InstancesOf(document, check), findings);
        EXPECT_EQ(check.IsViolated(), findings > 0);
        GOVSelectPDFX4XMPPrefixes select;
        // The selector needs no run and no record; it answers from the document alone and has to
        // agree with the check.
        EXPECT_EQ(select.SelectDocument(&document), findings > 0);
    }
}

TEST_F(GOVXMPPrefixesTest, FixWritesTheCustomaryPrefixes) {
    // Fixes the starting point: without both foreign prefixes in the source, the later searches
    // for their absence would prove nothing.
    ASSERT_EQ(Declarations(FixturePath("prefix-two")),
              "d=http://purl.org/dc/elements/1.1/ x2=http://ns.adobe.com/xap/1.0/\n");
    const std::string fixed = Folder()->Path("prefix-two-fixed.pdf");
    {
        GODocument document(pikepdffixtures::PathOf(FixturePath("prefix-two")));
        GOVChangePDFX4XMPPrefixes fix;
        Run(fix, document);
        // Both prefixes are replaced, but the fix files one instance, where the check files two
        // for this document.
        EXPECT_EQ(InstancesOf(document, fix), 1);
        // The path must be set first, since Save is given no parameters that could name the
        // target.
        document.SetSavePath(pikepdffixtures::PathOf(fixed));
        document.Save(nullptr);
    }
    Shell("qpdf --check '" + fixed + "'");
    const std::string declarations = Declarations(fixed);
    EXPECT_NE(declarations.find("dc=http://purl.org/dc/elements/1.1/"), std::string::npos)
        << declarations;
    EXPECT_NE(declarations.find("xmp=http://ns.adobe.com/xap/1.0/"), std::string::npos)
        << declarations;
    // "dc=http" does not contain "d=http", so this search does not trip over the new prefix.
    EXPECT_EQ(declarations.find("d=http"), std::string::npos) << declarations;
    EXPECT_EQ(declarations.find("x2="), std::string::npos) << declarations;
    // The values stay.
    const std::string values =
        Shell("exiftool -s -XMP-dc:Format -XMP-xmp:CreatorTool '" + fixed + "'");
    EXPECT_NE(values.find("Format                          : application/pdf"), std::string::npos)
        << values;
    EXPECT_NE(values.find("CreatorTool                     : T"), std::string::npos) << values;
    // pdftoppm adds the page number and suffix to the given root, which yields the "-page-1.ppm"
    // files compared next. Equal bytes mean that the page renders the same at this resolution.
    for (const std::string& file : {FixturePath("prefix-two"), fixed})
        Shell("pdftoppm -r 36 '" + file + "' '" + file + "-page'");
    EXPECT_EQ(ReadAllBytes(FixturePath("prefix-two") + "-page-1.ppm"),
              ReadAllBytes(fixed + "-page-1.ppm"));

    // Reopened from disk, so the check judges what was saved and not the state in memory.
    GODocument again(pikepdffixtures::PathOf(fixed));
    GOVCheckPDFX4XMPPrefixes check;
    check.CreateSharedState();
    Run(check, again);
    EXPECT_EQ(InstancesOf(again, check), 0);

    GODocument none(pikepdffixtures::PathOf(FixturePath("prefix-none")));
    // A document in which the check finds nothing must be left alone, which the fix reports as 0.
    EXPECT_EQ(GOVChangePDFX4XMPPrefixes().ChangeDocument(&none), 0);
}

} // namespace govxmpprefixestest
