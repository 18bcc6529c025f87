#pragma once

#include "visitors/services/GOVFontReplacerMaker.h"

// The maker the visitor library installs at its start: single replacers over a font resource,
// smart replacers over a font program or a template resource.
class GOVStandardFontReplacerMaker : public GOVFontReplacerMaker {
public:
    ~GOVStandardFontReplacerMaker() override;
    std::unique_ptr<GOVFontReplacer> MakeSingle(const GSharedObject<GOFontResource>& resource,
                                                bool firstOption, bool secondOption) const override;
    std::unique_ptr<GOVFontReplacer> MakeSmart(const GString& name, const GFParsedStream& program,
                                               bool embed, bool allowSimple,
                                               bool allowComposite) const override;
    std::unique_ptr<GOVFontReplacer> MakeSmart(const GSharedObject<GOFontResource>& resource,
                                               bool anyEncoding) const override;
};
