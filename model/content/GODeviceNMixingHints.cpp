/*
 * Reads and writes entries of a mixing-hints dictionary. The readers turn every GAException into
 * an absent value, so a damaged file looks like one without the entry, while SetPrintingOrder lets
 * failures out to its caller.
 */
#include "model/content/GODeviceNMixingHints.h"

#include "core/text/GName.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAName.h"

namespace {

std::optional<GADict> MixingHintsDictEntry(const GADict& hints, const char* key) {
    try {
        const GAObject entry = hints.Get(GName(key));
        // The type is tested first, so that a name or number under the key gives an absent value
        // without an exception.
        if (entry.GetType() != GAObjectImp::kDict)
            return std::nullopt;
        return GADict(entry);
    } catch (const GAException&) {
        return std::nullopt;
    }
}

} // namespace

std::optional<GADict> GetSolidities(const GADict& hints) {
    return MixingHintsDictEntry(hints, "Solidities");
}

std::optional<GADict> GetDotGain(const GADict& hints) {
    return MixingHintsDictEntry(hints, "DotGain");
}

std::optional<GTable<GBuffer>> GetPrintingOrder(const GADict& hints) {
    try {
        // A single failing element drops the whole list; a partly read order is never returned.
        const GAArray order = hints.GetArray(GName("PrintingOrder"));
        GTable<GBuffer> names;
        const int32_t count = order.GetCount();
        for (int32_t i = 0; i < count; ++i)
            names.Append(order.GetName(i).GetValue());
        return names;
    } catch (const GAException&) {
        return std::nullopt;
    }
}

void SetPrintingOrder(const GADict& hints, const GTable<GBuffer>& names) {
    const GADoc doc = hints.GetDoc();
    const GAArray order(doc, GAObjectImp::kCreateDirect);
    for (int32_t i = 0; i < names.GetCount(); ++i)
        order.Append(GAName(doc, names[i], GAObjectImp::kCreateDirect));
    // Put comes last, so a failure while the array is being built leaves the old entry in place.
    hints.Put(GName("PrintingOrder"), order);
}
