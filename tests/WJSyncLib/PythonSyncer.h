#pragma once

// The resource syncer's service of python3-aiohttp (tests/WJSyncLib/syncer_server.py) as a child
// process: its first line names the port it listens on, then one JSON object per request.

#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>
#include <vector>

namespace wjtest {

class PythonSyncer {
public:
    explicit PythonSyncer(const std::string& arguments) {
        const std::string command = std::string("/usr/bin/python3 -B ") + QZV_SOURCE_DIR +
                                    "/tests/WJSyncLib/syncer_server.py " + arguments;
        m_pipe = popen(command.c_str(), "r");
    }
    PythonSyncer(const PythonSyncer&) = delete;
    PythonSyncer& operator=(const PythonSyncer&) = delete;
    ~PythonSyncer() { Finish(); }

    // The port once the server listens, else 0.
    int WaitUntilReady() {
        std::string line;
        while (ReadLine(line)) {
            if (line.rfind("ready ", 0) == 0) {
                return std::stoi(line.substr(6));
            }
        }
        return 0;
    }
    // The requests as the server read them, once it has ended.
    std::vector<nlohmann::json> Finish() {
        if (m_pipe != nullptr) {
            std::string line;
            while (ReadLine(line)) {
                const nlohmann::json request = nlohmann::json::parse(line, nullptr, false);
                if (request.is_object()) {
                    m_requests.push_back(request);
                }
            }
            pclose(m_pipe);
            m_pipe = nullptr;
        }
        return m_requests;
    }

private:
    bool ReadLine(std::string& line) {
        line.clear();
        if (m_pipe == nullptr) {
            return false;
        }
        int c = 0;
        while ((c = std::fgetc(m_pipe)) != EOF && c != '\n') {
            line += static_cast<char>(c);
        }
        return c != EOF || !line.empty();
    }

    FILE* m_pipe = nullptr;
    std::vector<nlohmann::json> m_requests;
};

} // namespace wjtest
