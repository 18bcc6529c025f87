// The output-intent, version, title, trapped-flag, XMP-identifier, metadata and viewer fixes of
// the PDF/X and PDF/A items, made for one standard each, their lists run over corpus files: what
// pikepdf, pdfinfo, exiftool and xmllint read in the saved files is what the fixes promise, qpdf
// accepts the files and they render as before.

#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "model/GODocument.h"
#include "pdf/objects/GADocSaveParams.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetPDFStandardsFixesItem.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetSettingValues.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/profiles/items/ProfileRunFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

const char* const kFixRunProfile = QZV_SOURCE_DIR "/Resources/ICC/WAN-IFRA/ISOcoated_v2_eci.icc";

std::string FixRunShell(const std::string& command, int* status = nullptr) {
    std::string output;
    const int code = shellcommand::RunCommand(command + " 2>/dev/null", &output);
    if (status)
        *status = code;
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r'))
        output.pop_back();
    return output;
}

// A line of pdfinfo's answer, without its label.
std::string FixRunInfo(const std::string& file, const std::string& label) {
    const std::string info = FixRunShell("pdfinfo " + profilerun::Quote(file));
    const size_t at = info.find(label + ":");
    if (at == std::string::npos)
        return std::string();
    const size_t start = info.find_first_not_of(' ', at + label.size() + 1);
    return info.substr(start, info.find('\n', start) - start);
}

// What pikepdf reads of the catalog: the output intent's subtype, identifier and whether its
// profile bytes are the profile file's, and the four viewer preferences.
std::string FixRunCatalog(const std::string& file) {
    const std::string script =
        "import pikepdf,sys\n"
        "pdf=pikepdf.open(sys.argv[1])\n"
        "root=pdf.Root\n"
        "out=[]\n"
        "for oi in root.get('/OutputIntents',[]):\n"
        "  p=oi.get('/DestOutputProfile')\n"
        "  same=p is not None and p.read_bytes()==open(sys.argv[2],'rb').read()\n"
        "  out.append('%s %s %s'%(oi.S,oi.get('/OutputConditionIdentifier'),same))\n"
        "vp=root.get('/ViewerPreferences',{})\n"
        "out.append(' '.join('%s=%s'%(k,vp.get('/'+k)) for k in "
        "('ViewArea','ViewClip','PrintArea','PrintClip')))\n"
        "print('; '.join(out))\n";
    return FixRunShell(std::string(pikepdffixtures::kPython) + " -c \"" + script + "\" " +
                       profilerun::Quote(file) + " " + profilerun::Quote(kFixRunProfile));
}

struct FixRunItem {
    int32_t kind;
    std::vector<std::pair<int32_t, bool>> bools;
};

class ProfileRunFixItemsTest : public profilerun::ProfileRunTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "pdfinfo", "pdftoppm", "exiftool", "xmllint",
                       pikepdffixtures::kPython);
        QZV_NEED_CORPUS();
        ProfileRunTest::SetUp();
    }

    // The fixes' lists in one run list over the corpus file, the document saved in full.
    void RunFixes(int32_t code, bool pdfx, const std::vector<FixRunItem>& items,
                  const std::string& input, const std::string& saved) {
        const GpetProfileItem::ProfileHandle profile =
            GCICCProfileCache::Instance()->GetProfile(GPathName(GString(kFixRunProfile)));
        ASSERT_TRUE(profile->HasColorKind());
        // The fixes read nothing of the profile they are asked with.
        recordfile::RecordDocument records;
        const GmProfile profileOfRecords(records.Record().GetDoc());
        GOVTable table;
        for (const FixRunItem& item : items) {
            auto fix = GpetProfileItemManager::Instance().CreateFixItem(item.kind, code, pdfx);
            ASSERT_NE(fix, nullptr);
            for (const auto& [key, value] : item.bools)
                fix->SetSetting(key, MakeSettingValue<bool>(value));
            fix->SetICCProfileSetting(30003, profile, GString("ISOcoated_v2_eci"));
            // The compliance items' steps before a fix start a fresh selection of everything.
            table.AppendVisitor(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
            GOVisitorList list(false);
            fix->CreateFixVisitors(profileOfRecords, true, list);
            ASSERT_GT(list.GetCount(), 0) << item.kind;
            table.AppendVisitors(list.GetVisitors());
        }
        table.EnsureLeadingSelect();
        table.Expand();
        GString message;
        int32_t line = 0;
        ASSERT_EQ(table.Validate(message, line, true), GOVTable::kValid) << line;
        try {
            GODocument document(pikepdffixtures::PathOf(input));
            Run(table, document);
            mPages.clear();
            const GADocSaveParams params(pikepdffixtures::PathOf(saved), 1, 0, 0);
            document.Save(&params);
        } catch (const GException& error) {
            mPages.clear();
            FAIL() << input << ": the run raised " << error.GetErrorId();
        }
        int status = -1;
        const std::string check = FixRunShell("qpdf --check " + profilerun::Quote(saved), &status);
        EXPECT_EQ(status, 0) << check;
        EXPECT_EQ(FixRunShell("pdftoppm -r 20 " + profilerun::Quote(input) + " | md5sum"),
                  FixRunShell("pdftoppm -r 20 " + profilerun::Quote(saved) + " | md5sum"));
    }

    scratch::ScratchFolder mFolder2;
};

TEST_F(ProfileRunFixItemsTest, PDFXFixesGiveWhatTheToolsRead) {
    // PDF 1.5 without title, output intent or metadata, given viewer preferences at other
    // boxes by pikepdf.
    const std::string input = mFolder2.Path("viewer.pdf");
    int made = -1;
    FixRunShell(std::string(pikepdffixtures::kPython) +
                    " -c \"import pikepdf,sys\n"
                    "pdf=pikepdf.open(sys.argv[1])\n"
                    "pdf.Root.ViewerPreferences=pikepdf.Dictionary(ViewArea=pikepdf.Name.CropBox,"
                    "ViewClip=pikepdf.Name.TrimBox,PrintArea=pikepdf.Name.ArtBox,"
                    "PrintClip=pikepdf.Name.CropBox)\n"
                    "pdf.save(sys.argv[2])\n\" " +
                    profilerun::Quote(testtools::CorpusPath("qpdf/annotation-no-resources.pdf")) +
                    " " + profilerun::Quote(input),
                &made);
    ASSERT_EQ(made, 0);
    const std::string saved = mFolder2.Path("pdfx.pdf");
    // PDF/X-3:2003: the output intent with its profile, PDF 1.3, the title, trapped False,
    // the XMP identifiers, the viewer preferences at the media box.
    RunFixes(3, true, {{3, {{30004, true}}}, {4, {}}, {7, {}}, {11, {}}, {13, {}}, {12, {}}}, input,
             saved);
    EXPECT_EQ(FixRunInfo(saved, "PDF version"), "1.3");
    EXPECT_EQ(FixRunInfo(saved, "Title"), "Unknown");
    EXPECT_EQ(FixRunCatalog(saved), "/GTS_PDFX CGATS TR 001 True; ViewArea=/MediaBox "
                                    "ViewClip=/MediaBox PrintArea=/MediaBox PrintClip=/MediaBox");
    EXPECT_EQ(FixRunShell("exiftool -s3 -PDF:Trapped " + profilerun::Quote(saved)), "False");
    for (const char* identifier : {"DocumentID", "VersionID", "RenditionClass"})
        EXPECT_FALSE(FixRunShell(std::string("exiftool -s3 -XMP-xmpMM:") + identifier + " " +
                                 profilerun::Quote(saved))
                         .empty())
            << identifier;
    const std::string xmp = mFolder2.Path("pdfx.xmp");
    FixRunShell("exiftool -b -XMP " + profilerun::Quote(saved) + " > " + profilerun::Quote(xmp));
    int status = -1;
    FixRunShell("xmllint --noout " + profilerun::Quote(xmp), &status);
    EXPECT_EQ(status, 0);
}

TEST_F(ProfileRunFixItemsTest, PDFAFixesGiveWhatTheToolsRead) {
    const std::string input = testtools::CorpusPath("qpdf/annotations-rotated-90.pdf");
    const std::string saved = mFolder2.Path("pdfa.pdf");
    // PDF/A-2b: the output intent of the PDF/A part with its profile; the metadata repair.
    RunFixes(3, false, {{14, {}}, {15, {}}}, input, saved);
    EXPECT_EQ(FixRunCatalog(saved),
              "/GTS_PDFA1 CGATS TR 001 True; ViewArea=None ViewClip=None PrintArea=None "
              "PrintClip=None");
    // PDF 2.0 lowered to PDF 1.7 by the PDF 2.0 item's fix.
    const std::string twoInput = testtools::CorpusPath("qpdf/good13.pdf");
    ASSERT_EQ(FixRunInfo(twoInput, "PDF version"), "2.0");
    const std::string two = mFolder2.Path("pdf17.pdf");
    RunFixes(1, false, {{16, {}}}, twoInput, two);
    EXPECT_EQ(FixRunInfo(two, "PDF version"), "1.7");
}

} // namespace
