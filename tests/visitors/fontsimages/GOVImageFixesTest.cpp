// The image resolution, alternates, tone and sharpness fixes run as action lists over files
// pikepdf wrote. pdfimages lists the written images (sizes, colour, depth, encoding and the
// objects that placements share), pdfimages -png with numpy models of the formulas checks the
// new samples, and qpdf accepts every written file.
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOImageResource.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAStream.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueStringID.h"
#include "core/text/GName.h"
#include "tests/visitors/framework/RecordFile.h"
#include "tests/visitors/output/PikepdfRunListTest.h"
#include "visitors/fontsimages/GOVChangeAddImageAlternates.h"
#include "visitors/fontsimages/GOVChangeImageBrightnessContrast.h"
#include "visitors/fontsimages/GOImageDefaultDecode.h"
#include "visitors/fontsimages/GOVChangeImageCompression.h"
#include "visitors/fontsimages/GOVChangeImageCompressionRules.h"
#include "visitors/fontsimages/GOVImageQualityLevels.h"
#include "pdf/objects/GACompressionDefaults.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GAJPXFilterImp.h"
#include "core/encodings/GEncoding.h"
#include "visitors/fontsimages/GOVChangeImageGaussianBlur.h"
#include "visitors/fontsimages/GOVChangeImageResolution.h"
#include "visitors/fontsimages/GOVChangeImageUnsharpMask.h"
#include "visitors/fontsimages/GOVChangeRemoveAlternates.h"
#include "visitors/fontsimages/GOVCheckImageAlternates.h"
#include "visitors/fontsimages/GOVSelectImageAlternates.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govimagefixestest {

using runlistfixture::Entries;
using runlistfixture::EntryOf;

// Tests share one path: FixFile writes a changed copy of a fixture, and the static helpers read
// that copy back through external tools. They take file names rather than document objects, so
// outputs can be examined after FixFile has closed the document.
class GOVImageFixesTest : public pikepdfrunlisttest::PikepdfRunListTest<GOVImageFixesTest> {
protected:
    // The tools are asked for before the fixture script runs, because that script is Python and
    // the helpers below call qpdf and pdfimages. A fatal assertion leaves just the function it
    // stands in, so ASSERT_NO_FATAL_FAILURE is what ends SetUp when the fixtures could not be
    // made.
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "pdfimages", pikepdffixtures::kPython);
        ASSERT_NO_FATAL_FAILURE(
            SetUpWithFixtures("tests/visitors/fontsimages/make_image_fix_fixtures.py"));
    }

    // Runs the prototype's run list over the file and saves the result as output; report reads
    // the findings of the fix the list ran. The saved file must pass qpdf --check.
    template <class Fix>
    void FixFile(const Fix& prototype, const std::string& file, const std::string& output,
                 const std::function<void(Fix&, GODocument&)>& report) {
        {
            // The inner block bounds the lifetime of the document and everything that refers to
            // it. The locals declared later are destroyed first, so the pages and the entries go
            // before the document, and qpdf reads the output after all of them are gone.
            GODocument document(pikepdffixtures::PathOf(Fixture(file)));
            Entries entries;
            // The severity is set on a copy, so the caller's prototype stays const and one
            // prototype can serve several files, as in AnImagePlacedTwiceAtOneSizeIsResampledOnce.
            Fix configured(prototype);
            configured.SetSeverity(GrDefaultLogging::kWarning);
            runlistfixture::Expand({&configured}, entries);
            // Findings are read from the entry of the expanded list, not from the prototype or its
            // copy. The pointer is valid within this block alone, so a callback must copy out the
            // values it wants to keep. If the entry is missing, the assertion leaves FixFile but
            // not the test that called it.
            auto* fix = EntryOf<Fix>(entries);
            ASSERT_NE(fix, nullptr);
            std::vector<GSharedObject<GOPage>> pages;
            Run(entries, document, pages);
            // The report runs while the document is open and before the pages are committed and
            // saved. An empty function, passed as nullptr, is false in this test and suits callers
            // that look at the output file alone.
            if (report)
                report(*fix, document);
            // Page content has to be committed before Save below. A change kept in a page's own
            // content, such as that to the inline image of res-inline.pdf, has no other step here
            // that would bring it into the output.
            for (const GSharedObject<GOPage>& page : pages)
                page->CommitContent(true);
            // The page references are dropped before saving, so this function holds no page while
            // the file is written.
            pages.clear();
            // The result goes to a path of its own and the fixture stays as it was. Several tests
            // depend on that: res-grow.pdf, alt-print.pdf, tone.pdf and comp.pdf are each the
            // input of more than one run.
            document.SetSavePath(pikepdffixtures::PathOf(Fixture(output)));
            document.Save(nullptr);
        }
        Shell("qpdf --check '" + Fixture(output) + "'");
    }

    // Five columns are joined into one string so that a whole row can be compared with a literal.
    // The object number is kept apart because it depends on how the file was written; tests
    // compare such numbers with one another and not with fixed values.
    struct Listed {
        std::string image;  // "width height color bpc enc"
        std::string object; // the object number, "[inline]" for an inline image
    };

    // pdfimages -list of the file, in painting order.
    static std::vector<Listed> List(const std::string& file) {
        std::istringstream list(Shell("pdfimages -list '" + Fixture(file) + "'"));
        std::vector<Listed> images;
        std::string line;
        // The first two lines of the listing are the column titles and a rule of dashes, so both
        // are read and dropped before the rows.
        std::getline(list, line);
        std::getline(list, line);
        while (std::getline(list, line)) {
            std::istringstream fields(line);
            // The columns are taken in the order pdfimages prints them, and what follows the
            // object number is left unread. The type column is read but not kept: the word "image"
            // at the end of an expected row is the encoding, which pdfimages prints for data that
            // is not in an image format of its own, such as Flate or plain samples.
            std::string page, num, type, width, height, color, comp, bpc, enc, interp, object;
            fields >> page >> num >> type >> width >> height >> color >> comp >> bpc >> enc >>
                interp >> object;
            images.push_back({width + " " + height + " " + color + " " + bpc + " " + enc, object});
        }
        return images;
    }

    // The result has one entry for each row of the listing, so an image painted several times
    // appears several times and a soft mask has a row of its own. Comparing the whole vector
    // therefore also finds images that were lost or added.
    static std::vector<std::string> Images(const std::string& file) {
        std::vector<std::string> images;
        for (const Listed& listed : List(file))
            images.push_back(listed.image);
        return images;
    }

    // By image of the page, in name order: the count of its alternates, "-" for none.
    static std::string AlternatesOf(const std::string& file) {
        // The script looks at the first page and prints one line for each XObject, so expected
        // strings end in a line break. An empty array prints 0 and can be told apart from a
        // missing key.
        return Shell(std::string(pikepdffixtures::kPython) +
                     " -c \"import pikepdf,sys\n"
                     "p=pikepdf.open(sys.argv[1])\n"
                     "for n,x in sorted(p.pages[0].Resources.XObject.items()):\n"
                     "  print(len(x.Alternates) if '/Alternates' in x else '-')\" '" +
                     Fixture(file) + "'");
    }

    // The numbers of the configuration's records under the key.
    std::vector<double> Numbers(GODocument& document, GrRecordConfiguration* configuration,
                                const char* key) {
        // Values of another type are passed over without a failure. An empty result can thus mean
        // no record, no such key or no numeric value, and callers that need a number assert that
        // the vector is not empty before they index it.
        std::vector<double> numbers;
        for (const GrValueRef& value : Values(document, configuration, key))
            if (const auto* number = dynamic_cast<const GrValueNumber*>(value.Get()))
                numbers.push_back(number->GetValue());
        return numbers;
    }

    // The model's difference for image index of the file (pdfimages order), written as PNG or,
    // for CMYK images, which PNG cannot hold, as TIFF.
    static double Model(const std::string& file, int index, const std::string& mode,
                        const std::string& npz, const std::string& key,
                        const std::string& arguments, bool tiff = false) {
        // The prefix carries the format, so PNG and TIFF exports of the same file do not overwrite
        // each other. The index passed in counts all exported images, masks included: in the
        // tone.pdf outputs the Indexed image is number 3 because the stencil mask takes number 2.
        const std::string prefix = Fixture(file + (tiff ? "-tiff" : "-png"));
        Shell(std::string("pdfimages ") + (tiff ? "-tiff" : "-png") + " '" + Fixture(file) +
              "' '" + prefix + "'");
        char name[16];
        // pdfimages appends a hyphen, a number of at least three digits and the extension to the
        // prefix, so index 3 gives "-003.png".
        std::snprintf(name, sizeof name, tiff ? "-%03d.tif" : "-%03d.png", index);
        // The paths are quoted for the shell, but the arguments are deliberately left bare: "50 1
        // 0" has to reach the script as three separate arguments, and an empty string adds none.
        const std::string output =
            Shell(std::string(pikepdffixtures::kPython) + " " QZV_SOURCE_DIR
                  "/tests/visitors/fontsimages/image_fix_models.py " + mode + " '" + prefix +
                  name + "' '" + Fixture(npz) + "' " + key + " " + arguments);
        return std::strtod(output.c_str(), nullptr);
    }
};

// Resolution -------------------------------------------------------------------------------

struct ResolutionCase {
    // The first five fields are the fixture and the constructor arguments of the fix, in the
    // constructor's order. The threshold is passed even when it is disabled. The last two fields
    // are the expected counts of two separate records, and an image that is left alone appears in
    // neither.
    const char* file;
    int32_t method;
    int32_t target;
    bool thresholdEnabled;
    int32_t threshold;
    std::vector<std::string> images;
    int exact;
    int approximate;
};

TEST_F(GOVImageFixesTest, ImagesAreResampledToTheTargetResolution) {
    // An image has whole samples, so the resolution achieved is the sample count divided by the
    // placed size in inches. In res-tiny.pdf one sample over 0.01 inch gives 100 ppi and two give
    // 200; 150 would take 1.5 samples, so the change is reported as approximate. The colour-keyed
    // image stays Indexed because its key names index values, which samples in the base space no
    // longer have.
    const ResolutionCase kCases[] = {
        // 299.6 x 300 ppi to 150: 1502 x 15 after the rounding check (1502 / 721 in achieves 150).
        {"res-a.pdf", 4, 150, false, 100, {"1502 15 gray 8 image"}, 1, 0},
        // 36 ppi grows to 72.
        {"res-grow.pdf", 4, 72, false, 100, {"72 72 gray 8 image"}, 1, 0},
        // With the threshold at 100 the 36 ppi image stays and one of 150 ppi shrinks.
        {"res-grow.pdf", 4, 72, true, 100, {"36 36 gray 8 image"}, 0, 0},
        {"res-150.pdf", 4, 72, true, 100, {"72 72 gray 8 image"}, 1, 0},
        // 400 ppi to 150: 2 x 2 would give 200 ppi, 1 x 1 gives 100.
        {"res-tiny.pdf", 4, 150, false, 100, {"1 1 gray 8 image"}, 0, 1},
        // Turned a quarter: the width follows the 72 pt width edge, the height the 144 pt one.
        {"res-rot.pdf", 3, 100, false, 100, {"100 200 gray 8 image"}, 1, 0},
        // Indexed images are resampled in their base space, unless subsampled or colour-keyed.
        {"res-indexed.pdf", 2, 72, false, 100, {"72 72 rgb 8 image"}, 1, 0},
        {"res-indexed.pdf", 1, 72, false, 100, {"72 72 index 8 image"}, 1, 0},
        {"res-colorkey.pdf", 2, 72, false, 100, {"72 72 index 8 image"}, 1, 0},
        // The soft mask (100 x 100) takes the image's new size.
        {"res-smask.pdf", 4, 72, false, 100, {"72 72 rgb 8 image", "72 72 gray 8 image"}, 1, 0},
        {"res-inline.pdf", 0, 72, false, 100, {"72 72 gray 8 image"}, 1, 0},
        // Already at the target within 0.5 ppi: left alone, not reported.
        {"res-grow.pdf", 4, 36, false, 0, {"36 36 gray 8 image"}, 0, 0},
    };
    // The output name is numbered rather than derived from the fixture, since some fixtures occur
    // in several rows and their results would otherwise share one file.
    int index = 0;
    for (const ResolutionCase& c : kCases) {
        const std::string output = "fixed-res-" + std::to_string(index++) + ".pdf";
        SCOPED_TRACE(std::string(c.file) + " -> " + output);
        const GOVChangeImageResolution prototype(c.method, c.target, c.thresholdEnabled,
                                                 c.threshold);
        // A count cannot be -1, so a row that expects 0 still fails if the callback was not
        // reached.
        int exact = -1;
        int approximate = -1;
        std::vector<double> actualX;
        std::vector<double> actualY;
        FixFile<GOVChangeImageResolution>(
            prototype, c.file, output, [&](GOVChangeImageResolution& fix, GODocument& document) {
                // The counts and the values below are read after this call and inside the
                // callback, because the records are looked up through the document, which FixFile
                // closes before it returns.
                CommitPageSlices(document);
                exact = StoredInstances(document, fix.GetExactConfiguration());
                approximate = StoredInstances(document, fix.GetApproximateConfiguration());
                // The approximate record is the one whose resolution misses the target, so it is
                // where achieved values could be expected. The res-tiny.pdf row gives this check
                // its weight, being the row with an instance of that record.
                actualX = Numbers(document, fix.GetApproximateConfiguration(), "ActualPPIX");
                actualY = Numbers(document, fix.GetApproximateConfiguration(), "ActualPPIY");
            });
        EXPECT_EQ(Images(output), c.images);
        EXPECT_EQ(exact, c.exact);
        EXPECT_EQ(approximate, c.approximate);
        // The shipped message names the target only: the achieved resolutions are no keys of it.
        EXPECT_TRUE(actualX.empty());
        // An empty vector is the wanted result: adding the achieved resolutions to the record as
        // keys would fail this test even if the resampled images were right.
        EXPECT_TRUE(actualY.empty());
    }
}

TEST_F(GOVImageFixesTest, AnImagePlacedTwiceAtOneSizeIsResampledOnce) {
    // The two placements must lead to one resampled image. The record counts placements, so it
    // holds 2, while the cache count of 1 and the equal object numbers show that the image was
    // written once.
    const GOVChangeImageResolution prototype(4, 72, false, 100);
    int exact = 0;
    FixFile<GOVChangeImageResolution>(prototype, "res-twice.pdf", "fixed-twice.pdf",
                                      [&](GOVChangeImageResolution& fix, GODocument& document) {
                                          exact = Instances(document, fix.GetExactConfiguration());
                                          // The cache count is checked within the callback because
                                          // the entry that ran, and its cache with it, does not
                                          // outlive FixFile.
                                          EXPECT_EQ(fix.GetCacheCount(), 1);
                                      });
    EXPECT_EQ(exact, 2);
    std::vector<Listed> twice = List("fixed-twice.pdf");
    // The size is asserted, not just expected, because the lines below index the vector.
    ASSERT_EQ(twice.size(), 2u);
    EXPECT_EQ(twice[0].image, "72 72 gray 8 image");
    EXPECT_EQ(twice[0].object, twice[1].object);

    // At 72 and 36 pt: two new images of 72 and 36 samples.
    FixFile<GOVChangeImageResolution>(prototype, "res-scaled.pdf", "fixed-scaled.pdf", nullptr);
    // The same source image is painted at two sizes. One inch at 72 ppi needs 72 samples and half
    // an inch needs 36, so one result cannot serve both, and a cache that looked at the source
    // alone would give equal object numbers here.
    std::vector<Listed> scaled = List("fixed-scaled.pdf");
    ASSERT_EQ(scaled.size(), 2u);
    EXPECT_EQ(scaled[0].image, "72 72 gray 8 image");
    EXPECT_EQ(scaled[1].image, "36 36 gray 8 image");
    EXPECT_NE(scaled[0].object, scaled[1].object);
}

TEST_F(GOVImageFixesTest, ResampledSamplesFollowTheMethodsFormulas) {
    // 96 ppi to 72: the numpy model of the resampler's methods, and PIL's filters of the same
    // kind for the methods they share (PIL widens its kernels when shrinking: means only).
    const struct {
        // The null filter name of method 4 marks it as having no PIL counterpart, so that method
        // is checked against the numpy model alone. The limits for PIL are wider than the model's
        // 0.5. NEAREST has the widest, as choosing the other of two neighbours changes a sample by
        // their full difference.
        int32_t method;
        const char* pil;
        double pilMean;
    } kMethods[] = {{0, "BOX", 4.0}, {1, "NEAREST", 12.0}, {2, "BICUBIC", 3.0},
                    {3, "BILINEAR", 3.0}, {4, nullptr, 0}};
    for (const auto& m : kMethods) {
        SCOPED_TRACE(m.method);
        const std::string output = "fixed-models-" + std::to_string(m.method) + ".pdf";
        FixFile<GOVChangeImageResolution>(GOVChangeImageResolution(m.method, 72, false, 100),
                                          "res-models.pdf", output, nullptr);
        // A wrong size ends the test before the models run, since comparing samples position by
        // position means nothing for images of different sizes.
        ASSERT_EQ(Images(output), std::vector<std::string>{"72 72 gray 8 image"});
        EXPECT_LE(Model(output, 0, "resample", "res-models.pdf.npz", "a",
                        std::to_string(m.method)),
                  0.5);
        // The PIL comparison is a second opinion on the methods both sides offer. It catches a
        // mistake that the resampler and its numpy model might share.
        if (m.pil) {
            EXPECT_LE(Model(output, 0, "pil", "res-models.pdf.npz", "a", m.pil), m.pilMean);
        }
    }
}

TEST_F(GOVImageFixesTest, SizesNoImageCanHaveEndTheChangeWithAnError) {
    // A placement of 400 ppi asked for 2^31 samples a side: the fix raises instead of allocating.
    const GOVChangeImageResolution prototype(4, 1 << 30, false, 0);
    int exact = -1;
    FixFile<GOVChangeImageResolution>(prototype, "res-grow.pdf", "fixed-huge.pdf",
                                      [&](GOVChangeImageResolution& fix, GODocument& document) {
                                          exact = Instances(document, fix.GetExactConfiguration());
                                      });
    // A failed change must leave no trace: no instance is recorded, the image keeps its 36 by 36
    // samples, and FixFile has still saved a file and run qpdf over it.
    EXPECT_EQ(exact, 0);
    EXPECT_EQ(Images("fixed-huge.pdf"), std::vector<std::string>{"36 36 gray 8 image"});
}

TEST_F(GOVImageFixesTest, ResolutionSettingsRoundTrip) {
    // The constructor arguments differ from the values expected at the end, so the getters show
    // that LoadSettings replaced them. A bool stands where the method's number belongs, to test a
    // setting of the wrong type.
    GOVChangeImageResolution prototype(4, 72, false, 100);
    prototype.SetSetting(GBuffer("ResampleMethod"),
                         GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    prototype.SetSetting(GBuffer("ResamplePPI"),
                         GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(300)));
    // SetSetting is followed by LoadSettings before the getters are read; the same order is used
    // for the brightness setting further down.
    prototype.LoadSettings();
    // A method of another kind reads as 0.
    EXPECT_EQ(prototype.GetMethod(), 0);
    EXPECT_EQ(prototype.GetResolution(), 300);
}

// Alternates --------------------------------------------------------------------------------

TEST_F(GOVImageFixesTest, AlternatesAreSelectedReportedAndRemoved) {
    // An empty array counts as having no alternates. With alt-noprint.pdf the flag decides the
    // result: its alternate is reported in general, but not when the check is limited to defaults
    // for printing.
    const struct {
        const char* file;
        bool defaultForPrintOnly;
        int checked;
    } kChecks[] = {
        {"alt-empty.pdf", false, 0},  {"alt-noprint.pdf", false, 1},
        {"alt-noprint.pdf", true, 0}, {"alt-print.pdf", true, 1},
    };
    for (const auto& c : kChecks) {
        SCOPED_TRACE(std::string(c.file) + (c.defaultForPrintOnly ? " print only" : ""));
        GOVCheckImageAlternates check(c.defaultForPrintOnly);
        // The shared state is created on the check before FixFile copies it, so the copy that goes
        // into the run list is made from a check that already has it.
        check.CreateSharedState();
        int checked = -1;
        // All rows may write to the same output name because they are judged by the report alone.
        FixFile<GOVCheckImageAlternates>(check, c.file, "checked.pdf",
                                         [&](GOVCheckImageAlternates& run, GODocument& document) {
                                             checked =
                                                 Instances(document, run.GetRecordConfiguration());
                                             // The violated state and the record must agree: a
                                             // check without instances is not violated, and one
                                             // with an instance is.
                                             EXPECT_EQ(run.IsViolated(), c.checked > 0);
                                         });
        EXPECT_EQ(checked, c.checked);
    }

    // The three alt-print.pdf rows show what the keep value selects. With 0 the 100 by 100 default
    // for printing replaces the image, with 1 the 50 by 50 alternate does, and with 2 the 200 by
    // 200 image itself wins because it has the most pixels.
    const struct {
        const char* file;
        int32_t keep;
        int removed;
        std::vector<std::string> images;
    } kRemovals[] = {
        // The empty array is left as it is.
        {"alt-empty.pdf", 0, 0, {"20 20 gray 8 image"}},
        // Keep 0 without a default for printing: the image stays.
        {"alt-noprint.pdf", 0, 1, {"20 20 gray 8 image"}},
        {"alt-print.pdf", 0, 1, {"100 100 gray 8 image"}},
        {"alt-print.pdf", 1, 1, {"50 50 gray 8 image"}},
        // No alternate has more pixels than the image.
        {"alt-print.pdf", 2, 1, {"200 200 gray 8 image"}},
        // Equal pixel counts: the first wins.
        {"alt-equal.pdf", 2, 1, {"30 30 gray 8 image"}},
        // Keep 7 acts as 2.
        {"alt-equal.pdf", 7, 1, {"30 30 gray 8 image"}},
    };
    int index = 0;
    for (const auto& r : kRemovals) {
        const std::string output = "fixed-alt-" + std::to_string(index++) + ".pdf";
        SCOPED_TRACE(std::string(r.file) + " keep " + std::to_string(r.keep) + " -> " + output);
        const GOVChangeRemoveAlternates prototype(r.keep);
        int removed = -1;
        FixFile<GOVChangeRemoveAlternates>(
            prototype, r.file, output, [&](GOVChangeRemoveAlternates& fix, GODocument& document) {
                removed = Instances(document, fix.GetRecordConfiguration());
            });
        // A removal is counted even where the painted image does not change. For alt-noprint.pdf
        // with keep 0 the 20 by 20 image stays, and the change consists of the dropped /Alternates
        // key, which the last check of this loop looks for.
        EXPECT_EQ(removed, r.removed);
        EXPECT_EQ(Images(output), r.images);
        // Only the empty array stays.
        EXPECT_EQ(AlternatesOf(output),
                  std::string(r.file) == "alt-empty.pdf" ? "0\n" : "-\n");
    }
}

TEST_F(GOVImageFixesTest, RemovalReportsTheKeptAlternateKind) {
    // The values 2 and 5 expect the same message, as an unknown kind is reported like kind 2. This
    // matches the removal test, where keep 7 chooses as keep 2 does.
    const struct {
        int32_t keep;
        int32_t message;
    } kKinds[] = {{0, 4308545}, {1, 4308546}, {2, 4308547}, {5, 4308547}};
    for (const auto& k : kKinds) {
        SCOPED_TRACE(k.keep);
        const GOVChangeRemoveAlternates prototype(k.keep);
        FixFile<GOVChangeRemoveAlternates>(
            prototype, "alt-print.pdf", "fixed-kind.pdf",
            [&](GOVChangeRemoveAlternates& fix, GODocument&) {
                GrRecordConfiguration* record = fix.GetRecordConfiguration();
                // These assertions leave the callback and nothing more, so FixFile still saves and
                // checks the file afterwards. They protect the pointers used on the following
                // lines.
                ASSERT_NE(record, nullptr);
                const auto* kept = dynamic_cast<const GrValueStringID*>(
                    record->GetConstants()->GetValue(GName("RequiredAlternate")));
                ASSERT_NE(kept, nullptr);
                EXPECT_EQ(kept->GetID(), k.message);
            });
    }
}

TEST_F(GOVImageFixesTest, AnAlternateWithoutSizeFailsTheChange) {
    // Keep 1 has to choose an alternate by its size, which the fixture's alternate does not give.
    const GOVChangeRemoveAlternates prototype(1);
    int removed = -1;
    FixFile<GOVChangeRemoveAlternates>(prototype, "alt-broken.pdf", "fixed-broken.pdf",
                                       [&](GOVChangeRemoveAlternates& fix, GODocument& document) {
                                           removed =
                                               Instances(document, fix.GetRecordConfiguration());
                                       });
    EXPECT_EQ(removed, 0);
    // The array still has its one entry, so the failed change neither removed the alternates nor
    // reported a removal.
    EXPECT_EQ(AlternatesOf("fixed-broken.pdf"), "1\n");
}

TEST_F(GOVImageFixesTest, AlternatesAreAddedAtTheTargetResolutionInRGB) {
    // Both rows expect the same painted images, since adding an alternate does not alter what the
    // page paints. Without conversion the 72 ppi CMYK image would get an alternate of the same
    // size and colour space as itself, so just the 300 ppi image receives one.
    const struct {
        bool convert;
        int added;
        std::vector<std::string> images;
    } kCases[] = {
        // 300 ppi CMYK gets a 72 ppi RGB alternate, 72 ppi CMYK one at its own resolution;
        // RGB, gray and Indexed over RGB get none.
        {true,
         2,
         {"300 300 cmyk 8 image", "72 72 cmyk 8 image", "72 72 rgb 8 image", "72 72 gray 8 image",
          "72 72 index 8 image"}},
        {false,
         1,
         {"300 300 cmyk 8 image", "72 72 cmyk 8 image", "72 72 rgb 8 image", "72 72 gray 8 image",
          "72 72 index 8 image"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.convert);
        const GOVChangeAddImageAlternates prototype(4, 72, false, 100, c.convert);
        int added = -1;
        const std::string output = std::string("fixed-add-") + (c.convert ? "rgb" : "plain") + ".pdf";
        FixFile<GOVChangeAddImageAlternates>(
            prototype, "alt-add.pdf", output,
            [&](GOVChangeAddImageAlternates& fix, GODocument& document) {
                // The count is one for each image that received an alternate, so it must match the
                // number of lines the script prints further down.
                added = Instances(document, fix.GetRecordConfiguration());
            });
        EXPECT_EQ(added, c.added);
        EXPECT_EQ(Images(output), c.images);
        // The alternates, as pikepdf reads them: width, height and colour space of each.
        const std::string alternates = Shell(
            std::string(pikepdffixtures::kPython) + " -c \"import pikepdf,sys\n"
            "p=pikepdf.open(sys.argv[1])\n"
            "for n,x in sorted(p.pages[0].Resources.XObject.items()):\n"
            "  for a in x.get('/Alternates',[]):\n"
            "    i=a.Image; print(i.Width,i.Height,i.ColorSpace)\" '" +
            Fixture(output) + "'");
        // pdfimages does not list these alternates, so they are read from the dictionaries. The
        // 300 samples at 300 ppi cover one inch and become 72 at the target; the second line with
        // conversion comes from the image that already had 72 samples.
        EXPECT_EQ(alternates,
                  c.convert ? "72 72 /DeviceRGB\n72 72 /DeviceRGB\n" : "72 72 /DeviceCMYK\n");
    }
}

// Tone and sharpness ------------------------------------------------------------------------

TEST_F(GOVImageFixesTest, BrightnessAndContrastFollowTheFormula) {
    // The setting is given in percent and kept as a fraction, so 10.0 must read back as 0.1. The
    // constructor takes fractions directly, as the prototypes further down do.
    GOVChangeImageBrightnessContrast prototype(0, 0);
    prototype.SetSetting(GBuffer("Brightness"),
                         GSharedObject<GValueImp>(new GConcreteValueImp<double>(10.0)));
    prototype.LoadSettings();
    EXPECT_DOUBLE_EQ(prototype.GetBrightness(), 0.1);
    int up = -1;
    int stencilChanged = -1;
    std::vector<double> values;
    FixFile<GOVChangeImageBrightnessContrast>(
        prototype, "tone.pdf", "fixed-bright.pdf",
        [&](GOVChangeImageBrightnessContrast& fix, GODocument& document) {
            // Raising and lowering the brightness report to separate records. The callback reads
            // both, because a positive brightness must leave the brightness-down record without
            // instances.
            up = Instances(document, fix.GetConfiguration(GOVChangeImageBrightnessContrast::kBrightnessUp));
            stencilChanged = Instances(
                document, fix.GetConfiguration(GOVChangeImageBrightnessContrast::kBrightnessDown));
            values = Numbers(document,
                             fix.GetConfiguration(GOVChangeImageBrightnessContrast::kBrightnessUp),
                             "Brightness");
        });
    // Every image but the stencil mask.
    EXPECT_EQ(up, 4);
    EXPECT_EQ(stencilChanged, 0);
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values[0], 10);
    // Gray gains 10 levels, CMYK loses 10 of each ink.
    EXPECT_LE(Model("fixed-bright.pdf", 0, "brightness", "tone.pdf.npz", "a", "10 additive"), 1.0);
    // The CMYK image needs the subtractive model because more ink is darker: brightening lowers
    // its samples where it raises those of gray. The last argument selects the TIFF export.
    EXPECT_LE(
        Model("fixed-bright.pdf", 1, "brightness", "tone.pdf.npz", "b", "10 subtractive", true),
        1.0);

    // -12.6 percent reports 13 on the brightness-down record; contrast -100 makes every gray 0.5.
    GOVChangeImageBrightnessContrast down(-0.126, -1.0);
    std::vector<double> downValues;
    FixFile<GOVChangeImageBrightnessContrast>(
        down, "tone.pdf", "fixed-dark.pdf",
        [&](GOVChangeImageBrightnessContrast& fix, GODocument& document) {
            downValues = Numbers(
                document, fix.GetConfiguration(GOVChangeImageBrightnessContrast::kBrightnessDown),
                "Brightness");
        });
    ASSERT_FALSE(downValues.empty());
    // The record carries the amount without its sign, because the choice of record already tells
    // the direction: 0.126 is 12.6 percent and rounds to 13.
    EXPECT_EQ(downValues[0], 13);
    // Brightness is 0 in this run, so the flat result comes from the contrast alone.
    GOVChangeImageBrightnessContrast flat(0, -1.0);
    FixFile<GOVChangeImageBrightnessContrast>(flat, "tone.pdf", "fixed-flat.pdf", nullptr);
    // The export is done directly instead of through Model, since this check asks which levels
    // occur and not how far the samples are from a model.
    Shell("pdfimages -png '" + Fixture("fixed-flat.pdf") + "' '" + Fixture("fixed-flat.pdf-png") + "'");
    const std::string levels = Shell(std::string(pikepdffixtures::kPython) +
                                     " -c \"import sys; from PIL import Image\n"
                                     "print(sorted(set(Image.open(sys.argv[1]).getdata())))\" '" +
                                     Fixture("fixed-flat.pdf-png") + "-000.png'");
    // Half of 255 is 127.5, so 127 and 128 are both accepted, but a mixture of the two is not. The
    // levels are printed when the check fails.
    EXPECT_TRUE(levels == "[127]\n" || levels == "[128]\n") << levels;
}

TEST_F(GOVImageFixesTest, BlurAndSharpenFollowTheirModels) {
    int blurred = -1;
    FixFile<GOVChangeImageGaussianBlur>(GOVChangeImageGaussianBlur(2.0), "tone.pdf",
                                        "fixed-blur.pdf",
                                        [&](GOVChangeImageGaussianBlur& fix, GODocument& document) {
                                            blurred =
                                                Instances(document, fix.GetRecordConfiguration());
                                        });
    // Every image, the stencil mask and the 1-bit image included; the Indexed image ends in RGB.
    EXPECT_EQ(blurred, 5);
    // Averaging palette indexes would give meaningless colours, and averaged colours need not be
    // in the palette, so the Indexed image is written as RGB. The stencil mask and the 1-bit gray
    // image keep one bit per sample although they are blurred and counted.
    EXPECT_EQ(Images("fixed-blur.pdf"),
              (std::vector<std::string>{"32 32 gray 8 image", "32 32 cmyk 8 image",
                                        "32 32 - 1 image", "32 32 rgb 8 image",
                                        "32 32 gray 1 image"}));
    EXPECT_LE(Model("fixed-blur.pdf", 0, "blur", "tone.pdf.npz", "a", "2"), 1.0);
    // Index 3 is the Indexed image. It is compared with the model of array d, and the blur is
    // judged on colours instead of on palette indexes.
    EXPECT_LE(Model("fixed-blur.pdf", 3, "blur", "tone.pdf.npz", "d", "2"), 1.0);

    int sharpened = -1;
    FixFile<GOVChangeImageUnsharpMask>(GOVChangeImageUnsharpMask(50, 1.0, 0), "tone.pdf",
                                       "fixed-sharp.pdf",
                                       [&](GOVChangeImageUnsharpMask& fix, GODocument& document) {
                                           sharpened =
                                               Instances(document, fix.GetRecordConfiguration());
                                       });
    // Neither the stencil mask nor the 1-bit gray image.
    EXPECT_EQ(sharpened, 3);
    EXPECT_LE(Model("fixed-sharp.pdf", 0, "unsharp", "tone.pdf.npz", "a", "50 1 0"), 1.0);
    // The Indexed image is sharpened in its base colours.
    EXPECT_LE(Model("fixed-sharp.pdf", 3, "unsharp", "tone.pdf.npz", "d", "50 1 0"), 1.0);
    // The run before had a threshold of 0, which lets every difference through and leaves that
    // step untried. A threshold of 20 puts it to work, and the larger amount of 200 makes a sample
    // treated wrongly stand out.
    FixFile<GOVChangeImageUnsharpMask>(GOVChangeImageUnsharpMask(200, 1.0, 20), "tone.pdf",
                                       "fixed-sharp-t.pdf", nullptr);
    EXPECT_LE(Model("fixed-sharp-t.pdf", 0, "unsharp", "tone.pdf.npz", "a", "200 1 20"), 1.0);
}

TEST_F(GOVImageFixesTest, ToneSettingsAreStoredAsTaggedRecords) {
    // The three fixes carry values that differ from those of the objects they are read back into,
    // so a field that is not stored or not read shows up as a mismatch.
    GOVChangeImageUnsharpMask sharpen(120, 2.5, 9);
    GOVChangeImageBrightnessContrast tone(0.25, -0.5);
    GOVChangeImageGaussianBlur blur(3.5);
    {
        // Each block has a record document of its own, so tags written by one fix cannot be read
        // by the next.
        recordfile::RecordDocument records;
        const GOTaggedRecord record(records.Record(), false, false);
        sharpen.WriteSettings(record);
        GOVChangeImageUnsharpMask read(0, 0, 0);
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetAmount(), 120);
        // Plain equality is enough for the doubles in this test: 2.5, 0.25, -0.5 and 3.5 are exact
        // in binary and need no tolerance.
        EXPECT_EQ(read.GetRadius(), 2.5);
        EXPECT_EQ(read.GetThreshold(), 9);
    }
    {
        recordfile::RecordDocument records;
        const GOTaggedRecord record(records.Record(), false, false);
        tone.WriteSettings(record);
        // The table of versions is part of the stored form and is checked apart from the values:
        // it has to hold the single entry 1.
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        ASSERT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], 1);
        GOVChangeImageBrightnessContrast read(0, 0);
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetBrightness(), 0.25);
        EXPECT_EQ(read.GetContrast(), -0.5);
    }
    {
        recordfile::RecordDocument records;
        const GOTaggedRecord record(records.Record(), false, false);
        // The object starts with radius 1, so reading 0 from the empty record proves that the
        // field was overwritten and not just left alone. Reading such a record still succeeds.
        GOVChangeImageGaussianBlur read(1);
        // An absent radius reads as 0.
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetRadius(), 0);
        blur.WriteSettings(record);
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetRadius(), 3.5);
    }
}


// Compression -------------------------------------------------------------------------------

namespace {

// All arguments but the quality are fixed, so the JPEG filters of these tests differ in their
// quality alone.
GAFilter CompressionDCT(int32_t quality) {
    return MakeDCTFilter(-1, 0, 0, 1, quality);
}

// The first argument is the K value, which the stored-form test reads back as -1.
GAFilter CompressionCCITT() {
    return MakeCCITTFilter(-1, false, false, 1728, 0, true, false, 0);
}

} // namespace

class GOVImageCompressionTest : public GOVImageFixesTest {
protected:
    // The position in records is the record's number, so an expected list such as 0, 4, 2, 0 names
    // all records at once. The names are collected from all of them into one list and do not tell
    // which record they came from.
    struct Reports {
        std::vector<int> records;
        std::vector<int32_t> names;
        int32_t cached = 0;
    };

    // The callback fills the local result by reference while the document is open, so the returned
    // counts and ids stay usable after the file is closed.
    Reports Compress(const GOVChangeImageCompression& prototype, const std::string& file,
                     const std::string& output) {
        Reports reports;
        FixFile<GOVChangeImageCompression>(
            prototype, file, output, [&](GOVChangeImageCompression& fix, GODocument& document) {
                // All records are read, including those that a test expects to be empty, so an
                // image reported under the wrong record is noticed as well.
                for (int32_t r = 0; r < GOVChangeImageCompression::kRecordCount; ++r) {
                    reports.records.push_back(Instances(document, fix.GetConfiguration(r)));
                    for (const GrValueRef& value :
                         Values(document, fix.GetConfiguration(r), "FilterType"))
                        if (const auto* id = dynamic_cast<const GrValueStringID*>(value.Get()))
                            reports.names.push_back(id->GetID());
                }
                reports.cached = fix.GetCacheCount();
            });
        return reports;
    }

    // The /Filter names of each image XObject (and of its soft mask, after a "+"), in name
    // order; "None" without one.
    static std::string Filters(const std::string& file) {
        // The soft mask's filters are printed on the line of its image because a mask is no entry
        // of the XObject dictionary. A chain is printed in the order of the /Filter array, which
        // is the order of decoding.
        return Shell(std::string(pikepdffixtures::kPython) +
                     " -c \"import pikepdf,sys\n"
                     "def names(f):\n"
                     "  if f is None: return 'None'\n"
                     "  return ' '.join(str(v) for v in (f if isinstance(f, pikepdf.Array) else "
                     "[f]))\n"
                     "p=pikepdf.open(sys.argv[1])\n"
                     "for n,x in sorted(p.pages[0].Resources.XObject.items()):\n"
                     "  s=x.get('/SMask')\n"
                     "  print(names(x.get('/Filter')) + ('' if s is None else ' + ' + "
                     "names(s.get('/Filter'))))\" '" +
                     Fixture(file) + "'");
    }
};

TEST_F(GOVImageCompressionTest, ThePrototypeEncodesByKindWithItsFallbacks) {
    // The filters are given for colour, gray, single-bit images, soft masks and the ASCII wrapper,
    // in that order; the flags that switch the first four kinds on follow in the same order. A
    // default GAFilter stands for no filter.
    const GOVChangeImageCompression prototype(CompressionDCT(50), CompressionDCT(50),
                                              CompressionCCITT(), CompressionDCT(50), GAFilter(),
                                              true, true, true, true);
    const Reports reports = Compress(prototype, "comp.pdf", "fixed-comp.pdf");
    // RGB and gray of 8 bits take JPEG, the stencil mask CCITT; 16 bits, Indexed and the
    // 10 x 10 image cannot take JPEG and get Flate.
    EXPECT_EQ(Images("fixed-comp.pdf"),
              (std::vector<std::string>{"40 40 rgb 8 jpeg", "20 20 rgb 16 image",
                                        "64 64 - 1 ccitt", "40 40 index 8 image",
                                        "10 10 rgb 8 jpeg", "40 40 gray 8 jpeg"}));
    // Four images take the filter asked for, three as JPEG and one as CCITT, and are counted in
    // record 1. The two that fall back to Flate are counted in record 2.
    EXPECT_EQ(reports.records, (std::vector<int>{0, 4, 2, 0}));
    EXPECT_LE(Model("fixed-comp.pdf", 0, "mean", "comp.pdf.npz", "a", ""), 4.0);
    EXPECT_LE(Model("fixed-comp.pdf", 5, "mean", "comp.pdf.npz", "f", ""), 4.0);
}

TEST_F(GOVImageCompressionTest, JPEG2000FallsBackToLosslessOrFlate) {
    // Only the colour flag is on, so the stencil mask and the gray image keep their data although
    // a CCITT filter is given.
    const GOVChangeImageCompression prototype(MakeJPXFilter(50), GAFilter(), CompressionCCITT(),
                                              GAFilter(), GAFilter(), true, false, false, false);
    const Reports reports = Compress(prototype, "comp.pdf", "fixed-jpx.pdf");
    // Indexed needs lossless JPEG 2000; 300 bytes of samples are too few; 16 bits take it
    // (pdfimages gives the depth of the JPEG 2000 data's first component).
    EXPECT_EQ(Images("fixed-jpx.pdf"),
              (std::vector<std::string>{"40 40 rgb 8 jpx", "20 20 rgb 8 jpx",
                                        "64 64 - 1 image", "40 40 index 8 jpx",
                                        "10 10 rgb 8 image", "40 40 gray 8 image"}));
    // The two plain RGB images are in record 1, the small one that falls back to Flate is in
    // record 2, and the Indexed one made lossless is in record 3. The small image has 10 x 10 x 3
    // = 300 bytes.
    EXPECT_EQ(reports.records, (std::vector<int>{0, 2, 1, 1}));
    EXPECT_NE(std::find(reports.names.begin(), reports.names.end(), 4309576),
              reports.names.end());
}

TEST_F(GOVImageCompressionTest, LosslessFiltersKeepTheSamples) {
    const GOVChangeImageCompression flate(MakeFlateFilter(1, 1, 1, 8), GAFilter(), GAFilter(),
                                          GAFilter(), MakeASCII85Filter(), true, false, false,
                                          false);
    Compress(flate, "comp.pdf", "fixed-flate.pdf");
    // A lossless filter allows no tolerance, so the difference must be exactly 0, unlike the
    // limits used for JPEG.
    EXPECT_EQ(Model("fixed-flate.pdf", 0, "mean", "comp.pdf.npz", "a", ""), 0.0);
    // The colour image's chain; the others keep their Flate data.
    const std::string flateFilters = Filters("fixed-flate.pdf");
    // A reader applies the filters from left to right, so the ASCII wrapper, which is added last
    // when encoding, must come first in the array. The line break in the pattern makes sure that
    // no further filter follows.
    EXPECT_NE(flateFilters.find("/ASCII85Decode /FlateDecode\n"), std::string::npos)
        << flateFilters;

    // No filter: the Flate image is stored plain and reported, the plain one left alone; with
    // ASCII85 both get ASCII85 alone.
    const GOVChangeImageCompression none(GAFilter(), GAFilter(), GAFilter(), GAFilter(),
                                         GAFilter(), true, true, true, false);
    Reports reports = Compress(none, "comp-none.pdf", "fixed-none.pdf");
    // Record 0 holds the images written without a compression filter. One instance shows that the
    // image which was already plain is not reported as changed.
    EXPECT_EQ(reports.records, (std::vector<int>{1, 0, 0, 0}));
    EXPECT_EQ(Filters("fixed-none.pdf"), "None\nNone\n");
    EXPECT_EQ(Model("fixed-none.pdf", 0, "mean", "comp-none.pdf.npz", "a", ""), 0.0);
    const GOVChangeImageCompression ascii(GAFilter(), GAFilter(), GAFilter(), GAFilter(),
                                          MakeASCII85Filter(), true, true, true, false);
    reports = Compress(ascii, "comp-none.pdf", "fixed-ascii.pdf");
    // With an ASCII filter the plain image changes too, so both images are counted in record 0.
    EXPECT_EQ(reports.records, (std::vector<int>{2, 0, 0, 0}));
    EXPECT_EQ(Filters("fixed-ascii.pdf"), "/ASCII85Decode\n/ASCII85Decode\n");
    EXPECT_EQ(Model("fixed-ascii.pdf", 1, "mean", "comp-none.pdf.npz", "a", ""), 0.0);
}

TEST_F(GOVImageCompressionTest, JPEGAtQuality75StaysCloseToTheSamples) {
    const GOVChangeImageCompression prototype(CompressionDCT(75), CompressionDCT(75), GAFilter(),
                                              GAFilter(), MakeASCII85Filter(), true, true, false,
                                              false);
    Compress(prototype, "comp.pdf", "fixed-q75.pdf");
    // The [ASCII85 DCT] chain decodes to within 2 levels on average.
    const std::string q75Filters = Filters("fixed-q75.pdf");
    EXPECT_NE(q75Filters.find("/ASCII85Decode /DCTDecode\n"), std::string::npos) << q75Filters;
    // The limit is half of the one used at quality 50, so a fix that ignored the requested quality
    // would be more likely to fail here.
    EXPECT_LE(Model("fixed-q75.pdf", 0, "mean", "comp.pdf.npz", "a", ""), 2.0);
    EXPECT_LE(Model("fixed-q75.pdf", 5, "mean", "comp.pdf.npz", "f", ""), 2.0);
}

TEST_F(GOVImageCompressionTest, SoftMasksAndSharedImages) {
    // Colour off: the image keeps its data, its soft mask is re-encoded, and the image reported.
    const GOVChangeImageCompression masks(CompressionDCT(50), CompressionDCT(50), GAFilter(),
                                          MakeFlateFilter(1, 1, 1, 8), GAFilter(), false, false,
                                          false, true);
    Reports reports = Compress(masks, "comp-smask.pdf", "fixed-smask.pdf");
    // Both filters of this image read Flate in the output, so the filter names alone would not
    // show that the mask was encoded anew. The single instance in record 1 does.
    EXPECT_EQ(reports.records, (std::vector<int>{0, 1, 0, 0}));
    EXPECT_EQ(Filters("fixed-smask.pdf"), "/FlateDecode + /FlateDecode\n");

    // One image on three pages: encoded once, all three placements share the new image.
    const GOVChangeImageCompression dct(CompressionDCT(50), CompressionDCT(50), GAFilter(),
                                        GAFilter(), GAFilter(), true, true, true, false);
    reports = Compress(dct, "comp-shared.pdf", "fixed-shared.pdf");
    EXPECT_EQ(reports.cached, 1);
    // As with resampling, the record counts placements: three pages give three instances although
    // the cache holds one image.
    EXPECT_EQ(reports.records, (std::vector<int>{0, 3, 0, 0}));
    const std::vector<Listed> listed = List("fixed-shared.pdf");
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0].image, "40 40 rgb 8 jpeg");
    // The two comparisons together make all three object numbers equal.
    EXPECT_EQ(listed[0].object, listed[1].object);
    EXPECT_EQ(listed[1].object, listed[2].object);
}

TEST_F(GOVImageCompressionTest, TheDefaultDecodeStreamAppliesTheDecodeArray) {
    // The stream is tested on its own, so the document is opened directly and nothing is fixed or
    // saved. It is declared first because the dictionaries and images below are taken from it.
    GODocument document(pikepdffixtures::PathOf(Fixture("decode.pdf")));
    const GADict xobjects =
        document.GetPage(0)->GetPageDict().GetDict("Resources").GetDict("XObject");
    const struct {
        const char* name;
        const char* key;
    } kImages[] = {{"Im1", "g8"}, {"Im2", "g4"}, {"Im3", "rgb"}};
    for (const auto& c : kImages) {
        SCOPED_TRACE(c.name);
        // The cast gives null for an XObject that is not an image, and the assertion then ends the
        // test before the pointer is used.
        auto* resource = dynamic_cast<GOImageResource*>(
            GOObjectFactory::Instance()->GetXObjectResource(xobjects.GetStream(c.name)));
        ASSERT_NE(resource, nullptr);
        // The image is declared before the stream that is built from it, so it is destroyed after
        // the stream.
        GOImage image(resource);
        GOImageDefaultDecode stream(image);
        GBuffer all;
        GBuffer chunk;
        // Odd request sizes cross the rows and pixels the stream maps at a time.
        while (stream.Read(chunk, 7) > 0)
            all += chunk;
        const std::string output = Fixture(std::string("decoded-") + c.key);
        // The temporary file stream is destroyed at the end of this statement, which flushes and
        // closes the file. The script on the next line would otherwise risk reading an incomplete
        // one.
        std::ofstream(output, std::ios::binary).write(all.Data(), all.Length());
        EXPECT_EQ(Shell(std::string(pikepdffixtures::kPython) + " " QZV_SOURCE_DIR
                        "/tests/visitors/fontsimages/image_fix_models.py bytes '" +
                        output + "' '" + Fixture("decode.pdf.npz") + "' " + c.key + " x"),
                  "same\n");
        // A rewound stream gives the same bytes again.
        stream.Rewind();
        // The first pass asked for 7 bytes at a time and this one asks for 1000, so equal results
        // also show that the request size does not influence the samples.
        GBuffer again;
        while (stream.Read(chunk, 1000) > 0)
            again += chunk;
        EXPECT_TRUE(again == all);
    }
}

TEST_F(GOVImageCompressionTest, TheStoredFormPacksKindsAndQualities) {
    // The result is -1 unless the table has exactly one entry, so a missing table or one with
    // several versions fails the comparisons below.
    const auto versionsOf = [](const GOTaggedRecord& record) {
        GTable<int32_t> versions;
        record.ReadLongTable(GOTaggedRecord::kTagVersions, versions);
        return versions.GetCount() == 1 ? versions[0] : -1;
    };
    {
        // A tag 1 of 0: JPEG quality 5 for colour and grey, CCITT K 0, ASCIIHex, flags off.
        recordfile::RecordDocument records;
        const GOTaggedRecord record(records.Record(), false, false);
        record.WriteLong(1, 0);
        // All four flags start as true, so finding them false afterwards shows that they were
        // taken from the record.
        GOVChangeImageCompression read(GAFilter(), GAFilter(), GAFilter(), GAFilter(), GAFilter(),
                                       true, true, true, true);
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetColorFilter().GetDCTFilterQuality(), 5);
        EXPECT_EQ(read.GetGrayFilter().GetDCTFilterQuality(), 5);
        EXPECT_EQ(read.GetSingleBitFilter().GetCCITTFilterK(), 0);
        EXPECT_EQ(read.GetASCIIFilter().GetFilterType(), 0);
        EXPECT_FALSE(read.GetColorCheckOn() || read.GetGrayCheckOn() ||
                     read.GetSingleBitCheckOn() || read.GetSoftMaskCheckOn());
    }
    {
        recordfile::RecordDocument records;
        const GOTaggedRecord record(records.Record(), false, false);
        // An LZW filter raises the stored version to 5, while the block below, which uses none,
        // expects 4.
        GOVChangeImageCompression(MakeLZWFilter(1, 1, 1, 1, 1), MakeJPXFilter(75), GAFilter(),
                                  GAFilter(), GAFilter(), true, true, true, false)
            .WriteSettings(record);
        EXPECT_EQ(versionsOf(record), 5);
    }
    {
        recordfile::RecordDocument records;
        const GOTaggedRecord record(records.Record(), false, false);
        // The kinds and qualities are spread unevenly over the slots, so filters that changed
        // places while being packed would be found when read back.
        GOVChangeImageCompression written(CompressionDCT(25), MakeJPXFilter(75),
                                          CompressionCCITT(), CompressionDCT(100),
                                          MakeASCII85Filter(), true, false, true, true);
        written.WriteSettings(record);
        EXPECT_EQ(versionsOf(record), 4);
        int32_t packed = 0;
        ASSERT_TRUE(record.ReadLong(1, packed));
        // Grey kind 3 (JPEG 2000) with level index 3 (75); colour JPEG index 1 (25).
        EXPECT_EQ((packed >> 7) & 7, 3);
        // The shift brings a field to the lowest bits and the mask 7 keeps three of them. Bits 7
        // to 9 hold the gray kind, bits 16 to 18 the colour level index and bits 19 to 21 the gray
        // level index, where 3 stands for 75 and 1 for 25.
        EXPECT_EQ((packed >> 19) & 7, 3);
        EXPECT_EQ((packed >> 16) & 7, 1);
        GOVChangeImageCompression read(GAFilter(), GAFilter(), GAFilter(), GAFilter(), GAFilter(),
                                       false, false, false, false);
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetColorFilter().GetDCTFilterQuality(), 25);
        EXPECT_EQ(GetJPXLevel(read.GetGrayFilter()), 75);
        EXPECT_EQ(read.GetSingleBitFilter().GetCCITTFilterK(), -1);
        EXPECT_EQ(read.GetSoftMaskFilter().GetDCTFilterQuality(), 100);
        // The ASCII filter type 1 is the ASCII85 filter written above; the first block reads type
        // 0 for ASCIIHex.
        EXPECT_EQ(read.GetASCIIFilter().GetFilterType(), 1);
        EXPECT_TRUE(read.GetColorCheckOn() && read.GetSingleBitCheckOn() &&
                    read.GetSoftMaskCheckOn());
        EXPECT_FALSE(read.GetGrayCheckOn());
    }
}

TEST(GOVImageQualityLevelsTest, LevelsIndexesAndNames) {
    // Lossless and Maximum share the quality 1.0, so the lossless flag is what separates level -1
    // from 100. The last row has a level outside the named steps: the filter keeps its quality of
    // 0.4, while index and name are those of Medium.
    const struct {
        int32_t level;
        int32_t index;
        bool lossless;
        double quality;
        const char* name;
    } kLevels[] = {{-1, 5, true, 1.0, "Lossless"}, {0, 0, false, 0.0, "Minimum"},
                   {25, 1, false, 0.25, "Low"},     {50, 2, false, 0.5, "Medium"},
                   {75, 3, false, 0.75, "High"},    {100, 4, false, 1.0, "Maximum"},
                   {40, 2, false, 0.4, "Medium"}};
    for (const auto& l : kLevels) {
        SCOPED_TRACE(l.level);
        const GAFilter filter = MakeJPXFilter(l.level);
        auto* jpx = filter.GetImp()->AsJPX();
        ASSERT_NE(jpx, nullptr);
        EXPECT_EQ(jpx->IsLossless(), l.lossless);
        EXPECT_DOUBLE_EQ(jpx->GetQuality(), l.quality);
        EXPECT_EQ(JPXLevelToIndex(l.level), l.index);
        EXPECT_EQ(GString::ToStdString(JPXLevelName(l.level), GUtf8EncodingGet()), l.name);
    }
    // Qualities between the levels go to the nearest; 40 reads back as 25.
    EXPECT_EQ(GetJPXLevel(MakeJPXFilter(40)), 25);
    EXPECT_EQ(GetJPXLevel(MakeJPXFilter(60)), 75);
    EXPECT_EQ(GetJPXLevel(MakeJPXFilter(90)), 100);
    EXPECT_EQ(GetJPXLevel(MakeJPXFilter(10)), 0);
    // Index 7 is beyond the last index in the table, 5, and falls back to the medium level of 50.
    // The JPEG function does the same for index 6 at the end of this test.
    EXPECT_EQ(GetJPXLevel(MakeJPXFilterFromIndex(7)), 50);
    // Each pair is a quality and its index. The quality 60 lies between two steps and takes index
    // 2, which stands for 50.
    const int32_t kQualities[][2] = {{5, 0}, {25, 1}, {50, 2}, {75, 3}, {100, 4}, {60, 2}};
    for (const auto& q : kQualities)
        EXPECT_EQ(DCTQualityToIndex(q[0]), q[1]);
    EXPECT_EQ(DCTQualityFromIndex(6), 50);
}

TEST(GOVImageCompressionRulesTest, TheRulesSetTheFactoryDefaultsAndPutThemBack) {
    GOVChangeImageCompressionRules rules(60, 50);
    // The defaults are set by a page visit, and the null pointer shows that this does not depend
    // on the page.
    rules.VisitPage(nullptr);
    const GACompressionDefaults& defaults = GADocFactory::GetDefault()->GetCompressionDefaults();
    EXPECT_EQ(defaults.mJPEGQuality, 60);
    EXPECT_FALSE(defaults.mJPEG2000Lossless);
    EXPECT_DOUBLE_EQ(defaults.mJPEG2000Quality, 0.5);
    // The defaults belong to the factory that GetDefault returns, outside the rules object.
    // FinishRun has to restore them, or later code in the same process that uses this factory
    // would go on with quality 60.
    rules.FinishRun();
    // The restored values are compared with literals, so the test relies on the factory having had
    // quality 95 and lossless JPEG 2000 before the visit.
    EXPECT_EQ(GADocFactory::GetDefault()->GetCompressionDefaults().mJPEGQuality, 95);
    EXPECT_TRUE(GADocFactory::GetDefault()->GetCompressionDefaults().mJPEG2000Lossless);

    const GOVChangeImageCompressionRules prototype(100, -1);
    {
        // Lossless: version 1 without tag 2.
        recordfile::RecordDocument records;
        const GOTaggedRecord record(records.Record(), false, false);
        prototype.WriteSettings(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        ASSERT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], 1);
        // The missing tag is itself the stored form of lossless: the object read below starts at
        // level 1 and must end at -1.
        EXPECT_FALSE(record.Has(2));
        GOVChangeImageCompressionRules read(1, 1);
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetDefaults().mJPEGQuality, 100);
        EXPECT_EQ(read.GetJPEG2000Level(), -1);
    }
    {
        recordfile::RecordDocument records;
        const GOTaggedRecord record(records.Record(), false, false);
        // The rules object is written after its run has finished, so restoring the factory must
        // not touch its own settings. Tag 2 holds the level 50 and not the fraction 0.5 that the
        // factory receives.
        rules.WriteSettings(record);
        int32_t level = 0;
        ASSERT_TRUE(record.ReadLong(2, level));
        EXPECT_EQ(level, 50);
    }
}

} // namespace govimagefixestest
