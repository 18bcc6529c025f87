#pragma once

#include "core/memory/GSharedObject.h"

#include <memory>

class GFParsedStream;
class GOFontResource;
class GOVFontReplacer;
class GString;

// Makes the two kinds of font replacer that stand on the font-encoding engine: the single
// replacer, which puts one font resource on texts as it is, and the smart replacer, which fits a
// replacement program to each text's encoding. The visitor library installs one at its start
// (GOVFontReplacer::SetMaker). A maker raises the engine's exceptions; a null result counts as
// a replacer that cannot be made.
class GOVFontReplacerMaker {
public:
    virtual ~GOVFontReplacerMaker();
    // The replacer keeps its own reference to the resource.
    virtual std::unique_ptr<GOVFontReplacer>
    MakeSingle(const GSharedObject<GOFontResource>& resource, bool firstOption,
               bool secondOption) const = 0;
    virtual std::unique_ptr<GOVFontReplacer> MakeSmart(const GString& name,
                                                       const GFParsedStream& program, bool embed,
                                                       bool allowSimple,
                                                       bool allowComposite) const = 0;
    // The resource is the smart replacer's template; it keeps its own reference.
    virtual std::unique_ptr<GOVFontReplacer>
    MakeSmart(const GSharedObject<GOFontResource>& resource, bool anyEncoding) const = 0;
};
