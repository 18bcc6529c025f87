// Compare strings of the document-information tests as profiles and settings give them: the
// input up to its first line feed is the value, the rest the compare string, read as UTF-8. The
// list splitter must give at least one item and never more than the commas allow, each item
// trimmed; every compare code must answer without an escaping exception.
#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "core/text/GUnicodeForm.h"
#include "core/text/GUtf16Units.h"
#include "fuzz/FuzzSupport.h"
#include "visitors/document/GOVInfoValueComparison.h"

#include <cstdint>
#include <cstring>

namespace {

bool IsTrimmedUnit(char16_t unit) {
    return unit == 8 || unit == 9 || unit == 10 || unit == 11 || unit == 13 || unit == 32;
}

void CheckItems(const GString& text) {
    GTable<GString> items;
    GOVInfoValueComparison::SplitCompareList(text, items);
    const GUnicodeForm form(text);
    int32_t commas = 0;
    for (int32_t i = 0; i < form.Units(); ++i)
        commas += GUnitAt(form.Data(), i) == u',' ? 1 : 0;
    Check(items.GetCount() >= 1 && items.GetCount() <= commas + 1);
    int32_t units = 0;
    for (int32_t i = 0; i < items.GetCount(); ++i) {
        const GUnicodeForm item(items[i]);
        units += item.Units();
        if (item.Units() > 0) {
            Check(!IsTrimmedUnit(GUnitAt(item.Data(), 0)));
            Check(!IsTrimmedUnit(GUnitAt(item.Data(), item.Units() - 1)));
        }
    }
    Check(units <= form.Units());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartEncodingsOnce();
    // Longer lists only repeat what shorter ones show.
    if (size > 16384)
        return 0;
    const auto* end = static_cast<const uint8_t*>(std::memchr(data, '\n', size));
    const size_t valueLength = end ? static_cast<size_t>(end - data) : 0;
    const size_t listStart = end ? valueLength + 1 : 0;
    GEncoding* utf8 = GUtf8EncodingGet();
    const GString value(GBuffer(data, static_cast<int32_t>(valueLength)), utf8, true);
    const GString list(GBuffer(data + listStart, static_cast<int32_t>(size - listStart)), utf8,
                       true);
    CheckItems(list);
    const bool exact = size > 0 && (data[0] & 1) != 0;
    for (int32_t code = 0; code <= 6; ++code) {
        GTable<GString> matches;
        const bool matched =
            GOVInfoValueComparison::CompareInfoValue(value, list, exact, code, false, &matches);
        // Only equals and contains collect, and only when they match.
        Check(matches.GetCount() == 0 ||
              (matched && (code == GOVInfoValueComparison::kEquals ||
                           code == GOVInfoValueComparison::kContains)));
    }
    // Patterns from settings may be anything; a bad or runaway one simply does not match.
    if (size <= 1024)
        GOVInfoValueComparison::CompareInfoValue(value, list, exact,
                                                 GOVInfoValueComparison::kEquals, true, nullptr);
    return 0;
}
