#include "pdf/native/GAVGatherLinearizedSaveInfo.h"

#include "pdf/objects/GADict.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAPartialProcessingStrategy.h"

namespace {

// In the order they are moved into the pages.
const GName& InheritedKey(int32_t i) {
    static const GName kKeys[] = {GName("Resources"), GName("MediaBox"), GName("CropBox"),
                                  GName("Rotate")};
    return kKeys[i];
}
constexpr int32_t kInheritedCount = 4;
constexpr int32_t kFrameRoom = 12;

// 1 for a node of type Pages, 2 for a page, 0 for anything else (no Type, or not a name).
int32_t NodeKind(const GADict& dict) {
    static const GName kType("Type");
    const GAObject type = dict.Get(kType);
    if (type.GetType() != GAObjectImp::kName)
        return 0;
    const GAName name(type);
    if (name.EqualsChars("Pages"))
        return 1;
    if (name.EqualsChars("Page"))
        return 2;
    return 0;
}

} // namespace

GAVGatherLinearizedSaveInfo::GAVGatherLinearizedSaveInfo(GTable<GAObject>& pages) : mPages(pages) {
    mFrames.Reserve(kFrameRoom);
    mFrames.Append(Frame());
}

GAVGatherLinearizedSaveInfo::~GAVGatherLinearizedSaveInfo() = default;

void GAVGatherLinearizedSaveInfo::VisitDict(const GADict& dict) {
    const int32_t kind = NodeKind(dict);
    if (kind == 1) {
        Frame frame = mFrames[mFrames.GetCount() - 1];
        for (int32_t i = 0; i < kInheritedCount; ++i) {
            const GAObject value = dict.Get(InheritedKey(i));
            if (!value.IsNull())
                frame.Set(InheritedKey(i), value);
        }
        mFrames.Append(frame);
    } else if (kind == 2) {
        mPages.Append(dict);
        const Frame& frame = mFrames[mFrames.GetCount() - 1];
        for (int32_t i = 0; i < kInheritedCount; ++i) {
            const GAObject* inherited = frame.Find(InheritedKey(i));
            if (!inherited || dict.HasKey(InheritedKey(i)))
                continue;
            // An indirect value stays a reference to the same object; a direct one is copied.
            GAObject value = *inherited;
            value.MoveToDoc(dict.GetDoc(), false);
            dict.Put(InheritedKey(i), value);
        }
    }
}

void GAVGatherLinearizedSaveInfo::LeaveDict(const GADict& dict) {
    if (NodeKind(dict) != 1 || mFrames.GetCount() <= 1)
        return;
    const Frame& frame = mFrames[mFrames.GetCount() - 1];
    for (int32_t i = 0; i < kInheritedCount; ++i) {
        if (frame.Find(InheritedKey(i)) && dict.HasKey(InheritedKey(i)))
            dict.Remove(InheritedKey(i));
    }
    mFrames.RemoveLast();
}

void GAVGatherLinearizedSaveInfo::GatherPages(const GAObject& pagesRoot, GTable<GAObject>& pages) {
    // The walk's visited set ends loops in Kids: a node met again is not entered.
    GAPartialProcessingStrategy strategy(true, true);
    strategy.AddKey(GName("Kids"));
    GAVGatherLinearizedSaveInfo visitor(pages);
    pagesRoot.Process(visitor, strategy);
}
