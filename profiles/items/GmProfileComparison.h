#pragma once

#include "core/containers/GDict.h"
#include "core/memory/GNonCopyable.h"
#include "profiles/items/GpetProfileItemManager.h"

#include <cstdint>
#include <memory>

class GBuffer;
class GRange;
class GString;
class GmAcquiredProfile;
class GmProfile;
template <typename T>
class GTable;

// Whether two preflight profiles check the same things in the same way: the same categories
// switched on, the same items with the same severities and settings, the same restrictions and
// the same active check lists. Profile files are rarely byte-identical, so content is compared;
// restrictions are matched through the bytes of their restricting action lists, because their
// ids are local to each profile.
//
// Works on private deep copies: the profiles handed in are never changed. Exceptions raised
// while reading the copies reach the caller.
class GmProfileComparison : private GNonCopyable {
public:
    // documentProfile (A) is the one a document carries, requiredProfile (B) the one expected.
    GmProfileComparison(const GmProfile& documentProfile, const GmProfile& requiredProfile);
    ~GmProfileComparison();

    // Sets the equal flag; read it with IsEqual afterwards.
    void Compare();
    bool IsEqual() const { return mEqual; }

    // The steps of Compare, open for callers that need only one of them.
    void BuildRestrictionMap();
    void CompareCategory(int32_t category);
    void CompareCheckLists();

    // B's restriction id for A's id; false when A's id is not mapped.
    bool MapRestriction(int32_t idOfA, int32_t& idOfB) const;
    // The working copies.
    GmProfile& GetProfileA() { return *mA; }
    GmProfile& GetProfileB() { return *mB; }

private:
    void CompareItemsOfType(int32_t type, const GpetItemList& itemsOfA,
                            const GpetItemList& itemsOfB);
    bool ActiveListFilesEqual(int32_t indexOfA, int32_t indexOfB);

    std::unique_ptr<GmAcquiredProfile> mCopyOfA;
    std::unique_ptr<GmAcquiredProfile> mCopyOfB;
    GmProfile* mA = nullptr;
    GmProfile* mB = nullptr;
    bool mCopied = false;
    bool mEqual = true;
    GDict<int32_t, int32_t> mRestrictionMap;
};

// The MD5 digest of the decoded stream of entry index of the profile's restricting lists (list
// 2); false when the index addresses no entry with a stream.
bool GetRestrictingListDigest(GmProfile& profile, int32_t index, GBuffer& out);

// In a major-version-4 profile, removes from items (from the last to the first) every item whose
// restriction is an id that category lists with its "Enabled" off. Other versions keep all.
void DropItemsOfDisabledRestrictions(const GmProfile& profile, int32_t category,
                                     GpetItemList& items);

// Whether the profile expresses "annotation in printable area" by the three newer items: one
// item each of types 121 and 122 in category 111 and of type 126 in category 112, both categories
// on, with the annotation settings that together mean the same check.
bool HasAnnotationCombination(const GmProfile& profile);
// With one item of each of the three types: whether all three are errors. In every other case
// true.
bool IsAnnotationCombinationAtErrorLevel(const GmProfile& profile);

// The values for which "x <code> v" holds, within -2147483647 to 2147483646: codes 0 less than,
// 1 at most, 2 equal, 3 different, 4 greater than, 5 at least; any other code the empty set. out
// is replaced.
void ValueRangeOf(int32_t value, int32_t code, GRange& out);
// Whether both value conditions accept exactly the same values.
bool ValueRangesEqual(int32_t valueA, int32_t valueB, int32_t codeA, int32_t codeB);
// Whether two comma-separated lists (with their matching modes) accept the same texts: pieces
// trimmed, empty pieces only significant when exactly one list has them, and every piece of
// each list containing some piece of the other.
bool TextListsEqual(const GString& listA, const GString& listB, int32_t modeA, int32_t modeB);
// Whether an information item with the words and operation (0 contains, any other value does
// not contain) reports at least what the other reports: both containing, this item's words cover
// the other's (a blank only where this item has one, each of the other's words holding one of
// this item's); both not containing, the other way round; this item containing and the other
// not, never; the reverse, when one list has words and no blank and the other has no word.
bool InfoWordsStricter(const GString& ownWords, const GString& otherWords, int32_t ownOperation,
                       int32_t otherOperation);
// Whether some piece of the list occurs in text (UTF-16 units, case-sensitive).
bool ListEntryWithin(const GTable<GString>& list, const GString& text);
// Whether the colour-management items of both profiles name the same ICC profiles for text and
// line art, and with images also for images.
bool ColorManagementProfilesEqual(bool images, const GmProfile& profileA,
                                  const GmProfile& profileB);
