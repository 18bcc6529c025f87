/*
 * Hands out the model's object for a PDF object and remembers it in tables keyed by the PDF
 * object's implementation pointer, so a second request for the same object gets the same model
 * object. A typed lookup asks its table first and, on a miss, picks a class from the object's type
 * or dictionary keys, constructs it and enters it. Many of the Create functions write a new PDF
 * object and send it through that same lookup by way of Instance(), so a factory must be installed
 * before they run. Pointers returned from the tables are lent. Entries leave when their document
 * is forgotten, when low memory or idle time purges the scratch document, or with the factory.
 */
#include "model/GOObjectFactory.h"

#include "model/elements/GOAnnot3D.h"
#include "model/elements/GOAnnotCaret.h"
#include "model/elements/GOAnnotCustom.h"
#include "model/elements/GOAnnotFileAttachment.h"
#include "model/elements/GOAnnotFreeText.h"
#include "model/elements/GOAnnotInk.h"
#include "model/elements/GOAnnotLine.h"
#include "model/elements/GOAnnotLink.h"
#include "model/elements/GOAnnotMarkup.h"
#include "model/elements/GOAnnotMovie.h"
#include "model/elements/GOAnnotPolyLine.h"
#include "model/elements/GOAnnotPolygon.h"
#include "model/elements/GOAnnotPopup.h"
#include "model/elements/GOAnnotPrinterMark.h"
#include "model/elements/GOAnnotProjection.h"
#include "model/elements/GOAnnotRedact.h"
#include "model/elements/GOAnnotRichMedia.h"
#include "model/elements/GOAnnotScreen.h"
#include "model/elements/GOAnnotSound.h"
#include "model/elements/GOAnnotSquareCircle.h"
#include "model/elements/GOAnnotStamp.h"
#include "model/elements/GOAnnotText.h"
#include "model/elements/GOAnnotTrapNet.h"
#include "model/elements/GOAnnotWatermark.h"
#include "model/elements/GOAnnotWidget.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/geometry/GComparisonTolerance.h"
#include "core/geometry/GPointBase.h"
#include "core/localization/GAllocatorIdler.h"
#include "core/memory/GAllocator.h"
#include "core/memory/GFlagRestorer.h"
#include "core/memory/GSmartPtr.h"
#include "core/streams/GException.h"
#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "fonts/formats/GFFreeTypeStream.h"
#include "fonts/management/GFCMapCID.h"
#include "fonts/management/GFCMapUnicode.h"
#include "fonts/management/GFEncodingComposite.h"
#include "fonts/management/GFEncodingSimple.h"
#include "fonts/management/GFException.h"
#include "fonts/management/GFFont.h"
#include "fonts/management/GFFontCFF.h"
#include "fonts/management/GFFontCollection.h"
#include "fonts/management/GFFontMMType1.h"
#include "fonts/management/GFFontSourceRegistry.h"
#include "fonts/management/GFKinds.h"
#include "fonts/management/GFNormalizeFontName.h"
#include "fonts/management/GFParsedStreamManager.h"
#include "model/GOCloneStrategyDeepRes.h"
#include "model/GOException.h"
#include "model/content/GOContent.h"
#include "model/content/GODeviceGraySpace.h"
#include "model/content/GOHalftone.h"
#include "model/content/GOUniformColorSpace.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOInteractiveFormField.h"
#include "model/elements/GOSeparationSpace.h"
#include "model/elements/GOShadingColorSpace.h"
#include "model/elements/GOShadingResource.h"
#include "model/elements/GOTilingColorSpace.h"
#include "model/elements/GOType0FontResource.h"
#include "model/elements/GOUncoloredTilingColorSpace.h"
#include "model/native/GOBookmark.h"
#include "model/native/GODPartNode.h"
#include "model/native/GOFontProgramStore.h"
#include "model/resources/GOCalibratedGraySpace.h"
#include "model/resources/GOCalibratedRGBSpace.h"
#include "model/resources/GODeviceCMYKSpace.h"
#include "model/resources/GODeviceNSpace.h"
#include "model/resources/GODeviceRGBSpace.h"
#include "model/resources/GOEmptyPatternColorSpace.h"
#include "model/resources/GOExtGStateResource.h"
#include "model/resources/GOFontDictBuilders.h"
#include "model/resources/GOFormResource.h"
#include "model/resources/GOFunctionIdentity.h"
#include "model/resources/GOFunctionType0.h"
#include "model/resources/GOFunctionType2.h"
#include "model/resources/GOFunctionType3.h"
#include "model/resources/GOFunctionType4.h"
#include "model/resources/GOICCSpace.h"
#include "model/resources/GOImageResource.h"
#include "model/resources/GOIndexedSpace.h"
#include "model/resources/GOInteractiveFormManager.h"
#include "model/resources/GOLabSpace.h"
#include "model/resources/GOMMFontResource.h"
#include "model/resources/GOOutputIntent.h"
#include "model/resources/GOPSXObjectResource.h"
#include "model/resources/GOPropertiesResource.h"
#include "model/resources/GOResource.h"
#include "model/resources/GOSoftMaskDict.h"
#include "model/resources/GOStandardFontNames.h"
#include "model/resources/GOTilingBaseSpace.h"
#include "model/resources/GOTrueTypeFontResource.h"
#include "model/resources/GOType1FontResource.h"
#include "model/resources/GOType3FontResource.h"
#include "model/resources/GOXMPMetadata.h"
#include "pdf/native/GAObjectCacheRegistry.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAScratchDoc.h"
#include "pdf/objects/GAStream.h"
#include "pdf/objects/GAString.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The factory in use, owned by this pointer: SetInstance deletes the one it replaces. Null before
// the first one is installed and after a null is set, so code that may run at such a time has to
// check Instance().
GOObjectFactory* sInstance = nullptr;

// The document signals the factory follows.
constexpr int32_t kDocDidSaveSignal = 706;
// The form manager of a document is dropped on this signal and on the closed signal as well,
// because a request between the two would make a new one. The XMP metadata stays until the closed
// signal and can still be used while the document is closing.
constexpr int32_t kDocCloseBeginsSignal = 707;
constexpr int32_t kDocClosedSignal = 708;

// Dictionary walks that may drop entries collect the keys first: dropping a resource can end
// its object and run destructors that reach back into the factory.
template <class Cache, class Test>
GTable<GAObjectImp*> KeysWhere(const Cache& cache, Test test) {
    // The keys are bare pointers and hold no reference. By the time a key is used, ending an
    // earlier resource may have removed its entry, so callers find the entry again before touching
    // it, or remove by key.
    GTable<GAObjectImp*> keys;
    // Next gives the first used slot from the index on and a negative number after the last, so i
    // + 1 moves past the slot just read.
    for (int32_t i = cache.Next(0); i >= 0; i = cache.Next(i + 1))
        if (test(cache.ValueAt(i)))
            keys.Append(cache.KeyAt(i));
    return keys;
}

} // namespace

// Each message type has a Receive overload of its own. Two ids of the same type arrive at one
// overload, which tells them apart by the id: low memory and trim in one, close begins and closed
// in the other.
GOObjectFactory::GOObjectFactory() {
    GReceiver<GEmptyMessage>::Connect(GAllocator::kLowMemoryMessageId);
    GReceiver<GEmptyMessage>::Connect(GAllocatorIdler::kTrimMessageId);
    GReceiver<GADocDidSaveMessage>::Connect(kDocDidSaveSignal);
    GReceiver<GADoc>::Connect(kDocClosedSignal);
    GReceiver<GADoc>::Connect(kDocCloseBeginsSignal);
}

// The order matters. Cached content goes first, while the tables are whole; then the tables; then
// the shared spaces and font data that the resources used. Turning this round would let a resource
// end after something it still refers to.
GOObjectFactory::~GOObjectFactory() {
    for (int32_t i = mResources.Next(0); i >= 0; i = mResources.Next(i + 1))
        mResources.ValueAt(i).mResource->ReleaseCachedContent();
    // Entries go before the members they may share resources with; releasing a resource may
    // release others, so the dictionary is emptied through a copy of its entries.
    {
        // The copy holds a reference to each resource while the table is cleared. The resources
        // end at the closing brace, when the table is already empty, so a destructor that reaches
        // back into the factory meets no entry that is half removed.
        ResourceCache entries(mResources);
        mResources.RemoveAll();
    }
    {
        // The same way of emptying for five tables at once. The copies are locals and end in
        // reverse order, bookmarks first and halftones last, and by then the five tables are
        // empty.
        HalftoneCache halftones(mHalftones);
        mHalftones.RemoveAll();
        FunctionCache functions(mFunctions);
        mFunctions.RemoveAll();
        SoftMaskCache softMasks(mSoftMasks);
        mSoftMasks.RemoveAll();
        PartNodeCache partNodes(mPartNodes);
        mPartNodes.RemoveAll();
        BookmarkCache bookmarks(mBookmarks);
        mBookmarks.RemoveAll();
    }
    // The metadata objects are held by plain pointers and have to be deleted by hand. An entry
    // leaves the table before its object is deleted, and the search starts again at slot 0 each
    // time, so a change to the table during the delete cannot upset the walk.
    while (mXMPMetadata.Count() > 0) {
        const int32_t i = mXMPMetadata.Next(0);
        GOXMPMetadata* metadata = mXMPMetadata.ValueAt(i).mMetadata;
        mXMPMetadata.Remove(mXMPMetadata.KeyAt(i));
        delete metadata;
    }
    {
        // A manager's fields may hold resources of the caches released below.
        GDict<GAObjectImp*, GSmartPtr<GOInteractiveFormManager>> managers(mFormManagers);
        mFormManagers.RemoveAll();
    }
    // These spaces had two holders, the resource table and these members. The table's references
    // went above, so this step ends the spaces unless somebody outside still holds one.
    mPattern = nullptr;
    mDeviceRGB = nullptr;
    mDeviceGray = nullptr;
    mDeviceCMYK = nullptr;
    mRecentFonts.RemoveAll();
    mFontPrograms.Clear();
    // The programs by bytes go with the factory, before the font layer that parsed them.
    GOFontProgramStore::ReleaseShared();
    mCMaps.Clear();
    // Empty maps take the place of the two kept identity CMaps, which lets go of the parsed data
    // they refer to together with the CMap cache just cleared.
    mIdentityCMaps[0] = GFCMapCID();
    mIdentityCMaps[1] = GFCMapCID();
}

GOObjectFactory* GOObjectFactory::Instance() {
    return sInstance;
}

// Takes over the factory given, or null to end the current one. The same pointer again is ignored,
// since going on would delete the factory in use.
void GOObjectFactory::SetInstance(GOObjectFactory* factory) {
    if (factory == sInstance)
        return;
    GOObjectFactory* old = sInstance;
    // Switched before the delete: code run by the old factory's destructor that asks for
    // Instance() then gets the new one or null, not the one being destroyed.
    sInstance = factory;
    delete old;
}

// A lookup that makes nothing and checks no family: the result may be a font, an XObject or a
// colour space. Callers that need one family test it with dynamic_cast. The pointer is lent by the
// table.
GOResource* GOObjectFactory::FindResource(const GAObject& object) const {
    const Entry* entry = mResources.Find(object.GetImp());
    return entry ? entry->mResource.Get() : nullptr;
}

// Enters a new resource under the object it stands for and gives it back with the concrete type it
// came with, so callers need no cast. After the call the table is the holder; the returned pointer
// carries no reference of its own.
template <class T>
T* GOObjectFactory::Cache(const GAObject& object, T* resource) {
    // The entry takes the first reference, so a failing insertion frees the new resource.
    GSharedObject<GOResource> held(resource);
    mResources.Set(object.GetImp(), Entry{object, held});
    return resource;
}

// Builds the function without entering it; GetFunction does that. A null result is a valid answer
// and stands for the name Default, while an object that cannot be a function throws
// GAExWrongObjectType.
GOFunction* GOObjectFactory::MakeFunction(const GAObject& object) {
    switch (object.GetType()) {
    case GAObjectImp::kName: {
        const GAName name(object);
        if (name.EqualsChars("Identity"))
            return new GOFunctionIdentity(object);
        if (name.EqualsChars("Default"))
            return nullptr;
        throw GAExWrongObjectType();
    }
    case GAObjectImp::kDict:
    case GAObjectImp::kStream: {
        const GADict dict =
            object.GetType() == GAObjectImp::kStream ? GAStream(object).GetDict() : GADict(object);
        // PDF knows the types 0, 2, 3 and 4. Type 1 does not exist and throws like any other
        // number.
        switch (dict.GetNumber(GName("FunctionType")).GetInt()) {
        case 0:
            return new GOFunctionType0(object);
        case 2:
            return new GOFunctionType2(object);
        case 3:
            return new GOFunctionType3(object);
        case 4:
            return new GOFunctionType4(object);
        default:
            throw GAExWrongObjectType();
        }
    }
    default:
        throw GAExWrongObjectType();
    }
}

// Answers null for the name Default, and that null is entered like a function, so the next request
// ends at the lookup. When MakeFunction throws, nothing is entered and the next request tries
// again.
GOFunction* GOObjectFactory::GetFunction(const GAObject& object) {
    if (const ObjectEntry<GOFunction>* entry = mFunctions.Find(object.GetImp()))
        return entry->mValue.Get();
    // The handle takes the first reference, so a failing insertion frees the new function.
    const GSharedObject<GOFunction> function(MakeFunction(object));
    mFunctions.Set(object.GetImp(), ObjectEntry<GOFunction>{object, function});
    return function.Get();
}

// Writes a sampled function into the document. The constructor makes the PDF object itself, so the
// key is known only afterwards; a later GetFunction on that object then finds this function. The
// heldInMemory flag does no more than choose the tagged constructor.
GOFunctionType0* GOObjectFactory::CreateSampledFunction(const GADoc& doc, GSampledFunction& engine,
                                                        bool heldInMemory) {
    auto* function = heldInMemory
                         ? new GOFunctionType0(doc, engine, GOFunctionType0::HeldInMemory())
                         : new GOFunctionType0(doc, engine);
    // Takes the first reference, so the function is freed if the insertion throws. Once this
    // handle ends, the table's entry keeps the function and the returned pointer is lent.
    const GSharedObject<GOFunction> held(function);
    const GAObject& object = function->GetPDFObject();
    mFunctions.Set(object.GetImp(), ObjectEntry<GOFunction>{object, held});
    return function;
}

// The lookup comes before the type check, so the check costs something just on a first request.
// The result is lent: PurgeCache with kind 1 may end it as soon as nobody outside the table holds
// it.
GOHalftone* GOObjectFactory::GetHalftone(const GAObject& object) {
    if (const ObjectEntry<GOHalftone>* entry = mHalftones.Find(object.GetImp()))
        return entry->mValue.Get();
    // Only dictionaries and streams are halftones; nothing else gets an entry.
    if (object.GetType() != GAObjectImp::kDict && object.GetType() != GAObjectImp::kStream)
        throw GAExWrongObjectType();
    const GSharedObject<GOHalftone> halftone(new GOHalftone(object));
    mHalftones.Set(object.GetImp(), ObjectEntry<GOHalftone>{object, halftone});
    return halftone.Get();
}

// Patterns count as colour spaces here: a dictionary or stream is read as a pattern, a name or
// array as a space. The flag matters for device names alone and picks between the factory's shared
// space and a resource around the given object. An entry found first wins over the flag, so a
// DeviceRGB name entered earlier with false is returned even when true is passed.
GOColorSpaceResource* GOObjectFactory::GetColorSpaceResource(const GAObject& object,
                                                             bool shareDeviceSpaces) {
    if (GOResource* cached = FindResource(object)) {
        // Registered resources of other families share the cache; one of them is no colour
        // space, whatever the object it stands for looks like.
        auto* space = dynamic_cast<GOColorSpaceResource*>(cached);
        if (!space)
            throw GOSimpleException(1112031);
        return space;
    }
    switch (object.GetType()) {
    case GAObjectImp::kName:
        return MakeSpaceForName(object, shareDeviceSpaces);
    case GAObjectImp::kArray:
        return MakeSpaceForArray(object);
    case GAObjectImp::kDict:
    case GAObjectImp::kStream:
        return MakeSpaceForPattern(object);
    default:
        throw GOSimpleException(1112031);
    }
}

// A shared space is not entered under the name object given, so the next request with that object
// takes this path again. Pattern gets a resource of its own whatever the flag says. Any other name
// throws 1112030, among them the array families such as ICCBased, which need parameters a bare
// name cannot carry.
GOColorSpaceResource* GOObjectFactory::MakeSpaceForName(const GAObject& object,
                                                        bool shareDeviceSpaces) {
    const GAName name(object);
    if (name.EqualsChars("DeviceCMYK"))
        return shareDeviceSpaces ? GetDeviceCMYKSpace()
                                 : Cache(object, new GODeviceCMYKSpace(object));
    if (name.EqualsChars("DeviceRGB"))
        return shareDeviceSpaces ? GetDeviceRGBSpace()
                                 : Cache(object, new GODeviceRGBSpace(object));
    if (name.EqualsChars("DeviceGray"))
        return shareDeviceSpaces ? GetDeviceGraySpace()
                                 : Cache(object, new GODeviceGraySpace(object));
    if (name.EqualsChars("Pattern"))
        return Cache(object, new GOEmptyPatternColorSpace(object));
    throw GOSimpleException(1112030);
}

// Chooses by the family name in element 0. The device families answer with the shared spaces and
// make no entry under the array; the others construct a resource that reads the rest of the array
// itself.
GOColorSpaceResource* GOObjectFactory::MakeSpaceForArray(const GAObject& object) {
    const GAArray array(object);
    const GAName family = array.GetName(0);
    if (family.EqualsChars("DeviceRGB"))
        return GetDeviceRGBSpace();
    if (family.EqualsChars("DeviceGray"))
        return GetDeviceGraySpace();
    if (family.EqualsChars("DeviceCMYK"))
        return GetDeviceCMYKSpace();
    if (family.EqualsChars("Pattern")) {
        // The length tells the two pattern spaces apart: [/Pattern] is the plain one, while
        // [/Pattern /DeviceRGB] names the space in which uncoloured tiles get their colour. Longer
        // arrays throw.
        switch (array.GetCount()) {
        case 1:
            return Cache(object, new GOEmptyPatternColorSpace(object));
        case 2:
            return Cache(object, new GOTilingBaseSpace(object));
        default:
            throw GOSimpleException(1112030);
        }
    }
    if (family.EqualsChars("CalGray"))
        return Cache(object, new GOCalibratedGraySpace(object));
    if (family.EqualsChars("CalRGB"))
        return Cache(object, new GOCalibratedRGBSpace(object));
    if (family.EqualsChars("Lab"))
        return Cache(object, new GOLabSpace(object));
    if (family.EqualsChars("ICCBased"))
        return Cache(object, new GOICCSpace(object));
    if (family.EqualsChars("Separation"))
        return Cache(object, new GOSeparationSpace(object));
    if (family.EqualsChars("DeviceN"))
        return Cache(object, new GODeviceNSpace(object));
    // This is not one of the families PDF defines. It is accepted here so that a space of that
    // kind can be found from its array like the rest.
    if (family.EqualsChars("UncoloredPattern"))
        return Cache(object, new GOUncoloredTilingColorSpace(object));
    if (family.EqualsChars("Indexed"))
        return Cache(object, new GOIndexedSpace(object));
    throw GOSimpleException(1112030);
}

// The dictionary is opened just to read PatternType. The resource and its key use the object as it
// was given, stream or dictionary, so a later lookup with that object hits. Type 1 is a tiling
// pattern, type 2 a shading pattern.
GOColorSpaceResource* GOObjectFactory::MakeSpaceForPattern(const GAObject& object) {
    const GADict dict =
        object.GetType() == GAObjectImp::kStream ? GAStream(object).GetDict() : GADict(object);
    switch (dict.GetNumber("PatternType").GetInt()) {
    case 1:
        return Cache(object, new GOTilingColorSpace(object));
    case 2:
        return Cache(object, new GOShadingColorSpace(object));
    default:
        throw GOSimpleException(1111008);
    }
}

// Writes [/ICCBased profile] and wraps it. The caller passes one range per component, since PDF
// expects 2 x N numbers: three ranges of 0 to 1 become [0 1 0 1 0 1] for n = 3. The array is new,
// so the lookup at the end misses and constructs the space.
GOColorSpaceResource* GOObjectFactory::CreateICCBasedSpace(const GADoc& doc, GInStream& profileData,
                                                           int32_t n, const GTable<Range>& ranges) {
    const GADict dict(doc, GAObjectImp::kCreateDirect);
    dict.Put("N", GANumber(doc, n, GAObjectImp::kCreateDirect));
    const GAArray range(doc, GAObjectImp::kCreateDirect);
    for (int32_t i = 0; i < ranges.GetCount(); ++i) {
        range.Append(GANumber(doc, ranges[i].mMin, GAObjectImp::kCreateDirect));
        range.Append(GANumber(doc, ranges[i].mMax, GAObjectImp::kCreateDirect));
    }
    dict.Put("Range", range);
    GTable<GAFilter> filters;
    filters.Append(MakeFlateFilter(1, 1, 1, 8));
    const GAStream profile(doc, dict, profileData, false, filters);
    // The outer array is indirect so that several places in the document can refer to the one
    // space. Its small parts are direct and live inside it.
    const GAArray space(doc, GAObjectImp::kCreateIndirect);
    space.Append(GAName(doc, GBuffer("ICCBased"), GAObjectImp::kCreateDirect));
    space.Append(profile);
    return Instance()->GetColorSpaceResource(space, false);
}

namespace {

// Whether the object belongs to the document; false when the object layer cannot tell.
bool IsOfDocument(const GAObject& object, const GADoc& doc) {
    // A failure counts as no. The sweeps over the tables use this test, and one object that cannot
    // answer must not stop them halfway.
    try {
        return object.GetDoc() == doc;
    } catch (const GAException&) {
        return false;
    }
}

GAArray NumberArray(const GADoc& doc, std::initializer_list<double> values) {
    const GAArray array(doc, GAObjectImp::kCreateDirect);
    for (double v : values)
        array.Append(GANumber(doc, v, GAObjectImp::kCreateDirect));
    return array;
}

// The nearest double of the single-precision constant.
constexpr double Single(float value) {
    // Widening keeps the rounding of the float, so Single(0.9642f) is a different double from
    // 0.9642. A white point that should match one of these constants in SamePoint has to be
    // widened in the same way.
    return static_cast<double>(value);
}

} // namespace

// Writes a new Lab space on each call, without looking for an equal one;
// GetScratchLabSpaceWithPoints is the variant that keeps its spaces. Range covers a* and b*, since
// L* runs from 0 to 100 by definition. PDF requires the middle value of the white point to be 1.
GOColorSpaceResource* GOObjectFactory::CreateLabSpaceWithPoints(const GADoc& doc,
                                                                const double white[3],
                                                                const double black[3]) {
    const GADict dict(doc, GAObjectImp::kCreateDirect);
    dict.Put("WhitePoint", NumberArray(doc, {white[0], white[1], white[2]}));
    dict.Put("BlackPoint", NumberArray(doc, {black[0], black[1], black[2]}));
    dict.Put("Range", NumberArray(doc, {-128, 127, -128, 127}));
    const GAArray space(doc, GAObjectImp::kCreateIndirect);
    space.Append(GAName(doc, GBuffer("Lab"), GAObjectImp::kCreateDirect));
    space.Append(dict);
    return Instance()->GetColorSpaceResource(space, false);
}

namespace {

constexpr double kLabBlack[3] = {0, 0, 0};
constexpr double kLabD50[3] = {Single(0.9642f), 1, Single(0.8251f)};
constexpr double kLabFallbackWhite[3] = {Single(0.95f), 1, Single(1.089f)};

// Compares exactly, without a tolerance: points that differ in the last bit count as different and
// lead to a space of their own.
bool SamePoint(const double a[3], const double b[3]) {
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

} // namespace

// Mind the direction of the flag: true picks (0.95, 1, 1.089) and false picks D50, (0.9642, 1,
// 0.8251). The black point is zero in both cases.
GOColorSpaceResource* GOObjectFactory::CreateLabSpace(const GADoc& doc, bool defaultWhitePoint) {
    return CreateLabSpaceWithPoints(doc, defaultWhitePoint ? kLabFallbackWhite : kLabD50,
                                    kLabBlack);
}

GOColorSpaceResource* GOObjectFactory::GetScratchLabSpace(bool defaultWhitePoint) {
    return GetScratchLabSpaceWithPoints(defaultWhitePoint ? kLabFallbackWhite : kLabD50, kLabBlack);
}

// Finds or makes a Lab space in the scratch document. The kept list holds spaces of one scratch
// document at a time, because it is emptied when that changes, so looking at the first one is
// enough to judge the whole list. Null when there is no scratch document.
GOColorSpaceResource* GOObjectFactory::GetScratchLabSpaceWithPoints(const double white[3],
                                                                    const double black[3]) {
    const GADoc scratch = GetSharedScratchDoc();
    if (!scratch.IsValid())
        return nullptr;
    // A scratch document made again since is another document: what was kept is not of it.
    if (!mScratchLabs.empty() &&
        !IsOfDocument(mScratchLabs.front().mSpace->GetPDFObject(), scratch))
        mScratchLabs.clear();
    // Both points have to match. A hit leaves the list as it is and does not move the space to the
    // end.
    for (const KeptLab& kept : mScratchLabs)
        if (SamePoint(kept.mWhite, white) && SamePoint(kept.mBlack, black))
            return kept.mSpace.Get();
    GOColorSpaceResource* made = CreateLabSpaceWithPoints(scratch, white, black);
    if (!made)
        return nullptr;
    // At the limit the space kept longest goes, however lately it was used. That ends the list's
    // own reference; the resource table may still hold the space.
    if (int32_t(mScratchLabs.size()) >= kKeptScratchLabLimit)
        mScratchLabs.erase(mScratchLabs.begin());
    // This is a second reference next to the table's entry. PurgeUnusedResources takes a space
    // with one holder as unused, so a kept space stays out of its reach until it leaves this list.
    mScratchLabs.push_back(KeptLab{{white[0], white[1], white[2]},
                                   {black[0], black[1], black[2]},
                                   GSharedObject<GOColorSpaceResource>(made)});
    return made;
}

// Writes a new [/CalGray parameters] array on each call. Callers that want to use one space in
// several places keep the result instead of asking again.
GOColorSpaceResource* GOObjectFactory::CreateCalGraySpace(const GADoc& doc) {
    const GADict dict(doc, GAObjectImp::kCreateDirect);
    dict.Put("WhitePoint", NumberArray(doc, {Single(0.9595f), 1, Single(1.089f)}));
    dict.Put("BlackPoint", NumberArray(doc, {0, 0, 0}));
    dict.Put("Gamma", GANumber(doc, Single(2.2222f), GAObjectImp::kCreateDirect));
    const GAArray space(doc, GAObjectImp::kCreateIndirect);
    space.Append(GAName(doc, GBuffer("CalGray"), GAObjectImp::kCreateDirect));
    space.Append(dict);
    return Instance()->GetColorSpaceResource(space, false);
}

// Makes one of the four shared spaces on first use, around a name in the scratch document, and
// keeps it in the member passed in. Once ForgetDocument has dropped the scratch document the
// members are null, and the next call builds the space again in the new one.
GOColorSpaceResource* GOObjectFactory::SharedSpace(GSharedObject<GOColorSpaceResource>& member,
                                                   const char* name) {
    if (!member.IsNull())
        return member.Get();
    const GAName object(GetSharedScratchDoc(), GBuffer(name), GAObjectImp::kCreateDirect);
    GOColorSpaceResource* space = nullptr;
    if (object.EqualsChars("DeviceCMYK"))
        space = new GODeviceCMYKSpace(object);
    else if (object.EqualsChars("DeviceGray"))
        space = new GODeviceGraySpace(object);
    else if (object.EqualsChars("DeviceRGB"))
        space = new GODeviceRGBSpace(object);
    else
        space = new GOEmptyPatternColorSpace(object);
    // The member takes the first reference and Cache adds the table's. With two holders the space
    // does not look unused to a purge, and a failing insertion still leaves it owned.
    member = space;
    Cache(object, space);
    return space;
}

GOColorSpaceResource* GOObjectFactory::GetDeviceCMYKSpace() {
    return SharedSpace(mDeviceCMYK, "DeviceCMYK");
}

GOColorSpaceResource* GOObjectFactory::GetDeviceGraySpace() {
    return SharedSpace(mDeviceGray, "DeviceGray");
}

GOColorSpaceResource* GOObjectFactory::GetDeviceRGBSpace() {
    return SharedSpace(mDeviceRGB, "DeviceRGB");
}

GOColorSpaceResource* GOObjectFactory::GetPatternSpace() {
    return SharedSpace(mPattern, "Pattern");
}

// The underlying space must not be null; a null throws 1112023 before anything is made.
GOColorSpaceResource*
GOObjectFactory::CreateUncoloredTilingSpace(GOColorSpaceResource* underlying) {
    if (!underlying)
        throw GOSimpleException(1112023);
    // The constructor derives the new PDF object from the underlying space, so the key can be
    // asked for only once the space exists.
    auto* space = new GOUncoloredTilingColorSpace(*underlying);
    return Cache(space->GetPDFObject(), space);
}

// Writes [/Indexed base hival lookup]. The hival is the highest index, not the count, so the table
// needs (hival + 1) x components bytes: 255 over an RGB base means 256 x 3 = 768.
GOColorSpaceResource* GOObjectFactory::CreateIndexedSpace(const GADoc& doc,
                                                          GOColorSpaceResource& base, int32_t hival,
                                                          const GBuffer& lookup) {
    // A local handle is moved to the target document, because the new array must refer to objects
    // of its own document. The base resource keeps its own handle.
    GAObject baseObject = base.GetPDFObject();
    baseObject.MoveToDoc(doc, false);
    const GAArray space(doc, GAObjectImp::kCreateIndirect);
    space.Append(GAName(doc, GBuffer("Indexed"), GAObjectImp::kCreateDirect));
    space.Append(baseObject);
    space.Append(GANumber(doc, hival, GAObjectImp::kCreateDirect));
    space.Append(GAString(doc, lookup, GAObjectImp::kCreateDirect));
    return Instance()->GetColorSpaceResource(space, false);
}

// Writes a function of type 2 with exponent 1, a straight line between two values for each output.
// In a pair, mMin is the value at input 0 and mMax the one at input 1, and mMin may be the
// greater. The pair {0, 0.8} gives 0 + 0.5 x 0.8 = 0.4 at input 0.5.
GOFunction* GOObjectFactory::CreateInterpolationFunction(const GADoc& doc,
                                                         const GTable<Range>& pairs) {
    const GADict dict(doc, GAObjectImp::kCreateIndirect);
    dict.Put("FunctionType", GANumber(doc, 2, GAObjectImp::kCreateDirect));
    dict.Put("Domain", NumberArray(doc, {0, 1}));
    const GAArray c0(doc, GAObjectImp::kCreateDirect);
    const GAArray c1(doc, GAObjectImp::kCreateDirect);
    for (int32_t i = 0; i < pairs.GetCount(); ++i) {
        c0.Append(GANumber(doc, pairs[i].mMin, GAObjectImp::kCreateDirect));
        c1.Append(GANumber(doc, pairs[i].mMax, GAObjectImp::kCreateDirect));
    }
    dict.Put("C0", c0);
    dict.Put("C1", c1);
    dict.Put("N", GANumber(doc, 1, GAObjectImp::kCreateDirect));
    return Instance()->GetFunction(dict);
}

// The typed lookups for graphics states, fonts, XObjects, properties and shadings share this form:
// take the entry if its family fits, throw 1111008 if it does not, and otherwise construct. A
// constructor that throws leaves no entry behind.
GOResource* GOObjectFactory::GetExtGStateResource(const GAObject& object) {
    if (GOResource* cached = FindResource(object)) {
        // A dictionary cached as a resource of another family is no graphics state.
        if (!dynamic_cast<GOExtGStateResource*>(cached))
            throw GOSimpleException(1111008);
        return cached;
    }
    return Cache(object, new GOExtGStateResource(GADict(object)));
}

GOResource* GOObjectFactory::GetFontResource(const GAObject& object) {
    if (GOResource* cached = FindResource(object)) {
        if (!dynamic_cast<GOFontResource*>(cached))
            throw GOSimpleException(1111008);
        return cached;
    }
    const GADict fontDict(object);
    // The kind comes from the dictionary alone; no embedded program is parsed for it. Both CID
    // kinds lead to the same class, because the parent dictionary is a Type 0 font in either case.
    switch (GetFontKind(fontDict)) {
    case kFontKindCIDType0:
    case kFontKindCIDType2:
        return Cache(object, new GOType0FontResource(fontDict));
    case kFontKindType1:
        return Cache(object, new GOType1FontResource(fontDict));
    case kFontKindTrueType:
        return Cache(object, new GOTrueTypeFontResource(fontDict));
    case kFontKindMMType1:
        return Cache(object, new GOMMFontResource(fontDict));
    case kFontKindType3:
        return Cache(object, new GOType3FontResource(fontDict));
    default:
        throw GOSimpleException(1111008);
    }
}

namespace {

// The entry's name value, or false when it is missing or no name.
bool FontKindReadName(const GADict& dict, const char* key, GBuffer& out) {
    const GAObject value = dict.Get(GName(key));
    // On false the output is left as it was. GetFontKind counts on that: its BaseFont buffer stays
    // empty when there is no usable name.
    if (value.GetType() != GAObjectImp::kName)
        return false;
    GAName(value).GetValue(out);
    return true;
}

// Judges by the key under which the font program is embedded. Zero means the descriptor says
// nothing, and GetFontKind goes on to the installed fonts. A FontFile3 with another subtype, such
// as OpenType, also gives 0, since it can hold more than one kind of outline.
int32_t FontKindFromDescriptor(const GADict& fontDict) {
    const GAObject descriptorObject = fontDict.Get("FontDescriptor");
    if (descriptorObject.GetType() != GAObjectImp::kDict)
        return 0;
    const GADict descriptor(descriptorObject);
    if (descriptor.HasKey("FontFile2"))
        return GOObjectFactory::kFontKindTrueType;
    if (descriptor.HasKey("FontFile3")) {
        GBuffer subtype;
        // A FontFile3 that is no stream, or whose dictionary cannot be read, is treated as silent
        // instead of failing the whole question.
        try {
            const GADict streamDict = descriptor.GetStream("FontFile3").GetDict();
            if (!FontKindReadName(streamDict, "Subtype", subtype))
                return 0;
        } catch (const GAException&) {
            return 0;
        }
        if (subtype == GBuffer("Type1C"))
            return GOObjectFactory::kFontKindType1;
        if (subtype == GBuffer("CIDFontType0C"))
            return GOObjectFactory::kFontKindCIDType0;
        return 0;
    }
    if (descriptor.HasKey("FontFile"))
        return GOObjectFactory::kFontKindType1;
    return 0;
}

// The Times faces of the standard fonts, normalised.
bool FontKindIsTimesName(const GString& name) {
    // Both sides pass through the same normalisation, so spellings that differ just in what it
    // evens out compare equal.
    GString normalized = name;
    NormalizeFontName(normalized);
    for (const char* times : {"Times-Roman", "Times-Bold", "Times-Italic", "Times-BoldItalic"}) {
        GString candidate(times);
        NormalizeFontName(candidate);
        if (candidate == normalized)
            return true;
    }
    return false;
}

// Asks with permission 0 and with alternate names allowed, since the question is whether such a
// font exists, not whether it may be embedded. False as well when no factory is installed.
bool FontKindInstalled(const GString& name, int32_t kind, GFFont& program) {
    GOObjectFactory* factory = GOObjectFactory::Instance();
    return factory && factory->FindInstalledFont(name, kind, program, 0, nullptr, true);
}

// The kind of an installed font of the name, 0 when none is found.
int32_t FontKindOfInstalledFont(const GBuffer& baseFont) {
    GString name;
    DecodeFontName(baseFont, name);
    if (name.IsEmpty())
        return 0;
    GFFont program;
    // The Times names answer Type 1 without a search, so the result does not depend on the fonts
    // of the machine. For other names the order decides when a font could be found as several
    // kinds: Type 1 first, TrueType last.
    if (FontKindIsTimesName(name) ||
        FontKindInstalled(name, GOObjectFactory::kFontKindType1, program))
        return GOObjectFactory::kFontKindType1;
    if (FontKindInstalled(name, GOObjectFactory::kFontKindCIDType0, program))
        return GOObjectFactory::kFontKindCIDType0;
    if (FontKindInstalled(name, GOObjectFactory::kFontKindMMType1, program))
        return GOObjectFactory::kFontKindMMType1;
    // A TrueType program is found the same way for the simple and the composite kind, so finding
    // it does not settle the question; NeedsCompositeFont does.
    if (FontKindInstalled(name, GOObjectFactory::kFontKindCIDType2, program))
        return NeedsCompositeFont(program, false, GString(), false)
                   ? GOObjectFactory::kFontKindCIDType2
                   : GOObjectFactory::kFontKindTrueType;
    return 0;
}

} // namespace

// A Subtype that is known decides at once. Otherwise the evidence is taken from strong to weak:
// CharProcs, DescendantFonts, the embedded program, an installed font of that name, and at last
// Type 1. The answer is therefore never 0.
int32_t GOObjectFactory::GetFontKind(const GADict& fontDict) {
    GBuffer subtype;
    if (FontKindReadName(fontDict, "Subtype", subtype)) {
        if (subtype == GBuffer("Type0"))
            return GetCompositeFontKind(fontDict);
        if (subtype == GBuffer("Type1"))
            return kFontKindType1;
        if (subtype == GBuffer("MMType1"))
            return kFontKindMMType1;
        if (subtype == GBuffer("Type3"))
            return kFontKindType3;
        if (subtype == GBuffer("TrueType"))
            return kFontKindTrueType;
    }
    GBuffer baseFont;
    FontKindReadName(fontDict, "BaseFont", baseFont);
    // A subset is named like ABCDEF+Name, and no installed font carries such a tag. Without this
    // step the search by name would miss.
    StripSubsetTags(baseFont);
    int32_t kind = 0;
    if (fontDict.HasKey("CharProcs"))
        kind = kFontKindType3;
    else if (fontDict.HasKey("DescendantFonts"))
        kind = GetCompositeFontKind(fontDict);
    else
        kind = FontKindFromDescriptor(fontDict);
    if (kind == 0)
        kind = FontKindOfInstalledFont(baseFont);
    return kind == 0 ? kFontKindType1 : kind;
}

// Decides between the two CID kinds from the first descendant, then from the fonts installed under
// the name, and settles on CIDType0 when neither tells. It does not answer 0 either.
int32_t GOObjectFactory::GetCompositeFontKind(const GADict& fontDict) {
    const GAObject descendants = fontDict.Get("DescendantFonts");
    // A Type 0 font has a single descendant in PDF, so element 0 is enough. A descendant that is
    // missing, no dictionary or of another subtype falls through to the search by name.
    if (descendants.GetType() == GAObjectImp::kArray) {
        const GAObject first = GAArray(descendants).Get(0);
        GBuffer subtype;
        if (first.GetType() == GAObjectImp::kDict &&
            FontKindReadName(GADict(first), "Subtype", subtype)) {
            if (subtype == GBuffer("CIDFontType0"))
                return kFontKindCIDType0;
            if (subtype == GBuffer("CIDFontType2"))
                return kFontKindCIDType2;
        }
    }
    GBuffer baseFont;
    if (FontKindReadName(fontDict, "BaseFont", baseFont)) {
        GString name;
        DecodeFontName(baseFont, name);
        GFFont program;
        if (!name.IsEmpty()) {
            if (FontKindInstalled(name, kFontKindCIDType0, program))
                return kFontKindCIDType0;
            if (FontKindInstalled(name, kFontKindCIDType2, program))
                return kFontKindCIDType2;
        }
    }
    return kFontKindCIDType0;
}

// A manager set on this factory goes before the registry's. The result is null when neither
// exists, so callers have to check it.
GFParsedStreamManager* GOObjectFactory::GetParsedStreamManager() const {
    if (mStreamManager)
        return mStreamManager;
    GFFontSourceRegistry* registry = GFFontSourceRegistry::Instance();
    // The registry keeps its managers while it runs.
    return registry ? registry->GetParsedStreamManager().Get() : nullptr;
}

// While this is false, FindPredefinedCMap neither reads nor fills the two kept identity maps.
// Switching it off does not empty them: they are used again after switching back on, as long as
// manager and change count still match.
bool GOObjectFactory::sIdentityCMapsKept = true;

void GOObjectFactory::SetIdentityCMapsKept(bool kept) {
    sIdentityCMapsKept = kept;
}

// Finds a CMap by name: a kept identity map, then the font manager, then the built-in identity.
bool GOObjectFactory::FindPredefinedCMap(const GBuffer& name, GFCMapCID& out) {
    GFParsedStreamManager* manager = GetParsedStreamManager();
    // Also the index into the kept maps: 0 for horizontal, 1 for vertical writing. Other names get
    // -1 and are not kept here.
    const int32_t identity =
        name == GBuffer("Identity-H") ? 0 : (name == GBuffer("Identity-V") ? 1 : -1);
    if (identity >= 0 && sIdentityCMapsKept) {
        // What was kept holds for one manager in one state. The registry can take up new font
        // sources behind the same manager, so its change count is compared too; for the factory's
        // own manager the pointer alone tells, and the count stays 0.
        const uint64_t change = mStreamManager ? 0 : GFFontSourceRegistry::GetChangeCount();
        if (!mIdentityCMapsValid || mIdentityCMapsManager != manager ||
            mIdentityCMapsChange != change) {
            mIdentityCMaps[0] = GFCMapCID();
            mIdentityCMaps[1] = GFCMapCID();
            mIdentityCMapsManager = manager;
            mIdentityCMapsChange = change;
            mIdentityCMapsValid = true;
        }
        if (!mIdentityCMaps[identity].IsEmpty()) {
            out = mIdentityCMaps[identity];
            return true;
        }
    }
    GFParsedStream found;
    bool loaded = false;
    if (!manager || !manager->FindCMapCID(name, found)) {
        // Reached without a manager or when it has no such CMap. MakeIdentity gets the name as it
        // is, and its answer becomes the result.
        loaded = GFCMapCID::MakeIdentity(name, out);
    } else {
        out = GFCMapCID(found);
        loaded = !out.IsEmpty();
    }
    // Just a success is kept, so an identity map that could not be had is looked for again next
    // time.
    if (loaded && identity >= 0 && sIdentityCMapsKept)
        mIdentityCMaps[identity] = out;
    return loaded;
}

bool GOObjectFactory::LoadPredefinedCMap(const GString& name, GFCMapCID& out) {
    GBuffer bytes;
    name.EncodeInto(bytes, GAsciiEncodingGet());
    return FindPredefinedCMap(bytes, out);
}

// Starts a fresh chain for each outer request. The chain lists the CMap objects on the way from
// one to its parents and is what stops a circle.
bool GOObjectFactory::LoadCMap(const GAObject& encoding, GFCMapCID& out) {
    GTable<GAObjectImp*> chain;
    return LoadCMapInChain(encoding, out, chain);
}

bool GOObjectFactory::LoadCMapInChain(const GAObject& encoding, GFCMapCID& out,
                                      GTable<GAObjectImp*>& chain) {
    GFParsedStream cached;
    // Failures are in the cache too, as empty maps. A broken CMap is thus read once, and later
    // requests get false from here.
    if (mCMaps.Lookup(encoding, cached)) {
        out = GFCMapCID(cached);
        return !out.IsEmpty();
    }
    bool loaded = false;
    GFCMapCID cmap;
    // A chain that comes back to an object it passed, or runs deeper than any CMap needs,
    // fails instead of being followed for ever.
    bool usable = chain.GetCount() < kMaxUseCMapDepth;
    for (int32_t i = 0; usable && i < chain.GetCount(); ++i)
        usable = chain[i] != encoding.GetImp();
    try {
        // Entered before parsing, so the recursive call sees this object. Take A using B and B
        // using A: the third call finds A in the chain and fails, then B fails, then A, and both
        // are cached as empty. Nothing is taken off again, because a CMap has one parent at most
        // and the chain is a single line.
        chain.Append(encoding.GetImp());
        if (!usable) {
            loaded = false;
        } else if (encoding.GetType() == GAObjectImp::kName) {
            loaded = FindPredefinedCMap(GAName(encoding).GetValue(), cmap);
        } else if (encoding.GetType() == GAObjectImp::kStream) {
            const GAStream stream(encoding);
            const std::unique_ptr<GInStream> data(stream.OpenData(true));
            if (data) {
                cmap = GFCMapCID(*data);
                // The dictionary's UseCMap goes before the name given inside the CMap program.
                // With neither, the map stands on its own and counts as loaded if it is not empty.
                const GAObject use = stream.GetDict().Get("UseCMap");
                GFCMapCID parent;
                GBuffer parentName;
                if (use.GetType() != GAObjectImp::kNull) {
                    loaded = LoadCMapInChain(use, parent, chain);
                } else if (cmap.GetUseCMapName(parentName)) {
                    loaded = FindPredefinedCMap(parentName, parent);
                } else {
                    loaded = !cmap.IsEmpty();
                }
                // The parent is linked only after it loaded. A parent that was named but failed
                // makes the child fail as well, since codes left to the parent would have no
                // mapping.
                if (loaded && !parent.IsEmpty())
                    cmap.SetUseCMap(parent);
            }
        }
    } catch (const GException&) {
        loaded = false;
    }
    // A map that was parsed but lost its parent is emptied here, so neither the caller nor the
    // cache gets one that is partly usable.
    if (!loaded)
        cmap = GFCMapCID();
    out = cmap;
    mCMaps.Add(encoding, cmap);
    return loaded;
}

// Works like LoadCMap, with the same cache and with failures kept as empty maps, but without
// parents. The result is judged by whether the map is empty, so a stream that parses to nothing
// counts as not loaded.
bool GOObjectFactory::LoadToUnicodeCMap(const GAObject& stream, GFCMapUnicode& out) {
    GFParsedStream cached;
    if (mCMaps.Lookup(stream, cached)) {
        out = GFCMapUnicode(cached);
        return !out.IsEmpty();
    }
    GFCMapUnicode map;
    try {
        const std::unique_ptr<GInStream> data(GAStream(stream).OpenData(true));
        if (data)
            map = GFCMapUnicode(*data);
    } catch (const GException&) {
        map = GFCMapUnicode();
    }
    out = map;
    mCMaps.Add(stream, map);
    return !out.IsEmpty();
}

// Enters a program that is already parsed as the content of this stream. LoadFontProgram then
// finds it and reads nothing from the document.
void GOObjectFactory::StoreFontProgram(const GAObject& stream, const GFParsedStream& program) {
    mFontPrograms.Add(stream, program);
}

namespace {

// The bytes of the stream as the font loader reads them; false when they cannot be read or
// pass most (the loader then meets the same failure itself, or parses them on its own).
bool ReadFontProgramBytes(GInStream& data, int64_t most, GBuffer& out) {
    try {
        GBuffer chunk;
        // Reads until a read gives nothing, so an empty stream is a success with no bytes. After a
        // false the buffer may hold the first part of the data, and the caller throws that away.
        for (;;) {
            const int32_t got = data.Read(chunk, GInStream::kCopyChunkSize);
            if (got <= 0)
                return true;
            // The sum is made in 64 bits, so a long buffer plus a chunk cannot overflow, and it is
            // tested before the append, so the buffer does not grow past the limit.
            if (int64_t(out.Length()) + got > most)
                return false;
            out.Append(chunk.Data(), got);
        }
    } catch (const GException&) {
        return false;
    }
}

} // namespace

// Fills the output with the font in the stream. It looks in the cache by stream, then, if the
// store is enabled, in the store by content, so two streams with equal bytes share one parse. The
// output is left untouched when there is no font or a collection has no face of the wanted name.
void GOObjectFactory::LoadFontProgram(const GAObject& stream, GFFont& out,
                                      const GString& fontName) {
    GFParsedStream parsed;
    if (!mFontPrograms.Lookup(stream, parsed)) {
        const std::unique_ptr<GInStream> data(GAStream(stream).OpenData(true));
        GBuffer bytes;
        const bool byBytes = GOFontProgramStore::IsEnabled();
        GOFontProgramStore* store = byBytes ? &GOFontProgramStore::Shared() : nullptr;
        // Only programs the store can keep are read here.
        const int64_t most =
            store ? std::min(store->GetMostProgramBytes(), kMaxFontProgramBytes) : 0;
        if (data && store && ReadFontProgramBytes(*data, most, bytes)) {
            // Parsed from the bytes themselves, owned by the store's entry and the parse, so
            // that the parse outlives the document.
            if (!store->Find(bytes, parsed))
                parsed = store->Parse(std::move(bytes));
        } else if (data) {
            // Bytes that could not be read, or more than the store keeps, are left to the
            // loader, on a stream of its own.
            bytes = GBuffer();
            // The try above may have used up part of the first stream, so the loader needs a new
            // one from the start. With the store disabled nothing was read, and the first stream
            // itself serves.
            const std::unique_ptr<GInStream> again(byBytes ? GAStream(stream).OpenData(true)
                                                           : nullptr);
            parsed = GFParsedStream(again ? *again : *data);
        }
        // Entered even when it is empty, as for a stream that gave no data, so the same stream is
        // not opened again for each request.
        mFontPrograms.Add(stream, parsed);
    }
    if (parsed.IsEmpty())
        return;
    if (parsed.IsFontCollection()) {
        const GFFontCollection collection(parsed);
        GString wanted = fontName;
        NormalizeFontName(wanted);
        // Faces are tried in file order and under each of their names; the first normalised match
        // wins. A collection without a match gives no font, rather than a face that merely comes
        // first.
        for (int32_t face = 0; face < collection.GetFontCount(); ++face) {
            GFFont font;
            collection.GetFont(font, face);
            GTable<GString> names;
            font.GetNames(names);
            for (int32_t i = 0; i < names.GetCount(); ++i) {
                GString name = names[i];
                NormalizeFontName(name);
                if (name == wanted) {
                    out = font;
                    return;
                }
            }
        }
        return;
    }
    if (parsed.IsFont())
        out = GFFont(parsed);
}

namespace {

// The stream's Subtype, empty when it is missing or no name.
GBuffer XObjectSubtype(const GADict& dict, const char* key) {
    // A dictionary that throws while being read gives an empty subtype, which in
    // GetXObjectResource leads to the plain XObject class and not to an error.
    try {
        const GAObject subtype = dict.Get(GName(key));
        if (subtype.GetType() == GAObjectImp::kName)
            return GAName(subtype).GetValue();
    } catch (const GAException&) {
    }
    return GBuffer();
}

} // namespace

GOResource* GOObjectFactory::GetXObjectResource(const GAObject& object) {
    if (GOResource* cached = FindResource(object)) {
        // A stream cached as a resource of another family is no XObject, whatever its keys say.
        if (!dynamic_cast<GOXObjectResource*>(cached))
            throw GOSimpleException(1111008);
        return cached;
    }
    const GAStream stream(object);
    const GADict dict = stream.GetDict();
    const GBuffer subtype = XObjectSubtype(dict, "Subtype");
    if (subtype == GBuffer("Image"))
        return Cache(object, new GOImageResource(stream));
    // PostScript can be written in two ways: as Subtype PS, or as a form whose Subtype2 is PS.
    // Both lead to the same class, so the second key has to be read before the stream is taken for
    // an ordinary form.
    if (subtype == GBuffer("Form")) {
        if (XObjectSubtype(dict, "Subtype2") == GBuffer("PS"))
            return Cache(object, new GOPSXObjectResource(stream));
        return Cache(object, new GOFormResource(stream));
    }
    if (subtype == GBuffer("PS"))
        return Cache(object, new GOPSXObjectResource(stream));
    // An unknown or missing subtype still gets a resource, so a document with such a stream can be
    // worked on and the stream kept.
    return Cache(object, new GOXObjectResource(stream));
}

GOResource* GOObjectFactory::GetPropertiesResource(const GAObject& object) {
    if (GOResource* cached = FindResource(object)) {
        if (!dynamic_cast<GOPropertiesResource*>(cached))
            throw GOSimpleException(1111008);
        return cached;
    }
    return Cache(object, new GOPropertiesResource(GADict(object)));
}

// Unlike the resource lookups this one answers null, not an exception, for an invalid object, for
// one that is no dictionary and for a dictionary the bookmark cannot be built from. Such failures
// are not entered.
GOBookmark* GOObjectFactory::GetBookmark(const GAObject& object) {
    if (!object.IsValid())
        return nullptr;
    if (const ObjectEntry<GOBookmark>* entry = mBookmarks.Find(object.GetImp()))
        return entry->mValue.Get();
    if (object.GetType() != GAObjectImp::kDict)
        return nullptr;
    try {
        const GSharedObject<GOBookmark> bookmark(new GOBookmark(GADict(object)));
        mBookmarks.Set(object.GetImp(), ObjectEntry<GOBookmark>{object, bookmark});
        return bookmark.Get();
    } catch (const GAException&) {
        return nullptr;
    }
}

// For a bookmark made elsewhere. It is entered under its own dictionary, so GetBookmark on that
// dictionary gives this object instead of making a second. The table adds a reference; null is
// ignored.
void GOObjectFactory::RegisterBookmark(GOBookmark* bookmark) {
    if (bookmark == nullptr)
        return;
    const GAObject& object = bookmark->GetDict();
    mBookmarks.Set(object.GetImp(),
                   ObjectEntry<GOBookmark>{object, GSharedObject<GOBookmark>(bookmark)});
}

// Finds or builds a node of a part tree. An entry counts only when it is of the same tree; for
// another tree the node is built anew and takes the entry over. The result is a counted handle, so
// it outlives a change of the table.
GSharedObject<GODPartNode> GOObjectFactory::GetPartNode(GODPartTree* tree, const GAObject& object) {
    if (const ObjectEntry<GODPartNode>* entry = mPartNodes.Find(object.GetImp()))
        if (!entry->mValue.IsNull() && entry->mValue->GetTree() == tree)
            return entry->mValue;
    const GADict dict(object);
    // During its constructor a node has no entry yet. If the constructor came back for the same
    // dictionary, through links that run in a circle, the lookup would miss and recurse without
    // end; this list turns that into an exception.
    if (mPartsInConstruction.IndexOf(dict.GetImp()) >= 0)
        throw GAExWrongObjectType();
    GSharedObject<GODPartNode> node;
    mPartsInConstruction.Append(dict.GetImp());
    try {
        node = new GODPartNode(tree, dict);
    } catch (...) {
        // The last item is this call's own: constructions nested inside have taken theirs off
        // already, whether they succeeded or threw.
        mPartsInConstruction.RemoveAt(mPartsInConstruction.GetCount() - 1);
        throw;
    }
    mPartsInConstruction.RemoveAt(mPartsInConstruction.GetCount() - 1);
    // Entered before the children are loaded, so a child that asks for this dictionary gets the
    // node and not a second one.
    mPartNodes.Set(dict.GetImp(), ObjectEntry<GODPartNode>{dict, node});
    try {
        node->LoadChildren();
    } catch (...) {
        // A node whose children failed must not stay to be found. It is removed only if the entry
        // still holds this node, as loading the children may have put another in its place.
        const ObjectEntry<GODPartNode>* entry = mPartNodes.Find(dict.GetImp());
        if (entry != nullptr && entry->mValue == node)
            mPartNodes.Remove(dict.GetImp());
        throw;
    }
    return node;
}

// For a new part: the constructor makes the dictionary, which is the key only from then on. No
// children are loaded, as a new node has none to read.
GSharedObject<GODPartNode> GOObjectFactory::CreatePartNode(GODPartTree* tree, GODPartNode* parent) {
    const GSharedObject<GODPartNode> node(new GODPartNode(tree, parent));
    const GAObject& object = node->GetDict();
    mPartNodes.Set(object.GetImp(), ObjectEntry<GODPartNode>{object, node});
    return node;
}

GOSoftMaskDict* GOObjectFactory::GetSoftMaskDict(const GAObject& object) {
    if (const ObjectEntry<GOSoftMaskDict>* entry = mSoftMasks.Find(object.GetImp()))
        return entry->mValue.Get();
    // The handle takes the first reference, so a failing insertion frees the new soft mask.
    const GSharedObject<GOSoftMaskDict> softMask(new GOSoftMaskDict(object));
    mSoftMasks.Set(object.GetImp(), ObjectEntry<GOSoftMaskDict>{object, softMask});
    return softMask.Get();
}

GOResource* GOObjectFactory::GetShadingResource(const GAObject& object) {
    if (GOResource* cached = FindResource(object)) {
        if (!dynamic_cast<GOShadingResource*>(cached))
            throw GOSimpleException(1111008);
        return cached;
    }
    return Cache(object, new GOShadingResource(object));
}

namespace {

// The kind told by a dictionary's /Type, or 0 when that says nothing.
int32_t KindByType(const GADict& dict, bool stream) {
    // Uses the numbers of GetResourceKind. Pattern counts for streams and dictionaries alike,
    // XObject just for streams, Font and ExtGState just for dictionaries; a Type on the wrong sort
    // of object gives 0 and leaves the decision to the other keys.
    const GAObject type = dict.Get(GName("Type"));
    if (type.GetType() != GAObjectImp::kName)
        return 0;
    const GAName name(type);
    if (name.EqualsChars("Pattern"))
        return 3;
    if (stream)
        return name.EqualsChars("XObject") ? 2 : 0;
    if (name.EqualsChars("Font"))
        return 1;
    return name.EqualsChars("ExtGState") ? 5 : 0;
}

} // namespace

// Guesses the family of an object whose place is not known: 1 font, 2 XObject, 3 colour space or
// pattern, 5 graphics state, 6 shading, 7 properties, 0 unknown. The order of the tests matters,
// since a dictionary may have several of these keys; Type goes first and Subtype second.
int32_t GOObjectFactory::GetResourceKind(const GAObject& object) {
    const int32_t type = object.GetType();
    if (type == GAObjectImp::kName || type == GAObjectImp::kArray)
        return 3;
    if (type != GAObjectImp::kDict && type != GAObjectImp::kStream)
        return 0;
    const bool stream = type == GAObjectImp::kStream;
    const GADict dict = stream ? GAStream(object).GetDict() : GADict(object);
    if (const int32_t kind = KindByType(dict, stream))
        return kind;
    if (dict.HasKey(GName("Subtype")))
        return stream ? 2 : 1;
    if (dict.HasKey(GName("PatternType")))
        return 3;
    if (dict.HasKey(GName("ShadingType")))
        return 6;
    // A dictionary with none of the keys is taken for a property list, which may hold anything. A
    // stream without them stays unknown, and GetResource throws for it.
    return stream ? 0 : 7;
}

// An entry is returned whatever its family, without the checks of the typed lookups. On a miss the
// kind picks one of them. Device names are not shared here, so the resource stands for the very
// object asked about.
GOResource* GOObjectFactory::GetResource(const GAObject& object) {
    if (GOResource* cached = FindResource(object))
        return cached;
    switch (GetResourceKind(object)) {
    case 1:
        return GetFontResource(object);
    case 2:
        return GetXObjectResource(object);
    case 3:
        return GetColorSpaceResource(object, false);
    case 5:
        return GetExtGStateResource(object);
    case 6:
        return GetShadingResource(object);
    case 7:
        return GetPropertiesResource(object);
    default:
        throw GOSimpleException(1111008);
    }
}

// For a resource that was built around its own PDF object and did not come from a lookup. It must
// not be null; the table takes a reference.
void GOObjectFactory::RegisterResource(GOResource* resource) {
    Cache(resource->GetPDFObject(), resource);
}

// Moves an entry to another PDF object, with the resource itself unchanged, so users who hold it
// notice nothing. Without an entry for the old object, or with two equal objects, nothing happens.
void GOObjectFactory::ReplaceResourceKey(const GAObject& oldObject, const GAObject& newObject) {
    Entry* entry = mResources.Find(oldObject.GetImp());
    if (!entry || oldObject == newObject)
        return;
    // Held here: removing the old entry must not end the resource before it is entered again.
    const GSharedObject<GOResource> resource = entry->mResource;
    // The argument may be a reference to a handle inside the entry or the resource. The copy stays
    // valid while the entry goes.
    const GAObject keep = oldObject;
    mResources.Remove(keep.GetImp());
    mResources.Set(newObject.GetImp(), Entry{newObject, resource});
}

bool GOObjectFactory::BelongsTo(const Entry& entry, const GADoc& doc) {
    return IsOfDocument(entry.mObject, doc);
}

// Looks for a resource in the target document that can stand in for the one given, to save a copy.
// It walks the whole table, so the cost grows with its size; the document is compared first, and
// IsEquivalent is asked just for objects of that document. Null means none was found.
GOResource* GOObjectFactory::FindEquivalentResource(GOResource* resource, const GADoc& doc) {
    const GAObject& object = resource->GetPDFObject();
    try {
        if (object.GetDoc() == doc)
            return resource;
        for (int32_t i = mResources.Next(0); i >= 0; i = mResources.Next(i + 1)) {
            const Entry& entry = mResources.ValueAt(i);
            if (entry.mObject.GetDoc() == doc && entry.mObject.IsEquivalent(object))
                return entry.mResource.Get();
        }
    } catch (const GAException&) {
        // An object that cannot tell its document ends the search without a result.
    }
    return nullptr;
}

void GOObjectFactory::TouchFontResource(GOFontResource* font) {
    mRecentFonts.Touch(font);
}

void GOObjectFactory::RemoveEntries(const GTable<GAObjectImp*>& keys) {
    for (int32_t i = 0; i < keys.GetCount(); ++i)
        mResources.Remove(keys[i]);
}

// Drops what the factory holds for one document. It has to run before the document ends, because
// the entries keep references to its objects.
void GOObjectFactory::ForgetDocument(const GADoc& doc) {
    const GADoc scratch = GetSharedScratchDoc();
    // While a purge runs, the signal it sends for the scratch document must not lead to dropping
    // everything of that document, shared spaces included. Other documents are still forgotten
    // during a purge.
    if (mPurging && doc == scratch)
        return;
    mRecentFonts.RemoveDocument(doc);
    mFontPrograms.RemoveDocument(doc);
    mCMaps.RemoveDocument(doc);
    const GTable<GAObjectImp*> keys =
        KeysWhere(mResources, [&doc](const Entry& entry) { return BelongsTo(entry, doc); });
    // Cached content may hold other resources of the document, so it is let go while the entries
    // are still there. The entry is looked up again for each key, as releasing one may remove
    // others.
    for (int32_t i = 0; i < keys.GetCount(); ++i)
        if (Entry* entry = mResources.Find(keys[i]))
            entry->mResource->ReleaseCachedContent();
    RemoveEntries(keys);
    ForgetEntries(mFunctions, doc, false);
    ForgetEntries(mBookmarks, doc, false);
    ForgetEntries(mSoftMasks, doc, false);
    ForgetEntries(mHalftones, doc, false);
    ForgetEntries(mPartNodes, doc, false);
    // The shared spaces and kept Lab spaces are made around objects of the scratch document. They
    // go with it, or later calls would hand out spaces of a document that is gone.
    if (doc == scratch) {
        mScratchLabs.clear();
        mPattern = nullptr;
        mDeviceRGB = nullptr;
        mDeviceGray = nullptr;
        mDeviceCMYK = nullptr;
    }
}

// Removes the entries of one document from one of the smaller tables. With unusedOnly, values that
// someone else holds stay.
template <class Table>
void GOObjectFactory::ForgetEntries(Table& cache, const GADoc& doc, bool unusedOnly) {
    const GTable<GAObjectImp*> keys = KeysWhere(cache, [&](const auto& entry) {
        // The table's own reference is 1, so a count above it means a holder outside. A null
        // value, as kept for the function name Default, has no holder and may go.
        if (unusedOnly && !entry.mValue.IsNull() && entry.mValue->GetRefCount() > 1)
            return false;
        try {
            return entry.mObject.GetDoc() == doc;
        } catch (const GAException&) {
            return false;
        }
    });
    // Each dropped value is held until its entry is gone: ending it may end others.
    for (int32_t i = 0; i < keys.GetCount(); ++i) {
        const auto* entry = cache.Find(keys[i]);
        if (!entry)
            continue;
        const auto held = entry->mValue;
        cache.Remove(keys[i]);
    }
}

// The kinds are a numbering of this function alone: 0 soft masks, 1 halftones, 2 functions, 3
// bookmarks, 4 part nodes. Other numbers do nothing. Entries go just when the table is their only
// holder.
void GOObjectFactory::PurgeCache(int32_t kind, const GADoc& doc) {
    if (kind == 0)
        ForgetEntries(mSoftMasks, doc, true);
    else if (kind == 1)
        ForgetEntries(mHalftones, doc, true);
    else if (kind == 2)
        ForgetEntries(mFunctions, doc, true);
    else if (kind == 3)
        ForgetEntries(mBookmarks, doc, true);
    else if (kind == 4)
        ForgetEntries(mPartNodes, doc, true);
}

// Frees resources, font programs and CMaps of the scratch document that nobody uses. Other
// documents are left alone, since their entries go through ForgetDocument. Answers whether
// anything was freed.
bool GOObjectFactory::PurgeUnusedResources() {
    // Puts the flag back on the way out, also when an exception leaves the function; a flag left
    // set would make ForgetDocument ignore the scratch document from then on.
    GFlagRestorer restore(mPurging);
    mPurging = true;
    // Counted before the signal is sent, so entries that go in answer to the signal are part of
    // the result.
    const int32_t before = mResources.Count();
    const GADoc scratch = GetSharedScratchDoc();
    if (scratch.IsValid())
        GSignal<GADoc>::Get(GAObjectCacheRegistry::kSaveOrCloseSignal)->Send(scratch);

    const GTable<GAObjectImp*> keys = KeysWhere(mResources, [&](const Entry& entry) {
        if (!BelongsTo(entry, scratch))
            return false;
        // One holder is the table. A font in the recent list has a second one there, which does
        // not count as use.
        const int32_t holders = entry.mResource->GetRefCount();
        const bool candidate =
            holders == 1 || (holders == 2 && mRecentFonts.Contains(entry.mResource.Get()));
        // Three references on the object: this entry, the resource's handle and the place
        // in the document that holds it. A fourth is somebody still working with it.
        return candidate && entry.mObject->GetRefCount() == 3;
    });
    for (int32_t i = 0; i < keys.GetCount(); ++i) {
        const Entry* entry = mResources.Find(keys[i]);
        if (!entry)
            continue;
        // The recent list has to let go as well, or its reference would keep the font alive after
        // the entry is gone.
        mRecentFonts.Drop(entry->mResource.Get());
        mResources.Remove(keys[i]);
    }
    const bool programs = mFontPrograms.PurgeUnused(scratch);
    const bool cmaps = mCMaps.PurgeUnused(scratch);
    return mResources.Count() < before || programs || cmaps;
}

// Answers the metadata object of a document, owned by the table. With create false it only looks.
// When loading fails, keepEmpty decides: false gives null and enters nothing, so a later call
// loads again; true enters an empty object that can be filled.
GOXMPMetadata* GOObjectFactory::GetXMPMetadata(const GADoc& doc, bool keepEmpty, bool create) {
    GAObjectImp* const key = doc.GetImp();
    if (const XMPEntry* entry = mXMPMetadata.Find(key))
        return entry->mMetadata;
    if (!create)
        return nullptr;
    std::unique_ptr<GOXMPMetadata> metadata(new GOXMPMetadata);
    if (!metadata->Load(doc)) {
        if (!keepEmpty)
            return nullptr;
        // A fresh object takes the place of the one whose Load failed, which may have been filled
        // in part.
        metadata.reset(new GOXMPMetadata);
    }
    // The unique_ptr gives up the object after the insertion, so it is freed if the insertion
    // throws.
    mXMPMetadata.Set(key, XMPEntry{doc, metadata.get()});
    return metadata.release();
}

// Ends the metadata of the document. Pointers handed out by GetXMPMetadata are invalid afterwards.
// The pointer is read before the entry goes, and the delete comes when the table no longer has it.
void GOObjectFactory::RemoveXMPMetadata(const GADoc& doc) {
    const XMPEntry* entry = mXMPMetadata.Find(doc.GetImp());
    if (entry == nullptr)
        return;
    GOXMPMetadata* metadata = entry->mMetadata;
    mXMPMetadata.Remove(doc.GetImp());
    delete metadata;
}

// One manager per document, made on first request and lent from the table. The close signals drop
// it, so callers must not keep the pointer beyond the close.
GOInteractiveFormManager* GOObjectFactory::GetFormManager(const GADoc& doc) {
    if (const GSmartPtr<GOInteractiveFormManager>* held = mFormManagers.Find(doc.GetImp()))
        return held->Get();
    const GSmartPtr<GOInteractiveFormManager> made(new GOInteractiveFormManager(doc));
    mFormManagers.Set(doc.GetImp(), made);
    return made.Get();
}

void GOObjectFactory::Receive(int32_t id, const GADoc& doc) {
    if (id == kDocCloseBeginsSignal || id == kDocClosedSignal) {
        // The manager goes after it left the table: its fields may reach the factory.
        GSmartPtr<GOInteractiveFormManager> manager;
        if (const GSmartPtr<GOInteractiveFormManager>* held = mFormManagers.Find(doc.GetImp())) {
            manager = *held;
            mFormManagers.Remove(doc.GetImp());
        }
    }
    if (id == kDocClosedSignal)
        RemoveXMPMetadata(doc);
}

// After a save, metadata already held is read again from the document, in place, so pointers to it
// stay valid while their content changes. Documents whose metadata nobody asked for are not
// loaded, and a message with its flag set is ignored.
void GOObjectFactory::Receive(int32_t id, const GADocDidSaveMessage& message) {
    if (id != kDocDidSaveSignal || message.mFlag)
        return;
    if (const XMPEntry* entry = mXMPMetadata.Find(message.mDoc.GetImp()))
        entry->mMetadata->Load(message.mDoc);
}

// Low memory and idle time lead to the same purge. Just the first one reports back, so the
// allocator learns that trying again is worthwhile.
void GOObjectFactory::Receive(int32_t id, const GEmptyMessage& /*message*/) {
    const bool released = PurgeUnusedResources();
    if (id == GAllocator::kLowMemoryMessageId && released)
        GAllocator::Get().SetMemoryReleased(true);
}

// Opens one known font file. A null record, no manager, a file that cannot be opened and a file
// that is no single font all end in the same exception, and the output is not written then.
void GOObjectFactory::OpenFontFile(GFFileInfoCached* record, GFFont& out) {
    GFParsedStreamManager* manager = GetParsedStreamManager();
    GFParsedStream opened;
    if (!record || !manager || !manager->Open(record, opened) || !opened.IsFont())
        throw GFException(700000);
    out = GFFont(opened);
}

bool GOObjectFactory::FindInstalledFormat(const GBuffer& name, const GName& format, bool cidAllowed,
                                          GFFont& out) {
    GFParsedStreamManager* manager = GetParsedStreamManager();
    GFParsedStream found;
    if (!manager || !manager->Find(name, format, found, cidAllowed ? 1 : 0) || found.IsEmpty())
        return false;
    // The manager may answer with a font of a kind that stands in for the one asked for.
    if (found.GetKind() != format)
        return false;
    out = GFFont(found);
    return true;
}

// Translates a font kind into the program formats that can serve it. Both TrueType kinds use the
// same search, so a hit does not tell which of the two the text needs. Type 3 gives false, as its
// glyphs live in the PDF itself.
bool GOObjectFactory::FindInstalledFontOfKind(const GString& name, int32_t kind, GFFont& out,
                                              const GFDesignVector* design) {
    GBuffer bytes;
    name.EncodeInto(bytes, GUtf8EncodingGet());
    switch (kind) {
    case kFontKindMMType1: {
        GFParsedStreamManager* manager = GetParsedStreamManager();
        GFParsedStream found;
        if (!manager || !manager->FindMMFont(bytes, found) || !found.IsMMType1())
            return false;
        // Without a design the instance is made from an empty vector, which leaves the choice of
        // the axis values to the font.
        const GFDesignVector values = design ? *design : GFDesignVector();
        GFFontMMType1(found).GetInstance(out, values);
        return !out.IsEmpty();
    }
    case kFontKindType1:
        // OpenType with CFF outlines goes before the older Type 1 files. CID-keyed fonts are not
        // asked for here, as a simple font cannot address their glyphs by name.
        return FindInstalledFormat(bytes, GFKinds::FontOTFCFF(), false, out) ||
               FindInstalledFormat(bytes, GFKinds::FontType1(), false, out);
    case kFontKindTrueType:
    case kFontKindCIDType2:
        return FindInstalledFormat(bytes, GFKinds::FontTrueType(), true, out);
    case kFontKindCIDType0:
        return FindInstalledFormat(bytes, GFKinds::FontOTFCFF(), true, out);
    default:
        return false;
    }
}

// Tries the name itself and then, if allowed, its aliases in their order. The first hit ends the
// search, and the permission is tested on that hit alone: if it is refused, no further alias is
// tried. On false the output is an empty font.
bool GOObjectFactory::FindInstalledFont(const GString& name, int32_t kind, GFFont& out,
                                        int32_t permission, const GFDesignVector* design,
                                        bool alternates) {
    bool found = FindInstalledFontOfKind(name, kind, out, design);
    if (!found && alternates) {
        GTable<GString> forms;
        AlternateFontNames(name, forms);
        for (int32_t i = 0; !found && i < forms.GetCount(); ++i)
            found = FindInstalledFontOfKind(forms[i], kind, out, design);
    }
    if (found && out.IsUseAllowed(permission))
        return true;
    out = GFFont();
    return false;
}

void GOObjectFactory::AlternateFontNames(const GString& name, GTable<GString>& out) {
    // A standard font is also found under the names of its clones and stand-ins.
    GetStandardFontAliases(name, out);
}

// Whether a search by the program's PostScript name leads back to the same file. A program from
// memory has no path and gives false, and so does one whose name belongs to another installed
// file.
bool GOObjectFactory::IsInstalledProgram(const GFFont& program, int32_t kind) {
    if (program.GetPathName().IsEmpty())
        return false;
    GBuffer postScriptName;
    program.GetPostScriptName(postScriptName);
    GFFont installed;
    return FindInstalledFont(GString(postScriptName, GAsciiEncodingGet(), false), kind, installed,
                             0, nullptr, true) &&
           installed.GetPathName() == program.GetPathName();
}

namespace {

// A null list means no restriction, while an empty list allows nothing.
bool FactoryKindAllowed(const GTable<int32_t>* allowed, int32_t kind) {
    if (!allowed)
        return true;
    for (int32_t i = 0; i < allowed->GetCount(); ++i)
        if ((*allowed)[i] == kind)
            return true;
    return false;
}

// Gives the other way to write the same outlines, simple against composite: Type 1 with CIDType0,
// TrueType with CIDType2. Kinds without such a partner give 0.
int32_t FactoryPartnerKind(int32_t kind) {
    switch (kind) {
    case GOObjectFactory::kFontKindType1:
        return GOObjectFactory::kFontKindCIDType0;
    case GOObjectFactory::kFontKindTrueType:
        return GOObjectFactory::kFontKindCIDType2;
    case GOObjectFactory::kFontKindCIDType0:
        return GOObjectFactory::kFontKindType1;
    case GOObjectFactory::kFontKindCIDType2:
        return GOObjectFactory::kFontKindTrueType;
    default:
        return 0;
    }
}

bool FactoryIsCIDKeyedCFF(const GFFont& program) {
    return program.IsCFF() && GFFontCFF(program).IsCIDKeyed();
}

} // namespace

// Writes a font resource for a given program. A useKind of 1 refers to the font without embedding
// it, which asks for less permission but needs the program to be installed. Null means that the
// program, the text and the allowed kinds do not go together.
GOFontResource* GOObjectFactory::CreateFontResourceForProgram(const GFFont& program,
                                                              const GADoc& doc, int32_t useKind,
                                                              const GString& text,
                                                              const GTable<int32_t>* allowedKinds,
                                                              int32_t option1, int32_t option2) {
    const bool embedding = useKind != 1;
    if (!program.IsUseAllowed(embedding ? 1 : 0))
        return nullptr;
    int32_t kind = 0;
    // Turns the choice made for the text into the kind numbers of the other functions here. Zero
    // stands for no usable choice.
    switch (ChooseFontKind(program, embedding, text, false)) {
    case kFontKindSimple:
        kind = kFontKindType1;
        break;
    case kFontKindSimpleTrueType:
        kind = kFontKindTrueType;
        break;
    case kFontKindComposite:
        kind = kFontKindCIDType0;
        break;
    case kFontKindCompositeTrueType:
        kind = kFontKindCIDType2;
        break;
    default:
        kind = 0;
    }
    if (allowedKinds && !FactoryKindAllowed(allowedKinds, kind)) {
        const int32_t simple = program.IsTrueType() ? kFontKindTrueType : kFontKindType1;
        // Tells whether the program can be written both ways. TrueType and CFF with named glyphs
        // can; a CID-keyed CFF is composite and a classic Type 1 is simple, so for those a kind
        // outside the list ends in null.
        const bool pairs = program.IsTrueType() || ((program.IsCFF() || program.IsOpenTypeCFF()) &&
                                                    !FactoryIsCIDKeyedCFF(program));
        if (!pairs)
            kind = 0;
        else if (FactoryKindAllowed(allowedKinds, simple))
            kind = simple;
        else if (FactoryKindAllowed(allowedKinds, FactoryPartnerKind(simple)))
            kind = FactoryPartnerKind(simple);
        else
            kind = 0;
    }
    if (kind == 0)
        return nullptr;
    // Without embedding, a reader finds the font by name. This makes sure the name stands for this
    // very program.
    if (!embedding && !IsInstalledProgram(program, kind))
        return nullptr;
    return MakeFontResource(program, doc, useKind, text, GString(), kind, option1, option2);
}

// Searches the installed fonts for one that can be written in an allowed kind, in the order of the
// list. The fonts under the exact name are tried in every kind before the aliases, so an alias
// cannot win over the font that was asked for.
GOFontResource* GOObjectFactory::CreateFontResourceForName(const GString& name, const GADoc& doc,
                                                           int32_t useKind, const GString& text,
                                                           const GTable<int32_t>* allowedKinds,
                                                           int32_t option1, int32_t option2) {
    GTable<int32_t> order;
    if (allowedKinds) {
        order = *allowedKinds;
    } else {
        for (int32_t kind :
             {kFontKindType1, kFontKindCIDType0, kFontKindCIDType2, kFontKindTrueType})
            order.Append(kind);
    }
    const int32_t permission = useKind != 1 ? 1 : 0;
    for (bool alternates : {false, true}) {
        for (int32_t i = 0; i < order.GetCount(); ++i) {
            const int32_t kind = order[i];
            GFFont program;
            if (!FindInstalledFont(name, kind, program, permission, nullptr, alternates))
                continue;
            // When both kinds of a pair are in the list, the text decides. In the default order a
            // TrueType font is first met as CIDType2; if the text needs no composite font it is
            // passed over and met again as TrueType, where it is taken. With one kind of the pair
            // in the list there is nothing to choose.
            if (FactoryKindAllowed(&order, FactoryPartnerKind(kind))) {
                const bool composite = kind == kFontKindCIDType0 || kind == kFontKindCIDType2;
                if (NeedsCompositeFont(program, useKind != 1, text, false) != composite)
                    continue;
            }
            // A font that cannot be written does not end the search; the next kind or alias gets
            // its turn.
            if (GOFontResource* font =
                    MakeFontResource(program, doc, useKind, text, name, kind, option1, option2))
                return font;
        }
    }
    return nullptr;
}

// Takes program and layout from a finished encoding, so no text is needed to choose between simple
// and composite. Null when the encoding has no font or the useKind is outside 1 to 3.
GOFontResource* GOObjectFactory::CreateFontResourceForEncoding(const GString& name,
                                                               GFEncoding& encoding,
                                                               const GADoc& doc, int32_t useKind) {
    if (!encoding.HasFont())
        return nullptr;
    const GFFont& program = encoding.GetFont();
    // A font that is not embedded has to be installed. The kind for that check follows from the
    // class of the encoding and the outlines of the program.
    if (useKind == 1) {
        int32_t kind = 0;
        if (dynamic_cast<GFEncodingSimple*>(&encoding))
            kind = program.IsTrueType() ? kFontKindTrueType : kFontKindType1;
        else if (dynamic_cast<GFEncodingComposite*>(&encoding))
            kind = program.IsTrueType() ? kFontKindCIDType2 : kFontKindCIDType0;
        if (kind == 0 || !IsInstalledProgram(program, kind))
            return nullptr;
    } else if (useKind != 2 && useKind != 3) {
        return nullptr;
    }
    const GADict fontDict = BuildFontDict(encoding, doc, useKind, name);
    if (fontDict.IsNull())
        return nullptr;
    return ResourceForWrittenFont(fontDict, program);
}

// Writes the font dictionary and wraps it. With kind 0 the text decides between simple and
// composite; a kind that is given has decided already.
GOFontResource* GOObjectFactory::MakeFontResource(const GFFont& program, const GADoc& doc,
                                                  int32_t useKind, const GString& text,
                                                  const GString& name, int32_t kind,
                                                  int32_t option1, int32_t option2) {
    bool composite = true;
    if (kind == 0)
        composite = NeedsCompositeFont(program, useKind != 1, text, false);
    else if (kind == kFontKindType1 || kind == kFontKindTrueType)
        composite = false;
    // A useKind outside 1 to 3 is passed on as 0 rather than refused.
    const int32_t mode = useKind >= 1 && useKind <= 3 ? useKind : 0;
    GFParsedStreamManager* manager = GetParsedStreamManager();
    if (!manager)
        return nullptr;
    const GADict fontDict = BuildFontDictForText(program, doc, composite, mode, text, name,
                                                 option1 != 0, option2, *manager);
    if (fontDict.IsNull())
        return nullptr;
    return ResourceForWrittenFont(fontDict, program);
}

// Goes through the normal lookup, so the new dictionary is entered like one read from a document.
// The program at hand is then stored for the embedded file, which saves parsing what was just
// written.
GOFontResource* GOObjectFactory::ResourceForWrittenFont(const GADict& fontDict,
                                                        const GFFont& program) {
    auto* font = dynamic_cast<GOFontResource*>(GetFontResource(fontDict));
    if (!font)
        return nullptr;
    GAStream file;
    // A subset's file holds another program than the one given.
    if (!font->IsSubset() && font->GetFontFile(file))
        StoreFontProgram(file, program);
    return font;
}

// Makes a new annotation object on each call and enters it nowhere; the caller owns it. Unknown
// subtypes get GOAnnotCustom, so they are kept and not refused.
GOAnnotation* GOObjectFactory::CreateAnnotation(const GAObject& annotation) {
    const GADict dict(annotation);
    GBuffer subtype;
    dict.GetName("Subtype").GetValue(subtype);
    switch (GOAnnotation::KindOfSubtype(subtype)) {
    case GOAnnotation::kText:
        return new GOAnnotText(dict);
    case GOAnnotation::kLink:
        return new GOAnnotLink(dict);
    case GOAnnotation::kFreeText:
        return new GOAnnotFreeText(dict);
    case GOAnnotation::kLine:
        return new GOAnnotLine(dict);
    case GOAnnotation::kSquare:
    case GOAnnotation::kCircle:
        return new GOAnnotSquareCircle(dict);
    case GOAnnotation::kStamp:
        return new GOAnnotStamp(dict);
    case GOAnnotation::kHighlight:
    case GOAnnotation::kUnderline:
    case GOAnnotation::kStrikeOut:
    case GOAnnotation::kSquiggly:
        return new GOAnnotMarkup(dict);
    case GOAnnotation::kInk:
        return new GOAnnotInk(dict);
    case GOAnnotation::kPopup:
        return new GOAnnotPopup(dict);
    case GOAnnotation::kFileAttachment:
        return new GOAnnotFileAttachment(dict);
    case GOAnnotation::kSound:
        return new GOAnnotSound(dict);
    case GOAnnotation::kMovie:
        return new GOAnnotMovie(dict);
    case GOAnnotation::kWidget:
        return new GOAnnotWidget(dict);
    case GOAnnotation::kPrinterMark:
        return new GOAnnotPrinterMark(dict);
    case GOAnnotation::kTrapNet:
        return new GOAnnotTrapNet(dict);
    case GOAnnotation::kPolygon:
        return new GOAnnotPolygon(dict);
    case GOAnnotation::kPolyLine:
        return new GOAnnotPolyLine(dict);
    case GOAnnotation::kCaret:
        return new GOAnnotCaret(dict);
    case GOAnnotation::kScreen:
        return new GOAnnotScreen(dict);
    case GOAnnotation::kWatermark:
        return new GOAnnotWatermark(dict);
    case GOAnnotation::k3D:
        return new GOAnnot3D(dict);
    case GOAnnotation::kRedact:
        return new GOAnnotRedact(dict);
    case GOAnnotation::kProjection:
        return new GOAnnotProjection(dict);
    case GOAnnotation::kRichMedia:
        return new GOAnnotRichMedia(dict);
    default:
        return new GOAnnotCustom(dict);
    }
}

// The field comes from the manager of its own document, which is made here if need be, and is lent
// by it. An invalid object or one that is no dictionary gives null.
GOInteractiveFormField* GOObjectFactory::GetFormField(const GAObject& field) {
    if (!field.IsValid() || field.GetType() != GAObjectImp::kDict)
        return nullptr;
    return GetFormManager(field.GetDoc())->GetField(GADict(field)).Get();
}

// The caller owns the result. A dictionary the object layer cannot read gives null; exceptions of
// other kinds pass through.
GOOutputIntent* GOObjectFactory::CreateOutputIntent(const GAObject& outputIntent) {
    try {
        return new GOOutputIntent(GADict(outputIntent));
    } catch (const GAException&) {
        return nullptr;
    }
}

// ---- Colour spaces, functions and patterns made for callers

namespace {

// Writes the pairs one after another, so {0, 1} and {-128, 127} become [0 1 -128 127]. The mode
// says whether the array is direct or an object of its own.
GAArray RangeArray(const GADoc& doc, const GTable<GOObjectFactory::Range>& pairs, int32_t mode) {
    const GAArray array(doc, mode);
    for (int32_t i = 0; i < pairs.GetCount(); ++i) {
        array.Append(GANumber(doc, pairs[i].mMin, GAObjectImp::kCreateDirect));
        array.Append(GANumber(doc, pairs[i].mMax, GAObjectImp::kCreateDirect));
    }
    return array;
}

GAArray RepeatedUnitRange(const GADoc& doc, int32_t count) {
    const GAArray array(doc, GAObjectImp::kCreateDirect);
    for (int32_t i = 0; i < count; ++i) {
        array.Append(GANumber(doc, 0, GAObjectImp::kCreateDirect));
        array.Append(GANumber(doc, 1, GAObjectImp::kCreateDirect));
    }
    return array;
}

GAName NameOf(const GADoc& doc, const GBuffer& name) {
    return GAName(doc, name, GAObjectImp::kCreateDirect);
}

// Writes [/Separation name alternate tint]. The tint function needs one input and as many outputs
// as the alternate space has components. Both objects come as handles by value, so moving them to
// the document does not touch the caller's.
GOColorSpaceResource* SeparationOver(const GADoc& doc, const GBuffer& colorant, GAObject alternate,
                                     GAObject tint) {
    alternate.MoveToDoc(doc, false);
    tint.MoveToDoc(doc, false);
    const GAArray space(doc, GAObjectImp::kCreateIndirect);
    space.Append(NameOf(doc, GBuffer("Separation")));
    space.Append(NameOf(doc, colorant));
    space.Append(alternate);
    space.Append(tint);
    return GOObjectFactory::Instance()->GetColorSpaceResource(space, false);
}

GTable<GOObjectFactory::Range> PairsOf(std::initializer_list<GOObjectFactory::Range> list) {
    GTable<GOObjectFactory::Range> pairs;
    for (const GOObjectFactory::Range& r : list)
        pairs.Append(r);
    return pairs;
}

// Turns the null that GetFunction can answer into an exception, so the callers may use the result
// at once.
GOFunction* RequireFunction(GOFunction* function) {
    if (function == nullptr)
        throw GOSimpleException(1111008);
    return function;
}

} // namespace

// A calculator function with an empty program: the inputs stay on the stack and come out as the
// outputs. Domain and Range are made from the same pairs, so both counts agree. Values are
// clipped, so 1.5 with the pair {0, 1} comes out as 1.
GOFunction* GOObjectFactory::CreateIdentityFunction(const GADoc& doc, const GTable<Range>& pairs) {
    const GADict dict(doc, GAObjectImp::kCreateDirect);
    dict.Put("FunctionType", GANumber(doc, 4, GAObjectImp::kCreateDirect));
    dict.Put("Domain", RangeArray(doc, pairs, GAObjectImp::kCreateDirect));
    dict.Put("Range", RangeArray(doc, pairs, GAObjectImp::kCreateIndirect));
    const GAStream stream(doc, dict, GBuffer("{ }"), false, GTable<GAFilter>());
    return Instance()->GetFunction(stream);
}

// The program is written as the whole stream and therefore has to include its braces. It must
// leave as many values as there are outputs. Inputs and outputs are clipped to 0 to 1.
GOFunction* GOObjectFactory::CreateCalculatorFunction(const GADoc& doc, int32_t inputs,
                                                      int32_t outputs, const GBuffer& program) {
    const GADict dict(doc, GAObjectImp::kCreateDirect);
    dict.Put("FunctionType", GANumber(doc, 4, GAObjectImp::kCreateDirect));
    dict.Put("Domain", RepeatedUnitRange(doc, inputs));
    dict.Put("Range", RepeatedUnitRange(doc, outputs));
    const GAStream stream(doc, dict, program, false, GTable<GAFilter>());
    return Instance()->GetFunction(stream);
}

// The four values are the ink at full tint, with none at tint 0. For c = 1 and m = 0.5, half a
// tint gives cyan 0.5 and magenta 0.25.
GOColorSpaceResource* GOObjectFactory::CreateSeparationSpace(const GADoc& doc,
                                                             const GBuffer& colorant, double c,
                                                             double m, double y, double k) {
    GOFunction* tint = RequireFunction(
        CreateInterpolationFunction(doc, PairsOf({{0, c}, {0, m}, {0, y}, {0, k}})));
    return SeparationOver(doc, colorant, NameOf(doc, GBuffer("DeviceCMYK")), tint->GetPDFObject());
}

// DeviceGray counts light, not ink, so the line starts at 1, the white of tint 0. For gray = 0.2,
// half a tint gives 1 + 0.5 x (0.2 - 1) = 0.6.
GOColorSpaceResource*
GOObjectFactory::CreateGraySeparationSpace(const GADoc& doc, const GBuffer& colorant, double gray) {
    GOFunction* tint = RequireFunction(CreateInterpolationFunction(doc, PairsOf({{1, gray}})));
    return SeparationOver(doc, colorant, NameOf(doc, GBuffer("DeviceGray")), tint->GetPDFObject());
}

// Tint 0 is L* = 100 with a* and b* at 0, the white of the D50 Lab space made here, and full tint
// is the colour given.
GOColorSpaceResource* GOObjectFactory::CreateLabSeparationSpace(const GADoc& doc,
                                                                const GBuffer& colorant, double l,
                                                                double a, double b) {
    GOColorSpaceResource* lab = CreateLabSpace(doc, false);
    GOFunction* tint =
        RequireFunction(CreateInterpolationFunction(doc, PairsOf({{100, l}, {0, a}, {0, b}})));
    // The interpolation dictionary comes without a Range. This one has a pair for each Lab
    // component, with the same -128 to 127 for a* and b* as the space itself.
    GADict(tint->GetPDFObject()).Put("Range", NumberArray(doc, {0, 100, -128, 127, -128, 127}));
    return SeparationOver(doc, colorant, lab->GetPDFObject(), tint->GetPDFObject());
}

// For a tint function and alternate space the caller already has. They may belong to another
// document, as SeparationOver moves its handles to the target.
GOColorSpaceResource*
GOObjectFactory::CreateSeparationSpaceWithTint(const GADoc& doc, const GBuffer& colorant,
                                               GOFunction& tint, GOColorSpaceResource& alternate) {
    return SeparationOver(doc, colorant, alternate.GetPDFObject(), tint.GetPDFObject());
}

// The function passes the four values on in their places, so the names must stay in the order of
// the DeviceCMYK components. Swapping two names would send one ink's values to another.
GOColorSpaceResource* GOObjectFactory::CreateProcessDeviceNSpace(const GADoc& doc) {
    GOFunction* tint =
        RequireFunction(CreateIdentityFunction(doc, PairsOf({{0, 1}, {0, 1}, {0, 1}, {0, 1}})));
    const GAArray names(doc, GAObjectImp::kCreateDirect);
    for (const char* name : {"Cyan", "Magenta", "Yellow", "Black"})
        names.Append(NameOf(doc, GBuffer(name)));
    const GAArray space(doc, GAObjectImp::kCreateIndirect);
    space.Append(NameOf(doc, GBuffer("DeviceN")));
    space.Append(names);
    space.Append(NameOf(doc, GBuffer("DeviceCMYK")));
    space.Append(tint->GetPDFObject());
    return Instance()->GetColorSpaceResource(space, false);
}

GOColorSpaceResource* GOObjectFactory::CreateCalRGBSpace(const GADoc& doc) {
    const GADict dict(doc, GAObjectImp::kCreateDirect);
    dict.Put("WhitePoint", NumberArray(doc, {Single(0.9505f), 1, Single(1.089f)}));
    dict.Put("BlackPoint", NumberArray(doc, {0, 0, 0}));
    // The order is X, Y, Z of red, then of green, then of blue. The three add up to the white
    // point above: 0.4124 + 0.3576 + 0.1805 = 0.9505 for X, and 1 and 1.089 for Y and Z. Changing
    // one without the other would tint the white.
    dict.Put("Matrix", NumberArray(doc, {Single(0.4124f), Single(0.2126f), Single(0.0193f),
                                         Single(0.3576f), Single(0.7152f), Single(0.1192f),
                                         Single(0.1805f), Single(0.0722f), Single(0.9505f)}));
    dict.Put("Gamma", NumberArray(doc, {Single(2.2222f), Single(2.2222f), Single(2.2222f)}));
    const GAArray space(doc, GAObjectImp::kCreateIndirect);
    space.Append(NameOf(doc, GBuffer("CalRGB")));
    space.Append(dict);
    return Instance()->GetColorSpaceResource(space, false);
}

// The array has two elements, so MakeSpaceForArray reads it back as the space of uncoloured tiles
// over this base.
GOColorSpaceResource* GOObjectFactory::CreatePatternSpace(const GADoc& doc,
                                                          GOColorSpaceResource& underlying) {
    GAObject base = underlying.GetPDFObject();
    base.MoveToDoc(doc, false);
    const GAArray space(doc, GAObjectImp::kCreateIndirect);
    space.Append(NameOf(doc, GBuffer("Pattern")));
    space.Append(base);
    return Instance()->GetColorSpaceResource(space, false);
}

// Writes a shading pattern whose colour runs along the line from p0 to p1. Null is returned,
// before anything is written, when function and space do not fit: the function needs one input and
// the space must be uniform, with one component for each output.
GOColorSpaceResource* GOObjectFactory::CreateAxialShadingSpace(const GADoc& doc,
                                                               const GPointBase<double>& p0,
                                                               const GPointBase<double>& p1,
                                                               GOColorSpaceResource& space,
                                                               GOFunction& function) {
    if (function.GetInputCount() != 1 || function.GetDomainSize() != 2)
        return nullptr;
    const GTable<double>& domain = function.GetDomain();
    const bool unitDomain = GComparisonTolerance::IsNearlyEqual(domain[0], 0) &&
                            GComparisonTolerance::IsNearlyEqual(domain[1], 1);
    auto* uniform = dynamic_cast<GOUniformColorSpace*>(&space);
    if (!space.IsUniform() || uniform == nullptr ||
        uniform->GetComponentCount() != function.GetOutputCount())
        return nullptr;
    GAObject spaceObject = space.GetPDFObject();
    spaceObject.MoveToDoc(doc, false);
    GAObject functionObject = function.GetPDFObject();
    functionObject.MoveToDoc(doc, false);
    const GADict shading(doc, GAObjectImp::kCreateDirect);
    shading.Put("ShadingType", GANumber(doc, 2, GAObjectImp::kCreateDirect));
    shading.Put("ColorSpace", spaceObject);
    shading.Put("Coords", NumberArray(doc, {p0.mX, p0.mY, p1.mX, p1.mY}));
    shading.Put("Function", functionObject);
    const GAArray extend(doc, GAObjectImp::kCreateDirect);
    // The two flags carry the end colours on beyond p0 and p1, so an area larger than the line
    // between them is painted throughout.
    extend.Append(GABool(doc, true, GAObjectImp::kCreateDirect));
    extend.Append(GABool(doc, true, GAObjectImp::kCreateDirect));
    shading.Put("Extend", extend);
    // PDF takes [0 1] when Domain is missing, so it is written just for a function with another
    // domain; without it such a function would be run over a part of its inputs.
    if (!unitDomain)
        shading.Put("Domain", NumberArray(doc, {domain[0], domain[1]}));
    const GADict pattern(doc, GAObjectImp::kCreateIndirect);
    pattern.Put("PatternType", GANumber(doc, 2, GAObjectImp::kCreateDirect));
    pattern.Put("Shading", shading);
    return Instance()->GetColorSpaceResource(pattern, false);
}

// A blend from the colour at p0 to the default colour at p1. Null when PairWithDefault finds no
// pair.
GOColorSpaceResource* GOObjectFactory::CreateAxialShadingToDefault(const GADoc& doc,
                                                                   const GPointBase<double>& p0,
                                                                   const GPointBase<double>& p1,
                                                                   const GOColorSpec& color) {
    GOColorSpec copy;
    GOColorSpec fallback;
    if (!GOColorSpec::PairWithDefault(color, copy, fallback))
        return nullptr;
    GTable<double> from;
    GTable<double> to;
    copy.GetValue()->GetComponents(from);
    fallback.GetValue()->GetComponents(to);
    GTable<Range> pairs;
    // One pair for each component both colours have. If the lists differ in length, the function
    // ends up with fewer outputs than the longer one, and CreateAxialShadingSpace compares that
    // count with the space.
    for (int32_t i = 0; i < from.GetCount() && i < to.GetCount(); ++i)
        pairs.Append(Range{from[i], to[i]});
    GOFunction* function = CreateInterpolationFunction(doc, pairs);
    if (function == nullptr)
        return nullptr;
    return CreateAxialShadingSpace(doc, p0, p1, *copy.GetColorSpace(), *function);
}

namespace {

// A PDF number cannot hold an infinity: the writer would put a 51-digit integer there, which
// readers refuse or take for a box of their own. The cell of an unbounded element reaches this
// far from the origin of pattern space instead, so that its sides span at most 32766 units, the
// largest coordinate every reader holds, and covers any page (at most 14400 units a side).
constexpr double kUnboundedCellReach = 16383;

// An infinite side of a cell ends kUnboundedCellReach from the origin, or as far beyond the
// opposite side when that one is finite and farther out.
void BoundTilingCellSides(double& low, double& high) {
    // The low side comes first, as the high side is computed from it. With both infinite the
    // result is -16383 to 16383. With high = -20000 the low side becomes -36383, since -16383
    // would lie above it; with low = 5000 the high side becomes 21383.
    if (!std::isfinite(low))
        low = std::isfinite(high) ? std::min(-kUnboundedCellReach, high - kUnboundedCellReach)
                                  : -kUnboundedCellReach;
    if (!std::isfinite(high))
        high = std::max(kUnboundedCellReach, low + kUnboundedCellReach);
}

} // namespace

// Wraps an element as the cell of a coloured tiling pattern. The dictionary and an empty stream
// come first, then a copy of the element is put into the content, and the commit writes it out.
// The element passed in stays where it is.
GOColorSpaceResource* GOObjectFactory::CreateTilingPatternSpace(const GADoc& doc,
                                                                GOElement& element) {
    const GADict dict(doc, GAObjectImp::kCreateDirect);
    dict.Put("Type", NameOf(doc, GBuffer("Pattern")));
    dict.Put("PatternType", GANumber(doc, 1, GAObjectImp::kCreateDirect));
    dict.Put("PaintType", GANumber(doc, 1, GAObjectImp::kCreateDirect));
    dict.Put("TilingType", GANumber(doc, 1, GAObjectImp::kCreateDirect));
    GRectBase<double> box;
    element.GetBBox(box, 0);
    const bool unbounded = !std::isfinite(box.mX0) || !std::isfinite(box.mY0) ||
                           !std::isfinite(box.mX1) || !std::isfinite(box.mY1);
    // For a finite box the steps are its width and height, so neighbouring cells touch without a
    // gap. They are taken before the sides are bounded and replaced below if one of them is
    // infinite.
    double xStep = box.mX1 - box.mX0;
    double yStep = box.mY1 - box.mY0;
    if (unbounded) {
        // Painted once: the next copy starts beyond the reach of the cell on both axes.
        BoundTilingCellSides(box.mX0, box.mX1);
        BoundTilingCellSides(box.mY0, box.mY1);
        // One infinite side is enough to stop the repetition in both directions. An element 100
        // units wide and endless in height gets an xStep of 32766, not 100, so no second copy
        // appears beside it.
        xStep = std::max(box.mX1 - box.mX0, 2 * kUnboundedCellReach);
        yStep = std::max(box.mY1 - box.mY0, 2 * kUnboundedCellReach);
    }
    dict.Put("BBox", NumberArray(doc, {box.mX0, box.mY0, box.mX1, box.mY1}));
    dict.Put("XStep", GANumber(doc, xStep, GAObjectImp::kCreateDirect));
    dict.Put("YStep", GANumber(doc, yStep, GAObjectImp::kCreateDirect));
    GTable<GAFilter> filters;
    filters.Append(MakeFlateFilter(1, 8, 1, 1));
    const GAStream stream(doc, dict, GBuffer(), false, filters);
    // The handle keeps the new space alive through the steps below, which may throw. It was not
    // fetched through the lookup, so the table has no entry for it from this step.
    const GSharedObject<GOTilingColorSpace> cell(new GOTilingColorSpace(stream));
    std::unique_ptr<GOContentObject> copy;
    {
        // The copy is made for the target document, so that the cell does not refer to resources
        // of the element's own one.
        GOCloneStrategyDeepRes strategy(doc, false);
        std::unique_ptr<GOObject> clone = element.Clone(strategy);
        // The cast hands over a pointer but no ownership. The clone lets go only once the copy has
        // taken the object; if the cast gives null, the clone still owns it and frees it when the
        // exception leaves.
        copy.reset(dynamic_cast<GOContentObject*>(clone.get()));
        if (copy)
            clone.release();
        else
            throw GOSimpleException(1111008);
    }
    GOContent* content = cell->GetContent();
    content->Append(std::move(copy));
    content->SetChanged();
    // The commit answers with the resource to use from now on, and that one is returned instead of
    // the local cell.
    GOTilingColorSpace* result = cell->CommitContent(true, false);
    if (result == nullptr)
        throw GOSimpleException(1111008);
    return result;
}
