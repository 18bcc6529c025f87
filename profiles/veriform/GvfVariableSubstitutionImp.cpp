#include "profiles/veriform/GvfVariableSubstitutionImp.h"

#include "core/files/GPathName.h"
#include "core/text/GString.h"

namespace {

constexpr int32_t kDefaultProfileCollectionFolder = 17;
const char* const kDefaultProfileCollection = "%OstrivoDefaultPDFProfileCollection%";

} // namespace

GvfVariableSubstitutionImp::GvfVariableSubstitutionImp() : GVariableSubstitutionImp(kAll) {}

GvfVariableSubstitutionImp::~GvfVariableSubstitutionImp() = default;

// The collection folder is looked up at every call, as the base does for its folders. Its
// placeholder comes last: a collection inside one of the base's folders is written under that
// folder's placeholder.
void GvfVariableSubstitutionImp::Collapse(GString& text) const {
    GVariableSubstitutionImp::Collapse(text);
    GString folder = GPathName(kDefaultProfileCollectionFolder).GetPathString();
    GString name(kDefaultProfileCollection);
    text.ReplaceAll(0, folder, name);
}

void GvfVariableSubstitutionImp::Expand(GString& text) const {
    GVariableSubstitutionImp::Expand(text);
    GString name(kDefaultProfileCollection);
    GString folder = GPathName(kDefaultProfileCollectionFolder).GetPathString();
    text.ReplaceAll(0, name, folder);
}
