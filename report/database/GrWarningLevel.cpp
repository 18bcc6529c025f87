/*
 * Converts a warning level to and from the PDF name object that stores it. Both directions share
 * one name table indexed by level, so the order of its entries has to follow the enum values in
 * the header.
 */
#include "report/database/GrWarningLevel.h"

#include "core/text/GBuffer.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"

namespace {

const GBuffer* LevelNames() {
    static const GBuffer kNames[GrWarningLevel::kLevelCount] = {
        GBuffer("Unknown"), GBuffer("Ignore"), GBuffer("Caution"), GBuffer("Enforce"),
        GBuffer("Default")};
    return kNames;
}

} // namespace

GrWarningLevel::GrWarningLevel(const GAObject& stored) : mLevel(kUnknown) {
    if (!stored.IsValid() || !stored->AsName())
        return;
    const GBuffer bytes = GAName(stored).GetValue();
    const GBuffer* names = LevelNames();
    // A stored "Caution" stops the loop at index 2, which is kCaution; "caution" matches no entry
    // and leaves kUnknown.
    for (int32_t level = 0; level < kLevelCount; ++level) {
        if (bytes == names[level]) {
            mLevel = level;
            return;
        }
    }
}

GrWarningLevel::~GrWarningLevel() = default;

GAObject GrWarningLevel::Write(const GADoc& document) const {
    return GAName(document, GetName(mLevel), GAObjectImp::kCreateDirect);
}

const GBuffer& GrWarningLevel::GetName(int32_t level) {
    const GBuffer* names = LevelNames();
    return level >= 0 && level < kLevelCount ? names[level] : names[kUnknown];
}
