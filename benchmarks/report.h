// Times named pieces of work with Google Benchmark, and prints tables of their ratios.
#pragma once

#include <string>
#include <vector>

#include "peers.h"

/// The time of one piece of work divided by that of another; or, without a divisor, the first one's
/// nanoseconds for each pixel.
struct Figure {
  std::string dividend, divisor = {};
};

struct Row {
  std::string label;
  std::vector<Figure> figures;
};

struct Table {
  std::string title;
  std::vector<std::string> headings;
  std::vector<Row> rows = {};
};

/// Registers a whole picture of `strip` under `name`, unless the name is known. Returns the name.
std::string timed(const std::string& name, const Strip& strip);

/// Runs what is registered, and prints the rows that were measured. The machine may be noisy, so a
/// piece of work counts with the best of its repetitions.
void run_and_report(const std::vector<Table>& tables);
