/*
 * Looks up a single annotation flag bit in a fixed table that both public functions share, so a
 * flag's key and its name text come from the same row.
 */
#include "visitors/services/GOAnnotFlagNames.h"

namespace {
namespace annotflagnames {

struct AnnotFlagName {
    int32_t flag;
    const char* key;
    int32_t textId;
};

const AnnotFlagName kAnnotFlagNames[] = {
    {0x1, "Invisible", 4310465},      {0x2, "Hidden", 4310466},
    {0x4, "Print", 4310467},          {0x8, "NoZoom", 4310468},
    {0x10, "NoRotate", 4310469},      {0x20, "NoView", 4310470},
    {0x40, "ReadOnly", 4310471},      {0x80, "Locked", 4310472},
    {0x100, "ToggleNoView", 4310473}, {0x200, "LockedContents", 4310475},
};
// This id lies between those of the last two flags, so ids cannot be computed from bit positions.
constexpr int32_t kUnknownFlagText = 4310474;

// The whole value must match, so a combination such as 0x3 finds no row.
const AnnotFlagName* Find(int32_t flag) {
    for (const AnnotFlagName& entry : kAnnotFlagNames) {
        if (entry.flag == flag)
            return &entry;
    }
    return nullptr;
}

} // namespace annotflagnames
} // namespace

GBuffer GetAnnotFlagKey(int32_t flag) {
    const annotflagnames::AnnotFlagName* entry = annotflagnames::Find(flag);
    return entry ? GBuffer(entry->key) : GBuffer();
}

int32_t GetAnnotFlagTextID(int32_t flag) {
    const annotflagnames::AnnotFlagName* entry = annotflagnames::Find(flag);
    return entry ? entry->textId : annotflagnames::kUnknownFlagText;
}
