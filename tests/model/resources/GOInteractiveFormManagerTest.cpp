// The document's form manager over forms built in a new document: the field kinds by /FT, the
// cache, parents through /Parent (loops included), fields by type in every widget mode, the
// removal of fields with their sub-trees, the signature message, purging, the listener and the
// table of action types.
#include "model/resources/GOInteractiveFormManager.h"

#include "core/containers/GSignal.h"
#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOInteractiveFormField.h"
#include "model/elements/GOSignatureField.h"
#include "model/native/GOTextField.h"
#include "pdf/native/GADocDigSignatureMessage.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAString.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gointeractiveformmanagertest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

constexpr uint32_t kDirect = GAObjectImp::kCreateDirect;
// An indirect object can be referred to from several places, which the forms here need: one field
// dictionary may sit in /Fields, in a /Kids array and under another field's /Parent at once.
constexpr uint32_t kIndirect = GAObjectImp::kCreateIndirect;
using Field = GSharedObject<GOInteractiveFormField>;

// Each test gets an empty document with no /AcroForm and its own object factory. Tests build the
// form with Listed, Kid and MakeWidget, then question one manager over it. Since that manager
// lives until TearDown, the cached field counts add up over the whole test.
class GOInteractiveFormManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        GOObjectFactory::SetInstance(new GOObjectFactory);
        mDoc.CreateNew();
    }
    void TearDown() override {
        // The manager was built over mDoc, so it goes first, while the document is still open; the
        // factory installed by SetUp goes last.
        mManager.reset();
        mDoc.Close();
        GOObjectFactory::SetInstance(nullptr);
    }

    // Built on the first call and kept, so later calls see the same cache. A test that sends
    // signals has to call this beforehand, or there is no manager to hear them.
    GOInteractiveFormManager& Manager() {
        if (!mManager)
            mManager = std::make_unique<GOInteractiveFormManager>(mDoc);
        return *mManager;
    }

    // Creates /AcroForm with an empty /Fields when the root has none. Merely calling this, or
    // Listed, gives the document a form, so tests about a missing form must not call it once the
    // form is meant to be absent.
    GAArray Fields() {
        const GADict root = mDoc.GetRoot();
        if (!root.HasKey("AcroForm")) {
            const GADict form(mDoc, kIndirect);
            form.Put("Fields", GAArray(mDoc, kIndirect));
            root.Put("AcroForm", form);
        }
        return root.GetDict("AcroForm").GetArray("Fields");
    }

    // A new indirect field dictionary: /FT the name (none for null), /T the partial name.
    GADict NewField(const char* type, const char* name) {
        // The dictionary is tied to nothing yet: it is in no /Fields and no /Kids until Listed,
        // Kid or the test puts it there.
        const GADict dict(mDoc, kIndirect);
        if (type != nullptr)
            dict.Put("FT", GAName(mDoc, GBuffer(type), kDirect));
        dict.Put("T", GAString(mDoc, GBuffer(name), kDirect));
        return dict;
    }
    // Adds the field at the end of /Fields, so the order of Listed calls is the order of the
    // top-level fields.
    GADict Listed(const char* type, const char* name) {
        const GADict dict = NewField(type, name);
        Fields().Append(dict);
        return dict;
    }
    // A kid of the parent: /Parent set and appended to the parent's /Kids.
    GADict Kid(const GADict& parent, const char* type, const char* name) {
        // The kid is reachable only through its parent. It does not become an element of /Fields
        // unless the test appends it there as well.
        const GADict kid = NewField(type, name);
        kid.Put("Parent", parent);
        // The array is made with the first kid, so a field that never had one has no /Kids key at
        // all; the removal tests tell a missing key from an empty array.
        if (!parent.HasKey("Kids"))
            parent.Put("Kids", GAArray(mDoc, kIndirect));
        parent.GetArray("Kids").Append(kid);
        return kid;
    }
    void MakeWidget(const GADict& dict) { dict.Put("Subtype", GAName(mDoc, "Widget", kDirect)); }

    static std::string NameOf(const Field& field) {
        // A null field shows up as the word "null" in a joined list of names instead of being
        // dereferenced.
        return field.IsNull() ? "null"
                              : GString::ToStdString(field->GetPartialName(), GUtf8EncodingGet());
    }
    // Joins the partial names with single spaces in table order, so comparing the string checks
    // the order as well as the content. An empty table gives "".
    static std::string Names(const GTable<Field>& fields) {
        std::string names;
        for (int32_t i = 0; i < fields.GetCount(); ++i)
            names += (i > 0 ? " " : "") + NameOf(fields[i]);
        return names;
    }
    // Counts instead of merely finding, so a test can tell an element present once from one
    // present twice.
    static int32_t Occurrences(const GAArray& array, const GAObject& object) {
        int32_t found = 0;
        for (int32_t i = 0; i < array.GetCount(); ++i)
            found += array.Get(i) == object ? 1 : 0;
        return found;
    }

    GADoc mDoc;
    std::unique_ptr<GOInteractiveFormManager> mManager;
};

TEST_F(GOInteractiveFormManagerTest, FieldTypesChooseTheFieldClass) {
    enum Kind { kNone, kPlain, kText, kSignature };
    struct Case {
        const char* mName;
        std::function<void(const GADict&)> mType;
        // The class expected for the case; kNone stands for a null field, kPlain for an object
        // that is neither a text nor a signature field.
        Kind mKind;
    };
    // Returns a setter that writes the given name under /FT. The inner lambda keeps only the
    // pointer to the text, which is enough for the string literals passed here.
    auto name = [this](const char* value) {
        return [this, value](const GADict& dict) {
            dict.Put("FT", GAName(mDoc, GBuffer(value), kDirect));
        };
    };
    // Five of the eight cases put a name under /FT: Tx, Sig, Btn, Ch and Foo. They make up the
    // cached count of 5 at the end. A string "Tx" gives no field although its bytes match, because
    // the kind of object counts too.
    const Case cases[] = {
        {"Tx", name("Tx"), kText},
        {"Sig", name("Sig"), kSignature},
        {"Btn", name("Btn"), kPlain},
        {"Ch", name("Ch"), kPlain},
        {"an unknown name", name("Foo"), kPlain},
        {"FT a string", [this](const GADict& d) { d.Put("FT", GAString(mDoc, GBuffer("Tx"), 0)); },
         kNone},
        {"FT a number", [this](const GADict& d) { d.Put("FT", GANumber(mDoc, 1, 0)); }, kNone},
        {"no FT", [](const GADict&) {}, kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        // Listed without /FT first, so the setter alone decides what the entry holds, or whether
        // it exists.
        const GADict dict = Listed(nullptr, c.mName);
        c.mType(dict);
        const Field field = Manager().GetField(dict);
        switch (c.mKind) {
        case kNone:
            EXPECT_TRUE(field.IsNull());
            break;
        case kPlain:
            ASSERT_FALSE(field.IsNull());
            // A non-null field is not enough here: both special classes have to be ruled out to
            // show that the general one was chosen.
            EXPECT_EQ(dynamic_cast<GOTextField*>(field.Get()), nullptr);
            EXPECT_EQ(dynamic_cast<GOSignatureField*>(field.Get()), nullptr);
            break;
        case kText:
            EXPECT_NE(dynamic_cast<GOTextField*>(field.Get()), nullptr);
            break;
        case kSignature:
            EXPECT_NE(dynamic_cast<GOSignatureField*>(field.Get()), nullptr);
            break;
        }
        if (!field.IsNull()) {
            EXPECT_EQ(field->GetDict(), dict);
            EXPECT_EQ(NameOf(field), c.mName);
        }
    }
    // Only the fields with a name under /FT were made.
    EXPECT_EQ(Manager().GetCachedFieldCount(), 5);
}

TEST_F(GOInteractiveFormManagerTest, OnlyListedDictionariesHaveFields) {
    const GADict parent = Listed("Tx", "parent");
    // The kid has an /FT name and hangs below a listed field, so being absent from /Fields is the
    // only thing that denies it an object.
    const GADict kid = Kid(parent, "Tx", "kid");
    const GADict loose = NewField("Tx", "loose");
    EXPECT_TRUE(Manager().GetField(kid).IsNull());
    EXPECT_TRUE(Manager().GetField(loose).IsNull());
    EXPECT_TRUE(Manager().GetField(GADict()).IsNull());
    // Checked before the parent is asked for, since that request would add an entry. The three
    // refused lookups left none behind.
    EXPECT_EQ(Manager().GetCachedFieldCount(), 0);
    EXPECT_FALSE(Manager().GetField(parent).IsNull());
}

TEST_F(GOInteractiveFormManagerTest, NoFormNoFields) {
    // Made with NewField and not Listed, because Listed would create the form this test needs to
    // be missing.
    const GADict dict = NewField("Tx", "a");
    EXPECT_TRUE(Manager().GetField(dict).IsNull());
    GTable<Field> found;
    // A null entry placed beforehand: the count of 0 below then shows that the search empties the
    // table, and not just that it appends nothing.
    found.Append(Field());
    Manager().FindFieldsByType(found, GBuffer("Tx"), GOInteractiveFormManager::kAllFields);
    EXPECT_EQ(found.GetCount(), 0);
}

TEST_F(GOInteractiveFormManagerTest, OneObjectPerDictionaryWithItsListedParent) {
    const GADict top = Listed("Btn", "top");
    const GADict child = Listed("Tx", "child");
    child.Put("Parent", top);
    const GADict unlistedParent = NewField("Tx", "unlisted");
    const GADict orphan = Listed("Tx", "orphan");
    // This parent has a type but is not in /Fields, so it yields no object. The orphan itself is
    // still made, with a null parent.
    orphan.Put("Parent", unlistedParent);

    const Field childField = Manager().GetField(child);
    ASSERT_FALSE(childField.IsNull());
    EXPECT_EQ(Manager().GetField(child), childField);
    // Asked for after the child, whose lookup already had to make the parent. The equal pointers
    // show that this call returns that same object.
    const Field topField = Manager().GetField(top);
    EXPECT_EQ(childField->GetParent(), topField.Get());
    EXPECT_EQ(topField->GetParent(), nullptr);
    const Field orphanField = Manager().GetField(orphan);
    ASSERT_FALSE(orphanField.IsNull());
    EXPECT_EQ(orphanField->GetParent(), nullptr);
    // The three are child, top and orphan; the unlisted parent adds nothing.
    EXPECT_EQ(Manager().GetCachedFieldCount(), 3);
}

// Listed fields whose /Parent chains come back: the walk stops at the dictionary it met, and
// the field at the top of what was walked has no parent.
TEST_F(GOInteractiveFormManagerTest, ParentLoopsEndAtTheRepeat) {
    struct Case {
        const char* mName;
        int32_t mLength;  // fields in the loop
        int32_t mParents; // parents above the asked field
    };
    const Case cases[] = {
        {"own parent", 1, 0},
        {"two", 2, 1},
        {"five", 5, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        std::vector<GADict> loop;
        for (int32_t i = 0; i < c.mLength; ++i)
            loop.push_back(Listed("Tx", c.mName));
        // Links each field to the next and the last back to the first. With length 2, field 0
        // points to 1 and 1 to 0; with length 1, field 0 points to itself.
        for (int32_t i = 0; i < c.mLength; ++i)
            loop[i].Put("Parent", loop[(i + 1) % c.mLength]);
        // For length 5 the walk goes from field 0 through 1, 2, 3 and 4, then meets 0 again and
        // stops, which leaves 4 parents above the asked field.
        const Field field = Manager().GetField(loop[0]);
        ASSERT_FALSE(field.IsNull());
        int32_t parents = 0;
        // This count ends only because the made objects form an open chain; parent pointers that
        // ran in a circle would keep it going forever.
        for (GOInteractiveFormField* up = field->GetParent(); up != nullptr; up = up->GetParent())
            ++parents;
        EXPECT_EQ(parents, c.mParents);
        // The other members of the loop must be obtainable too, wherever the first walk cut the
        // chain.
        for (int32_t i = 0; i < c.mLength; ++i)
            EXPECT_FALSE(Manager().GetField(loop[i]).IsNull());
    }
}

// A chain of listed parents far deeper than a stack of calls could hold.
TEST_F(GOInteractiveFormManagerTest, DeepParentChainsNeedNoDeepStack) {
    constexpr int32_t kDepth = 3000;
    std::vector<GADict> chain;
    for (int32_t i = 0; i < kDepth; ++i) {
        // Types alternate so that the chain mixes text fields and plain ones. The shared name "f"
        // does no harm, as lookups go by dictionary.
        chain.push_back(Listed(i % 2 == 0 ? "Tx" : "Btn", "f"));
        if (i > 0)
            chain[i - 1].Put("Parent", chain[i]);
    }
    // One request for the lowest field, chain[0], makes its ancestors as well, which is why the
    // cache holds 3000 entries right after it.
    const Field bottom = Manager().GetField(chain[0]);
    ASSERT_FALSE(bottom.IsNull());
    EXPECT_EQ(Manager().GetCachedFieldCount(), kDepth);
    // Climbs from the bottom to the field without a parent and expects the object of the last
    // dictionary, so the links are unbroken over the whole depth.
    EXPECT_EQ(Manager().GetField(chain[kDepth - 1]).Get(), [&] {
        GOInteractiveFormField* top = bottom.Get();
        while (top->GetParent() != nullptr)
            top = top->GetParent();
        return top;
    }());
}

// A field without /FT in the middle of a chain has no object: the field below it has no parent,
// the one above it is made all the same.
TEST_F(GOInteractiveFormManagerTest, AParentWithoutTypeGivesNoParent) {
    const GADict top = Listed("Btn", "top");
    const GADict middle = Listed(nullptr, "middle");
    const GADict bottom = Listed("Tx", "bottom");
    middle.Put("Parent", top);
    bottom.Put("Parent", middle);
    // The request caches two fields, bottom and top. The walk goes on past the untyped middle, yet
    // top is not handed to bottom as a substitute parent.
    const Field field = Manager().GetField(bottom);
    ASSERT_FALSE(field.IsNull());
    EXPECT_EQ(field->GetParent(), nullptr);
    EXPECT_EQ(Manager().GetCachedFieldCount(), 2);
    EXPECT_TRUE(Manager().GetField(middle).IsNull());
}

TEST_F(GOInteractiveFormManagerTest, FieldsByTypeAndWidgetMode) {
    // The field and its widget are one dictionary here, whereas withKid below has its widget as a
    // separate first kid. Mode 2 must find both shapes.
    const GADict merged = Listed("Tx", "merged");
    MakeWidget(merged);
    Listed("Tx", "bare");
    const GADict withKid = Listed("Tx", "withKid");
    MakeWidget(Kid(withKid, nullptr, "w"));
    // A first kid that is itself listed makes the parent no widget field.
    const GADict listedKid = Listed("Tx", "listedKid");
    const GADict kidOfIt = Kid(listedKid, "Tx", "kidOfIt");
    Fields().Append(kidOfIt);
    const GADict button = Listed("Btn", "button");
    MakeWidget(button);
    Listed(nullptr, "untyped");
    // A kid's own type is not looked at: only the top-level fields count.
    const GADict group = Listed(nullptr, "group");
    MakeWidget(Kid(group, "Tx", "groupKid"));

    struct Case {
        const char* mType;
        int32_t mMode;
        const char* mNames;
    };
    // Modes 0 and 2 split the fields of a type and mode 1 gives both parts: for Tx, three without
    // a widget and two with one make five, in /Fields order. Modes 3 and -1 match nothing, and an
    // empty type does not pick up the fields that lack /FT.
    const Case cases[] = {
        {"Tx", 0, "bare listedKid kidOfIt"},
        {"Tx", 1, "merged bare withKid listedKid kidOfIt"},
        {"Tx", 2, "merged withKid"},
        {"Tx", 3, ""},
        {"Tx", -1, ""},
        {"Btn", 2, "button"},
        {"Btn", 0, ""},
        {"Ch", 1, ""},
        {"", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mType) + " mode " + std::to_string(c.mMode));
        GTable<Field> found;
        Manager().FindFieldsByType(found, GBuffer(c.mType), c.mMode);
        EXPECT_EQ(Names(found), c.mNames);
    }
}

TEST_F(GOInteractiveFormManagerTest, FieldsByTypeRefuseElementsOfOtherKinds) {
    Listed("Tx", "a");
    // The number follows a valid text field, so the search meets a good element first and must
    // still raise at the bad one.
    Fields().Append(GANumber(mDoc, 3, kDirect));
    GTable<Field> found;
    EXPECT_THROW(Manager().FindFieldsByType(found, GBuffer("Tx"), 1), GAExWrongObjectType);
}

TEST_F(GOInteractiveFormManagerTest, RemovingAFieldTakesItsSubTreeOutOfTheForm) {
    const GADict keep = Listed("Tx", "keep");
    const GADict gone = Listed("Btn", "gone");
    const GADict first = Kid(gone, nullptr, "first");
    const GADict second = Kid(gone, "Tx", "second");
    const GADict grandKid = Kid(second, "Tx", "grandKid");
    // A kid listed in /Fields as well leaves it with the field.
    Fields().Append(second);
    // Three fields are cached from here: keep, gone and second. The kids first and grandKid are
    // not in /Fields, so they have no objects.
    const Field keptField = Manager().GetField(keep);
    ASSERT_FALSE(Manager().GetField(gone).IsNull());
    ASSERT_FALSE(Manager().GetField(second).IsNull());
    EXPECT_EQ(Manager().GetCachedFieldCount(), 3);

    // Removes one of three top-level elements, but second is also listed and lies in the sub-tree,
    // so only keep remains in /Fields and in the cache.
    Manager().RemoveField(gone);
    EXPECT_EQ(Fields().GetCount(), 1);
    EXPECT_EQ(Fields().Get(0), keep);
    EXPECT_EQ(Manager().GetCachedFieldCount(), 1);
    // The removed fields' own /Kids are left empty.
    for (const GADict& emptied : {gone, second}) {
        ASSERT_TRUE(emptied.HasKey("Kids"));
        EXPECT_EQ(emptied.GetArray("Kids").GetCount(), 0);
    }
    // Removal clears the links downwards only: the removed kids still carry their /Parent entries.
    EXPECT_TRUE(first.HasKey("Parent"));
    EXPECT_TRUE(grandKid.HasKey("Parent"));
    EXPECT_TRUE(Manager().GetField(gone).IsNull());
    // The surviving field must be the object made before the removal, not a new one for the same
    // dictionary.
    EXPECT_EQ(Manager().GetField(keep), keptField);
}

TEST_F(GOInteractiveFormManagerTest, RemovingAKidLeavesItsSiblings) {
    struct Case {
        const char* mName;
        int32_t mKids;
        bool mKidsLeft;
    };
    // With two kids the array stays and holds one. When the only kid goes, the parent loses the
    // /Kids key altogether instead of keeping an empty array.
    const Case cases[] = {
        {"one of two", 2, true},
        {"the only kid", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        const GADict parent = Listed("Tx", c.mName);
        std::vector<GADict> kids;
        for (int32_t i = 0; i < c.mKids; ++i)
            kids.push_back(Kid(parent, nullptr, "kid"));
        // The kid is not in /Fields and was never asked for, so the removal has to work from the
        // dictionary alone, through its /Parent.
        Manager().RemoveField(kids[0]);
        EXPECT_EQ(parent.HasKey("Kids"), c.mKidsLeft);
        if (c.mKidsLeft) {
            EXPECT_EQ(parent.GetArray("Kids").GetCount(), c.mKids - 1);
            EXPECT_EQ(Occurrences(parent.GetArray("Kids"), kids[0]), 0);
        }
        EXPECT_EQ(Occurrences(Fields(), parent), 1);
    }
}

// /Kids that hold the field itself, an ancestor, or one kid twice.
TEST_F(GOInteractiveFormManagerTest, RemovalEndsOnKidsThatComeBack) {
    const GADict top = Listed("Tx", "top");
    const GADict kid = Kid(top, "Tx", "kid");
    // In the end the /Kids of top hold kid, top and kid again, and those of kid hold top and kid.
    // A walk that followed them without noticing repeats would never finish.
    top.GetArray("Kids").Append(top);
    kid.Put("Kids", GAArray(mDoc, kDirect));
    kid.GetArray("Kids").Append(top);
    kid.GetArray("Kids").Append(kid);
    top.GetArray("Kids").Append(kid);
    Manager().RemoveField(top);
    EXPECT_EQ(Fields().GetCount(), 0);
    EXPECT_EQ(top.GetArray("Kids").GetCount(), 0);
}

// Without a form the removal still takes the field out of its parent and the cache first.
TEST_F(GOInteractiveFormManagerTest, RemovalWithoutAFormRaisesAfterItsFirstSteps) {
    const GADict parent = Listed("Tx", "parent");
    const GADict kid = Kid(parent, "Tx", "kid");
    const Field field = Manager().GetField(parent);
    ASSERT_FALSE(field.IsNull());
    // The parent's object is cached before the form goes. From here on the test must not call
    // Fields(), which would build a new form and keep the exceptions from being raised.
    mDoc.GetRoot().Remove("AcroForm");
    EXPECT_THROW(Manager().RemoveField(kid), GAExWrongObjectType);
    // The first removal raised, yet the kid had already left its parent; being the only one, it
    // took the /Kids key with it.
    EXPECT_FALSE(parent.HasKey("Kids"));
    EXPECT_THROW(Manager().RemoveField(parent), GAExWrongObjectType);
    EXPECT_EQ(Manager().GetCachedFieldCount(), 0);
}

TEST_F(GOInteractiveFormManagerTest, SignatureMessagesDropTheFieldsOfTheirDictionary) {
    const GADict signature = Listed("Sig", "sig");
    const GADict other = Listed("Tx", "other");
    const Field before = Manager().GetField(signature);
    const Field otherField = Manager().GetField(other);
    ASSERT_FALSE(before.IsNull());

    GADoc elsewhere;
    elsewhere.CreateNew();
    // A dictionary of a second document, so its message names a document other than the one the
    // manager serves.
    const GADict foreign(elsewhere, kIndirect);
    struct Case {
        const char* mName;
        int32_t mId;
        GADict mField;
        int32_t mCached;
    };
    // The cases share one manager and run in order: the first two must leave both cached fields
    // alone, so the one that drops a field comes last and brings the count from 2 to 1.
    const Case cases[] = {
        {"another document's field", GADocDigSignatureMessage::kDidRemoveField, foreign, 2},
        {"another signal", GADocDigSignatureMessage::kDidCreateField, signature, 2},
        {"the field removed", GADocDigSignatureMessage::kDidRemoveField, signature, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        // The signal is looked up by id and sent without naming the manager, which has to sort out
        // by document and field whether the message concerns it.
        GSignal<GADocDigSignatureMessage>::Get(c.mId)->Send(
            GADocDigSignatureMessage{c.mField.GetDoc(), c.mField, GAObject()});
        EXPECT_EQ(Manager().GetCachedFieldCount(), c.mCached);
    }
    // The message dropped only the cached object. The dictionary is still in /Fields, so asking
    // again makes a new field.
    const Field after = Manager().GetField(signature);
    ASSERT_FALSE(after.IsNull());
    // The old object is still held by the local variable, so the new one cannot have been given
    // the same address and the comparison is meaningful.
    EXPECT_NE(after, before);
    EXPECT_EQ(Manager().GetField(other), otherField);
    elsewhere.Close();
}

TEST_F(GOInteractiveFormManagerTest, PurgeDropsWhatOnlyTheCacheHolds) {
    const GADict top = Listed("Btn", "top");
    const GADict child = Listed("Tx", "child");
    child.Put("Parent", top);
    const GADict loose = Listed("Ch", "loose");
    // Caches two fields, the child and its parent top, while the test holds only the child.
    Field held = Manager().GetField(child);
    // The result is thrown away at once, so the cache is the only holder of this field and the
    // first purge takes it: 3 becomes 2.
    Manager().GetField(loose);
    EXPECT_EQ(Manager().GetCachedFieldCount(), 3);
    // The held child keeps its parent.
    Manager().PurgeUnusedFields();
    EXPECT_EQ(Manager().GetCachedFieldCount(), 2);
    // With the child released, nothing outside the cache holds it. One purge must then remove both
    // the child and the parent that was kept for its sake.
    held = Field();
    Manager().PurgeUnusedFields();
    EXPECT_EQ(Manager().GetCachedFieldCount(), 0);
}

// Writes down what the manager reports and raises a flag on destruction, which lets a test see who
// deleted it. The field pointers are plain ones and keep nothing alive.
class RecordingListener : public GOInteractiveFormManager::Listener {
public:
    explicit RecordingListener(bool* deleted) : mDeleted(deleted) {}
    ~RecordingListener() override {
        if (mDeleted)
            *mDeleted = true;
    }
    void SetDocument(const GADoc& doc) override { mDoc = doc; }
    void FieldCreated(GOInteractiveFormField* field) override { mFields.push_back(field); }

    bool* mDeleted;
    GADoc mDoc;
    std::vector<GOInteractiveFormField*> mFields;
};

TEST_F(GOInteractiveFormManagerTest, TheListenerHearsOfEveryNewField) {
    const GADict top = Listed("Btn", "top");
    const GADict child = Listed("Tx", "child");
    child.Put("Parent", top);
    for (const bool owned : {false, true}) {
        SCOPED_TRACE(owned ? "owned" : "borrowed");
        // Declared before the listener so that it outlives it: in the borrowed case the listener's
        // destructor writes to it only when the loop body ends.
        bool deleted = false;
        auto listener = std::make_unique<RecordingListener>(&deleted);
        RecordingListener* seen = listener.get();
        auto manager = std::make_unique<GOInteractiveFormManager>(
            mDoc, GOInteractiveFormManager::ListenerHolder{seen, owned});
        // In the owned case the manager deletes the listener, so the unique_ptr has to let go of
        // it, or it would be deleted twice.
        if (owned)
            listener.release();
        // No field was asked for yet, so the listener got its document while the manager was being
        // constructed.
        EXPECT_EQ(seen->mDoc, mDoc);
        const Field field = manager->GetField(child);
        // The second request is answered from the cache and must not be reported: two entries are
        // expected, the parent first and then the child.
        manager->GetField(child);
        ASSERT_EQ(seen->mFields.size(), 2u);
        EXPECT_EQ(seen->mFields[0], field->GetParent());
        EXPECT_EQ(seen->mFields[1], field.Get());
        // Ends the manager while the listener's fate can still be read from the flag: deleted if
        // owned, still there if borrowed.
        manager.reset();
        EXPECT_EQ(deleted, owned);
    }
}

TEST(GOInteractiveFormManagerActionTest, ActionTypeNamesAndIndices) {
    // The position in this table is the expected index, so the order of the names matters as much
    // as their spelling.
    const char* const names[] = {
        "Unknown",     "GoTo",      "GoToR",
        "Launch",      "Thread",    "URI",
        "Sound",       "Movie",     "Hide",
        "SubmitForm",  "ResetForm", "ImportData",
        "JavaScript",  "Named",     "NextPage",
        "PrevPage",    "FirstPage", "LastPage",
        "SetOCGState", "Rendition", "Trans",
        "GoTo3DView",  "SetState",  "NOP",
        "GoToDPart",   "GoToE",     "RichMediaExecute",
    };
    // Has to be fatal: the loop below indexes the table up to the manager's count, and a larger
    // count would read past its end.
    ASSERT_EQ(int32_t(sizeof names / sizeof names[0]), GOInteractiveFormManager::kActionTypeCount);
    for (int32_t i = 0; i < GOInteractiveFormManager::kActionTypeCount; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_STREQ(GOInteractiveFormManager::GetActionTypeName(i), names[i]);
        // "Unknown" itself maps to 0, the value that unlisted names get too, so a result of 0 does
        // not tell the two apart.
        EXPECT_EQ(GOInteractiveFormManager::GetActionTypeIndex(GBuffer(names[i])), i);
    }
    struct Case {
        const char* mName;
        GBuffer mBytes;
    };
    // These guard the exactness of the comparison: case, a shorter or longer text, and the length.
    // The last buffer has 4 bytes, "URI" and a zero, and would pass for URI if the comparison
    // stopped at the zero.
    const Case unknown[] = {
        {"unlisted", GBuffer("Foo")},      {"empty", GBuffer("")},
        {"case differs", GBuffer("goto")}, {"prefix", GBuffer("GoT")},
        {"longer", GBuffer("GoToRX")},     {"with a zero byte", GBuffer("URI\0", 4)},
    };
    for (const Case& c : unknown) {
        SCOPED_TRACE(c.mName);
        EXPECT_EQ(GOInteractiveFormManager::GetActionTypeIndex(c.mBytes), 0);
    }
    // Valid indices run from 0 to 26, so 27 is the first one past the end. Negative and extreme
    // values must give the same fallback name.
    for (const int32_t index : {27, -1, 1000, INT32_MIN, INT32_MAX}) {
        SCOPED_TRACE(index);
        EXPECT_STREQ(GOInteractiveFormManager::GetActionTypeName(index), "Unknown");
    }
}

} // namespace gointeractiveformmanagertest
