/*
 * Clones small object graphs and checks which objects are copied, shared, dropped or replaced. A
 * test makes a second handle to the source and calls Clone on it with a strategy and a target
 * document; that handle then refers to the copy, while the first still names the source for
 * comparison. A strategy carries state from one Clone to the next, so an object it has copied can
 * be found again. The last two tests cover MoveToDoc and ReplaceObjects, which build on the same
 * kind of copying.
 */
#include "pdf/objects/GACloneStrategy.h"

#include "GAIndirectTestDoc.h"
#include "GATestDocument.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GACloneKeepStrategy.h"
#include "pdf/objects/GACloneStrategyPageDictsLimited.h"
#include "pdf/objects/GADeepCloneReplaceStrategy.h"
#include "pdf/objects/GADeepCloneStrategy.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAPartialCloneStrategy.h"
#include "pdf/objects/GAShallowCloneStrategy.h"

#include <gtest/gtest.h>

namespace {

GANumber ACloneStrategyNumber(const GADoc& doc, double value) {
    return GANumber(doc, value, GAObjectImp::kCreateDirect);
}

GAName PageType(const GADoc& doc) {
    return GAName(doc, GBuffer("Page"), GAObjectImp::kCreateDirect);
}

} // namespace

TEST(GACloneStrategyTest, DeepCloneIntoAnotherDocument) {
    GATestDocument source;
    GATestDocument target;
    const GADict dict(source.mDoc, 0);
    const GAArray array(source.mDoc, 0);
    array.Append(ACloneStrategyNumber(source.mDoc, 1));
    array.Append(GAName(source.mDoc, GBuffer("N"), 0));
    dict.Put("A", array);

    GAObject copy = dict;
    GADeepCloneStrategy strategy;
    // Clone rewrites the handle copy in place. dict keeps referring to the source, which is what
    // makes the comparisons below meaningful.
    copy.Clone(strategy, target.mDoc);
    ASSERT_NE(copy, GAObject(dict));
    EXPECT_EQ(copy.GetDoc(), GAObject(target.mDoc));
    const GAArray copied = GADict(copy).GetArray("A");
    EXPECT_NE(copied, GAObject(array));
    EXPECT_EQ(copied.GetDoc(), GAObject(target.mDoc));
    EXPECT_EQ(copied.GetNumber(0).GetInt(), 1);
    EXPECT_TRUE(copied.GetName(1).EqualsChars("N"));
}

// Mend: a direct sub-object reached from two parents is copied (once per parent, as direct
// objects are); only a container that contains itself cannot be copied.
TEST(GACloneStrategyTest, SharedSubObjectsCopyAndCyclesThrow) {
    GATestDocument test;
    const GADoc& doc = test.mDoc;
    const GADict shared(doc, 0);
    shared.Put("V", ACloneStrategyNumber(doc, 9));
    const GAArray array(doc, 0);
    array.Append(shared);
    array.Append(shared);

    GAObject copy = array;
    GADeepCloneStrategy strategy;
    ASSERT_NO_THROW(copy.Clone(strategy, doc));
    const GAArray copied(copy);
    EXPECT_EQ(copied.GetDict(0).GetNumber("V").GetInt(), 9);
    EXPECT_EQ(copied.GetDict(1).GetNumber("V").GetInt(), 9);
    EXPECT_NE(copied.Get(0), GAObject(shared));

    // array already holds shared, so this closes a ring from array to shared and back. Both are
    // direct objects and there is no indirect copy to point back to, so the clone has to throw.
    shared.Put("Loop", array);
    GAObject cyclic = array;
    // A strategy remembers what it has copied, so a fresh one is used here to keep the earlier
    // copy of array out of this run.
    GADeepCloneStrategy again;
    EXPECT_THROW(cyclic.Clone(again, doc), GAException);
    // The ring is opened again because reference-counted objects that hold each other would never
    // reach a count of zero.
    shared.Remove("Loop");
}

TEST(GACloneStrategyTest, IndirectObjectsAreCopiedOnceAndCyclesLeadToTheCopy) {
    GAIndirectTestDoc source;
    GAIndirectTestDoc target;
    // A page tree: the root's Kids hold one page twice; the page's Parent leads back.
    const GADict root = source.NewIndirect();
    const GADict page = source.NewIndirect();
    const GAArray kids(source.mDoc, 0);
    kids.Append(page);
    kids.Append(page);
    root.Put("Kids", kids);
    page.Put("Parent", root);
    page.Put("Type", PageType(source.mDoc));

    GAObject copy = page;
    GADeepCloneStrategy strategy;
    // Cloning the page reaches the root through Parent and the page again through Kids. The page's
    // copy must be registered before its entries are cloned, or the walk would go round without
    // end.
    copy.Clone(strategy, target.mDoc);
    const GADict pageCopy(copy);
    ASSERT_TRUE(pageCopy->IsIndirect());
    EXPECT_EQ(pageCopy.GetDoc(), GAObject(target.mDoc));
    const GADict rootCopy = pageCopy.GetDict("Parent");
    EXPECT_NE(rootCopy, GAObject(root));
    const GAArray kidsCopy = rootCopy.GetArray("Kids");
    EXPECT_EQ(kidsCopy.Get(0), GAObject(pageCopy));
    EXPECT_EQ(kidsCopy.Get(1), GAObject(pageCopy));
    // Two indirect objects were copied, page and root. The direct array under Kids was copied as
    // part of the root and has no place in the map.
    EXPECT_EQ(strategy.GetCopyMap().Count(), 2);

    // Cloned again through the same strategy, the page is found, not copied a second time.
    GAObject second = page;
    second.Clone(strategy, target.mDoc);
    EXPECT_EQ(second, GAObject(pageCopy));
}

TEST(GACloneStrategyTest, ShallowAndKeepStrategiesShareIndirectObjects) {
    GAIndirectTestDoc test;
    const GADoc& doc = test.mDoc;
    const GADict group = test.NewIndirect();
    const GADict other = test.NewIndirect();
    // Only a file-backed container keeps references; an in-memory one copies what it keeps.
    const GADict form = test.NewIndirect();
    form.Put("Group", group);
    form.Put("Other", other);
    form.Put("Direct", GADict(doc, 0));

    GAObject shallow = form;
    GAShallowCloneStrategy shallowStrategy;
    // The shallow strategy copies form itself and its direct entry but leaves the two indirect
    // entries as references to the same objects, which fits because source and target are one
    // document.
    shallow.Clone(shallowStrategy, doc);
    EXPECT_EQ(GADict(shallow).Get("Group"), GAObject(group));
    EXPECT_EQ(GADict(shallow).Get("Other"), GAObject(other));
    EXPECT_NE(GADict(shallow).Get("Direct"), form.Get("Direct"));

    GAObject kept = form;
    GACloneKeepStrategy keepStrategy;
    // Keep names a key whose indirect value is copied along with the container. Other is not
    // named, so the clone still refers to the original object.
    keepStrategy.Keep("Group");
    kept.Clone(keepStrategy, doc);
    EXPECT_NE(GADict(kept).Get("Group"), GAObject(group));
    EXPECT_TRUE(GADict(kept).Get("Group")->IsIndirect());
    EXPECT_EQ(GADict(kept).Get("Other"), GAObject(other));
}

TEST(GACloneStrategyTest, PartialStrategyOmitsKeysAndElements) {
    GATestDocument test;
    const GADoc& doc = test.mDoc;
    const GAArray array(doc, 0);
    const GANumber b = ACloneStrategyNumber(doc, 2);
    array.Append(ACloneStrategyNumber(doc, 1));
    array.Append(b);
    array.Append(ACloneStrategyNumber(doc, 3));
    const GADict dict(doc, 0);
    dict.Put("Resources", GADict(doc, 0));
    dict.Put("A", array);

    GAObject copy = dict;
    GAPartialCloneStrategy strategy;
    strategy.OmitKey("Resources");
    // The element is named by the object b, not by its position. The gap closes: 1, 2, 3 becomes
    // 1, 3 with no null in the middle.
    strategy.OmitObject(b);
    copy.Clone(strategy, doc);
    const GADict copied(copy);
    EXPECT_FALSE(copied.HasKey("Resources"));
    const GAArray elements = copied.GetArray("A");
    ASSERT_EQ(elements.GetCount(), 2);
    EXPECT_EQ(elements.GetNumber(0).GetInt(), 1);
    EXPECT_EQ(elements.GetNumber(1).GetInt(), 3);
}

TEST(GACloneStrategyTest, PageDictsLimitedDropsAnnotationsOfPagesNotCopied) {
    GAIndirectTestDoc test;
    const GADoc& doc = test.mDoc;
    const GADict page = test.NewIndirect();
    const GADict otherPage = test.NewIndirect();
    page.Put("Type", PageType(doc));
    otherPage.Put("Type", PageType(doc));
    const GADict ownLink = test.NewIndirect();
    ownLink.Put("P", page);
    const GADict foreignLink = test.NewIndirect();
    foreignLink.Put("P", otherPage);
    const GAArray annots(doc, 0);
    // The link to be dropped stands first, so its removal moves ownLink from index 1 to 0. A loop
    // that went straight on to index 1 would pass over it.
    annots.Append(foreignLink);
    annots.Append(ownLink);
    page.Put("Annots", annots);

    GAObject copy = page;
    GACloneStrategyPageDictsLimited strategy;
    copy.Clone(strategy, doc);
    const GAArray copied = GADict(copy).GetArray("Annots");
    ASSERT_EQ(copied.GetCount(), 1);
    EXPECT_EQ(copied.GetDict(0).Get("P"), copy);
}

TEST(GACloneStrategyTest, ReplaceStrategyStoresPrivateCopiesOfReplacements) {
    GATestDocument test;
    const GADoc& doc = test.mDoc;
    const GADict old(doc, 0);
    const GADict replacement(doc, 0);
    replacement.Put("New", ACloneStrategyNumber(doc, 1));
    const GAArray array(doc, 0);
    array.Append(old);
    array.Append(ACloneStrategyNumber(doc, 5));

    GDict<GAObjectImp*, GAObject> map;
    // The key is a bare pointer and holds no reference, so old must stay alive for as long as the
    // map is used.
    map.Set(old.GetImp(), replacement);
    GAObject copy = array;
    GADeepCloneReplaceStrategy strategy(&map);
    copy.Clone(strategy, doc);
    const GAArray copied(copy);
    EXPECT_NE(copied.Get(0), GAObject(replacement));
    EXPECT_EQ(copied.GetDict(0).GetNumber("New").GetInt(), 1);
    EXPECT_EQ(copied.GetNumber(1).GetInt(), 5);
}

TEST(GACloneStrategyTest, TopLevelDirectSourceIsRecordedUntilReset) {
    GATestDocument test;
    const GADoc& doc = test.mDoc;
    const GANumber first = ACloneStrategyNumber(doc, 1);
    const GANumber second = ACloneStrategyNumber(doc, 2);
    GADeepCloneStrategy strategy;
    strategy.RegisterCopy(first, ACloneStrategyNumber(doc, 10));
    // Both sources are direct numbers. Once one such source is recorded, registering another has
    // no effect until ResetTopLevel, so second is not found below although it was registered with
    // 20.
    strategy.RegisterCopy(second, ACloneStrategyNumber(doc, 20));
    GAObject found;
    EXPECT_TRUE(strategy.FindCopy(first, found));
    EXPECT_EQ(GANumber(found).GetInt(), 10);
    EXPECT_FALSE(strategy.FindCopy(second, found));
    strategy.ResetTopLevel();
    strategy.RegisterCopy(second, ACloneStrategyNumber(doc, 20));
    EXPECT_TRUE(strategy.FindCopy(second, found));
    strategy.ForgetCopy(second);
    EXPECT_FALSE(strategy.FindCopy(second, found));
}

TEST(GACloneStrategyTest, MoveToDoc) {
    GAIndirectTestDoc test;
    GATestDocument other;
    const GADoc& doc = test.mDoc;
    GAObject null;
    // The result tells whether the handle was changed. A null handle gives false, and so does an
    // indirect object that already belongs to doc.
    EXPECT_FALSE(null.MoveToDoc(doc, true));
    GAObject indirect = test.NewIndirect();
    const GAObject before = indirect;
    EXPECT_FALSE(indirect.MoveToDoc(doc, false));
    EXPECT_EQ(indirect, before);

    const GADict direct(doc, 0);
    direct.Put("K", ACloneStrategyNumber(doc, 4));
    GAObject moved = direct;
    // With true, a direct object is copied even though it is already in doc.
    EXPECT_TRUE(moved.MoveToDoc(doc, true));
    EXPECT_NE(moved, GAObject(direct));
    EXPECT_EQ(GADict(moved).GetNumber("K").GetInt(), 4);

    GAObject elsewhere = direct;
    EXPECT_TRUE(elsewhere.MoveToDoc(other.mDoc, true));
    EXPECT_EQ(elsewhere.GetDoc(), GAObject(other.mDoc));
}

TEST(GACloneStrategyTest, ReplaceObjectsRewritesEnclosingContainersOnce) {
    GATestDocument test;
    const GADoc& doc = test.mDoc;
    const GANumber old = ACloneStrategyNumber(doc, 1);
    const GANumber fresh = ACloneStrategyNumber(doc, 2);
    const GAArray inner(doc, 0);
    inner.Append(old);
    const GAArray middle(doc, 0);
    middle.Append(inner);
    const GADict outer(doc, 0);
    outer.Put("M", middle);

    GACopyMap empty;
    EXPECT_EQ(GAObject::ReplaceObjects(outer, empty), GAObject(outer));

    GACopyMap map;
    map.Set(GAPinnedObject(old), GAPinnedObject(fresh));
    // Only inner holds old, but a new inner means a new middle, and a new middle means a new
    // outer, so the whole path down to the number is rebuilt.
    const GAObject result = GAObject::ReplaceObjects(outer, map);
    EXPECT_NE(result, GAObject(outer));
    EXPECT_EQ(GADict(result).GetArray("M").GetArray(0).GetNumber(0).GetInt(), 2);
    // The sources are untouched, and each rewritten container is mapped to its clone.
    EXPECT_EQ(inner.GetNumber(0).GetInt(), 1);
    // ReplaceObjects adds to the map it is given: one pair went in, and inner, middle and outer
    // are keys as well afterwards. A map used again would therefore replace those containers too.
    EXPECT_NE(map.Find(GAPinnedObject(inner)), nullptr);
    EXPECT_NE(map.Find(GAPinnedObject(middle)), nullptr);
    EXPECT_NE(map.Find(GAPinnedObject(outer)), nullptr);
}
