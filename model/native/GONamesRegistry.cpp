#include "model/native/GONamesRegistry.h"

#include "core/localization/GStringTable.h"

#include <algorithm>
#include <vector>

namespace {
constexpr int32_t kUntitledNameId = 1130610;
}

GONamesRegistry::GONamesRegistry(bool untitledNames) : mUntitledNames(untitledNames), mNames(5) {}

GONamesRegistry::~GONamesRegistry() = default;

uint32_t GONamesRegistry::TakeFirstFreeId() {
    if (mFreeIds.GetCount() == 0)
        return 0;
    const uint32_t id = mFreeIds[0];
    mFreeIds.RemoveAt(0);
    return id;
}

uint32_t GONamesRegistry::Acquire(const GString& name) {
    const uint32_t id = TakeFirstFreeId();
    if (id != 0)
        SetName(id, name);
    return id;
}

uint32_t GONamesRegistry::AcquireUntitled() {
    if (mFreeIds.GetCount() == 0)
        return 0;
    // The name is made before the id holds one, so it is checked against the others only.
    const GString name = MakeUntitledName();
    const uint32_t id = TakeFirstFreeId();
    if (id != 0)
        SetName(id, name);
    return id;
}

void GONamesRegistry::Release(uint32_t id) {
    if (id == 0)
        return;
    mNames.Remove(int64_t{id});
    mFreeIds.Append(id);
}

int32_t GONamesRegistry::GetNames(GTable<GString>& names) const {
    names.RemoveAll();
    std::vector<int64_t> ids;
    ids.reserve(static_cast<size_t>(mNames.Count()));
    for (int32_t i = mNames.Next(0); i >= 0; i = mNames.Next(i + 1))
        ids.push_back(mNames.KeyAt(i));
    std::sort(ids.begin(), ids.end());
    for (const int64_t id : ids)
        names.Append(*mNames.Find(id));
    return names.GetCount();
}

void GONamesRegistry::SetName(uint32_t id, const GString& name) {
    if (id == 0)
        return;
    mNames.Set(int64_t{id}, name);
}

GString GONamesRegistry::GetName(uint32_t id) const {
    if (id == 0)
        return GString();
    const GString* name = mNames.Find(int64_t{id});
    return name ? *name : GString();
}

uint32_t GONamesRegistry::FindId(const GString& name) const {
    for (int32_t i = mNames.Next(0); i >= 0; i = mNames.Next(i + 1)) {
        if (mNames.ValueAt(i) == name)
            return static_cast<uint32_t>(mNames.KeyAt(i));
    }
    return 0;
}

bool GONamesRegistry::IsNameInUse(const GString& name) const {
    return FindId(name) != 0;
}

GString GONamesRegistry::MakeUntitledName() const {
    if (!mUntitledNames)
        return GString();
    // At most Count() names can be in use, so one of the first Count() + 1 numbers is free.
    for (int64_t n = 1;; ++n) {
        GString candidate = GetLocalizedString(kUntitledNameId);
        candidate.ReplaceArgs(GString(static_cast<long long>(n)));
        if (!IsNameInUse(candidate))
            return candidate;
    }
}
