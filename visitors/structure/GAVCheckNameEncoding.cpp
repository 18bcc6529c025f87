/*
 * Runs the bytes of dictionary keys and name objects through one UTF-8 test and reports through a
 * bool the host owns.
 */
#include "visitors/structure/GAVCheckNameEncoding.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "pdf/objects/GAName.h"

GAVCheckNameEncoding::GAVCheckNameEncoding(bool* allValid) : mAllValid(allValid) {}

GAVCheckNameEncoding::~GAVCheckNameEncoding() = default;

bool GAVCheckNameEncoding::IsValidUTF8(const GBuffer& bytes) {
    return GBuffer::IsValidInEncoding(bytes, GUtf8EncodingGet());
}

void GAVCheckNameEncoding::VisitDictKey(const GName& key) {
    // The host must set the flag to true before the walk; a null pointer turns the check off.
    if (mAllValid && !IsValidUTF8(key.Text()))
        *mAllValid = false;
}

void GAVCheckNameEncoding::VisitName(const GAName& name) {
    if (mAllValid && !IsValidUTF8(name.GetValue()))
        *mAllValid = false;
}
