/*
 * Rewrites Separation and DeviceN colour spaces so that their alternate is DeviceCMYK, with a tint
 * transform computed from named CMYK colours. ChangeColorSpaceResource picks the method by space
 * type; that method looks up the colorant names through FindColor, edits a deep copy and passes
 * original and copy to the processing strategy as a replacement pair. The user's libraries live in
 * mLibraries and are mirrored in a setting: PublishValues writes member to setting, LoadSettings
 * goes the other way. The built-in library is one static object shared by all instances.
 */
#include "visitors/editing/GOVChangeRemapAltCS.h"

#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/streams/GBin2TextStream.h"
#include "core/streams/GMemoryInStream.h"
#include "model/GOCloneStrategyDeepRes.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GODeviceNSpace.h"
#include "model/resources/GOFunction.h"
#include "model/resources/GOSpecialColorSpace.h"
#include "pdf/objects/GAHandleFunctions.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/services/GOVCMYKColorEntry.h"

#include <memory>

namespace {

const int32_t kRemapAltName = 494050;
const int32_t kRemapAltMessage = 4309992;
const uint32_t kRemapAltFlags = 4096;
const int32_t kRemapAltSoftMaskKind = 10;
const int32_t kRemapAltChanged = 3;
const char* const kRemapAltKey = "UserMapping";
const char* const kRemapAltTableBegin = "#BEGINTABLE";
const char* const kRemapAltTableEnd = "#ENDTABLE";

// Empty until BuildBuiltInLibrary fills it. Building again destroys the old library, so a
// reference obtained from BuiltInLibrary must not be kept across a rebuild.
std::unique_ptr<GOVCMYKColorLibrary>& RemapAltBuiltIn() {
    static std::unique_ptr<GOVCMYKColorLibrary> sLibrary;
    return sLibrary;
}

GSharedObject<GValueImp> RemapAltValue(const GTable<GOVCMYKColorLibrary>& libraries) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<GTable<GOVCMYKColorLibrary>>(libraries));
}

// A number of a program: "%f" without trailing zeros and point.
void RemapAltAppendNumber(GBuffer& out, double value) {
    out += GBuffer(value, GBuffer("%f"));
}

void RemapAltAppend(GBuffer& out, const char* text) {
    out += GBuffer(text);
}

// The type 2 function from no ink to the colour at full tint, in the space's document.
GOFunction* RemapAltSeparationTint(const GADoc& doc, const GOVCMYKColorEntry& colour) {
    // One pair per output, from the value at tint 0 to the value at tint 1. For a colour of 0.2,
    // 0, 1, 0 the ends are 0, 0, 0, 0 and 0.2, 0, 1, 0.
    const GTable<GOObjectFactory::Range> pairs{
        {0, colour.mCyan}, {0, colour.mMagenta}, {0, colour.mYellow}, {0, colour.mBlack}};
    return GOObjectFactory::CreateInterpolationFunction(doc, pairs);
}

// Alternate and tint transform are set together because they must agree: DeviceCMYK takes four
// components, so the function must deliver four outputs in the order C, M, Y, K.
void RemapAltSetAlternate(GOSpecialColorSpace& space, GOFunction* tint) {
    space.SetAlternateSpace(GOObjectFactory::Instance()->GetDeviceCMYKSpace());
    space.SetTintTransform(tint);
}

// A deep copy of the space in the document being processed.
GSharedObject<GOColorSpaceResource> RemapAltCopy(GOColorSpaceResource& space) {
    GODocument* document = GOContextStack::CurrentDocument();
    // Without a current document the copy is made in the document that already holds the space.
    const GADoc doc = document != nullptr ? document->GetPDFDoc() : space.GetPDFObject().GetDoc();
    GOCloneStrategyDeepRes strategy(doc, true);
    const GSharedObject<GOResource> copy(strategy.CloneResource(&space));
    // If the clone is not a colour space the result holds null; the callers' own casts then yield
    // null and they return 0 without replacing anything.
    return GSharedObject<GOColorSpaceResource>(dynamic_cast<GOColorSpaceResource*>(copy.Get()));
}

} // namespace

void GOVChangeRemapAltCS::BuildBuiltInLibrary() {
    auto library = std::make_unique<GOVCMYKColorLibrary>();
    // With all four values at zero, a "None" colorant adds nothing to a DeviceN sum, yet its name
    // is found, so it does not stop the space from being remapped.
    library->SetColor(GString("None"), 0, 0, 0, 0);
    library->SetColor(GString("Cyan"), 1, 0, 0, 0);
    library->SetColor(GString("Magenta"), 0, 1, 0, 0);
    library->SetColor(GString("Yellow"), 0, 0, 1, 0);
    library->SetColor(GString("Black"), 0, 0, 0, 1);
    library->SetColor(GString("All"), 1, 1, 1, 1);
    RemapAltBuiltIn() = std::move(library);
}

const GOVCMYKColorLibrary& GOVChangeRemapAltCS::BuiltInLibrary() {
    if (!RemapAltBuiltIn())
        BuildBuiltInLibrary();
    return *RemapAltBuiltIn();
}

GOVChangeRemapAltCS::GOVChangeRemapAltCS() {
    // The list starts with one empty library. It must be appended before PublishDefaults below,
    // which declares the setting from the current content of mLibraries.
    mLibraries.Append(GOVCMYKColorLibrary());
    // Colour spaces are what the fix changes; the walk offers them only when asked.
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents) |
                       GOObjectKindSet(GOColorSpaceResource::kKind));
    // Removal has to come after the kinds are added, or adding all contents could bring this kind
    // back.
    mStrategy.RemoveKinds(GOObjectKindSet(kRemapAltSoftMaskKind));
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(kRemapAltFlags);
}

GOVChangeRemapAltCS::GOVChangeRemapAltCS(const GOVChangeRemapAltCS& other)
    : GOVDefaultChange(other), mLibraries(other.mLibraries) {}

GOVChangeRemapAltCS::~GOVChangeRemapAltCS() = default;

GOVisitorBase* GOVChangeRemapAltCS::Clone() const {
    return new GOVChangeRemapAltCS(*this);
}

void GOVChangeRemapAltCS::SetLibraries(const GTable<GOVCMYKColorLibrary>& libraries) {
    mLibraries = libraries;
    // Keeps the setting in step; otherwise a later LoadSettings would put the former libraries
    // back.
    PublishValues();
}

void GOVChangeRemapAltCS::GetName(GString& out) const {
    LookupLocalizedString(kRemapAltName, out);
}

void GOVChangeRemapAltCS::GetDescription(GString& out) const {
    GetName(out);
}

bool GOVChangeRemapAltCS::Validate(GString&) const {
    return true;
}

// Both marker lines are written even when there are no libraries, so ReadTable recognises an empty
// table as well. Quoting each block lets ReadTable take it back as one string, whatever line
// breaks the library text contains.
void GOVChangeRemapAltCS::WriteTable(GString& out) const {
    out = GString(kRemapAltTableBegin);
    out += GString("\r\n");
    GString block;
    for (int32_t i = 0; i < mLibraries.GetCount(); ++i) {
        mLibraries[i].ToText(block);
        block.EscapeAndQuote();
        out += block;
        out += GString("\r\n");
    }
    out += GString(kRemapAltTableEnd);
    out += GString("\r\n");
}

void GOVChangeRemapAltCS::ReadTable(const GString& text) {
    // Emptied before parsing, so a text that is refused or ends early never leaves former
    // libraries mixed with new ones.
    mLibraries.RemoveAll();
    const GBuffer bytes = text.Encode(GUtf8EncodingGet());
    GMemoryInStream source(bytes);
    GBin2TextStream reader(source, GUtf8EncodingGet());
    GString word;
    if (!reader.ReadWord(word) || word != GString(kRemapAltTableBegin))
        return;
    reader.SkipWhitespace(true);
    reader.SkipWhitespace(false);
    GString block;
    GString rest;
    for (;;) {
        // A library cut off by the end of the text is no library.
        if (!reader.ReadQuotedString(block))
            break;
        reader.ReadTextLine(rest);
        mLibraries.Append(GOVCMYKColorLibrary(block));
        reader.SkipWhitespace(false);
    }
    // The end marker is consumed if present, but its absence changes nothing in the result.
    if (reader.ReadWord(word) && word == GString(kRemapAltTableEnd))
        reader.ReadTextLine(rest);
}

void GOVChangeRemapAltCS::WriteSettings(const GOTaggedRecord& record) const {
    GString table;
    WriteTable(table);
    record.WriteText(kTableTag, table);
}

// Returns true whatever the table held. With no libraries read, look-ups are answered by the
// built-in library alone.
bool GOVChangeRemapAltCS::ReadSettings(const GOTaggedRecord& record) {
    GString table;
    record.ReadText(kTableTag, table);
    ReadTable(table);
    PublishValues();
    return true;
}

void GOVChangeRemapAltCS::PublishDefaults() {
    DeclareSetting(GBuffer(kRemapAltKey), RemapAltValue(mLibraries));
}

void GOVChangeRemapAltCS::PublishValues() {
    SetSetting(GBuffer(kRemapAltKey), RemapAltValue(mLibraries));
}

void GOVChangeRemapAltCS::LoadSettings() {
    const GTable<GOVCMYKColorLibrary>* libraries =
        GetValueAs<GTable<GOVCMYKColorLibrary>>(GetSetting(GBuffer(kRemapAltKey)).Get());
    if (libraries != nullptr && libraries != &mLibraries)
        mLibraries = GTable<GOVCMYKColorLibrary>(*libraries);
}

void GOVChangeRemapAltCS::ConfigurationCreated() {
    SetMessage(kRemapAltMessage);
}

// The first library holding the name wins, so a user entry called "Cyan" takes precedence over the
// built-in 1, 0, 0, 0.
bool GOVChangeRemapAltCS::FindColor(const GString& name, GOVCMYKColorEntry& out) const {
    for (int32_t i = 0; i < mLibraries.GetCount(); ++i)
        if (mLibraries[i].FindColor(name, out))
            return true;
    return BuiltInLibrary().FindColor(name, out);
}

GString GOVChangeRemapAltCS::NameText(const GBuffer& name) {
    GString text;
    DecodeUTF8OrPlatform(name, text);
    return text;
}

// The program starts with tints t1 to tn on the stack, tn on top. For each of C, M, Y and K it
// adds up tint times colour value over the colorants, limits the sum to 1 and moves it beneath the
// tints. Colours must be in colorant order, and at least one is needed, since n = 0 would produce
// a negative index.
GBuffer GOVChangeRemapAltCS::DeviceNProgram(const GTable<GOVCMYKColorEntry>& colours) {
    const int32_t n = colours.GetCount();
    const GBuffer below(int(n - 1));
    const GBuffer roll(int(n + 1));
    GBuffer program("{ ");
    for (int32_t k = 0; k < 4; ++k) {
        for (int32_t j = 0; j < n; ++j) {
            const GOVCMYKColorEntry& colour = colours[j];
            const double values[4] = {colour.mCyan, colour.mMagenta, colour.mYellow, colour.mBlack};
            // The operand n - 1 stays the same for every colorant because each product pushed
            // shifts the stack by one. With n = 2, "1 index" first fetches t1; once its product is
            // on top, "1 index" fetches t2.
            program += below;
            RemapAltAppend(program, " index ");
            RemapAltAppendNumber(program, values[k]);
            RemapAltAppend(program, " mul ");
        }
        // Summing n products takes n - 1 additions; a single colorant needs none.
        for (int32_t j = 1; j < n; ++j)
            RemapAltAppend(program, "add ");
        // Several inks can exceed full coverage: cyan values 1 and 0.5 at tints 1 and 0.8 give 1 +
        // 0.4 = 1.4, which becomes 1.
        RemapAltAppend(program, "dup 1 gt { pop 1 } if ");
        program += roll;
        // Rolling n + 1 entries by one puts the sum under the tints but above earlier sums, so
        // after the second pass the stack reads C, M, t1 to tn, ready for the next pass.
        RemapAltAppend(program, " 1 roll ");
    }
    // The tints are still on top of the four results and must go, since the function is declared
    // with exactly four outputs.
    for (int32_t j = 0; j < n; ++j)
        RemapAltAppend(program, "pop ");
    RemapAltAppend(program, "}");
    return program;
}

int32_t GOVChangeRemapAltCS::ChangeColorSpaceResource(GOColorSpaceResource* space) {
    if (space == nullptr)
        return 0;
    switch (space->GetType()) {
    case GOColorSpaceResource::kSeparation:
        return RemapSeparation(*space);
    case GOColorSpaceResource::kDeviceN:
        return RemapDeviceN(*space);
    default:
        return 0;
    }
}

int32_t GOVChangeRemapAltCS::RemapSeparation(GOColorSpaceResource& space) {
    GBuffer name;
    space.GetSeparationName(name);
    GOVCMYKColorEntry colour;
    // The look-up comes before the copy, so a space with an unknown colorant costs no clone and
    // stays as it is.
    if (!FindColor(NameText(name), colour))
        return 0;
    const GSharedObject<GOColorSpaceResource> copy = RemapAltCopy(space);
    auto* special = dynamic_cast<GOSpecialColorSpace*>(copy.Get());
    if (special == nullptr)
        return 0;
    const GSharedObject<GOFunction> tint(
        RemapAltSeparationTint(copy->GetPDFObject().GetDoc(), colour));
    RemapAltSetAlternate(*special, tint.Get());
    // The original is never edited; the strategy receives it together with its finished copy, so
    // this call must follow the changes to the copy.
    GetProcessingStrategy().TranslateObject(&space, copy.Get(), false);
    AddOwnInstance();
    return kRemapAltChanged;
}

int32_t GOVChangeRemapAltCS::RemapDeviceN(GOColorSpaceResource& space) {
    auto* deviceN = dynamic_cast<GOSpecialColorSpace*>(&space);
    if (deviceN == nullptr)
        return 0;
    GTable<GBuffer> names;
    deviceN->GetColorantNames(names);
    if (names.GetCount() == 0)
        return 0;
    GTable<GOVCMYKColorEntry> colours;
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        GOVCMYKColorEntry colour;
        // One unknown colorant leaves the whole space alone, because the mixed colour needs a CMYK
        // value for every tint. The colours are appended in the order of the names, which is the
        // tint order DeviceNProgram relies on.
        if (!FindColor(NameText(names[i]), colour))
            return 0;
        colours.Append(colour);
    }
    const GSharedObject<GOColorSpaceResource> copy = RemapAltCopy(space);
    auto* target = dynamic_cast<GODeviceNSpace*>(copy.Get());
    if (target == nullptr)
        return 0;
    const GADoc doc = copy->GetPDFObject().GetDoc();
    const GSharedObject<GOFunction> tint(GOObjectFactory::CreateCalculatorFunction(
        doc, names.GetCount(), 4, DeviceNProgram(colours)));
    RemapAltSetAlternate(*target, tint.Get());
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        // The copy may also carry separate Separation spaces for its colorants. They get the same
        // treatment, so that a colorant described alone agrees with its share in the mixture.
        GOColorSpaceResource* colorant = target->GetColorantSpace(names[i]);
        auto* separation = dynamic_cast<GOSpecialColorSpace*>(colorant);
        if (separation == nullptr || colorant->GetType() != GOColorSpaceResource::kSeparation)
            continue;
        GBuffer name;
        colorant->GetSeparationName(name);
        GOVCMYKColorEntry colour;
        // Looked up by the Separation's own name, not by names[i]. A miss here skips just this
        // colorant space; the DeviceN itself is still remapped.
        if (!FindColor(NameText(name), colour))
            continue;
        const GSharedObject<GOFunction> own(RemapAltSeparationTint(doc, colour));
        RemapAltSetAlternate(*separation, own.Get());
    }
    GetProcessingStrategy().TranslateObject(&space, copy.Get(), false);
    AddOwnInstance();
    return kRemapAltChanged;
}

void CreateChangeRemapAltCS(GOVisitorRegistration&) {
    // Replaces any library already built, before the prototype is registered.
    GOVChangeRemapAltCS::BuildBuiltInLibrary();
    Register(new GOVChangeRemapAltCS());
}
