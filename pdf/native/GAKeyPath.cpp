#include "pdf/native/GAKeyPath.h"

#include "core/containers/GTable.h"
#include "core/text/GName.h"

namespace {

// Made on first use and never destroyed, so that work at process exit still finds it.
GTable<GName>& ThePath() {
    static GTable<GName>* path = new GTable<GName>;
    return *path;
}

// One flag per key of the path: whether its dictionary is a signature dictionary.
GTable<bool>& TheFlags() {
    static GTable<bool>* flags = new GTable<bool>;
    return *flags;
}

} // namespace

void PushKeyPath(const GName& key, bool inSignature) {
    ThePath().Append(key);
    TheFlags().Append(inSignature);
}

void PopKeyPath() {
    ThePath().RemoveLast();
    TheFlags().RemoveLast();
}

bool IsKeyPathInSignature() {
    const GTable<bool>& flags = TheFlags();
    const int32_t count = flags.GetCount();
    return count > 0 && flags[count - 1];
}

const GTable<GName>& GetKeyPath() {
    return ThePath();
}
