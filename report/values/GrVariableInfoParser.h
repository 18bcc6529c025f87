#pragma once

#include "core/containers/GDict.h"
#include "core/text/GName.h"
#include "report/values/GrContextParserClient.h"

class GrVariableInfo;

// Fills a context's variables from its message: each key once, with the group of its first
// placeholder. The dictionary owns the infos it is given.
class GrVariableInfoParser : public GrContextParserClient {
public:
    explicit GrVariableInfoParser(GDict<GName, GrVariableInfo*>& variables)
        : mVariables(variables) {}

    void OnVariable(const GName& key, std::unique_ptr<GrVariableInfo> info) override;
    void OnText(const GString& text) override;
    void OnError(int32_t code) override;

private:
    GDict<GName, GrVariableInfo*>& mVariables;
};
