/*
 * Checks how the document factory turns the filter entries of a stream dictionary into
 * descriptors, builds decoder and encoder chains from them, and writes a list of descriptors back.
 * GetFilters returns a list in decoding order, while SetFilters and ApplyEncoderChain take
 * encoding order, so a list that was read must be reversed before it is written. In-memory
 * dictionaries stand for inline images and file-backed ones for ordinary streams, which changes
 * the meaning of the key F. Failures are compared by error number through one helper, and filter
 * lists as strings with one digit for a filter. Compression defaults and the JPX makers outlive a
 * single test, so the tests that change them put them back.
 */
#include "pdf/objects/GADocFactory.h"

#include "core/containers/GTable.h"
#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "pdf/objects/GAASCII85FilterImp.h"
#include "pdf/objects/GAASCIIHexFilterImp.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GACCITTFilterImp.h"
#include "pdf/objects/GACompressionDefaults.h"
#include "pdf/objects/GADCTFilterImp.h"
#include "pdf/objects/GADeepProcessingStrategy.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAFlateFilterImp.h"
#include "pdf/objects/GAInlineGenerator.h"
#include "pdf/objects/GAJBIG2FilterImp.h"
#include "pdf/objects/GAJPXFilterImp.h"
#include "pdf/objects/GALZWFilterImp.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GARunLengthFilterImp.h"
#include "pdf/objects/GAUnknownFilterImp.h"
#include "tests/pdf/objects/GAIndirectTestDoc.h"
#include "tests/pdf/objects/GAObjectText.h"
#include "tests/pdf/objects/GATestDocFactory.h"
#include "tests/pdf/objects/GATestDocument.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Reads in pieces of up to 1000 bytes until Read returns zero or less. Appending by length matters
// because decoded data may contain zero bytes.
std::string ADocFactoryReadAll(GInStream& stream) {
    std::string all;
    GBuffer chunk;
    while (stream.Read(chunk, 1000) > 0)
        all.append(chunk.Data(), static_cast<size_t>(chunk.Length()));
    return all;
}

// Gives the error number of a GException, or 0 when the action ends normally. An exception of
// another kind is not caught and fails the test.
int32_t ADocFactoryErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const GException& e) {
        return e.GetErrorId();
    }
    return 0;
}

// Writes one digit per filter, so ASCII85 followed by Flate reads "14". This works because the
// type codes run from 0 to 9; a code of 10 would no longer be a digit.
std::string CodesOf(const GTable<GAFilter>& filters) {
    std::string codes;
    for (int32_t i = 0; i < filters.GetCount(); ++i)
        codes += char('0' + filters[i].GetImp()->GetFilterType());
    return codes;
}

// Builds objects of a document from a compact description: names, numbers, arrays of them
// and dictionaries.
class GADocFactoryTest : public ::testing::Test {
protected:
    GAObject Name(const char* name) const { return GAName(mDoc, GBuffer(name), kDirect); }
    GAObject Num(double value) const { return GANumber(mDoc, value, kDirect); }
    // A default GAObject in the list goes in as a null element. The DecodeParms arrays below rely
    // on that to hold the place of a filter that has no parameters.
    GAObject Arr(std::initializer_list<GAObject> elements) const {
        const GAArray array(mDoc, kDirect);
        for (const GAObject& e : elements)
            array.Append(e);
        return array;
    }
    // Makes an in-memory dictionary, which the factory reads as that of an inline image: F is then
    // the filter and DP its parameters. With FileDict the same F names an external file.
    GADict Dict(std::initializer_list<std::pair<const char*, GAObject>> entries) const {
        const GADict dict(mDoc, kDirect);
        for (const auto& e : entries)
            dict.Put(e.first, e.second);
        return dict;
    }
    // The dictionary reads as a file-backed one (it is not an in-memory object).
    GADict FileDict(std::initializer_list<std::pair<const char*, GAObject>> entries) const {
        // The dictionary comes from mIndirect's document while the values are made for mDoc, so
        // the entries of one FileDict may start out in another document.
        const GADict dict = mIndirect.NewIndirect();
        for (const auto& e : entries)
            dict.Put(e.first, e.second);
        return dict;
    }
    GADocFactory& Factory() const { return *GADocFactory::GetDefault(); }
    // The list comes back in decoding order: the filter at index 0 is the first to be applied to
    // the raw data.
    GTable<GAFilter> FiltersOf(const GADict& dict) const {
        GTable<GAFilter> filters;
        Factory().GetFilters(dict, filters);
        return filters;
    }

    static constexpr uint32_t kDirect = GAObjectImp::kCreateDirect;
    // Members are constructed in this order and destroyed in reverse, so mFactory is there before
    // either document is made and goes after both. mDoc refers into mTestDoc and has to follow it.
    GAInstalledTestDocFactory mFactory;
    GATestDocument mTestDoc;
    const GADoc& mDoc = mTestDoc.mDoc;
    GAIndirectTestDoc mIndirect;
};

TEST_F(GADocFactoryTest, FilterTypeFromNameMatchesWholeNames) {
    // The standard's filter names and the inline-image abbreviations; any other name, however it
    // begins, is unknown.
    const std::pair<const char*, int32_t> cases[] = {
        {"", 9},
        {"ASCIIHexDecode", 0},
        {"AHx", 0},
        {"ASCII85Decode", 1},
        {"A85", 1},
        {"CCITTFaxDecode", 2},
        {"CCF", 2},
        {"DCTDecode", 3},
        {"DCT", 3},
        {"FlateDecode", 4},
        {"Fl", 4},
        {"LZWDecode", 5},
        {"LZW", 5},
        {"RunLengthDecode", 6},
        {"RL", 6},
        {"JBIG2Decode", 7},
        {"JPXDecode", 8},
        {"A8xxxH", 9},
        {"AxxxxH", 9},
        {"A", 9},
        {"ASCIIHex", 9},
        {"Crypt", 9},
        {"CCITTFax", 9},
        {"D", 9},
        {"F", 9},
        {"Foo", 9},
        {"FlateDecodeX", 9},
        {"fl", 9},
        {"L", 9},
        {"RLE", 9},
        {"J", 9},
        {"JX", 9},
        {"JBIG2", 9},
        {"JPXDecodeX", 9},
        {"Xyz", 9},
    };
    // The second value is the type code. Names such as A8xxxH or JPXDecodeX share letters with a
    // known name but must give 9, so comparing a prefix, or just some of the letters, is not
    // enough.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(GADocFactory::GetFilterTypeFromName(GBuffer(c.first)), c.second);
    }
    // The index is the type code: ASCIIHex (0), LZW (5) and RunLength (6) are not modern, while
    // the unknown code 9 is. Codes outside 0 to 9 must give false and not read past a table.
    const bool modern[] = {false, true, true, true, true, false, false, true, true, true};
    for (int32_t code = 0; code < 10; ++code)
        EXPECT_EQ(GADocFactory::IsModernCompression(code), modern[code]) << code;
    EXPECT_FALSE(GADocFactory::IsModernCompression(10));
    EXPECT_FALSE(GADocFactory::IsModernCompression(-1));
}

TEST_F(GADocFactoryTest, ReadsFilterAndDecodeParmsIntoDescriptors) {
    {
        SCOPED_TRACE("name with a one-element parameter array");
        // A lone name may still have its parameters wrapped in an array; the single element is
        // then taken as if it stood there directly.
        const auto f = FiltersOf(FileDict(
            {{"Filter", Name("FlateDecode")},
             {"DecodeParms", Arr({Dict({{"Predictor", Num(12)}, {"Columns", Num(4)}})})}}));
        ASSERT_EQ(CodesOf(f), "4");
        EXPECT_EQ(f[0].GetImp()->AsFlate()->GetPredictor(), 12);
        EXPECT_EQ(f[0].GetImp()->AsFlate()->GetColumns(), 4);
    }
    {
        SCOPED_TRACE("array with a null parameter");
        // The null holds the place of ASCII85, so the dictionary at index 1 goes to the filter at
        // index 1. If nulls were skipped, Flate would lose its predictor.
        const auto f = FiltersOf(
            FileDict({{"Filter", Arr({Name("ASCII85Decode"), Name("FlateDecode")})},
                      {"DecodeParms", Arr({GAObject(), Dict({{"Predictor", Num(2)}})})}}));
        ASSERT_EQ(CodesOf(f), "14");
        EXPECT_EQ(f[1].GetImp()->AsFlate()->GetPredictor(), 2);
    }
    {
        SCOPED_TRACE("a single dictionary serves every filter of an array");
        // The one dictionary is not tied to the first filter: both Flate and LZW receive Predictor
        // 12, while ASCII85 has no use for it.
        const auto f = FiltersOf(FileDict({{"Filter", Arr({Name("A85"), Name("Fl"), Name("LZW")})},
                                           {"DecodeParms", Dict({{"Predictor", Num(12)}})}}));
        ASSERT_EQ(CodesOf(f), "145");
        EXPECT_EQ(f[1].GetImp()->AsFlate()->GetPredictor(), 12);
        EXPECT_EQ(f[2].GetImp()->AsLZW()->GetPredictor(), 12);
    }
    {
        SCOPED_TRACE("a lone filter takes the first of its parameters, null meaning defaults");
        // Of the two dictionaries, Predictor 2 wins because it stands at index 0. When index 0
        // holds null, as in the next list, the predictor is the default 1.
        const auto f = FiltersOf(
            FileDict({{"Filter", Name("Fl")},
                      {"DecodeParms",
                       Arr({Dict({{"Predictor", Num(2)}}), Dict({{"Predictor", Num(12)}})})}}));
        ASSERT_EQ(CodesOf(f), "4");
        EXPECT_EQ(f[0].GetImp()->AsFlate()->GetPredictor(), 2);
        const auto defaults =
            FiltersOf(FileDict({{"Filter", Name("Fl")}, {"DecodeParms", Arr({GAObject()})}}));
        ASSERT_EQ(CodesOf(defaults), "4");
        EXPECT_EQ(defaults[0].GetImp()->AsFlate()->GetPredictor(), 1);
    }
    {
        SCOPED_TRACE("elements that are not names keep the parameter positions");
        // The number 5 makes no filter, yet it still uses up index 0. Flate stands at index 1 and
        // takes the parameters from index 1, not from the null at the start.
        const auto f = FiltersOf(
            FileDict({{"Filter", Arr({Num(5), Name("FlateDecode")})},
                      {"DecodeParms", Arr({GAObject(), Dict({{"Predictor", Num(12)}})})}}));
        ASSERT_EQ(CodesOf(f), "4");
        EXPECT_EQ(f[0].GetImp()->AsFlate()->GetPredictor(), 12);
    }
    {
        SCOPED_TRACE("inline image abbreviations");
        // The dictionary is in memory, so F and DP are read as Filter and DecodeParms.
        const auto f = FiltersOf(Dict({{"F", Name("Fl")}, {"DP", Dict({{"Predictor", Num(2)}})}}));
        ASSERT_EQ(CodesOf(f), "4");
        EXPECT_EQ(f[0].GetImp()->AsFlate()->GetPredictor(), 2);
    }
    {
        SCOPED_TRACE("external file");
        // In a file-backed dictionary F means that the data lies in an external file. FFilter and
        // FDecodeParms then apply, so the result is LZW (5) and the ASCIIHexDecode under Filter is
        // ignored.
        const auto f = FiltersOf(FileDict({{"F", Name("file.bin")},
                                           {"Filter", Name("ASCIIHexDecode")},
                                           {"FFilter", Name("LZWDecode")},
                                           {"FDecodeParms", Dict({{"EarlyChange", Num(0)}})}}));
        ASSERT_EQ(CodesOf(f), "5");
        EXPECT_EQ(f[0].GetImp()->AsLZW()->GetEarlyChange(), 0);
    }
    {
        SCOPED_TRACE("every kind, Crypt dropped, other names unknown");
        // Twelve names give eleven codes: Crypt leaves no descriptor, while JPXDecodeX and Xyz
        // each stay as a 9.
        const auto f = FiltersOf(FileDict(
            {{"Filter", Arr({Name("AHx"), Name("A85"), Name("CCF"), Name("DCT"), Name("Fl"),
                             Name("LZW"), Name("RL"), Name("JBIG2Decode"), Name("JPXDecode"),
                             Name("JPXDecodeX"), Name("Crypt"), Name("Xyz")})},
             {"Width", Num(20)},
             {"Height", Num(10)},
             {"BitsPerComponent", Num(4)},
             {"ColorSpace", Name("DeviceCMYK")}}));
        ASSERT_EQ(CodesOf(f), "01234567899");
        // DCT takes its size from Width and Height and its four colours from DeviceCMYK.
        // ColorTransform was not given and reads as -1, and the quality of 95 is the default.
        const GADCTFilterImp* dct = f[3].GetImp()->AsDCT();
        EXPECT_EQ(dct->GetColumns(), 20);
        EXPECT_EQ(dct->GetRows(), 10);
        EXPECT_EQ(dct->GetColors(), 4);
        EXPECT_EQ(dct->GetQuality(), 95);
        EXPECT_EQ(dct->GetColorTransform(true), -1);
        // Unlike DCT, the JPX descriptor leaves the number of colours at -1 even though the colour
        // space is known.
        const GAJPXFilterImp* jpx = f[8].GetImp()->AsJPX();
        EXPECT_EQ(jpx->GetSize(), std::make_pair(20, 10));
        EXPECT_EQ(jpx->GetColors(), -1);
        EXPECT_EQ(jpx->GetBitsPerComponent(), 4);
        EXPECT_TRUE(jpx->IsLossless());
        EXPECT_DOUBLE_EQ(jpx->GetQuality(), 1.0);
    }
    {
        SCOPED_TRACE("compression defaults reach the lossy descriptors");
        GACompressionDefaults defaults;
        defaults.mJPEGQuality = 40;
        // The defaults belong to the shared factory, not to this dictionary, so they affect
        // filters read from here on until they are set back below.
        Factory().SetCompressionDefaults(defaults);
        // The short keys W and H are accepted in a file-backed dictionary too, when Width and
        // Height are absent.
        const auto f = FiltersOf(FileDict({{"Filter", Name("DCTDecode")},
                                           {"W", Num(2)},
                                           {"H", Num(3)},
                                           {"DecodeParms", Dict({{"ColorTransform", Num(1)}})}}));
        ASSERT_EQ(CodesOf(f), "3");
        EXPECT_EQ(f[0].GetImp()->AsDCT()->GetQuality(), 40);
        EXPECT_EQ(f[0].GetImp()->AsDCT()->GetColumns(), 2);
        EXPECT_EQ(f[0].GetImp()->AsDCT()->GetColorTransform(true), 1);
        // Later tests expect a quality of 95 from the same factory, so the 40 must not remain.
        Factory().SetCompressionDefaults(GACompressionDefaults());
    }
}

// Only whole names are read: the standard's filter names and the inline-image abbreviations, in
// any stream. Any other name keeps its place as an unknown filter, whatever its first letters.
TEST_F(GADocFactoryTest, FilterNamesAreReadOnlyWhenWhole) {
    // The second string is the expected list, not one code. Crypt has an empty one: without
    // parameters it is left out of the list, although the name lookup alone gives 9 for it.
    const std::pair<const char*, const char*> cases[] = {
        {"ASCIIHexDecode", "0"},
        {"AHx", "0"},
        {"ASCII85Decode", "1"},
        {"A85", "1"},
        {"CCITTFaxDecode", "2"},
        {"CCF", "2"},
        {"DCTDecode", "3"},
        {"DCT", "3"},
        {"FlateDecode", "4"},
        {"Fl", "4"},
        {"LZWDecode", "5"},
        {"LZW", "5"},
        {"RunLengthDecode", "6"},
        {"RL", "6"},
        {"JBIG2Decode", "7"},
        {"JPXDecode", "8"},
        {"Crypt", ""},
        {"Foo", "9"},
        {"F", "9"},
        {"Flate", "9"},
        {"FlateDecodeX", "9"},
        {"fl", "9"},
        {"A", "9"},
        {"ASCIIHex", "9"},
        {"AxxxxH", "9"},
        {"A8xxxH", "9"},
        {"CCITTFax", "9"},
        {"Cx", "9"},
        {"CryptX", "9"},
        {"D", "9"},
        {"DCTDecodeX", "9"},
        {"L", "9"},
        {"LZWDecodeX", "9"},
        {"R", "9"},
        {"RunLength", "9"},
        {"J", "9"},
        {"JX", "9"},
        {"JBIG2", "9"},
        {"JPXDecodeX", "9"},
        {"JPEGDecode", "9"},
        {"Xyz", "9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        const GADict file = FileDict({{"Filter", Name(c.first)},
                                      {"Width", Num(2)},
                                      {"Height", Num(2)},
                                      {"ColorSpace", Name("DeviceGray")}});
        EXPECT_EQ(CodesOf(FiltersOf(file)), c.second);
        // The inline form of the same dictionary uses the short keys and an in-memory object, so a
        // name is checked along both ways of reading.
        const GADict inlineImage =
            Dict({{"F", Name(c.first)}, {"W", Num(2)}, {"H", Num(2)}, {"CS", Name("G")}});
        EXPECT_EQ(CodesOf(FiltersOf(inlineImage)), c.second);
        // In an array, an unknown name keeps its place and the parameters stay in line.
        const GADict chain =
            FileDict({{"Filter", Arr({Name(c.first), Name("FlateDecode")})},
                      {"DecodeParms", Arr({GAObject(), Dict({{"Predictor", Num(12)}})})},
                      {"Width", Num(2)},
                      {"Height", Num(2)}});
        // For Foo the chain reads "94", for Crypt just "4". In both cases Flate comes last and
        // must have Predictor 12 from index 1, whether or not the first name left a descriptor.
        const GTable<GAFilter> filters = FiltersOf(chain);
        EXPECT_EQ(CodesOf(filters), std::string(c.second) + "4");
        // Guards the index below, which would be -1 for an empty list.
        ASSERT_GT(filters.GetCount(), 0);
        EXPECT_EQ(filters[filters.GetCount() - 1].GetImp()->AsFlate()->GetPredictor(), 12);
    }
    // An unknown filter is not decoded as some other one: asking for its data fails.
    const GTable<GAFilter> unknown = FiltersOf(FileDict({{"Filter", Name("Foo")}}));
    // Reading the name is no error; the failure comes when a decoder is asked for.
    // ApplyFilterChain takes over the new source, so the test deletes just the stream it may
    // return.
    GBuffer data("x");
    EXPECT_EQ(ADocFactoryErrorOf(
                  [&] { delete ApplyFilterChain(Factory(), new GMemoryInStream(data), unknown); }),
              int32_t(GAException::kUnknownFilter));
}

// The filters of an image without its geometry are still listed; the geometry is left unknown.
TEST_F(GADocFactoryTest, ImageFiltersWithoutGeometryAreListed) {
    // mMake is a function so that a dictionary is built inside its own trace and from the
    // fixture's members. mSize is width and height, with 0 for a dimension that is absent or not a
    // number.
    struct Case {
        const char* mName;
        std::function<GADict()> mMake;
        const char* mCodes;
        std::pair<int32_t, int32_t> mSize;
    };
    const Case cases[] = {
        {"DCT without width and height",
         [&] {
             return FileDict({{"Filter", Name("DCTDecode")}});
         },
         "3",
         {0, 0}},
        {"DCT without a height",
         [&] {
             return FileDict({{"Filter", Name("DCTDecode")}, {"Width", Num(7)}});
         },
         "3",
         {7, 0}},
        {"DCT with a height that is a string-like name",
         [&] {
             return FileDict(
                 {{"Filter", Name("DCTDecode")}, {"Width", Num(7)}, {"Height", Name("tall")}});
         },
         "3",
         {7, 0}},
        {"inline DCT without geometry",
         [&] {
             return Dict({{"F", Name("DCT")}});
         },
         "3",
         {0, 0}},
        {"JPX without width and height",
         [&] {
             return FileDict({{"Filter", Name("JPXDecode")}});
         },
         "8",
         {0, 0}},
        {"JPX without a width, in a chain",
         [&] {
             return FileDict(
                 {{"Filter", Arr({Name("FlateDecode"), Name("JPXDecode")})}, {"Height", Num(5)}});
         },
         "48",
         {0, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        GTable<GAFilter> filters;
        const GADict dict = c.mMake();
        // Missing geometry must not throw. The lambda writes into filters, so the list is still
        // there for the checks that follow.
        EXPECT_EQ(ADocFactoryErrorOf([&] { Factory().GetFilters(dict, filters); }), 0);
        ASSERT_EQ(CodesOf(filters), c.mCodes);
        // The image filter is the last in each of these lists: for "48" it is at index 1, behind
        // Flate.
        GAFilterImp* image = filters[filters.GetCount() - 1].GetImp();
        // AsDCT gives null for a descriptor of another type, and the cases hold just DCT or JPX at
        // this place, so the other branch can use AsJPX directly.
        if (image->AsDCT()) {
            EXPECT_EQ(image->AsDCT()->GetColumns(), c.mSize.first);
            EXPECT_EQ(image->AsDCT()->GetRows(), c.mSize.second);
        } else {
            EXPECT_EQ(image->AsJPX()->GetSize(), c.mSize);
        }
    }
}

TEST_F(GADocFactoryTest, MalformedEntriesFailClearlyOrFallBack) {
    // mError is 0 when the entry must be read without an exception. In that case mCodes is the
    // expected list; otherwise it is not looked at.
    struct Case {
        const char* mName;
        std::function<GADict()> mMake;
        int32_t mError;
        const char* mCodes;
    };
    // Unusable parameters make a filter fall back to its defaults, surplus ones are ignored, and
    // filters beyond the end of a short array get none. Two cases must throw: a Crypt filter other
    // than Identity, because Identity alone leaves the data unchanged, and JBIG2 globals that are
    // no stream, because the image depends on them.
    const Case cases[] = {
        {"one-element parameter array holding a number",
         [&] {
             return FileDict({{"Filter", Name("Fl")}, {"DecodeParms", Arr({Num(3)})}});
         },
         0, "4"},
        {"parameter array longer than the filters",
         [&] {
             return FileDict({{"Filter", Arr({Name("Fl")})},
                              {"DecodeParms", Arr({GAObject(), Num(1), Name("x")})}});
         },
         0, "4"},
        {"parameter array shorter than the filters",
         [&] {
             return FileDict({{"Filter", Arr({Name("A85"), Name("Fl"), Name("RL")})},
                              {"DecodeParms", Arr({GAObject()})}});
         },
         0, "146"},
        {"name filter with two parameter dictionaries",
         [&] {
             return FileDict({{"Filter", Name("Fl")},
                              {"DecodeParms", Arr({Dict({{"Predictor", Num(12)}}), Num(1)})}});
         },
         0, "4"},
        {"parameters that are a string-like name",
         [&] {
             return FileDict({{"Filter", Name("Fl")}, {"DecodeParms", Name("Predictor")}});
         },
         0, "4"},
        {"filter is a number",
         [&] {
             return FileDict({{"Filter", Num(4)}});
         },
         0, ""},
        {"DCT without a width",
         [&] {
             return FileDict({{"Filter", Name("DCTDecode")}, {"Height", Num(3)}});
         },
         0, "3"},
        {"JPX with a width that is a name",
         [&] {
             return FileDict(
                 {{"Filter", Name("JPXDecode")}, {"Width", Name("w")}, {"Height", Num(3)}});
         },
         0, "8"},
        {"crypt without parameters",
         [&] {
             return FileDict({{"Filter", Name("Crypt")}});
         },
         0, ""},
        {"crypt Identity",
         [&] {
             return FileDict({{"Filter", Arr({Name("Crypt"), Name("Fl")})},
                              {"DecodeParms", Arr({Dict({{"Name", Name("Identity")}})})}});
         },
         0, "4"},
        {"crypt StdCF",
         [&] {
             return FileDict(
                 {{"Filter", Name("Crypt")}, {"DecodeParms", Dict({{"Name", Name("StdCF")}})}});
         },
         1000119, ""},
        {"JBIG2Globals that is not a stream",
         [&] {
             return FileDict({{"Filter", Name("JBIG2Decode")},
                              {"DecodeParms", Dict({{"JBIG2Globals", Num(3)}})}});
         },
         1000000, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        const GADict dict = c.mMake();
        GTable<GAFilter> filters;
        EXPECT_EQ(ADocFactoryErrorOf([&] { Factory().GetFilters(dict, filters); }), c.mError);
        // After an exception the content of the list is not defined by this test, so it is
        // compared just for the cases that succeed.
        if (c.mError == 0) {
            EXPECT_EQ(CodesOf(filters), c.mCodes);
        }
    }
}

TEST_F(GADocFactoryTest, HugeFilterArraysAreRefused) {
    const GAArray names(mDoc, kDirect);
    // The names are well formed, so it is their number alone that is refused. Each filter adds a
    // stream on top of the one before, and a chain of this length would nest just as deep.
    for (int32_t i = 0; i < 100000; ++i)
        names.Append(Name("Fl"));
    const GADict dict = FileDict({{"Filter", names}});
    GTable<GAFilter> filters;
    EXPECT_EQ(ADocFactoryErrorOf([&] { Factory().GetFilters(dict, filters); }), 1000110);

    // A list made by code is held to the same bound when applied.
    GTable<GAFilter> many;
    // The loop includes the bound itself, so the list is one longer than allowed: a bound of 4
    // would give 5 filters. This checks the edge, where the array above is far beyond it.
    for (int32_t i = 0; i <= GADocFactory::kMaxFilterChainLength; ++i)
        many.Append(GAFilter(new GAFlateFilterImp));
    GBuffer data("x");
    EXPECT_EQ(ADocFactoryErrorOf(
                  [&] { delete ApplyFilterChain(Factory(), new GMemoryInStream(data), many); }),
              1000110);
}

// Raw data made by zlib and Python's base64 module, not by our encoders.
TEST_F(GADocFactoryTest, ChainsDecodeKnownData) {
    // The data contains zero bytes, so its length is taken from sizeof less one for the closing
    // zero. Building the string from the bare pointer would cut it at the first zero.
    static const char kFlatePNGUp[] = "\x78\x9c\x63\x62\x64\x62\x66\x62\x64\x64\x04\x00\x00\x48"
                                      "\x00\x0e";
    static const char kLZWAbab[] = "\x80\x10\x48\x50\x28\x08";
    // The literal is split because a hex escape takes in all hex digits that follow: written in
    // one piece, the letters abc would become part of the escape before them.
    static const char kRunLength[] = "\x02"
                                     "abc\xfex\x80";
    struct Case {
        const char* mName;
        std::function<GADict()> mDict;
        std::string mRaw;
        std::string mDecoded;
    };
    // With three columns the six decoded bytes of the first case are two rows, so the Up predictor
    // has a previous row to work from. In the cases with two filters, the first name is the
    // outermost coding and is undone first.
    const Case cases[] = {
        {"Flate with PNG Up rows",
         [&] {
             return FileDict(
                 {{"Filter", Name("FlateDecode")},
                  {"DecodeParms", Dict({{"Predictor", Num(12)}, {"Columns", Num(3)}})}});
         },
         std::string(kFlatePNGUp, sizeof kFlatePNGUp - 1), std::string("\x01\x02\x03\x02\x03\x04")},
        {"ASCII85 then Flate",
         [&] {
             return FileDict({{"Filter", Arr({Name("A85"), Name("Fl")})}});
         },
         R"(Gb"@rc,n(/8BscMbgTG1^qg$OpFQgq~>)", "Hello chain, hello chain, hello chain"},
        {"LZW with EarlyChange 0",
         [&] {
             return FileDict(
                 {{"Filter", Name("LZW")}, {"DecodeParms", Dict({{"EarlyChange", Num(0)}})}});
         },
         std::string(kLZWAbab, sizeof kLZWAbab - 1), "ABAB"},
        {"ASCIIHex then run length",
         [&] {
             return FileDict({{"Filter", Arr({Name("AHx"), Name("RL")})}});
         },
         "02616263 FE7880>", "abcxxx"},
        {"run length",
         [&] {
             return FileDict({{"Filter", Name("RunLengthDecode")}});
         },
         std::string(kRunLength, sizeof kRunLength - 1), "abcxxx"},
        {"no filter", [&] { return FileDict({}); }, "plain", "plain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        const GTable<GAFilter> filters = FiltersOf(c.mDict());
        GBuffer raw(c.mRaw.data(), int32_t(c.mRaw.size()));
        // The chain takes over the new source, and the pointer owns the outermost stream. With no
        // filters there must still be a stream to read, one that gives the bytes as they are.
        std::unique_ptr<GInStream> decoder(
            ApplyFilterChain(Factory(), new GMemoryInStream(raw), filters));
        ASSERT_NE(decoder, nullptr);
        EXPECT_EQ(ADocFactoryReadAll(*decoder), c.mDecoded);
    }
}

TEST_F(GADocFactoryTest, EncoderChainsRoundTripThroughDecoderChains) {
    std::string plain;
    // Gives a pattern that repeats every 13 letters: i = 0, 1, 2 gives a, h, b. With the 30
    // columns of the first list its rows start at different letters, so a mistake in row handling
    // shows.
    for (int32_t i = 0; i < 3000; ++i)
        plain += char('a' + (i * 7) % 13);
    // The lists are in encoding order: in the first, the data is compressed and the result then
    // turned into ASCII85 text. The JBIG2 entry is encoded as Flate and written under that name,
    // which is why text comes through it unharmed.
    const std::vector<std::function<GTable<GAFilter>()>> lists = {
        [] {
            return GTable<GAFilter>{GAFilter(new GAFlateFilterImp(12, 30, 1, 8)),
                                    GAFilter(new GAASCII85FilterImp)};
        },
        [] { return GTable<GAFilter>{GAFilter(new GALZWFilterImp(2, 3, 8, 10, 1))}; },
        [] {
            return GTable<GAFilter>{GAFilter(new GAFlateFilterImp(14, 6, 1, 8)),
                                    GAFilter(new GALZWFilterImp)};
        },
        [] { return GTable<GAFilter>{GAFilter(new GAJBIG2FilterImp)}; },
        [] { return GTable<GAFilter>{}; },
    };
    for (size_t i = 0; i < lists.size(); ++i) {
        SCOPED_TRACE(i);
        const GTable<GAFilter> encoding = lists[i]();
        GBuffer data(plain.data(), int32_t(plain.size()));
        // The encoder chain borrows its source instead of taking it over, so source is declared
        // before encoder and destroyed after it.
        GMemoryInStream source(data);
        std::unique_ptr<GInStream> encoder(ApplyEncoderChain(Factory(), source, encoding));
        ASSERT_NE(encoder, nullptr);
        const std::string encoded = ADocFactoryReadAll(*encoder);
        // Written into a stream dictionary and read back, the list decodes what it encoded.
        const GADict dict = FileDict({});
        // SetFilters takes encoding order and stores decoding order, and FiltersOf returns
        // decoding order. The list therefore needs no reversing on its way through the dictionary.
        Factory().SetFilters(dict, encoding);
        GBuffer raw(encoded.data(), int32_t(encoded.size()));
        std::unique_ptr<GInStream> decoder(
            ApplyFilterChain(Factory(), new GMemoryInStream(raw), FiltersOf(dict)));
        EXPECT_EQ(ADocFactoryReadAll(*decoder), plain);
    }
}

TEST_F(GADocFactoryTest, UnsupportedPredictorsMakeNoStream) {
    GBuffer data("x");
    // The values lie outside the predictors that PDF defines, which are 1, 2 and 10 to 15, with 3,
    // 9 and 16 right at the edges.
    for (int32_t predictor : {0, 3, 5, 9, 16, -1}) {
        SCOPED_TRACE(predictor);
        GMemoryInStream source(data);
        int32_t p = predictor;
        EXPECT_EQ(Factory().CreateFlateStream(source, false, p, 1, 8, 1), nullptr);
        // This form is handed a new stream that nothing here deletes, so the call has to free it
        // even when it returns null. The Flate form above borrows its source.
        EXPECT_EQ(Factory().CreateLZWStream(new GMemoryInStream(data), true, p, 1, 8, 1, 1),
                  nullptr);
        // A chain asking for one cannot be decoded.
        const GTable<GAFilter> filters{GAFilter(new GAFlateFilterImp(predictor, 1, 1, 8))};
        // Asked for directly, a bad predictor gives null; inside a chain it becomes error 2452, so
        // a caller of ApplyFilterChain never goes on with a missing link.
        EXPECT_EQ(ADocFactoryErrorOf([&] {
                      delete ApplyFilterChain(Factory(), new GMemoryInStream(data), filters);
                  }),
                  2452);
    }
    // Row parameters from a file that no buffer could hold fail before anything is allocated.
    const GTable<GAFilter> huge{GAFilter(new GAFlateFilterImp(12, 0x7fffffff, 0x7fffffff, 16))};
    EXPECT_EQ(ADocFactoryErrorOf(
                  [&] { delete ApplyFilterChain(Factory(), new GMemoryInStream(data), huge); }),
              2452);
}

// Each case writes a list (encoding order) into a dictionary and compares the Filter and
// DecodeParms values as PDF text.
TEST_F(GADocFactoryTest, WritesListsBackKeepingWhatStillFits) {
    // mFilter and mParms are the expected values as text, and an empty string means that the key
    // must be absent. mList makes the descriptors in encoding order, the reverse of the order in
    // the text.
    struct Case {
        const char* mName;
        std::function<GADict()> mDict;
        std::function<GTable<GAFilter>()> mList;
        const char* mFilter;
        const char* mParms;
    };
    const auto flate = [] { return GAFilter(new GAFlateFilterImp); };
    const auto a85 = [] { return GAFilter(new GAASCII85FilterImp); };
    // A name already in the dictionary stays if it reads back as the filter wanted at its
    // position, so Fl survives for Flate while LZW does not. New names are written in full.
    // Parameters are built afresh from the descriptors, and old ones, usable or not, are dropped.
    const Case cases[] = {
        {"abbreviated name kept",
         [&] {
             return FileDict({{"Filter", Name("Fl")}});
         },
         [&] { return GTable<GAFilter>{flate()}; }, "/Fl", ""},
        {"other name replaced",
         [&] {
             return FileDict({{"Filter", Name("LZW")}});
         },
         [&] { return GTable<GAFilter>{flate()}; }, "/FlateDecode", ""},
        {"new array in decoding order", [&] { return FileDict({}); },
         [&] {
             // The data is compressed first and put into ASCII85 last, so a reader must undo
             // ASCII85 first, and it comes first in the array.
             return GTable<GAFilter>{flate(), a85()};
         },
         "[ /ASCII85Decode /FlateDecode ]", ""},
        {"abbreviations in an array kept",
         [&] {
             return FileDict(
                 {{"Filter", Arr({Name("AHx"), Name("A85"), Name("LZW"), Name("RL"), Name("Fl")})},
                  {"DecodeParms", Name("junk")}});
         },
         [&] {
             // Just the LZW descriptor differs from its defaults. It stands third in decoding
             // order, so two nulls go before its dictionary and two after it.
             return GTable<GAFilter>{flate(), GAFilter(new GARunLengthFilterImp),
                                     GAFilter(new GALZWFilterImp(1, 1, 8, 1, 0)), a85(),
                                     GAFilter(new GAASCIIHexFilterImp)};
         },
         "[ /AHx /A85 /LZW /RL /Fl ]", "[ null null << /EarlyChange 0 >> null null ]"},
        {"array cut and an element replaced",
         [&] {
             return FileDict(
                 {{"Filter", Arr({Name("A85"), Name("RL"), Name("Fl")})},
                  {"DecodeParms", Arr({GAObject(), GAObject(), Dict({{"Predictor", Num(12)}})})}});
         },
         [&] {
             // Two descriptors against three old names: A85 fits at index 0 and stays, RL at index
             // 1 is replaced by the full Flate name, and index 2 is cut. The old Fl is not moved
             // up to be used again.
             return GTable<GAFilter>{GAFilter(new GAFlateFilterImp(12, 1, 1, 8)), a85()};
         },
         "[ /A85 /FlateDecode ]", "[ null << /Predictor 12 >> ]"},
        // Mend: names that compare equal by their first bytes but read back as something else
        // (or as nothing) are replaced, so no filter is lost.
        {"skipped and misleading names replaced",
         [&] {
             return FileDict(
                 {{"Filter", Arr({Name("Crypt"), Name("ASCIIHex"), Name("JPXDecodeX")})}});
         },
         [&] {
             return GTable<GAFilter>{GAFilter(new GAJPXFilterImp),
                                     GAFilter(new GAASCIIHexFilterImp),
                                     GAFilter(new GACCITTFilterImp)};
         },
         "[ /CCITTFaxDecode /ASCIIHexDecode /JPXDecode ]", ""},
        {"array extended",
         [&] {
             return FileDict({{"Filter", Arr({Name("A85")})}});
         },
         [&] {
             return GTable<GAFilter>{flate(), a85()};
         },
         "[ /A85 /FlateDecode ]", ""},
        {"one descriptor over an array",
         [&] {
             // A single descriptor is written as a plain name with a plain dictionary, not as
             // arrays of one element, and the old array goes.
             return FileDict({{"Filter", Arr({Name("A85"), Name("Fl")})}});
         },
         [&] { return GTable<GAFilter>{GAFilter(new GAFlateFilterImp(2, 5, 1, 8))}; },
         "/FlateDecode", "<< /Predictor 2 /Columns 5 >>"},
        {"JBIG2 is written as Flate",
         [&] {
             return FileDict({{"Filter", Name("JBIG2Decode")}});
         },
         [&] { return GTable<GAFilter>{GAFilter(new GAJBIG2FilterImp)}; }, "/FlateDecode", ""},
        {"empty list removes both",
         [&] {
             // DP is cleared as well. If it stayed, a reader could apply a predictor to data that
             // is no longer filtered.
             return FileDict({{"Filter", Name("Fl")},
                              {"DecodeParms", Dict({{"Predictor", Num(12)}})},
                              {"DP", Num(1)}});
         },
         [&] { return GTable<GAFilter>{}; }, "", ""},
        {"CCITT defaults and DCT abbreviations",
         [&] {
             return FileDict({{"Filter", Arr({Name("CCF"), Name("DCT")})}});
         },
         [&] {
             // The CCITT descriptor has default settings and needs no parameters, so null holds
             // its place and ColorTransform 0 stays in line with DCT.
             return GTable<GAFilter>{GAFilter(new GADCTFilterImp(0, 8, 8, 3, 95)),
                                     GAFilter(new GACCITTFilterImp)};
         },
         "[ /CCF /DCT ]", "[ null << /ColorTransform 0 >> ]"},
        {"a made-up name that begins like a known one is replaced",
         [&] {
             return FileDict({{"Filter", Name("Foo")}});
         },
         [&] { return GTable<GAFilter>{flate()}; }, "/FlateDecode", ""},
        {"made-up names in an array replaced",
         [&] {
             return FileDict({{"Filter", Arr({Name("Flate"), Name("RunLength")})}});
         },
         [&] {
             return GTable<GAFilter>{GAFilter(new GARunLengthFilterImp), flate()};
         },
         "[ /FlateDecode /RunLengthDecode ]", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        const GADict dict = c.mDict();
        Factory().SetFilters(dict, c.mList());
        // An absent key reads as the null object, whose text is "null". The check after this one
        // tells whether the key should have been absent at all.
        EXPECT_EQ(ObjectTextOnOneLine(dict.Get("Filter")),
                  dict.HasKey("Filter") ? c.mFilter : "null");
        EXPECT_EQ(dict.HasKey("Filter"), *c.mFilter != '\0');
        EXPECT_EQ(dict.HasKey("DecodeParms"), *c.mParms != '\0');
        if (*c.mParms) {
            EXPECT_EQ(ObjectTextOnOneLine(dict.Get("DecodeParms")), c.mParms);
        }
        // The new parameters go under DecodeParms, so an old DP must not stay beside them in any
        // of the cases.
        EXPECT_FALSE(dict.HasKey("DP"));
    }
}

TEST_F(GADocFactoryTest, ReadThenWrittenBackLeavesAbbreviationsByteExact) {
    const GADict dict =
        FileDict({{"Filter", Arr({Name("AHx"), Name("A85"), Name("LZW"), Name("RL"), Name("CCF"),
                                  Name("DCT"), Name("Fl")})},
                  {"DecodeParms", Arr({GAObject(), GAObject(), Dict({{"EarlyChange", Num(0)}}),
                                       GAObject(), Dict({{"K", Num(-1)}}), GAObject(),
                                       Dict({{"Predictor", Num(12)}, {"Columns", Num(4)}})})},
                  {"Width", Num(4)},
                  {"Height", Num(4)}});
    // The text is taken before the write because SetFilters changes this same dictionary.
    const std::string filterBefore = ObjectTextOnOneLine(dict.Get("Filter"));
    const std::string parmsBefore = ObjectTextOnOneLine(dict.Get("DecodeParms"));
    const GTable<GAFilter> decoding = FiltersOf(dict);
    GTable<GAFilter> encoding;
    // The list was read in decoding order and SetFilters expects encoding order. Without the
    // reversal the old names would be compared with the wrong filters and replaced.
    for (int32_t i = decoding.GetCount() - 1; i >= 0; --i)
        encoding.Append(decoding[i]);
    Factory().SetFilters(dict, encoding);
    EXPECT_EQ(ObjectTextOnOneLine(dict.Get("Filter")), filterBefore);
    EXPECT_EQ(ObjectTextOnOneLine(dict.Get("DecodeParms")), parmsBefore);
}

TEST_F(GADocFactoryTest, InlineAndExternalFileKeys) {
    {
        SCOPED_TRACE("inline F kept when it still fits, DP gone");
        // F still means Flate and is left alone, but the parameters change from DP to DecodeParms
        // and gain the column count.
        const GADict dict = Dict({{"F", Name("Fl")}, {"DP", Dict({{"Predictor", Num(2)}})}});
        Factory().SetFilters(dict, GTable<GAFilter>{GAFilter(new GAFlateFilterImp(2, 3, 1, 8))});
        EXPECT_EQ(ObjectTextOnOneLine(dict.Get("F")), "/Fl");
        EXPECT_FALSE(dict.HasKey("DP"));
        EXPECT_EQ(ObjectTextOnOneLine(dict.Get("DecodeParms")), "<< /Predictor 2 /Columns 3 >>");
    }
    {
        SCOPED_TRACE("inline F replaced goes to Filter");
        // The old name no longer fits. The new one is written as Filter and F is removed, so the
        // dictionary never holds two filter entries that disagree.
        const GADict dict = Dict({{"F", Name("AHx")}});
        Factory().SetFilters(dict, GTable<GAFilter>{GAFilter(new GAASCII85FilterImp)});
        EXPECT_FALSE(dict.HasKey("F"));
        EXPECT_EQ(ObjectTextOnOneLine(dict.Get("Filter")), "/ASCII85Decode");
    }
    {
        SCOPED_TRACE("external file keys");
        // F names a file here, so the new list goes to FFilter and FDecodeParms. Filter does not
        // describe the external data and stays as it was.
        const GADict dict = FileDict({{"F", Name("x.bin")}, {"Filter", Name("AHx")}});
        Factory().SetFilters(dict, GTable<GAFilter>{GAFilter(new GALZWFilterImp(1, 1, 8, 1, 0))});
        EXPECT_EQ(ObjectTextOnOneLine(dict.Get("Filter")), "/AHx");
        EXPECT_EQ(ObjectTextOnOneLine(dict.Get("FFilter")), "/LZWDecode");
        EXPECT_EQ(ObjectTextOnOneLine(dict.Get("FDecodeParms")), "<< /EarlyChange 0 >>");
    }
}

TEST_F(GADocFactoryTest, NewValuesAreIndirectWhereTheyReplaceIndirectOnes) {
    // An empty dictionary that matters just for being indirect: the file-backed container keeps it
    // as a reference under DecodeParms.
    const GADict indirectName = mIndirect.NewIndirect();
    const GADict dict = FileDict({{"Filter", Name("LZW")}, {"DecodeParms", indirectName}});
    Factory().SetFilters(dict, GTable<GAFilter>{GAFilter(new GAFlateFilterImp(12, 2, 1, 8))});
    // The kind of storage follows the value that is replaced: Filter was a direct name and stays
    // direct, while the new parameters become an indirect object like the old ones.
    EXPECT_TRUE(dict.Get("Filter").IsDirect());
    EXPECT_FALSE(dict.Get("DecodeParms").IsDirect());
}

// Mend: a list with an unknown descriptor has no name to write; it is refused and the
// dictionary keeps what it had.
TEST_F(GADocFactoryTest, WritingAnUnknownDescriptorIsRefused) {
    const GADict dict = FileDict({{"Filter", Arr({Name("Xyz"), Name("Fl")})}});
    const GTable<GAFilter> read = FiltersOf(dict);
    ASSERT_EQ(CodesOf(read), "94");
    // read is in decoding order, unknown first, so the two are swapped by hand into encoding
    // order.
    const GTable<GAFilter> encoding{read[1], read[0]};
    // The list is refused as a whole. Flate could have been written, but the array must still read
    // as before, so the descriptors have to be checked before the dictionary is touched.
    EXPECT_EQ(ADocFactoryErrorOf([&] { Factory().SetFilters(dict, encoding); }), 1000130);
    EXPECT_EQ(ObjectTextOnOneLine(dict.Get("Filter")), "[ /Xyz /Fl ]");
    // An empty GAFilter, one without a descriptor, is refused with the same error as an unknown
    // one.
    EXPECT_EQ(ADocFactoryErrorOf([&] { Factory().SetFilters(dict, GTable<GAFilter>{GAFilter()}); }),
              1000130);
    // Decoding through it fails the same way, without leaking the chain.
    GBuffer data("x");
    EXPECT_EQ(ADocFactoryErrorOf(
                  [&] { delete ApplyFilterChain(Factory(), new GMemoryInStream(data), read); }),
              1000130);
}

// The JPEG 2000 streams come from the file layer. Without its makers every form fails with the
// unknown-filter error, and the adopting forms free their source (the leak check sees it).
TEST_F(GADocFactoryTest, JPXStreamsWithoutTheFileLayerFailCleanly) {
    // The makers are one setting for the whole program, so the installed ones are remembered and
    // put back at the end. The check for null comes before the change, so a failure there leaves
    // the setting alone.
    const GADocFactory::JPXStreamMakers* installed = GADocFactory::GetJPXStreamMakers();
    ASSERT_NE(installed, nullptr);
    GADocFactory::SetJPXStreamMakers(nullptr);
    GBuffer data("x");
    GMemoryInStream borrowed(data);
    const std::pair<int32_t, int32_t> size{1, 1};
    // The forms come in pairs: one borrows a stream by reference, the other is given a new one to
    // own. The delete would run just if a call returned a stream; here each has to throw first.
    const std::function<void()> calls[] = {
        [&] { delete Factory().CreateJPXDecoder(borrowed); },
        [&] { delete Factory().CreateJPXDecoder(new GMemoryInStream(data)); },
        [&] { delete Factory().CreateJPXEncoder(borrowed, size, 1, 8, -1, GBuffer(), 1, true); },
        [&] {
            delete Factory().CreateJPXEncoder(new GMemoryInStream(data), size, 1, 8, -1, GBuffer(),
                                              1, true);
        },
    };
    for (size_t i = 0; i < std::size(calls); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ADocFactoryErrorOf(calls[i]), 1000130);
    }
    // Without this, later JPX streams in the same run would fail with the unknown-filter error.
    GADocFactory::SetJPXStreamMakers(installed);
}

} // namespace
