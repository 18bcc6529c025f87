/*
 * Maps XMP properties to the checks of their value types in two steps: namespace and name give a
 * type name, and the type name gives a shared check. The constructor fills both maps from built-in
 * names and the edition's tables, simple types first, then structures, then properties, because
 * each stage resolves names against the earlier ones. Array types are built and stored when their
 * name is first asked for. An entry already registered is kept over a later one of the same name.
 */
#include "visitors/framework/GotXMPTypeCheckTable.h"

#include "visitors/framework/GotXMPEditionTables.h"
#include "visitors/framework/GotXMPTypeCheck_Alt.h"
#include "visitors/framework/GotXMPTypeCheck_Bag.h"
#include "visitors/framework/GotXMPTypeCheck_Boolean.h"
#include "visitors/framework/GotXMPTypeCheck_Date.h"
#include "visitors/framework/GotXMPTypeCheck_Integer.h"
#include "visitors/framework/GotXMPTypeCheck_LangAlt.h"
#include "visitors/framework/GotXMPTypeCheck_Real.h"
#include "visitors/framework/GotXMPTypeCheck_Seq.h"
#include "visitors/framework/GotXMPTypeCheck_Struct.h"
#include "visitors/framework/GotXMPTypeCheck_Text.h"

#include <cstring>

namespace {

using XMPTableCheck = GSharedObject<GotXMPTypeCheck>;

bool XMPTableRowIs(const GotXMPDefinitionRow& row, const char* kind) {
    return std::strcmp(row.mKind, kind) == 0;
}

GBuffer XMPTableText(const char* text) {
    GBuffer buffer;
    buffer.AssignLiteral(text != nullptr ? text : "");
    return buffer;
}

} // namespace

GotXMPTypeCheckTable::GotXMPTypeCheckTable(bool loadPredefinedSchemas, int32_t edition)
    : mProperties(5), mTypes(5) {
    // The base types must come first: the edition step fetches "Text" from the map, and the table
    // rows name these types. Without predefined schemas no property is registered here, only
    // types.
    RegisterBaseTypes(edition);
    if (loadPredefinedSchemas)
        RegisterEditionTypes(edition);
}

GotXMPTypeCheckTable::~GotXMPTypeCheckTable() = default;

void GotXMPTypeCheckTable::RegisterTypeIfNew(const GBuffer& name, const XMPTableCheck& check) {
    if (mTypes.Find(name) == nullptr)
        mTypes.Set(name, check);
}

void GotXMPTypeCheckTable::RegisterBaseTypes(int32_t edition) {
    // One text node serves all the names below that are checked as plain text.
    const XMPTableCheck text(new GotXMPTypeCheck_Text());
    RegisterTypeIfNew(GBuffer("Text"), text);
    RegisterTypeIfNew(GBuffer("Boolean"), XMPTableCheck(new GotXMPTypeCheck_Boolean()));
    RegisterTypeIfNew(GBuffer("Date"), XMPTableCheck(new GotXMPTypeCheck_Date()));
    RegisterTypeIfNew(GBuffer("Integer"), XMPTableCheck(new GotXMPTypeCheck_Integer()));
    RegisterTypeIfNew(GBuffer("Real"), XMPTableCheck(new GotXMPTypeCheck_Real()));
    for (const char* name : {"AgentName", "Choice", "GUID"})
        RegisterTypeIfNew(GBuffer(name), text);
    RegisterTypeIfNew(GBuffer("Lang Alt"), XMPTableCheck(new GotXMPTypeCheck_LangAlt()));
    for (const char* name :
         {"Locale", "MIMEType", "ProperName", "URI", "URL", "XPath", "RenditionClass"})
        RegisterTypeIfNew(GBuffer(name), text);
    // The edition tests add up: 2004 gets neither group, 2005 gets the first and 2016 gets both.
    if (edition >= 2005) {
        for (const char* name : {"String", "points"})
            RegisterTypeIfNew(GBuffer(name), text);
    }
    if (edition >= 2016) {
        for (const char* name : {"Part", "FrameRate", "struct"})
            RegisterTypeIfNew(GBuffer(name), text);
    }
    // Comes last because field types are looked up while the table is read.
    RegisterStructTypes(GotXMPEditionTables::kBasicStructTypes);
}

void GotXMPTypeCheckTable::RegisterEditionTypes(int32_t edition) {
    const XMPTableCheck text = GetTypeCheck(GBuffer("Text"));
    RegisterTypeIfNew(GBuffer("Rational"), text);
    RegisterTypeIfNew(GBuffer("GPSCoordinate"), text);
    const GotXMPDefinitionRow* structTypes = nullptr;
    const GotXMPDefinitionRow* properties = nullptr;
    switch (edition) {
    case 2004:
        structTypes = GotXMPEditionTables::kStructTypes2004;
        properties = GotXMPEditionTables::kProperties2004;
        break;
    case 2005:
        structTypes = GotXMPEditionTables::kStructTypes2005;
        properties = GotXMPEditionTables::kProperties2005;
        break;
    case 2016:
        structTypes = GotXMPEditionTables::kStructTypes2016;
        properties = GotXMPEditionTables::kProperties2016;
        break;
    // Another edition, such as 2010, keeps the base types and the two names above but gets no
    // edition structures or properties.
    default:
        return;
    }
    // Structures go before properties, since a property whose type cannot be resolved is left out.
    RegisterStructTypes(structTypes);
    RegisterProperties(properties);
}

// Collects the "F" rows that follow a "V" row and registers the structure once its fields are
// complete. With rows V A, F x, V B, F y, structure A is registered on reaching V B, and B after
// the loop. Field rows before the first "V" are skipped.
void GotXMPTypeCheckTable::RegisterStructTypes(const GotXMPDefinitionRow* table) {
    if (table == nullptr)
        return;
    bool open = false;
    GBuffer openName;
    GBuffer openNamespace;
    GotXMPFieldChecks fields;
    // Does nothing before the first "V" row, and leaves a type of the same name in place if one is
    // already registered.
    const auto registerOpen = [&]() {
        if (open && mTypes.Find(openName) == nullptr)
            mTypes.Set(openName, XMPTableCheck(new GotXMPTypeCheck_Struct(fields)));
    };
    for (const GotXMPDefinitionRow* row = table; row->mKind != nullptr; ++row) {
        if (XMPTableRowIs(*row, "V")) {
            registerOpen();
            open = true;
            openName = XMPTableText(row->mText1);
            openNamespace = XMPTableText(row->mText2);
            fields.clear();
        } else if (open && XMPTableRowIs(*row, "F")) {
            // The field is keyed by the namespace of its structure. Its type is resolved now, so a
            // structure defined further down the table, or the open one itself, is not found yet
            // and the field gets a null check.
            fields[GotXMPFieldKey{openNamespace, XMPTableText(row->mText1)}] =
                GetTypeCheck(XMPTableText(row->mText2));
        }
    }
    // No further "V" row closes the last structure, so it is registered here.
    registerOpen();
}

void GotXMPTypeCheckTable::RegisterProperties(const GotXMPDefinitionRow* table) {
    if (table == nullptr)
        return;
    GBuffer currentNamespace;
    for (const GotXMPDefinitionRow* row = table; row->mKind != nullptr; ++row) {
        if (XMPTableRowIs(*row, "S")) {
            currentNamespace = XMPTableText(row->mText1);
        } else if (XMPTableRowIs(*row, "P")) {
            const GotXMPPropertyKey key{currentNamespace, XMPTableText(row->mText1)};
            const GBuffer typeName = XMPTableText(row->mText3);
            // The lookup does more than test the name: it also stores the check of an array type,
            // which the const lookups later depend on.
            if (mProperties.Find(key) == nullptr && !GetTypeCheck(typeName).IsNull())
                mProperties.Set(key, typeName);
        }
    }
}

// Resolves a type name recursively. For "seq bag Text" it splits off "seq", then "bag", finds
// "Text", and stores "bag Text" before "seq bag Text". An unknown name gives a null check.
GSharedObject<GotXMPTypeCheck> GotXMPTypeCheckTable::GetTypeCheck(const GBuffer& typeName) {
    // The whole name is tried before it is split, so "Lang Alt" is found despite its blank, also
    // as the item type of "bag Lang Alt".
    if (const XMPTableCheck* found = mTypes.Find(typeName))
        return *found;
    const int32_t blank = typeName.FindByte(' ', 0);
    if (blank < 0)
        return XMPTableCheck();
    const GBuffer keyword = typeName.Mid(0, blank);
    const bool seq = keyword == GBuffer("seq");
    const bool bag = keyword == GBuffer("bag");
    const bool alt = keyword == GBuffer("alt");
    if (!seq && !bag && !alt)
        return XMPTableCheck();
    // Each level of nesting takes one keyword and a blank off the name, so the depth is bounded
    // by the name's length.
    const XMPTableCheck item = GetTypeCheck(typeName.Mid(blank + 1));
    // An unknown item type makes the whole name unknown, and nothing is stored for it.
    if (item.IsNull())
        return XMPTableCheck();
    XMPTableCheck composite;
    if (seq)
        composite = XMPTableCheck(new GotXMPTypeCheck_Seq(item));
    else if (bag)
        composite = XMPTableCheck(new GotXMPTypeCheck_Bag(item));
    else
        composite = XMPTableCheck(new GotXMPTypeCheck_Alt(item));
    // The caller's name may borrow memory that does not outlive the table: store a copy.
    mTypes.Set(GBuffer(typeName.Data(), typeName.Length()), composite);
    return composite;
}

// Gives an empty buffer for a property that is not registered.
GBuffer GotXMPTypeCheckTable::GetPropertyType(const GBuffer& ns, const GBuffer& name) const {
    const GBuffer* type = mProperties.Find(GotXMPPropertyKey{ns, name});
    return type != nullptr ? *type : GBuffer();
}

GSharedObject<GotXMPTypeCheck>
GotXMPTypeCheckTable::GetPropertyTypeCheck(const GBuffer& ns, const GBuffer& name) const {
    const GBuffer* type = mProperties.Find(GotXMPPropertyKey{ns, name});
    if (type == nullptr)
        return XMPTableCheck();
    // A plain lookup is enough, as a property is registered only after its type has been resolved
    // and stored.
    const XMPTableCheck* check = mTypes.Find(*type);
    return check != nullptr ? *check : XMPTableCheck();
}

int32_t GotXMPTypeCheckTable::CheckProperty(const GOXMPMetadata& metadata, const GBuffer& ns,
                                            const GBuffer& name) const {
    const XMPTableCheck check = GetPropertyTypeCheck(ns, name);
    // Separates a property the table does not know from one whose check ran and gave its own
    // answer.
    if (check.IsNull())
        return kNoTypeCheck;
    // The property name doubles as the path, so the check starts at the top-level property of that
    // namespace.
    return check->Check(metadata, ns, name);
}
