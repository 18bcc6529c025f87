// The resource manager on dictionaries built in memory: names for new resources, lookups and
// their failures, default spaces, the ProcSet modes and the pruning at the end of a generation.
// The files written by another tool are in GOResourceManagerFileTest.cpp.
#include "model/resources/GOResourceManager.h"

#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOResource.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GADocParams.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAScratchDoc.h"
#include "pdf/objects/GAStream.h"
#include "pdf/objects/GAString.h"
#include "tests/model/resources/ResourceManagerTestSupport.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

using resmantest::FakeResource;
using resmantest::IsDict;
using resmantest::Kinds;
using resmantest::NamesOf;

// Passed when an object is created: a direct object lives inside the container that holds it, an
// indirect one is an object of the document in its own right that several places can refer to.
constexpr uint32_t kOResourceManagerDirect = GAObjectImp::kCreateDirect;
constexpr uint32_t kOResourceManagerIndirect = GAObjectImp::kCreateIndirect;

// Direct unless the caller asks otherwise. The default spaces test asks for an indirect name,
// because it compares the entry in the dictionary with the very object the resource wraps.
GAName Name(const GADoc& doc, const char* text, uint32_t kind = kOResourceManagerDirect) {
    return GAName(doc, GBuffer(text), kind);
}

// A dictionary told apart from its siblings by one number, so none is equivalent to another.
GADict NumberedDict(const GADoc& doc, int32_t n, uint32_t kind = kOResourceManagerIndirect) {
    // Indirect by default, since AddResource enters an indirect object of its own document as it
    // is. Tests can then compare the stored entry with the object they passed in.
    GADict dict(doc, kind);
    dict.Put("N", GANumber(doc, n, kOResourceManagerDirect));
    return dict;
}

// Reads the ProcSet in array order. An element that is no name becomes "?" instead of being
// skipped, so length and positions still match: an array of the string PDF and the name Text reads
// as "?", "Text".
std::vector<std::string> ProcSetOf(const GADict& resources) {
    std::vector<std::string> names;
    const GAArray array = resources.GetArray("ProcSet");
    for (int32_t i = 0; i < array.GetCount(); ++i) {
        const GAObject element = array.Get(i);
        names.push_back(element.GetType() == GAObjectImp::kName
                            ? GBuffer::ToStdString(GAName(element).GetValue())
                            : "?");
    }
    return names;
}

// Answers the error id a call raises, or 0 if it returns normally, so a call that fails to throw
// shows up as a mismatch with the expected id. Only GOSimpleException is caught; an exception of
// another type leaves this function and fails the test.
int32_t ErrorOf(void (*call)(GOResourceManager&), GOResourceManager& manager) {
    try {
        call(manager);
    } catch (const GOSimpleException& e) {
        return e.GetErrorId();
    }
    return 0;
}

// Each test gets a fixture of its own and so a new document. The cases looped over inside one test
// share that document, which is why they make their own managers and dictionaries.
class GOResourceManagerTest : public resmantest::FactoryTest {
protected:
    GADoc mDoc = GADocFactory::GetDefault()->NewDocument();
};

// Each family gets its kind's key and prefix, numbered from 1; a pattern (also a colour space)
// goes to "Pattern", and asking again for a resource gives its name without a new entry.
TEST_F(GOResourceManagerTest, NewResourcesGoUnderTheirKindWithItsPrefix) {
    // One family of resources: the kind numbers its fake resource claims, the key its entries must
    // go under, and the names the first and second new resource must get.
    struct Case {
        const char* family;
        std::initializer_list<int32_t> kinds;
        const char* key;
        const char* first;
        const char* second;
        bool streams;
    };
    const Case cases[] = {
        {"tiling pattern", {1, 31, 32, 71, 73}, "Pattern", "Pa1", "Pa2", true},
        {"shading pattern", {1, 31, 32, 71, 72}, "Pattern", "Pa1", "Pa2", false},
        {"colour space", {1, 31, 32, 55, 63, 66}, "ColorSpace", "CS1", "CS2", false},
        {"graphics state", {1, 31, 33}, "ExtGState", "GS1", "GS2", false},
        {"font", {1, 31, 34, 36, 38}, "Font", "F1", "F2", false},
        {"image", {1, 31, 43, 45}, "XObject", "X1", "X2", true},
        {"shading", {1, 31, 42}, "Shading", "Sh1", "Sh2", false},
        {"property list", {1, 31, 41}, "Properties", "Prop1", "Prop2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        // A fresh manager on an empty dictionary for each case, so numbering starts at 1 and the
        // dictionary count below sees only this family's key.
        GOResourceManager manager(GADict(mDoc, kOResourceManagerDirect));
        // Builds the object a fake resource wraps. Tiling patterns and images are wrapped around
        // streams, the rest around dictionaries; the number n keeps the two objects of a case from
        // being equivalent.
        const auto object = [&](int32_t n) -> GAObject {
            if (!c.streams)
                return NumberedDict(mDoc, n);
            GADict dict(mDoc, kOResourceManagerDirect);
            dict.Put("N", GANumber(mDoc, n, kOResourceManagerDirect));
            return GAStream(mDoc, dict, GBuffer("q Q"), false, GTable<GAFilter>());
        };
        GSharedObject<GOResource> a(new FakeResource(Kinds(c.kinds), object(1)));
        GSharedObject<GOResource> b(new FakeResource(Kinds(c.kinds), object(2)));
        manager.BeginContentGeneration();
        EXPECT_EQ(GBuffer::ToStdString(manager.AddResource(a.Get())), c.first);
        EXPECT_EQ(GBuffer::ToStdString(manager.AddResource(b.Get())), c.second);
        // The first resource again, after the second took a name: the answer has to come from what
        // is already entered, not from the counter, which would lead to a third name.
        EXPECT_EQ(GBuffer::ToStdString(manager.AddResource(a.Get())), c.first);

        const GADict kind = GADict(manager.GetResourcesDict()).GetDict(c.key);
        EXPECT_EQ(NamesOf(kind), (std::vector<std::string>{c.first, c.second}));
        // The entries are the resources' own objects, not copies, because both objects are
        // indirect or streams of the same document.
        EXPECT_TRUE(kind.Get(c.first) == a->GetPDFObject());
        EXPECT_TRUE(kind.Get(c.second) == b->GetPDFObject());
        // Exactly one key: a pattern, which also claims the colour space kind, must not appear
        // under ColorSpace too. It also shows that no ProcSet is written before the generation
        // ends.
        EXPECT_EQ(GADict(manager.GetResourcesDict()).GetCount(), 1);
    }
}

// The kinds 1 and 31 are common to all the families above, so on their own they select no key.
// Such a resource, like a null one, gets an empty name, and the dictionary stays empty.
TEST_F(GOResourceManagerTest, AResourceOfNoResourceKindGetsNoName) {
    GOResourceManager manager(GADict(mDoc, kOResourceManagerDirect));
    GSharedObject<GOResource> other(new FakeResource(Kinds({1, 31}), NumberedDict(mDoc, 1)));
    EXPECT_TRUE(manager.AddResource(other.Get()).IsEmpty());
    EXPECT_TRUE(manager.AddResource(nullptr).IsEmpty());
    EXPECT_EQ(GADict(manager.GetResourcesDict()).GetCount(), 0);
}

// Taken numbers are stepped over: the first candidate counts on from the last new name, the
// second lies past the entries the kind held before.
TEST_F(GOResourceManagerTest, NewNamesStepOverTakenOnes) {
    // The names in "present" are in the dictionary before the manager is made; "added" lists the
    // names expected for new resources, in the order they are handed out.
    struct Case {
        const char* what;
        std::initializer_list<int32_t> kinds;
        const char* key;
        std::vector<const char*> present;
        std::vector<std::string> added;
    };
    // Traced for GS1 and GS5, two entries held: 1 is taken, so 1+2 gives GS3; 2 is free, GS2; 3 is
    // taken by now and so is 3+2, hence GS4; 5 is taken, so 5+2 gives GS7; 6 is free, GS6. The
    // offset stays at the two entries held at the start, although the dictionary grows.
    const Case cases[] = {
        {"GS1 and GS5 held",
         {1, 31, 33},
         "ExtGState",
         {"GS1", "GS5"},
         {"GS3", "GS2", "GS4", "GS7", "GS6"}},
        {"CS1 to CS3 held",
         {1, 31, 32, 66},
         "ColorSpace",
         {"CS1", "CS2", "CS3"},
         {"CS4", "CS5", "CS6"}},
        {"empty kind", {1, 31, 34}, "Font", {}, {"F1", "F2", "F3"}},
        {"names of other prefixes do not count",
         {1, 31, 43, 44},
         "XObject",
         {"Im1", "Fm1"},
         {"X1", "X2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GADict resources(mDoc, kOResourceManagerDirect);
        const GADict kind(mDoc, kOResourceManagerDirect);
        // Held entries carry the number 0 and new resources count from 100, so no new resource is
        // equivalent to a held one and each must be given a new name.
        for (const char* name : c.present)
            kind.Put(name, NumberedDict(mDoc, 0));
        resources.Put(c.key, kind);
        GOResourceManager manager(resources);
        manager.BeginContentGeneration();
        std::vector<std::string> added;
        for (size_t i = 0; i < c.added.size(); ++i) {
            GSharedObject<GOResource> resource(
                new FakeResource(Kinds(c.kinds), NumberedDict(mDoc, int32_t(i) + 100)));
            added.push_back(GBuffer::ToStdString(manager.AddResource(resource.Get())));
        }
        EXPECT_EQ(added, c.added);
        // Held plus added, for instance 2 + 5 = 7 for the graphics states: a smaller count would
        // mean that a new name had replaced an entry.
        EXPECT_EQ(GADict(manager.GetResourcesDict()).GetDict(c.key).GetCount(),
                  int32_t(c.present.size() + c.added.size()));
    }
}

// A new generation counts from 1 again, so a name freed by pruning is handed out anew.
TEST_F(GOResourceManagerTest, EveryGenerationCountsAfresh) {
    // One manager runs through three generations here, because the effect depends on what the
    // earlier ones left in the dictionary.
    GOResourceManager manager(GADict(mDoc, kOResourceManagerDirect));
    GSharedObject<GOResource> a(new FakeResource(Kinds({1, 31, 34}), NumberedDict(mDoc, 1)));
    GSharedObject<GOResource> b(new FakeResource(Kinds({1, 31, 34}), NumberedDict(mDoc, 2)));
    manager.BeginContentGeneration();
    EXPECT_EQ(GBuffer::ToStdString(manager.AddResource(a.Get())), "F1");
    manager.EndContentGeneration();
    manager.BeginContentGeneration();
    // The count is back at 1, but F1 was used in the first generation and is still held while this
    // one runs. The next candidate lies past the one held entry, 1+1, so b becomes F2.
    EXPECT_EQ(GBuffer::ToStdString(manager.AddResource(b.Get())), "F2");
    manager.EndContentGeneration();
    // F1 went unused in the second generation.
    EXPECT_EQ(NamesOf(GADict(manager.GetResourcesDict()).GetDict("Font")),
              std::vector<std::string>{"F2"});
    manager.BeginContentGeneration();
    // F1 was pruned at the end of the second generation, so a gets it back as a new entry, while
    // F2 is still held by b.
    EXPECT_EQ(GBuffer::ToStdString(manager.AddResource(a.Get())), "F1");
}

// Objects from elsewhere are made the manager's document's own before they are entered: the
// resource then wraps what the dictionary holds.
TEST_F(GOResourceManagerTest, AddedObjectsBelongToTheManagersDocument) {
    // A second document, so that one case can hand the manager an object it cannot refer to from
    // its own document.
    const GADoc other = GADocFactory::GetDefault()->NewDocument();
    struct Case {
        const char* what;
        GAObject object;
        bool copied;
    };
    // The holder gives the direct dictionary a container before the manager sees it. A direct
    // object belongs to one container, so the manager has to enter a copy and leave this one in
    // place.
    const GADict holder(mDoc, kOResourceManagerIndirect);
    const GADict ownedDirect = NumberedDict(mDoc, 3, kOResourceManagerDirect);
    holder.Put("Held", ownedDirect);
    // The last field tells whether the stored entry must differ from the object passed in. Of
    // these three only the indirect object of the manager's own document can be entered as it is.
    const Case cases[] = {
        {"indirect object of the document", NumberedDict(mDoc, 1), false},
        {"direct object of the document", ownedDirect, true},
        {"object of another document", NumberedDict(other, 2), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made from the document alone, without a dictionary: the first AddResource creates the
        // resources. Each case starts empty, so the name is Prop1 each time.
        GOResourceManager manager(mDoc);
        GSharedObject<GOResource> resource(new FakeResource(Kinds({1, 31, 41}), c.object));
        const GBuffer name = manager.AddResource(resource.Get());
        const GAObject stored =
            GADict(manager.GetResourcesDict()).GetDict("Properties").Get(GName("Prop1"));
        EXPECT_EQ(GBuffer::ToStdString(name), "Prop1");
        // After a copy the resource must point at the copy. Otherwise a change made through the
        // resource would not reach the dictionary, and the lookup by object at the end of the loop
        // would miss.
        EXPECT_TRUE(stored == resource->GetPDFObject());
        EXPECT_EQ(stored != c.object, c.copied);
        EXPECT_TRUE(stored.GetDoc() == mDoc);
        // The copy has the same content: N is 3 for the direct dictionary and 2 for the one from
        // the other document.
        EXPECT_EQ(GADict(stored).GetNumber("N").GetInt(), GADict(c.object).GetNumber("N").GetInt());
        // Known by its new object from now on.
        EXPECT_EQ(GBuffer::ToStdString(manager.AddResource(resource.Get())), "Prop1");
    }
    EXPECT_EQ(GADict(holder.Get("Held")).GetNumber("N").GetInt(), 3) << "the holder keeps its own";
}

// The factory's shared device spaces serve every document: entering one leaves it on its own
// object (a copy of the name goes into the dictionary), and its name is found again, also
// after a generation pruned it.
TEST_F(GOResourceManagerTest, EnteringASharedSpaceLeavesItShared) {
    GOObjectFactory& factory = *GOObjectFactory::Instance();
    GOColorSpaceResource* rgb = factory.GetDeviceRGBSpace();
    // Taken before the space is entered, so the checks below can tell whether entering it moved
    // the resource to another object.
    const GAObject shared = rgb->GetPDFObject();
    GOResourceManager manager(GADict(mDoc, kOResourceManagerDirect));
    manager.BeginContentGeneration();
    EXPECT_EQ(GBuffer::ToStdString(manager.AddResource(rgb)), "CS1");
    // The entry in the dictionary is a different object from the one the resource wraps, so this
    // second call must find the name by another way than comparing the two objects.
    EXPECT_EQ(GBuffer::ToStdString(manager.AddResource(rgb)), "CS1");
    EXPECT_TRUE(rgb->GetPDFObject() == shared);
    // The shared object stays in the scratch document. If entering the space had rebound it to an
    // object of mDoc, later users of the factory's space would depend on this document.
    EXPECT_TRUE(shared.GetDoc() == GetSharedScratchDoc());
    EXPECT_EQ(factory.GetDeviceRGBSpace(), rgb);
    const GAObject entry =
        GADict(manager.GetResourcesDict()).GetDict("ColorSpace").Get(GName("CS1"));
    // Fatal on purpose: the next check turns the entry into a GAName, which needs an object of
    // that type.
    ASSERT_EQ(entry.GetType(), GAObjectImp::kName);
    EXPECT_TRUE(GAName(entry).EqualsChars("DeviceRGB"));
    EXPECT_TRUE(entry.GetDoc() == mDoc);
    manager.EndContentGeneration();

    // A generation that uses nothing: CS1 is pruned, and ColorSpace goes with it because it is
    // left empty.
    manager.BeginContentGeneration();
    manager.EndContentGeneration();
    EXPECT_FALSE(GADict(manager.GetResourcesDict()).HasKey("ColorSpace"));
    manager.BeginContentGeneration();
    // The right name alone is not enough here. A manager that only remembered CS1 for this space
    // would answer it without an entry, so the check below looks for the key itself.
    EXPECT_EQ(GBuffer::ToStdString(manager.AddResource(rgb)), "CS1");
    EXPECT_TRUE(GADict(manager.GetResourcesDict()).GetDict("ColorSpace").HasKey("CS1"));
}

// The content stream gets names in PDF syntax; the bytes in the dictionary stay unescaped.
TEST_F(GOResourceManagerTest, NamesForContentStreamsAreEscaped) {
    const GADict source(mDoc, kOResourceManagerDirect);
    const GADict spaces(mDoc, kOResourceManagerDirect);
    // An indirect object, so the source and the manager's dictionary can both refer to it, and the
    // resource made from it below is recognised by that object.
    const GADict odd = NumberedDict(mDoc, 1);
    spaces.Put(GName("A B#(x)"), odd);
    source.Put("ColorSpace", spaces);
    GOResourceManager manager(GADict(mDoc, kOResourceManagerDirect));
    // Copying records the names along with the entries. That is why the resource below gets the
    // odd name it already has and not a new CS1.
    manager.CopyResourcesFrom(source);
    GSharedObject<GOResource> resource(new FakeResource(Kinds({1, 31, 32}), odd));
    manager.BeginContentGeneration();
    // AddResource answers the name as the dictionary holds it, while GetNameForResource answers it
    // for writing: space, #, ( and ) become #20, #23, #28 and #29, the hexadecimal codes of these
    // bytes. Mixing up the two would give a content stream that names no entry.
    EXPECT_EQ(GBuffer::ToStdString(manager.AddResource(resource.Get())), "A B#(x)");
    EXPECT_EQ(GBuffer::ToStdString(manager.GetNameForResource(resource.Get())), "A#20B#23#28x#29");
}

// A name that is missing (or bound to an object of the wrong type) with no parent to ask
// raises the kind's error; a colour space only when asked to.
TEST_F(GOResourceManagerTest, MissingNamesRaiseTheKindsError) {
    // Each kind is damaged in its own way: a font that is a number, an XObject that is a
    // dictionary instead of a stream, a shading that is a name, and an ExtGState that is no
    // dictionary at all.
    const GADict resources(mDoc, kOResourceManagerDirect);
    const GADict fonts(mDoc, kOResourceManagerDirect);
    fonts.Put("F1", GANumber(mDoc, 5, kOResourceManagerDirect));
    resources.Put("Font", fonts);
    const GADict xobjects(mDoc, kOResourceManagerDirect);
    xobjects.Put("X1", NumberedDict(mDoc, 1));
    resources.Put("XObject", xobjects);
    const GADict shadings(mDoc, kOResourceManagerDirect);
    shadings.Put("Sh1", Name(mDoc, "Oops"));
    resources.Put("Shading", shadings);
    resources.Put("ExtGState", GANumber(mDoc, 1, kOResourceManagerDirect));

    // The call is a plain function pointer taking the manager, so the lambdas capture nothing and
    // the same call can run against both managers below.
    struct Case {
        const char* what;
        void (*call)(GOResourceManager&);
        int32_t error;
    };
    const Case cases[] = {
        {"graphics state, kind is no dictionary",
         [](GOResourceManager& m) { m.GetExtGState(GBuffer("GS1")); }, 1111000},
        {"colour space, asked to throw",
         [](GOResourceManager& m) { m.GetColorSpace(GBuffer("CS1"), true, true); }, 1111001},
        {"colour space operand", [](GOResourceManager& m) { m.ResolveColorSpace(GBuffer("CS1")); },
         1111001},
        {"XObject bound to a dictionary", [](GOResourceManager& m) { m.GetXObject(GBuffer("X1")); },
         1111002},
        {"font bound to a number", [](GOResourceManager& m) { m.GetFont(GBuffer("F1")); }, 1111003},
        {"font missing", [](GOResourceManager& m) { m.GetFont(GBuffer("F2")); }, 1111003},
        {"properties, no kind", [](GOResourceManager& m) { m.GetProperties(GBuffer("P1")); },
         1111004},
        {"shading bound to a name", [](GOResourceManager& m) { m.GetShading(GBuffer("Sh1")); },
         1111005},
        {"pattern, no kind", [](GOResourceManager& m) { m.GetPattern(GBuffer("P1")); }, 1111006},
    };
    // The first manager has the damaged dictionary, the second has none. Both must raise the same
    // error, so a caller cannot tell a damaged entry from a missing one by the id.
    GOResourceManager manager(resources);
    GOResourceManager bare(mDoc);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ErrorOf(c.call, manager), c.error);
        EXPECT_EQ(ErrorOf(c.call, bare), c.error) << "without a resources dictionary";
    }
    // The first flag of GetColorSpace asks for an exception, the second asks the parent too.
    // Without the first a miss gives a null pointer, whether or not the parent may be asked.
    EXPECT_EQ(manager.GetColorSpace(GBuffer("CS0"), false, false), nullptr);
    EXPECT_EQ(manager.GetColorSpace(GBuffer("CS0"), false, true), nullptr);
    EXPECT_EQ(bare.GetDefaultCMYK(), nullptr);
    EXPECT_EQ(bare.GetDefaultGray(), nullptr);
    EXPECT_EQ(bare.GetDefaultRGB(), nullptr);
    // LookupEntry reports a miss by a null object and raises nothing, both for a name that is not
    // there and for a kind that is no dictionary.
    EXPECT_TRUE(manager.LookupEntry(GName("Font"), GBuffer("F9")).IsNull());
    EXPECT_TRUE(manager.LookupEntry(GName("ExtGState"), GBuffer("GS1")).IsNull());
}

// A damaged Resources entry or a missing document is refused when the manager is made, not
// when it first writes.
TEST_F(GOResourceManagerTest, AManagerNeedsADictionaryAndADocument) {
    // Each function only constructs a manager; the error it must raise comes from the constructor,
    // as nothing else is called on the object.
    struct Case {
        const char* what;
        void (*make)(const GADoc& doc);
        int32_t error;
    };
    // The extra parentheses around GAObject() and the braces of the empty handles matter: written
    // as plain GADict() or GADoc(), these lines would declare a function and construct nothing.
    const Case cases[] = {
        {"a number",
         [](const GADoc& doc) { GOResourceManager m(GANumber(doc, 5, kOResourceManagerDirect)); },
         GAException::kWrongObjectType},
        {"null", [](const GADoc&) { GOResourceManager m((GAObject())); },
         GAException::kWrongObjectType},
        {"an empty handle", [](const GADoc&) { GOResourceManager m(GADict{}); },
         GAException::kWrongObjectType},
        {"no document", [](const GADoc&) { GOResourceManager m(GADoc{}); },
         GAException::kNoContainingDocument},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.make(mDoc);
            // Reached only when the constructor accepted its argument. The failure is recorded
            // without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "made";
        } catch (const GAException& e) {
            EXPECT_EQ(e.GetErrorId(), c.error);
        }
    }
}

// Names missing here come from the parent (which notes them as borrowed); a name missing all
// along the chain raises the error.
TEST_F(GOResourceManagerTest, ColourSpacesComeFromTheParentOnlyWhenInherited) {
    const GADict top(mDoc, kOResourceManagerDirect);
    const GADict spaces(mDoc, kOResourceManagerDirect);
    spaces.Put("CSa", Name(mDoc, "DeviceRGB"));
    top.Put("ColorSpace", spaces);
    // Declared before the child, so it is destroyed after it. The child does not own its parent,
    // as the false given to SetParent says.
    GOResourceManager parent(top);
    GOResourceManager child(GADict(mDoc, kOResourceManagerDirect));
    child.SetParent(&parent, false);

    GOColorSpaceResource* fromParent = parent.GetColorSpace(GBuffer("CSa"), true, true);
    ASSERT_NE(fromParent, nullptr);
    // The very same resource, not an equal one: the parent makes it, and the child passes it on
    // without an entry of its own.
    EXPECT_EQ(child.GetColorSpace(GBuffer("CSa"), true, true), fromParent);
    EXPECT_EQ(child.ResolveColorSpace(GBuffer("CSa")), fromParent);
    // The parent has CSa, yet the lookup must miss, because the last flag keeps it to the child's
    // own dictionary.
    EXPECT_EQ(child.GetColorSpace(GBuffer("CSa"), false, false), nullptr);
    EXPECT_EQ(child.GetColorSpace(GBuffer("CSb"), false, true), nullptr);
    try {
        child.GetColorSpace(GBuffer("CSb"), true, true);
        ADD_FAILURE() << "a name missing all along the chain";
    } catch (const GOSimpleException& e) {
        EXPECT_EQ(e.GetErrorId(), 1111001);
    }
    // GetFont has no flag to turn off the exception, so a font that neither the child nor its
    // parent knows raises the font error.
    try {
        child.GetFont(GBuffer("F1"));
        ADD_FAILURE() << "a font missing all along the chain";
    } catch (const GOSimpleException& e) {
        EXPECT_EQ(e.GetErrorId(), 1111003);
    }
}

// The names a colour operator can use without a resource entry resolve to the factory's shared
// spaces, Pattern among them. The manager has only a document here, so the answers cannot come
// from a dictionary.
TEST_F(GOResourceManagerTest, OperandNamesOfTheDeviceSpacesGiveTheSharedSpaces) {
    GOObjectFactory& factory = *GOObjectFactory::Instance();
    GOResourceManager manager(mDoc);
    EXPECT_EQ(manager.ResolveColorSpace(GBuffer("DeviceRGB")), factory.GetDeviceRGBSpace());
    EXPECT_EQ(manager.ResolveColorSpace(GBuffer("DeviceCMYK")), factory.GetDeviceCMYKSpace());
    EXPECT_EQ(manager.ResolveColorSpace(GBuffer("DeviceGray")), factory.GetDeviceGraySpace());
    EXPECT_EQ(manager.ResolveColorSpace(GBuffer("Pattern")), factory.GetPatternSpace());
    EXPECT_FALSE(IsDict(manager.GetResourcesDict())) << "nothing is written";
}

// A manager deletes the parent it owns when it moves on; a parent that goes first leaves its
// children without one.
TEST_F(GOResourceManagerTest, ParentsOwnedOrNot) {
    // Counts its destructions in a counter outside the object, since the object itself is gone
    // when the test looks.
    class Counted : public GOResourceManager {
    public:
        Counted(const GADoc& doc, int32_t& deaths) : GOResourceManager(doc), mDeaths(deaths) {}
        ~Counted() override { ++mDeaths; }

    private:
        int32_t& mDeaths;
    };
    // Declared ahead of the managers, because a Counted destroyed at the end of the test would
    // still write to it.
    int32_t deaths = 0;
    GOResourceManager child(mDoc);
    child.SetParent(new Counted(mDoc, deaths), true);
    // Without a check for the same pointer, the owned parent would be deleted first and then
    // stored again, leaving the child with a dead parent.
    child.SetParent(child.GetParent(), true);
    EXPECT_EQ(deaths, 0) << "the same parent again is kept";
    GOResourceManager other(mDoc);
    // The new parent is not owned, but the old one was, so replacing it deletes the Counted and
    // brings the count to 1.
    child.SetParent(&other, false);
    EXPECT_EQ(deaths, 1);

    // Owned by the test this time. Two children are attached, so the parent's end must reach each
    // of them and not just the last one set.
    auto parent = std::make_unique<Counted>(mDoc, deaths);
    GOResourceManager second(mDoc);
    child.SetParent(parent.get(), false);
    second.SetParent(parent.get(), false);
    parent.reset();
    EXPECT_EQ(child.GetParent(), nullptr);
    EXPECT_EQ(second.GetParent(), nullptr);
    // Asks for the parent's spaces after the parent died: the lookup must end at the child with a
    // null pointer instead of following an old one.
    EXPECT_EQ(child.GetColorSpace(GBuffer("CS0"), false, true), nullptr);
    // One death from the owned parent and one from the reset above; the children, which did not
    // own this parent, must not delete it again.
    EXPECT_EQ(deaths, 2);
}

// Setting a default space writes it (creating the dictionaries), reading it finds it, and
// removing one takes away that entry only and never creates anything.
TEST_F(GOResourceManagerTest, DefaultSpacesAreSetAndRemovedOneByOne) {
    // The spaces are made from indirect names of the document, so the dictionary can hold these
    // very objects, as the comparison further down expects.
    GOObjectFactory& factory = *GOObjectFactory::Instance();
    GOColorSpaceResource* rgb =
        factory.GetColorSpaceResource(Name(mDoc, "DeviceRGB", kOResourceManagerIndirect), false);
    GOColorSpaceResource* gray =
        factory.GetColorSpaceResource(Name(mDoc, "DeviceGray", kOResourceManagerIndirect), false);

    // Removing a default where no dictionary exists must neither create one nor set the modified
    // flag, or the owner would store empty resources for nothing.
    GOResourceManager bare(mDoc);
    bare.SetDefaultRGB(nullptr);
    EXPECT_FALSE(IsDict(bare.GetResourcesDict()));
    EXPECT_FALSE(bare.IsModified());

    GOResourceManager manager(mDoc);
    manager.SetDefaultRGB(rgb);
    EXPECT_TRUE(manager.IsModified()) << "the owner must store the new dictionary";
    manager.SetDefaultGray(gray);
    EXPECT_EQ(manager.GetDefaultRGB(), rgb);
    EXPECT_EQ(manager.GetDefaultGray(), gray);
    EXPECT_EQ(manager.GetDefaultCMYK(), nullptr);

    // Taken before the removal and read again after it: the manager edits the dictionary in place,
    // so this handle shows the change.
    const GADict spaces = GADict(manager.GetResourcesDict()).GetDict("ColorSpace");
    // The RGB space was set first, but the names are compared in sorted order.
    EXPECT_EQ(NamesOf(spaces), (std::vector<std::string>{"DefaultGray", "DefaultRGB"}));
    EXPECT_TRUE(spaces.Get("DefaultRGB") == rgb->GetPDFObject());

    // A null pointer means removal. The gray entry must survive it, in the dictionary as well as
    // through its getter.
    manager.SetDefaultRGB(nullptr);
    EXPECT_EQ(NamesOf(spaces), std::vector<std::string>{"DefaultGray"});
    EXPECT_EQ(manager.GetDefaultRGB(), nullptr);
    EXPECT_EQ(manager.GetDefaultGray(), gray);

    // A default space is no child's to borrow: the parent's stays the parent's.
    GOResourceManager child(mDoc);
    child.SetParent(&manager, false);
    EXPECT_EQ(child.GetDefaultGray(), nullptr);
}

// The ProcSet entry by mode and version: 0 completes it in the order PDF, Text, ImageB,
// ImageC, ImageI; 1 removes it; 2 acts as 1 for PDF 2.x and as 0 for PDF 1.0 to 1.3.
TEST_F(GOResourceManagerTest, ProcSetFollowsTheSaveOption) {
    using Names = std::vector<std::string>;
    const Names all = {"PDF", "Text", "ImageB", "ImageC", "ImageI"};
    // A name in "before" that starts with ? stands for a string instead of a name. "changed" is
    // what UpdateProcSet must answer, and "present" whether the key exists afterwards.
    struct Case {
        const char* what;
        int32_t mode;
        int32_t major;
        int32_t minor;
        bool hasProcSet;
        Names before;
        bool changed;
        bool present;
        Names after;
    };
    // Completing appends what is missing and leaves the order of what is there: PDF, ImageC
    // becomes PDF, ImageC, Text, ImageB, ImageI. A string PDF does not count as the name, so PDF
    // is added behind it. With mode 2 on PDF 1.4, and with mode 3, the entry stays as it is and a
    // missing one is not created.
    const Case cases[] = {
        {"0 completes in order",
         0,
         1,
         7,
         true,
         {"PDF", "ImageC"},
         true,
         true,
         {"PDF", "ImageC", "Text", "ImageB", "ImageI"}},
        {"0 creates", 0, 1, 7, false, {}, true, true, all},
        {"0 with all present",
         0,
         1,
         7,
         true,
         {"ImageI", "Text", "PDF", "ImageC", "ImageB"},
         false,
         true,
         {"ImageI", "Text", "PDF", "ImageC", "ImageB"}},
        {"0 counts only names",
         0,
         1,
         7,
         true,
         {"?PDF"},
         true,
         true,
         {"?", "PDF", "Text", "ImageB", "ImageC", "ImageI"}},
        {"1 removes", 1, 1, 7, true, {"PDF"}, true, false, {}},
        {"1 without one", 1, 1, 7, false, {}, false, false, {}},
        {"2 on PDF 1.3",
         2,
         1,
         3,
         true,
         {"PDF", "ImageC"},
         true,
         true,
         {"PDF", "ImageC", "Text", "ImageB", "ImageI"}},
        {"2 on PDF 1.0", 2, 1, 0, false, {}, true, true, all},
        {"2 on PDF 1.4", 2, 1, 4, true, {"PDF", "ImageC"}, false, true, {"PDF", "ImageC"}},
        {"2 on PDF 1.4 without one", 2, 1, 4, false, {}, false, false, {}},
        {"2 on PDF 2.0", 2, 2, 0, true, {"PDF"}, true, false, {}},
        {"another mode", 3, 1, 3, true, {"PDF"}, false, true, {"PDF"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A document for each case, because version and save option belong to the document and
        // would otherwise carry over into the next case.
        const GADoc doc = GADocFactory::GetDefault()->NewDocument();
        doc.SetVersion(c.major, c.minor);
        doc.GetParams().mWriteProcSet = c.mode;
        const GADict resources(doc, kOResourceManagerDirect);
        if (c.hasProcSet) {
            const GAArray array(doc, kOResourceManagerDirect);
            for (const std::string& name : c.before) {
                // Skips the mark and appends the rest as a string, so "?PDF" gives an element with
                // the right text but the wrong type.
                if (name[0] == '?')
                    array.Append(GAString(doc, GBuffer(name.c_str() + 1), kOResourceManagerDirect));
                else
                    array.Append(Name(doc, name.c_str()));
            }
            resources.Put("ProcSet", array);
        }
        GOResourceManager manager(resources);
        EXPECT_EQ(manager.UpdateProcSet(), c.changed);
        // Fatal, because ProcSetOf reads the array next and needs it to be there. The handle made
        // above shows the result, as the manager works on that same dictionary.
        ASSERT_EQ(resources.HasKey("ProcSet"), c.present);
        if (c.present) {
            EXPECT_EQ(ProcSetOf(resources), c.after);
        }
        // Only an entry the manager created itself is checked for being indirect; one that was
        // there is completed as the direct array it was.
        if (c.present && !c.hasProcSet) {
            EXPECT_FALSE(resources.Get("ProcSet").IsDirect()) << "a new ProcSet is indirect";
        }

        // No resources, nothing to change and nothing created.
        GOResourceManager bare(doc);
        EXPECT_FALSE(bare.UpdateProcSet());
        EXPECT_FALSE(IsDict(bare.GetResourcesDict()));
    }
}

// A ProcSet that is no array is refused; the end of a generation swallows that and keeps what
// it pruned.
TEST_F(GOResourceManagerTest, AProcSetThatIsNoArrayIsRefused) {
    // The wrong ProcSet stands next to an unused font, so one generation both has something to
    // prune and meets the error.
    const GADict resources(mDoc, kOResourceManagerDirect);
    resources.Put("ProcSet", Name(mDoc, "PDF"));
    const GADict fonts(mDoc, kOResourceManagerDirect);
    fonts.Put("F1", NumberedDict(mDoc, 1));
    resources.Put("Font", fonts);
    GOResourceManager manager(resources);
    EXPECT_THROW(manager.UpdateProcSet(), GAExWrongObjectType);
    // Nothing is used between the two calls, so F1 goes and the emptied Font with it. The font's
    // absence below shows that the failure over the ProcSet did not undo the pruning.
    manager.BeginContentGeneration();
    EXPECT_NO_THROW(manager.EndContentGeneration());
    EXPECT_FALSE(resources.HasKey("Font"));
}

// The end of a generation keeps what was used, the default spaces and what children borrowed,
// drops the rest with kinds left empty, and leaves everything alone for a keeper of unused
// resources (whose ProcSet is still brought in line).
TEST_F(GOResourceManagerTest, EndOfGenerationPrunesWhatWentUnused) {
    // The two flags choose the situation; the remaining fields are the names that must be left
    // under each kind once the generation has ended.
    struct Case {
        const char* what;
        bool keepUnused;
        bool childBorrows;
        std::vector<std::string> colorSpaces;
        std::vector<std::string> fonts;
        bool hasProperties;
    };
    const Case cases[] = {
        {"pruning",
         false,
         false,
         {"CS1", "DefaultCMYK", "DefaultGray", "DefaultRGB"},
         {"F1"},
         false},
        {"borrowed by a child",
         false,
         true,
         {"CS1", "CS2", "DefaultCMYK", "DefaultGray", "DefaultRGB"},
         {"F1"},
         false},
        {"keeping unused",
         true,
         false,
         {"CS1", "CS2", "CS3", "DefaultCMYK", "DefaultGray", "DefaultRGB"},
         {"F1", "F2"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GADict resources(mDoc, kOResourceManagerDirect);
        const GADict spaces(mDoc, kOResourceManagerDirect);
        // Kept in a variable, like f1 below, because the resources made later must wrap the same
        // objects the dictionary holds in order to be found under CS1 and F1.
        const GADict cs1 = NumberedDict(mDoc, 1);
        for (const char* name : {"CS2", "CS3"})
            spaces.Put(name, Name(mDoc, "DeviceRGB"));
        spaces.Put("CS1", cs1);
        // No resource uses these during the generation, so in the pruning cases they survive by
        // their names alone.
        for (const char* name : {"DefaultCMYK", "DefaultGray", "DefaultRGB"})
            spaces.Put(name, Name(mDoc, "DeviceGray"));
        resources.Put("ColorSpace", spaces);
        const GADict fonts(mDoc, kOResourceManagerDirect);
        const GADict f1 = NumberedDict(mDoc, 2);
        fonts.Put("F1", f1);
        fonts.Put("F2", NumberedDict(mDoc, 3));
        resources.Put("Font", fonts);
        // The only entry is unused, so pruning empties this kind and the key itself must
        // disappear, except when unused resources are kept.
        const GADict properties(mDoc, kOResourceManagerDirect);
        properties.Put("P0", NumberedDict(mDoc, 4));
        resources.Put("Properties", properties);

        // The owner's way of rebuilding a content: the resources are taken over into a new
        // dictionary, which records every name.
        GOResourceManager manager(GADict(mDoc, kOResourceManagerIndirect));
        manager.CopyResourcesFrom(resources);
        manager.SetKeepUnusedResources(c.keepUnused);
        GOResourceManager child(mDoc);
        child.SetParent(&manager, false);
        manager.BeginContentGeneration();
        // The child is still alive and attached when the generation ends, so its borrowing keeps
        // CS2. CS3 holds the same device name but nobody asked for it, and it is dropped.
        if (c.childBorrows) {
            EXPECT_NE(child.GetColorSpace(GBuffer("CS2"), true, true), nullptr);
        }
        // Adding the resources is what marks them as used. They are found under their recorded
        // names, so CS1 and F1 are answered and no new entries are made.
        GSharedObject<GOResource> space(new FakeResource(Kinds({1, 31, 32}), cs1));
        GSharedObject<GOResource> font(new FakeResource(Kinds({1, 31, 34}), f1));
        EXPECT_EQ(GBuffer::ToStdString(manager.AddResource(space.Get())), "CS1");
        EXPECT_EQ(GBuffer::ToStdString(manager.AddResource(font.Get())), "F1");
        manager.EndContentGeneration();

        const GADict after(manager.GetResourcesDict());
        EXPECT_EQ(NamesOf(after.GetDict("ColorSpace")), c.colorSpaces);
        EXPECT_EQ(NamesOf(after.GetDict("Font")), c.fonts);
        EXPECT_EQ(after.HasKey("Properties"), c.hasProperties);
        // Expected in full in each case, although the source had no ProcSet: the end of the
        // generation creates it under the new document's unchanged save option, also when pruning
        // is off.
        EXPECT_EQ(ProcSetOf(after),
                  (std::vector<std::string>{"PDF", "Text", "ImageB", "ImageC", "ImageI"}));
    }
}

} // namespace
