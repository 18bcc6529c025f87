// Graphics-state parameter dictionaries in memory: the factory's resource and its kinds, the
// presence tests and getters over tables of entries, what the setters write, and what applying a
// dictionary sets in a graphics state, with the parameter bits it reports and the failure that
// ends it.
#include "model/resources/GOExtGStateResource.h"

#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "model/GOCloneStrategyShallow.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOGraphicsStateParameters.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOGraphicsState.h"
#include "model/resources/GOFunction.h"
#include "model/resources/GOFunctionIdentity.h"
#include "model/resources/GOResourceManager.h"
#include "model/resources/GOSoftMaskDict.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "tests/model/GOPaintedStandIns.h"
#include "tests/model/GORecordingVisitor.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goextgstateresourcetest {

namespace {

using Entries = std::vector<std::pair<const char*, GAObject>>;
// Creation flag for objects stored inside their container instead of getting an object number of
// their own.
constexpr uint32_t kDirect = GAObjectImp::kCreateDirect;

// The least element that can take over the parameters of a graphics state, for reading them back
// through the element's own accessors. Clone and Process are stubs, as the test that uses it
// neither copies nor visits it.
class Element : public GOPaintedStandIn<GOElement> {
public:
    explicit Element(const GOGraphicsState& state) { SetFromGraphicsState(state); }
    std::unique_ptr<GOObject> Clone(GOCloneStrategy&) const override { return nullptr; }
    void Process(GOVisitor&) override {}
};

// Gives each test an empty document and short builders for its objects. The builders create
// objects in mDoc, direct unless a test asks for an indirect dictionary, so the setter tests can
// tell later whether a value belongs to the right document.
class GOExtGStateResourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GOLibraryStartup());
        mDocument = std::make_unique<GODocument>(true);
        mDoc = mDocument->GetPDFDoc();
    }
    void TearDown() override {
        // The handle is dropped before the document that owns the PDF, and both before the library
        // goes down; the reverse of SetUp.
        mDoc = GADoc();
        mDocument.reset();
        GOLibraryShutdown();
    }

    GAObject Name(const char* name) const { return GAName(mDoc, GBuffer(name), kDirect); }
    GAObject Number(double value) const { return GANumber(mDoc, value, kDirect); }
    GAObject Bool(bool value) const { return GABool(mDoc, value, kDirect); }
    // The const is that of the handle, not of the array behind it, which is why Append works.
    // Elements keep the order given, which matters for dash arrays, fonts and transfer functions.
    GAObject Array(const std::vector<GAObject>& elements) const {
        const GAArray array(mDoc, kDirect);
        for (const GAObject& element : elements)
            array.Append(element);
        return array;
    }
    GAObject Numbers(const std::vector<double>& values) const {
        std::vector<GAObject> elements;
        for (double v : values)
            elements.push_back(Number(v));
        return Array(elements);
    }
    // A dictionary holding the entries in the order given.
    GADict Dict(const Entries& entries, uint32_t creation = kDirect) const {
        // Tests ask for an indirect dictionary where the same object must be recognised again, as
        // with functions, fonts and masks. Entries are put in the order given, but an iterator
        // follows the storage, so a test that depends on order has to look it up.
        const GADict dict(mDoc, creation);
        for (const auto& entry : entries)
            dict.Put(GName(entry.first), entry.second);
        return dict;
    }
    // An exponential function dictionary, indirect.
    GADict FunctionDict(double c1) const {
        // With C0 = 0 and N = 1 the function is c1 * x, so c1 = 1 passes values through and 0.5
        // halves them. The different C1 makes functions distinguishable in the text of a
        // dictionary.
        return Dict({{"FunctionType", Number(2)},
                     {"Domain", Numbers({0, 1})},
                     {"C0", Numbers({0})},
                     {"C1", Numbers({c1})},
                     {"N", Number(1)}},
                    GAObjectImp::kCreateIndirect);
    }
    // Creates a new dictionary at every call, so two calls with the same number still give two
    // different functions.
    GOFunction* Function(double c1) const {
        return GOObjectFactory::Instance()->GetFunction(FunctionDict(c1));
    }
    // Null if the factory's answer is not a graphics-state resource. One test checks for that; the
    // others use the result directly.
    GOExtGStateResource* Resource(const GADict& dict) const {
        return dynamic_cast<GOExtGStateResource*>(
            GOObjectFactory::Instance()->GetExtGStateResource(dict));
    }
    GOExtGStateResource* Resource(const Entries& entries) const { return Resource(Dict(entries)); }
    // The dictionary's entries in its order, each "key value" with names as /Name.
    static std::string Text(const GAObject& object) {
        // Renders a value as one line that can be compared with a literal, going down into arrays
        // and dictionaries. The objects must not refer back to themselves, as there is no guard
        // against a cycle. Kinds without a case, such as streams or null, come out as a question
        // mark.
        switch (object.GetType()) {
        case GAObjectImp::kName:
            return "/" + GBuffer::ToStdString(GAName(object).GetValue());
        case GAObjectImp::kBool:
            return GABool(object).GetValue() ? "true" : "false";
        case GAObjectImp::kNumber: {
            // std::to_string writes six decimals, which are then trimmed: 0.02 gives 0.020000 and
            // then 0.02, while 10 gives 10.000000, then "10." and, after the test below, 10.
            // Differences beyond the sixth decimal do not show.
            std::string text = std::to_string(GANumber(object).GetReal());
            text.erase(text.find_last_not_of('0') + 1);
            if (text.back() == '.')
                text.pop_back();
            return text;
        }
        case GAObjectImp::kArray: {
            const GAArray array(object);
            std::string text = "[";
            for (int32_t i = 0; i < array.GetCount(); ++i)
                text += (i ? " " : "") + Text(array.Get(i));
            return text + "]";
        }
        case GAObjectImp::kDict: {
            // Keys in byte order: the dictionary's own order is that of its storage.
            GADictIterator it{GADict(object)};
            GName key;
            GAObject value;
            std::map<std::string, std::string> entries;
            // The map sorts by byte, so capitals precede small letters: TK comes before ca, and OP
            // before op. Expected texts must be written in that order.
            while (it.Next(key, value))
                entries[GBuffer::ToStdString(key.Text())] = Text(value);
            std::string text = "<<";
            // The opening brackets alone have length 2, so the first entry gets no space before
            // it.
            for (const auto& [k, v] : entries)
                text += (text.size() > 2 ? " " : "") + k + " " + v;
            return text + ">>";
        }
        default:
            return "?";
        }
    }

    // Owns the document; mDoc below is the PDF handle taken from it.
    std::unique_ptr<GODocument> mDocument;
    GADoc mDoc;
};

// Turns a model failure into its id so that it can be compared like a value; 0 means the call
// returned normally. Exceptions of other types pass through and fail the test, which keeps a
// wrong-object-type error from being mistaken for a model error.
template <class F>
int32_t ModelErrorOf(F&& call) {
    try {
        call();
    } catch (const GOSimpleException& e) {
        return e.GetErrorId();
    }
    return 0;
}

// ---- The resource

TEST_F(GOExtGStateResourceTest, TheFactorysResourceWrapsTheVeryDictionary) {
    GOObjectFactory& factory = *GOObjectFactory::Instance();
    // An indirect dictionary, so the lookups below meet one and the same object.
    const GADict dict = Dict({{"Type", Name("ExtGState")}}, GAObjectImp::kCreateIndirect);
    GOExtGStateResource* resource = Resource(dict);
    ASSERT_NE(resource, nullptr);
    EXPECT_TRUE(resource->GetPDFObject() == dict);
    // One dictionary has one resource: the specific lookup, the general one and CreateFromObject
    // must return the same pointer, not equal copies.
    EXPECT_EQ(Resource(dict), resource);
    EXPECT_EQ(factory.GetResource(dict), resource);
    EXPECT_EQ(resource->CreateFromObject(dict), resource);
    GOObjectKindSet kinds;
    // The set is compared as a whole, so a missing kind and a surplus one both fail.
    for (int32_t kind : {1, 31, 33})
        kinds |= GOObjectKindSet(kind);
    EXPECT_TRUE(resource->GetKindSet() == kinds);

    // A number is no dictionary, so three ways of wrapping it must refuse. The check after them
    // shows that the refused SetPDFObject left the resource on its old dictionary.
    const GAObject number = Number(1);
    EXPECT_THROW(factory.GetExtGStateResource(number), GAExWrongObjectType);
    EXPECT_THROW(resource->CreateFromObject(number), GAExWrongObjectType);
    EXPECT_THROW(resource->SetPDFObject(number), GAExWrongObjectType);
    EXPECT_TRUE(resource->GetPDFObject() == dict);
    // A dictionary the factory holds as a resource of another family is no graphics state.
    const GADict list = Dict({{"MCID", Number(1)}});
    // Called for its effect: the factory now holds this dictionary as a property list. Without
    // this step the next lookup would have no other family to conflict with.
    factory.GetPropertiesResource(list);
    // The object is a dictionary as required, so the refusal is a model error and not the
    // wrong-object-type exception seen above.
    EXPECT_EQ(ModelErrorOf([&] { factory.GetExtGStateResource(list); }), 1111008);

    // The resource manager's new graphics state is an indirect dictionary of its document.
    GOResourceManager manager(GADict(mDoc, kDirect));
    // The manager's own Resources dictionary is direct, while the state it creates is not, and the
    // new dictionary carries its Type entry and nothing else.
    GOResource* created = manager.CreateExtGState();
    ASSERT_NE(dynamic_cast<GOExtGStateResource*>(created), nullptr);
    EXPECT_FALSE(created->GetPDFObject().IsDirect());
    EXPECT_EQ(Text(created->GetPDFObject()), "<<Type /ExtGState>>");
}

TEST_F(GOExtGStateResourceTest, CopiesAndVisits) {
    GOExtGStateResource* resource = Resource({{"ca", Number(0.5)}});
    GOCloneStrategyShallow strategy(mDoc);
    // The copy must be another object with equal entries, and the factory must know it: looking up
    // the copy's dictionary gives back this very resource instead of wrapping it a second time.
    auto* copy = dynamic_cast<GOExtGStateResource*>(resource->CloneResource(strategy));
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->GetPDFObject() == resource->GetPDFObject());
    EXPECT_EQ(copy->GetFillAlpha(), 0.5);
    EXPECT_EQ(Resource(GADict(copy->GetPDFObject())), copy);

    // Records the visit first and then throws, so the test can see both that the right method was
    // called and what became of the exception.
    class Throwing : public GORecordingVisitor {
    public:
        void VisitExtGStateResource(GOExtGStateResource* resource) override {
            GORecordingVisitor::VisitExtGStateResource(resource);
            throw GOSimpleException(1113000);
        }
    };
    Throwing visitor;
    // Not guarded by a try: Process itself must catch the visitor's exception and pass it to the
    // visitor's handler, which counts it in mHandled. An exception that escaped would fail the
    // test.
    resource->Process(visitor);
    EXPECT_EQ(visitor.mCalls, std::vector<std::string>{"VisitExtGStateResource"});
    EXPECT_EQ(visitor.mHandled, 1);
}

// ---- Presence tests and getters

TEST_F(GOExtGStateResourceTest, EachPresenceTestAnswersForItsKeysAlone) {
    using Test = bool (GOExtGStateResource::*)() const;
    // Each row pairs a presence test with the keys that make it answer true. Two keys mean that
    // either is enough: BG or BG2 for black generation, and op or OP for the fill overprint, since
    // OP also stands in for a missing op.
    const struct {
        const char* name;
        Test test;
        std::vector<std::string> keys;
    } tests[] = {
        {"alpha is shape", &GOExtGStateResource::HasAlphaIsShape, {"AIS"}},
        {"black generation", &GOExtGStateResource::HasBlackGeneration, {"BG", "BG2"}},
        {"blend mode", &GOExtGStateResource::HasBlendMode, {"BM"}},
        {"fill alpha", &GOExtGStateResource::HasFillAlpha, {"ca"}},
        {"fill overprint", &GOExtGStateResource::HasFillOverprint, {"op", "OP"}},
        {"halftone", &GOExtGStateResource::HasHalftone, {"HT"}},
        {"halftone origin", &GOExtGStateResource::HasHalftoneOrigin, {"HTO"}},
        {"halftone phase", &GOExtGStateResource::HasHalftonePhase, {"HTP"}},
        {"overprint mode", &GOExtGStateResource::HasOverprintMode, {"OPM"}},
        {"smoothness", &GOExtGStateResource::HasSmoothness, {"SM"}},
        {"soft mask", &GOExtGStateResource::HasSoftMask, {"SMask"}},
        {"stroke adjustment", &GOExtGStateResource::HasStrokeAdjustment, {"SA"}},
        {"stroke alpha", &GOExtGStateResource::HasStrokeAlpha, {"CA"}},
        {"stroke overprint", &GOExtGStateResource::HasStrokeOverprint, {"OP"}},
        {"text knockout", &GOExtGStateResource::HasTextKnockout, {"TK"}},
        {"transfer", &GOExtGStateResource::HasTransfer, {"TR", "TR2"}},
        {"undercolour removal", &GOExtGStateResource::HasUndercolorRemoval, {"UCR", "UCR2"}},
        {"black-point compensation",
         &GOExtGStateResource::HasBlackPointCompensation,
         {"UseBlackPtComp"}},
    };
    // The last four keys belong to no presence test, so a dictionary holding just one of them must
    // get false from every row.
    const char* allKeys[] = {
        "AIS", "BG",   "BG2",  "BM", "ca", "op", "OP",  "HT",  "HTO",  "HTP",
        "OPM", "SM",   "SA",   "CA", "TK", "TR", "TR2", "UCR", "UCR2", "UseBlackPtComp",
        "LW",  "Type", "Font", "D"};
    for (const char* key : allKeys) {
        // The presence tests look at keys, whatever their values are.
        GOExtGStateResource* resource = Resource({{key, Name("Whatever")}});
        // With 24 keys and 18 tests this makes 432 answers. For OP alone two rows must say true,
        // stroke overprint and fill overprint; for op only the fill row does.
        for (const auto& t : tests) {
            SCOPED_TRACE(std::string(key) + " / " + t.name);
            bool expected = false;
            for (const std::string& k : t.keys)
                expected = expected || k == key;
            // The parentheses around the member pointer expression are needed, because a call
            // binds tighter than ->*.
            EXPECT_EQ((resource->*t.test)(), expected);
        }
    }
}

TEST_F(GOExtGStateResourceTest, GettersReadTheirEntriesOrGiveTheDefaults) {
    // Getters do not throw on an entry of the wrong kind; they answer as if it were absent, with 1
    // for the alphas, 0 for the smoothness and false for the overprints. This is milder than
    // ApplyTo, which ends with a failure on such an entry, and it differs from the presence tests,
    // which look at the key alone.
    const struct {
        const char* name;
        Entries entries;
        double ca, CA, sm;
        bool op, OP;
    } cases[] = {
        {"empty", {}, 1.0, 1.0, 0.0, false, false},
        {"values",
         {{"ca", Number(0.25)},
          {"CA", Number(0.75)},
          {"SM", Number(0.02)},
          {"op", Bool(true)},
          {"OP", Bool(false)}},
         0.25,
         0.75,
         0.02,
         true,
         false},
        {"wrong kinds count as absent",
         {{"ca", Name("Half")},
          {"CA", Bool(true)},
          {"SM", Numbers({1})},
          {"op", Number(1)},
          {"OP", Name("true")}},
         1.0,
         1.0,
         0.0,
         false,
         false},
        {"OP alone stands for the fill", {{"OP", Bool(true)}}, 1.0, 1.0, 0.0, true, true},
        {"op false wins over OP", {{"OP", Bool(true)}, {"op", Bool(false)}}, 1, 1, 0, false, true},
        {"op of another kind leaves OP",
         {{"op", Number(0)}, {"OP", Bool(true)}},
         1,
         1,
         0,
         true,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GOExtGStateResource* resource = Resource(c.entries);
        EXPECT_DOUBLE_EQ(resource->GetFillAlpha(), c.ca);
        EXPECT_DOUBLE_EQ(resource->GetStrokeAlpha(), c.CA);
        EXPECT_DOUBLE_EQ(resource->GetSmoothness(), c.sm);
        // The fill falls back on OP unless op is a boolean. With op = 0 and OP = true the number
        // is passed over and the answer is true; with op = false it stays false.
        EXPECT_EQ(resource->GetFillOverprint(), c.op);
        // The stroke does not look at op: OP true with op false still gives true.
        EXPECT_EQ(resource->GetStrokeOverprint(), c.OP);
    }
}

// ---- Setters

TEST_F(GOExtGStateResourceTest, SettersWriteDirectValuesIntoTheDictionary) {
    // Two functions with different C1, so the expected texts show which one was written and in
    // what order.
    GOFunction* f1 = Function(1);
    GOFunction* f2 = Function(0.5);
    // Null entries are allowed in the list; the case of four functions with one missing relies on
    // that.
    const auto functions = [](std::vector<GOFunction*> list) {
        GTable<GSharedObject<GOFunction>> table;
        for (GOFunction* f : list)
            table.Append(GSharedObject<GOFunction>(f));
        return table;
    };
    const auto names = [](std::vector<const char*> list) {
        GTable<GBuffer> table;
        for (const char* n : list)
            table.Append(GBuffer(n));
        return table;
    };
    const std::string fn1 = "<<C0 [0] C1 [1] Domain [0 1] FunctionType 2 N 1>>";
    const std::string fn2 = "<<C0 [0] C1 [0.5] Domain [0 1] FunctionType 2 N 1>>";
    // Each row gives the entries before, the calls made and the complete text afterwards. Because
    // the whole dictionary is compared, an old partner key left behind, such as TR beside TR2,
    // fails the row just as a wrong value does.
    const struct {
        const char* name;
        Entries before;
        std::function<void(GOExtGStateResource&)> set;
        std::string after;
    } cases[] = {
        {"flags and numbers",
         {},
         [](GOExtGStateResource& r) {
             // Six independent entries in one go; the flag that is false must be written too, not
             // left out.
             r.SetAlphaIsShape(true);
             r.SetTextKnockout(false);
             r.SetFillAlpha(0.25);
             r.SetStrokeAlpha(0.5);
             r.SetSmoothness(0.02);
             r.SetOverprintMode(1);
         },
         "<<AIS true CA 0.5 OPM 1 SM 0.02 TK false ca 0.25>>"},
        {"overprint",
         {},
         [](GOExtGStateResource& r) { r.SetOverprint(true, false); },
         "<<OP true op false>>"},
        {"fill overprint",
         {},
         [](GOExtGStateResource& r) { r.SetFillOverprint(true); },
         "<<op true>>"},
        {"halftone origin and phase",
         {},
         [](GOExtGStateResource& r) {
             // The phase is written as signed numbers, -3 staying -3, and the origin keeps its
             // fraction.
             r.SetHalftoneOrigin(10, -2.5);
             r.SetHalftonePhase(-3, 32767);
         },
         "<<HTO [10 -2.5] HTP [-3 32767]>>"},
        {"no halftone",
         {},
         [](GOExtGStateResource& r) { r.SetHalftone(GAObject()); },
         "<<HT /Default>>"},
        {"no black generation drops BG",
         {{"BG", Name("Identity")}},
         [](GOExtGStateResource& r) { r.SetBlackGeneration(nullptr); },
         "<<BG2 /Default>>"},
        {"a black generation drops BG2",
         {{"BG2", Name("Default")}},
         [&](GOExtGStateResource& r) { r.SetBlackGeneration(f1); },
         "<<BG " + fn1 + ">>"},
        {"undercolour removal pair",
         {{"UCR2", Name("Identity")}},
         [&](GOExtGStateResource& r) { r.SetUndercolorRemoval(f2); },
         "<<UCR " + fn2 + ">>"},
        {"no transfer",
         {{"TR", Name("Identity")}},
         [](GOExtGStateResource& r) { r.SetTransferFunction(nullptr); },
         "<<TR2 /Default>>"},
        {"no transfer functions",
         {{"TR", Name("Identity")}},
         [&](GOExtGStateResource& r) { r.SetTransferFunctions(functions({})); },
         "<<TR2 /Default>>"},
        {"one transfer function",
         {{"TR2", Name("Default")}},
         [&](GOExtGStateResource& r) { r.SetTransferFunctions(functions({f1})); },
         "<<TR " + fn1 + ">>"},
        {"four transfer functions",
         {{"TR2", Name("Default")}},
         [&](GOExtGStateResource& r) {
             // The order of the four is kept, and f2 appearing twice in a row shows that repeats
             // are not merged here, unlike blend modes.
             r.SetTransferFunctions(functions({f1, f2, f2, f1}));
         },
         "<<TR [" + fn1 + " " + fn2 + " " + fn2 + " " + fn1 + "]>>"},
        {"four with a none",
         {{"TR", Name("Identity")}},
         [&](GOExtGStateResource& r) {
             // One missing function makes the whole set count as none: the old TR goes and TR2
             // /Default comes, instead of an array with a gap.
             r.SetTransferFunctions(functions({f1, nullptr, f1, f1}));
         },
         "<<TR2 /Default>>"},
        {"two transfer functions change nothing",
         {{"TR", Name("Identity")}},
         [&](GOExtGStateResource& r) {
             // Counts of 0, 1 and 4 have a meaning in these rows; 2 has none, and the call must
             // return with the old entry still in place.
             r.SetTransferFunctions(functions({f1, f2}));
         },
         "<<TR /Identity>>"},
        {"blend mode Compatible",
         {},
         [](GOExtGStateResource& r) { r.SetBlendMode(GBuffer("Compatible")); },
         "<<BM /Normal>>"},
        {"blend modes Compatible and Normal",
         {},
         [&](GOExtGStateResource& r) {
             // Compatible is written as Normal, which makes the second name a repeat. One name is
             // left, and a single name is written plainly, not as an array of one.
             r.SetBlendModes(names({"Compatible", "Normal"}));
         },
         "<<BM /Normal>>"},
        {"blend modes with a repeat",
         {},
         [&](GOExtGStateResource& r) {
             // The later Multiply is dropped, so the remaining names keep the order of their first
             // appearance.
             r.SetBlendModes(names({"Multiply", "Screen", "Multiply"}));
         },
         "<<BM [/Multiply /Screen]>>"},
        {"one blend mode",
         {},
         [&](GOExtGStateResource& r) { r.SetBlendModes(names({"Compatible"})); },
         "<<BM /Normal>>"},
        {"no blend modes",
         {{"BM", Name("Screen")}},
         [&](GOExtGStateResource& r) { r.SetBlendModes(names({})); },
         "<<>>"},
        {"no soft mask",
         {},
         [](GOExtGStateResource& r) { r.SetSoftMask(nullptr); },
         "<<SMask /None>>"},
        {"stroke adjustment off",
         {},
         [](GOExtGStateResource& r) { r.SetStrokeAdjustment(0); },
         "<<SA false>>"},
        {"stroke adjustment 1 removes SA",
         {{"SA", Bool(true)}},
         [](GOExtGStateResource& r) { r.SetStrokeAdjustment(1); },
         "<<>>"},
        {"stroke adjustment on, then 5",
         {},
         [](GOExtGStateResource& r) {
             // 5 is not a setting, so the SA true written by 2 must survive the second call.
             r.SetStrokeAdjustment(2);
             r.SetStrokeAdjustment(5);
         },
         "<<SA true>>"},
        {"black-point compensation",
         {},
         [](GOExtGStateResource& r) {
             // 1 writes /Default and 3 is ignored, so the second call must not disturb the first.
             r.SetBlackPointCompensation(1);
             r.SetBlackPointCompensation(3);
         },
         "<<UseBlackPtComp /Default>>"},
        {"black-point compensation off",
         {},
         [](GOExtGStateResource& r) { r.SetBlackPointCompensation(0); },
         "<<UseBlackPtComp /OFF>>"},
        {"black-point compensation on",
         {},
         [](GOExtGStateResource& r) { r.SetBlackPointCompensation(2); },
         "<<UseBlackPtComp /ON>>"},
    };
    // A new dictionary is built from the row's entries each time, so the rows do not depend on one
    // another.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GOExtGStateResource* resource = Resource(c.before);
        c.set(*resource);
        EXPECT_EQ(Text(resource->GetPDFObject()), c.after);
        // Every value written is a direct object of the dictionary's document.
        GADictIterator it{GADict(resource->GetPDFObject())};
        GName key;
        GAObject value;
        while (it.Next(key, value)) {
            EXPECT_TRUE(value.GetDoc() == mDoc);
            // Dictionaries and arrays are left out of this check because a function is passed in
            // as an indirect dictionary and may stay one. Names, numbers and booleans must be
            // stored in place.
            if (value.GetType() != GAObjectImp::kDict && value.GetType() != GAObjectImp::kArray) {
                EXPECT_TRUE(value.IsDirect());
            }
        }
    }
}

// Objects of another document are brought in: a halftone, a function and a soft mask.
TEST_F(GOExtGStateResourceTest, ObjectsOfAnotherDocumentAreMovedIn) {
    // Local to the test body, so this second document is gone before TearDown shuts the library
    // down.
    GODocument other(true);
    const GADoc otherDoc = other.GetPDFDoc();
    const GADict halftone(otherDoc, GAObjectImp::kCreateIndirect);
    halftone.Put("HalftoneType", GANumber(otherDoc, 1, kDirect));
    const GADict mask(otherDoc, GAObjectImp::kCreateIndirect);
    mask.Put("S", GAName(otherDoc, GBuffer("Alpha"), kDirect));
    // A function can be a bare name as well, so moving has to work for a direct object and not
    // just for indirect dictionaries.
    const GAName identity(otherDoc, GBuffer("Identity"), kDirect);
    GOExtGStateResource* resource = Resource(GADict(mDoc, GAObjectImp::kCreateIndirect));
    // The three values all come from the other document, while the resource's dictionary lies in
    // mDoc.
    resource->SetHalftone(halftone);
    resource->SetSoftMask(GOObjectFactory::Instance()->GetSoftMaskDict(mask));
    resource->SetTransferFunction(GOObjectFactory::Instance()->GetFunction(identity));
    const GADict dict(resource->GetPDFObject());
    for (const char* key : {"HT", "SMask", "TR"}) {
        SCOPED_TRACE(key);
        // Asks the stored value for its document, since the printed text alone could not reveal a
        // reference into the other file.
        EXPECT_TRUE(dict.Get(GName(key)).GetDoc() == mDoc);
    }
    // Moving must bring the contents along too, not leave empty dictionaries.
    EXPECT_EQ(Text(dict), "<<HT <<HalftoneType 1>> SMask <<S /Alpha>> TR /Identity>>");
}

// ---- Applying

TEST_F(GOExtGStateResourceTest, ApplyingSetsTheParametersAndTheirBits) {
    using B = GOGraphicsStateParameters;
    // Indirect, so that the mask reached through the SMask entry is the same object, and thus the
    // same resource, as the one fetched here for comparison.
    const GADict softMask = Dict({{"S", Name("Luminosity")}}, GAObjectImp::kCreateIndirect);
    GOSoftMaskDict* mask = GOObjectFactory::Instance()->GetSoftMaskDict(softMask);
    const GADict fn = FunctionDict(1);
    // Each row gives a dictionary, the exact bits ApplyTo must report for it and a check of the
    // state. The flags are compared for equality, so a parameter changed without its bit and a bit
    // without its parameter are both noticed.
    const struct {
        const char* name;
        Entries entries;
        uint32_t bits;
        std::function<void(const GOGraphicsState&)> check;
    } cases[] = {
        {"OP true alone",
         {{"OP", Bool(true)}},
         B::StrokeOverprint | B::FillOverprint,
         [](const GOGraphicsState& s) {
             // Without op, OP settles both overprints and therefore reports both bits.
             EXPECT_TRUE(s.GetStrokeOverprint());
             EXPECT_TRUE(s.GetFillOverprint());
         }},
        {"op false, then OP true",
         {{"op", Bool(false)}, {"OP", Bool(true)}},
         B::StrokeOverprint | B::FillOverprint,
         [](const GOGraphicsState& s) {
             // op decides the fill even though OP is present; OP then speaks for the stroke alone.
             // The next row puts the same entries in the other order and expects the same.
             EXPECT_TRUE(s.GetStrokeOverprint());
             EXPECT_FALSE(s.GetFillOverprint());
         }},
        {"OP true, then op false",
         {{"OP", Bool(true)}, {"op", Bool(false)}},
         B::StrokeOverprint | B::FillOverprint,
         [](const GOGraphicsState& s) {
             EXPECT_TRUE(s.GetStrokeOverprint());
             EXPECT_FALSE(s.GetFillOverprint());
         }},
        {"overprint mode",
         {{"OPM", Number(1)}},
         B::OverprintMode,
         [](const GOGraphicsState& s) { EXPECT_EQ(s.GetOverprintMode(), 1); }},
        {"line parameters set no bits",
         {{"LW", Number(3)},
          {"LC", Number(3)},
          {"LJ", Number(2)},
          {"ML", Number(4)},
          {"FL", Number(0.5)},
          {"D", Array({Numbers({2, 1}), Number(1)})},
          {"RI", Name("Saturation")}},
         0,
         [](const GOGraphicsState& s) {
             EXPECT_EQ(s.GetLineWidth(), 3);
             // A cap of 3 lies outside the PDF range of 0 to 2. It does not end the call; the
             // state is left with 0.
             EXPECT_EQ(s.GetLineCap(), 0);
             EXPECT_EQ(s.GetLineJoin(), 2);
             EXPECT_EQ(s.GetMiterLimit(), 4);
             EXPECT_EQ(s.GetFlatness(), 0.5);
             // D holds the dash array first and the phase second, so [[2 1] 1] gives the lengths 2
             // and 1 and a phase of 1.
             ASSERT_EQ(s.GetDashArray().GetCount(), 2);
             EXPECT_EQ(s.GetDashArray()[0], 2);
             EXPECT_EQ(s.GetDashArray()[1], 1);
             EXPECT_EQ(s.GetDashPhase(), 1);
             EXPECT_EQ(GBuffer::ToStdString(s.GetRenderingIntent()), "Saturation");
         }},
        {"stroke adjustment and smoothness",
         {{"SA", Bool(true)}, {"SM", Number(0.02)}},
         B::StrokeAdjustment | B::Smoothness,
         [](const GOGraphicsState& s) {
             EXPECT_EQ(s.GetStrokeAdjustment(), 2);
             EXPECT_DOUBLE_EQ(s.GetSmoothness(), 0.02);
         }},
        {"BG, then BG2 /Default",
         {{"BG", fn}, {"BG2", Name("Default")}},
         B::BlackGeneration,
         [](const GOGraphicsState& s) { EXPECT_EQ(s.GetBlackGeneration(), nullptr); }},
        {"BG2 /Default, then BG",
         {{"BG2", Name("Default")}, {"BG", fn}},
         B::BlackGeneration,
         [](const GOGraphicsState& s) { EXPECT_EQ(s.GetBlackGeneration(), nullptr); }},
        {"UCR2 over UCR",
         {{"UCR2", fn}, {"UCR", Name("Identity")}},
         B::UndercolorRemoval,
         [&](const GOGraphicsState& s) {
             // UCR2 wins: had UCR been taken, the state would hold the identity function and not
             // this dictionary.
             ASSERT_NE(s.GetUndercolorRemoval(), nullptr);
             EXPECT_TRUE(s.GetUndercolorRemoval()->GetPDFObject() == fn);
         }},
        {"TR /Identity",
         {{"TR", Name("Identity")}},
         B::Transfer,
         [](const GOGraphicsState& s) {
             GTable<GSharedObject<GOFunction>> list;
             s.GetTransferFunctions(list);
             // A single function stays a list of one; it is not repeated for four components.
             ASSERT_EQ(list.GetCount(), 1);
             EXPECT_NE(dynamic_cast<GOFunctionIdentity*>(list[0].Get()), nullptr);
         }},
        {"TR array of four",
         {{"TR", Array({fn, Name("Identity"), fn, fn})}},
         B::Transfer,
         [&](const GOGraphicsState& s) {
             GTable<GSharedObject<GOFunction>> list;
             s.GetTransferFunctions(list);
             // Inside the array a name and a dictionary may be mixed, and the position of the
             // identity function shows that the order is kept.
             ASSERT_EQ(list.GetCount(), 4);
             EXPECT_TRUE(list[0]->GetPDFObject() == fn);
             EXPECT_NE(dynamic_cast<GOFunctionIdentity*>(list[1].Get()), nullptr);
             EXPECT_TRUE(list[3]->GetPDFObject() == fn);
         }},
        {"TR2 over TR",
         {{"TR", fn}, {"TR2", Name("Default")}},
         B::Transfer,
         [](const GOGraphicsState& s) {
             GTable<GSharedObject<GOFunction>> list;
             s.GetTransferFunctions(list);
             // /Default in TR2 gives an empty list even though TR names a function, and the
             // Transfer bit is still reported.
             EXPECT_EQ(list.GetCount(), 0);
         }},
        {"halftone and phase cut to 16 bits",
         {{"HT", Dict({{"HalftoneType", Number(1)}})}, {"HTP", Numbers({3, 70000})}},
         B::Halftone | B::HalftonePhase,
         [](const GOGraphicsState& s) {
             EXPECT_NE(s.GetHalftone(), nullptr);
             uint16_t x = 0, y = 0;
             s.GetHalftonePhase(x, y);
             EXPECT_EQ(x, 3);
             // 70000 does not fit into 16 bits and wraps to 4464 instead of being refused or
             // limited to 65535.
             EXPECT_EQ(y, 70000 - 65536);
         }},
        {"a short phase",
         {{"HTP", Numbers({7})}},
         B::HalftonePhase,
         [](const GOGraphicsState& s) {
             // Started at 9 so that the 0 expected for y must come from the getter and not from
             // the initial value. The missing second element counts as 0.
             uint16_t x = 9, y = 9;
             s.GetHalftonePhase(x, y);
             EXPECT_EQ(x, 7);
             EXPECT_EQ(y, 0);
         }},
        {"alphas, blend modes, alpha is shape, knockout",
         {{"ca", Number(0.25)},
          {"CA", Number(0.5)},
          {"BM", Array({Name("Multiply"), Name("Screen")})},
          {"AIS", Bool(true)},
          {"TK", Bool(false)}},
         B::FillAlpha | B::StrokeAlpha | B::BlendMode | B::AlphaIsShape | B::TextKnockout,
         [](const GOGraphicsState& s) {
             EXPECT_EQ(s.GetFillAlpha(), 0.25);
             EXPECT_EQ(s.GetStrokeAlpha(), 0.5);
             GTable<GBuffer> modes;
             s.GetBlendModes(modes);
             // The state keeps the complete list in its order, not just the first usable mode.
             ASSERT_EQ(modes.GetCount(), 2);
             EXPECT_EQ(GBuffer::ToStdString(modes[1]), "Screen");
             EXPECT_TRUE(s.GetAlphaIsShape());
             EXPECT_FALSE(s.GetTextKnockout());
         }},
        {"one blend mode",
         {{"BM", Name("Darken")}},
         B::BlendMode,
         [](const GOGraphicsState& s) {
             GTable<GBuffer> modes;
             s.GetBlendModes(modes);
             // A name that stands alone reads back as a list of one, so callers can treat both
             // forms alike.
             ASSERT_EQ(modes.GetCount(), 1);
             EXPECT_EQ(GBuffer::ToStdString(modes[0]), "Darken");
         }},
        {"black-point compensation ON",
         {{"UseBlackPtComp", Name("ON")}},
         B::BlackPointCompensation,
         [](const GOGraphicsState& s) { EXPECT_EQ(s.GetBlackPointCompensation(), 2); }},
        {"black-point compensation OFF",
         {{"UseBlackPtComp", Name("OFF")}},
         B::BlackPointCompensation,
         [](const GOGraphicsState& s) { EXPECT_EQ(s.GetBlackPointCompensation(), 0); }},
        {"a soft mask",
         {{"SMask", softMask}},
         B::SoftMask,
         [&](const GOGraphicsState& s) {
             EXPECT_EQ(s.GetSoftMask(), mask);
             // The mask is stored together with the matrix in force when the dictionary is
             // applied, here the one the loop below sets. A later change of the matrix thus does
             // not alter what was recorded for the mask.
             const GMatrix m = s.GetSoftMaskMatrix();
             EXPECT_EQ(std::vector<double>({m.mA, m.mB, m.mC, m.mD, m.mE, m.mF}),
                       std::vector<double>({2, 0, 0, 2, 5, 5}));
         }},
        {"keys of no parameter",
         {{"Type", Name("ExtGState")}, {"Other", Number(1)}},
         0,
         [](const GOGraphicsState&) {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GOGraphicsState state;
        // A matrix other than the identity, needed by the soft mask row: with the identity a
        // matrix that was not taken over could go unnoticed.
        state.SetMatrix(GMatrix(2, 0, 0, 2, 5, 5));
        uint32_t flags = 0;
        Resource(c.entries)->ApplyTo(state, flags);
        EXPECT_EQ(flags, c.bits);
        c.check(state);
    }
}

// The pairs that touch one parameter settle it whatever their order: the dictionary's order is
// that of its storage, so dictionaries with more and more other keys are tried until each pair
// has been met in both orders.
TEST_F(GOExtGStateResourceTest, PairsSettleTheirParameterInEitherOrder) {
    const GADict fn = FunctionDict(1);
    // Each row names two keys that touch one parameter and the result that must come out in both
    // orders. The values are given as functions, so each dictionary tried below asks for them
    // anew.
    const struct {
        const char* first;
        const char* second;
        std::function<GAObject()> firstValue, secondValue;
        std::function<void(const GOGraphicsState&)> check;
        // The storage keeps "OP" before "op" whatever else the dictionary holds, so only that
        // order can be met for them.
        bool bothOrders = true;
    } pairs[] = {
        {"op", "OP", [&] { return Bool(false); }, [&] { return Bool(true); },
         [](const GOGraphicsState& s) {
             EXPECT_FALSE(s.GetFillOverprint());
             EXPECT_TRUE(s.GetStrokeOverprint());
         },
         false},
        {"BG2", "BG", [&] { return Name("Default"); }, [&] { return GAObject(fn); },
         [](const GOGraphicsState& s) { EXPECT_EQ(s.GetBlackGeneration(), nullptr); }},
        {"UCR2", "UCR", [&] { return Name("Default"); }, [&] { return GAObject(fn); },
         [](const GOGraphicsState& s) { EXPECT_EQ(s.GetUndercolorRemoval(), nullptr); }},
        {"TR2", "TR", [&] { return Name("Default"); }, [&] { return GAObject(fn); },
         [](const GOGraphicsState& s) {
             GTable<GSharedObject<GOFunction>> list;
             s.GetTransferFunctions(list);
             EXPECT_EQ(list.GetCount(), 0);
         }},
    };
    // Interned names borrow their text for the life of the process.
    static const std::vector<std::string> kFillers = [] {
        // Names X0 to X63, which match no parameter, so they change the storage without changing
        // the result.
        std::vector<std::string> names;
        for (int32_t i = 0; i < 64; ++i)
            names.push_back("X" + std::to_string(i));
        return names;
    }();
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair.first);
        // Index 0 stands for dictionaries where the pair's first key is met first, index 1 for the
        // opposite.
        bool seen[2] = {false, false};
        // Goes from no fillers up to 64 and stops as soon as both orders were met. For op and OP
        // the second order does not turn up, so all 65 dictionaries are tried. The result is
        // checked in every round, not only in the ones that bring a new order.
        for (size_t fillers = 0; fillers <= kFillers.size() && !(seen[0] && seen[1]); ++fillers) {
            Entries entries;
            for (size_t i = 0; i < fillers; ++i)
                entries.push_back({kFillers[i].c_str(), Number(1)});
            // Both insertion orders, for keys that share their home in the storage.
            if (fillers % 2 == 0) {
                // An even number of fillers puts the first key in first, an odd number the second:
                // with 0 fillers BG2 precedes BG, with 1 filler BG precedes BG2.
                entries.push_back({pair.first, pair.firstValue()});
                entries.push_back({pair.second, pair.secondValue()});
            } else {
                entries.push_back({pair.second, pair.secondValue()});
                entries.push_back({pair.first, pair.firstValue()});
            }
            GOExtGStateResource* resource = Resource(entries);
            GADictIterator it{GADict(resource->GetPDFObject())};
            GName key;
            GAObject value;
            // The search ends at whichever key of the pair comes first. Stopping at the second
            // leaves this false, which is then counted as the opposite order.
            bool firstComesFirst = false;
            while (it.Next(key, value)) {
                if (key == GName(pair.first)) {
                    firstComesFirst = true;
                    break;
                }
                if (key == GName(pair.second))
                    break;
            }
            seen[firstComesFirst ? 0 : 1] = true;
            GOGraphicsState state;
            uint32_t flags = 0;
            // Applied whichever order was found, so ApplyTo has to settle the pair by the keys and
            // not by which one it read last.
            resource->ApplyTo(state, flags);
            pair.check(state);
        }
        if (pair.bothOrders) {
            // Guards the test itself: if the storage gave just one order for all the sizes tried,
            // the checks above would have passed without proving the other.
            EXPECT_TRUE(seen[0] && seen[1]) << "only one order met";
        }
    }
}

// The origin is stored after mapping, not as written in the dictionary, so the matrix must be set
// before the dictionary is applied.
TEST_F(GOExtGStateResourceTest, TheHalftoneOriginIsMappedThroughTheMatrix) {
    GOGraphicsState state;
    state.SetMatrix(GMatrix(2, 0, 0, 2, 5, 5));
    uint32_t flags = 0;
    Resource({{"HTO", Numbers({10, 20})}})->ApplyTo(state, flags);
    EXPECT_EQ(flags, GOGraphicsStateParameters::HalftoneOrigin);
    double x = 0, y = 0;
    state.GetHalftoneOrigin(x, y);
    // 10 * 2 + 5 = 25, and for y 20 * 2 + 5 = 45.
    EXPECT_EQ(x, 25);
    EXPECT_EQ(y, 45);
    // A missing element counts as 0.
    Resource({{"HTO", Numbers({10})}})->ApplyTo(state, flags);
    state.GetHalftoneOrigin(x, y);
    EXPECT_EQ(x, 25);
    // The missing y is taken as 0 before the mapping: 0 * 2 + 5 = 5. The result is therefore not
    // 0, and the 45 of the first call is gone too.
    EXPECT_EQ(y, 5);
}

TEST_F(GOExtGStateResourceTest, ANameSoftMaskClearsTheMaskAndStillSetsItsBit) {
    GOGraphicsState state;
    // The state starts with a mask, since on a fresh state a null afterwards would prove nothing.
    state.SetSoftMask(GOObjectFactory::Instance()->GetSoftMaskDict(
        Dict({{"S", Name("Alpha")}}, GAObjectImp::kCreateIndirect)));
    ASSERT_NE(state.GetSoftMask(), nullptr);
    // Bits already set stay set.
    uint32_t flags = GOGraphicsStateParameters::FillColor;
    Resource({{"SMask", Name("None")}})->ApplyTo(state, flags);
    EXPECT_EQ(state.GetSoftMask(), nullptr);
    // The reported bits are added to what the caller passed in, so FillColor remains beside the
    // new SoftMask bit.
    EXPECT_EQ(flags, GOGraphicsStateParameters::FillColor | GOGraphicsStateParameters::SoftMask);
}

// A Type 0 font sets the font and its size.
TEST_F(GOExtGStateResourceTest, AFontEntrySetsTheFontAndItsSize) {
    // A Type 0 font refers to its glyph font through DescendantFonts, so that dictionary is built
    // first.
    const GADict descendant = Dict(
        {{"Type", Name("Font")}, {"Subtype", Name("CIDFontType2")}, {"BaseFont", Name("Sans")}},
        GAObjectImp::kCreateIndirect);
    const GADict font = Dict({{"Type", Name("Font")},
                              {"Subtype", Name("Type0")},
                              {"BaseFont", Name("Sans")},
                              {"Encoding", Name("Identity-H")},
                              {"DescendantFonts", Array({descendant})}},
                             GAObjectImp::kCreateIndirect);
    GOGraphicsState state;
    uint32_t flags = 0;
    Resource({{"Font", Array({font, Number(12)})}})->ApplyTo(state, flags);
    // Compared with a number and not with the parameter names, so a change of the bit values
    // themselves would show here.
    EXPECT_EQ(flags, 0x30u);
    ASSERT_NE(state.GetTextFont(), nullptr);
    EXPECT_TRUE(state.GetTextFont()->GetPDFObject() == font);
    // The state holds the factory's resource for this dictionary, not a second one wrapped around
    // it.
    EXPECT_EQ(state.GetTextFont(), GOObjectFactory::Instance()->GetFontResource(font));
    EXPECT_EQ(state.GetFontSize(), 12);
}

// Any value that cannot be applied ends the call with one failure; what came before stays.
TEST_F(GOExtGStateResourceTest, AValueThatCannotBeAppliedEndsTheCall) {
    // Each row has one entry that cannot be applied. Whatever is wrong, a kind, a name, a length
    // or an element inside an array, the caller must see the same failure id and not the differing
    // exceptions of the object layer.
    const struct {
        const char* name;
        Entries entries;
    } cases[] = {
        {"a name where a number belongs", {{"CA", Name("Half")}}},
        {"a number where a boolean belongs", {{"OP", Number(1)}}},
        {"a function name of no function", {{"BG", Name("Sideways")}}},
        {"a short transfer array", {{"TR", Array({Name("Identity")})}}},
        {"a soft mask that is no dictionary", {{"SMask", Number(1)}}},
        {"a font that is no dictionary", {{"Font", Array({Number(1), Number(12)})}}},
        {"a font without a size", {{"Font", Array({Dict({{"Subtype", Name("Type0")}})})}}},
        {"a dash array of names", {{"D", Array({Array({Name("x")}), Number(0)})}}},
        {"a blend-mode array with a number", {{"BM", Array({Name("Screen"), Number(1)})}}},
        {"a black-point setting that is no name", {{"UseBlackPtComp", Bool(true)}}},
        {"an origin of names", {{"HTO", Array({Name("x")})}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Entries entries = c.entries;
        // Two good entries are placed around the bad one, as witnesses of how far the call got.
        // Their place in the vector does not decide that; the storage order does, and it is read
        // below.
        entries.insert(entries.begin(), {"LW", Number(2)});
        entries.push_back({"ca", Number(0.5)});
        GOExtGStateResource* resource = Resource(entries);
        // The soft mask goes first; the other entries in the dictionary's own order, so what
        // comes before the refused entry in that order is applied and what follows is not.
        const GName refused(c.entries[0].first);
        // For SMask both stay false: the mask is handled before the other entries, so its failure
        // means that neither witness was applied.
        bool lineWidthFirst = false;
        bool fillAlphaFirst = false;
        if (refused != GName("SMask")) {
            GADictIterator it{GADict(resource->GetPDFObject())};
            GName key;
            GAObject value;
            // Stops at the refused key without looking at it, so the flags cover exactly the
            // entries that precede it.
            while (it.Next(key, value) && key != refused) {
                lineWidthFirst = lineWidthFirst || key == GName("LW");
                fillAlphaFirst = fillAlphaFirst || key == GName("ca");
            }
        }
        GOGraphicsState state;
        // Starts with a bit already set, to show that a call ending in a failure neither clears
        // nor replaces the caller's bits.
        uint32_t flags = GOGraphicsStateParameters::Halftone;
        EXPECT_EQ(ModelErrorOf([&] { resource->ApplyTo(state, flags); }), 1113000);
        // Nothing is rolled back: a width applied before the failure stays 2, and one that was not
        // reached keeps the fresh state's 1. The fill alpha follows the same pattern with 0.5 and
        // 1.
        EXPECT_EQ(state.GetLineWidth(), lineWidthFirst ? 2 : 1);
        EXPECT_EQ(state.GetFillAlpha(), fillAlphaFirst ? 0.5 : 1);
        // Only ca can add a bit here. An applied LW changes the state without reporting, so the
        // flags alone do not tell whether the state was touched.
        EXPECT_EQ(flags, GOGraphicsStateParameters::Halftone |
                             (fillAlphaFirst ? GOGraphicsStateParameters::FillAlpha : 0u));
    }
}

// /Default read through an element gives 1, which writes /Default again.
TEST_F(GOExtGStateResourceTest, BlackPointDefaultRoundTripsThroughAnElement) {
    GOGraphicsState state;
    uint32_t flags = 0;
    Resource({{"UseBlackPtComp", Name("Default")}})->ApplyTo(state, flags);
    // The element takes its parameters from the state on construction, so the dictionary has to be
    // applied before this line.
    const Element element(state);
    EXPECT_TRUE(element.HasBlackPointCompensation());
    EXPECT_EQ(element.GetBlackPointCompensation(), 1);
    // Naming the type picks the overload that takes entries and starts from an empty dictionary,
    // so the text compared below holds nothing but what the setter wrote.
    GOExtGStateResource* written = Resource(Entries{});
    // The element's number is handed on unchanged: /Default reads as 1, and the setter turns 1
    // into /Default, not into /OFF for 0 or /ON for 2.
    written->SetBlackPointCompensation(element.GetBlackPointCompensation());
    EXPECT_EQ(Text(written->GetPDFObject()), "<<UseBlackPtComp /Default>>");
}

} // namespace

} // namespace goextgstateresourcetest
