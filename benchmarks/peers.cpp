/*
 * Does a job's sampling or storing with OpenCV or pixman, to be checked and timed beside the
 * kernels. Each peer prepares what does not depend on the row, such as the wrapped image, and
 * returns a closure that handles one strip. The peers that read produce bytes or take them from
 * the source, and to_floats scales these into the job's strip. Image and strip memory is wrapped
 * and not copied, so it must outlive the closure.
 */
#include "peers.h"

#include <pixman.h>

#include <memory>
#include <opencv2/imgproc.hpp>

namespace {

const cv::Size strip_size(picture_size, strip_rows);

cv::Mat image_of(const Job& job) {
  // Makes OpenCV work in the calling thread alone, like the kernels it is compared with.
  cv::setNumThreads(0);
  const image_desc& image = *job.image;
  return {image.last_index[1] + 1, image.last_index[0] + 1, CV_8UC4, image.texel_data,
          image.row_pitch};
}

void to_floats(const cv::Mat& bytes, const Job& job) {
  // Size and type already match, so convertTo writes straight into the strip and allocates
  // nothing.
  cv::Mat floats(strip_size, CV_32FC4, job.strip);
  bytes.convertTo(floats, CV_32F, 1.0 / 255);
}

std::shared_ptr<pixman_image_t> wrap(const cv::Mat& mat) {
  return {
      pixman_image_create_bits(PIXMAN_a8r8g8b8, mat.cols, mat.rows,
                               reinterpret_cast<uint32_t*>(mat.data), static_cast<int>(mat.step)),
      pixman_image_unref};
}

}  // namespace

Strip convert_to(const Job& job) {
  return [job, source = image_of(job)](int first_row) {
    // Truncation turns the corner 10.5 into texel 10. Steps are ignored, so this fits only
    // geometries that copy texel for texel.
    const cv::Point corner(int(job.geometry.corner[0]), int(job.geometry.corner[1]) + first_row);
    to_floats(source(cv::Rect(corner, strip_size)), job);
  };
}

// pixman transforms the centres of the output's pixels.
Strip pixman_composite(const Job& job) {
  const auto [corner, along, down] = job.geometry;
  // Takes back the half pixel that pixman adds: for a corner of 11 and steps of 2 the shift is 10,
  // and the first centre maps to 2 * 0.5 + 10 = 11.
  const f32x4 shift = corner - (along + down) / 2;
  const pixman_f_transform matrix = {
      {{along[0], down[0], shift[0]}, {along[1], down[1], shift[1]}, {0, 0, 1}}};
  pixman_transform transform;
  pixman_transform_from_pixman_f_transform(&transform, &matrix);

  const cv::Mat bytes(strip_size, CV_8UC4);
  const auto source = wrap(image_of(job)), target = wrap(bytes);
  pixman_image_set_transform(source.get(), &transform);
  pixman_image_set_filter(source.get(), PIXMAN_FILTER_BILINEAR, nullptr, 0);
  pixman_image_set_repeat(source.get(), PIXMAN_REPEAT_PAD);
  return [=](int first_row) {
    pixman_image_composite32(PIXMAN_OP_SRC, source.get(), nullptr, target.get(), 0, first_row, 0, 0,
                             0, 0, picture_size, strip_rows);
    to_floats(bytes, job);
  };
}

// OpenCV has texel centres on whole numbers.
Strip warp_affine(const Job& job) {
  return [job, source = image_of(job), bytes = cv::Mat()](int first_row) mutable {
    const auto [corner, along, down] = job.geometry;
    const f32x4 shift = corner + down * float(first_row) - 0.5f;
    const cv::Matx23d matrix(along[0], down[0], shift[0], along[1], down[1], shift[1]);
    // The matrix leads from output to source. Without WARP_INVERSE_MAP, OpenCV would invert it
    // first.
    cv::warpAffine(source, bytes, matrix, strip_size, cv::INTER_LINEAR | cv::WARP_INVERSE_MAP,
                   cv::BORDER_REPLICATE);
    to_floats(bytes, job);
  };
}

Strip remap(const Job& job) {
  const auto shifted = [](const float* map) -> cv::Mat {
    // The subtraction yields a new matrix, so the job's map stays unchanged, and it is done once,
    // outside the timed calls.
    return cv::Mat(picture_size, picture_size, CV_32F, const_cast<float*>(map)) - 0.5;
  };
  return [job, source = image_of(job), x = shifted(job.map_x), y = shifted(job.map_y),
          bytes = cv::Mat()](int first_row) mutable {
    const cv::Range rows(first_row, first_row + strip_rows);
    cv::remap(source, bytes, x.rowRange(rows), y.rowRange(rows), cv::INTER_LINEAR,
              cv::BORDER_REPLICATE);
    to_floats(bytes, job);
  };
}

Strip convert_to_and_cvt_color(const Job& job) {
  return [job, target = image_of(job), bytes = cv::Mat()](int first_row) mutable {
    cv::Mat(strip_size, CV_32FC4, job.strip).convertTo(bytes, CV_8U, 255);
    // A view into the target that already has the right size and type, so cvtColor stores into the
    // image itself.
    cv::Mat rows = target.rowRange(first_row, first_row + strip_rows);
    cv::cvtColor(bytes, rows, cv::COLOR_RGBA2BGRA);
  };
}
