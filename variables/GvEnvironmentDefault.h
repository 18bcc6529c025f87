#pragma once

#include "variables/GvOperator.h"

#include "core/text/GRegex.h"

#include <string>
#include <unordered_map>

class GBuffer;

// The environment of every computing operator. Entering and leaving it do nothing. It keeps the
// regular expressions its operators compiled, so that a pattern met again while the same
// operator engine evaluates (every variable of a set, every row of a table) is compiled once.
class GvEnvironmentDefault : public GvEnvironment {
public:
    GvEnvironmentDefault();
    ~GvEnvironmentDefault() override;

    GName GetEnvironmentType() const override;
    // A new environment with no compiled patterns.
    GAutoPtr<GvEnvironment> Clone() const override;
    void Enter() override {}
    void Leave() override {}

    // The compiled pattern, compiled on first request. Throws as GRegex does for a bad pattern;
    // a bad pattern is not kept.
    const GRegex& CompiledRegex(const GBuffer& pattern, bool ignoreCase = false);

private:
    // Patterns built from data could be unbounded in number; past this many the cache starts
    // over.
    static constexpr size_t kMaxCompiledPatterns = 256;

    std::unordered_map<std::string, GRegex> mCompiled;
};
