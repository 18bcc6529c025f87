// Shadings of a pikepdf fixture file (make_shading_fixtures.py) against independent readers:
// the colour at pixel centres against the pages as pdftoppm (RGB) and Ghostscript (CMYK)
// render them, the colours at t against poppler's univariate shading classes, and every
// shading of types 1 to 3 of the corpus (listed by pikepdf, list_shadings.py) loaded or
// refused with a reader's own failure.
#include "model/resources/GOShadingImp.h"
#include "tests/FileBytes.h"

#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "model/resources/GOCalculatorOperators.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/model/resources/ShadingTestSupport.h"
#include "tests/pdf/native/ShellCommand.h"

#include <poppler/GfxState.h>
#include <poppler/GlobalParams.h>
#include <poppler/PDFDoc.h>
#include <poppler/XRef.h>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goshadingimpfiletest {

namespace {

using shadingtests::MakeShadingImp;

// The fixture pages, in points, and the renderers' pixels per point.
constexpr int32_t kWidth = 60;
constexpr int32_t kHeight = 40;
constexpr int32_t kScale = 8;
constexpr double kTolerance = 2.0 / 255 + 1e-9;
constexpr double kSmooth = 0.006;

struct Case {
    std::string name;
    int32_t page = 0;
    std::string space;
};

// The bytes of a file.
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

class GOShadingImpFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        pikepdffixtures::WriteFixtures("tests/model/resources/make_shading_fixtures.py", mFolder);
        if (HasFatalFailure() || IsSkipped())
            return;
        if (!globalParams)
            globalParams = std::make_unique<GlobalParams>();
        GOCalculatorOperators::Register();
        GOObjectFactory::SetInstance(new GOObjectFactory);
        mPath = mFolder->Path("shadings.pdf");
        mDoc = GADocFactory::GetDefault()->OpenDocument(pikepdffixtures::PathOf(mPath), GBuffer(),
                                                        false);
        mShadings = mDoc.GetRoot().GetDict("QzvShadings");
        std::ifstream in(mFolder->Path("cases.txt"));
        for (std::string line; std::getline(in, line);) {
            std::istringstream fields(line);
            Case c;
            std::string page;
            std::getline(fields, c.name, '|');
            std::getline(fields, page, '|');
            std::getline(fields, c.space, '|');
            c.page = std::stoi(page);
            mCases.push_back(c);
        }
        ASSERT_FALSE(mCases.empty());
    }
    void TearDown() override {
        GOObjectFactory::SetInstance(nullptr);
        if (mDoc.IsValid())
            mDoc.Close();
    }

    GAObject ShadingOf(const Case& c) {
        GName name;
        name.Assign(GBuffer(c.name.c_str()));
        return mShadings.Get(name);
    }

    // The page's pixels as 8-bit components: RGB from pdftoppm, CMYK from Ghostscript.
    std::string Render(const Case& c, int32_t components) {
        const std::string page = std::to_string(c.page);
        const std::string out = mFolder->Path("page-" + page);
        std::string output;
        if (components == 3) {
            EXPECT_EQ(shellcommand::RunCommand(
                          "pdftoppm -r " + std::to_string(72 * kScale) + " -f " + page + " -l " +
                              page + " -singlefile '" + mPath + "' '" + out + "' 2>&1",
                          &output),
                      0)
                << output;
            int32_t width = 0;
            int32_t height = 0;
            const std::string samples = PPMSamples(ReadAll(out + ".ppm"), width, height);
            EXPECT_EQ(width, kWidth * kScale);
            EXPECT_EQ(height, kHeight * kScale);
            return samples;
        }
        EXPECT_EQ(shellcommand::RunCommand("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=bitcmyk "
                                           "-dGrayValues=256 -r" +
                                               std::to_string(72 * kScale) + " -dFirstPage=" +
                                               page + " -dLastPage=" + page + " -sOutputFile='" +
                                               out + ".raw' '" + mPath + "' 2>&1",
                                           &output),
                  0)
            << output;
        return ReadAll(out + ".raw");
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
    std::string mPath;
    GADoc mDoc;
    GADict mShadings;
    std::vector<Case> mCases;
};

// Our colour at a point, or none (empty) where the shading paints nothing.
std::vector<double> OursAt(GOShadingImp& imp, double x, double y) {
    GOColorNValue colour(0);
    if (!imp.GetColorAt(x, y, colour, false))
        return {};
    const GTable<double>& c = colour.GetComponentTable();
    return std::vector<double>(c.GetElements(), c.GetElements() + c.GetCount());
}

// Whether the colour changes little around the point: a pixel next to an edge of the painted
// area, or where the colours change fast, is left out. The renderers take the colour of a pixel
// at other points of it than its centre; with at most kSmooth from one pixel to the next, that
// stays below half the tolerance.
bool IsSmoothAround(GOShadingImp& imp, double x, double y, const std::vector<double>& centre) {
    constexpr double kStep = 1.0 / kScale;
    for (int32_t dx = -1; dx <= 1; ++dx) {
        for (int32_t dy = -1; dy <= 1; ++dy) {
            const std::vector<double> next = OursAt(imp, x + dx * kStep, y + dy * kStep);
            if (next.size() != centre.size())
                return false;
            for (size_t i = 0; i < next.size(); ++i)
                if (std::fabs(next[i] - centre[i]) > kSmooth)
                    return false;
        }
    }
    return true;
}

} // namespace

TEST_F(GOShadingImpFileTest, ColoursAtPixelCentresAgreeWithTheRenderedPages) {
    QZV_NEED_TOOLS("pdftoppm", "gs");
    std::set<std::string> painted;
    for (const Case& c : mCases) {
        SCOPED_TRACE(c.name);
        const int32_t components = c.space == "DeviceCMYK" ? 4 : 3;
        const std::string pixels = Render(c, components);
        const int32_t width = kWidth * kScale;
        ASSERT_EQ(pixels.size(), size_t(width * kHeight * kScale * components));
        auto imp = MakeShadingImp(ShadingOf(c));
        ASSERT_NE(imp, nullptr);
        int32_t compared = 0;
        int32_t worst = 0;
        for (int32_t row = 1; row < kHeight * kScale - 1; row += 3) {
            for (int32_t column = 1; column < width - 1; column += 3) {
                const double x = (column + 0.5) / kScale;
                const double y = kHeight - (row + 0.5) / kScale;
                const std::vector<double> ours = OursAt(*imp, x, y);
                if (!IsSmoothAround(*imp, x, y, ours))
                    continue;
                // Where nothing is painted the page stays white.
                std::vector<double> expected = ours;
                if (expected.empty())
                    expected.assign(components, components == 4 ? 0.0 : 1.0);
                else
                    painted.insert(c.name);
                ASSERT_EQ(expected.size(), size_t(components));
                const size_t at = size_t(row * width + column) * components;
                for (int32_t i = 0; i < components; ++i) {
                    const double theirs = uint8_t(pixels[at + i]) / 255.0;
                    const double off = std::fabs(theirs - expected[i]);
                    worst = std::max(worst, int32_t(std::lround(off * 255)));
                    EXPECT_LE(off, kTolerance) << "at (" << x << ", " << y << ") component " << i;
                }
                ++compared;
            }
        }
        EXPECT_GT(compared, 100);
        RecordProperty(c.name + "_compared", compared);
        RecordProperty(c.name + "_worst_step", worst);
    }
    for (const Case& c : mCases)
        EXPECT_EQ(painted.count(c.name), 1u) << c.name << " compared where it paints";
}

TEST_F(GOShadingImpFileTest, UnivariateColoursAgreeWithPoppler) {
    PDFDoc poppler(std::make_unique<GooString>(mPath.c_str()));
    ASSERT_TRUE(poppler.isOk());
    Object catalog = poppler.getXRef()->getCatalog();
    Object theirs = catalog.dictLookup("QzvShadings");
    ASSERT_TRUE(theirs.isDict());
    int32_t compared = 0;
    for (const Case& c : mCases) {
        auto imp = MakeShadingImp(ShadingOf(c));
        const int32_t type = imp->GetShadingType();
        if (type != 2 && type != 3)
            continue;
        SCOPED_TRACE(c.name);
        Object object = theirs.dictLookup(c.name.c_str());
        PDFRectangle page(0, 0, kWidth, kHeight);
        GfxState state(72, 72, &page, 0, true);
        std::unique_ptr<GfxShading> peer(GfxShading::parse(nullptr, &object, nullptr, &state));
        ASSERT_NE(peer, nullptr);
        auto* univariate = dynamic_cast<GfxUnivariateShading*>(peer.get());
        ASSERT_NE(univariate, nullptr);
        GTable<double> domain;
        imp->GetDomain(domain);
        ASSERT_EQ(domain.GetCount(), 2);
        EXPECT_EQ(domain[0], univariate->getDomain0());
        EXPECT_EQ(domain[1], univariate->getDomain1());
        for (int32_t k = 0; k <= 64; ++k) {
            const double t = domain[0] + (domain[1] - domain[0]) * k / 64.0;
            GTable<double> ours;
            imp->EvaluateAt(t, ours);
            GfxColor colour;
            const int32_t count = univariate->getColor(t, &colour);
            ASSERT_EQ(ours.GetCount(), count);
            for (int32_t i = 0; i < count; ++i)
                EXPECT_NEAR(ours[i], colToDbl(colour.c[i]), 1e-4) << "t " << t << " " << i;
            ++compared;
        }
    }
    EXPECT_GT(compared, 64 * 5);
}

// The corpus is read without fixtures: the fixture's setup is left to the other tests.
class GOShadingImpCorpusTest : public ::testing::Test {
protected:
    void SetUp() override {
        GOCalculatorOperators::Register();
        GOObjectFactory::SetInstance(new GOObjectFactory);
    }
    void TearDown() override { GOObjectFactory::SetInstance(nullptr); }
};

TEST_F(GOShadingImpCorpusTest, EveryShadingLoadsOrFailsWithAReadersOwnFailure) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS(pikepdffixtures::kPython);
    std::string output;
    ASSERT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                           " " QZV_SOURCE_DIR
                                           "/tests/model/resources/list_shadings.py '" +
                                           testtools::CorpusDir() + "'",
                                       &output),
              0);
    // Failures that a shading passes on: the object layer's wrong kinds (-1), the colour-space
    // factory's, a function that cannot be made or evaluated, and a colour space that is none.
    const auto allowed = [](int32_t id) {
        return id == -1 || id == 1117001 || id == 1122000 || id == 1122001 ||
               (id >= 1112000 && id < 1113000);
    };
    std::map<std::string, GADoc> documents;
    std::map<int32_t, int32_t> failures;
    int32_t loaded = 0;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string file;
        uint32_t object = 0;
        uint32_t generation = 0;
        int32_t type = 0;
        fields >> file >> object >> generation >> type;
        if (fields.fail())
            continue;
        SCOPED_TRACE(line);
        GADoc& doc = documents[file];
        if (!doc.IsValid() || doc.IsNull()) {
            try {
                doc = GADocFactory::GetDefault()->OpenDocument(pikepdffixtures::PathOf(file),
                                                               GBuffer(), false);
            } catch (const GException&) {
                continue;
            }
        }
        std::unique_ptr<GOShadingImp> imp;
        try {
            imp = MakeShadingImp(doc.GetObject(object));
        } catch (const GAException&) {
            continue; // our reader does not reach the object pikepdf repaired
        }
        ASSERT_NE(imp, nullptr);
        EXPECT_EQ(imp->GetShadingType(), type);
        int32_t failure = 0;
        try {
            imp->GetColorSpace();
            const GRectBase<double>& box = imp->GetBBox();
            EXPECT_TRUE(box.mX0 <= box.mX1 && box.mY0 <= box.mY1);
            GTable<bool> used;
            imp->GetUsedComponents(used, true);
            GOColorNValue first(0);
            GOColorNValue second(0);
            imp->GetEndColors(first, second);
            for (const double x : {0.0, 10.0, 100.0, 300.0}) {
                GOColorNValue colour(0);
                imp->GetColorAt(x, x / 2, colour, true);
            }
            ++loaded;
        } catch (const GAExWrongObjectType&) {
            failure = -1;
        } catch (const GOSimpleException& e) {
            failure = e.GetErrorId();
        }
        if (failure != 0) {
            ++failures[failure];
            EXPECT_TRUE(allowed(failure)) << failure;
        }
    }
    for (auto& entry : documents)
        if (entry.second.IsValid() && !entry.second.IsNull())
            entry.second.Close();
    EXPECT_GT(loaded, 500);
    RecordProperty("loaded", loaded);
    for (const auto& f : failures)
        RecordProperty("failure_" + std::to_string(f.first), f.second);
}

} // namespace goshadingimpfiletest
