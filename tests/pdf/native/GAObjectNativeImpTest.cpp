/*
 * Tests the objects that stand for a PDF file's contents, as containers hold them and as they are
 * written, hashed, copied and decrypted. The test document's factory plays the file: AddLoaded
 * registers an object as if read from it, AddNew as one made since, and Direct gives one without a
 * number. Put and Append are the checked edits that look after parents, numbers, use counts and
 * change marks, while PutLoaded and AppendLoaded fill containers as the parser does. Tests of
 * marks therefore clear the flags after building and before the step they examine.
 */
#include "pdf/native/GAObjectNativeImp.h"

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/streams/GMemoryOutStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "pdf/native/GAArrayNativeImp.h"
#include "pdf/native/GABoolNativeImp.h"
#include "pdf/native/GADictNativeImp.h"
#include "pdf/native/GADuplicateHasher.h"
#include "pdf/native/GAKeyPath.h"
#include "pdf/native/GANameNativeImp.h"
#include "pdf/native/GANativeIndirectReference.h"
#include "pdf/native/GAStandardSecurityHandler.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GAArrayIterator.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAException.h"
#include "tests/pdf/native/GANativeTestDoc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

const GName kType("Type");
const GName kPages("Pages");
const GName kKids("Kids");
const GName kA("A");
const GName kB("B");

// The raw pointers from new, AddLoaded and AddNew need a GAObject handle before the containers'
// Put and Append accept them.
GAObject Hold(GAObjectImp* object) {
    return GAObject::Attach(object);
}

// The error id a call throws, 0 when it returns.
template <class F>
int32_t AObjectNativeImpErrorOf(F call) {
    try {
        call();
    } catch (const GAException& e) {
        return e.GetErrorId();
    }
    return 0;
}

std::string AObjectNativeImpWritten(GAObjectNativeImp* object,
                                    const GAObjectNativeImp::RenumberTable* renumber = nullptr,
                                    int64_t* count = nullptr) {
    GBuffer text;
    GMemoryOutStream out(&text);
    // The text is read while the stream is still open, so the bytes must have reached the buffer
    // by the time Write returns.
    const int64_t written = object->Write(out, renumber);
    if (count)
        *count = written;
    return GBuffer::ToStdString(text);
}

TEST(GAObjectNativeImpTest, NullValueRemovesTheKey) {
    GANativeTestDoc doc;
    GADictNativeImp* dict = doc.Factory().AddLoaded(new GADictNativeImp, 4);
    dict->Put(kA, Hold(new GABoolNativeImp(true)));
    dict->Put(kB, Hold(new GABoolNativeImp(false)));
    ASSERT_EQ(dict->GetCount(), 2);

    // An empty handle means null, and a dictionary entry with a null value equals no entry, so
    // this Put takes kA out and the count goes from 2 to 1.
    dict->Put(kA, GAObject());
    EXPECT_EQ(dict->GetCount(), 1);
    EXPECT_FALSE(dict->HasKey(kA));
    EXPECT_TRUE(dict->Get(kA).IsNull());

    // The parser's entry point follows the same rule.
    dict->PutLoaded(kB, GAObjectImp::GetSharedNull());
    EXPECT_EQ(dict->GetCount(), 0);
}

TEST(GAObjectNativeImpTest, DirectValueBelongsToOneContainer) {
    GANativeTestDoc doc;
    GADictNativeImp* first = doc.Factory().AddLoaded(new GADictNativeImp, 5);
    GADictNativeImp* second = doc.Factory().AddLoaded(new GADictNativeImp, 6);
    // value keeps its own handle so that the dictionary still exists after first lets go of it.
    const GAObject value = Hold(doc.Direct(new GADictNativeImp));

    first->Put(kA, value);
    EXPECT_EQ(AObjectNativeImpErrorOf([&] { second->Put(kA, value); }),
              GAException::kDirectObjectHasParent);
    EXPECT_FALSE(second->HasKey(kA));

    // Containers without a number cannot tell by the number; they still refuse.
    const GAObject loose = Hold(doc.Direct(new GABoolNativeImp(true)));
    const GAObject firstLoose = Hold(doc.Direct(new GAArrayNativeImp));
    const GAObject secondLoose = Hold(doc.Direct(new GAArrayNativeImp));
    firstLoose->AsArray()->Append(loose);
    EXPECT_EQ(AObjectNativeImpErrorOf([&] { secondLoose->AsArray()->Append(loose); }),
              GAException::kDirectObjectHasParent);
    // Not even the container that already holds the value may take it a second time.
    EXPECT_EQ(AObjectNativeImpErrorOf([&] { firstLoose->AsArray()->Append(loose); }),
              GAException::kDirectObjectHasParent);
    // RemoveAll releases the elements from their parent, so loose is free to be appended
    // elsewhere.
    firstLoose->AsArray()->RemoveAll();
    secondLoose->AsArray()->Append(loose);
    EXPECT_EQ(secondLoose->AsArray()->GetCount(), 1);

    // Once removed it may go elsewhere.
    first->Remove(kA);
    second->Put(kA, value);
    // The value takes the number of the indirect object it now sits under, 6 instead of 5.
    EXPECT_EQ(static_cast<GAObjectNativeImp*>(value.GetImp())->GetNumberBits(), 6u);
}

TEST(GAObjectNativeImpTest, IndirectValueIsStoredAsReferences) {
    GANativeTestDoc doc;
    GAArrayNativeImp* array = doc.Factory().AddLoaded(new GAArrayNativeImp, 5);
    // AddNew rather than AddLoaded, because the test needs a use count, and a loaded object
    // reports -1.
    GADictNativeImp* target = doc.Factory().AddNew(new GADictNativeImp, 9);

    array->Append(Hold(target));
    array->Append(Hold(target));
    ASSERT_EQ(array->GetCount(), 2);
    for (int32_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // What is stored is a reference, not the target; Get follows it, so callers see the
        // dictionary itself.
        EXPECT_EQ(array->GetStored(i)->GetType(), GAObjectImp::kReference);
        EXPECT_EQ(array->Get(i).GetImp(), static_cast<GAObjectImp*>(target));
    }
    // Two entries need two reference objects, since each has its own place in the array and each
    // counts as one use.
    EXPECT_NE(array->GetStored(0), array->GetStored(1));
    EXPECT_EQ(target->GetUseCount(), 2);

    array->RemoveAt(0);
    EXPECT_EQ(target->GetUseCount(), 1);
    array->RemoveAll();
    EXPECT_EQ(target->GetUseCount(), 0);
}

TEST(GAObjectNativeImpTest, ChangeBelowAnIndirectObjectMarksIt) {
    GANativeTestDoc doc;
    GADictNativeImp* holder = doc.Factory().AddLoaded(new GADictNativeImp, 12);
    holder->ClearChanged();
    const GAObject array = Hold(doc.Direct(new GAArrayNativeImp));
    holder->Put(kKids, array);
    // Put has just changed the holder, so both flags are cleared again; otherwise the Append below
    // would prove nothing.
    holder->ClearChanged();
    doc.mImp->SetModified(false);

    auto* native = static_cast<GAArrayNativeImp*>(array.GetImp());
    // The array carries the number of the object above it but stays direct: asking for its object
    // number still throws, so the raw bits must not be taken for an identity.
    EXPECT_EQ(native->GetNumberBits(), 12u);
    EXPECT_TRUE(native->IsDirect());
    EXPECT_EQ(AObjectNativeImpErrorOf([&] { native->GetObjNum(); }),
              GAException::kDirectObjectHasNoId);

    native->Append(Hold(new GABoolNativeImp(true)));
    EXPECT_TRUE(holder->IsChanged());
    EXPECT_TRUE(doc.IsModified());
    // The element took the holder's number too.
    EXPECT_EQ(static_cast<GAObjectNativeImp*>(native->GetStored(0))->GetNumberBits(), 12u);
}

TEST(GAObjectNativeImpTest, ReferenceToMissingObjectReadsAsNull) {
    GANativeTestDoc doc;
    struct Case {
        const char* name;
        bool walk;
        bool modified;
    };
    // Both ways of reading replace the stored reference with null. Get does so silently, while the
    // iterator also marks the document as modified.
    const Case cases[] = {{"Get", false, false}, {"iterator", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GAArrayNativeImp* array = doc.Factory().AddLoaded(new GAArrayNativeImp, 3);
        // No object 77 is ever added, so the reference has nothing to resolve to.
        array->AppendLoaded(new GANativeIndirectReference(77, 0, doc.Imp()));
        doc.mImp->SetModified(false);

        GAObject element;
        if (c.walk) {
            GAArrayIterator it{GAArray(Hold(array))};
            ASSERT_TRUE(it.Next(element));
            EXPECT_EQ(it.GetIndex(), 0);
        } else {
            element = array->Get(0);
        }
        EXPECT_TRUE(element.IsNull());
        EXPECT_TRUE(array->GetStored(0)->IsNullObject());
        EXPECT_EQ(doc.IsModified(), c.modified);
        // Frees number 3 for the array of the next case.
        doc.Factory().Unload(3);
    }
}

TEST(GAObjectNativeImpTest, DictionaryReadsReplaceMissingTargetsWithoutMark) {
    GANativeTestDoc doc;
    GADictNativeImp* dict = doc.Factory().AddLoaded(new GADictNativeImp, 3);
    GADictNativeImp* present = doc.Factory().AddLoaded(new GADictNativeImp, 4);
    // 77 leads nowhere and 4 leads to present, so one walk meets both kinds.
    dict->PutLoaded(kA, new GANativeIndirectReference(77, 0, doc.Imp()));
    dict->PutLoaded(kB, new GANativeIndirectReference(4, 0, doc.Imp()));
    dict->ClearChanged();
    doc.mImp->SetModified(false);

    int32_t seen = 0;
    GADictIterator it{GADict(Hold(dict))};
    GName key;
    GAObject value;
    while (it.Next(key, value)) {
        ++seen;
        if (key == kB)
            EXPECT_EQ(value.GetImp(), static_cast<GAObjectImp*>(present));
        else
            EXPECT_TRUE(value.IsNull());
    }
    // An entry whose target is missing is still visited, with a null value, and neither the walk
    // nor Get marks anything, unlike the array iterator.
    EXPECT_EQ(seen, 2);
    EXPECT_TRUE(dict->Get(kA).IsNull());
    EXPECT_FALSE(dict->IsChanged());
    EXPECT_FALSE(doc.IsModified());
}

TEST(GAObjectNativeImpTest, DestroyingNumberlessContainerKeepsModifiedFlag) {
    GANativeTestDoc doc;
    GADictNativeImp* target = doc.Factory().AddNew(new GADictNativeImp, 8);
    for (bool modified : {false, true}) {
        SCOPED_TRACE(modified);
        {
            const GAObject array = Hold(doc.Direct(new GAArrayNativeImp));
            static_cast<GAArrayNativeImp*>(array.GetImp())->Append(Hold(target));
            EXPECT_EQ(target->GetUseCount(), 1);
            // Set last, because Append may change the flag; whichever value it has now, the
            // array's end at the closing brace must neither set nor clear it.
            doc.mImp->SetModified(modified);
        }
        EXPECT_EQ(doc.IsModified(), modified);
        // Its reference no longer counts.
        EXPECT_EQ(target->GetUseCount(), 0);
    }
}

TEST(GAObjectNativeImpTest, WritesObjectFrames) {
    GANativeTestDoc doc;
    GADictNativeImp* catalog = doc.Factory().AddLoaded(new GADictNativeImp, 1);
    catalog->PutLoaded(kType, new GANameNativeImp(GBuffer("Catalog")));
    catalog->PutLoaded(kPages, new GANativeIndirectReference(2, 0, doc.Imp()));

    // Entries are written in the table's slot order.
    std::string body;
    // Walking the slots here keeps the expected text right whichever of the two keys comes first;
    // a negative slot ends the walk.
    for (int32_t slot = catalog->NextSlot(0); slot >= 0; slot = catalog->NextSlot(slot + 1))
        body += catalog->KeyAtSlot(slot) == kType ? " /Type /Catalog" : " /Pages 2 0 R";
    int64_t count = 0;
    const std::string text = AObjectNativeImpWritten(catalog, nullptr, &count);
    EXPECT_EQ(text, "\r1 0 obj\r<<" + body + "\r>>\rendobj");
    EXPECT_EQ(count, static_cast<int64_t>(text.size()));

    GAArrayNativeImp* array = doc.Factory().AddLoaded(new GAArrayNativeImp, 7, 2);
    array->AppendLoaded(new GABoolNativeImp(false));
    array->AppendLoaded(GAObjectImp::GetSharedNull());
    array->AppendLoaded(new GANameNativeImp(GBuffer("A B#(/)\xE9")));
    GAObjectNativeImp::RenumberTable renumber;
    // The table is keyed by number and generation together, so 7 2 becomes 3 0 in the header.
    renumber.Set(GAObjectId{7, 2}, GAObjectId{3, 0});
    // The space, #, (, / and ) and the byte E9 are written as # and two hexadecimal digits, while
    // A and B stay plain.
    EXPECT_EQ(AObjectNativeImpWritten(array, &renumber),
              "\r3 0 obj\r[ false null /A#20B#23#28#2F#29#E9\r]\rendobj");
}

TEST(GAObjectNativeImpTest, WritesReferences) {
    GANativeTestDoc doc;
    GAObjectNativeImp::RenumberTable renumber;
    renumber.Set(GAObjectId{12, 0}, GAObjectId{3, 0});
    struct Case {
        const GAObjectNativeImp::RenumberTable* renumber;
        const char* text;
    };
    const Case cases[] = {{nullptr, " 12 0 R"}, {&renumber, " 3 0 R"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The document has no object 12: writing a reference must not need its target. The leading
        // space separates it from what stands before and is counted, so the counts are 7 and 6.
        const GAObject reference = Hold(new GANativeIndirectReference(12, 0, doc.Imp()));
        int64_t count = 0;
        EXPECT_EQ(AObjectNativeImpWritten(static_cast<GAObjectNativeImp*>(reference.GetImp()),
                                          c.renumber, &count),
                  c.text);
        EXPECT_EQ(count, static_cast<int64_t>(std::string(c.text).size()));
    }
}

TEST(GAObjectNativeImpTest, HashIntoMixesKindConstants) {
    const GAObject empty = Hold(new GAArrayNativeImp);
    GADuplicateHasher hasher;
    static_cast<GAObjectNativeImp*>(empty.GetImp())->HashInto(hasher);
    // With no elements the seed is this constant alone, so an empty array adds nothing of its own
    // to the mix.
    EXPECT_EQ(hasher.GetSeed(), 0x9E3779B9u);

    // References are listed, not hashed: arrays that differ only in their targets hash alike.
    const GAObject a = Hold(new GAArrayNativeImp);
    const GAObject b = Hold(new GAArrayNativeImp);
    static_cast<GAArrayNativeImp*>(a.GetImp())->AppendLoaded(new GANativeIndirectReference(4, 0));
    static_cast<GAArrayNativeImp*>(b.GetImp())->AppendLoaded(new GANativeIndirectReference(5, 0));
    GADuplicateHasher hashA;
    GADuplicateHasher hashB;
    static_cast<GAObjectNativeImp*>(a.GetImp())->HashInto(hashA);
    static_cast<GAObjectNativeImp*>(b.GetImp())->HashInto(hashB);
    EXPECT_EQ(hashA.GetSeed(), hashB.GetSeed());
    ASSERT_EQ(hashA.GetReferences().GetCount(), 1);
    // The hash alone cannot tell the two arrays apart, so the targets are left in this list for a
    // separate comparison. The parentheses keep the comma inside the braces from splitting the
    // macro's arguments.
    EXPECT_EQ(hashA.GetReferences()[0], (GAObjectId{4, 0}));

    // A boolean's constant distinguishes its values.
    GADuplicateHasher yes;
    GADuplicateHasher no;
    GABoolNativeImp(true).HashInto(yes);
    GABoolNativeImp(false).HashInto(no);
    // The sums are taken in 32 bits: for true, 0x647573EF + 0x9E3779B9 wraps around to 0x02ACEDA8.
    EXPECT_EQ(yes.GetSeed(), 0x647573EFu + 0x9E3779B9u);
    EXPECT_EQ(no.GetSeed(), 0x04AFDFDDu + 0x9E3779B9u);
}

TEST(GAObjectNativeImpTest, SetCompressedFollowsWhatTheFileSays) {
    GANativeTestDoc doc;
    struct Case {
        const char* name;
        bool fromStream;
        bool compressedInFile;
        bool wish;
        bool changed;
    };
    // In these rows the expected change follows from comparing the wish with fromStream: equal
    // values change nothing, different ones do. The second row shows that compressedInFile alone
    // does not decide, since clearing an entry that was not compressed still counts as a change.
    const Case cases[] = {
        {"classic table, cleared", false, false, false, false},
        {"stream entry, cleared", true, false, false, true},
        {"stream entry compressed, set", true, true, true, false},
        {"classic table, set", false, false, true, true},
    };
    // Raised before use, so each case works on a fresh object, 21 to 24, with no override left
    // from the one before.
    uint32_t number = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GABoolNativeImp* object =
            doc.Factory().AddLoaded(new GABoolNativeImp(0, 0, true), ++number);
        if (c.fromStream)
            doc.Factory().SetReadFromXRefStream(number, c.compressedInFile);
        doc.mImp->SetModified(false);
        object->SetCompressed(c.wish);
        EXPECT_EQ(object->IsChanged(), c.changed);
        EXPECT_EQ(doc.Factory().HasOverride(number), c.changed);
        EXPECT_EQ(doc.IsModified(), c.changed);
        EXPECT_EQ(object->IsCompressed(), c.wish);
    }
    // A direct object is left alone.
    doc.mImp->SetModified(false);
    const GAObject direct = Hold(doc.Direct(new GABoolNativeImp(true)));
    static_cast<GAObjectNativeImp*>(direct.GetImp())->SetCompressed(true);
    EXPECT_FALSE(doc.IsModified());
}

TEST(GAObjectNativeImpTest, IdentityQueriesAndTheirErrors) {
    GANativeTestDoc doc;
    GADictNativeImp* loaded = doc.Factory().AddLoaded(new GADictNativeImp, 30, 1);
    doc.Factory().SetOffset(30, 1, 1234);
    GADictNativeImp* fresh = doc.Factory().AddNew(new GADictNativeImp, 31);
    const GAObject direct = Hold(doc.Direct(new GADictNativeImp));
    // Has a number but no document, so the queries that need one must throw kNoContainingDocument.
    const GAObject orphan = Hold(new GADictNativeImp(5, 0));
    auto* directImp = static_cast<GAObjectNativeImp*>(direct.GetImp());
    auto* orphanImp = static_cast<GAObjectNativeImp*>(orphan.GetImp());

    EXPECT_EQ(loaded->GetObjNum(), 30u);
    EXPECT_EQ(loaded->GetGenNum(), 1);
    EXPECT_EQ(loaded->GetStorage(), GAObjectImp::kStorageIndirect);
    EXPECT_EQ(directImp->GetStorage(), GAObjectImp::kStorageDirect);
    EXPECT_EQ(loaded->GetFileOffset(), 1234);
    EXPECT_TRUE(loaded->IsLoaded());
    EXPECT_TRUE(directImp->IsLoaded());
    EXPECT_EQ(loaded->GetUseCount(), -1);
    EXPECT_EQ(fresh->GetUseCount(), 0);

    struct Case {
        const char* name;
        std::function<void()> call;
        int32_t error;
    };
    const Case cases[] = {
        {"number of direct", [&] { directImp->GetObjNum(); }, GAException::kDirectObjectHasNoId},
        {"generation of direct", [&] { directImp->GetGenNum(); },
         GAException::kDirectObjectHasNoId},
        {"offset of direct", [&] { directImp->GetFileOffset(); },
         GAException::kNoOffsetForDirectObject},
        {"offset of new", [&] { fresh->GetFileOffset(); }, GAException::kNoOffsetForNewObject},
        {"offset without document", [&] { orphanImp->GetFileOffset(); },
         GAException::kNoContainingDocument},
        {"document without document", [&] { orphanImp->GetDoc(); },
         GAException::kNoContainingDocument},
        {"loaded without document", [&] { orphanImp->IsLoaded(); },
         GAException::kNoContainingDocument},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AObjectNativeImpErrorOf(c.call), c.error);
    }
    // Unload takes the object out of the factory, so this handle keeps it alive for the last
    // query.
    const GAObject keep = Hold(loaded);
    doc.Factory().Unload(30, 1);
    EXPECT_FALSE(loaded->IsLoaded());
}

TEST(GAObjectNativeImpTest, ContainerCannotHoldItself) {
    GANativeTestDoc doc;
    const GAObject outer = Hold(doc.Direct(new GADictNativeImp));
    const GAObject inner = Hold(doc.Direct(new GAArrayNativeImp));
    auto* outerImp = static_cast<GADictNativeImp*>(outer.GetImp());
    auto* innerImp = static_cast<GAArrayNativeImp*>(inner.GetImp());
    outerImp->Put(kA, inner);

    // outer has no parent of its own, so these two refusals are about the cycle: first directly in
    // itself, then through inner, which it already holds. The error is the same as for a second
    // parent.
    EXPECT_EQ(AObjectNativeImpErrorOf([&] { outerImp->Put(kB, outer); }),
              GAException::kDirectObjectHasParent);
    EXPECT_EQ(AObjectNativeImpErrorOf([&] { innerImp->Append(outer); }),
              GAException::kDirectObjectHasParent);
    EXPECT_EQ(innerImp->GetCount(), 0);
    EXPECT_EQ(outerImp->GetCount(), 1);

    // Nor can a value stand in a second container, so that no cycle can form behind a number
    // that one of its holders gains later.
    const GAObject second = Hold(doc.Direct(new GAArrayNativeImp));
    EXPECT_EQ(AObjectNativeImpErrorOf(
                  [&] { static_cast<GAArrayNativeImp*>(second.GetImp())->Append(inner); }),
              GAException::kDirectObjectHasParent);
}

TEST(GAObjectNativeImpTest, ValuesJoinTheContainersDocument) {
    GANativeTestDoc doc;
    GANativeTestDoc other;
    GADictNativeImp* dict = doc.Factory().AddLoaded(new GADictNativeImp, 3);
    GADictNativeImp* foreign = other.Factory().AddLoaded(new GADictNativeImp, 4);
    const GAObject foreignDirect = Hold(other.Direct(new GABoolNativeImp(true)));
    // An object number means something only within its own document, so objects from another one
    // are refused, indirect or direct, and the count stays 0.
    EXPECT_THROW(dict->Put(kA, Hold(foreign)), GAExWrongObjectType);
    EXPECT_THROW(dict->Put(kA, foreignDirect), GAExWrongObjectType);
    EXPECT_EQ(dict->GetCount(), 0);

    // A value made without a document, as the parser makes them, takes the container's.
    const GAObject loose = Hold(new GAArrayNativeImp);
    // Appended before loose has a document, so the Put below must pass the document on to the
    // nested boolean as well; the last check reads it there.
    static_cast<GAArrayNativeImp*>(loose.GetImp())->AppendLoaded(new GABoolNativeImp(true));
    dict->Put(kA, loose);
    EXPECT_EQ(static_cast<GAObjectNativeImp*>(loose.GetImp())->GetDocImp(), doc.Imp());
    EXPECT_EQ(static_cast<GAArrayNativeImp*>(loose.GetImp())->Get(0)->GetDoc().GetImp(),
              doc.mDoc.GetImp());
}

TEST(GAObjectNativeImpTest, ArrayEditsKeepIndexesInRange) {
    GANativeTestDoc doc;
    GAArrayNativeImp* array = doc.Factory().AddLoaded(new GAArrayNativeImp, 40);
    // On an empty array all three positions are out of range, and each call is ignored rather than
    // raising an error.
    array->Put(-1, Hold(new GABoolNativeImp(true)));
    array->Insert(3, Hold(new GABoolNativeImp(true)));
    array->RemoveAt(5);
    EXPECT_EQ(array->GetCount(), 0);

    // Beyond the end the gap is padded with nulls.
    array->Put(2, Hold(new GABoolNativeImp(true)));
    // One Put at index 2 of an empty array gives two nulls and the value, three in all; index 3 is
    // past the end and reads as null.
    ASSERT_EQ(array->GetCount(), 3);
    EXPECT_TRUE(array->Get(0).IsNull());
    EXPECT_TRUE(array->Get(1).IsNull());
    EXPECT_EQ(array->Get(2).GetType(), GAObjectImp::kBool);
    EXPECT_TRUE(array->Get(3).IsNull());
}

TEST(GAObjectNativeImpTest, IteratorsSurviveRemovals) {
    GANativeTestDoc doc;
    struct Case {
        const char* name;
        bool reverse;
        const char* visited;
    };
    const Case cases[] = {{"forward", false, "abcde"}, {"reverse", true, "edcba"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GAArrayNativeImp* array = doc.Factory().AddLoaded(new GAArrayNativeImp, 50);
        for (char letter : std::string("abcde"))
            array->AppendLoaded(new GANameNativeImp(GBuffer(std::string(1, letter).c_str())));
        std::string seen;
        GAArrayIterator it(GAArray(Hold(array)), c.reverse);
        GAObject element;
        // Forward, removing a slides b down to index 0, so the next step must read index 0 again
        // and not skip to c; backward, the remaining elements keep their indexes.
        while (it.Next(element)) {
            GBuffer bytes;
            element->AsName()->GetValue(bytes);
            seen += GBuffer::ToStdString(bytes);
            // Removing the current element leaves the walk on course.
            array->Remove(element);
            // -1 says that the element the walk stands on is no longer in the array.
            EXPECT_EQ(it.GetIndex(), -1);
        }
        EXPECT_EQ(seen, c.visited);
        EXPECT_EQ(array->GetCount(), 0);
        doc.Factory().Unload(50);
    }
}

// Nulls are one shared object, so an array of them holds the same object side by side: whether
// the current element is still there is told by its position.
TEST(GAObjectNativeImpTest, IteratorIndexAfterChangesToTheArray) {
    GANativeTestDoc doc;
    const auto remove = [](GAArrayNativeImp* array, int32_t at) { array->RemoveAt(at); };
    // In nnb the walk stops at index 1 and that null is removed; the one left at index 0 is the
    // same object, so a search for it would still find a match. The expected index is -1, and the
    // walk goes on with b.
    const struct {
        const char* name;
        // n is the null object, other letters are names.
        const char* elements;
        bool reverse;
        int32_t stopAt;
        std::function<void(GAArrayNativeImp*, int32_t)> change;
        int32_t expected;
        // What the walk gives after the change.
        const char* rest;
    } cases[] = {
        {"removed after a null", "nnb", false, 1, remove, -1, "b"},
        {"removed backward before a null", "bnn", true, 1, remove, -1, "b"},
        {"removed between names", "abc", false, 1, remove, -1, "c"},
        {"emptied and refilled with nulls", "n", false, 0,
         [](GAArrayNativeImp* array, int32_t) {
             // The new nulls must not be taken for the removed one, even though index 0 holds the
             // same object again; the walk has nothing left to give.
             array->RemoveAll();
             array->AppendLoaded(GAObjectImp::GetSharedNull());
             array->AppendLoaded(GAObjectImp::GetSharedNull());
         },
         -1, ""},
        {"replaced in place", "abc", false, 1,
         [](GAArrayNativeImp* array, int32_t at) {
             // Replacing keeps the position, so the index stays 1 and the walk goes on with c.
             array->Put(at, Hold(new GANameNativeImp(GBuffer("d"))));
         },
         1, "c"},
        {"an earlier element removed", "abc", false, 2,
         [](GAArrayNativeImp* array, int32_t) { array->RemoveAt(0); }, 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GAArrayNativeImp* array = doc.Factory().AddLoaded(new GAArrayNativeImp, 51);
        for (const char* letter = c.elements; *letter; ++letter) {
            if (*letter == 'n')
                array->AppendLoaded(GAObjectImp::GetSharedNull());
            else
                array->AppendLoaded(new GANameNativeImp(GBuffer(std::string(1, *letter).c_str())));
        }
        GAArrayIterator it(GAArray(Hold(array)), c.reverse);
        GAObject element;
        int32_t steps = 0;
        // The step count is tested first, so Next is not called once more after the stop; after
        // stopAt + 1 calls the walk stands on the wanted element.
        while (steps <= c.stopAt && it.Next(element))
            ++steps;
        ASSERT_EQ(steps, c.stopAt + 1);
        const int32_t count = static_cast<int32_t>(std::string(c.elements).size());
        const int32_t at = it.GetIndex();
        // A reverse walk counts stopAt from the end: for bnn and 1 the index is 3 - 1 - 1 = 1.
        ASSERT_EQ(at, c.reverse ? count - 1 - c.stopAt : c.stopAt);
        c.change(array, at);
        // In the last row the index follows the element from 2 to 1 when the first one is removed.
        EXPECT_EQ(it.GetIndex(), c.expected);
        std::string rest;
        while (it.Next(element)) {
            GBuffer bytes;
            if (element.IsNull())
                bytes = GBuffer("n");
            else
                element->AsName()->GetValue(bytes);
            rest += GBuffer::ToStdString(bytes);
            EXPECT_GE(it.GetIndex(), 0);
        }
        EXPECT_EQ(rest, c.rest);
        doc.Factory().Unload(51);
    }
}

TEST(GAObjectNativeImpTest, CopyToDocMakesInMemoryGraphs) {
    GANativeTestDoc doc;
    GADictNativeImp* shared = doc.Factory().AddLoaded(new GADictNativeImp, 60);
    shared->PutLoaded(kType, new GANameNativeImp(GBuffer("Font")));
    GAArrayNativeImp* root = doc.Factory().AddLoaded(new GAArrayNativeImp, 61);
    root->AppendLoaded(new GANativeIndirectReference(60, 0, doc.Imp()));
    root->AppendLoaded(new GANativeIndirectReference(60, 0, doc.Imp()));
    root->AppendLoaded(new GABoolNativeImp(true));

    const GAObject copy = root->CopyToDoc(GAObjectImp::kCreateInline, doc.mDoc, nullptr);
    ASSERT_TRUE(copy->IsInline());
    GAArrayImp* array = copy->AsArray();
    ASSERT_EQ(array->GetCount(), 3);
    // An indirect object referred to twice is copied once, and shared as the file shared it.
    const GAObject first = array->Get(0);
    const GAObject second = array->Get(1);
    EXPECT_TRUE(first->IsInline());
    EXPECT_EQ(first, second);
    GBuffer font;
    first->AsDict()->Get(kType)->AsName()->GetValue(font);
    EXPECT_EQ(font, GBuffer("Font"));

    // Objects that refer to the next one twice, level after level, copy in linear time.
    constexpr uint32_t kLevels = 64;
    // Without a memory of finished copies each level would double the work, and the last of the 64
    // arrays would be copied 2^63 times. That last one stays empty, which ends the chain.
    for (uint32_t level = 0; level < kLevels; ++level) {
        GAArrayNativeImp* node = doc.Factory().AddLoaded(new GAArrayNativeImp, 100 + level);
        if (level + 1 < kLevels) {
            node->AppendLoaded(new GANativeIndirectReference(101 + level, 0, doc.Imp()));
            node->AppendLoaded(new GANativeIndirectReference(101 + level, 0, doc.Imp()));
        }
    }
    const GAObject top = doc.Factory().GetObject(GAObjectId{100, 0});
    const GAObject chain = top->CopyToDoc(GAObjectImp::kCreateInline, doc.mDoc, nullptr);
    EXPECT_EQ(chain->AsArray()->GetCount(), 2);

    // A cycle through references cannot be held in memory.
    shared->PutLoaded(kKids, new GANativeIndirectReference(61, 0, doc.Imp()));
    EXPECT_THROW(root->CopyToDoc(GAObjectImp::kCreateInline, doc.mDoc, nullptr),
                 GAExWrongObjectType);
}

// A leaf that notes the keys it sits under when asked to decrypt, as a string does to spare a
// signature's contents.
class KeyPathRecorder : public GAObjectNativeImp {
public:
    explicit KeyPathRecorder(std::vector<std::string>& seen)
        : GAObjectNativeImp(kNoContainer, 0), mSeen(seen) {}
    int32_t GetType() const override { return kString; }
    void HashInto(GADuplicateHasher&) override {}
    int64_t WriteBody(GOutStream&, const RenumberTable*) override { return 0; }
    void Decrypt(GAStandardSecurityHandler&) override {
        std::string path;
        // The outermost key comes first: a value under B in the dictionary under Sub gives "Sub
        // B".
        for (int32_t i = 0; i < GetKeyPath().GetCount(); ++i)
            path += (i ? " " : "") + GBuffer::ToStdString(GetKeyPath()[i].Text());
        mSeen.push_back(path);
    }

private:
    std::vector<std::string>& mSeen;
};

TEST(GAObjectNativeImpTest, DecryptVisitsDirectValuesUnderTheirKeys) {
    GANativeTestDoc doc;
    std::vector<std::string> seen;
    GADictNativeImp* target = doc.Factory().AddLoaded(new GADictNativeImp, 5);
    // Would add an entry of its own to the list if the walk followed the reference under Ref.
    target->PutLoaded(kA, new KeyPathRecorder(seen));
    GADictNativeImp* root = doc.Factory().AddLoaded(new GADictNativeImp, 1);
    auto* sub = new GADictNativeImp;
    sub->PutLoaded(kB, new KeyPathRecorder(seen));
    auto* array = new GAArrayNativeImp;
    array->AppendLoaded(new KeyPathRecorder(seen));
    root->PutLoaded("Contents", new KeyPathRecorder(seen));
    root->PutLoaded("Sub", sub);
    root->PutLoaded(kKids, array);
    // References are not followed: their targets are decrypted when they load.
    root->PutLoaded("Ref", new GANativeIndirectReference(5, 0, doc.Imp()));

    GAStandardSecurityHandler handler;
    root->Decrypt(handler);
    // The order of the visits depends on the dictionary's slots, so the list is sorted before
    // comparing.
    std::sort(seen.begin(), seen.end());
    // The array adds no key of its own, so its element reports Kids alone.
    EXPECT_EQ(seen, (std::vector<std::string>{"Contents", "Kids", "Sub B"}));
    // The keys pushed on the way down have been popped again; one left behind would lengthen the
    // paths of the next walk.
    EXPECT_EQ(GetKeyPath().GetCount(), 0);
}

TEST(GAObjectNativeImpTest, KeyPathPopsOnlyWhatIsThere) {
    PushKeyPath(kA);
    PushKeyPath(kB);
    ASSERT_EQ(GetKeyPath().GetCount(), 2);
    EXPECT_EQ(GetKeyPath()[0], kA);
    // Three pops for two pushes: the last meets an empty path and must do nothing.
    for (int32_t i = 0; i < 3; ++i)
        PopKeyPath();
    EXPECT_EQ(GetKeyPath().GetCount(), 0);
}

} // namespace
