#pragma once

// A record dictionary in a new PDF document, saved to a file and opened again, and what qpdf
// says the saved dictionary holds: the judge of what the records store.

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/pdf/native/ShellCommand.h"

#include <map>
#include <sstream>
#include <string>

namespace recordfile {

inline GPathName PathOf(const std::string& native) {
    GPathName path;
    path.SetNativePath(GString::FromStdString(native, GUtf8EncodingGet()));
    return path;
}

// A new document whose catalog holds one indirect dictionary under "Rec".
class RecordDocument {
public:
    RecordDocument() {
        mDoc.CreateNew();
        mRecord = GADict(mDoc, GAObjectImp::kCreateIndirect);
        mDoc.GetRoot().Put(GName("Rec"), mRecord);
    }
    ~RecordDocument() {
        if (mDoc.IsValid())
            mDoc.Close();
    }
    RecordDocument(const RecordDocument&) = delete;
    RecordDocument& operator=(const RecordDocument&) = delete;

    const GADict& Record() const { return mRecord; }

    // Saves in full to the path, closes this document and answers the record of the file
    // opened again (held open by the answer's document until the object is destroyed).
    GADict SaveAndReopen(const std::string& path) {
        mDoc.Save(GADocSaveParams(PathOf(path), 0, 0, 0));
        mRecord = GADict();
        mDoc.Close();
        mDoc = GADocFactory::GetDefault()->OpenDocument(PathOf(path), GBuffer(), false);
        mRecord = GADict(mDoc.GetRoot().Get(GName("Rec")));
        return mRecord;
    }

private:
    GADoc mDoc;
    GADict mRecord;
};

// The entries of the catalog's "Rec" dictionary in qpdf's JSON form: key (with its slash) to
// the value's JSON text (whole reals as integers); an indirect value shows as "R " and its
// object's value, a stream as "S ", its filter and its data (Flate data inflated by zlib). Empty
// when qpdf or python3 failed.
inline std::map<std::string, std::string> QpdfRecordEntries(const std::string& path) {
    const std::string script =
        "import base64,json,sys,zlib\n"
        "objs=json.load(sys.stdin)['qpdf'][1]\n"
        "def norm(v):\n"
        "    if isinstance(v,float) and v.is_integer(): return int(v)\n"
        "    if isinstance(v,list): return [norm(e) for e in v]\n"
        "    if isinstance(v,dict): return {k:norm(e) for k,e in v.items()}\n"
        "    return v\n"
        "def val(v):\n"
        "    if isinstance(v,str) and v.endswith(' R') and ('obj:'+v) in objs:\n"
        "        o=objs['obj:'+v]\n"
        "        if 'stream' in o:\n"
        "            s=o['stream']\n"
        "            f=s['dict'].get('/Filter')\n"
        "            d=base64.b64decode(s.get('data',''))\n"
        "            if f=='/FlateDecode': d=zlib.decompress(d)\n"
        "            return 'S '+json.dumps(f)+' '+d.decode('latin1')\n"
        "        return 'R '+json.dumps(norm(o['value']))\n"
        "    return json.dumps(norm(v))\n"
        "root=objs['trailer']['value']['/Root']\n"
        "rec=objs['obj:'+objs['obj:'+root]['value']['/Rec']]['value']\n"
        "for k in sorted(rec): print(k+'\\t'+val(rec[k]))\n";
    const std::string scriptPath = path + ".py";
    scratch::WriteFile(scriptPath, script);
    std::string output;
    const std::string command =
        "qpdf --json --json-key=qpdf --json-stream-data=inline --decode-level=none '" + path +
        "' | python3 '" + scriptPath + "'";
    if (shellcommand::RunCommand(command, &output) != 0)
        return {};
    std::map<std::string, std::string> entries;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t tab = line.find('\t');
        if (tab != std::string::npos)
            entries[line.substr(0, tab)] = line.substr(tab + 1);
    }
    return entries;
}

} // namespace recordfile
