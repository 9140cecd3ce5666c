// What is compared with what.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <stdexcept>

#include "host.h"
#include "report.h"

namespace {

using namespace host;

constexpr int picture_pixels = picture_size * picture_size, volume_depth = 4;

alignas(64) uint32_t source_texels[volume_depth * source_size * source_size];
alignas(64) uint8_t target_bytes[4 * picture_pixels];
// The kernels that read and the peers that sample all write to this one strip, so its contents
// last only until the next call.
alignas(64) float strip[4 * strip_pixels], ripple_x[picture_pixels], ripple_y[picture_pixels];
alignas(64) float colours[2][4 * strip_pixels];  // to be written: as pixels, and as planes
image_desc source, target;

void make_input() {
  // The fixed seed gives the same texels and colours in each run of the program.
  std::mt19937 random(1);
  for (uint32_t& texel : source_texels) texel = random();
  // The same colours go into both layouts: k = 5 is channel 1 of pixel 1, so its plane index is
  // strip_pixels + 1. The 24 bits kept fit a float exactly, which makes the values at least 0 and
  // below 1.
  for (int k = 0; k < 4 * strip_pixels; ++k)
    colours[0][k] = colours[1][k % 4 * strip_pixels + k / 4] = float(random() >> 8) * 0x1p-24f;
  for (int k = 0; k < picture_pixels; ++k) {
    const int column = k % picture_size, row = k / picture_size;
    // The wave moves a coordinate by at most 6 texels, so both stay between 14 and 537, well
    // inside the source. The 3D reads derive z from x, which then runs from about 0.65 to 2.70,
    // within the four layers.
    ripple_x[k] = float(20 + column + 6 * std::sin(row * 0.05 + column * 0.02));
    ripple_y[k] = float(20 + row + 6 * std::sin(column * 0.05 + row * 0.02));
  }
  constexpr size_t pitch = size_t{4} * source_size;
  source =
      describe(source_texels, {source_size, source_size, volume_depth}, pitch, pitch * source_size);
  target = describe(target_bytes, {picture_size, picture_size}, size_t{4} * picture_size);
}

struct Work {
  std::string name;
  sampler_value sampler;
  Geometry geometry = {};
  // A pointer to a member, so that one Work can run from either sse_kernels or avx_kernels, as the
  // level requires.
  Kernel* Kernels::*kernel = &Kernels::runs;
  int run_length = picture_size;

  // The label is also the start of the name that a measurement is stored under. Works that differ
  // only in geometry, kernel or run length therefore need different names, or the second would be
  // shown with the first one's time.
  std::string label() const {
    return writes() ? name : name + ", sampler " + std::to_string(sampler);
  }
  bool writes() const { return kernel == &Kernels::write_runs; }
};

// 10.5 is the centre of texel 10 and the steps are whole, so each pixel falls on one texel's
// centre. This is what lets a plain conversion serve as the peer.
const Geometry copy = {{10.5f, 10.5f}, {1, 0}, {0, 1}};
const Geometry shift = {{10.8f, 10.3f}, {1, 0}, {0, 1}};
// Each sample lies on the corner where four texels meet, so a linear read weighs them equally. The
// last one, at 11 + 2 * 511 = 1033, is still inside the source.
const Geometry halve = {{11, 11}, {2, 0}, {0, 2}};
const Geometry enlarge = {{10.3f, 10.3f}, {0.625f, 0}, {0, 0.625f}};
// A turn by about 30 degrees. The corner keeps it inside the source: x goes no lower than 300.3 -
// 0.5 * 511 = 44.8, and y no higher than about 798.
const Geometry rotate = {{300.3f, 100.3f}, {0.866f, 0.5f}, {-0.5f, 0.866f}};

/// The geometry with its corner moved to `x`.
Geometry from_column(float x, Geometry geometry) {
  geometry.corner[0] = x;
  return geometry;
}

// The defaults suit the peers, which use no table and work on whole pixels. A write takes its
// input from `colours` in the job's layout and has `target` as its image; a read goes from
// `source` to `strip`.
Job job_of(const Work& work, Level level = SSE3, bool planes = false) {
  const Tables tables = load_tables(LIBRARY_PATH, level);
  return {tables.pixels,
          tables.transposed,
          planes,
          work.writes() ? colours[planes] : strip,
          work.writes() ? &target : &source,
          work.sampler,
          work.geometry,
          work.run_length,
          ripple_x,
          ripple_y};
}

// avx_kernels is compiled with AVX itself, so the result may be called only where the level is
// supported; callers check that first. The job is captured by value and does not depend on `work`
// afterwards.
Strip ours(const Work& work, Level level, bool planes) {
  Kernel* kernel = (level == AVX10 ? avx_kernels : sse_kernels).*work.kernel;
  return [kernel, job = job_of(work, level, planes)](int first_row) { kernel(job, first_row); };
}

/// A level that the processor lacks is left unmeasured.
std::string time_ours(const Work& work, Level level, bool planes) {
  const std::string name = work.label() + "/" + name_of(level) + (planes ? "/planes" : "/pixels");
  // The name is returned even when nothing is registered under it. The report then finds no time
  // for it and leaves the cell blank.
  return supported(level) ? timed(name, ours(work, level, planes)) : name;
}

/// The colours of the whole picture as blue, green, red, from 0 to 1.
std::vector<float> picture(const Work& work, const Strip& make, bool from_peer, bool planes) {
  std::vector<float> made;
  // No colour is near -1, so a pixel that the first strip fails to write shows up as a difference.
  std::fill(std::begin(strip), std::end(strip), -1.0f);
  std::fill(std::begin(target_bytes), std::end(target_bytes), 0);
  for (int row = 0; row < picture_size; row += strip_rows) {
    make(row);
    for (int k = 0; k < 3 * strip_pixels; ++k) {
      // Our float results have red first, while the peers' pixels and the target's bytes have blue
      // first. For ours, k = 0 gives c = 2, which is blue. The fourth channel is left out of the
      // comparison.
      const int i = k / 3, c = from_peer || work.writes() ? k % 3 : 2 - k % 3;
      if (work.writes())
        made.push_back(float(target_bytes[4 * (row * picture_size + i) + c]) / 255);
      else made.push_back(planes ? strip[c * strip_pixels + i] : strip[4 * i + c]);
    }
  }
  return made;
}

/// The peers round coordinates to as little as 1/32 of a texel, between texels of any contrast.
void check_same_picture(const Work& work, const Strip& peer) {
  const std::vector<float> theirs = picture(work, peer, true, false);
  // Written bytes may differ by 1 but not by 2. For reads, a shift of 1/32 texel between 0 and 1
  // changes a colour by about 0.031, which 0.04 lets through.
  const float tolerance = work.writes() ? 1.5f / 255 : 0.04f;
  const auto close = [&](float a, float b) { return std::fabs(a - b) <= tolerance; };
  for (const Level level : levels) {
    for (const bool planes : {false, true}) {
      if (!supported(level)) continue;
      const std::vector<float> mine = picture(work, ours(work, level, planes), false, planes);
      // Both vectors hold three floats for each pixel of the picture, so comparing over the length
      // of `mine` covers both. A NaN fails the <= and counts as a difference.
      if (!std::equal(mine.begin(), mine.end(), theirs.begin(), close))
        throw std::runtime_error(work.label() + " gives another picture than its peer");
    }
  }
}

// Pixels come before planes, as in the headings of the tables.
Row by_layout(const std::string& label, const std::function<Figure(bool planes)>& figure) {
  return {label, {figure(false), figure(true)}};
}

Row by_level(const Work& work) {
  Row row =
      by_layout(work.label(), [&](bool planes) { return Figure{time_ours(work, AVX10, planes)}; });
  // These four figures must keep the order of the headings in `times`. Asking for the AVX10 time
  // again registers nothing new, as its name is already known. A figure of 3 means that the level
  // takes three times as long as AVX10.
  for (const Level level : {SSE41, SSE3}) {
    for (const bool planes : {false, true})
      row.figures.push_back({time_ours(work, level, planes), time_ours(work, AVX10, planes)});
  }
  return row;
}

/// The ratios to the peers, and our own times at each level.
std::pair<Table, Table> beside_peers() {
  const struct {
    Work work;
    Peer* peer;
    const char* peer_name;
  } contests[] = {
      {{"copy", 18, copy}, convert_to, "convertTo"},
      {{"copy", 1, copy}, convert_to, "convertTo"},
      {{"shift", 18, shift}, pixman_composite, "pixman"},
      {{"shift", 17, shift}, pixman_composite, "pixman"},
      {{"halve", 18, halve}, pixman_composite, "pixman"},
      {{"enlarge", 18, enlarge}, pixman_composite, "pixman"},
      {{"enlarge", 17, enlarge}, pixman_composite, "pixman"},
      {{"rotate", 18, rotate}, warp_affine, "warpAffine"},
      {{"rotate", 17, rotate}, warp_affine, "warpAffine"},
      {{"rotate", 26, rotate}, warp_affine, "warpAffine"},
      {{"ripple", 18, {}, &Kernels::map_by_four}, remap, "remap"},
      {{"run write", 0, {}, &Kernels::write_runs}, convert_to_and_cvt_color, "convertTo, cvtColor"},
  };
  Table ratios = {"The peer's time divided by ours (AVX10)", {"pixels", "planes"}};
  Table times = {
      "Nanoseconds a pixel (AVX10), and the other levels' times divided by that",
      {"pixels", "planes", "SSE41 pixels", "SSE41 planes", "SSE3 pixels", "SSE3 planes"}};
  for (const auto& contest : contests) {
    const Work& work = contest.work;
    const Strip theirs = contest.peer(job_of(work));
    // A mismatch throws here, before any benchmark has run, so no times are printed for work that
    // is not the same.
    check_same_picture(work, theirs);
    // The peer's name leaves out the sampler, so both "shift" contests share one measurement.
    // Contests of the same name must therefore have the same peer and geometry.
    const std::string peer = timed(work.name + "/peer", theirs);
    ratios.rows.push_back(
        by_layout(work.label() + " (" + contest.peer_name + ")", [&](bool planes) {
          return Figure{peer, time_ours(work, AVX10, planes)};
        }));
    times.rows.push_back(by_level(work));
  }
  // A single-texel read gives a whole pixel in either column.
  for (const Work& work : {Work{"ripple by one", 18, {}, &Kernels::map_by_one},
                           Work{"ripple by one", 2, {}, &Kernels::map_by_one},
                           Work{"ripple by eight", 18, {}, &Kernels::map_by_eight},
                           Work{"3D ripple by one", 18, {}, &Kernels::map_3d_by_one},
                           Work{"3D ripple by four", 18, {}, &Kernels::map_3d_by_four}})
    times.rows.push_back(by_level(work));
  return {ratios, times};
}

/// Runs that have a path of their own under samplers 17 and 18.
std::vector<Work> fast_runs(sampler_value sampler) {
  // The backward runs start far enough right to stay inside: 600.8 - 511 = 89.8, and 1050.8 - 2 *
  // 511 = 28.8. Those over the edge start left of texel 0 and cross into the image along the row.
  return {{"copy", sampler, copy},
          {"shift", sampler, shift},
          {"halve", sampler, halve},
          {"enlarge", sampler, enlarge},
          {"backward", sampler, {{600.8f, 10.3f}, {-1, 0}, {0, 1}}},
          {"backward by 2", sampler, {{1050.8f, 10.3f}, {-2, 0}, {0, 1}}},
          {"diagonal", sampler, {{10.8f, 10.3f}, {1, 1}, {1, 0}}},
          {"constant", sampler, {{10.8f, 10.3f}, {0, 0}, {0, 1}}},
          {"shift over the edge", sampler, from_column(-200.2f, shift)},
          {"enlarge over the edge", sampler, from_column(-150.2f, enlarge)},
          {"diagonal over the edge", sampler, {{-200.2f, 10.3f}, {1, 1}, {0, 1}}},
          {"shift in 16s", sampler, shift, &Kernels::runs, 16},
          {"shift in 4s", sampler, shift, &Kernels::runs, 4},
          {"enlarge in 16s", sampler, enlarge, &Kernels::runs, 16},
          {"enlarge in 4s", sampler, enlarge, &Kernels::runs, 4}};
}

// The divisor is `work`, so a figure above 1 means that `other` is the slower one.
Row versus(const Work& other, const Work& work) {
  return by_layout(work.label(), [&](bool planes) {
    return Figure{time_ours(other, AVX10, planes), time_ours(work, AVX10, planes)};
  });
}

Table beside_four_wide() {
  std::vector<Work> works;
  works.reserve(float_samplers.size());
  for (const sampler_value sampler : float_samplers) works.push_back({"rotate", sampler, rotate});
  for (const sampler_value sampler : {2, 17, 18, 26}) {
    works.insert(works.end(), {{"copy", sampler, copy},
                               {"halve", sampler, halve},
                               {"rotate over the edge", sampler, from_column(-100.2f, rotate)},
                               {"rotate in 16s", sampler, rotate, &Kernels::runs, 16},
                               {"rotate in 4s", sampler, rotate, &Kernels::runs, 4}});
  }
  Table table = {"The time of four-wide reads divided by that of the run read (AVX10)",
                 {"pixels", "planes"}};
  // The four-wide kernel does not look at run_length, so the default will do even for the works in
  // 16s and 4s.
  for (const Work& work : works)
    table.rows.push_back(versus(
        {work.name + " by four", work.sampler, work.geometry, &Kernels::runs_by_four}, work));
  return table;
}

Table beside_general_path() {
  Table table = {"The time of the general path divided by that of the run's own (AVX10)",
                 {"pixels", "planes"}};
  for (const sampler_value sampler : {18, 17}) {
    for (const Work& work : fast_runs(sampler)) {
      // A y step that is not quite whole sends the same run down the general path.
      Work general = work;
      // Without a name of its own, this work would be taken for the one already registered.
      general.name += " in general";
      const float y_step = work.geometry.along[1];
      // The change is too small to matter to the picture: 1e-20 vanishes when added to 10.3, and a
      // step of 1 becomes 0.99999994, which drifts by about 0.00003 texel over a row.
      general.geometry.along[1] = y_step == 0 ? 1e-20f : std::nextafter(y_step, 0.0f);
      table.rows.push_back(versus(general, work));
    }
  }
  return table;
}

}  // namespace

int main(int argc, char** argv) try {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  make_input();
  // The tables hold only names at this point. Building them registers the work, and the times
  // exist once run_and_report has run it. The input must be ready before, since the pictures are
  // compared here.
  const auto [ratios, times] = beside_peers();
  run_and_report({times, beside_general_path(), beside_four_wide(), ratios});
} catch (const std::exception& error) {
  std::fprintf(stderr, "benchmark: %s\n", error.what());
  return 1;
}
