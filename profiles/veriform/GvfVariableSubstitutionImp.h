#pragma once

#include "core/settings/GVariableSubstitutionImp.h"

// The placeholders of profile paths in profile-compare configurations: every placeholder of the
// core's substitution, then "%OstrivoDefaultPDFProfileCollection%" for the default profile
// collection (special folder 17). A folder without a path is never collapsed, and expanding its
// placeholder removes it.
class GvfVariableSubstitutionImp : public GVariableSubstitutionImp {
public:
    GvfVariableSubstitutionImp();
    ~GvfVariableSubstitutionImp() override;

    void Collapse(GString& text) const override;
    void Expand(GString& text) const override;
};
