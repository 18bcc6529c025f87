// CalGray, CalRGB and Lab spaces built by the object factory over arrays made here: their
// parameters with and without each key and with entries of the wrong kind, values, ranges and
// clamping, equality, and the Lab spaces the factory writes.

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOTintValue.h"
#include "model/resources/GOCalibratedGraySpace.h"
#include "model/resources/GOCalibratedRGBSpace.h"
#include "model/resources/GOLabSpace.h"
#include "model/resources/GOLabValue.h"
#include "model/resources/GORGBValue.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAString.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/GOFactoryFixture.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gociecolorspacestest {

namespace {

// The members are public because the test tables hold lambdas that take a GOCIEColorSpacesTest
// reference, and protected members can't be reached through a base reference from a derived test
// class. A case usually builds a space with Space or WithWhite, reads or changes it, and catches
// an expected error with FailureOf.
class GOCIEColorSpacesTest : public GOFactoryFixture {
public:
    // A full document: the in-memory one makes neither streams nor indirect objects.
    void SetUp() override {
        // The base fixture has to set itself up first; its document is then closed and the handle
        // emptied before CreateNew fills it again.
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
    // [/family dict] with the entries the filler puts in.
    GOColorSpaceResource* Space(const char* family, const std::function<void(GADict&)>& fill) {
        // The array is indirect and its dictionary direct. The family test hands the same array to
        // the factory a second time and expects the same resource back.
        GAArray array(mDoc, GAObjectImp::kCreateIndirect);
        array.Append(Name(family));
        GADict dict(mDoc, GAObjectImp::kCreateDirect);
        // Called without a check, so fill must hold something: an empty std::function would throw.
        // Callers with an optional filler wrap it in a lambda that tests it first.
        fill(dict);
        array.Append(dict);
        return Factory().GetColorSpaceResource(array, false);
    }
    GOColorSpaceResource* WithWhite(const char* family,
                                    const std::function<void(GADict&)>& more = nullptr) {
        return Space(family, [&](GADict& d) {
            // Present in every space built here, so that cases about other keys don't end in
            // 1112003, the failure for a missing white point.
            d.Put(GName("WhitePoint"), Numbers({0.9505, 1, 1.089}));
            if (more)
                more(d);
        });
    }
    // Answers the error id of a GOSimpleException, or 0 when the call returns normally. An
    // exception of another type is not caught here and fails the test.
    static int32_t FailureOf(const std::function<void()>& call) {
        try {
            call();
        } catch (const GOSimpleException& e) {
            return e.GetErrorId();
        }
        return 0;
    }
};

TEST_F(GOCIEColorSpacesTest, FactoryBuildsEachFamilyWithItsCodeAndKinds) {
    // The type is what GetType answers, the kind is the last entry expected in the space's kind
    // set, and the count is its number of components.
    struct Case {
        const char* family;
        int32_t type;
        int32_t kind;
        int32_t count;
    };
    const Case cases[] = {
        {"CalGray", 0x408, 59, 1},
        {"CalRGB", 0x401, 60, 3},
        {"Lab", 0x404, 62, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        // The cast checks the class as well as the result: a space of some other class gives null
        // and stops the test before it is used.
        auto* space = dynamic_cast<GOUniformColorSpace*>(WithWhite(c.family));
        ASSERT_NE(space, nullptr);
        EXPECT_EQ(space->GetType(), c.type);
        std::vector<int32_t> kinds;
        space->GetKindSet().GetKinds(kinds);
        // Five kinds are common to the three families and the sixth is the family's own, so
        // CalGray must give 1, 31, 32, 55, 58, 59. Comparing vectors makes the order count too.
        EXPECT_EQ(kinds, (std::vector<int32_t>{1, 31, 32, 55, 58, c.kind}));
        EXPECT_EQ(space->GetComponentCount(), c.count);
        // These spaces are built on no other space, so each is its own base and its own process
        // space.
        EXPECT_EQ(space->GetBaseSpace(), space);
        EXPECT_EQ(space->GetProcessSpace(), space);
        EXPECT_TRUE(space->IsUniform());
        // Asking again with the same array must give the same pointer, not a second equal
        // resource.
        EXPECT_EQ(Factory().GetColorSpaceResource(space->GetPDFObject(), false), space);
    }
}

// Each reader with its key absent, present, of another kind (which counts as absent) and as a
// damaged array (which fails).
TEST_F(GOCIEColorSpacesTest, ParameterReadersDefaultsAndFailures) {
    // A null fill leaves the dictionary empty. When want is empty, failure holds the error id the
    // read must end in; otherwise failure is 0 and isn't looked at.
    struct Case {
        const char* name;
        const char* family;
        std::function<void(GOCIEColorSpacesTest&, GADict&)> fill;
        std::function<std::vector<double>(GOColorSpaceResource&)> read;
        std::vector<double> want; // empty: the read fails
        int32_t failure;
    };
    // The reader lambdas turn the out parameters of the getters into one vector, so a single loop
    // can compare them all.
    auto white = [](GOColorSpaceResource& s) {
        double x, y, z;
        s.GetWhitePoint(x, y, z);
        return std::vector<double>{x, y, z};
    };
    auto black = [](GOColorSpaceResource& s) {
        double x, y, z;
        s.GetBlackPoint(x, y, z);
        return std::vector<double>{x, y, z};
    };
    auto grayGamma = [](GOColorSpaceResource& s) {
        return std::vector<double>{s.GetCalGrayGamma()};
    };
    auto rgbGamma = [](GOColorSpaceResource& s) {
        double r, g, b;
        s.GetCalRGBGamma(r, g, b);
        return std::vector<double>{r, g, b};
    };
    auto matrix = [](GOColorSpaceResource& s) {
        GTable<double> m;
        // A leftover value, to show that the reader clears the table: if it merely appended, the
        // identity case would return ten numbers with 7 in front.
        m.Append(7.0);
        s.GetCalRGBMatrix(m);
        std::vector<double> out;
        for (int32_t i = 0; i < m.GetCount(); ++i)
            out.push_back(m[i]);
        return out;
    };
    using T = GOCIEColorSpacesTest;
    auto put = [](const char* key, std::function<GAObject(T&)> value) {
        // Captures by copy, because the filler runs in the loop further down, long after the
        // parameters of put are gone.
        return [=](T& t, GADict& d) { d.Put(GName(key), value(t)); };
    };
    auto nums = [](std::initializer_list<double> v) {
        // Copied to a vector, since the array behind an initializer_list doesn't live until the
        // filler runs.
        std::vector<double> values(v);
        return [=](T& t) {
            GAArray a(t.mDoc, GAObjectImp::kCreateDirect);
            for (double x : values)
                a.Append(GANumber(t.mDoc, x, GAObjectImp::kCreateDirect));
            return GAObject(a);
        };
    };
    auto number = [](double v) {
        return [=](T& t) { return GAObject(GANumber(t.mDoc, v, GAObjectImp::kCreateDirect)); };
    };
    // A name serves as the entry of the wrong kind. It has the same signature as the makers above,
    // so it can be passed to put directly.
    auto text = [](T& t) { return GAObject(t.Name("x")); };
    const std::vector<double> identity = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    // What counts as the wrong kind depends on the family: Gamma is a number for CalGray and an
    // array for CalRGB, so {2.2} reads as 1.0 in the first and 2.2 reads as 1, 1, 1 in the second.
    // WhitePoint has no default, so a wrong kind ends in the same 1112003 as an absent key.
    const Case cases[] = {
        {"white point",
         "CalGray",
         put("WhitePoint", nums({0.9642, 1, 0.8251})),
         white,
         {0.9642, 1, 0.8251},
         0},
        {"white point absent", "CalGray", nullptr, white, {}, 1112003},
        {"white point a name", "CalRGB", put("WhitePoint", text), white, {}, 1112003},
        {"white point of two numbers", "Lab", put("WhitePoint", nums({1, 1})), white, {}, 1112003},
        {"black point absent", "Lab", nullptr, black, {0, 0, 0}, 0},
        {"black point a number", "CalGray", put("BlackPoint", number(1)), black, {0, 0, 0}, 0},
        {"black point",
         "CalRGB",
         put("BlackPoint", nums({0.1, 0.2, 0.3})),
         black,
         {0.1, 0.2, 0.3},
         0},
        {"black point with a name inside",
         "CalRGB",
         [](T& t, GADict& d) {
             // Three entries, so the length is right and the name in the middle is what makes the
             // read fail. It is put together by hand because nums makes numbers only.
             GAArray a(t.mDoc, GAObjectImp::kCreateDirect);
             a.Append(GANumber(t.mDoc, 0, GAObjectImp::kCreateDirect));
             a.Append(t.Name("x"));
             a.Append(GANumber(t.mDoc, 0, GAObjectImp::kCreateDirect));
             d.Put(GName("BlackPoint"), a);
         },
         black,
         {},
         1112005},
        {"gray gamma absent", "CalGray", nullptr, grayGamma, {1.0}, 0},
        {"gray gamma", "CalGray", put("Gamma", number(2.2)), grayGamma, {2.2}, 0},
        {"gray gamma as an array", "CalGray", put("Gamma", nums({2.2})), grayGamma, {1.0}, 0},
        {"rgb gamma absent", "CalRGB", nullptr, rgbGamma, {1, 1, 1}, 0},
        {"rgb gamma a number", "CalRGB", put("Gamma", number(2.2)), rgbGamma, {1, 1, 1}, 0},
        {"rgb gamma", "CalRGB", put("Gamma", nums({1.8, 2, 2.2})), rgbGamma, {1.8, 2, 2.2}, 0},
        {"rgb gamma of one number", "CalRGB", put("Gamma", nums({1.8})), rgbGamma, {}, 1112001},
        {"matrix absent", "CalRGB", nullptr, matrix, identity, 0},
        {"matrix a number", "CalRGB", put("Matrix", number(1)), matrix, identity, 0},
        {"nine-number matrix",
         "CalRGB",
         put("Matrix", nums({1, 2, 3, 4, 5, 6, 7, 8, 9})),
         matrix,
         {1, 2, 3, 4, 5, 6, 7, 8, 9},
         0},
        {"eight-number matrix",
         "CalRGB",
         put("Matrix", nums({1, 2, 3, 4, 5, 6, 7, 8})),
         matrix,
         {},
         1112007},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Wrapped because c.fill may be null, while Space calls its filler unconditionally.
        GOColorSpaceResource* space = Space(c.family, [&](GADict& d) {
            if (c.fill)
                c.fill(*this, d);
        });
        if (c.want.empty()) {
            // The space itself was built without complaint: damaged parameters are found when they
            // are read, not when the factory makes the resource.
            EXPECT_EQ(FailureOf([&] { c.read(*space); }), c.failure);
            continue;
        }
        // Exact comparison of doubles: a value such as 0.9642 has to come back without having been
        // narrowed to single precision.
        EXPECT_EQ(c.read(*space), c.want);
    }
    // Element 1 that is no dictionary fails every reader.
    GAArray bare(mDoc, GAObjectImp::kCreateIndirect);
    bare.Append(Name("CalRGB"));
    bare.Append(Name("x"));
    // The factory accepts this array too, so the failures below come from the readers and setters.
    GOColorSpaceResource* broken = Factory().GetColorSpaceResource(bare, false);
    EXPECT_EQ(FailureOf([&] { black(*broken); }), 1112005);
    // The space is CalRGB, yet the gray reader gets as far as the dictionary; it reports 1112001,
    // the id that a too short RGB Gamma array gives as well.
    EXPECT_EQ(FailureOf([&] { grayGamma(*broken); }), 1112001);
    EXPECT_EQ(FailureOf([&] { matrix(*broken); }), 1112007);
    // The setters fail with ids of their own, one above those of the matching getters: 1112004
    // against 1112003 for the white point, 1112006 against 1112005 for the black point.
    EXPECT_EQ(FailureOf([&] { broken->SetWhitePoint(1, 1, 1); }), 1112004);
    EXPECT_EQ(FailureOf([&] { broken->SetBlackPoint(0, 0, 0); }), 1112006);
}

TEST_F(GOCIEColorSpacesTest, SettersWriteNewDirectArrays) {
    // The new space has a white point and no black point, so the two setters cover replacing an
    // entry and adding one.
    GOColorSpaceResource* space = WithWhite("Lab");
    space->SetWhitePoint(0.9642, 1, 0.8251);
    space->SetBlackPoint(0.01, 0.02, 0.03);
    // Read from the space's PDF object, so the entries are checked as stored and not just as the
    // getters report them.
    const GADict dict = GAArray(space->GetPDFObject()).GetDict(1);
    for (const char* key : {"WhitePoint", "BlackPoint"}) {
        SCOPED_TRACE(key);
        const GAArray stored = dict.GetArray(GName(key));
        EXPECT_TRUE(stored.GetImp()->IsDirect());
        EXPECT_EQ(stored.GetCount(), 3);
    }
    double x, y, z;
    space->GetBlackPoint(x, y, z);
    EXPECT_EQ(x, 0.01);
    EXPECT_EQ(z, 0.03);
    // WithWhite gave 1.089 for z, so 0.8251 shows that the getter sees the new array and no
    // earlier value.
    space->GetWhitePoint(x, y, z);
    EXPECT_EQ(z, 0.8251);
}

TEST_F(GOCIEColorSpacesTest, LabRangesAndClamping) {
    // The ranges are minimum and maximum pairs in the order l, a, b. The first pair is 0 to 100 in
    // every case, and Range supplies the other two.
    struct Case {
        const char* name;
        std::function<void(GADict&)> fill;
        std::vector<double> ranges;
        std::vector<double> in;
        std::vector<double> clamped;
    };
    // In the last case 50 lies within 0 to 100 and stays, -150 rises to -128 and 130 falls to 127.
    // With Range absent or a name, the limits for a and b are -100 and 100, so -150 becomes -100.
    const Case cases[] = {
        {"no Range", nullptr, {0, 100, -100, 100, -100, 100}, {120, -150, 30}, {100, -100, 30}},
        {"Range a name",
         [&](GADict& d) { d.Put(GName("Range"), Name("x")); },
         {0, 100, -100, 100, -100, 100},
         {-5, 0, 150},
         {0, 0, 100}},
        {"Range -128 127",
         [&](GADict& d) {
             d.Put(GName("Range"), Numbers({-128, 127, -128, 127}));
         },
         {0, 100, -128, 127, -128, 127},
         {50, -150, 130},
         {50, -128, 127}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* space = static_cast<GOLabSpace*>(WithWhite("Lab", c.fill));
        GTable<double> ranges;
        // Another leftover that must vanish from the result. The returned 3 counts components,
        // while the table then holds six numbers.
        ranges.Append(9.0);
        EXPECT_EQ(space->GetComponentRanges(ranges), 3);
        std::vector<double> got;
        for (int32_t i = 0; i < ranges.GetCount(); ++i)
            got.push_back(ranges[i]);
        EXPECT_EQ(got, c.ranges);
        GOLabValue value(c.in[0], c.in[1], c.in[2]);
        // Clamping changes the value in place, so the components are read back from the same
        // object.
        space->ClampValue(value);
        double l, a, b;
        value.GetComponents(l, a, b);
        EXPECT_EQ((std::vector<double>{l, a, b}), c.clamped);
    }
    auto* shortRange = static_cast<GOLabSpace*>(WithWhite("Lab", [&](GADict& d) {
        // An array of three numbers is not treated like a wrong kind: it fails with 1112015 where
        // a name would bring the defaults.
        d.Put(GName("Range"), Numbers({-128, 127, -128}));
    }));
    GTable<double> ranges;
    EXPECT_EQ(FailureOf([&] { shortRange->GetComponentRanges(ranges); }), 1112015);
    // A failed read leaves nothing behind, not even the 0 and 100 that need no Range.
    EXPECT_EQ(ranges.GetCount(), 0);
}

TEST_F(GOCIEColorSpacesTest, ValuesAdoptedDefaultedAndClamped) {
    auto values = [](const GOColorValue* v) {
        GTable<double> c;
        v->GetComponents(c);
        std::vector<double> out;
        for (int32_t i = 0; i < c.GetCount(); ++i)
            out.push_back(c[i]);
        return out;
    };
    // The number of components is the length of the list, which decides below whether a space
    // accepts the value.
    auto n = [](std::initializer_list<double> v) {
        GTable<double> t;
        for (double x : v)
            t.Append(x);
        return std::make_unique<GOColorNValue>(t);
    };
    struct Case {
        const char* name;
        const char* family;
        // A maker rather than a value: AdoptValue takes over a unique_ptr, and an entry holding
        // one couldn't be copied into the table.
        std::function<std::unique_ptr<GOColorValue>()> value;
        int32_t kind; // -1: null
        std::vector<double> components;
    };
    // A space accepts its own kind of value, or an N value with as many components as it has,
    // which comes back as its own kind: {0.3} becomes kind 2 in CalGray. A different kind or a
    // wrong number of components gives null, as {0.3, 0.1, 0.2} does there.
    const Case cases[] = {
        {"CalGray tint", "CalGray", [] { return std::make_unique<GOTintValue>(0.4); }, 2, {0.4}},
        {"CalGray one N", "CalGray", [&] { return n({0.3}); }, 2, {0.3}},
        {"CalGray three N",
         "CalGray",
         [&] {
             return n({0.3, 0.1, 0.2});
         },
         -1,
         {}},
        {"CalGray RGB", "CalGray", [] { return std::make_unique<GORGBValue>(0, 0, 0); }, -1, {}},
        {"CalRGB RGB",
         "CalRGB",
         [] { return std::make_unique<GORGBValue>(0.1, 0.2, 0.3); },
         0,
         {0.1, 0.2, 0.3}},
        {"CalRGB three N",
         "CalRGB",
         [&] {
             return n({0.2, 0.4, 0.6});
         },
         0,
         {0.2, 0.4, 0.6}},
        {"CalRGB CMYK", "CalRGB", [] { return std::make_unique<GOCMYKValue>(0, 0, 0, 1); }, -1, {}},
        {"Lab Lab", "Lab", [] { return std::make_unique<GOLabValue>(50, 1, 2); }, 3, {50, 1, 2}},
        {"Lab three N",
         "Lab",
         [&] {
             return n({50, -3, 4});
         },
         3,
         {50, -3, 4}},
        {"Lab RGB", "Lab", [] { return std::make_unique<GORGBValue>(0, 0, 0); }, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOColorSpaceResource* space = WithWhite(c.family);
        // Ownership passes to the space even when it declines, so the maker is called afresh for
        // each case.
        const std::unique_ptr<GOColorValue> adopted = space->AdoptValue(c.value());
        if (c.kind < 0) {
            EXPECT_EQ(adopted, nullptr);
            continue;
        }
        ASSERT_NE(adopted, nullptr);
        EXPECT_EQ(adopted->GetKind(), c.kind);
        EXPECT_EQ(values(adopted.get()), c.components);
    }
    struct Default {
        const char* family;
        int32_t kind;
        std::vector<double> components;
    };
    // The default value is zero in every component and has the same kind that adoption yields for
    // the family.
    for (const Default& d : {Default{"CalGray", 2, {0}}, Default{"CalRGB", 0, {0, 0, 0}},
                             Default{"Lab", 3, {0, 0, 0}}}) {
        SCOPED_TRACE(d.family);
        const auto value = WithWhite(d.family)->CreateDefaultValue();
        EXPECT_EQ(value->GetKind(), d.kind);
        EXPECT_EQ(values(value.get()), d.components);
    }
    // Tints and RGB components are held to 0 to 1: 1.5 becomes 1, and (-0.5, 0.5, 2) becomes (0,
    // 0.5, 1). Lab has limits of its own and is clamped in the test before this one.
    GOTintValue tint(1.5);
    WithWhite("CalGray")->ClampValue(tint);
    EXPECT_EQ(values(&tint), std::vector<double>{1.0});
    GORGBValue rgb(-0.5, 0.5, 2);
    WithWhite("CalRGB")->ClampValue(rgb);
    EXPECT_EQ(values(&rgb), (std::vector<double>{0, 0.5, 1}));
}

// Pairs of spaces of one family and whether they are equal (same colour meaning) and
// equivalent (same definition).
TEST_F(GOCIEColorSpacesTest, EqualityAndEquivalence) {
    using Fill = std::function<void(GADict&)>;
    // Both fillers work on top of the same white point, and a null one adds nothing, so the pair
    // differs just in what the two put in.
    struct Case {
        const char* name;
        const char* family;
        Fill first;
        Fill second;
        bool equal;
        bool equivalent;
    };
    auto put = [&](const char* key, GAObject value) {
        // The object is made while the table is being built and captured by copy; the filler
        // merely enters it in the dictionary.
        return [=](GADict& d) { d.Put(GName(key), value); };
    };
    // A default written out keeps two spaces equal but not equivalent: with a black point of 0, 0,
    // 0 on one side, the readers answer the same while one dictionary has a key more. For the
    // tolerance, a difference of 0.00001 still counts as the same and 0.0001 does not. The first
    // of those two cases gives the key on both sides, since otherwise it couldn't be equivalent.
    const Case cases[] = {
        {"Lab: explicit zero black point", "Lab", nullptr, put("BlackPoint", Numbers({0, 0, 0})),
         true, false},
        {"Lab: same Range", "Lab", put("Range", Numbers({-128, 127, -128, 127})),
         put("Range", Numbers({-128, 127, -128, 127})), true, true},
        {"Lab: other Range", "Lab", nullptr, put("Range", Numbers({-128, 127, -128, 127})), false,
         false},
        // The object layer compares numbers with the same tolerance.
        {"Lab: black point within tolerance", "Lab", put("BlackPoint", Numbers({0, 0, 0})),
         put("BlackPoint", Numbers({0.00001, 0, 0})), true, true},
        {"Lab: black point beyond tolerance", "Lab", nullptr,
         put("BlackPoint", Numbers({0.0001, 0, 0})), false, false},
        {"CalGray: gamma 1 given", "CalGray", nullptr, put("Gamma", GANumber(mDoc, 1, 0)), true,
         false},
        {"CalGray: other gamma", "CalGray", nullptr, put("Gamma", GANumber(mDoc, 2.2, 0)), false,
         false},
        {"CalGray: other black point", "CalGray", nullptr, put("BlackPoint", Numbers({0.1, 0, 0})),
         false, false},
        {"CalRGB: identity matrix given", "CalRGB", nullptr,
         put("Matrix", Numbers({1, 0, 0, 0, 1, 0, 0, 0, 1})), true, false},
        {"CalRGB: other matrix", "CalRGB", nullptr,
         put("Matrix", Numbers({1, 0, 0, 0, 1, 0, 0, 0, 2})), false, false},
        {"CalRGB: other gamma", "CalRGB", nullptr, put("Gamma", Numbers({2.2, 2.2, 2.2})), false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOColorSpaceResource* a = WithWhite(c.family, c.first);
        GOColorSpaceResource* b = WithWhite(c.family, c.second);
        // Asked both ways round, so equality may not depend on which space is the receiver.
        EXPECT_EQ(a->IsEqual(*b), c.equal);
        EXPECT_EQ(b->IsEqual(*a), c.equal);
        EXPECT_EQ(a->IsEquivalent(*b), c.equivalent);
        EXPECT_TRUE(a->IsEqual(*a));
        EXPECT_TRUE(a->IsEquivalent(*a));
    }
    // Another white point ends the comparison; another family is never equal.
    GOColorSpaceResource* d50 = Space("Lab", [&](GADict& d) {
        d.Put(GName("WhitePoint"), Numbers({0.9642, 1, 0.8251}));
    });
    EXPECT_FALSE(WithWhite("Lab")->IsEqual(*d50));
    // Different families give a plain false in both comparisons and raise no error.
    EXPECT_FALSE(WithWhite("CalGray")->IsEqual(*WithWhite("CalRGB")));
    EXPECT_FALSE(WithWhite("CalGray")->IsEquivalent(*WithWhite("CalRGB")));
    // A missing white point is a failure, not an answer.
    GOColorSpaceResource* noWhite = Space("CalGray", [](GADict&) {});
    EXPECT_EQ(FailureOf([&] { noWhite->IsEqual(*WithWhite("CalGray")); }), 1112003);
    // The same pair gets an answer here: equivalence comes out false without the missing white
    // point raising the error.
    EXPECT_FALSE(noWhite->IsEquivalent(*WithWhite("CalGray")));
}

// The factory's Lab spaces key by key: numbers are the nearest doubles of the single-precision
// constants, as Python's struct module gives them (struct.unpack('f', struct.pack('f', v))).
TEST_F(GOCIEColorSpacesTest, FactoryLabSpacesKeyByKey) {
    // The maker takes the document as an argument, so the table can be set up before a space is
    // created in it.
    struct Case {
        const char* name;
        std::function<GOColorSpaceResource*(const GADoc&)> make;
        std::vector<double> white;
        std::vector<double> black;
    };
    // These are passed as doubles and must be stored as such: 0.01 is expected back exactly,
    // whereas the built-in 0.95 comes back as 0.949999988079071 after its trip through single
    // precision.
    const double white[3] = {0.5, 1, 0.25};
    const double black[3] = {0.01, 0.02, 0.03};
    const Case cases[] = {
        {"default white point",
         [](const GADoc& d) { return GOObjectFactory::CreateLabSpace(d, true); },
         {0.949999988079071, 1, 1.0889999866485596},
         {0, 0, 0}},
        {"D50",
         [](const GADoc& d) { return GOObjectFactory::CreateLabSpace(d, false); },
         {0.9642000198364258, 1, 0.8251000046730042},
         {0, 0, 0}},
        {"given points",
         [&](const GADoc& d) { return GOObjectFactory::CreateLabSpaceWithPoints(d, white, black); },
         {0.5, 1, 0.25},
         {0.01, 0.02, 0.03}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOColorSpaceResource* space = c.make(mDoc);
        ASSERT_NE(dynamic_cast<GOLabSpace*>(space), nullptr);
        const GAArray array(space->GetPDFObject());
        // The array has to be an indirect object of the given document, with its dictionary
        // written directly inside it.
        EXPECT_TRUE(array.GetImp()->IsIndirect());
        EXPECT_TRUE(array.GetDoc() == mDoc);
        ASSERT_EQ(array.GetCount(), 2);
        EXPECT_TRUE(array.GetName(0).EqualsChars("Lab"));
        const GADict dict = array.GetDict(1);
        EXPECT_TRUE(dict.GetImp()->IsDirect());
        // All three keys are written every time, so a black point of 0, 0, 0 appears although a
        // reader would assume it anyway.
        EXPECT_EQ(dict.GetCount(), 3);
        auto read = [&](const char* key) {
            const GAArray a = dict.GetArray(GName(key));
            std::vector<double> out;
            for (int32_t i = 0; i < a.GetCount(); ++i)
                out.push_back(a.GetNumber(i).GetReal());
            return out;
        };
        EXPECT_EQ(read("WhitePoint"), c.white);
        EXPECT_EQ(read("BlackPoint"), c.black);
        EXPECT_EQ(read("Range"), (std::vector<double>{-128, 127, -128, 127}));
        // The object layer's dictionaries keep no order of their own: the keys are compared
        // as a set.
        std::vector<std::string> keys;
        GADictIterator it(dict);
        for (GName key; it.NextKey(key);)
            keys.push_back(GBuffer::ToStdString(key.Text()));
        std::sort(keys.begin(), keys.end());
        EXPECT_EQ(keys, (std::vector<std::string>{"BlackPoint", "Range", "WhitePoint"}));
    }
}

// The saved spaces as qpdf reads them; the expected numbers are Python's: the single-precision
// constants through struct, written with the writer's five decimals.
TEST_F(GOCIEColorSpacesTest, FactoryLabSpacesAsQpdfReadsThem) {
    QZV_NEED_TOOLS("qpdf", pikepdffixtures::kPython);
    scratch::ScratchFolder folder;
    const std::string file = folder.Path("lab.pdf");
    {
        // The block ends the document's life before qpdf opens the saved file.
        GODocument target(true);
        target.InsertNewPage(0, GRectBase<double>(0, 0, 100, 100));
        // The spaces are created in the document that will be saved, because their arrays are
        // indirect objects and belong to it.
        const GADoc& doc = target.GetPDFDoc();
        const double white[3] = {0.5, 1, 0.25};
        const double black[3] = {0.01, 0.02, 0.03};
        GADict spaces(doc, GAObjectImp::kCreateDirect);
        // CS0, CS1 and CS2 follow the order of the rows in the expected output further down; the
        // two texts are compared whole, so the orders must agree.
        spaces.Put(GName("CS0"), GOObjectFactory::CreateLabSpace(doc, true)->GetPDFObject());
        spaces.Put(GName("CS1"), GOObjectFactory::CreateLabSpace(doc, false)->GetPDFObject());
        spaces.Put(GName("CS2"),
                   GOObjectFactory::CreateLabSpaceWithPoints(doc, white, black)->GetPDFObject());
        target.GetPage(0)
            ->GetPageDict()
            .GetDict(GName("Resources"))
            .Put(GName("ColorSpace"), spaces);
        const GADocSaveParams params(pikepdffixtures::PathOf(file), 0, 0, 0);
        target.Save(&params);
    }
    std::string got;
    // The helper val follows one reference: a string such as '7 0 R' is looked up as 'obj:7 0 R'
    // and replaced by its value, while anything else is returned as it is. Each space becomes one
    // line of name, sorted keys and three number lists, the first being /Lab, the key list, 0.95 1
    // 1.089, 0 0 0 and -128 127 -128 127 with bars between them.
    shellcommand::RunCommand(
        "qpdf --json '" + file + "' | " + pikepdffixtures::kPython + " -c \"" +
            "import json,sys\n"
            "d=json.load(sys.stdin)\n"
            "objs=d['qpdf'][1]\n"
            "val=lambda v: objs['obj:'+v]['value'] if isinstance(v,str) and v.endswith(' R') "
            "else v\n"
            "page=val(d['pages'][0]['object'])\n"
            "cs=val(val(page['/Resources'])['/ColorSpace'])\n"
            "for n in ('/CS0','/CS1','/CS2'):\n"
            " a=val(cs[n]); p=val(a[1])\n"
            " print(a[0], sorted(p), *[' '.join('%g' % x for x in p[k]) for k in "
            "('/WhitePoint','/BlackPoint','/Range')], sep='|')\"",
        &got);
    std::string want;
    // The helper f narrows a constant to single precision and rounds it to five decimals, so 0.95
    // passes through 0.949999988 and prints as 0.95. The third row skips f, since its points were
    // given as doubles.
    shellcommand::RunCommand(
        std::string(pikepdffixtures::kPython) + " -c \"" +
            "import struct\n"
            "f=lambda v: round(struct.unpack('f', struct.pack('f', v))[0], 5)\n"
            "keys=sorted(['/WhitePoint','/BlackPoint','/Range'])\n"
            "rows=[([f(0.95),1,f(1.089)],[0,0,0]),([f(0.9642),1,f(0.8251)],[0,0,0]),"
            "([0.5,1,0.25],[0.01,0.02,0.03])]\n"
            "for w,b in rows:\n"
            " print('/Lab', keys, ' '.join('%g' % x for x in w), ' '.join('%g' % x for x in b), "
            "'-128 127 -128 127', sep='|')\"",
        &want);
    // Had both commands printed nothing, the comparison would hold between two empty strings; this
    // stops the test first.
    ASSERT_FALSE(want.empty());
    EXPECT_EQ(got, want);
}

} // namespace

} // namespace gociecolorspacestest
