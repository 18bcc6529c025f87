// A save under each Info-dictionary policy: the file it writes, read back by pikepdf, has the
// Info dictionary the policy leaves (or none), and the dictionaries registered for a date stamp
// get the save's date whether or not an Info dictionary is written.
#include "core/files/GPathName.h"
#include "core/text/GBuffer.h"
#include "core/text/GDate.h"
#include "pdf/native/GADocNativeImp.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocParams.h"
#include "pdf/objects/GADocSaveParams.h"
#include "tests/TestTools.h"
#include "tests/pdf/native/NativeDocFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gadocinfopolicysavetest {

// Catalog (with /PieceInfo when asked), pages, one page, and an Info dictionary with a title,
// a producer and both dates of 2001.
std::string InfoPolicyFixture(bool pieceInfo) {
    nativedoc::PdfShape shape;
    shape.header = "%PDF-1.7\n";
    shape.objects = {
        std::string("<< /Type /Catalog /Pages 2 0 R ") +
            (pieceInfo ? "/PieceInfo << /Ed << /LastModified (D:20010101000000Z) >> >> " : "") +
            ">>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>",
        "<< /Title (Policy) /Producer (fixture) /CreationDate (D:20010101000000Z) "
        "/ModDate (D:20010101000000Z) >>"};
    shape.trailerExtra = "/Root 1 0 R /Info 4 0 R ";
    return nativedoc::MakePdf(shape);
}

// pikepdf's reading of a saved file: the trailer's Info keys ("none" without one), its ModDate,
// whether the page's LastModified equals it, and whether that stamp is the given date text or
// lies at most five minutes before the given time.
std::string InfoPolicyReading(const std::string& file, std::time_t now, const char* given) {
    std::string output;
    shellcommand::RunCommand(
        "/usr/bin/python3 -c 'import pikepdf,sys\n"
        "from pikepdf.models.metadata import decode_pdf_date\n"
        "p=pikepdf.open(sys.argv[1])\n"
        "i=p.trailer.get(\"/Info\")\n"
        "keys=\"none\" if i is None else \",\".join(sorted(i.keys()))\n"
        "stamp=str(p.pages[0].obj.get(\"/LastModified\", \"\"))\n"
        "mod=\"\" if i is None else str(i.get(\"/ModDate\", \"\"))\n"
        "age=int(sys.argv[2])-decode_pdf_date(stamp).timestamp() if stamp else 1e9\n"
        "print(keys, \"same\" if mod==stamp else \"mod=\"+mod, \"given\" if stamp==sys.argv[3] "
        "else \"recent\" if -5<=age<=300 else \"stamp=\"+stamp)\n"
        "' '" +
            file + "' " + std::to_string(static_cast<long long>(now)) + " '" + given + "' 2>&1",
        &output);
    return output;
}

TEST(GADocInfoPolicySaveTest, EachPolicySavesTheInfoItLeavesAndStampsTheSaveDate) {
    QZV_NEED_TOOLS("qpdf");
    struct Case {
        int32_t policy;
        bool pieceInfo;
        const char* reading;
    };
    // Policy 3 chooses by version: the fixture's 1.7 keeps the Info dictionary as policy 0 does.
    // Without an Info dictionary the stamp has no ModDate to match. Each case runs once more with
    // a date the caller gave before the save: the stamp (and a kept ModDate) is then that date.
    const char* const kAll = "/CreationDate,/ModDate,/Producer,/Title same recent\n";
    const Case kCases[] = {
        {0, false, kAll},
        {0, true, kAll},
        {1, false, "/CreationDate,/ModDate same recent\n"},
        {1, true, "/CreationDate,/ModDate same recent\n"},
        {2, false, "none mod= recent\n"},
        {2, true, "/ModDate same recent\n"},
        {3, false, kAll},
        {3, true, kAll},
    };
    const char* const kGiven = "D:20030201040506Z";
    nativedoc::Files files;
    for (const Case& c : kCases)
        for (const bool given : {false, true}) {
            const std::string name = "policy" + std::to_string(c.policy) +
                                     (c.pieceInfo ? "-piece" : "") + (given ? "-given" : "") +
                                     ".pdf";
            SCOPED_TRACE(name);
            const GPathName source = files.Write(name, InfoPolicyFixture(c.pieceInfo));
            const GPathName target = files.Write("saved-" + name, "");
            const std::time_t now = std::time(nullptr);
            {
                GADoc doc(new GADocNativeImp(source, GBuffer(), true, false));
                doc.GetDocImp()->Open();
                doc.GetParams().mWriteInfoDict = c.policy;
                const GADict page(GAArray(GADict(doc.GetRoot().Get("Pages")).Get("Kids")).Get(0));
                doc.AddDateStamp(page, "LastModified");
                if (given)
                    doc.SetModDate(GDate(1, 2, 2003, 4, 5, 6, 1, 0, 0));
                doc.SetModified(true);
                ASSERT_NO_THROW(doc.Save(GADocSaveParams(target, 0, 0, 0)));
                EXPECT_EQ(doc.GetDocImp()->GetDateStampCount(), 0);
                doc.GetDocImp()->Close();
            }
            const std::string native = files.Native("saved-" + name);
            std::string check;
            EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + native + "' 2>&1", &check), 0)
                << check;
            std::string trailer;
            EXPECT_EQ(shellcommand::RunCommand("qpdf --show-object=trailer '" + native + "' 2>&1",
                                               &trailer),
                      0)
                << trailer;
            EXPECT_EQ(trailer.find("/Info") == std::string::npos, c.policy == 2 && !c.pieceInfo)
                << trailer;
            std::string reading = c.reading;
            if (given)
                reading.replace(reading.find("recent"), 6, "given");
            EXPECT_EQ(InfoPolicyReading(native, now, kGiven), reading);
        }
}

} // namespace gadocinfopolicysavetest
