// The encrypted files of the corpus, opened by the handler with a set of likely passwords and
// compared with what qpdf says about the same file and password. The Encrypt dictionary and the
// ID come from qpdf too, so that no file parser of ours is involved.
#include "pdf/native/GAStandardSecurityHandler.h"

#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAString.h"
#include "tests/FileBytes.h"
#include "tests/ReferenceCache.h"
#include "tests/TestTools.h"
#include "tests/pdf/native/CipherTestSupport.h"
#include "tests/pdf/native/PdfTextReader.h"
#include "tests/pdf/objects/GATestDocument.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <dirent.h>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const kPasswords[] = {"", "user", "owner", "view", "master", "attachment", "asdfasdf"};

enum class Access { kNone, kUser, kOwner };

std::vector<std::string> EncryptedFiles() {
    std::vector<std::string> files;
    for (const char* folder : {"/pdfjs", "/qpdf"}) {
        const std::string path = testtools::CorpusDir() + folder;
        DIR* dir = opendir(path.c_str());
        if (dir == nullptr)
            continue;
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name.size() < 4 || name.compare(name.size() - 4, 4, ".pdf") != 0)
                continue;
            if (filebytes::ReadFile(path + "/" + name).find("/Encrypt") != std::string::npos)
                files.push_back(path + "/" + name);
        }
        closedir(dir);
    }
    return files;
}

std::string Quote(const std::string& text) {
    return "'" + text + "'";
}

// What qpdf grants a password; false when qpdf does not see a standard-handler file.
bool QpdfAccess(const std::string& file, const std::string& password, Access& access,
                std::string& userPassword) {
    std::string shown;
    referencecache::Run("qpdf --show-encryption --password=" + Quote(password) + " " + Quote(file) +
                            " 2>&1",
                        {file}, "qpdf --version", &shown);
    if (shown.find("\nR = ") == std::string::npos && shown.rfind("R = ", 0) != 0)
        return false;
    access = shown.find("Supplied password is owner password") != std::string::npos ? Access::kOwner
             : shown.find("Supplied password is user password") != std::string::npos
                 ? Access::kUser
                 : Access::kNone;
    const size_t line = shown.find("User password = ");
    userPassword.clear();
    if (line != std::string::npos) {
        const size_t start = line + 16;
        userPassword = shown.substr(start, shown.find('\n', start) - start);
    }
    return true;
}

// The Encrypt dictionary and first ID as qpdf prints them; false when qpdf cannot show them
// or the dictionary holds references.
bool QpdfEncryptDict(const GADoc& doc, const std::string& file, const std::string& password,
                     GADict& encrypt, GBuffer& id) {
    std::string trailerText;
    if (referencecache::Run("qpdf --password=" + Quote(password) + " --show-object=trailer " +
                                Quote(file) + " 2>/dev/null",
                            {file}, "qpdf --version", &trailerText) != 0)
        return false;
    const size_t key = trailerText.find("/Encrypt ");
    int number = 0;
    int generation = 0;
    char keyword = '\0';
    if (key == std::string::npos ||
        std::sscanf(trailerText.c_str() + key + 9, "%d %d %c", &number, &generation, &keyword) !=
            3 ||
        keyword != 'R')
        return false;
    std::string encryptText;
    if (referencecache::Run("qpdf --password=" + Quote(password) +
                                " --show-object=" + std::to_string(number) + "," +
                                std::to_string(generation) + " " + Quote(file) + " 2>/dev/null",
                            {file}, "qpdf --version", &encryptText) != 0)
        return false;
    ciphertest::PdfTextReader encryptReader(doc, encryptText);
    const GAObject encryptObject = encryptReader.Read();
    ciphertest::PdfTextReader trailerReader(doc, trailerText);
    const GAObject trailerObject = trailerReader.Read();
    if (encryptReader.References() != 0 || encryptObject.GetType() != GAObjectImp::kDict ||
        trailerObject.GetType() != GAObjectImp::kDict)
        return false;
    encrypt = GADict(encryptObject);
    const GAObject ids = GADict(trailerObject).Get("ID");
    if (ids.GetType() == GAObjectImp::kArray && GAArray(ids).GetCount() > 0)
        GAString(GAArray(ids).Get(0)).GetBytes(id);
    return true;
}

// The standard's password padding, which ends a user password recovered from O.
const char kPad[] = "\x28\xBF\x4E\x5E\x4E\x75\x8A\x41\x64\x00\x4E\x56\xFF\xFA\x01\x08"
                    "\x2E\x2E\x00\xB6\xD0\x68\x3E\x80\x2F\x0C\xA9\xFE\x64\x53\x69\x7A";

Access OurAccess(const GADict& encrypt, const GBuffer& id, const std::string& password,
                 int32_t& error, std::string& userPassword, int32_t& revision) {
    std::unique_ptr<GAStandardSecurityHandler> handler;
    error = ciphertest::ThrownId([&] {
        handler.reset(GAStandardSecurityHandler::Open(
            encrypt, id, GBuffer(password.data(), static_cast<int32_t>(password.size()))));
    });
    userPassword.clear();
    revision = 0;
    if (!handler)
        return Access::kNone;
    revision = handler->GetRevision();
    GBuffer user;
    if (handler->GetUserPassword(user) && handler->GetRevision() <= 4) {
        userPassword = GBuffer::ToStdString(user);
        // Unpadded: the longest tail that starts the padding string goes.
        for (size_t cut = 0; cut <= userPassword.size(); ++cut) {
            const std::string tail = userPassword.substr(cut);
            if (std::string(kPad, 32).compare(0, tail.size(), tail) == 0) {
                userPassword.resize(cut);
                break;
            }
        }
    }
    if (handler->IsOwnerAuthenticated())
        return Access::kOwner;
    return handler->IsUserAuthenticated() ? Access::kUser : Access::kNone;
}

} // namespace

TEST(GAStandardSecurityHandlerCorpusTest, OpensLikeQpdf) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("qpdf");
    const std::vector<std::string> files = EncryptedFiles();
    if (files.empty())
        GTEST_SKIP() << "no encrypted files in the corpus at " << testtools::CorpusDir();
    GATestDocument test;
    int compared = 0;
    int filesCompared = 0;
    int recovered = 0;
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        Access granted[sizeof kPasswords / sizeof kPasswords[0]];
        std::string users[sizeof kPasswords / sizeof kPasswords[0]];
        bool standard = true;
        const char* opening = nullptr;
        for (size_t i = 0; i < sizeof kPasswords / sizeof kPasswords[0] && standard; ++i) {
            standard = QpdfAccess(file, kPasswords[i], granted[i], users[i]);
            if (opening == nullptr && granted[i] != Access::kNone)
                opening = kPasswords[i];
        }
        GADict encrypt;
        GBuffer id;
        if (!standard || opening == nullptr ||
            !QpdfEncryptDict(test.mDoc, file, opening, encrypt, id))
            continue;
        ++filesCompared;
        // Below qpdf, a password that fails falls back to the empty one, and a user who gets in
        // also tries the empty owner password.
        const Access empty = granted[0];
        for (size_t i = 0; i < sizeof kPasswords / sizeof kPasswords[0]; ++i) {
            SCOPED_TRACE(kPasswords[i]);
            Access expected = granted[i];
            if (expected == Access::kNone)
                expected = empty;
            else if (expected == Access::kUser && empty == Access::kOwner)
                expected = Access::kOwner;
            int32_t error = 0;
            std::string user;
            int32_t revision = 0;
            const Access ours = OurAccess(encrypt, id, kPasswords[i], error, user, revision);
            // With the owner password of revisions 2 to 4, both recover the user password.
            if (granted[i] == Access::kOwner && revision <= 4 && revision > 0) {
                EXPECT_EQ(user, users[i]);
                ++recovered;
            }
            EXPECT_EQ(static_cast<int>(ours), static_cast<int>(expected)) << "error " << error;
            if (ours == Access::kNone) {
                EXPECT_EQ(error, 1000123);
            }
            ++compared;
        }
    }
    RecordProperty("files", filesCompared);
    RecordProperty("comparisons", compared);
    std::printf(
        "compared %d passwords over %d encrypted corpus files, %d recovered user passwords\n",
        compared, filesCompared, recovered);
    EXPECT_GT(filesCompared, 0);
}
