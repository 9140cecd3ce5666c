/*
 * Works out the colours of four reads made at once, which may differ in the last bits from four
 * single reads. The lanes are sorted into one path by where their taps fall, and that path decides
 * whether columns are blended before or after scaling. Skipping an axis is likewise decided for
 * the whole group. The linear 3D read has no paths and skips no axis.
 */
#include <algorithm>

#include "reference/reference.h"

namespace reference {
namespace {

using FourTaps = std::array<Taps, 4>;

FourTaps four_taps(const View& view, int axis, const Floats& c) {
  FourTaps taps;
  for (int k = 0; k < 4; ++k) taps[k] = linear_taps(view, axis, c[k]);
  return taps;
}

// Upper taps are compared too, so a group in which just some lanes are collapsed or wrapped fails.
bool spaced_by(const FourTaps& taps, int stride) {
  for (int k = 0; k < 4; ++k) {
    if (taps[k].lower != taps[0].lower + stride * k) return false;
    if (taps[k].upper != taps[0].upper + stride * k) return false;
  }
  return true;
}

}  // namespace

Path path_of(const View& view, const Floats& x, const Floats& y) {
  if (!view.is_linear()) return Path::nearest;
  const FourTaps columns = four_taps(view, 0, x), rows = four_taps(view, 1, y);
  for (int k = 0; k < 4; ++k) {
    if (columns[k].any_outside() || rows[k].any_outside()) return Path::border_gather;
  }
  if (!spaced_by(rows, 0)) return Path::plain_gather;
  if (spaced_by(columns, 1)) return Path::consecutive_columns;
  // Lower taps 3, 5, 7, 9 with upper taps 4, 6, 8, 10 qualify; collapsed lanes do not.
  if (spaced_by(columns, 2) && columns[0].upper == columns[0].lower + 1) return Path::pair_stride;
  return Path::plain_gather;
}

Colours read4_2d(const View& view, const Floats& x, const Floats& y) {
  const Path path = path_of(view, x, y);
  Colours colours(4);
  if (path == Path::nearest) {
    for (int k = 0; k < 4; ++k) colours[k] = read(view, Shape::d2, {x[k], y[k]});
    return colours;
  }
  const FourTaps columns = four_taps(view, 0, x), rows = four_taps(view, 1, y);
  const auto collapsed = [](const Taps& taps) { return taps.collapsed(); };
  // All four must be collapsed. Under a border and at levels other than SSE3, an infinite x has
  // collapsed taps with a NaN weight: it reads 0 if skipped, but NaN if blended because a
  // neighbour is not collapsed.
  const bool column_skip = std::all_of(columns.begin(), columns.end(), collapsed);
  const bool row_skip = std::all_of(rows.begin(), rows.end(), collapsed);
  for (int k = 0; k < 4; ++k) {
    const auto row_value = [&](int row) {
      if (column_skip) return scaled(bytes(view.image, columns[k].lower, row));
      return (path == Path::pair_stride ? byte_blend : unit_blend)(view.image, columns[k], row, 0);
    };
    const Floats top = row_value(rows[k].lower);
    colours[k] = row_skip ? top : lerp(top, row_value(rows[k].upper), rows[k].weight);
  }
  return colours;
}

Colours read4_3d(const View& view, const Floats& x, const Floats& y, const Floats& z) {
  Colours colours(4);
  for (int k = 0; k < 4; ++k) {
    if (!view.is_linear()) {
      colours[k] = read(view, Shape::d3, {x[k], y[k], z[k]});
      continue;
    }
    const Taps column = linear_taps(view, 0, x[k]), row = linear_taps(view, 1, y[k]);
    const Taps slice = linear_taps(view, 2, z[k]);
    colours[k] = lerp(bilinear(view.image, column, row, slice.lower),
                      bilinear(view.image, column, row, slice.upper), slice.weight);
  }
  return colours;
}

}  // namespace reference
