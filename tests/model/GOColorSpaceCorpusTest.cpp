// Every /ColorSpace resource of every page, form and pattern of the corpus, as pikepdf lists it
// (list_colorspace_resources.py), built by the object factory: it becomes a space of the family
// its first element names, or fails with the factory's message; the palette of an Indexed space
// holds the lookup bytes pikepdf decodes, over the base's ranges.

#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/resources/GOIndexedSpace.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAStream.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gocolorspacecorpustest {

namespace {

// Takes two hex digits per byte, so "41007C" gives three bytes, the zero byte included. An odd
// last digit is dropped and an empty input gives an empty string.
std::string BytesOfHex(const std::string& hex) {
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

class GOColorSpaceCorpusTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(GOLibraryStartup()); }
    // The documents a test opens are locals of its body, so they are gone before the library shuts
    // down here.
    void TearDown() override { GOLibraryShutdown(); }
};

// Each listed line holds six fields split by '|': file, object number, resource name in hex,
// expected family, highest palette index or "-", and palette bytes in hex.
TEST_F(GOColorSpaceCorpusTest, EveryResourceBuildsWithTheFamilyItsFirstElementNames) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS(pikepdffixtures::kPython);
    std::string output;
    ASSERT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                           " " QZV_SOURCE_DIR
                                           "/tests/model/resources/list_colorspace_resources.py '" +
                                           testtools::CorpusDir() + "'",
                                       &output),
              0);
    // Keyed by path, so the lines of one file share one open document, which stays open until the
    // test ends.
    std::map<std::string, std::unique_ptr<GODocument>> documents;
    std::map<std::string, int32_t> built;
    std::map<int32_t, int32_t> failures;
    int32_t palettes = 0;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> f;
        std::istringstream parts(line);
        for (std::string field; std::getline(parts, field, '|');)
            f.push_back(field);
        // getline gives no field after a trailing '|', so a line whose last field is empty counts
        // five and stops the test here.
        ASSERT_EQ(f.size(), 6u) << line;
        SCOPED_TRACE(line);
        std::unique_ptr<GODocument>& doc = documents[f[0]];
        if (!doc) {
            try {
                doc = std::make_unique<GODocument>(GPathName(f[0].c_str()));
            } catch (const GException&) {
                // The slot stays null, so a later line of the same file tries to open it again and
                // is skipped the same way.
                continue;
            }
        }
        GAObject entry;
        try {
            const GAObject holder = doc->GetPDFDoc().GetObject(uint32_t(std::stoul(f[1])));
            // Where the holder is a stream, as a form is, its resources hang on the stream's
            // dictionary; a page is a plain dictionary.
            const GADict dict = holder.GetType() == GAObjectImp::kStream
                                    ? GAStream(holder).GetDict()
                                    : GADict(holder);
            GName key;
            // Hex keeps a '|' or a line break inside a name from splitting the listed line.
            key.Assign(GBuffer(BytesOfHex(f[2]).c_str()));
            entry = dict.GetDict(GName("Resources")).GetDict(GName("ColorSpace")).Get(key);
        } catch (const GAException&) {
            // Our reader does not reach what pikepdf repaired.
            continue;
        }
        GOColorSpaceResource* space = nullptr;
        try {
            space = GOObjectFactory::Instance()->GetColorSpaceResource(entry, false);
        } catch (const GOSimpleException& e) {
            ++failures[e.GetErrorId()];
            // An expectation rather than an assertion, so one unexpected id does not hide the
            // entries after it.
            EXPECT_TRUE(e.GetErrorId() == 1112030 || e.GetErrorId() == 1112031 ||
                        e.GetErrorId() == 1111008)
                << e.GetErrorId();
            continue;
        }
        GBuffer family;
        space->GetFamilyName(family);
        EXPECT_EQ(GBuffer::ToStdString(family), f[3]);
        ++built[f[3]];
        if (f[4] == "-")
            continue;
        auto* indexed = dynamic_cast<GOIndexedSpace*>(space);
        ASSERT_NE(indexed, nullptr);
        auto* base = dynamic_cast<GOUniformColorSpace*>(indexed->GetBaseSpace());
        ASSERT_NE(base, nullptr);
        GTable<double> ranges;
        // The ranges come as pairs, the minimum of component c at 2c and its maximum at 2c + 1.
        const int32_t n = base->GetComponentRanges(ranges);
        const std::string bytes = BytesOfHex(f[5]);
        const int32_t hival = std::stoi(f[4]);
        // The highest index is itself an entry: 255 over a three-component base needs 256 x 3 =
        // 768 bytes. Extra bytes are accepted, and stopping on too few keeps the loop below within
        // the string.
        ASSERT_GE(bytes.size(), size_t(hival + 1) * size_t(n));
        for (int32_t e = 0; e <= hival; ++e) {
            GTable<double> got;
            indexed->LookupColor(e).GetComponents(got);
            ASSERT_EQ(got.GetCount(), n);
            for (int32_t c = 0; c < n; ++c) {
                // Entries lie one after another, so with n = 3 component 1 of entry 2 is byte 7.
                // Without the unsigned cast, a byte such as 0x80 could read as -128.
                const double byte = static_cast<unsigned char>(bytes[size_t(e * n + c)]);
                // Byte 0 maps to the minimum and 255 to the maximum: over 0..1 byte 51 gives 0.2,
                // over -128..127 byte 128 gives 0.
                const double want =
                    byte * (ranges[2 * c + 1] - ranges[2 * c]) / 255.0 + ranges[2 * c];
                EXPECT_NEAR(got[c], want, 1e-9) << "entry " << e << " component " << c;
            }
        }
        ++palettes;
    }
    for (const auto& b : built)
        std::cout << "built " << b.first << ": " << b.second << "\n";
    for (const auto& f : failures)
        std::cout << "failed " << f.first << ": " << f.second << "\n";
    std::cout << "palettes compared: " << palettes << "\n";
    // Skipped entries fail nothing, so without this check an empty listing, or one where no space
    // could be built, would pass.
    EXPECT_FALSE(built.empty());
}

} // namespace

} // namespace gocolorspacecorpustest
