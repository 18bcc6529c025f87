// The image filter, bit-depth, compression and resolution judgements over the corpus files:
// every image XObject a page's walk meets is judged by the filter-type select's filter test, the
// bit-depth select and the compression and resolution measures the checks compare, and compared
// with pdfimages -list's row of the same page and object (enc, bpc, ratio, x-ppi and y-ppi
// within 1 ppi) and with the /Filter entry qpdf --json shows for the object. A disagreement is
// accepted only where a rule below explains it; damaged files end in the visitor's exception
// handler, never a crash.
#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOImageResource.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAObject.h"
#include "tests/ReferenceCache.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PdfimagesList.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/fontsimages/GOVCheckImageCompression.h"
#include "visitors/fontsimages/GOVImageFilterCodes.h"
#include "visitors/fontsimages/GOVSelectBitsPerChannel.h"
#include "visitors/fontsimages/GOVSelectImageByFilterType.h"
#include "visitors/framework/GOVDefaultCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govimagecheckscorpustest {

using runlistfixture::Entries;
using runlistfixture::EntryOf;

// What the judgements answer for one placement of an image XObject.
struct ImageAnswers {
    // Filter-type select tests by pdfimages' encodings: DCT, JPX, JBIG2, CCITT, none of them.
    bool dct = false;
    bool jpx = false;
    bool jbig2 = false;
    bool ccitt = false;
    bool otherCodec = false;
    int32_t filterMask = 0;
    int32_t bpc = 0;
    bool bpcSelected = false;
    // Stored size in percent of the decoded size, as the compression check's settings speak.
    double percent = 0;
    int64_t widthBits = 0;
    int64_t storedLength = 0;
    double x = 0;
    double y = 0;
    double userUnit = 1;
    bool sheared = false;
};

class ImageJudgementCollector : public GOVDefaultCheck {
public:
    ImageJudgementCollector() {
        GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    }
    GOVisitorBase* Clone() const override { return new ImageJudgementCollector(*this); }
    void GetName(GString& out) const override { out = GString(); }
    void WriteSettings(const GOTaggedRecord&) const override {}
    bool ReadSettings(const GOTaggedRecord&) override { return true; }
    void CheckImage(GOImage* image) override {
        GOPage* page = GOContextStack::TopPage();
        if (!image || !page || !image->GetImageResource())
            return;
        ImageAnswers answers;
        try {
            const auto matches = [&](int32_t mask) {
                return GOVSelectImageByFilterType::MatchesFilters(*image, mask);
            };
            answers.dct = matches(8);
            answers.jpx = matches(256);
            answers.jbig2 = matches(128);
            answers.ccitt = matches(4);
            answers.otherCodec = matches(4 | 8 | 128 | 256);
            GTable<GAFilter> filters;
            image->GetFilters(filters);
            answers.filterMask = GOVImageFilterCodes::MaskOfFilters(filters);
            answers.bpc = image->GetBitsPerComponent();
            answers.bpcSelected = GOVSelectBitsPerChannel(answers.bpc).SelectImage(image);
            answers.percent =
                GOVCheckImageCompression::PercentOfRatio(image->GetCompressionRatio());
            answers.storedLength = image->GetEncodedLength();
            answers.widthBits =
                int64_t(image->GetSize().first) * image->GetComponentCount() * answers.bpc;
            image->GetEffectiveResolution(answers.x, answers.y);
            answers.userUnit = page->GetUserUnit();
            const GMatrix m = image->GetMatrix();
            const GMatrix& c = GOContextStack::TopPageMatrix();
            const double ux = m.mA * c.mA + m.mB * c.mC, uy = m.mA * c.mB + m.mB * c.mD;
            const double vx = m.mC * c.mA + m.mD * c.mC, vy = m.mC * c.mB + m.mD * c.mD;
            const double dot = ux * vx + uy * vy;
            answers.sheared = std::fabs(dot) > 1e-6 * (std::hypot(ux, uy) * std::hypot(vx, vy));
        } catch (const GException&) {
            return;
        }
        const int32_t pageNumber = page->GetPageIndex() + 1;
        const uint32_t object = image->GetImageResource()->GetPDFObject().GetObjNum();
        mAnswers[{pageNumber, object}].push_back(answers);
    }
    const std::map<std::pair<int32_t, uint32_t>, std::vector<ImageAnswers>>& Answers() const {
        return mAnswers;
    }

private:
    std::map<std::pair<int32_t, uint32_t>, std::vector<ImageAnswers>> mAnswers;
};

struct PdfimagesRow {
    std::string enc;
    int32_t bpc = 0;
    std::string xppi;
    std::string yppi;
    std::string ratio;
    int rows = 0;
};

std::map<std::pair<int32_t, uint32_t>, PdfimagesRow> PdfimagesRows(const std::string& file) {
    std::string output;
    std::map<std::pair<int32_t, uint32_t>, PdfimagesRow> rows;
    // pdfimages' answer comes from the reference cache, where the image corpus tests of the model
    // find it too. It lists every corpus file within 3 s but two, which it is still busy with
    // after a minute: those are left out.
    if (pdfimageslist::ListOutput(file, &output) != 0)
        return rows;
    std::istringstream lines(output);
    std::string line;
    for (int skip = 0; skip < 2 && std::getline(lines, line); ++skip) {
    }
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        if (w.size() < 16 || (w[2] != "image" && w[2] != "stencil"))
            continue;
        PdfimagesRow& row = rows[{std::stoi(w[0]), uint32_t(std::stoul(w[10]))}];
        row.enc = w[8];
        row.bpc = std::stoi(w[7]);
        row.xppi = w[12];
        row.yppi = w[13];
        row.ratio = w[15];
        ++row.rows;
    }
    return rows;
}

// Object number to the mask of the filter names qpdf's JSON shows in its /Filter entry and the
// stream's /Length (-1 when it is no number).
std::map<uint32_t, std::pair<int32_t, int64_t>> QpdfFilterMasks(const std::string& file,
                                                                const std::string& script) {
    std::string output;
    std::map<uint32_t, std::pair<int32_t, int64_t>> masks;
    if (shellcommand::RunCommand("timeout 60 qpdf --json --json-key=qpdf '" + file +
                                     "' 2>/dev/null | " + pikepdffixtures::kPython + " '" + script +
                                     "'",
                                 &output) != 0)
        return masks;
    std::istringstream lines(output);
    uint32_t object = 0;
    int32_t mask = 0;
    int64_t length = 0;
    while (lines >> object >> mask >> length)
        masks[object] = {mask, length};
    return masks;
}

const char kQpdfFilterScript[] =
    "import json,sys\n"
    "codes={'ASCIIHexDecode':0,'AHx':0,'ASCII85Decode':1,'A85':1,'CCITTFaxDecode':2,'CCF':2,\n"
    "       'DCTDecode':3,'DCT':3,'FlateDecode':4,'Fl':4,'LZWDecode':5,'LZW':5,\n"
    "       'RunLengthDecode':6,'RL':6,'JBIG2Decode':7,'JPXDecode':8}\n"
    "try: objs=json.load(sys.stdin)['qpdf'][1]\n"
    "except Exception: sys.exit(0)\n"
    "for k,o in objs.items():\n"
    "    if not k.startswith('obj:') or not isinstance(o,dict) or 'stream' not in o: continue\n"
    "    d=o['stream'].get('dict',{})\n"
    "    if d.get('/Subtype')!='/Image': continue\n"
    "    def val(v):\n"
    "        if isinstance(v,str) and v.endswith(' R') and ('obj:'+v) in objs:\n"
    "            return objs['obj:'+v].get('value')\n"
    "        return v\n"
    "    f=val(d.get('/Filter'))\n"
    "    f=[] if f is None else (f if isinstance(f,list) else [f])\n"
    "    f=[val(n) for n in f]\n"
    "    if not all(isinstance(n,str) for n in f): continue\n"
    "    m=0\n"
    "    for n in f: m|=1<<codes.get(n[1:],9)\n"
    "    n=val(d.get('/Length'))\n"
    "    print(k.split()[0][4:], m, n if isinstance(n,int) else -1)\n";

// pdfimages' ratio column ("536%", "1.0%") as a number.
double PercentOf(const std::string& ratio) {
    return std::atof(ratio.c_str());
}

class GOVImageChecksCorpusTest : public runlistfixture::RunListTest {};

TEST_F(GOVImageChecksCorpusTest, FiltersDepthRatioAndResolutionAgreeWithPdfimages) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("pdfimages", "qpdf", pikepdffixtures::kPython);
    scratch::ScratchFolder scratch;
    const std::string script = scratch.Path("filters.py");
    scratch::WriteFile(script, kQpdfFilterScript);
    int images = 0;
    std::map<std::string, int> explained;
    for (const std::string& file : testtools::SmallCorpusPdfs(2 << 20)) {
        SCOPED_TRACE(file);
        const auto rows = PdfimagesRows(file);
        if (rows.empty())
            continue;
        std::unique_ptr<GODocument> document;
        try {
            document = std::make_unique<GODocument>(pikepdffixtures::PathOf(file));
            document->GetPageCount();
        } catch (const GException&) {
            continue;
        }
        const auto qpdf = QpdfFilterMasks(file, script);
        ImageJudgementCollector prototype;
        prototype.SetSeverity(GrDefaultLogging::kWarning);
        Entries entries;
        runlistfixture::Expand({&prototype}, entries);
        Run(entries, *document);
        const ImageJudgementCollector* run = EntryOf<ImageJudgementCollector>(entries);
        ASSERT_NE(run, nullptr);
        for (const auto& [key, placements] : run->Answers()) {
            const auto theirs = rows.find(key);
            if (theirs == rows.end())
                continue;
            SCOPED_TRACE("page " + std::to_string(key.first) + " object " +
                         std::to_string(key.second));
            const PdfimagesRow& row = theirs->second;
            const ImageAnswers& ours = placements.front();
            ++images;
            // Filters: pdfimages names the image codec; qpdf lists the whole chain.
            const bool encAgrees = row.enc == "jpeg"    ? ours.dct
                                   : row.enc == "jpx"   ? ours.jpx
                                   : row.enc == "jbig2" ? ours.jbig2
                                   : row.enc == "ccitt" ? ours.ccitt
                                   : row.enc == "image" ? !ours.otherCodec
                                                        : true;
            EXPECT_TRUE(encAgrees)
                << "pdfimages enc " << row.enc << ", our filter mask " << ours.filterMask;
            const auto chain = qpdf.find(key.second);
            if (chain != qpdf.end()) {
                EXPECT_EQ(ours.filterMask, chain->second.first);
            }
            // Bit depth: the select takes what the image answers; pdfimages reads JPEG 2000
            // depths from the code stream when the dictionary has none.
            EXPECT_TRUE(ours.bpcSelected);
            if (ours.bpc != row.bpc) {
                const bool rule = ours.jpx;
                EXPECT_TRUE(rule) << "bpc " << ours.bpc << ", pdfimages " << row.bpc;
                ++explained["JPEG 2000 depth from the code stream"];
            }
            // Ratio: pdfimages rounds to 1 decimal below 10 %, to whole percents above; it
            // divides by /Length where the image measures the data actually stored, counts a
            // row's bits without rounding each row up to whole bytes, and takes a JPEG 2000
            // image's components from the code stream.
            const double theirsPercent = PercentOf(row.ratio);
            const double tolerance = (theirsPercent < 10 ? 0.051 : 0.51) + theirsPercent * 0.01;
            if (std::fabs(ours.percent - theirsPercent) > tolerance) {
                std::string rule;
                if (chain != qpdf.end() && chain->second.second != ours.storedLength)
                    rule = "stored data of another length than its /Length";
                else if (ours.widthBits % 8 != 0)
                    rule = "row padding";
                else if (ours.jpx)
                    rule = "JPEG 2000 components";
                EXPECT_FALSE(rule.empty())
                    << "ratio " << ours.percent << "%, pdfimages " << row.ratio;
                ++explained[rule];
            }
            // Resolution, when the page draws the object once.
            if (row.rows != 1 || placements.size() != 1)
                continue;
            const double theirsX = std::atof(row.xppi.c_str());
            const double theirsY = std::atof(row.yppi.c_str());
            if (std::fabs(ours.x - theirsX) > 1 || std::fabs(ours.y - theirsY) > 1) {
                std::string rule;
                if (std::fabs(ours.userUnit - 1) > 1e-9)
                    rule = "user unit";
                else if (ours.sheared && std::fabs(ours.x - theirsX) <= 1)
                    rule = "height measured perpendicular to the width edge";
                EXPECT_FALSE(rule.empty()) << "ppi " << ours.x << " x " << ours.y << ", pdfimages "
                                           << row.xppi << " x " << row.yppi;
                ++explained[rule];
            }
        }
    }
    for (const auto& [rule, count] : explained)
        std::cout << "explained by rule '" << rule << "': " << count << "\n";
    std::cout << images << " images compared with pdfimages\n";
    EXPECT_GT(images, 0);
}

} // namespace govimagecheckscorpustest
