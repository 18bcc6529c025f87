#include "pdf/native/GAKeyPath.h"

#include "core/containers/GTable.h"
#include "core/text/GName.h"

namespace {

// Made on first use and never destroyed, so that work at process exit still finds it.
GTable<GName>& ThePath() {
    static GTable<GName>* path = new GTable<GName>;
    return *path;
}

} // namespace

void PushKeyPath(const GName& key) {
    ThePath().Append(key);
}

void PopKeyPath() {
    ThePath().RemoveLast();
}

const GTable<GName>& GetKeyPath() {
    return ThePath();
}
