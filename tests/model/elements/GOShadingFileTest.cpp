// Shading elements over the shadings of a pikepdf fixture file (make_shading_element_fixtures.py):
// the colour at pixel centres of the page, through the element's matrix, against the page as
// pdftoppm renders it; and a colour-space change of a shared shading and copies into a second
// document, saved and read back by qpdf (show_shading_copies.py).
#include "model/elements/GOShading.h"
#include "tests/FileBytes.h"

#include "core/geometry/GMatrix.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOCloneStrategyDeepRes.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOShadingResource.h"
#include "model/resources/GOCalculatorOperators.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GADocSaveParams.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goshadingfiletest {

namespace {

// The fixture pages, in points, and the renderer's pixels per point.
constexpr int32_t kWidth = 60;
constexpr int32_t kHeight = 40;
constexpr int32_t kScale = 4;
constexpr double kTolerance = 2.0 / 255 + 1e-9;
// Pixels whose neighbours differ more than this are left out: the renderer takes a pixel's
// colour at other points of it than its centre.
constexpr double kSmooth = 0.006;

struct Case {
    std::string name;
    int32_t page = 0;
    GMatrix matrix;
};

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return filebytes::ReadStream(in);
}

// The samples of a binary PPM file (three per pixel), empty when it is none.
std::string PPMSamples(const std::string& bytes, int32_t& width, int32_t& height) {
    std::istringstream in(bytes);
    std::string magic;
    int32_t maximum = 0;
    in >> magic >> width >> height >> maximum;
    if (magic != "P6" || maximum != 255)
        return std::string();
    in.get();
    return bytes.substr(size_t(in.tellg()));
}

// The element's colour at a page point, empty where it paints nothing.
std::vector<double> ColourAt(GOShading& shading, double x, double y) {
    GOColorNValue colour(0);
    if (!shading.GetColorAt(GPointBase<double>(x, y), colour, false))
        return {};
    const GTable<double>& c = colour.GetComponentTable();
    return std::vector<double>(c.GetElements(), c.GetElements() + c.GetCount());
}

bool IsSmoothAround(GOShading& shading, double x, double y, const std::vector<double>& centre) {
    constexpr double kStep = 1.0 / kScale;
    for (int32_t dx = -1; dx <= 1; ++dx)
        for (int32_t dy = -1; dy <= 1; ++dy) {
            const std::vector<double> next = ColourAt(shading, x + dx * kStep, y + dy * kStep);
            if (next.size() != centre.size())
                return false;
            for (size_t i = 0; i < next.size(); ++i)
                if (std::fabs(next[i] - centre[i]) > kSmooth)
                    return false;
        }
    return true;
}

} // namespace

class GOShadingFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        pikepdffixtures::WriteFixtures("tests/model/make_shading_element_fixtures.py", mFolder);
        if (HasFatalFailure() || IsSkipped())
            return;
        GOCalculatorOperators::Register();
        GOObjectFactory::SetInstance(new GOObjectFactory);
        GOGraphicsState::CreateDefault();
        mPath = mFolder->Path("elements.pdf");
        // Writable: a shading made the element's own is copied into the file.
        mDoc = GADocFactory::GetDefault()->OpenDocument(pikepdffixtures::PathOf(mPath), GBuffer(),
                                                        true);
        mShadings = mDoc.GetRoot().GetDict("QzvShadings");
        std::ifstream in(mFolder->Path("cases.txt"));
        for (std::string line; std::getline(in, line);) {
            std::istringstream fields(line);
            Case c;
            std::string page;
            std::string matrix;
            std::getline(fields, c.name, '|');
            std::getline(fields, page, '|');
            std::getline(fields, matrix, '|');
            c.page = std::stoi(page);
            std::istringstream m(matrix);
            m >> c.matrix.mA >> c.matrix.mB >> c.matrix.mC >> c.matrix.mD >> c.matrix.mE >>
                c.matrix.mF;
            mCases.push_back(c);
        }
        ASSERT_EQ(mCases.size(), 3u);
    }
    void TearDown() override {
        GOGraphicsState::ReleaseDefault();
        GOObjectFactory::SetInstance(nullptr);
        if (mDoc.IsValid())
            mDoc.Close();
    }

    GOShadingResource* Shading(const char* key) {
        GName name;
        name.Assign(GBuffer(key));
        return dynamic_cast<GOShadingResource*>(
            GOObjectFactory::Instance()->GetShadingResource(mShadings.Get(name)));
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
    std::string mPath;
    GADoc mDoc;
    GADict mShadings;
    std::vector<Case> mCases;
};

TEST_F(GOShadingFileTest, ColoursThroughTheMatrixAgreeWithTheRenderedPages) {
    QZV_NEED_TOOLS("pdftoppm");
    for (const Case& c : mCases) {
        SCOPED_TRACE(c.name);
        const std::string page = std::to_string(c.page);
        const std::string out = mFolder->Path("page-" + page);
        std::string output;
        ASSERT_EQ(shellcommand::RunCommand("pdftoppm -r " + std::to_string(72 * kScale) + " -f " +
                                               page + " -l " + page + " -singlefile '" + mPath +
                                               "' '" + out + "' 2>&1",
                                           &output),
                  0)
            << output;
        int32_t width = 0;
        int32_t height = 0;
        const std::string pixels = PPMSamples(ReadAll(out + ".ppm"), width, height);
        ASSERT_EQ(width, kWidth * kScale);
        ASSERT_EQ(height, kHeight * kScale);
        ASSERT_EQ(pixels.size(), size_t(width) * size_t(height) * 3);
        GOShading shading(Shading(c.name.c_str()));
        shading.SetMatrix(c.matrix);
        int32_t compared = 0;
        int32_t worst = 0;
        for (int32_t row = 1; row < height - 1; row += 2) {
            for (int32_t column = 1; column < width - 1; column += 2) {
                const double x = (column + 0.5) / kScale;
                const double y = kHeight - (row + 0.5) / kScale;
                const std::vector<double> ours = ColourAt(shading, x, y);
                if (ours.size() != 3 || !IsSmoothAround(shading, x, y, ours))
                    continue;
                ++compared;
                for (int32_t i = 0; i < 3; ++i) {
                    const int32_t theirs =
                        static_cast<unsigned char>(pixels[(size_t(row) * width + column) * 3 + i]);
                    const double difference = std::fabs(ours[i] - theirs / 255.0);
                    worst = std::max(worst, int32_t(std::lround(difference * 255)));
                    if (difference > kTolerance) {
                        ADD_FAILURE() << "pixel " << column << "," << row << " component " << i
                                      << ": ours " << ours[i] * 255 << ", pdftoppm " << theirs;
                        return;
                    }
                }
            }
        }
        // Most of each page is compared.
        EXPECT_GT(compared, width * height / 4 / 2) << "worst " << worst;
    }
}

// A colour space set on one of three elements sharing a shading changes a copy only; the copy
// and the shared shading copied into a second document pass qpdf's check and read back as such.
TEST_F(GOShadingFileTest, ChangedAndCopiedShadingsAreSavedIntoASecondDocument) {
    QZV_NEED_TOOLS("qpdf");
    GOShadingResource* shared = Shading("Shared");
    GOShading first(shared);
    GOShading second(shared);
    GOShading third(shared);
    GOColorSpaceResource* calRGB =
        GOObjectFactory::Instance()->GetColorSpaceResource(mShadings.Get(GName("CalRGB")), false);
    EXPECT_TRUE(first.SetColorSpace(calRGB));
    ASSERT_NE(first.GetShadingResource(), shared);
    EXPECT_EQ(second.GetShadingResource(), shared);
    EXPECT_EQ(third.GetShadingResource(), shared);

    GADoc target = GADocFactory::GetDefault()->OpenDocument(
        pikepdffixtures::PathOf(mFolder->Path("target.pdf")), GBuffer(), true);
    {
        GOCloneStrategyDeepRes strategy(target, false);
        const std::unique_ptr<GOObject> original = second.Clone(strategy);
        const std::unique_ptr<GOObject> changed = first.Clone(strategy);
        auto* originalCopy = dynamic_cast<GOShading*>(original.get());
        auto* changedCopy = dynamic_cast<GOShading*>(changed.get());
        ASSERT_NE(originalCopy, nullptr);
        ASSERT_NE(changedCopy, nullptr);
        EXPECT_TRUE(originalCopy->GetShadingResource()->GetPDFObject().GetDoc() == target);
        const GADict out(target, GAObjectImp::kCreateDirect);
        out.Put(GName("Original"), originalCopy->GetShadingResource()->GetPDFObject());
        out.Put(GName("Changed"), changedCopy->GetShadingResource()->GetPDFObject());
        target.GetRoot().Put(GName("QzvOut"), out);
        const std::string path = mFolder->Path("copies.pdf");
        target.Save(GADocSaveParams(pikepdffixtures::PathOf(path), 0, 0, 0));
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + path + "' 2>&1", &output), 0)
            << output;
        ASSERT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                               " " QZV_SOURCE_DIR
                                               "/tests/model/show_shading_copies.py '" +
                                               path + "' 2>&1",
                                           &output),
                  0)
            << output;
        EXPECT_EQ(output, "/Changed 2 /CalRGB 3\n/Original 2 /DeviceGray 1\n");
        GOObjectFactory::Instance()->ForgetDocument(target);
    }
    target.Close();
}

} // namespace goshadingfiletest
