#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GEmptyMessage.h"
#include "core/containers/GSignal.h"
#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "core/memory/GSmartPtr.h"
#include "model/native/GOLoadedFontList.h"
#include "model/native/GOParsedStreamCache.h"
#include "pdf/native/GADocDidSaveMessage.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObject.h"

#include "fonts/formats/GFDesignVector.h"
#include "fonts/management/GFCMapCID.h"

#include <cstdint>
#include <vector>

class GAArray;
class GFEncoding;
class GFFileInfoCached;
class GOAnnotation;
class GOBookmark;
class GODPartNode;
class GODPartTree;
class GOInteractiveFormField;
class GOOutputIntent;
class GADoc;
class GAObjectImp;
class GInStream;
class GOColorSpaceResource;
class GOColorSpec;
class GBuffer;
class GOElement;
template <typename T>
class GPointBase;
class GFCMapCID;
class GFCMapUnicode;
class GFFont;
class GFParsedStreamManager;
class GOFontResource;
class GOFunction;
class GOFunctionType0;
class GOInteractiveFormManager;
class GOHalftone;
class GOResource;
class GOSoftMaskDict;
class GOXMPMetadata;
class GString;
class GSampledFunction;

// Where the document model gets the one shared model object of a PDF object. Each resource is
// built at most once per PDF object (by identity, never by value) and handed out again from the
// cache, so every element and resource manager naming that object shares it. The factory also
// owns the shared device and pattern spaces and the scratch document's kept Lab spaces, and keeps
// the recently used fonts loaded.
//
// Memory stays bounded from two sides: when the pool goes idle or runs low, scratch-document
// resources that nobody else holds are dropped; when a model document goes away, everything of
// that document is forgotten.
//
// Getters hand out borrowed pointers: a caller that keeps the result adds its own reference.
class GOObjectFactory : public GReceiver<GEmptyMessage>,
                        public GReceiver<GADoc>,
                        public GReceiver<GADocDidSaveMessage> {
public:
    static constexpr int32_t kRecentFontLimit = 50;
    // CMaps used through UseCMap, the CMap itself included.
    static constexpr int32_t kMaxUseCMapDepth = 16;

    GOObjectFactory();
    ~GOObjectFactory() override;
    GOObjectFactory(const GOObjectFactory&) = delete;
    GOObjectFactory& operator=(const GOObjectFactory&) = delete;

    // The installed factory, null when none is; nothing is created here.
    static GOObjectFactory* Instance();
    // Deletes the installed factory and installs this one (null allowed).
    static void SetInstance(GOObjectFactory* factory);

    // The colour space of a PDF colour-space object. The share flag only matters for the
    // device family names given as plain names: with it, the shared device space answers and
    // the name gets no entry of its own.
    GOColorSpaceResource* GetColorSpaceResource(const GAObject& object, bool shareDeviceSpaces);
    GOColorSpaceResource* GetDeviceCMYKSpace();
    GOColorSpaceResource* GetDeviceGraySpace();
    GOColorSpaceResource* GetDeviceRGBSpace();
    // The shared Pattern space without a base space.
    GOColorSpaceResource* GetPatternSpace();

    // One component's (minimum, maximum).
    struct Range {
        double mMin;
        double mMax;
    };
    // [/ICCBased stream] made in the document: a new indirect stream holding the profile data
    // Flate-compressed, with N and Range (min0 max0 min1 max1 ...) from the arguments. The
    // array itself is indirect as well, so that every user of the space shares one object.
    // Answers the installed factory's space for the array (its PDF object is the array).
    static GOColorSpaceResource* CreateICCBasedSpace(const GADoc& doc, GInStream& profileData,
                                                     int32_t n, const GTable<Range>& ranges);
    // [/Lab << /WhitePoint [..] /BlackPoint [..] /Range [-128 127 -128 127] >>] made in the
    // document (the array indirect), answered as the installed factory's space for it.
    static GOColorSpaceResource* CreateLabSpaceWithPoints(const GADoc& doc, const double white[3],
                                                          const double black[3]);
    // The same with black point 0 0 0 and white point 0.95 1 1.089 with the flag, else D50
    // (0.9642 1 0.8251), each stored as the nearest double of its single-precision value.
    static GOColorSpaceResource* CreateLabSpace(const GADoc& doc, bool defaultWhitePoint);
    // The Lab space CreateLabSpace makes with the flag, made once in the scratch document and
    // kept until that document is forgotten, for work that compares or measures colours in Lab
    // and puts the space nowhere: asked for on every conversion, it adds nothing to the document
    // or the cache after the first time. It is shared, so nobody changes it. Null without a
    // scratch document.
    GOColorSpaceResource* GetScratchLabSpace(bool defaultWhitePoint);
    // The same for the Lab space CreateLabSpaceWithPoints makes with these points: one per pair
    // of points (compared exactly), the pairs of the last kKeptScratchLabLimit made kept, an
    // older one left to the cache, where a purge finds it.
    GOColorSpaceResource* GetScratchLabSpaceWithPoints(const double white[3],
                                                       const double black[3]);
    static constexpr int32_t kKeptScratchLabLimit = 8;
    // [/CalGray << /WhitePoint [0.9595 1 1.089] /BlackPoint [0 0 0] /Gamma 2.2222 >>] made in the
    // document (the array indirect), each number the nearest double of its single-precision
    // value; answered as the installed factory's space for it.
    static GOColorSpaceResource* CreateCalGraySpace(const GADoc& doc);

    // [/Indexed base hival lookup] made in the document (the array indirect, the base's object
    // made usable there, the lookup a string), answered as the installed factory's space for it.
    static GOColorSpaceResource* CreateIndexedSpace(const GADoc& doc, GOColorSpaceResource& base,
                                                    int32_t hival, const GBuffer& lookup);
    // A new indirect dictionary << /FunctionType 2 /Domain [0 1] /C0 [firsts] /C1 [seconds] /N 1 >>
    // in the document: from each pair's first value to its second, linearly. Answered as the
    // installed factory's function for it.
    static GOFunction* CreateInterpolationFunction(const GADoc& doc, const GTable<Range>& pairs);
    // A type 4 function << /FunctionType 4 /Domain [pairs] /Range [pairs] >> (Range indirect) on a
    // new indirect stream holding "{ }": every input passes unchanged.
    static GOFunction* CreateIdentityFunction(const GADoc& doc, const GTable<Range>& pairs);
    // A type 4 function with Domain [0 1] per input and Range [0 1] per output over a new
    // indirect, unfiltered stream holding the program text.
    static GOFunction* CreateCalculatorFunction(const GADoc& doc, int32_t inputs, int32_t outputs,
                                                const GBuffer& program);
    // [/Separation /name /DeviceCMYK tint], tint from C0 [0 0 0 0] to C1 [c m y k].
    static GOColorSpaceResource* CreateSeparationSpace(const GADoc& doc, const GBuffer& colorant,
                                                       double c, double m, double y, double k);
    // [/Separation /name /DeviceGray tint], tint from C0 [1] to C1 [gray].
    static GOColorSpaceResource* CreateGraySeparationSpace(const GADoc& doc,
                                                           const GBuffer& colorant, double gray);
    // [/Separation /name lab tint] over a D50 Lab space, tint from C0 [100 0 0] to C1 [L a b]
    // with Range [0 100 -128 127 -128 127].
    static GOColorSpaceResource* CreateLabSeparationSpace(const GADoc& doc, const GBuffer& colorant,
                                                          double l, double a, double b);
    // [/Separation /name alternate tint] with the objects of the given resources, made usable in
    // the document.
    static GOColorSpaceResource* CreateSeparationSpaceWithTint(const GADoc& doc,
                                                               const GBuffer& colorant,
                                                               GOFunction& tint,
                                                               GOColorSpaceResource& alternate);
    // [/DeviceN [/Cyan /Magenta /Yellow /Black] /DeviceCMYK identity].
    static GOColorSpaceResource* CreateProcessDeviceNSpace(const GADoc& doc);
    // [/CalRGB << /WhitePoint /BlackPoint /Matrix /Gamma >>] with sRGB-like constants, each the
    // nearest double of its single-precision value.
    static GOColorSpaceResource* CreateCalRGBSpace(const GADoc& doc);
    // [/Pattern base], answered as a tiling base space.
    static GOColorSpaceResource* CreatePatternSpace(const GADoc& doc,
                                                    GOColorSpaceResource& underlying);
    // An axial shading pattern from p0 to p1 painting the function's colours in the space,
    // extended at both ends; null unless the function has one input and a two-value domain and
    // the space is uniform with as many components as the function has outputs.
    static GOColorSpaceResource* CreateAxialShadingSpace(const GADoc& doc,
                                                         const GPointBase<double>& p0,
                                                         const GPointBase<double>& p1,
                                                         GOColorSpaceResource& space,
                                                         GOFunction& function);
    // An axial shading pattern from the colour at p0 to its space's colour of no colorant at p1;
    // null when the colour has no such pair (see GOColorSpec::PairWithDefault).
    static GOColorSpaceResource* CreateAxialShadingToDefault(const GADoc& doc,
                                                             const GPointBase<double>& p0,
                                                             const GPointBase<double>& p1,
                                                             const GOColorSpec& color);
    // A coloured tiling pattern whose cell is a copy of the element (its resources copied into
    // the document), its box the element's and its steps the box's sides. A number cannot hold
    // an infinity: the cell of an unbounded element ends 16383 units from the origin where the
    // element has no end, and its steps are at least 32766, so that it is painted once.
    static GOColorSpaceResource* CreateTilingPatternSpace(const GADoc& doc, GOElement& element);

    // A new uncoloured tiling space over the pattern space [/Pattern base] given (its own array in
    // the space's document, the document's modified flag kept), entered under its array. Null
    // raises GOSimpleException 1112023.
    GOColorSpaceResource* CreateUncoloredTilingSpace(GOColorSpaceResource* underlying);

    // The graphics-state resource of a parameter dictionary; anything but a dictionary raises
    // GAExWrongObjectType, a dictionary cached as a resource of another family
    // GOSimpleException 1111008. Borrowed from the factory.
    GOResource* GetExtGStateResource(const GAObject& object);

    // The shading resource of a shading dictionary or stream (see GOShadingResource for the
    // failures of building one). An object cached as a resource of another family raises
    // GOSimpleException 1111008. Borrowed from the factory.
    GOResource* GetShadingResource(const GAObject& object);

    // Font kinds: 1 multiple-master Type 1, 2 Type 3, 3 Type 1 (also bare CFF), 4 TrueType,
    // 5 Type 0 over CFF outlines, 6 Type 0 over TrueType outlines.
    enum : int32_t {
        kFontKindMMType1 = 1,
        kFontKindType3 = 2,
        kFontKindType1 = 3,
        kFontKindTrueType = 4,
        kFontKindCIDType0 = 5,
        kFontKindCIDType2 = 6,
    };
    // The font resource of a font dictionary by its kind: Type 0 fonts (5, 6) give the
    // composite font resource, kinds 1, 3 and 4 the multiple-master, Type 1 and TrueType
    // resources; Type 3 fonts raise GOSimpleException 1111008 until their class is part of the
    // model. A dictionary cached as a resource of another family raises 1111008 as well.
    // Borrowed from the factory.
    GOResource* GetFontResource(const GAObject& object);
    // The kind of a font dictionary from its Subtype, else from its keys and its descriptor's
    // font file; undecided fonts are Type 1 (3).
    static int32_t GetFontKind(const GADict& fontDict);
    // 5 or 6 by the first descendant's Subtype; 5 when it cannot be told.
    static int32_t GetCompositeFontKind(const GADict& fontDict);
    // The parsed program of an embedded font-file stream into out (for a collection, its font
    // whose family names match the name once normalised); out is left as it was when the
    // stream holds no font. The parse is kept in the font-program cache.
    void LoadFontProgram(const GAObject& stream, GFFont& out, const GString& fontName);
    // Keeps an already parsed program under its font-file stream.
    void StoreFontProgram(const GAObject& stream, const GFParsedStream& program);
    // The code-to-CID CMap of a Type 0 font's Encoding: a predefined CMap name, or a CMap
    // stream with its parent (UseCMap, else the parent its program names). True when a CMap
    // was loaded; otherwise out is an empty CMap. Never raises: every failure, a UseCMap chain
    // that comes back to an object it passed included, caches the empty CMap under the object.
    bool LoadCMap(const GAObject& encoding, GFCMapCID& out);
    // A predefined CMap of the name, known to the parsed-stream manager.
    bool LoadPredefinedCMap(const GString& name, GFCMapCID& out);
    // Whether the identity CMaps (Identity-H, Identity-V), which every composite font that
    // names one asks for, are kept once found, for as long as the factory lives and the same
    // manager finds them (the default), or found again on every request, as a reference for
    // tests; the CMaps are the same.
    static void SetIdentityCMapsKept(bool kept);
    // The code-to-Unicode map of a ToUnicode stream; an unreadable one caches an empty map and
    // gives false. Never raises.
    bool LoadToUnicodeCMap(const GAObject& stream, GFCMapUnicode& out);
    // Where predefined CMaps and installed fonts are found (borrowed); null: the font-source
    // registry's manager.
    void SetParsedStreamManager(GFParsedStreamManager* manager) {
        mStreamManager = manager;
        mIdentityCMapsValid = false;
    }
    // The manager set, else the registry's newest one; null before the font layer started.
    GFParsedStreamManager* GetParsedStreamManager() const;
    // Opens the font of a record of the font-file manager; GFException 700000 when it cannot.
    void OpenFontFile(GFFileInfoCached* record, GFFont& out);
    // An installed font of the kind under the name (with alternates also under the name's
    // alternate forms) whose licence allows the use: permission 0 refers to the font without
    // embedding it, 1 embeds it. Out is empty when the answer is false. Kind 1 gives the
    // instance of a multiple-master font at the design values; Type 3 and unknown kinds are
    // never found.
    bool FindInstalledFont(const GString& name, int32_t kind, GFFont& out, int32_t permission,
                           const GFDesignVector* design, bool alternates);
    // The font-file manager's font of that kind under exactly that name: kind 3 OpenType-CFF
    // then Type 1, kinds 4 and 6 TrueType, kind 5 OpenType-CFF (CID-keyed allowed except for
    // kind 3), kind 1 a multiple-master instance.
    bool FindInstalledFontOfKind(const GString& name, int32_t kind, GFFont& out,
                                 const GFDesignVector* design);

    // Use kinds of the requests below: 1 refer to an installed font without embedding it,
    // 2 embed the program, 3 handed on to the font-dictionary builder.
    // A font resource in the document that uses the program, as the kind the program prefers
    // for the text (within the allowed kinds when a table is given); null when the licence
    // forbids the use, no allowed kind fits, or with use kind 1 the program is not the
    // installed font of its name.
    GOFontResource* CreateFontResourceForProgram(const GFFont& program, const GADoc& doc,
                                                 int32_t useKind, const GString& text,
                                                 const GTable<int32_t>* allowedKinds,
                                                 int32_t option1, int32_t option2);
    // A font resource for an installed font of the name: kinds tried in the table's order
    // (3, 5, 6, 4 without one), first by the name and then by its alternate forms; of a pair
    // of allowed partner kinds the text decides between simple and composite. Null when none.
    GOFontResource* CreateFontResourceForName(const GString& name, const GADoc& doc,
                                              int32_t useKind, const GString& text,
                                              const GTable<int32_t>* allowedKinds, int32_t option1,
                                              int32_t option2);
    // A font resource for the program behind a text encoding; null without program, for an
    // unknown use kind, or with use kind 1 when the program is not the installed font.
    GOFontResource* CreateFontResourceForEncoding(const GString& name, GFEncoding& encoding,
                                                  const GADoc& doc, int32_t useKind);
    // Writes the font dictionary for the program (kind 0: simple or composite as the text
    // needs; 3, 4 simple; others composite) and answers its resource; a resource holding the
    // whole program as its font file keeps the program in the font-program cache.
    GOFontResource* MakeFontResource(const GFFont& program, const GADoc& doc, int32_t useKind,
                                     const GString& text, const GString& name, int32_t kind,
                                     int32_t option1, int32_t option2);

    // A new annotation object (owned by the caller) for the annotation dictionary by its
    // Subtype (a name outside the known ones gives the custom class); a missing or non-name
    // Subtype raises GAExWrongObjectType. Annotations are not cached.
    GOAnnotation* CreateAnnotation(const GAObject& annotation);
    // The field object of a field dictionary listed in the form of its document, from the
    // document's form manager; null for any other object. Borrowed from the manager.
    GOInteractiveFormField* GetFormField(const GAObject& field);
    // A new output-intent object over the dictionary, owned by the caller and not cached; null
    // when the object is no dictionary.
    GOOutputIntent* CreateOutputIntent(const GAObject& outputIntent);
    GOParsedStreamCache& GetFontProgramCache() { return mFontPrograms; }
    GOParsedStreamCache& GetCMapCache() { return mCMaps; }
    GOLoadedFontList& GetLoadedFontList() { return mRecentFonts; }

    // The XObject resource of a stream by its Subtype: Image, Form (PostScript with Subtype2
    // PS), PS, and the generic XObject for any other or an unreadable one. A stream the cache
    // holds as a resource of another family raises GOSimpleException 1111008; anything but a
    // stream raises GAExWrongObjectType. Borrowed from the factory.
    GOResource* GetXObjectResource(const GAObject& object);
    // The property list of a dictionary; anything else raises GAExWrongObjectType, a dictionary
    // cached as a resource of another family 1111008. Borrowed.
    GOResource* GetPropertiesResource(const GAObject& object);
    // The soft mask of a soft-mask dictionary, built on any object. Borrowed from the factory.
    GOSoftMaskDict* GetSoftMaskDict(const GAObject& object);

    // The function of a PDF function object, cached per object with null answers too: the
    // name Identity gives the identity, Default null; a dictionary or stream is chosen by its
    // FunctionType (0, 2, 3, 4). Other names, other types, a missing FunctionType, arrays and
    // objects of other kinds raise GAExWrongObjectType. Borrowed from the factory.
    GOFunction* GetFunction(const GAObject& object);
    // A new sampled-function stream in the document written from the engine, cached under the
    // new stream. Borrowed from the factory. With heldInMemory the function is held in memory
    // instead (GOFunctionType0::HeldInMemory), cached under its dictionary.
    GOFunctionType0* CreateSampledFunction(const GADoc& doc, GSampledFunction& engine,
                                           bool heldInMemory = false);
    // The shared halftone of a halftone dictionary or stream; any other object raises
    // GAExWrongObjectType. Borrowed from the factory.
    GOHalftone* GetHalftone(const GAObject& object);

    // The kind of resource the object is (0 none, 1 font, 2 XObject, 3 colour space or pattern,
    // 5 graphics-state parameters, 6 shading, 7 marked-content properties), by its kind and
    // the keys of its dictionary, without building anything.
    static int32_t GetResourceKind(const GAObject& object);
    // The cached resource of the object, else a new one of its kind; an object of kind 0
    // raises GOSimpleException 1111008. Borrowed from the factory.
    GOResource* GetResource(const GAObject& object);

    // Enters a resource built outside the factory (copies, new resources) under its object.
    void RegisterResource(GOResource* resource);
    // Moves the entry of the old object, if there is one, to the new object.
    void ReplaceResourceKey(const GAObject& oldObject, const GAObject& newObject);
    // The resource itself when its object belongs to the document; else the first cached
    // resource of that document whose object is equivalent to the resource's; else null.
    GOResource* FindEquivalentResource(GOResource* resource, const GADoc& doc);

    // Moves the font to the front of the recently used list; the font pushed beyond the limit
    // lets its program go.
    void TouchFontResource(GOFontResource* font);

    // The outline item of a dictionary, one per dictionary: the cached one, else a new one
    // that is kept. Anything but a dictionary, and a failure of the object layer while making
    // the item, give null. Borrowed from the factory.
    GOBookmark* GetBookmark(const GAObject& object);
    // Enters an outline item made outside the factory (a copy) under its dictionary.
    void RegisterBookmark(GOBookmark* bookmark);
    // The part node of a part dictionary of the tree: the cached one, else a new one that is
    // cached before it reads its children. A cached node of another tree is made again. A part
    // met again while its own parent chain is being read raises GAExWrongObjectType, as does
    // anything but a dictionary; a node whose children cannot be read is not kept.
    GSharedObject<GODPartNode> GetPartNode(GODPartTree* tree, const GAObject& object);
    // A new part below the parent (the tree's root dictionary without one), cached under its
    // new dictionary.
    GSharedObject<GODPartNode> CreatePartNode(GODPartTree* tree, GODPartNode* parent);

    // Drops every cached object of the document. Does nothing for the scratch document while a
    // purge runs, since the purge is what asked for it.
    void ForgetDocument(const GADoc& doc);
    // Drops the unshared entries of the document in one of the caches of cached non-resource
    // objects (0 soft masks, 1 halftones, 2 functions, 3 outline items, 4 part nodes); other
    // kinds do nothing.
    void PurgeCache(int32_t kind, const GADoc& doc);
    // Drops the scratch-document resources that only the cache (or the cache and the font
    // list) holds and whose object nobody else uses; true when something was dropped.
    bool PurgeUnusedResources();

    // The document's interactive-form manager, made on first use (without listener) and kept
    // until the document closes. Borrowed from the factory.
    GOInteractiveFormManager* GetFormManager(const GADoc& doc);
    int32_t GetFormManagerCount() const { return mFormManagers.Count(); }

    // The XMP metadata of the document's catalog, one per document. Without an entry and with
    // create, a new one reads the document and is kept when that worked; a failed read keeps an
    // empty one with keepEmpty and answers null without. Without create, null. Borrowed.
    GOXMPMetadata* GetXMPMetadata(const GADoc& doc, bool keepEmpty, bool create);
    void RemoveXMPMetadata(const GADoc& doc);
    int32_t GetXMPMetadataCount() const { return mXMPMetadata.Count(); }

    // Idle (100) and low-memory (102) notifications of the pool.
    void Receive(int32_t id, const GEmptyMessage& message) override;
    // A closing document (707) loses its form manager; a closed one (708) its form manager and
    // its XMP metadata.
    void Receive(int32_t id, const GADoc& doc) override;
    // After a save (706) without the flag, the document's XMP metadata reads it again.
    void Receive(int32_t id, const GADocDidSaveMessage& message) override;

    // Diagnostics for tests and memory statistics.
    int32_t GetResourceCount() const { return mResources.Count(); }
    int32_t GetRecentFontCount() const { return mRecentFonts.GetCount(); }
    int32_t GetFunctionCount() const { return mFunctions.Count(); }
    int32_t GetHalftoneCount() const { return mHalftones.Count(); }
    int32_t GetSoftMaskCount() const { return mSoftMasks.Count(); }
    int32_t GetBookmarkCount() const { return mBookmarks.Count(); }
    int32_t GetPartNodeCount() const { return mPartNodes.Count(); }

private:
    // An entry holds a reference on its key object and on its resource, so a cached object
    // lives as long as its entry does.
    struct Entry {
        GAObject mObject;
        GSharedObject<GOResource> mResource;
    };
    using ResourceCache = GDict<GAObjectImp*, Entry>;
    // The caches of functions (null answers included) and halftones, held the same way.
    template <class T>
    struct ObjectEntry {
        GAObject mObject;
        GSharedObject<T> mValue;
    };
    using FunctionCache = GDict<GAObjectImp*, ObjectEntry<GOFunction>>;
    using HalftoneCache = GDict<GAObjectImp*, ObjectEntry<GOHalftone>>;
    using SoftMaskCache = GDict<GAObjectImp*, ObjectEntry<GOSoftMaskDict>>;
    using BookmarkCache = GDict<GAObjectImp*, ObjectEntry<GOBookmark>>;
    using PartNodeCache = GDict<GAObjectImp*, ObjectEntry<GODPartNode>>;

    static GOFunction* MakeFunction(const GAObject& object);
    // LoadCMap over the objects of the UseCMap chain followed so far.
    bool LoadCMapInChain(const GAObject& encoding, GFCMapCID& out, GTable<GAObjectImp*>& chain);
    bool FindPredefinedCMap(const GBuffer& name, GFCMapCID& out);
    // The font of the name and format from the manager; false for a font of another format.
    bool FindInstalledFormat(const GBuffer& name, const GName& format, bool cidAllowed,
                             GFFont& out);
    // Resource of a font dictionary written for a program, the program kept for its font file.
    GOFontResource* ResourceForWrittenFont(const GADict& fontDict, const GFFont& program);
    // The other forms under which an installed font of the name may be found.
    static void AlternateFontNames(const GString& name, GTable<GString>& out);
    // Whether the program with a file is the installed font of its PostScript name and kind.
    bool IsInstalledProgram(const GFFont& program, int32_t kind);
    // Drops the entries of the document from the cache; only those nobody else holds when
    // unusedOnly is set.
    template <class Table>
    static void ForgetEntries(Table& cache, const GADoc& doc, bool unusedOnly);

    GOResource* FindResource(const GAObject& object) const;
    // Enters the new resource (which may have no holder yet) and answers it.
    template <class T>
    T* Cache(const GAObject& object, T* resource);
    GOColorSpaceResource* SharedSpace(GSharedObject<GOColorSpaceResource>& member,
                                      const char* name);
    GOColorSpaceResource* MakeSpaceForName(const GAObject& object, bool shareDeviceSpaces);
    GOColorSpaceResource* MakeSpaceForArray(const GAObject& object);
    GOColorSpaceResource* MakeSpaceForPattern(const GAObject& object);
    // Whether the entry's object belongs to the document; false when the object layer cannot
    // tell.
    static bool BelongsTo(const Entry& entry, const GADoc& doc);
    void RemoveEntries(const GTable<GAObjectImp*>& keys);

    struct XMPEntry {
        GADoc mDoc;
        GOXMPMetadata* mMetadata;
    };

    ResourceCache mResources;
    SoftMaskCache mSoftMasks;
    FunctionCache mFunctions;
    HalftoneCache mHalftones;
    BookmarkCache mBookmarks;
    PartNodeCache mPartNodes;
    // Part dictionaries whose nodes are being made, to tell a /Parent chain that loops.
    GTable<GAObjectImp*> mPartsInConstruction;
    GDict<GAObjectImp*, XMPEntry> mXMPMetadata;
    // By document; the manager holds its document.
    GDict<GAObjectImp*, GSmartPtr<GOInteractiveFormManager>> mFormManagers;
    GOLoadedFontList mRecentFonts;
    GOParsedStreamCache mFontPrograms;
    GOParsedStreamCache mCMaps;
    // Identity-H and Identity-V as the manager found them (empty until asked), and that manager:
    // the one set, or the registry's at its change count (a manager made at the address of one
    // that has gone is another).
    GFCMapCID mIdentityCMaps[2];
    GFParsedStreamManager* mIdentityCMapsManager = nullptr;
    uint64_t mIdentityCMapsChange = 0;
    bool mIdentityCMapsValid = false;
    static bool sIdentityCMapsKept;
    GFParsedStreamManager* mStreamManager = nullptr;
    GSharedObject<GOColorSpaceResource> mDeviceCMYK;
    GSharedObject<GOColorSpaceResource> mDeviceGray;
    GSharedObject<GOColorSpaceResource> mDeviceRGB;
    GSharedObject<GOColorSpaceResource> mPattern;
    // GetScratchLabSpaceWithPoints's, the newest last.
    struct KeptLab {
        double mWhite[3];
        double mBlack[3];
        GSharedObject<GOColorSpaceResource> mSpace;
    };
    std::vector<KeptLab> mScratchLabs;
    bool mPurging = false;
};
