#include "report/values/GrGroupInstances.h"

#include "core/localization/GStringTable.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAString.h"

namespace {

const GName kGrGroupInstancesType("Type");
const GName kOccurrences("Occurrences");
const GName kRangeKey("Range");

// "(%1x)", "(%1x on pages %2)", "(%1x on page %2)"
constexpr int32_t kOccurrencesMessage = 5201000;
constexpr int32_t kOnPagesMessage = 5201001;
constexpr int32_t kOnPageMessage = 5201002;

// The page set without 0, which stands for no page.
GRange WithoutNoPage(const GRange& pages) {
    GRange result;
    for (int32_t i = 0; i < pages.GetIntervalCount(); ++i) {
        int32_t first = pages.StartAt(i).mValue;
        const int32_t last = pages.EndAt(i).mValue;
        if (first <= 0 && last >= 0) {
            if (first < 0)
                result.AddFirstLast(first, -1);
            first = 1;
        }
        if (first <= last)
            result.AddFirstLast(first, last);
    }
    return result;
}

} // namespace

GrGroupInstances::~GrGroupInstances() = default;

GrValueGroupPtr GrGroupInstances::CreateEmpty() const {
    return GrValueGroupPtr(new GrGroupInstances());
}

GrValueGroupPtr GrGroupInstances::Clone() const {
    GrGroupInstances* copy = new GrGroupInstances();
    copy->mOccurrences = mOccurrences;
    copy->mPages = mPages;
    return GrValueGroupPtr(copy);
}

void GrGroupInstances::Add(GrValue* value, int32_t pageIndex) {
    if (AddTable(value, pageIndex))
        return;
    ++mOccurrences;
    mPages.Add(pageIndex + 1);
}

void GrGroupInstances::GetText(GString& out) const {
    out.Clear();
    const int64_t count = mPages.GetCount();
    const bool noPage = mPages.Contains(0);
    if (count == 0)
        return;
    const GString occurrences(static_cast<int>(mOccurrences));
    if (noPage && count == 1) {
        if (mOccurrences > 1) {
            out = GetLocalizedString(kOccurrencesMessage);
            out.ReplaceArgs(occurrences);
        }
        return;
    }
    const int64_t pageCount = noPage ? count - 1 : count;
    GString list;
    WithoutNoPage(mPages).ToShortText(list, kMaxRangesShown, GString("..."), 0, GString(","),
                                      GString("-"));
    out = GetLocalizedString(pageCount == 1 ? kOnPageMessage : kOnPagesMessage);
    out.ReplaceArgs(occurrences, list);
}

void GrGroupInstances::Read(const GAObject& stored) {
    const GADict dict(stored);
    mOccurrences = dict.GetNumber(kOccurrences).GetInt();
    mPages.Clear();
    const GAObject range = dict.Get(kRangeKey);
    if (!range.IsNull())
        mPages.Parse(GAString(range).GetText());
}

GAObject GrGroupInstances::Write(const GADoc& doc) const {
    const GADict dict(doc, GAObjectImp::kCreateDirect);
    dict.Put(kGrGroupInstancesType, GAName(doc, GroupTypeName(kInstances), GAObjectImp::kCreateDirect));
    dict.Put(kOccurrences, GANumber(doc, mOccurrences, GAObjectImp::kCreateDirect));
    GString range;
    mPages.ToText(range, 0, GString(","), GString("-"));
    dict.Put(kRangeKey, GAString(doc, range, GAObjectImp::kCreateDirect));
    return dict;
}
