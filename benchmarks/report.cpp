/*
 * Registers work by name, runs it with Google Benchmark and prints tables of the times. `timed`
 * hands back the name, which figures keep as their key, so tables can be built before anything is
 * measured. run_and_report then lets BestTimes gather the times and looks each figure up in it.
 * Work has to be registered before that call.
 */
#include "report.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

namespace {

struct BestTimes : benchmark::BenchmarkReporter {
  bool ReportContext(const Context& context) override {
    PrintBasicContext(&GetErrorStream(), context);
    return true;
  }

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // Skips aggregates such as the mean, which are not measurements of their own.
      if (run.run_type != Run::RT_Iteration) continue;
      // One iteration makes the whole picture, so 262144 ns come to 1 ns a pixel.
      const double time = run.GetAdjustedRealTime() / (picture_size * picture_size);
      double& best = per_pixel.try_emplace(run.run_name.function_name, time).first->second;
      best = std::min(best, time);
    }
  }

  /// 0 if the work was not run.
  double value(const Figure& figure) const {
    if (!per_pixel.contains(figure.dividend)) return 0;
    if (figure.divisor.empty()) return per_pixel.at(figure.dividend);
    return per_pixel.contains(figure.divisor)
               ? per_pixel.at(figure.dividend) / per_pixel.at(figure.divisor)
               : 0;
  }

  std::map<std::string, double> per_pixel;
};

void print(const Table& table, const BestTimes& times) {
  std::printf("\n%s\n\n| %-38s |", table.title.c_str(), "work");
  for (const std::string& heading : table.headings) std::printf(" %12s |", heading.c_str());
  std::printf("\n|%s|", std::string(40, '-').c_str());
  for (size_t k = 0; k < table.headings.size(); ++k) std::printf("-------------:|");
  std::printf("\n");
  for (const Row& row : table.rows) {
    const auto measured = [&](const Figure& figure) { return times.value(figure) > 0; };
    // Drops rows that were filtered out or not supported. A row with some times keeps blank cells,
    // so that its columns stay in line.
    if (std::none_of(row.figures.begin(), row.figures.end(), measured)) continue;
    std::printf("| %-38s |", row.label.c_str());
    for (const Figure& figure : row.figures) {
      if (measured(figure)) std::printf(" %12.2f |", times.value(figure));
      else std::printf(" %12s |", "");
    }
    std::printf("\n");
  }
}

}  // namespace

std::string timed(const std::string& name, const Strip& strip) {
  static std::set<std::string> known;
  if (!known.insert(name).second) return name;
  // The closure is copied because it runs only later, when the caller's may be gone.
  benchmark::RegisterBenchmark(name.c_str(), [strip](benchmark::State& state) {
    while (state.KeepRunning()) {
      for (int row = 0; row < picture_size; row += strip_rows) strip(row);
    }
  });
  return name;
}

void run_and_report(const std::vector<Table>& tables) {
  BestTimes times;
  benchmark::RunSpecifiedBenchmarks(&times);
  for (const Table& table : tables) print(table, times);
}
