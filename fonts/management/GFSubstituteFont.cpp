/*
 * Turns a font's name and descriptor values into a request and finds an installed font for it
 * through fontconfig. GFMakeSubstituteRequest splits the name into family and style, then combines
 * the style words with the descriptor's flags. For a new request GFFindSubstituteFont tries
 * fontconfig's files in order and remembers the first that opens. The memory is one map for the
 * process, guarded by a mutex; it holds file names and face numbers, not fonts, so a known answer
 * is still opened on every call.
 */
#include "fonts/management/GFSubstituteFont.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "fonts/management/GFFont.h"
#include "fonts/management/GFFontCollection.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Works byte by byte and keeps the length, which SubstituteTakeSuffix relies on when it cuts the
// original text. The cast matters because tolower is undefined for negative values, which UTF-8
// bytes can be as plain char.
std::string SubstituteLower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Takes a style word off the end of the text (compared without case; the whole text too); true
// when it was there.
bool SubstituteTakeSuffix(std::string& text, const char* word) {
    const std::string lower = SubstituteLower(text);
    const std::string suffix(word);
    if (lower.size() < suffix.size() ||
        lower.compare(lower.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    text.erase(text.size() - suffix.size());
    return true;
}

// Removes the style words at the end of the text, noting boldness and slant; the short forms
// ("It", "Demi", "Book", ...) only in a style part, where they cannot end a family's name.
void SubstituteStripStyles(std::string& text, GFSubstituteRequest& request, bool stylePart) {
    // Repeats until a pass takes no word, since words can stand in any order: "BoldItalicMT" loses
    // "MT", then "Italic", then "Bold".
    for (bool found = true; found && !text.empty();) {
        found = false;
        // "semibold" and "demibold" must come before "bold", which would otherwise leave "Semi" or
        // "Demi" behind.
        for (const char* bold : {"semibold", "demibold", "bold", "black", "heavy", "demi"}) {
            if ((stylePart || std::string(bold) != "demi") && SubstituteTakeSuffix(text, bold)) {
                request.mBold = true;
                found = true;
            }
        }
        for (const char* slant : {"italic", "oblique", "ital", "it"}) {
            const bool shortForm = std::string(slant) == "it" || std::string(slant) == "ital";
            if ((stylePart || !shortForm) && SubstituteTakeSuffix(text, slant)) {
                request.mItalic = true;
                found = true;
            }
        }
        for (const char* plain : {"regular", "roman", "book", "medium", "normal", "mt"}) {
            // In a family part "Times New Roman" therefore keeps its last word, while "ArialMT"
            // becomes "Arial".
            const bool shortForm = std::string(plain) != "regular" && std::string(plain) != "mt";
            if ((stylePart || !shortForm) && SubstituteTakeSuffix(text, plain))
                found = true;
        }
        while (!text.empty() && (text.back() == '-' || text.back() == ',' || text.back() == '_' ||
                                 text.back() == ' '))
            text.pop_back();
    }
}

// Judges by the extension alone, before anything is opened, so that bitmap fonts such as ".pcf"
// files take none of the candidate places.
bool SubstituteIsOpenable(const std::string& file) {
    const std::string lower = SubstituteLower(file);
    for (const char* extension : {".ttf", ".ttc", ".otf", ".otc", ".pfb", ".pfa", ".t1"}) {
        const std::string e(extension);
        if (lower.size() > e.size() && lower.compare(lower.size() - e.size(), e.size(), e) == 0)
            return true;
    }
    return false;
}

bool SubstituteOpen(const std::string& file, int32_t face, GFFont& out) {
    try {
        const GPathName path(GString::FromStdString(file, GUtf8EncodingGet()));
        const GFParsedStream parsed(path);
        if (parsed.IsEmpty())
            return false;
        if (parsed.IsFontCollection()) {
            const GFFontCollection collection(parsed);
            // The face number counts only for collections; for a single font it is ignored.
            if (face < 0 || face >= collection.GetFontCount())
                return false;
            collection.GetFont(out, face);
        } else {
            out = GFFont(parsed);
        }
        return !out.IsEmpty();
    } catch (const GException&) {
        // The throw may come after out was assigned, so it is emptied again.
        out = GFFont();
        return false;
    }
}

// The files fontconfig orders for the request, best first, as (file, face) pairs.
std::vector<std::pair<std::string, int32_t>>
SubstituteCandidates(const GFSubstituteRequest& request) {
    std::vector<std::pair<std::string, int32_t>> files;
    // Loads a separate configuration with its fonts, which must be destroyed below; fontconfig's
    // current one is not replaced.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config)
        return files;
    FcPattern* pattern = FcPatternCreate();
    const std::string family = GString::ToStdString(request.mFamily, GUtf8EncodingGet());
    if (!family.empty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // Values are appended, so the request's own family ranks before the generic one. Fixed pitch
    // wins when serif is set too.
    if (request.mFixedPitch) {
        FcPatternAddInteger(pattern, FC_SPACING, FC_MONO);
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("monospace"));
    } else if (request.mSerif) {
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("serif"));
    }
    FcPatternAddInteger(pattern, FC_WEIGHT, request.mBold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, request.mItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    if (!request.mLanguage.empty())
        FcPatternAddString(pattern, FC_LANG,
                           reinterpret_cast<const FcChar8*>(request.mLanguage.c_str()));
    if (!request.mFormat.empty())
        FcPatternAddString(pattern, FC_FONTFORMAT,
                           reinterpret_cast<const FcChar8*>(request.mFormat.c_str()));
    // FcFontSort expects a pattern that has been through both steps: the configuration's rules
    // first, then defaults for what is still unset.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // FcFalse turns trimming off, so fonts that add no new characters stay in the list as further
    // candidates if better ones cannot be opened.
    FcFontSet* sorted = FcFontSort(config, pattern, FcFalse, nullptr, &result);
    if (sorted) {
        // Stops at eight accepted files; entries that are skipped do not count towards the eight.
        for (int i = 0; i < sorted->nfont && files.size() < 8; ++i) {
            FcChar8* file = nullptr;
            int index = 0;
            if (FcPatternGetString(sorted->fonts[i], FC_FILE, 0, &file) != FcResultMatch)
                continue;
            FcPatternGetInteger(sorted->fonts[i], FC_INDEX, 0, &index);
            // Copied because the string belongs to the pattern and goes away with the font set.
            const std::string name(reinterpret_cast<const char*>(file));
            if (SubstituteIsOpenable(name))
                files.emplace_back(name, index);
        }
        FcFontSetDestroy(sorted);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return files;
}

using SubstituteKey = std::tuple<std::string, bool, bool, bool, bool, std::string, std::string>;

std::mutex& SubstituteMutex() {
    static std::mutex mutex;
    return mutex;
}

// Request to (file, face); an empty file when nothing could be opened.
std::map<SubstituteKey, std::pair<std::string, int32_t>>& SubstituteAnswers() {
    // Not deleted at exit, so other static objects can still use the map while they are destroyed.
    static auto* answers = new std::map<SubstituteKey, std::pair<std::string, int32_t>>;
    return *answers;
}

} // namespace

GFSubstituteRequest GFMakeSubstituteRequest(const GString& fontName, int32_t flags,
                                            double fontWeight, double italicAngle) {
    GFSubstituteRequest request;
    std::string name = GString::ToStdString(fontName, GUtf8EncodingGet());
    // Takes off one tag, checking just the length and the "+", not that the six characters are
    // capitals.
    if (name.size() > 7 && name[6] == '+')
        name.erase(0, 7);
    std::string family = name;
    std::string style;
    // Splits at the first separator: "Foo-Bold-Italic" gives "Foo" and "Bold-Italic". What is left
    // of the style after stripping is dropped.
    const size_t separator = name.find_first_of("-,");
    if (separator != std::string::npos) {
        family = name.substr(0, separator);
        style = name.substr(separator + 1);
    }
    SubstituteStripStyles(style, request, true);
    SubstituteStripStyles(family, request, false);
    // A name made of style words alone, such as "Bold", would leave no family, so the whole name
    // serves as one.
    if (family.empty())
        family = name;
    request.mFamily = GString::FromStdString(family, GUtf8EncodingGet());
    // These are the bits of a PDF font descriptor's /Flags; 66, for example, is 64 + 2, italic and
    // serif.
    request.mFixedPitch = (flags & 1) != 0;
    request.mSerif = (flags & 2) != 0;
    request.mSymbolic = (flags & 4) != 0;
    // The descriptor can add slant or weight but does not take back what the name said. An angle
    // of -12 gives italic, a weight of 700 bold.
    if ((flags & 64) != 0 || italicAngle != 0)
        request.mItalic = true;
    if ((flags & 0x40000) != 0 || fontWeight >= 600)
        request.mBold = true;
    return request;
}

bool GFFindSubstituteFont(const GFSubstituteRequest& request, GFFont& out) {
    out = GFFont();
    // Every request field that SubstituteCandidates reads must be in the key, or different
    // requests would share an answer. mSymbolic is not read there and is left out.
    const SubstituteKey key(GString::ToStdString(request.mFamily, GUtf8EncodingGet()),
                            request.mBold, request.mItalic, request.mFixedPitch, request.mSerif,
                            request.mLanguage, request.mFormat);
    std::pair<std::string, int32_t> answer;
    {
        // Held during the whole search, so threads with the same new request search once; the
        // others wait, even for known answers.
        std::lock_guard<std::mutex> lock(SubstituteMutex());
        auto& answers = SubstituteAnswers();
        const auto known = answers.find(key);
        if (known != answers.end()) {
            answer = known->second;
        } else {
            for (const auto& candidate : SubstituteCandidates(request)) {
                GFFont probe;
                if (SubstituteOpen(candidate.first, candidate.second, probe)) {
                    answer = candidate;
                    break;
                }
            }
            // A failure is stored too, as an empty file name, so the search is not repeated even
            // if a suitable font is installed later.
            answers.emplace(key, answer);
        }
    }
    // Opened outside the lock. If the remembered file can no longer be opened, the result is false
    // without a new search.
    return !answer.first.empty() && SubstituteOpen(answer.first, answer.second, out);
}
