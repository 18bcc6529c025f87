/*
 * Tests each dictionary that IsFileSpecDict accepts against a short fixed key list and appends the
 * names it finds to the caller's table, which must outlive the visitor.
 */
#include "visitors/structure/GAVCheckFileSpecKeys.h"

#include "core/containers/GTable.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAObjectImp.h"
#include "visitors/structure/GAVFileSpecHelpers.h"

GAVCheckFileSpecKeys::GAVCheckFileSpecKeys(int32_t mode, GTable<GString>& keys)
    : mMode(mode), mKeys(keys) {}

GAVCheckFileSpecKeys::~GAVCheckFileSpecKeys() = default;

void GAVCheckFileSpecKeys::VisitDict(const GADict& dict) {
    if (!IsFileSpecDict(dict))
        return;
    if (mMode == 0) {
        // Without an EF dictionary, a missing F or UF is not reported.
        if (dict.Get(GName("EF")).GetType() != GAObjectImp::kDict)
            return;
        // With F present and UF absent, only UF is added; a second such specification adds
        // nothing.
        for (const char* key : {"F", "UF"}) {
            if (!dict.HasKey(GName(key)))
                if (mKeys.IndexOf(GString(key)) < 0)
                    mKeys.Append(GString(key));
        }
    } else if (mMode == 1) {
        for (const char* key : {"EP", "AFRelationship", "Thumb"}) {
            if (dict.HasKey(GName(key)))
                if (mKeys.IndexOf(GString(key)) < 0)
                    mKeys.Append(GString(key));
        }
    }
}
