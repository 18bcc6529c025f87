// The placement checks over corpus pages with placed images: each check runs through an action
// list's run list, and what it reports of each image is compared with what the matrix mutool
// trace shows for the same image (the n-th image drawn on the page) says. The trace's matrices
// map the image's unit square into the page's device space, whose y axis points down, and the
// image's own y axis too, so the two flips cancel: the determinant, the angle between the two
// axes and their length ratio are those of the image's matrix on the page, and the angle of its
// x axis on the page is atan2(-b, a). A disagreement is accepted only where a rule below
// explains it.
#include "core/geometry/GMatrix.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/elements/GOImageInterface.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrContentObjectID.h"
#include "tests/ReferenceCache.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/fontsimages/GOVCheckFlipped.h"
#include "visitors/fontsimages/GOVCheckRotated.h"
#include "visitors/fontsimages/GOVCheckSkewed.h"
#include "visitors/fontsimages/GOVCheckXYScalingDifference.h"
#include "visitors/framework/GOVDefaultCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace govcheckplacementcorpustest {

using runlistfixture::Entries;

// Files whose pages place images mirrored, turned by half and by other turns, stretched, inside
// nested forms, with soft masks and inline.
const char* const kFiles[] = {
    "pdfjs/images.pdf",
    "pdfjs/bug1771477.pdf",
    "pdfjs/issue17147.pdf",
    "pdfjs/chrome-text-selection-markedContent.pdf",
    "pdfjs/issue2761.pdf",
    "pdfjs/smaskdim.pdf",
    "pdfjs/xobject-image.pdf",
    "qpdf/nested-form-xobjects-inline-images.pdf",
    "qpdf/shared-images.pdf",
};

const char kTraceScript[] =
    "import sys, xml.etree.ElementTree as ET\n"
    "try: root = ET.parse(sys.stdin).getroot()\n"
    "except Exception: sys.exit(0)\n"
    "for page in root.iter('page'):\n"
    "    for e in page.iter():\n"
    "        if e.tag in ('fill_image', 'fill_image_mask'):\n"
    "            m = e.get('transform').split()[:4]\n"
    "            print(page.get('number'), *m, e.get('width'), e.get('height'))\n";

// One image as the trace draws it.
struct TracedImage {
    double a = 0, b = 0, c = 0, d = 0;
    double width = 0, height = 0;
};

std::map<int, std::vector<TracedImage>> TracedImages(const std::string& file,
                                                     const std::string& script) {
    std::string output;
    referencecache::Run("timeout 60 mutool trace '" + file + "' 2>/dev/null | " +
                            pikepdffixtures::kPython + " '" + script + "'",
                        {file, script}, "mutool -v", &output);
    std::map<int, std::vector<TracedImage>> pages;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        int page = 0;
        TracedImage image;
        if (fields >> page >> image.a >> image.b >> image.c >> image.d >> image.width >>
            image.height)
            pages[page].push_back(image);
    }
    return pages;
}

// What the run knows of an image besides its matrix: whether the forms it sits in mirror it, and
// whether it lies in a pattern, a glyph or a soft mask.
struct OurImage {
    const GOContentObject* element = nullptr;
    bool formMirrors = false;
    bool nested = false;
};

class PlacedImageCollector : public GOVDefaultCheck {
public:
    PlacedImageCollector() {
        GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    }
    GOVisitorBase* Clone() const override { return new PlacedImageCollector(*this); }
    void GetName(GString& out) const override { out = GString(); }
    void WriteSettings(const GOTaggedRecord&) const override {}
    bool ReadSettings(const GOTaggedRecord&) override { return true; }
    void CheckImageInterface(GOImageInterface* image) override {
        GOPage* page = GOContextStack::TopPage();
        if (!image || !page)
            return;
        OurImage ours;
        ours.element = image->GetElement();
        const GMatrix& c = GOContextStack::TopContentMatrix();
        ours.formMirrors = c.mA * c.mD - c.mB * c.mC < 0;
        ours.nested = GOContextStack::GetNestedContentCount() > 0;
        mImages[page->GetPageIndex() + 1].push_back(ours);
    }
    std::map<int, std::vector<OurImage>> mImages;
};

struct CheckCase {
    const char* name;
    std::function<GOVisitorBase*()> make;
    // What the trace's matrix says: reported, or not; and when the matrix lies so close to the
    // limit that the trace's printed digits cannot tell, no answer is expected.
    std::function<int(const TracedImage&)> expected;
};

const double kPi = 3.14159265358979323846;

double AngleOnPage(const TracedImage& m) {
    return std::atan2(-m.b, m.a) * 180 / kPi;
}

// Degrees to the nearest multiple of 90.
double OffAligned(double angle) {
    const double r = std::fmod(std::fabs(angle), 90.0);
    return std::min(r, 90 - r);
}

// 1 reported, 0 not, -1 too close to the limit for the trace's digits.
int Above(double value, double limit, double margin) {
    if (std::fabs(value - limit) <= margin)
        return -1;
    return value > limit ? 1 : 0;
}

const CheckCase kCases[] = {
    {"flipped", [] { return new GOVCheckFlipped; },
     [](const TracedImage& m) { return m.a * m.d - m.b * m.c < 0 ? 1 : 0; }},
    {"sheared", [] { return new GOVCheckSkewed; },
     [](const TracedImage& m) {
         const double lengths = std::hypot(m.a, m.b) * std::hypot(m.c, m.d);
         return lengths > 0 ? Above(std::fabs(m.a * m.c + m.b * m.d) / lengths, 0.01745, 1e-4)
                            : 0;
     }},
    {"rotated", [] { return new GOVCheckRotated(0, 4, false, true); },
     [](const TracedImage& m) {
         const double off = OffAligned(AngleOnPage(m));
         return off < 1e-9 ? 0 : Above(off, 0, 1e-3);
     }},
    // Folded angles above 0 and below 5 degrees.
    {"rotated below 5", [] { return new GOVCheckRotated(5, true); },
     [](const TracedImage& m) {
         const double folded = OffAligned(AngleOnPage(m));
         if (folded < 1e-9)
             return 0;
         if (folded <= 1e-3 || std::fabs(folded - 5) <= 1e-3)
             return -1;
         return folded < 5 ? 1 : 0;
     }},
    {"scaling 15", [] { return new GOVCheckXYScalingDifference(15); },
     [](const TracedImage& m) {
         const double sx = std::hypot(m.a, m.b) / m.width;
         const double sy = std::hypot(m.c, m.d) / m.height;
         if (!(sx > 0) || !(sy > 0))
             return 0;
         return Above((std::max(sx, sy) / std::min(sx, sy) - 1) * 100, 15.05, 0.05);
     }},
};

class GOVCheckPlacementCorpusTest : public runlistfixture::RunListTest {
protected:
    // The elements the check reported on the document's pages.
    std::set<const GOContentObject*> Reported(GODocument& document,
                                              GrRecordConfiguration* configuration) {
        std::set<const GOContentObject*> reported;
        for (const GrRecord* record : RecordsOf(document, configuration))
            for (const GrObjectID* id : finding::IDsUnder(record, "Instances"))
                if (const auto* content = dynamic_cast<const GrContentObjectID*>(id)) {
                    EXPECT_NE(content->GetObject(), nullptr)
                        << "a finding no longer attached to its object";
                    reported.insert(content->GetObject());
                }
        return reported;
    }
};

TEST_F(GOVCheckPlacementCorpusTest, FindingsFollowTheMatricesMutoolTraces) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("mutool", pikepdffixtures::kPython);
    scratch::ScratchFolder scratch;
    const std::string script = scratch.Path("trace_images.py");
    scratch::WriteFile(script, kTraceScript);
    std::map<std::string, int> reports;
    std::map<std::string, int> explained;
    int compared = 0;
    for (const char* name : kFiles) {
        const std::string file = testtools::CorpusPath(name);
        SCOPED_TRACE(file);
        const auto traced = TracedImages(file, script);
        ASSERT_FALSE(traced.empty()) << "mutool trace shows no image";
        GODocument document(pikepdffixtures::PathOf(file));
        for (const CheckCase& c : kCases) {
            SCOPED_TRACE(c.name);
            const std::unique_ptr<GOVisitorBase> check(c.make());
            check->SetSeverity(GrDefaultLogging::kWarning);
            PlacedImageCollector collector;
            collector.SetSeverity(GrDefaultLogging::kWarning);
            Entries entries;
            runlistfixture::Expand({&collector, check.get()}, entries);
            std::vector<GSharedObject<GOPage>> pages;
            Run(entries, document, pages);
            const PlacedImageCollector* images =
                runlistfixture::EntryOf<PlacedImageCollector>(entries);
            GOVisitorBase* run = nullptr;
            for (const auto& entry : entries)
                if (entry->GetID() == check->GetID())
                    run = entry.get();
            ASSERT_NE(images, nullptr);
            ASSERT_NE(run, nullptr);
            const std::set<const GOContentObject*> reported =
                Reported(document, run->GetRecordConfiguration());
            for (const auto& [page, theirs] : traced) {
                SCOPED_TRACE("page " + std::to_string(page));
                const auto found = images->mImages.find(page);
                ASSERT_NE(found, images->mImages.end());
                const std::vector<OurImage>& ours = found->second;
                ASSERT_EQ(ours.size(), theirs.size()) << "images drawn on the page";
                for (size_t i = 0; i < ours.size(); ++i) {
                    SCOPED_TRACE("image " + std::to_string(i + 1));
                    const int expected = c.expected(theirs[i]);
                    const bool got = reported.count(ours[i].element) > 0;
                    ++compared;
                    reports[c.name] += got;
                    if (expected < 0 || got == (expected == 1))
                        continue;
                    std::string rule;
                    // The matrices of enclosing forms do not count for the mirror.
                    if (std::string(c.name) == "flipped" && ours[i].formMirrors)
                        rule = "a form mirrors it";
                    // The checks look at page and form contents only: the cells of tiling
                    // patterns, glyphs and soft masks are not checked.
                    else if (ours[i].nested && !got)
                        rule = "inside a pattern, glyph or soft mask";
                    EXPECT_FALSE(rule.empty())
                        << "reported " << got << ", the trace's matrix " << theirs[i].a << " "
                        << theirs[i].b << " " << theirs[i].c << " " << theirs[i].d << " says "
                        << expected;
                    ++explained[rule];
                }
            }
        }
    }
    for (const auto& [rule, count] : explained)
        std::cout << "explained by rule '" << rule << "': " << count << "\n";
    for (const auto& [check, count] : reports)
        std::cout << check << ": " << count << " images reported\n";
    std::cout << compared << " judgements compared with mutool trace\n";
    // The files hold each kind of placement the checks report.
    for (const char* name : {"flipped", "rotated", "scaling 15"})
        EXPECT_GT(reports[name], 0) << name;
}

} // namespace govcheckplacementcorpustest
