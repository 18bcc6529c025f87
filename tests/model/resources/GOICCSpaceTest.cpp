// ICCBased spaces over profiles written by Little CMS and the CMYK resource profile: component
// counts and ranges, alternates from "Alternate", the profile header or N, values, and the two
// kinds of equality. Expected families come from Little CMS on the same bytes.

#include "model/resources/GOICCSpace.h"
#include "core/containers/GTable.h"
#include "core/streams/GInStream.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GOCMYKValue.h"
#include "model/resources/GOLabSpace.h"
#include "model/resources/GORGBValue.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAStream.h"
#include "tests/model/GOFactoryFixture.h"
#include "tests/model/ProfileBytes.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goiccspacetest {

namespace {

using namespace profilebytes;

// The tests wrap ICC profile bytes in ICCBased arrays, have the factory build colour spaces from
// them, and check component counts, ranges, alternates, colour values and comparisons. SpaceArray
// writes the PDF objects and Space passes them to the factory; a filler callback can add or
// replace entries in the stream dictionary before the space exists. FailureOf turns an exception
// into its error id, so failures can be compared like values. The objects live in the fixture's
// document, which SetUp replaces with a full one before a test builds anything.
class GOICCSpaceTest : public GOFactoryFixture {
public:
    // A full document: the in-memory one makes neither streams nor indirect objects.
    void SetUp() override {
        // The base class sets up first, because its document is the one closed and replaced here.
        GOFactoryFixture::SetUp();
        mDoc.Close();
        mDoc = GADoc();
        mDoc.CreateNew();
    }
    // Reached from the cases' lambdas too.
    using GOFactoryFixture::mDoc;
    using GOFactoryFixture::Name;
    GAArray Numbers(std::initializer_list<double> values) {
        GAArray array(mDoc, GAObjectImp::kCreateDirect);
        for (double v : values)
            array.Append(GANumber(mDoc, v, GAObjectImp::kCreateDirect));
        return array;
    }
    // [/ICCBased stream], the profile Flate-compressed, "N" when n > 0, then what the filler
    // puts in the stream dictionary.
    GAArray SpaceArray(const std::string& profile, int32_t n,
                       const std::function<void(GADict&)>& fill = nullptr) {
        GADict dict(mDoc, GAObjectImp::kCreateDirect);
        // A count of 0 leaves "N" out, which lets a test leave it missing or supply a malformed
        // one through the filler.
        if (n > 0)
            dict.Put(GName("N"), GANumber(mDoc, n, GAObjectImp::kCreateDirect));
        // The filler runs after "N" is written, so it has the last word on the entries.
        if (fill)
            fill(dict);
        GTable<GAFilter> filters;
        filters.Append(MakeFlateFilter(1, 1, 1, 8));
        // The length is passed explicitly because profile data contains zero bytes, at which a
        // plain C string would end.
        const GAStream stream(mDoc, dict, GBuffer(profile.data(), int32_t(profile.size())), false,
                              filters);
        // An indirect array can be referred to from elsewhere, even from the dictionary of its own
        // stream, which the test of looping alternates depends on.
        GAArray array(mDoc, GAObjectImp::kCreateIndirect);
        array.Append(Name("ICCBased"));
        array.Append(stream);
        return array;
    }
    GOICCSpace* Space(const std::string& profile, int32_t n,
                      const std::function<void(GADict&)>& fill = nullptr) {
        // The cast gives null if the factory answers with another kind of space. Tests use the
        // pointer without deleting it.
        auto* space = dynamic_cast<GOICCSpace*>(
            Factory().GetColorSpaceResource(SpaceArray(profile, n, fill), false));
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // recorded and the caller still gets the null pointer.
        EXPECT_NE(space, nullptr);
        return space;
    }
    static std::vector<double> Ranges(GOUniformColorSpace& space) {
        GTable<double> table;
        // A stray value is put in first, so the expected lists match only if GetComponentRanges
        // empties the table before filling it.
        table.Append(5.0);
        space.GetComponentRanges(table);
        std::vector<double> out;
        for (int32_t i = 0; i < table.GetCount(); ++i)
            out.push_back(table[i]);
        return out;
    }
    static int32_t FailureOf(const std::function<void()>& call) {
        try {
            call();
        } catch (const GOSimpleException& e) {
            // Only this exception type is turned into an id; others go on to the test framework
            // and fail the test.
            return e.GetErrorId();
        }
        // Zero means that the call did not throw, so a missing failure shows up as 0 against the
        // expected id.
        return 0;
    }
    static std::string Retagged(std::string bytes, const char* family) {
        // Bytes 16 to 19 of an ICC header hold the signature of the data colour space. The family
        // must be four characters long, padded with a blank as in "HSV ", or the rest of the
        // profile would shift.
        bytes.replace(16, 4, family);
        return bytes;
    }
};

TEST_F(GOICCSpaceTest, FactoryBuildsTheSpaceWithItsCodeAndKinds) {
    GOICCSpace* space = Space(SRGB(), 3);
    EXPECT_EQ(space->GetType(), 0x480);
    std::vector<int32_t> kinds;
    space->GetKindSet().GetKinds(kinds);
    EXPECT_EQ(kinds, (std::vector<int32_t>{1, 31, 32, 55, 58, 61}));
    // An ICC space is its own base and process space; its alternate is not handed out in its
    // place.
    EXPECT_EQ(space->GetBaseSpace(), space);
    EXPECT_EQ(space->GetProcessSpace(), space);
    GBuffer family;
    space->GetFamilyName(family);
    EXPECT_EQ(GBuffer::ToStdString(family), "ICCBased");
    // The caller owns the returned stream.
    std::unique_ptr<GInStream> data(space->OpenICCProfileStream());
    GBuffer bytes;
    data->CopyAllTo(bytes);
    // The stream in the document is compressed, so equality with the original bytes shows that the
    // profile comes back inflated.
    EXPECT_EQ(GBuffer::ToStdString(bytes), SRGB());
}

// The alternate and the ranges for each profile, with and without "Alternate" and "Range".
// The family Little CMS reads from the profile decides which device space is expected.
TEST_F(GOICCSpaceTest, AlternatesAndRanges) {
    struct Case {
        const char* name;
        std::string profile;
        int32_t n;
        // Null when the dictionary gets nothing beyond "N"; only those cases are checked against
        // Little CMS below.
        std::function<void(GOICCSpaceTest&, GADict&)> fill;
        int32_t alternateType; // 0: fails with 1112022
        // A minimum and a maximum for each component, so three components need six numbers.
        std::vector<double> ranges;
    };
    using T = GOICCSpaceTest;
    const std::string cmyk = ReadFile(kCMYKProfile);
    // An unrecognised family falls back on the component count: four components give the CMYK type
    // 0x202, while two fit no device space and fail. An explicit "Alternate" wins over the header,
    // even DeviceGray for a profile with three components, and the ranges still follow the space's
    // own count. Over a Lab alternate the ranges are 0 to 100 and twice -128 to 127, unless
    // "Range" is given.
    const Case cases[] = {
        {"sRGB", SRGB(), 3, nullptr, 0x201, {0, 1, 0, 1, 0, 1}},
        {"gray", GrayWithBlackPoint(), 1, nullptr, 0x208, {0, 1}},
        {"CMYK", cmyk, 4, nullptr, 0x202, {0, 1, 0, 1, 0, 1, 0, 1}},
        {"Lab", Lab(), 3, nullptr, 0x404, {0, 100, -128, 127, -128, 127}},
        {"N 4 of another family",
         Retagged(SRGB(), "HSV "),
         4,
         nullptr,
         0x202,
         {0, 1, 0, 1, 0, 1, 0, 1}},
        {"N 2 of another family", Retagged(SRGB(), "HSV "), 2, nullptr, 0, {}},
        {"Alternate DeviceGray over sRGB",
         SRGB(),
         3,
         [](T& t, GADict& d) { d.Put(GName("Alternate"), t.Name("DeviceGray")); },
         0x208,
         {0, 1, 0, 1, 0, 1}},
        {"Alternate Lab over sRGB",
         SRGB(),
         3,
         [](T& t, GADict& d) {
             GAArray lab(t.mDoc, GAObjectImp::kCreateDirect);
             lab.Append(t.Name("Lab"));
             GADict p(t.mDoc, GAObjectImp::kCreateDirect);
             // A Lab dictionary must have a white point, so the alternate would be incomplete
             // without this entry.
             p.Put(GName("WhitePoint"), t.Numbers({0.9642, 1, 0.8251}));
             lab.Append(p);
             d.Put(GName("Alternate"), lab);
         },
         0x404,
         {0, 100, -128, 127, -128, 127}},
        {"Range over a Lab profile",
         Lab(),
         3,
         [](T& t, GADict& d) {
             // These pairs differ from the Lab defaults, so the result shows which source was
             // used.
             d.Put(GName("Range"), t.Numbers({0, 1, -1, 1, 0, 2}));
         },
         0x404,
         {0, 1, -1, 1, 0, 2}},
        {"Range over sRGB",
         SRGB(),
         3,
         [](T& t, GADict& d) {
             d.Put(GName("Range"), t.Numbers({0, 1, -1, 1, 0, 2}));
         },
         0x201,
         {0, 1, -1, 1, 0, 2}},
        {"Range a name",
         SRGB(),
         3,
         [](T& t, GADict& d) { d.Put(GName("Range"), t.Name("x")); },
         0x201,
         {0, 1, 0, 1, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            cmsHPROFILE profile =
                cmsOpenProfileFromMem(c.profile.data(), cmsUInt32Number(c.profile.size()));
            ASSERT_NE(profile, nullptr);
            const uint32_t family = cmsGetColorSpace(profile);
            // Only the signature is needed, so the profile is closed before the space under test
            // is built.
            cmsCloseProfile(profile);
            // Without "Alternate", the header's family as Little CMS reads it names the space.
            if (!c.fill) {
                // Checks the table itself: the expected type written in a case must agree with the
                // family an independent reader finds. For sRGB that is the RGB signature and
                // 0x201. The relabelled HSV profiles give -1 and are left to the table alone.
                const int32_t byFamily = family == cmsSigGrayData   ? 0x208
                                         : family == cmsSigRgbData  ? 0x201
                                         : family == cmsSigCmykData ? 0x202
                                         : family == cmsSigLabData  ? 0x404
                                                                    : -1;
                if (byFamily != -1) {
                    EXPECT_EQ(byFamily, c.alternateType);
                }
            }
        }
        // Adapts the case's filler, which also needs the fixture to make names and numbers, to the
        // single argument that Space expects.
        GOICCSpace* space = Space(c.profile, c.n, [&](GADict& d) {
            if (c.fill)
                c.fill(*this, d);
        });
        // The count comes from "N" alone and must be right even in the case where no alternate can
        // be found.
        EXPECT_EQ(space->GetComponentCount(), c.n);
        if (c.alternateType == 0) {
            EXPECT_EQ(FailureOf([&] { space->GetICCAlternate(); }), 1112022);
            // The same missing alternate is reported under a different id when it is the ranges
            // that are asked for.
            EXPECT_EQ(FailureOf([&] { Ranges(*space); }), 1112015);
            continue;
        }
        GOColorSpaceResource* alternate = space->GetICCAlternate();
        ASSERT_NE(alternate, nullptr);
        EXPECT_EQ(alternate->GetType(), c.alternateType);
        // A second call must answer the same object, not build another alternate.
        EXPECT_EQ(space->GetICCAlternate(), alternate);
        EXPECT_EQ(Ranges(*space), c.ranges);
    }
}

// A Lab profile without "Alternate" gets a new Lab space in the document with the profile's
// media white point as Little CMS reads it.
TEST_F(GOICCSpaceTest, LabProfileMakesALabAlternateWithItsWhitePoint) {
    const std::string lab = Lab();
    GOICCSpace* space = Space(lab, 3);
    // The cast fails if the header led to a device space instead of a Lab space.
    auto* alternate = dynamic_cast<GOLabSpace*>(space->GetICCAlternate());
    ASSERT_NE(alternate, nullptr);
    EXPECT_TRUE(alternate->GetPDFObject().GetDoc() == mDoc);
    cmsHPROFILE profile = cmsOpenProfileFromMem(lab.data(), cmsUInt32Number(lab.size()));
    // The tag's data belongs to the open profile, so the pointer is good only until the profile is
    // closed at the end of the test.
    const auto* wtpt = static_cast<const cmsCIEXYZ*>(cmsReadTag(profile, cmsSigMediaWhitePointTag));
    ASSERT_NE(wtpt, nullptr);
    double x, y, z;
    alternate->GetWhitePoint(x, y, z);
    // ICC profiles store these numbers as fixed point with 16 fractional bits, so one unit of that
    // format, about 0.000015, is allowed.
    EXPECT_NEAR(x, wtpt->X, 1.0 / 65536);
    EXPECT_NEAR(y, wtpt->Y, 1.0 / 65536);
    EXPECT_NEAR(z, wtpt->Z, 1.0 / 65536);
    cmsCloseProfile(profile);
}

// An "Alternate" that is the space itself, or comes back to it through another ICCBased
// space, counts as absent: the header decides.
TEST_F(GOICCSpaceTest, AlternateLeadingBackToTheSpaceCountsAsAbsent) {
    const GAArray self = SpaceArray(SRGB(), 3);
    // The loop is made before the factory sees the array, so the space meets it on its first
    // search for an alternate.
    self.GetStream(1).GetDict().Put(GName("Alternate"), self);
    auto* selfSpace = dynamic_cast<GOICCSpace*>(Factory().GetColorSpaceResource(self, false));
    ASSERT_NE(selfSpace, nullptr);
    // The header says RGB, and the answer is the factory's own device space, compared by address.
    EXPECT_EQ(selfSpace->GetICCAlternate(), Factory().GetDeviceRGBSpace());

    const GAArray first = SpaceArray(GrayWithBlackPoint(), 1);
    const GAArray second = SpaceArray(GrayWithBlackPoint(), 1);
    // Each array names the other as its alternate, so a check against the space itself alone would
    // not notice the loop.
    first.GetStream(1).GetDict().Put(GName("Alternate"), second);
    second.GetStream(1).GetDict().Put(GName("Alternate"), first);
    auto* a = dynamic_cast<GOICCSpace*>(Factory().GetColorSpaceResource(first, false));
    auto* b = dynamic_cast<GOICCSpace*>(Factory().GetColorSpaceResource(second, false));
    EXPECT_EQ(a->GetICCAlternate(), Factory().GetDeviceGraySpace());
    // Asked second, after the first space has already settled on its alternate; the result must
    // not depend on which end of the loop is resolved first.
    EXPECT_EQ(b->GetICCAlternate(), Factory().GetDeviceGraySpace());
    // The cycles of PDF objects are broken, so that they do not outlive the test.
    self.GetStream(1).GetDict().Remove(GName("Alternate"));
    // Removing one link is enough here: the second array still refers to the first, but the first
    // no longer refers back.
    first.GetStream(1).GetDict().Remove(GName("Alternate"));
}

TEST_F(GOICCSpaceTest, ComponentCountIsReadOnceAndFailuresAreRetried) {
    GOICCSpace* space = Space(SRGB(), 3);
    EXPECT_EQ(space->GetComponentCount(), 3);
    GAArray(space->GetPDFObject())
        .GetStream(1)
        .GetDict()
        .Put(GName("N"), GANumber(mDoc, 4, GAObjectImp::kCreateDirect));
    // The dictionary now says 4, but the count that was read successfully before the change is
    // kept.
    EXPECT_EQ(space->GetComponentCount(), 3);

    struct Case {
        const char* name;
        std::function<void(GOICCSpaceTest&, GADict&)> fill;
    };
    using T = GOICCSpaceTest;
    // The last value is the largest 32-bit integer. Two range numbers per component would make
    // 4294967294 entries, more than a 32-bit count can hold.
    const Case cases[] = {
        {"no N", nullptr},
        {"N a name", [](T& t, GADict& d) { d.Put(GName("N"), t.Name("x")); }},
        {"N 0", [](T& t, GADict& d) { d.Put(GName("N"), GANumber(t.mDoc, 0, 0)); }},
        {"N -3", [](T& t, GADict& d) { d.Put(GName("N"), GANumber(t.mDoc, -3, 0)); }},
        {"N 2147483647",
         [](T& t, GADict& d) { d.Put(GName("N"), GANumber(t.mDoc, 2147483647, 0)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The 0 keeps SpaceArray from writing a valid "N", so the filler alone decides what the
        // space finds.
        GOICCSpace* bad = Space(SRGB(), 0, [&](GADict& d) {
            if (c.fill)
                c.fill(*this, d);
        });
        EXPECT_EQ(FailureOf([&] { bad->GetComponentCount(); }), 1112009);
        // The ranges need the count too, but report its failure under their own id, whereas the
        // default value passes on the id of the count.
        EXPECT_EQ(FailureOf([&] { Ranges(*bad); }), 1112015);
        EXPECT_EQ(FailureOf([&] { bad->CreateDefaultValue(); }), 1112009);
        // Mended, the next read succeeds.
        GAArray(bad->GetPDFObject())
            .GetStream(1)
            .GetDict()
            .Put(GName("N"), GANumber(mDoc, 3, GAObjectImp::kCreateDirect));
        // A failed read is not remembered, in contrast to the successful one above.
        EXPECT_EQ(bad->GetComponentCount(), 3);
    }
    // Element 1 that is no stream.
    GAArray noStream(mDoc, GAObjectImp::kCreateIndirect);
    noStream.Append(Name("ICCBased"));
    // An array stands where the stream belongs. The factory still builds the space, and the fault
    // shows only when the count or the profile is asked for.
    noStream.Append(Numbers({3}));
    auto* broken = dynamic_cast<GOICCSpace*>(Factory().GetColorSpaceResource(noStream, false));
    EXPECT_EQ(FailureOf([&] { broken->GetComponentCount(); }), 1112009);
    // If the call were to return a stream after all, the delete would keep it from leaking.
    EXPECT_EQ(FailureOf([&] { delete broken->OpenICCProfileStream(); }), 1112017);
    // A short Range fails.
    GOICCSpace* shortRange = Space(SRGB(), 3, [&](GADict& d) {
        // Five numbers where three components need six: a "Range" that is an array but too short
        // fails, unlike one of another type, which is ignored.
        d.Put(GName("Range"), Numbers({0, 1, 0, 1, 0}));
    });
    EXPECT_EQ(FailureOf([&] { Ranges(*shortRange); }), 1112015);
}

TEST_F(GOICCSpaceTest, ValuesAdoptedByComponentCount) {
    GOICCSpace* rgb = Space(SRGB(), 3);
    GOICCSpace* cmyk = Space(ReadFile(kCMYKProfile), 4);
    // Four components do not fit a space of three, and the answer is null instead of a truncated
    // value.
    EXPECT_EQ(rgb->AdoptValue(std::make_unique<GOCMYKValue>(0.1, 0.2, 0.3, 0.4)), nullptr);
    // The count decides, not the colour family: four components fit, and the value comes back as
    // the kind that ICC spaces use.
    auto adopted = cmyk->AdoptValue(std::make_unique<GOCMYKValue>(0.1, 0.2, 0.3, 0.4));
    ASSERT_NE(adopted, nullptr);
    EXPECT_EQ(adopted->GetKind(), 5);
    GTable<double> c;
    adopted->GetComponents(c);
    ASSERT_EQ(c.GetCount(), 4);
    EXPECT_EQ(c[3], 0.4);
    auto fromRGB = rgb->AdoptValue(std::make_unique<GORGBValue>(0.2, 0.4, 0.6));
    ASSERT_NE(fromRGB, nullptr);
    EXPECT_EQ(fromRGB->GetKind(), 5);
    auto n = std::make_unique<GOColorNValue>(3);
    // The address is noted before ownership moves, to show that a value already of the right kind
    // and size is handed back itself and not converted.
    GOColorValue* same = n.get();
    EXPECT_EQ(rgb->AdoptValue(std::move(n)).get(), same);
    auto def = cmyk->CreateDefaultValue();
    EXPECT_EQ(def->GetKind(), 5);
    // The table still holds four numbers from the earlier call, so a count of 4 also shows that
    // they were replaced and not added to.
    def->GetComponents(c);
    ASSERT_EQ(c.GetCount(), 4);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(c[i], 0.0);
    GORGBValue untouched(2, -1, 0.5);
    // Clamping does nothing for this space: 2 and -1 stay although the default range of each
    // component is 0 to 1.
    rgb->ClampValue(untouched);
    double r, g, b;
    untouched.GetComponents(r, g, b);
    EXPECT_EQ(r, 2);
    EXPECT_EQ(g, -1);
}

TEST_F(GOICCSpaceTest, EqualityAndEquivalence) {
    using Fill = std::function<void(GOICCSpaceTest&, GADict&)>;
    struct Case {
        const char* name;
        std::string first;
        Fill firstFill;
        std::string second;
        Fill secondFill;
        bool equal;
        // The stricter of the two comparisons: an entry that equality overlooks still counts here.
        bool equivalent;
    };
    using T = GOICCSpaceTest;
    // Equality overlooks an "Alternate", a "Metadata" entry and a "Range" that only spells out the
    // default. A range ending at 2 instead of 1, an unknown entry or a changed profile header
    // makes the spaces unequal.
    const Case cases[] = {
        {"same profile", SRGB(), nullptr, SRGB(), nullptr, true, true},
        {"one with Alternate", SRGB(), nullptr, SRGB(),
         [](T& t, GADict& d) { d.Put(GName("Alternate"), t.Name("DeviceRGB")); }, true, false},
        {"one with Metadata", SRGB(), nullptr, SRGB(),
         [](T& t, GADict& d) { d.Put(GName("Metadata"), t.Name("x")); }, true, false},
        {"Range equal to the default", SRGB(), nullptr, SRGB(),
         [](T& t, GADict& d) {
             d.Put(GName("Range"), t.Numbers({0, 1, 0, 1, 0, 1}));
         },
         true, false},
        {"other Range", SRGB(), nullptr, SRGB(),
         [](T& t, GADict& d) {
             d.Put(GName("Range"), t.Numbers({0, 1, 0, 1, 0, 2}));
         },
         false, false},
        {"other profile", SRGB(), nullptr, Retagged(SRGB(), "XYZ "), nullptr, false, false},
        {"other entry", SRGB(), nullptr, SRGB(),
         [](T& t, GADict& d) { d.Put(GName("Extra"), t.Name("x")); }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every call to Space writes a new array and stream, so two equal spaces share no PDF
        // object and the comparison has to look at their contents.
        GOICCSpace* a = Space(c.first, 3, [&](GADict& d) {
            if (c.firstFill)
                c.firstFill(*this, d);
        });
        GOICCSpace* b = Space(c.second, 3, [&](GADict& d) {
            if (c.secondFill)
                c.secondFill(*this, d);
        });
        EXPECT_EQ(a->IsEqual(*b), c.equal);
        // Equality is checked both ways, since the extra entry sits only in the second space and a
        // one-sided comparison could miss it.
        EXPECT_EQ(b->IsEqual(*a), c.equal);
        EXPECT_EQ(a->IsEquivalent(*b), c.equivalent);
    }
    GOICCSpace* rgb = Space(SRGB(), 3);
    EXPECT_FALSE(rgb->IsEqual(*Space(ReadFile(kCMYKProfile), 4)));
    EXPECT_FALSE(rgb->IsEqual(*Factory().GetDeviceRGBSpace()));
    EXPECT_TRUE(rgb->IsEqual(*rgb));
    GOICCSpace* noN = Space(SRGB(), 0);
    // Comparing needs the component count, so a space without "N" throws instead of answering
    // false.
    EXPECT_EQ(FailureOf([&] { noN->IsEqual(*rgb); }), 1112009);
}

// The factory's new ICCBased space is its resource for the array it writes.
// The Lab ranges are three pairs: another count over a Lab alternate keeps a pair per component.
TEST_F(GOICCSpaceTest, LabAlternateRangesOnlyForThreeComponents) {
    // The profile is the same sRGB data both times and only the declared count differs.
    for (const int32_t n : {1, 3}) {
        SCOPED_TRACE(n);
        GOICCSpace* space = Space(SRGB(), n, [&](GADict& d) {
            GADict lab(mDoc, GAObjectImp::kCreateDirect);
            lab.Put(GName("WhitePoint"), Numbers({0.9642, 1, 0.8251}));
            GAArray alternate(mDoc, GAObjectImp::kCreateDirect);
            alternate.Append(Name("Lab"));
            alternate.Append(lab);
            d.Put(GName("Alternate"), alternate);
        });
        EXPECT_EQ(space->GetICCAlternate()->GetType(), 0x404);
        // With one component the three Lab pairs do not fit, so the range is the plain 0 to 1,
        // although the alternate is still the Lab space.
        EXPECT_EQ(Ranges(*space), n == 3 ? (std::vector<double>{0, 100, -128, 127, -128, 127})
                                         : (std::vector<double>{0, 1}));
    }
}

TEST_F(GOICCSpaceTest, CreatedSpaceIsTheFactorysResource) {
    const std::string profile = SRGB();
    GMemoryInStream data(new GBuffer(profile.data(), int32_t(profile.size())));
    // One pair for each of the three components, in agreement with the count passed next to it.
    GTable<GOObjectFactory::Range> ranges = {{0, 1}, {0, 1}, {0, 1}};
    GOColorSpaceResource* space = GOObjectFactory::CreateICCBasedSpace(mDoc, data, 3, ranges);
    auto* icc = dynamic_cast<GOICCSpace*>(space);
    ASSERT_NE(icc, nullptr);
    // Looking up the written array must give the same object, so creating a space also makes it
    // known to the factory and no second one is built for it.
    EXPECT_EQ(Factory().GetColorSpaceResource(space->GetPDFObject(), false), space);
    EXPECT_EQ(icc->GetComponentCount(), 3);
    EXPECT_EQ(icc->GetICCAlternate(), Factory().GetDeviceRGBSpace());
}

} // namespace

} // namespace goiccspacetest
