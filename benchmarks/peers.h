// The same work done by OpenCV and pixman. Their pixels are blue, green, red, unused.
#pragma once

#include <functional>

#include "work.h"

/// Makes or stores the strip that begins at a row.
using Strip = std::function<void(int first_row)>;

/// Each does what `job` describes, with the job's image, strip buffer, and geometry or map.
using Peer = Strip(const Job& job);

Peer convert_to, pixman_composite, warp_affine, remap, convert_to_and_cvt_color;
