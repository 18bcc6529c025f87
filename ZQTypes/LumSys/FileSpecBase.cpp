/*
 * Rewrites file names on top of operations that a derived class supplies. The text comes in
 * through NameText, is split at its last dot, and goes back through the virtual SetName, so the
 * derived class decides what a name change does to its own state. AppendExtension applies the name
 * limit and AddNameSuffix relies on it for that; the path limit plays no part in these rewrites.
 * The sibling moves are a step to the parent followed by a step down.
 */
#include "ZQTypes/LumSys/FileSpecBase.h"

#include "ZQTypes/LumSys/TextFunctions.h"

namespace LumSys {

namespace {

// Splits at the last "."; without one, the whole name is the base.
void SplitAtLastDot(const std::u16string& name, std::u16string& base, std::u16string& extension) {
    // "a.tar.gz" gives "a.tar" and "gz"; ".profile" gives an empty base and "profile". "name."
    // gives an empty extension, just as a name without a dot does.
    const std::size_t dot = name.rfind(u'.');
    if (dot == std::u16string::npos) {
        base = name;
        extension.clear();
    } else {
        base = name.substr(0, dot);
        extension = name.substr(dot + 1);
    }
}

bool CopyPart(const std::u16string& part, char16_t* out, std::size_t size) {
    // The size includes the terminator: a part of 3 units needs a size of at least 4.
    if (!out || part.size() + 1 > size)
        return false;
    CopyWideBounded(out, part.c_str(), size);
    return true;
}

} // namespace

bool FileSpecBase::RemoveExtension() {
    if (!HasReadableName())
        return true;
    std::u16string base;
    GetBaseName(base);
    SetName(base);
    return true;
}

void FileSpecBase::GetBaseName(std::u16string& out) const {
    out.clear();
    if (!HasReadableName())
        return;
    std::u16string extension;
    SplitAtLastDot(NameText(), out, extension);
}

bool FileSpecBase::SplitExtension(char16_t* extension, char16_t* base, std::size_t size) const {
    if (!HasReadableName())
        return false;
    std::u16string basePart;
    std::u16string extensionPart;
    SplitAtLastDot(NameText(), basePart, extensionPart);
    // The extension is written first, so it is already in its buffer when the base turns out not
    // to fit.
    return CopyPart(extensionPart, extension, size) && CopyPart(basePart, base, size);
}

bool FileSpecBase::AppendExtension(const std::u16string& extension, OverflowRule rule) {
    std::u16string name = NameText();
    std::u16string ext = extension;
    // The dot counts too: "report" with "pdf" is 6 + 1 + 3 = 10 units.
    const std::size_t candidate = name.size() + (ext.empty() ? 0 : 1 + ext.size());
    const bool exceeded = candidate > nameLimit;
    if (exceeded) {
        const std::uint64_t excess = candidate - nameLimit;
        if (rule == OverflowRule::KeepName)
            return false;
        // A part shorter than the excess stays whole: shortening it could not help.
        std::u16string& part = rule == OverflowRule::ShortenBase ? name : ext;
        // With a limit of 8, those 10 units are 2 too many: ShortenBase gives "repo.pdf",
        // ShortenExtension gives "report.p".
        if (excess <= part.size())
            part.resize(part.size() - static_cast<std::size_t>(excess));
    }
    // A shortened name is still set although the answer is false; only KeepName returns before the
    // name is touched.
    const bool set = SetName(ext.empty() ? name : name + u"." + ext);
    return exceeded ? false : set;
}

bool FileSpecBase::AddNameSuffix(const std::u16string& suffix) {
    if (!HasReadableName())
        return false;
    std::u16string base;
    std::u16string extension;
    SplitAtLastDot(NameText(), base, extension);
    // This must come before AppendExtension, which reads the base back through NameText. The
    // extension was copied out above, so it survives the change.
    SetName(base + suffix);
    return AppendExtension(extension, OverflowRule::ShortenBase);
}

bool FileSpecBase::AddNameSuffix(const char* suffix) {
    return AddNameSuffix(Utf8ToWideString(suffix ? suffix : ""));
}

bool FileSpecBase::ToSiblingFolder(const std::u16string& name, bool create) {
    if (!ToParent())
        return false;
    return ToChildFolder(name, create);
}

bool FileSpecBase::ToSiblingFolder(const char* name, bool create) {
    if (!ToParent())
        return false;
    return ToChildFolder(name, create);
}

bool FileSpecBase::SetNameLimit(std::uint64_t size) {
    nameLimit = size;
    return true;
}

bool FileSpecBase::SetPathLimit(std::uint64_t size) {
    pathLimit = size;
    return true;
}

} // namespace LumSys
