#include "variables/GvEnvironmentDefault.h"

#include "core/text/GBuffer.h"

GvEnvironmentDefault::GvEnvironmentDefault() = default;

GvEnvironmentDefault::~GvEnvironmentDefault() = default;

GName GvEnvironmentDefault::GetEnvironmentType() const {
    return GName(kGvDefaultEnvironment);
}

GAutoPtr<GvEnvironment> GvEnvironmentDefault::Clone() const {
    return GAutoPtr<GvEnvironment>(new GvEnvironmentDefault());
}

const GRegex& GvEnvironmentDefault::CompiledRegex(const GBuffer& pattern, bool ignoreCase) {
    // The key carries the flag first, then the pattern's bytes (zero bytes included: the two
    // forms differ only when the compiler would stop at the zero anyway).
    std::string key(1, ignoreCase ? 'i' : 'c');
    if (pattern.Length() > 0)
        key.append(pattern.Data(), size_t(pattern.Length()));
    const auto found = mCompiled.find(key);
    if (found != mCompiled.end())
        return found->second;
    GRegex compiled(pattern, ignoreCase);
    if (mCompiled.size() >= kMaxCompiledPatterns)
        mCompiled.clear();
    return mCompiled.emplace(std::move(key), std::move(compiled)).first->second;
}
