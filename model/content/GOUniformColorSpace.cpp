#include "model/content/GOUniformColorSpace.h"

#include "model/GOObjectKindSet.h"
#include "model/elements/GOColorSpec.h"

#include <utility>

namespace {

// Real spaces reach their process colour in two or three steps.
constexpr int32_t kMaxAlternateSteps = 32;

} // namespace

const GOObjectKindSet& GOUniformColorSpace::GetKindSet() const {
    static const GOObjectKindSet kinds =
        GOColorSpaceResource::GetKindSet() | GOObjectKindSet(kKind);
    return kinds;
}

bool GOUniformColorSpace::IsUniform() const {
    return true;
}

GOColorSpaceResource* GOUniformColorSpace::GetBaseSpace() {
    return this;
}

std::unique_ptr<GOColorSpec> GOUniformColorSpace::CreateColorSpec(const GOColorValue& value) {
    return std::make_unique<GOColorSpec>(this, value.Clone());
}

std::unique_ptr<GOColorSpec>
GOUniformColorSpace::CreateProcessColorSpec(const GOColorValue& value) {
    std::unique_ptr<GOColorSpec> current = CreateColorSpec(value);
    for (int32_t step = 0; step < kMaxAlternateSteps; ++step) {
        std::unique_ptr<GOColorSpec> next = current->ToAlternateSpace();
        if (!next || *next == *current)
            return next;
        current = std::move(next);
    }
    return nullptr;
}

std::unique_ptr<GOColorSpec> GOUniformColorSpace::CreateTintValue(const GOColorValue& value) {
    return std::make_unique<GOColorSpec>(this, value.Clone());
}

std::unique_ptr<GOColorSpec>
GOUniformColorSpace::CreateTintValueChecked(const GOColorValue& value) {
    return std::make_unique<GOColorSpec>(this, value.Clone());
}
