// Reading a report of 100,000 runs: the blocks read into one set, ordered
// and summed up, and each of the three outputs made; then numbrio-report
// itself, start to end, on the same file. Prints the figures (best of five).

#include "report/ReportFile.h"
#include "reportreader/Formats.h"
#include "reportreader/ReportFiles.h"
#include "reportreader/ReportBlocks.h"
#include "reportreader/ReportSummary.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

constexpr int RUNS = 100000;
constexpr int ROUNDS = 5;

const char* const KINDS[] = { "Addition: ", "Subtraction: ", "Multiplication: ", "Division: " };
const char* const SIGNS[] = { "+", "-", "x", "\xF7" };

// Blocks as the program writes them, a few missed problems in most.
std::string hundred_thousand_runs()
{
    std::string bytes;
    bytes.reserve(RUNS * 260u);
    uint64_t state = 12345;
    auto next = [&state](int below) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<int>((state >> 33) % static_cast<uint64_t>(below));
    };
    for (int run = 0; run < RUNS; ++run) {
        int day = run / 200;
        bytes += report::date_line(1 + day % 28, 1 + day / 28 % 12, 2000 + day / 336, run / 10 % 24, run % 60,
            run * 7 % 60);
        bytes += "\r\n";
        int missed[4];
        for (int kind = 0; kind < 4; ++kind) {
            int total = next(12);
            missed[kind] = total ? next(std::min(total, 3) + 1) : 0;
            bytes += std::string(KINDS[kind]) + std::to_string(total) + " total, "
                + std::to_string(total - missed[kind]) + " correct.\r\n";
        }
        if (missed[0] + missed[1] + missed[2] + missed[3] > 0) {
            bytes += "\r\nThe following problems were missed:\r\n\r\n";
            for (int kind = 0; kind < 4; ++kind)
                for (int miss = 0; miss < missed[kind]; ++miss) {
                    int first = next(20), second = 1 + next(10);
                    bytes += "Answered " + std::to_string(next(40)) + " to " + std::to_string(first) + " "
                        + SIGNS[kind] + " " + std::to_string(second) + " = " + std::to_string(first + second)
                        + "\r\n";
                }
        }
        bytes += "\r\n";
    }
    return bytes;
}

double best_milliseconds(const std::function<void()>& work)
{
    double best = 1e30;
    for (int round = 0; round < ROUNDS; ++round) {
        auto start = std::chrono::steady_clock::now();
        work();
        std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
        best = std::min(best, spent.count());
    }
    return best;
}

} // namespace

int main()
{
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "numbrio-bench-report";
    std::filesystem::create_directories(folder);
    std::filesystem::path file = folder / "numbrio.rpt";
    std::ofstream(file, std::ios::binary) << hundred_thousand_runs();

    size_t runs = 0, misses = 0, text_size = 0, csv_size = 0, page_size = 0;
    double reading = best_milliseconds([&] {
        reportreader::ReportSet set;
        reportreader::read_blocks(*reportreader::read_whole_file(file.string()), file.string(), set);
        reportreader::order_by_date(set);
        reportreader::summarize(set, 10);
        runs = set.runs.size();
        misses = set.misses.size();
    });
    reportreader::ReportSet set;
    reportreader::read_blocks(*reportreader::read_whole_file(file.string()), file.string(), set);
    reportreader::Summary summary = reportreader::summarize(set, 10);
    double text = best_milliseconds([&] { text_size = reportreader::text_report(set, summary).size(); });
    double csv = best_milliseconds([&] { csv_size = reportreader::csv_report(set).size(); });
    double page = best_milliseconds([&] { page_size = reportreader::html_report(set, summary).size(); });

    std::string command = std::string(NUMBRIO_REPORT_PATH) + " " + file.string() + " >/dev/null";
    int status = 0;
    double whole = best_milliseconds([&] { status = std::system(command.c_str()); });

    std::printf("report of %zu runs, %zu missed problems, %.1f MB\n", runs, misses,
        static_cast<double>(std::filesystem::file_size(file)) / 1e6);
    std::printf("read, order and sum up: %8.1f ms\n", reading);
    std::printf("text output:            %8.1f ms (%.1f MB)\n", text, static_cast<double>(text_size) / 1e6);
    std::printf("CSV output:             %8.1f ms (%.1f MB)\n", csv, static_cast<double>(csv_size) / 1e6);
    std::printf("HTML page:              %8.1f ms (%.1f MB)\n", page, static_cast<double>(page_size) / 1e6);
    std::printf("numbrio-report, whole:  %8.1f ms (exit status %d)\n", whole, status);
    if (!std::getenv("NUMBRIO_BENCH_KEEP"))
        std::filesystem::remove_all(folder);
    return runs == RUNS && status == 0 ? 0 : 1;
}
