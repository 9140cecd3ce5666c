// A run is made group by group: each phase appends groups while its test holds.
#include <algorithm>
#include <cmath>

#include "reference/reference.h"

namespace reference {
namespace {

// The number of colours made so far is the record of progress, and `group` and the walks' taps
// follow from it. Pixels are indexed in two ways: `index_` is added to group by group and may
// drift, while `fresh_index` is worked out again from `start`. Swapping one for the other changes
// results once indices round.
class Maker {
 public:
  Maker(const View& view, Kind kind, const Run& run)
      : view_(view), kind_(kind), run_(run), index_(fresh_index()) {}

  Colours make() {
    if (view_.sampler == 1 && is_row_copy()) row_copy();
    else if (view_.sampler == 17 || view_.sampler == 18) fast_path();
    while (more()) four_wide(index_);
    return out_;
  }

 private:
  bool border() const { return view_.mode() == clamp; }
  int group() const { return static_cast<int>(out_.size() / 4); }
  int groups_left() const { return (run_.count + 3) / 4 - group(); }
  bool more() const { return groups_left() > 0; }
  float extent(int axis) const { return static_cast<float>(view_.size(axis)); }

  // Wraps like an int32: pixel 1 after a start of 2147483647 has index -2147483648.
  float index_of(int pixel) const {
    return static_cast<float>(static_cast<int32_t>(int64_t{run_.start} + pixel));
  }
  Floats fresh_index() const {
    const int first = 4 * group();
    return {index_of(first), index_of(first + 1), index_of(first + 2), index_of(first + 3)};
  }
  float at(int axis, float index) const { return run_.origin[axis] + run_.step[axis] * index; }
  float lane(int axis, int k) const { return at(axis, index_[k]); }
  Taps taps(int axis, int k) const { return linear_taps(view_, axis, lane(axis, k)); }
  static bool every(const std::function<bool(int)>& test) {
    return test(0) && test(1) && test(2) && test(3);
  }

  void append(const std::function<Floats(int)>& colour) {
    const Floats four[] = {colour(0), colour(1), colour(2), colour(3)};
    out_.insert(out_.end(), four, four + 4);
    // Filled groups advance the indices too. Rounding at the start persists: from -16777219 the
    // lanes are -16777220, -16777218, -16777216 and -16777216, and adding 4 keeps that spacing.
    for (float& index : index_) index += 4;
  }
  void fill(const Floats& colour) {
    append([&](int) { return colour; });
  }
  void fill_rest(const Floats& colour) {
    while (more()) fill(colour);
  }
  void four_wide(const Floats& i) {
    const Colours four = read4_2d(view_, {at(0, i[0]), at(0, i[1]), at(0, i[2]), at(0, i[3])},
                                  {at(1, i[0]), at(1, i[1]), at(1, i[2]), at(1, i[3])});
    append([&](int k) { return four[k]; });
  }
  void per_pixel() {
    append([&](int k) { return bilinear(view_.image, taps(0, k), taps(1, k)); });
  }

  /// Whether no index of the run's groups has to be rounded to a float. Beyond, indices that are
  /// added up drift from those asked for.
  bool indices_exact() const {
    const int64_t last = int64_t{run_.start} + 4 * int64_t{groups_left()} - 1;
    return run_.start >= -(1 << 24) && last <= 1 << 24;
  }

  bool is_row_copy() const {
    const float fraction = run_.origin[0] - std::floor(run_.origin[0]);
    return run_.step[0] == 1 && run_.step[1] == 0 && indices_exact() && view_.size(0) <= 1 << 23 &&
           fraction < 1 - static_cast<float>(run_.count - 1) * 0x1p-23f;
  }

  void row_copy() {
    const int row = nearest_index(view_, 1, run_.origin[1]);
    while (more() && lane(0, 0) < 0) four_wide(index_);
    // Columns are counted in integers from the first lane's. From an origin of 0.99999, x at index
    // 256 rounds to 257, yet the column copied stays 256.
    for (int c = to_int(lane(0, 0)); more() && lane(0, 3) < extent(0) && c + 3 < view_.size(0);
         c += 4)
      append([&](int k) { return scaled(bytes(view_.image, c + k, row)); });
  }

  // With 4 columns, x = 4.5 has its tap at column 4, outside, while 4.25 still blends in column 3.
  // The end pixels bound the others only while indices are exact.
  bool wholly_outside(int axis) const {
    const float first = at(axis, index_of(0)), last = at(axis, index_of(run_.count - 1));
    return (first > last ? first : last) <= -0.5f ||
           extent(axis) <= (first < last ? first : last) - 0.5f;
  }

  // Whether each pixel's taps are the origin's moved by whole steps, with one weight for the run.
  // An origin of 8.25 and a step of 2 give weight 0.75 throughout; a step of 0.5 fails.
  bool exact(int axis) const {
    const float step = run_.step[axis], t = run_.origin[axis] - 0.5f;
    return static_cast<float>(to_int(step)) == step && std::fabs(run_.origin[axis]) < 0x1p23f &&
           t - std::floor(t) < 1 - std::fabs(index_of(run_.count - 1) * 0x1p-23f);
  }

  void fast_path() {
    if (border() && indices_exact() && (wholly_outside(0) || wholly_outside(1)))
      return fill_rest({});
    // Without a border, values from 2^30 up become 2^30, and so does NaN, because it fails the
    // comparison.
    for (float& origin : run_.origin) origin = border() || origin < 0x1p30f ? origin : 0x1p30f;
    origin_ = {tap_split(run_.origin[0], view_.level), tap_split(run_.origin[1], view_.level)};
    const bool flat = run_.step[1] == 0;
    // `flat_row_path` tests x alone, so both rows must be known to be inside first.
    const bool rows_inside = origin_[1].lower >= 0 && origin_[1].upper < view_.size(1);
    if (!exact(1)) general_path();
    else if (!exact(0)) flat&& rows_inside ? flat_row_path() : general_path();
    else if (!flat) diagonal_walk();
    else if (run_.step[0] != 0) row_walk();
    else fill_rest(read(view_, Shape::d2, {run_.origin[0], run_.origin[1]}));
  }

  // A run is a straight line, so once it has been inside and a group is wholly outside, the rest
  // is too. Without a border no tap is negative, and the third loop runs to the end.
  void general_path() {
    const auto outside = [&](int k) {
      return taps(0, k).both_outside() || taps(1, k).both_outside();
    };
    const auto inside = [&](int k) {
      return !taps(0, k).any_outside() && !taps(1, k).any_outside();
    };
    while (more() && every(outside)) fill({});
    while (more() && !every(inside)) per_pixel();
    while (more() && !every(outside)) per_pixel();
    fill_rest({});
  }

  // Groups at the edges use the four-wide read, those inside `per_pixel`, which skips no axis.
  // Without a border, `left` and `right` stay false and nothing is filled.
  void flat_row_path() {
    const auto left = [&](int k) { return border() && lane(0, k) <= -0.5f; };
    const auto right = [&](int k) { return border() && extent(0) <= lane(0, k) - 0.5f; };
    const auto inside = [&](int k) {
      return lane(0, k) >= 0.5f && lane(0, k) - 0.5f <= extent(0) - 1;
    };
    while (more() && (run_.step[0] >= 0 ? every(left) : every(right))) fill({});
    while (more() && !every(inside)) four_wide(index_);
    while (more() && every(inside)) per_pixel();
    while (more() && !every([&](int k) { return left(k) || right(k); })) four_wide(index_);
    fill_rest({});
  }

  // The walks. `first` and `last` are the lower taps of the current group's first and last pixel.

  int64_t step(int axis) const { return to_int(run_.step[axis]); }
  int span(int axis) const { return origin_[axis].collapsed() ? 0 : 1; }
  // Needs 64 bits: a step of 1431655808 puts the fourth pixel 4294967424 texels on, which would
  // wrap to 128 in an int32.
  int64_t first(int axis) const {
    return origin_[axis].lower + step(axis) * (int64_t{run_.start} + 4 * int64_t{group()});
  }
  int64_t last(int axis) const { return first(axis) + 3 * step(axis); }
  // With 8 columns, a step of 1, a blended x and lower taps from -6, the group at -6 is before,
  // the one at -2 is entering, the one at 2 fits, the one at 6 neither fits nor is past, and the
  // one at 10 is past. A negative step swaps the edges.
  bool before(int a) const {
    return step(a) >= 0 ? last(a) + span(a) < 0 : last(a) >= view_.size(a);
  }
  bool entering(int a) const {
    return step(a) >= 0 ? first(a) < 0 : first(a) + span(a) >= view_.size(a);
  }
  bool fits(int a) const { return step(a) >= 0 ? last(a) + span(a) < view_.size(a) : last(a) >= 0; }
  bool past(int a) const {
    return step(a) >= 0 ? first(a) >= view_.size(a) : first(a) + span(a) < 0;
  }

  Taps walked_taps(int axis, int k) const {
    const auto address = [&](int64_t tap) {
      const auto inside = static_cast<int>(std::clamp<int64_t>(tap, 0, view_.size(axis) - 1));
      return border() && inside != tap ? -1 : inside;
    };
    const int64_t lower = first(axis) + k * step(axis);
    return {address(lower), address(lower + span(axis)), origin_[axis].weight};
  }

  void walk_group() {
    // Flat steps of one texel blend scaled values; others scale the blended bytes, which rounds
    // differently.
    const auto blend = step(1) == 0 && std::abs(step(0)) == 1 ? unit_blend : byte_blend;
    append([&](int k) {
      const Taps x = walked_taps(0, k), y = walked_taps(1, k);
      return lerp(blend(view_.image, x, y.lower, 0), blend(view_.image, x, y.upper, 0), y.weight);
    });
  }

  Floats outside_colour() const {
    if (border()) return {};
    return read(view_, Shape::d2, {at(0, fresh_index()[0]), run_.origin[1]});
  }

  /// With a step of 1 or -1 and a blended x, each kind of table has bounds of its own.
  void unit_step_interior() {
    const bool planes = kind_ == Kind::transposed && walked_taps(1, 0).upper >= 0;
    const auto two_groups = [&] { walk_group(), walk_group(); };
    // Planes allow a start one column later. With 8 columns and `first` at 4, the last pixel's
    // upper tap is column 8, which `walked_taps` moves to the edge or marks as outside.
    if (step(0) == 1) {
      while (more() && first(0) + (planes ? 3 : 4) < view_.size(0)) walk_group();
    } else if (planes) {
      while (groups_left() >= 3 && first(0) >= 10) two_groups();
      // At least one group is left, as the loop takes two only while three remain. Two groups
      // reach down to first - 7, hence the 7.
      groups_left() >= 2 && first(0) >= 7 ? two_groups() : walk_group();
    } else {
      while (groups_left() >= 2 && first(0) >= 7) two_groups();
      if (more() && first(0) >= (border() ? 3 : 4)) walk_group();
    }
  }

  void row_walk() {
    for (const Floats colour = outside_colour(); more() && before(0);) fill(colour);
    // One group is enough: if its last pixel touches the image, the next group begins at least one
    // step further in.
    if (more() && entering(0)) four_wide(fresh_index());
    if (more() && fits(0) && std::abs(step(0)) == 1 && span(0) == 1) unit_step_interior();
    else
      while (more() && fits(0)) walk_group();
    if (more() && !past(0)) four_wide(fresh_index());
    fill_rest(outside_colour());
  }

  void diagonal_walk() {
    while (border() && more() && (before(0) || before(1))) fill({});
    while (more() && (entering(0) || entering(1))) four_wide(fresh_index());
    while (more() && fits(0) && fits(1)) walk_group();
    // Being past one side does not end the reading, as whole taps and a pixel's own y can
    // disagree. With 4 rows, an origin of -15.500001 and a step of 1, index 20 counts as row 4,
    // but y = 4.499999 still blends in row 3.
    while (more() && !(border() && past(0) && past(1))) {
      four_wide(fresh_index());
      if (border() && step(0) < 0) break;
    }
    fill_rest({});
  }

  View view_;
  Kind kind_;
  Run run_;
  Colours out_;
  Floats index_;
  std::array<Taps, 2> origin_ = {};
};

}  // namespace

Colours read_run(const View& view, Kind kind, Run run) { return Maker(view, kind, run).make(); }

}  // namespace reference
