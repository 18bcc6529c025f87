#pragma once

// What the editor's server tests share: the hub's answers in the packed form of its own codec (a
// variable set in a data block, broker events), the variable set itself as the variables model
// stores one, the applied set's value, TLS trusting the test CA alone, and the editor's output
// captured from both streams.

#include "tests/RIZAror/hub/HubCodec.h"
#include "tests/RIZAror/hub/TestHub.h"
#include "tests/core/files/ScratchFolder.h"

#include "core/text/GString.h"
#include "ui/GQUIStringConversion.h"
#include "variables/GvAppliedVariableSet.h"
#include "variables/GvValue.h"
#include "variables/GvVariableEngine.h"
#include "variables/GvVariableSet.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QString>
#include <QTest>

#include <cstdlib>
#include <string>
#include <vector>

namespace servertest {

using hub::Bytes;
using hub::Writer;

constexpr int kWaitMilliseconds = 30000;

// A variable set of one text constant, as the variables model writes the file.
inline std::string VariableSetText(const std::string& name, const std::string& value) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<VariableSet xmlns=\"http://www.ostrivo.com/variables/variableset\">\n"
           "  <Version>1</Version>\n  <Name xml:lang=\"en-US\">KeyLooms</Name>\n"
           "  <Variables>\n    <Variable>\n      <Name>" +
           name +
           "</Name>\n      <ResultType>String</ResultType>\n"
           "      <SourceType>com.ostrivo.variabletype.inline</SourceType>\n"
           "      <SourceVersion>1</SourceVersion>\n      <OperatorID>1</OperatorID>\n"
           "    </Variable>\n  </Variables>\n"
           "  <Operators>\n    <Operator>\n"
           "      <OperatorType>com.ostrivo.operator.constant</OperatorType>\n"
           "      <GUID>1</GUID>\n      <OperatorData>\n        <Value>" +
           value +
           "</Value>\n        <ValueType>String</ValueType>\n      </OperatorData>\n"
           "    </Operator>\n  </Operators>\n</VariableSet>\n";
}

// An any holding the object "ZQ_TDataBlock" with the bytes: its length, then the raw bytes.
inline Bytes DataBlockAny(const std::string& bytes) {
    const auto length = static_cast<std::uint32_t>(bytes.size());
    Writer body;
    body.UInt32(length).Byte(hub::tag::kBlock);
    for (int shift = 24; shift >= 0; shift -= 8)
        body.Byte(static_cast<std::uint8_t>(length >> shift));
    body.Raw(Bytes(bytes.begin(), bytes.end()));
    return Writer().Byte(hub::tag::kAny).UInt8(18).Named("ZQ_TDataBlock", body.Get()).Get();
}

inline hub::Reply VariableSetReply(const std::string& value) {
    return hub::Reply::Value(DataBlockAny(VariableSetText("tname_Client", value)),
                             "GenerateVariableSet");
}

// A broker event of a named value.
inline Bytes KeyLoomEvent(const std::string& key, const std::string& action) {
    return Writer()
        .Dict({{"Type", Writer().AnyString("ZIV").Get()},
               {"Key", Writer().AnyString(key).Get()},
               {"Action", Writer().AnyString(action).Get()}})
        .Get();
}

// The applied set's value of the variable, or "(none)" without a set.
inline std::string AppliedValue(const char* name) {
    GvAppliedVariableSet* applied = GvAppliedVariableSet::GetGlobal();
    GvVariableSet* set = applied ? applied->GetVariableSet() : nullptr;
    if (!set)
        return "(none)";
    GvVariableEngine engine(*set);
    GvValue value;
    engine.GetEnvironmentValue(value, GString(name));
    return QStringFromGString(value.ToString()).toStdString();
}

// Waits, processing events, until the applied set reads the value.
inline bool WaitForAppliedValue(const char* name, const std::string& value) {
    return QTest::qWaitFor([&] { return AppliedValue(name) == value; }, kWaitMilliseconds);
}

inline void TrustTestCa() {
    const std::string pki = hub::TestPkiDirectory();
    ASSERT_FALSE(pki.empty()) << "QZV_TEST_PKI is not set";
    const QList<QSslCertificate> ca =
        QSslCertificate::fromPath(QString::fromStdString(pki + "/ca.pem"));
    ASSERT_FALSE(ca.isEmpty());
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setCaCertificates(ca);
    QSslConfiguration::setDefaultConfiguration(tls);
}

// Both standard streams captured while it lives; Take ends the capture.
class OutputCapture {
public:
    OutputCapture() {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
    }
    ~OutputCapture() {
        if (!mTaken)
            Take();
    }
    OutputCapture(const OutputCapture&) = delete;
    OutputCapture& operator=(const OutputCapture&) = delete;
    std::string Take() {
        mTaken = true;
        std::string out = ::testing::internal::GetCapturedStdout();
        const std::string err = ::testing::internal::GetCapturedStderr();
        // Shown again, so that a failing test's log keeps what the editor said.
        std::fputs(out.c_str(), stdout);
        std::fputs(err.c_str(), stderr);
        return out + err;
    }

private:
    bool mTaken = false;
};

// An action list and a profile (the seeds of their readers' fuzz targets) where the syncer keeps
// the server's resources.
inline void WriteServerResources(const std::string& folder) {
    QDir().mkpath(QString::fromStdString(folder + "/Action Lists"));
    QDir().mkpath(QString::fromStdString(folder + "/PDF Profiles"));
    EXPECT_TRUE(QFile::copy(QStringLiteral(QZV_SOURCE_DIR "/fuzz/corpus/ActionListFile/plain.oal"),
                            QString::fromStdString(folder + "/Action Lists/Server list.oal")));
    EXPECT_TRUE(QFile::copy(QStringLiteral(QZV_SOURCE_DIR "/fuzz/corpus/ProfileFile/plain.vpp"),
                            QString::fromStdString(folder + "/PDF Profiles/Server profile.vpp")));
}

inline int CountMethod(const hub::TestHub& hub, const std::string& endpoint,
                       const std::string& method) {
    int count = 0;
    for (const std::string& seen : hub.Methods(endpoint))
        count += seen == method ? 1 : 0;
    return count;
}

} // namespace servertest
