// The editor from start to Quit as a new user, each start a process of its own with a fresh home:
// signed in against the test hub (its HTTPS side on 443, the syncer on its port, the middleware
// port closed, so the direct test fails first), beside the local start without a server, in one
// run. Run it in a network namespace of its own (tests/run-private-net) with QZV_TEST_PKI naming
// the test PKI; the editor trusts its CA through SSL_CERT_FILE.
#include "tests/RIZAror/hub/TestHub.h"
#include "tests/WJSyncLib/ScriptedSyncer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include <unistd.h>

namespace {

std::string ProgramFolder() {
    char path[4096] = {0};
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof(path) - 1);
    std::string self(path, length > 0 ? static_cast<std::size_t>(length) : 0);
    return self.substr(0, self.rfind('/'));
}

// A fresh home with the editor's folders below it, removed again by the next call's caller.
std::string MakeHome() {
    char pattern[] = "/tmp/qzv-server-start-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    if (!made)
        throw std::runtime_error("no temporary home");
    return made;
}

int RunEditor(const std::string& arguments) {
    const std::string home = MakeHome();
    const std::string command =
        "env HOME=" + home + " XDG_CONFIG_HOME=" + home + "/.config XDG_DATA_HOME=" + home +
        "/.local XDG_CACHE_HOME=" + home + "/.cache TMPDIR=" + home +
        " SSL_CERT_FILE=" + hub::TestPkiDirectory() + "/ca.pem QT_QPA_PLATFORM=offscreen " +
        ProgramFolder() + "/editor_start_quit " + arguments + " > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    std::system(("rm -rf '" + home + "'").c_str());
    return status;
}

std::string HttpOk(const std::string& body) {
    return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

hub::Reply AuthReply(const std::string& method, const std::string& body) {
    hub::Reply reply;
    reply.method = method;
    reply.body.assign(body.begin(), body.end());
    reply.contentType = "application/json";
    return reply;
}

void BM_LocalStartToQuit(benchmark::State& state) {
    for (auto _ : state) {
        if (RunEditor("") != 0)
            state.SkipWithError("the editor failed");
    }
}
BENCHMARK(BM_LocalStartToQuit)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SignedInStartToQuit(benchmark::State& state) {
    const std::string pki = hub::TestPkiDirectory();
    if (pki.empty()) {
        state.SkipWithError("QZV_TEST_PKI is not set");
        return;
    }
    hub::HubOptions options;
    options.daemonPort = 0;
    options.tunnel = true;
    options.certificateFile = pki + "/localhost.pem";
    options.keyFile = pki + "/localhost.key";
    hub::TestHub hub(options);
    hub.AddServer("QJServer");
    hub.AddServer("VARLUNETASK");
    wjtest::ScriptedSyncer syncer(28560);
    const std::string cache = MakeHome();
    for (auto _ : state) {
        state.PauseTiming();
        hub.Script("auth", AuthReply("version.idp", R"({"version":"22.1.0"})"));
        hub.Script("auth", AuthReply("auth-methods.idp", R"([{"type":"usr-pw"}])"));
        hub.Script("auth", AuthReply("login.idp", R"({"QJ-Session":"S-bench"})"));
        hub.Script("auth", AuthReply("logout.idp", "{}"));
        syncer.Script({HttpOk("{}")});
        syncer.Script({HttpOk(cache)});
        state.ResumeTiming();
        if (RunEditor("--sign-in anna secret") != 0)
            state.SkipWithError("the editor failed");
    }
    std::system(("rm -rf '" + cache + "'").c_str());
    int logins = 0;
    for (const std::string& method : hub.Methods("auth"))
        logins += method == "login.idp" ? 1 : 0;
    state.counters["logins"] = logins;
}
BENCHMARK(BM_SignedInStartToQuit)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
