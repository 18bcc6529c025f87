// Reads the input as one PDF object and, when it is a dictionary, as the stored record of the
// type, page, form-and-content, named-selection and log-selection visitors: the version check,
// the identity header and the visitor's own settings. Reading may end only with the errors of
// malformed header data. What a visitor read is written into a new document and must read back
// to the same settings.
#include "core/containers/GTable.h"
#include "core/localization/GRange.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fuzz/RecordFuzzSupport.h"
#include "fuzz/VisitorRecordFuzzSupport.h"
#include "visitors/document/GOVCheckLogSelection.h"
#include "visitors/document/GOVSelectContentsFromForm.h"
#include "visitors/document/GOVSelectFormFromContents.h"
#include "visitors/document/GOVSelectPages.h"
#include "visitors/document/GOVSelectRestore.h"
#include "visitors/document/GOVSelectSave.h"
#include "visitors/library/GOVSelectType.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

// One parsed dictionary is fed to eight visitor objects along two paths. The type selection has a
// round trip of its own, while the seven others share one helper, which is handed the comparison
// and the judging function as callbacks. The comparison finds the concrete visitor type and then
// compares through getters or through settings looked up by key, limited to what that kind of
// visitor stores. Failed checks and exceptions that are not caught here end the run, which is how
// a fault shows.
constexpr size_t kMaxInput = 1 << 16;

template <typename T>
const T* SettingOf(const GOVisitorBase& visitor, const char* key) {
    return GetValueAs<T>(visitor.GetSetting(GBuffer(key)).Get());
}

// A setting absent from both visitors counts as equal, and one absent from only one side as
// different. When either pointer is null, comparing the pointers themselves gives that answer
// without dereferencing them.
template <typename T>
bool SameSetting(const GOVisitorBase& a, const GOVisitorBase& b, const char* key) {
    const T* first = SettingOf<T>(a, key);
    const T* second = SettingOf<T>(b, key);
    if (!first || !second)
        return first == second;
    return *first == *second;
}

// Ranges are compared by their written form, with a comma and a hyphen as separators, and by
// whether they cover everything, which is compared apart from the text.
bool SameRange(const GOVisitorBase& a, const GOVisitorBase& b, const char* key) {
    const GRange* first = SettingOf<GRange>(a, key);
    const GRange* second = SettingOf<GRange>(b, key);
    if (!first || !second)
        return first == second;
    GString firstText;
    first->ToText(firstText, 0, GString(","), GString("-"));
    GString secondText;
    second->ToText(secondText, 0, GString(","), GString("-"));
    return first->IsAll() == second->IsAll() && firstText == secondText;
}

// What the record of each kind of the page selection holds.
bool SamePageSettings(const GOVSelectPages& a, const GOVSelectPages& b) {
    // Only the settings that belong to the kind of page selection are compared. A setting outside
    // its branch may differ between the two without failing the round trip.
    if (a.GetID() == GOVSelectPages::kRangeID)
        return SameSetting<int32_t>(a, b, "PageType") && SameRange(a, b, "PageRange");
    if (a.GetSpecialPageType() != b.GetSpecialPageType())
        return false;
    switch (a.GetSpecialPageType()) {
    case GOVSelectPages::kByNumberOfPages: {
        // The comparison decides which number counts: for kNotAMultiple it is NumOfPagesMultiple,
        // otherwise NumOfPages. Looking at the first visitor is enough, because Compare itself is
        // tested for equality before the number. If both lack Compare, NumOfPages is used.
        const int32_t* compare = SettingOf<int32_t>(a, "Compare");
        return SameSetting<int32_t>(a, b, "Compare") &&
               SameSetting<int32_t>(a, b,
                                    compare && *compare == GOVSelectPages::kNotAMultiple
                                        ? "NumOfPagesMultiple"
                                        : "NumOfPages");
    }
    case GOVSelectPages::kEveryNthPage:
        return SameSetting<int32_t>(a, b, "Nth_Value") && SameSetting<GString>(a, b, "Nth_First") &&
               SameSetting<GString>(a, b, "Nth_Last");
    default:
        return SameSetting<bool>(a, b, "Even") && SameSetting<bool>(a, b, "Odd") &&
               SameRange(a, b, "PageRange");
    }
}

// Only the first visitor's type is tested, and the second is then cast without a check, so callers
// must pass two visitors of the same class. A class with no branch here compares as equal; a new
// prototype therefore needs a branch of its own, or its round trip proves nothing.
bool SameSettings(const GOVisitorBase& a, const GOVisitorBase& b) {
    if (const auto* pages = dynamic_cast<const GOVSelectPages*>(&a))
        return SamePageSettings(*pages, static_cast<const GOVSelectPages&>(b));
    if (const auto* log = dynamic_cast<const GOVCheckLogSelection*>(&a)) {
        const auto& other = static_cast<const GOVCheckLogSelection&>(b);
        // Both tables must have exactly one text per language before the loop indexes them up to
        // that count.
        if (log->GetTexts().GetCount() != GOVCheckLogSelection::kLanguageCount ||
            other.GetTexts().GetCount() != GOVCheckLogSelection::kLanguageCount)
            return false;
        for (int32_t i = 0; i < GOVCheckLogSelection::kLanguageCount; ++i)
            if (!(log->GetTexts()[i] == other.GetTexts()[i]))
                return false;
        return SameSetting<int32_t>(a, b, "ReportStringID") &&
               SameSetting<bool>(a, b, "ReportLoggedObjectType") &&
               SameSetting<bool>(a, b, "ReportAnnotation") &&
               SameSetting<bool>(a, b, "NothingFound");
    }
    if (const auto* contents = dynamic_cast<const GOVSelectContentsFromForm*>(&a))
        return contents->GetSelectAction() ==
               static_cast<const GOVSelectContentsFromForm&>(b).GetSelectAction();
    if (const auto* forms = dynamic_cast<const GOVSelectFormFromContents*>(&a))
        return forms->IsInnermostOnly() ==
               static_cast<const GOVSelectFormFromContents&>(b).IsInnermostOnly();
    if (const auto* save = dynamic_cast<const GOVSelectSave*>(&a))
        return save->GetSelectionName() == static_cast<const GOVSelectSave&>(b).GetSelectionName();
    if (const auto* restore = dynamic_cast<const GOVSelectRestore*>(&a))
        return restore->GetSelectionName() ==
               static_cast<const GOVSelectRestore&>(b).GetSelectionName();
    return true;
}

// Validating and describing what was read must not fail, nor may judging any page count under
// a stored comparison.
void JudgeRead(const GOVisitorBase& read) {
    // The texts are thrown away; building them is the test.
    GString why;
    read.Validate(why);
    GString description;
    read.GetDescription(description);
    if (dynamic_cast<const GOVSelectPages*>(&read)) {
        const int32_t* compare = SettingOf<int32_t>(read, "Compare");
        const int32_t* number = SettingOf<int32_t>(read, "NumOfPages");
        const int32_t* divisor = SettingOf<int32_t>(read, "NumOfPagesMultiple");
        // The result is ignored, since only the evaluation matters. The counts include the
        // extremes because stored numbers are arbitrary: INT32_MIN divided by a stored -1, for
        // instance, has no 32-bit result.
        if (compare && number && divisor)
            for (int32_t count : {0, 1, 7, -1, INT32_MIN, INT32_MAX})
                GOVSelectPages::ComparePageCount(*compare, count, *number, *divisor);
    }
}

// A stored type selection other than the free one holds no kinds: the registry reads it into
// the prototype of its id, whose kinds it keeps. So the read-back starts from the kinds read.
void RoundTripTypeSelection(const GADict& dict) {
    GOVSelectType first{GOObjectKindSet()};
    try {
        // Only reading the fuzzed record sits inside the try block. An exception while judging,
        // writing or reading back what was accepted is not caught here.
        const GOTaggedRecord record(dict, false, false);
        first.ReadVersions(record);
        first.ReadHeader(record);
    } catch (const GMemoryException&) {
        // Handlers are tried in order, so this one has to come before the general one, which would
        // end the input quietly as a refused record.
        throw;
    } catch (const GException&) {
        return;
    }
    JudgeRead(first);
    // The id must follow from the kinds, whatever id the record claimed.
    Check(first.GetID() == GOVSelectType::DeriveID(first.GetKinds()));
    GADoc doc(GAMakeInMemoryDocument());
    {
        // The inner scope ends the record and its dictionary before the document is closed.
        const GOTaggedRecord written(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        first.WriteHeader(written);
        GOVSelectType second(first.GetKinds());
        second.ReadVersions(written);
        second.ReadHeader(written);
        Check(second.GetID() == first.GetID() && second.GetKinds() == first.GetKinds());
    }
    doc.Close();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartVisitorLibraryOnce();
    GAObject object;
    // Input that is not accepted as a dictionary stops here, so the conversions to GADict below
    // rest on this test.
    if (!ParseFuzzDictionary(data, size, kMaxInput, object))
        return 0;

    RoundTripTypeSelection(GADict(object));
    // The page selection takes part twice, once per id, because the id selects which settings are
    // compared.
    GOVSelectPages byKind(GOVSelectPages::kByKindID);
    GOVSelectPages range(GOVSelectPages::kRangeID);
    GOVCheckLogSelection log;
    GOVSelectContentsFromForm contents(GOVSelectContentsFromForm::kDeselectContents);
    GOVSelectFormFromContents forms(false);
    GOVSelectSave save;
    GOVSelectRestore restore;
    GOVisitorBase* const prototypes[] = {&byKind, &range, &log, &contents, &forms, &save, &restore};
    for (GOVisitorBase* prototype : prototypes)
        ReadAndRoundTripVisitor(*prototype, GADict(object), SameSettings, JudgeRead);
    return 0;
}
