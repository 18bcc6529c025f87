// DeviceN spaces over arrays made in a document: components, values, attributes and their
// process check, equality, colorant names and renaming, the alternate and tint transform with
// their caches, and processing with the space on the context stack.

#include "model/resources/GODeviceNSpace.h"

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOSeparationSpace.h"
#include "model/elements/GOTintValue.h"
#include "model/resources/GOFunction.h"
#include "tests/model/GORecordingVisitor.h"
#include "tests/model/resources/SpecialSpaceTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace godevicenspacetest {

namespace {

// Copies the components into a vector so that EXPECT_EQ compares count and numbers in one go and
// prints both sides when they differ. The comparison is exact, without tolerance, so expected
// values must be what the space yields to the last bit.
std::vector<double> ComponentsOf(const GOColorValue& value) {
    GTable<double> table;
    value.GetComponents(table);
    return std::vector<double>(table.GetElements(), table.GetElements() + table.GetCount());
}

std::vector<std::string> NamesOf(const GOSpecialColorSpace& space) {
    GTable<GBuffer> names;
    // Put there before the call so that every use of NamesOf also checks that GetColorantNames
    // replaces the table's contents; if it appended, each list compared would start with "stale".
    names.Append(GBuffer("stale"));
    space.GetColorantNames(names);
    std::vector<std::string> out;
    for (int32_t i = 0; i < names.GetCount(); ++i)
        out.push_back(GBuffer::ToStdString(names[i]));
    return out;
}

class GODeviceNSpaceTest : public specialspaces::SpecialSpaceFixture {
protected:
    // The tests read GOContextStack directly and Process puts spaces on it, so the stack is set up
    // for each test anew, once the base fixture stands.
    void SetUp() override {
        SpecialSpaceFixture::SetUp();
        GOContextStack::Initialise();
    }
    void TearDown() override {
        // Undone in reverse order of SetUp: the stack goes before the fixture it was started on
        // top of.
        GOContextStack::Reset();
        SpecialSpaceFixture::TearDown();
    }
    // EXPECT rather than ASSERT, because gtest's ASSERT macros work only in functions returning
    // void. A space of another class is reported here, but null still reaches the caller. Callers
    // do not delete the pointer.
    GODeviceNSpace* DeviceN(const GAObject& array) {
        auto* space = dynamic_cast<GODeviceNSpace*>(Space(array));
        EXPECT_NE(space, nullptr);
        return space;
    }
    // Attributes with an NChannel subtype and the process dictionary given.
    GADict NChannel(const GAObject& process) {
        return Dict({{"Subtype", N("NChannel")}, {"Process", process}});
    }
    // A null object as components leaves the Components key out altogether, which is a different
    // input from an empty names array.
    GADict Process(const GAObject& space, const GAObject& components) {
        GADict process = Dict({{"ColorSpace", space}});
        if (!components.IsNull())
            process.Put(GName("Components"), components);
        return process;
    }
    // Indirect, so that one array can stand in the process dictionaries of several spaces, as icc4
    // does in the equality test. The stream holds only the word "profile", so what tells two of
    // these arrays apart is the count n.
    GAArray ICCArray(int32_t n) {
        return Arr({N("ICCBased"), Stream(Dict({{"N", Num(n)}}), "profile")},
                   GAObjectImp::kCreateIndirect);
    }
};

TEST_F(GODeviceNSpaceTest, FactoryBuildsTheSpaceWithItsCodeKindsAndAlternate) {
    GODeviceNSpace* space = DeviceN(DNArray({"A", "B"}));
    EXPECT_EQ(space->GetType(), 64);
    std::vector<int32_t> kinds;
    space->GetKindSet().GetKinds(kinds);
    // Whole vectors are compared, so an added kind, a missing one or another order each fail here.
    EXPECT_EQ(kinds, (std::vector<int32_t>{1, 31, 32, 55, 67, 68}));
    GBuffer family;
    space->GetFamilyName(family);
    EXPECT_EQ(GBuffer::ToStdString(family), "DeviceN");
    EXPECT_TRUE(space->IsUniform());
    EXPECT_EQ(space->GetBaseSpace(), space);
    EXPECT_EQ(space->GetProcessSpace()->GetType(), 514);
    // Two separate calls must hand out the same object, which shows that the alternate is kept
    // after the first read instead of being built again.
    EXPECT_EQ(space->GetAlternateSpace().Get(), space->GetAlternateSpace().Get());
}

TEST_F(GODeviceNSpaceTest, ComponentsRangesDefaultAndClamping) {
    GODeviceNSpace* space = DeviceN(DNArray({"A", "B", "C"}));
    EXPECT_EQ(space->GetComponentCount(), 3);
    GTable<double> ranges;
    // A leftover entry that must be gone after the call: the result holds exactly six numbers, a
    // minimum and a maximum for each component, while the return value counts the components, 3.
    ranges.Append(5.0);
    EXPECT_EQ(space->GetComponentRanges(ranges), 3);
    EXPECT_EQ(std::vector<double>(ranges.GetElements(), ranges.GetElements() + ranges.GetCount()),
              (std::vector<double>{0, 1, 0, 1, 0, 1}));
    // The default is full tint, 1, for each colorant and not 0.
    EXPECT_EQ(ComponentsOf(*space->CreateDefaultValue()), (std::vector<double>{1, 1, 1}));
    GTable<double> components;
    for (double v : {-0.5, 0.3, 7.0})
        components.Append(v);
    GOColorNValue value(components);
    // Works on the value in place: -0.5 is raised to 0, 0.3 stays as it is and 7.0 is lowered to
    // 1.
    space->ClampValue(value);
    EXPECT_EQ(ComponentsOf(value), (std::vector<double>{0, 0.3, 1}));

    // A known count is kept although the names change behind the space's back; an empty names
    // array is read again at every call.
    GAArray(space->GetPDFObject()).Put(1, Names({"A"}));
    EXPECT_EQ(space->GetComponentCount(), 3);
    // The handle is const, yet Put below works through it: it refers to the array the space was
    // made from, so the space sees the two names put in later.
    const GAArray empty = DNArray({});
    GODeviceNSpace* none = DeviceN(empty);
    EXPECT_EQ(none->GetComponentCount(), 0);
    empty.Put(1, Names({"X", "Y"}));
    EXPECT_EQ(none->GetComponentCount(), 2);
    // A names entry that is no array.
    EXPECT_EQ(FailureOf([&] {
                  DeviceN(Arr({N("DeviceN"), N("A")}))->GetComponentCount();
              }),
              1112009);
}

TEST_F(GODeviceNSpaceTest, ValuesAreAdoptedByTheirComponentCount) {
    GODeviceNSpace* one = DeviceN(DNArray({"A"}));
    GODeviceNSpace* two = DeviceN(DNArray({"A", "B"}));
    GODeviceNSpace* four = DeviceN(DNArray({"C", "M", "Y", "K"}));
    GTable<double> pair;
    pair.Append(0.25);
    pair.Append(0.75);
    // Values come from functions because AdoptValue takes ownership, so each row needs a fresh
    // one. A value is accepted only if its component count equals the space's: a tint of 0.4 fits
    // one colorant and is refused by two, and four CMYK numbers fit four.
    const struct {
        const char* name;
        GODeviceNSpace* space;
        std::function<std::unique_ptr<GOColorValue>()> value;
        bool keptAsItIs;
        std::vector<double> components; // empty: refused
    } cases[] = {
        {"null", two, [] { return nullptr; }, false, {}},
        {"N value of two on two",
         two,
         [&] { return std::make_unique<GOColorNValue>(pair); },
         true,
         {0.25, 0.75}},
        {"N value of two on one",
         one,
         [&] { return std::make_unique<GOColorNValue>(pair); },
         false,
         {}},
        {"tint on one", one, [] { return std::make_unique<GOTintValue>(0.4); }, false, {0.4}},
        {"tint on two", two, [] { return std::make_unique<GOTintValue>(0.4); }, false, {}},
        {"CMYK on four",
         four,
         [] { return std::make_unique<GOCMYKValue>(0.1, 0.2, 0.3, 0.4); },
         false,
         {0.1, 0.2, 0.3, 0.4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<GOColorValue> value = c.value();
        // Noted before the move, which leaves the pointer in value empty. The object may be gone
        // after AdoptValue, so the address is only compared and never followed.
        const GOColorValue* given = value.get();
        const std::unique_ptr<GOColorValue> adopted = c.space->AdoptValue(std::move(value));
        // An empty list stands for refusal, which is a null result and not an exception; a null
        // value given goes the same way.
        if (c.components.empty()) {
            EXPECT_EQ(adopted, nullptr);
            continue;
        }
        ASSERT_NE(adopted, nullptr);
        // Whatever kind was given, the result is an N value. One that already is an N value of the
        // right count comes back as the same object, while the tint and the CMYK value are turned
        // into new ones.
        EXPECT_EQ(adopted->GetKind(), GOColorValue::kN);
        EXPECT_EQ(adopted.get() == given, c.keptAsItIs);
        EXPECT_EQ(ComponentsOf(*adopted), c.components);
    }
}

// The attributes count only on a five-element array with a dictionary at element 4.
TEST_F(GODeviceNSpaceTest, AttributesOfFiveElementArraysOnly) {
    // Indirect, so that every attributes dictionary may hold it.
    const GADict colorants =
        Dict({{"A", SepArray("A", N("DeviceCMYK"))}}, GAObjectImp::kCreateIndirect);
    // Builds a new attributes dictionary at each call, so the rows share nothing but the indirect
    // colorants.
    const auto attributes = [&] {
        return Dict({{"Subtype", N("NChannel")},
                     {"Colorants", colorants},
                     {"MixingHints", Dict({{"PrintingOrder", Names({"A"})}})},
                     {"Process", Process(N("DeviceCMYK"), Names({"Cyan", "Gray", "Magenta"}))}});
    };
    const struct {
        const char* name;
        std::function<GAArray()> array;
        bool present;
    } cases[] = {
        {"four elements", [&] { return DNArray({"A"}); }, false},
        {"five elements", [&] { return DNArray({"A"}, attributes()); }, true},
        {"six elements",
         [&] {
             GAArray a = DNArray({"A"}, attributes());
             a.Append(N("Extra"));
             return a;
         },
         false},
        {"a name at element 4", [&] { return DNArray({"A"}, N("NChannel")); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GODeviceNSpace* space = DeviceN(c.array());
        // One flag drives all the checks: an attributes dictionary counts for every getter or for
        // none. Six elements are refused just as four are, although element 4 is then a proper
        // dictionary.
        EXPECT_EQ(space->GetDeviceNColorants().GetType() == GAObjectImp::kDict, c.present);
        EXPECT_EQ(space->GetNChannelProcess().GetType() == GAObjectImp::kDict, c.present);
        GADict hints;
        EXPECT_EQ(space->GetNChannelMixingHints(hints), c.present);
        EXPECT_EQ(IsNChannelColorSpace(*space), c.present);
        GTable<GBuffer> names;
        // Where there are no attributes the call must return false and leave the table alone, so
        // this one entry is still its only one.
        names.Append(GBuffer("kept"));
        EXPECT_EQ(space->GetProcessComponentNames(names), c.present);
        EXPECT_EQ(names.GetCount(), c.present ? 4 : 1);
        EXPECT_EQ(space->GetColorantSpace(GBuffer("A")) != nullptr, c.present);
    }
    // A subtype given as a string is no NChannel subtype.
    GAArray stringSubtype = DNArray(
        {"A"},
        Dict({{"Subtype", GAString(mDoc, GBuffer("NChannel"), GAObjectImp::kCreateDirect)}}));
    EXPECT_FALSE(IsNChannelColorSpace(*DeviceN(stringSubtype)));
}

TEST_F(GODeviceNSpaceTest, NonStandardProcessNamesOrSpaces) {
    // A null object, for which Process writes no Components entry.
    const GAObject missing;
    const struct {
        const char* name;
        std::function<GAObject()> process;
        // True when the process departs from a device space with its usual names in their usual
        // order. "None" may stand in for a name, as it does for Yellow in the first row, but three
        // names for CMYK or red and green swapped are non-standard. Input that cannot be judged,
        // such as a number among the names or as the space, gives false and no exception.
        bool nonStandard;
    } cases[] = {
        {"CMYK with None",
         [&] {
             return Process(N("DeviceCMYK"), Names({"Cyan", "Magenta", "None", "Black"}));
         },
         false},
        {"CMYK named C M Y K",
         [&] {
             return Process(N("DeviceCMYK"), Names({"C", "M", "Y", "K"}));
         },
         true},
        {"CMYK with three names",
         [&] {
             return Process(N("DeviceCMYK"), Names({"Cyan", "Magenta", "Yellow"}));
         },
         true},
        {"CMYK without components", [&] { return Process(N("DeviceCMYK"), missing); }, false},
        {"a number among the names",
         [&] {
             return Process(N("DeviceCMYK"), Arr({N("Cyan"), Num(5), N("Yellow"), N("Black")}));
         },
         false},
        {"gray", [&] { return Process(N("DeviceGray"), Names({"Gray"})); }, false},
        {"RGB",
         [&] {
             return Process(N("DeviceRGB"), Names({"Red", "Green", "Blue"}));
         },
         false},
        {"RGB in another order",
         [&] {
             return Process(N("DeviceRGB"), Names({"Green", "Red", "Blue"}));
         },
         true},
        {"another name", [&] { return Process(N("Lab"), Names({"L"})); }, true},
        {"an ICCBased array",
         [&] {
             return Process(ICCArray(4), Names({"C", "M", "Y", "K"}));
         },
         true},
        {"a number as space", [&] { return Process(Num(1), Names({"Cyan"})); }, false},
        {"no process dictionary", [&] { return N("DeviceCMYK"); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The colorant "A" is the same in each row and plays no part; only the process entry
        // changes.
        EXPECT_EQ(DeviceN(DNArray({"A"}, NChannel(c.process())))->HasNonStandardProcess(),
                  c.nonStandard);
    }
}

TEST_F(GODeviceNSpaceTest, EqualityByNamesSubtypeAndProcess) {
    const GAArray icc4 = ICCArray(4);
    // Makes an NChannel space from its colorant names, process space and process component names,
    // the three things the rows vary.
    const auto nchannel = [&](std::initializer_list<const char*> names, const GAObject& space,
                              std::initializer_list<const char*> components) {
        return DeviceN(DNArray(names, NChannel(Process(space, Names(components)))));
    };
    GODeviceNSpace* plain = DeviceN(DNArray({"A", "B"}));
    const struct {
        const char* name;
        // The other space is made when its row runs, whereas the space column is filled while the
        // table is being built.
        std::function<GOColorSpaceResource*()> other;
        GOColorSpaceResource* space;
        bool equal;
    } cases[] = {
        {"same names, other alternate and tint",
         [&] {
             // Alternate and tint transform both differ from those of plain, yet the spaces are
             // equal, because only names, subtype and process count.
             return Space(
                 Arr({N("DeviceN"), Names({"A", "B"}), N("DeviceRGB"), Type2({0}, {1, 1, 1})}));
         },
         plain, true},
        {"other names",
         [&] {
             return DeviceN(DNArray({"A", "C"}));
         },
         plain, false},
        {"fewer names", [&] { return DeviceN(DNArray({"A"})); }, plain, false},
        {"NChannel and plain",
         [&] {
             // The colorant names agree, so it is the NChannel subtype alone that parts the two.
             return nchannel({"A", "B"}, N("DeviceCMYK"), {"Cyan"});
         },
         plain, false},
        {"a Separation space", [&] { return Space(SepArray("A", N("DeviceCMYK"))); }, plain, false},
        // Standard processes leave the process spaces uncompared.
        {"standard gray and standard CMYK",
         [&] {
             return nchannel({"A", "B"}, N("DeviceGray"), {"Gray"});
         },
         nchannel({"A", "B"}, N("DeviceCMYK"), {"Cyan", "Magenta", "Yellow", "Black"}), true},
        {"the same ICC space and components",
         [&] {
             return nchannel({"A", "B"}, icc4, {"A", "B", "C", "D"});
         },
         nchannel({"A", "B"}, icc4, {"A", "B", "C", "D"}), true},
        {"equal ICC spaces and components",
         [&] {
             // ICCArray makes a second array with a stream of its own, so equality here cannot
             // rest on both sides holding the same object, as it could in the row before.
             return nchannel({"A", "B"}, ICCArray(4), {"A", "B", "C", "D"});
         },
         nchannel({"A", "B"}, icc4, {"A", "B", "C", "D"}), true},
        {"ICC spaces of other counts",
         [&] {
             return nchannel({"A", "B"}, ICCArray(3), {"A", "B", "C", "D"});
         },
         nchannel({"A", "B"}, icc4, {"A", "B", "C", "D"}), false},
        {"other components",
         [&] {
             // Only the last component differs, E against D, so the lists have to be compared to
             // their end.
             return nchannel({"A", "B"}, icc4, {"A", "B", "C", "E"});
         },
         nchannel({"A", "B"}, icc4, {"A", "B", "C", "D"}), false},
        {"standard and ICC",
         [&] {
             return nchannel({"A", "B"}, icc4, {"A", "B", "C", "D"});
         },
         nchannel({"A", "B"}, N("DeviceCMYK"), {"Cyan", "Magenta", "Yellow", "Black"}), false},
        {"no names on both", [&] { return DeviceN(DNArray({})); }, DeviceN(DNArray({})), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GOColorSpaceResource* other = c.other();
        EXPECT_EQ(c.space->IsEqual(*other), c.equal);
        // Each space must also equal itself, whichever kind of process it has.
        EXPECT_TRUE(c.space->IsEqual(*c.space));
    }
    // Equivalence compares the arrays.
    EXPECT_TRUE(plain->IsEquivalent(*DeviceN(DNArray({"A", "B"}))));
    EXPECT_FALSE(plain->IsEquivalent(*DeviceN(DNArray({"A", "C"}))));
    EXPECT_FALSE(plain->IsEquivalent(*Factory().GetDeviceCMYKSpace()));
}

TEST_F(GODeviceNSpaceTest, ColorantNamesAreReadAndReplaced) {
    GODeviceNSpace* space = DeviceN(DNArray({"A", "B"}));
    EXPECT_EQ(NamesOf(*space), (std::vector<std::string>{"A", "B"}));
    // Noted before the names are replaced, to show afterwards that SetColorantNames exchanges the
    // names element and leaves the tint transform at element 3 alone, even though the space now
    // has three colorants instead of two.
    const GAObject tint = GAArray(space->GetPDFObject()).Get(3);
    GTable<GBuffer> names;
    for (const char* n : {"X", "Y", "Z"})
        names.Append(GBuffer(n));
    space->SetColorantNames(names);
    EXPECT_EQ(NamesOf(*space), (std::vector<std::string>{"X", "Y", "Z"}));
    // The count follows names set through the space, unlike names changed directly in the array,
    // which a known count does not notice.
    EXPECT_EQ(space->GetComponentCount(), 3);
    EXPECT_TRUE(GAArray(space->GetPDFObject()).Get(3) == tint);
    // An element that is no name.
    GODeviceNSpace* broken = DeviceN(Arr({N("DeviceN"), Arr({N("A"), Num(2)}), N("DeviceGray")}));
    GTable<GBuffer> out;
    EXPECT_EQ(FailureOf([&] { broken->GetColorantNames(out); }), 1112011);
    // "A" was readable before the number 2 stopped the call, but it is not handed out: on failure
    // the table holds no partial list.
    EXPECT_EQ(out.GetCount(), 0);
}

TEST_F(GODeviceNSpaceTest, RekeyingSurvivesSwapsAndRenamingFailuresKeepEarlierChanges) {
    const GADict dict = Dict({{"A", Num(1)}, {"B", Num(2)}, {"C", Num(3)}});
    // A and B trade places, so the entries cannot be moved one after the other within the
    // dictionary: writing the 1 of A under B first would lose the 2.
    GDict<GBuffer, GBuffer> swap;
    swap.Set(GBuffer("A"), GBuffer("B"));
    swap.Set(GBuffer("B"), GBuffer("A"));
    swap.Set(GBuffer("Q"), GBuffer("R"));
    EXPECT_TRUE(RekeyDictionary(dict, swap));
    // The value 2 stood under B and is now found under A; the 1 went the other way, and C, which
    // the map does not mention, keeps its 3.
    EXPECT_EQ(dict.GetNumber(GName("A")).GetReal(), 2);
    EXPECT_EQ(dict.GetNumber(GName("B")).GetReal(), 1);
    EXPECT_EQ(dict.GetNumber(GName("C")).GetReal(), 3);
    // The map's Q has no entry in the dictionary, so its new name R must not appear either.
    EXPECT_FALSE(dict.HasKey(GName("R")));
    GDict<GBuffer, GBuffer> absent;
    absent.Set(GBuffer("Q"), GBuffer("R"));
    // The result tells whether some key was renamed; a map that meets no key of the dictionary
    // gives false.
    EXPECT_FALSE(RekeyDictionary(dict, absent));

    // The definition of A is no array: the names array was renamed before the failure.
    GODeviceNSpace* space =
        DeviceN(DNArray({"A", "B"}, Dict({{"Colorants", Dict({{"A", Num(1)}})}})));
    GDict<GBuffer, GBuffer> rename;
    // B is not in the map, so it must keep its name while A becomes Gold.
    rename.Set(GBuffer("A"), GBuffer("Gold"));
    EXPECT_EQ(FailureOf([&] { space->RenameColorants(rename); }), 1112012);
    EXPECT_EQ(NamesOf(*space), (std::vector<std::string>{"Gold", "B"}));
}

TEST_F(GODeviceNSpaceTest, AlternateAndTintTransformAreKeptUntilSet) {
    GODeviceNSpace* space = DeviceN(DNArray({"A"}));
    // Held in a shared pointer for the rest of the test: while the first function lives, no new
    // one can get its address, which the inequality check further down depends on.
    const GSharedObject<GOFunction> tint = space->GetTintTransform();
    EXPECT_EQ(space->GetTintTransform().Get(), tint.Get());
    EXPECT_EQ(space->GetAlternateSpace()->GetType(), 514);

    // A space of another document is stored as this document's copy, and the next read builds
    // the factory's space for that copy.
    GADoc other;
    other.CreateNew();
    const GAArray foreign(other, GAObjectImp::kCreateDirect);
    foreign.Append(GAName(other, GBuffer("CalGray"), GAObjectImp::kCreateDirect));
    foreign.Append(GADict(other, GAObjectImp::kCreateDirect));
    // Built on objects of the other document, so the space itself belongs there until
    // SetAlternateSpace has its array copied.
    GOColorSpaceResource* given = Space(foreign);
    space->SetAlternateSpace(given);
    GOColorSpaceResource* alternate = space->GetAlternateSpace().Get();
    EXPECT_NE(alternate, given);
    EXPECT_EQ(alternate->GetType(), GOColorSpaceResource::kCalGray);
    EXPECT_TRUE(alternate->GetPDFObject().GetDoc() == mDoc);
    // The alternate read back must rest on the very object stored at element 2, not on a loose
    // copy beside it.
    EXPECT_TRUE(alternate->GetPDFObject() == GAArray(space->GetPDFObject()).Get(2));

    GOFunction* gray = Factory().GetFunction(Type2({0}, {1}));
    space->SetTintTransform(gray);
    // The direct dictionary is stored as the array's own copy, whose function is read anew.
    EXPECT_NE(space->GetTintTransform().Get(), tint.Get());
    EXPECT_TRUE(space->GetTintTransform()->GetPDFObject() == GAArray(space->GetPDFObject()).Get(3));
    // The stored copy is another object than the one given, so here the contents are compared.
    EXPECT_TRUE(space->GetTintTransform()->GetPDFObject().IsEquivalent(gray->GetPDFObject()));
    // Before Close, so that the factory lets go of what it made for this document while the
    // document is still open.
    GOObjectFactory::Instance()->ForgetDocument(other);
    other.Close();
}

TEST_F(GODeviceNSpaceTest, UnreadableAlternatesAndTintTransforms) {
    // The array is damaged in a different way in each row, but the failure numbers stay the same:
    // one for an alternate that cannot be had, one for a tint transform. Making the space does not
    // fail; only the reads do.
    const struct {
        const char* name;
        std::function<GAArray()> array;
        int32_t alternate;
        int32_t tint;
    } cases[] = {
        {"no elements 2 and 3",
         [&] {
             return Arr({N("DeviceN"), Names({"A"})});
         },
         1112024, 1112013},
        {"a number as alternate, Default as tint",
         [&] {
             return Arr({N("DeviceN"), Names({"A"}), Num(3), N("Default")});
         },
         1112024, 1112013},
        {"an unknown family, a dictionary without a type",
         [&] {
             return Arr({N("DeviceN"), Names({"A"}), N("Foo"), Dict({})});
         },
         1112024, 1112013},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GODeviceNSpace* space = DeviceN(c.array());
        EXPECT_EQ(FailureOf([&] { space->GetAlternateSpace(); }), c.alternate);
        EXPECT_EQ(FailureOf([&] { space->GetTintTransform(); }), c.tint);
        // One component for the one colorant, so that the count is not what makes the call fail.
        GTable<double> one;
        one.Append(0.5);
        // Needs both the alternate and the tint transform, and both are unusable here. The test
        // asks only that it fails, not which of the two is reported.
        EXPECT_NE(FailureOf([&] { space->CreateTintValueChecked(GOColorNValue(one)); }), 0);
    }
    EXPECT_EQ(FailureOf([&] { DeviceN(DNArray({"A"}))->SetAlternateSpace(nullptr); }), 1112025);
    EXPECT_EQ(FailureOf([&] { DeviceN(DNArray({"A"}))->SetTintTransform(nullptr); }), 1112014);
    // Values of other kinds have no colour here.
    EXPECT_EQ(DeviceN(DNArray({"A"}))->CreateTintValueChecked(GOTintValue(0.5)), nullptr);
}

// Alternates that are the space itself or circle back: resolving a colour ends with an exception
// instead of going round for ever.
TEST_F(GODeviceNSpaceTest, AlternatesLeadingBackAreRefused) {
    // The space's own array becomes its alternate, the shortest possible circle.
    const GAArray self = DNArray({"A"});
    self.Put(2, self);
    const GAArray first = SepArray("A", N("DeviceCMYK"));
    const GAArray second = SepArray("B", first);
    // Can only be done once second exists; it closes the circle first, second, first.
    first.Put(2, second);
    // A chain of Separation spaces longer than any real file has.
    GAArray deep = SepArray("S0", N("DeviceCMYK"));
    // Forty rounds around the innermost space give 41 Separation spaces in a row, against six in
    // the shallow chain. The depth at which resolving gives up lies somewhere between the two; the
    // test does not fix it exactly.
    for (int32_t i = 1; i <= 40; ++i)
        deep = SepArray("S", deep);
    GAArray shallow = SepArray("T0", N("DeviceCMYK"));
    for (int32_t i = 1; i <= 5; ++i)
        shallow = SepArray("T", shallow);
    const struct {
        const char* name;
        GAArray array;
        int32_t failure;
    } cases[] = {
        {"itself", self, 1112024},
        {"a circle of two", first, 1112024},
        {"forty special spaces deep", deep, 1112024},
        {"five special spaces deep", shallow, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cast to the common base, since the first row is a DeviceN space and the others are
        // Separation spaces. Even the circular arrays must yield a space: the alternate is
        // followed on request, not while the space is being made.
        auto* space = dynamic_cast<GOSpecialColorSpace*>(Space(c.array));
        ASSERT_NE(space, nullptr);
        EXPECT_EQ(FailureOf([&] { space->GetAlternateSpace(); }), c.failure);
        EXPECT_EQ(FailureOf([&] { space->GetProcessSpace(); }), c.failure);
        const std::unique_ptr<GOColorValue> value = space->CreateDefaultValue();
        // Gets a clone of the default value, and the same failure is expected whether the chain is
        // followed by GetAlternateSpace, GetProcessSpace or ResolveThroughAlternates.
        const GOColorSpec spec(space, value->Clone());
        EXPECT_EQ(FailureOf([&] { spec.ResolveThroughAlternates(); }), c.failure);
    }
    // Each of the five outer tint transforms turns t into 1 - t, the innermost gives black.
    const GOColorSpec spec(Space(shallow), std::make_unique<GOTintValue>(0.0));
    // Starting at 0, the five outer transforms give 1, 0, 1, 0, 1, so the innermost space receives
    // full tint. An even number of steps would deliver 0 there, so a skipped or repeated step
    // shows in the result.
    const std::unique_ptr<GOColorSpec> resolved = spec.ResolveThroughAlternates();
    ASSERT_NE(resolved, nullptr);
    EXPECT_EQ(resolved->GetColorSpace()->GetType(), 514);
    EXPECT_EQ(ComponentsOf(*resolved->GetValue()), (std::vector<double>{0, 0, 0, 1}));
}

// Records the DeviceN space on the context stack at every colour-space visit, and replaces
// one colorant space when it is visited.
class ContextRecordingVisitor : public GORecordingVisitor {
public:
    void VisitColorSpaceResource(GOColorSpaceResource* space) override {
        GORecordingVisitor::VisitColorSpaceResource(space);
        mVisited.push_back(space);
        // Read during the visit, because the space is taken off the stack again by the time
        // Process returns.
        mContext.push_back(GOContextStack::TopDeviceNSpace());
        if (space == mReplaced)
            mStrategy.TranslateObject(mReplaced, mReplacement, false);
        // Thrown last, after the visit has been recorded.
        if (space == mThrowOn)
            throw GOSimpleException(1112021);
    }
    std::vector<GOColorSpaceResource*> mVisited;
    std::vector<GODeviceNSpace*> mContext;
    // Left null, this and mThrowOn match no visited space, so the visitor merely records.
    GOColorSpaceResource* mReplaced = nullptr;
    GOColorSpaceResource* mReplacement = nullptr;
    GOColorSpaceResource* mThrowOn = nullptr;
};

TEST_F(GODeviceNSpaceTest, ProcessVisitsEachColorantOnceWithTheSpaceOnTheContextStack) {
    const GADict colorants =
        Dict({{"A", SepArray("A", N("DeviceCMYK"))}, {"B", SepArray("B", N("DeviceCMYK"))}},
             GAObjectImp::kCreateIndirect);
    GODeviceNSpace* space = DeviceN(DNArray({"A", "B"}, Dict({{"Colorants", colorants}})));
    // Lists the shared colorants in reverse order. As the dictionary is indirect, both spaces lead
    // to the same two colorant spaces.
    GODeviceNSpace* sharing = DeviceN(DNArray({"B", "A"}, Dict({{"Colorants", colorants}})));
    GOColorSpaceResource* a = space->GetColorantSpace(GBuffer("A"));
    GOColorSpaceResource* b = space->GetColorantSpace(GBuffer("B"));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ContextRecordingVisitor visitor;
    space->Process(visitor);
    sharing->Process(visitor);
    // The second Process adds only the sharing space itself: the visitor has already been through
    // a and b, and neither the other owner nor the other order brings them up again.
    EXPECT_EQ(visitor.mVisited, (std::vector<GOColorSpaceResource*>{space, a, b, sharing}));
    // The space is on the stack during its own visit too, not just during those of its colorants,
    // so it has to be pushed before it is visited.
    EXPECT_EQ(visitor.mContext, (std::vector<GODeviceNSpace*>{space, space, space, sharing}));
    EXPECT_EQ(GOContextStack::TopDeviceNSpace(), nullptr);
    EXPECT_EQ(visitor.mHandled, 0);

    // A failure of the space's own visit goes to the handler; one of the names pops the stack.
    ContextRecordingVisitor throwing;
    throwing.mThrowOn = space;
    // Must return normally: the handler takes the exception, which the count of 1 below confirms.
    space->Process(throwing);
    EXPECT_EQ(throwing.mHandled, 1);
    GODeviceNSpace* broken = DeviceN(Arr({N("DeviceN"), Arr({Num(1)}), N("DeviceCMYK")}));
    ContextRecordingVisitor plain;
    // Reading the names fails outside the handled visit, so this exception reaches the caller. The
    // stack must be empty afterwards all the same, or later work would see a space that is no
    // longer being processed.
    EXPECT_EQ(FailureOf([&] { broken->Process(plain); }), 1112011);
    EXPECT_EQ(GOContextStack::TopDeviceNSpace(), nullptr);
}

TEST_F(GODeviceNSpaceTest, AReplacedColorantRebuildsTheSpace) {
    const GADict colorants =
        Dict({{"A", SepArray("A", N("DeviceCMYK"))}, {"B", SepArray("B", N("DeviceCMYK"))}});
    GODeviceNSpace* space = DeviceN(DNArray({"A", "B"}, Dict({{"Colorants", colorants}})));
    GOColorSpaceResource* a = space->GetColorantSpace(GBuffer("A"));
    GOColorSpaceResource* gold = Space(SepArray("Gold", N("DeviceGray")));
    ContextRecordingVisitor visitor;
    // When the visitor reaches a, it registers gold in its place, so the space learns of the
    // replacement while it is still going through its colorants.
    visitor.mReplaced = a;
    visitor.mReplacement = gold;
    space->Process(visitor);
    // Asks the strategy what the space itself has become. The shared pointer keeps the rebuilt
    // space alive while the plain pointer below is in use.
    const GSharedObject<GOResource> replacement = visitor.mStrategy.ReplaceResource(space);
    auto* rebuilt = dynamic_cast<GODeviceNSpace*>(replacement.Get());
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt, space);
    // The names stay as they were, although the new definition is for "Gold": it is filed under
    // the old key A.
    EXPECT_EQ(NamesOf(*rebuilt), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(rebuilt->GetColorantSpace(GBuffer("A")), gold);
    // The rebuilding works on a copy, so the original space still leads to its old colorant.
    EXPECT_EQ(space->GetColorantSpace(GBuffer("A")), a);
}

TEST_F(GODeviceNSpaceTest, AddingAColorantMakesTheMissingDictionaries) {
    GOColorSpaceResource* separation = Space(SepArray("Gold", N("DeviceCMYK")));
    GODeviceNSpace* four = DeviceN(DNArray({"A"}));
    four->AddColorant(*separation);
    const GAArray array(four->GetPDFObject());
    // Four elements have become five, the attributes dictionary being the new one. ASSERT, because
    // the checks that follow read element 4.
    ASSERT_EQ(array.GetCount(), 5);
    const GAObject colorants = four->GetDeviceNColorants();
    ASSERT_EQ(colorants.GetType(), GAObjectImp::kDict);
    // Both new dictionaries, the colorants and the attributes around them, are made as indirect
    // objects.
    EXPECT_FALSE(colorants.IsDirect());
    EXPECT_FALSE(array.Get(4).IsDirect());
    EXPECT_EQ(GADict(colorants).GetCount(), 1);
    // Filed under the Separation space's own colorant name, and looking it up gives back the same
    // space object. The colorant A gets no entry, hence the count of 1 above.
    EXPECT_EQ(four->GetColorantSpace(GBuffer("Gold")), separation);
    // Definitions that are no dictionary cannot take the entry.
    GODeviceNSpace* wrong = DeviceN(DNArray({"A"}, Dict({{"Colorants", Num(1)}})));
    EXPECT_EQ(FailureOf([&] { wrong->AddColorant(*separation); }), 1112028);
    // Removing leaves other entries; a space without definitions is left alone.
    four->RemoveDeviceNColorant(GBuffer("Gold"));
    // The Colorants dictionary itself stays, now empty.
    EXPECT_EQ(GADict(four->GetDeviceNColorants()).GetCount(), 0);
    // Has no check of its own: an exception thrown here would fail the test.
    DeviceN(DNArray({"A"}))->RemoveDeviceNColorant(GBuffer("A"));
}

} // namespace

} // namespace godevicenspacetest
