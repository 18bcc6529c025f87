// Reading a calculation text of 2,000 tokens into a variable's graph, as the calculation view
// does on every keystroke, against CPython's ast.parse of the same expression in the same run
// (references as names, "Mod" as "%"), timed by timeit inside the interpreter so that the
// process start does not count.
#include "variables/GvCalculationText.h"
#include "variables/GvOperatorGraph.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GString.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

constexpr int kCalculationBenchTokens = 2000;

// The same expression in our grammar and in Python's: groups of eleven tokens
// "[v1] * 2.5 + ( [v2] Mod 3 ) - -[v3]" joined by "+"; the token count is exact.
const std::string& CalculationBenchText(bool python) {
    static std::string texts[2];
    std::string& text = texts[python ? 1 : 0];
    if (!text.empty())
        return text;
    int tokens = 0;
    int group = 0;
    while (tokens + 12 <= kCalculationBenchTokens) {
        const std::string a = std::to_string(group % 50);
        const std::string b = std::to_string((group + 7) % 50);
        const std::string c = std::to_string((group + 13) % 50);
        if (tokens > 0) {
            text += " + ";
            ++tokens;
        }
        if (python)
            text += "v" + a + " * 2.5 + ( v" + b + " % 3 ) - -v" + c;
        else
            text += "[v" + a + "] * 2.5 + ( [v" + b + "] Mod 3 ) - -[v" + c + "]";
        tokens += 11;
        ++group;
    }
    while (tokens + 2 <= kCalculationBenchTokens) {
        text += " + 1";
        tokens += 2;
    }
    return text;
}

void BM_CalculationTextRead2000Tokens(benchmark::State& state) {
    const std::string& utf8 = CalculationBenchText(false);
    const GString text = GString::FromStdString(utf8, GUtf8EncodingGet());
    GvOperatorGraph graph;
    for (auto _ : state) {
        SetCalculationText(graph, text);
        benchmark::DoNotOptimize(graph.GetEntryCount());
    }
    if (graph.GetEntryCount() < 1000)
        state.SkipWithError("the text did not read");
    state.SetItemsProcessed(int64_t(state.iterations()) * kCalculationBenchTokens);
}
BENCHMARK(BM_CalculationTextRead2000Tokens)->Unit(benchmark::kMicrosecond);

// Seconds per ast.parse of the file's expression, as timeit measures it; negative on failure.
double PythonParseSeconds(const std::string& path) {
    const std::string script =
        "import ast, sys, timeit\n"
        "s = open(sys.argv[1]).read()\n"
        "n = 200\n"
        "print(min(timeit.repeat(lambda: ast.parse(s, mode='eval'), number=n, repeat=3)) / n)\n";
    const std::string command = "/usr/bin/python3 -c \"" + script + "\" '" + path + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return -1;
    double seconds = -1;
    if (std::fscanf(pipe, "%lf", &seconds) != 1)
        seconds = -1;
    pclose(pipe);
    return seconds;
}

void BM_PythonAstParse2000Tokens(benchmark::State& state) {
    char path[] = "/tmp/qzv-calculation-bench-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) {
        state.SkipWithError("no scratch file");
        return;
    }
    close(fd);
    {
        std::ofstream out(path);
        out << CalculationBenchText(true);
    }
    for (auto _ : state) {
        const double seconds = PythonParseSeconds(path);
        if (seconds < 0) {
            state.SkipWithError("python3 could not be run");
            break;
        }
        state.SetIterationTime(seconds);
    }
    std::remove(path);
    state.SetItemsProcessed(int64_t(state.iterations()) * kCalculationBenchTokens);
}
BENCHMARK(BM_PythonAstParse2000Tokens)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMicrosecond);

} // namespace
