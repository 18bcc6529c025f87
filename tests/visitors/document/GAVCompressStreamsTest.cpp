/*
 * Walks the catalog of one fixture with the compressing visitor under six option sets and compares
 * each resulting filter chain with a table. The first walk only collects old-to-new stream pairs
 * in a map; a second walk with the replacing visitor then uses that map to re-point the array of
 * streams. The checks between the two walks therefore see the old streams still in place, and
 * those after it see the new ones. Where every filter of the old chain can be undone, the decoded
 * bytes must also be equal.
 */
#include "visitors/document/GAVCompressStreams.h"
#include "core/containers/GTable.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADeepProcessingStrategy.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAPartialProcessingStrategy.h"
#include "pdf/objects/GAStream.h"
#include "tests/visitors/document/StructureFixtures.h"
#include "visitors/document/GAVReplaceObjects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gavcompressstreamstest {

// The chains of chains.pdf, by index (make_structure_fixtures.py, CHAINS), as written below.
const char* const kOriginal[] = {
    "",      "LZW", "A85 Fl", "Fl DCT", "AHx DCT", "Fl",      "DCT", "Foo Fl",
    "Fl Fl", "AHx", "AHx Fl", "A85",    "A85 DCT", "A85 LZW", "RL",
};
constexpr int kChainCount = int(sizeof kOriginal / sizeof kOriginal[0]);

// A name outside the list comes back in full, so a failed comparison shows the filter that was
// really written.
std::string ShortName(const GAObject& name) {
    const GBuffer value = GAName(name).GetValue();
    const std::string text(value.Data(), size_t(value.Length()));
    if (text == "FlateDecode")
        return "Fl";
    if (text == "ASCII85Decode")
        return "A85";
    if (text == "ASCIIHexDecode")
        return "AHx";
    if (text == "LZWDecode")
        return "LZW";
    if (text == "RunLengthDecode")
        return "RL";
    if (text == "DCTDecode")
        return "DCT";
    if (text == "QuuxDecode")
        return "Foo";
    return text;
}

// The chain as the stream dictionary writes it.
std::string ChainOf(const GAStream& stream) {
    // A stream without a Filter entry is neither name nor array and gives the empty string, which
    // is how index 0 of the table is written. An array of ASCIIHexDecode and DCTDecode gives "AHx
    // DCT", in the order of the array.
    const GAObject filter = stream.GetDict().Get(GName("Filter"));
    if (filter.GetType() == GAObjectImp::kName)
        return ShortName(filter);
    std::string chain;
    if (filter.GetType() == GAObjectImp::kArray) {
        const GAArray names(filter);
        for (int32_t i = 0; i < names.GetCount(); ++i)
            chain += (i ? " " : "") + ShortName(names.Get(i));
    }
    return chain;
}

// Tells whether the data can be compared after decoding: "A85 Fl" can, while "Fl DCT" and "Foo Fl"
// cannot, so for those only the chain is checked.
bool IsDecodable(const std::string& chain) {
    return chain.find("DCT") == std::string::npos && chain.find("Foo") == std::string::npos;
}

class GAVCompressStreamsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(structurefixtures::NeedFixtures(mFolder)); }
    std::string Fixture(const std::string& name) const { return mFolder + "/" + name; }

    std::string mFolder;
};

TEST_F(GAVCompressStreamsTest, RebuildsEachChainAsTheOptionsSay) {
    struct Case {
        const char* name;
        bool keepASCII;
        bool addASCII85;
        bool convertASCIIHex;
        // Leaves a stream with no filter alone, which is why only the last case has null at index
        // 0.
        bool skipUnfiltered;
        // By chain index; null where the stream stays as it is.
        const char* expected[kChainCount];
    };
    // Read a column by its index in kOriginal. Index 2, "A85 Fl", becomes "Fl" with all options
    // off but stays under ASCII85 output, being in that form already. Index 7 holds the unknown
    // filter and is null in every row.
    const Case kCases[] = {
        {"all options off",
         false,
         false,
         false,
         false,
         {"Fl", "Fl", "Fl", "DCT", "DCT", nullptr, nullptr, nullptr, "Fl", "Fl", "Fl", "Fl", "DCT",
          "Fl", "Fl"}},
        {"ASCII85 output",
         false,
         true,
         false,
         false,
         {"A85 Fl", "A85 Fl", nullptr, "A85 DCT", nullptr, "A85 Fl", "A85 DCT", nullptr, "A85 Fl",
          "A85 Fl", nullptr, "A85 Fl", nullptr, "A85 Fl", "A85 Fl"}},
        {"keep ASCII",
         true,
         false,
         false,
         false,
         {"Fl", "Fl", nullptr, "DCT", nullptr, nullptr, nullptr, nullptr, "Fl", "Fl", nullptr, "Fl",
          nullptr, "Fl", "Fl"}},
        {"keep ASCII, hex to ASCII85",
         true,
         false,
         true,
         false,
         {"Fl", "Fl", nullptr, "DCT", "A85 DCT", nullptr, nullptr, nullptr, "Fl", "Fl", "A85 Fl",
          "Fl", nullptr, "Fl", "Fl"}},
        {"hex to ASCII85 alone strips the hex layer",
         false,
         false,
         true,
         false,
         {"Fl", "Fl", "Fl", "DCT", "DCT", nullptr, nullptr, nullptr, "Fl", "Fl", "Fl", "Fl", "DCT",
          "Fl", "Fl"}},
        {"skip unfiltered",
         false,
         false,
         false,
         true,
         {nullptr, "Fl", "Fl", "DCT", "DCT", nullptr, nullptr, nullptr, "Fl", "Fl", "Fl", "Fl",
          "DCT", "Fl", "Fl"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Opened anew for each case, because the replacement pass at the end of the loop changes
        // the graph.
        GODocument document(structurefixtures::PathOf(Fixture("chains.pdf")));
        const GADoc doc = document.GetPDFDoc();
        const GAArray streams = doc.GetRoot().GetArray(GName("Streams"));
        ASSERT_EQ(streams.GetCount(), kChainCount);
        // These handles are the keys for the map lookups below. Checking each chain against
        // kOriginal first makes sure that the table's indexes still fit the fixture.
        std::vector<GAStream> before;
        for (int32_t i = 0; i < kChainCount; ++i) {
            before.push_back(GAStream(streams.Get(i)));
            ASSERT_EQ(ChainOf(before.back()), kOriginal[i]) << i;
        }

        GAVCompressStreams compress(c.keepASCII, c.addASCII85, c.convertASCIIHex, c.skipUnfiltered);
        GAPartialProcessingStrategy strategy(false, false);
        // Keeps the walk out of the catalog's Metadata entry; the check on the metadata stream
        // further down rests on this key.
        strategy.AddKey(GName("Metadata"));
        try {
            doc.GetRoot().Process(compress, strategy);
        } catch (const GException& e) {
            ADD_FAILURE() << "the walk threw " << e.GetErrorId();
            continue;
        }
        const GAVReplacementMap& map = compress.GetReplacements();

        int expectedReplacements = 0;
        for (int32_t i = 0; i < kChainCount; ++i) {
            SCOPED_TRACE(i);
            const GAObject* replacement = map.Find(before[size_t(i)]);
            if (!c.expected[i]) {
                // The message is evaluated only when the expectation fails, and then the pointer
                // is not null, so the dereference is never reached with null.
                EXPECT_EQ(replacement, nullptr) << ChainOf(GAStream(*replacement));
                continue;
            }
            ++expectedReplacements;
            ASSERT_NE(replacement, nullptr);
            const GAStream after(*replacement);
            EXPECT_EQ(ChainOf(after), c.expected[i]);
            if (IsDecodable(kOriginal[i])) {
                GBuffer oldData;
                GBuffer newData;
                ASSERT_TRUE(before[size_t(i)].GetData(oldData));
                ASSERT_TRUE(after.GetData(newData));
                EXPECT_TRUE(oldData == newData);
            }
        }
        // Catches replacements of streams outside the array as well. With all options off three of
        // the fifteen entries are null, so the map must hold exactly twelve.
        EXPECT_EQ(map.GetCount(), expectedReplacements);
        // The metadata stream, reached only as Metadata, is never rewritten.
        EXPECT_FALSE(map.Contains(doc.GetRoot().Get(GName("Metadata"))));

        // The replacement pass re-points the array; the old streams are no longer referenced.
        GAVReplaceObjects replace(map);
        GADeepProcessingStrategy again;
        doc.GetRoot().Process(replace, again);
        // Reads through the same array handle as before the walks, so a changed chain here means
        // that the array's own entry was re-pointed.
        for (int32_t i = 0; i < kChainCount; ++i)
            EXPECT_EQ(ChainOf(GAStream(streams.Get(i))),
                      c.expected[i] ? c.expected[i] : kOriginal[i])
                << i;
    }
}

} // namespace gavcompressstreamstest
