#include "pdf/objects/GADBGPartialEquivStrategy.h"

#include "core/text/GName.h"

GADBGPartialEquivStrategy::GADBGPartialEquivStrategy() = default;

GADBGPartialEquivStrategy::~GADBGPartialEquivStrategy() = default;

void GADBGPartialEquivStrategy::GetPath(GBuffer& out) {
    out = GBuffer();
    for (int32_t i = 0; i < mPath.GetCount(); ++i) {
        out += mPath[i];
        out += " ";
    }
}

void GADBGPartialEquivStrategy::PushKey(const GName& key) {
    mPath.Append(key.Text());
}

void GADBGPartialEquivStrategy::PopKey() {
    mPath.RemoveLast();
}

void GADBGPartialEquivStrategy::PushIndex(int32_t index) {
    GBuffer step("[");
    step += GBuffer(index);
    step += "]";
    mPath.Append(step);
}

void GADBGPartialEquivStrategy::PopIndex() {
    mPath.RemoveLast();
}
