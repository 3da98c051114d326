// ResizeImage: a separable triangle filter, colour weighted by alpha. Each
// source row is filtered across once and kept in a small ring while the
// output rows that need it are summed, so memory stays a few rows wide.
#include "rgba_image.h"

#include <math.h>

#include <algorithm>

namespace {

// The taps of every output sample along one axis.
struct AxisFilter {
    std::vector<size_t> begin;    // output i's taps are [begin[i], begin[i + 1])
    std::vector<UINT>   source;   // a tap's source index, clamped to the edge
    std::vector<float>  weight;   // an output's weights sum to one
};

// One source pixel wide when enlarging; when shrinking, one output pixel wide
// in source pixels, so every source pixel counts. The nearest source pixel
// always has a weight of at least one half, so no output goes without taps.
AxisFilter TriangleFilter(UINT from, UINT to)
{
    AxisFilter filter;
    const double scale = (double)from / to;
    const double radius = scale > 1.0 ? scale : 1.0;
    filter.begin.reserve(to + 1);
    filter.begin.push_back(0);
    for (UINT i = 0; i < to; ++i) {
        const double centre = (i + 0.5) * scale;
        const size_t first = filter.weight.size();
        float total = 0.0f;
        for (long long j = (long long)floor(centre - radius); j <= (long long)ceil(centre + radius); ++j) {
            const float w = (float)(1.0 - fabs(j + 0.5 - centre) / radius);
            if (w <= 0.0f) continue;
            filter.source.push_back((UINT)std::min<long long>(std::max<long long>(j, 0), from - 1));
            filter.weight.push_back(w);
            total += w;
        }
        for (size_t t = first; t < filter.weight.size(); ++t) filter.weight[t] /= total;
        filter.begin.push_back(filter.weight.size());
    }
    return filter;
}

// Source row y filtered across: red, green and blue times alpha, then alpha.
void FilterRow(const RgbaImage& image, UINT y, const AxisFilter& columns, float* out)
{
    const unsigned char* row = &image.pixels[(size_t)y * image.width * 4];
    for (size_t x = 0; x + 1 < columns.begin.size(); ++x, out += 4) {
        float sum[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        for (size_t t = columns.begin[x]; t < columns.begin[x + 1]; ++t) {
            const unsigned char* p = row + (size_t)columns.source[t] * 4;
            const float alpha = p[3] * columns.weight[t];
            for (int c = 0; c < 3; ++c) sum[c] += p[c] * alpha;
            sum[3] += alpha;
        }
        std::copy(sum, sum + 4, out);
    }
}

unsigned char ToByte(float value) { return (unsigned char)std::min(255.0f, value + 0.5f); }

} // namespace

RgbaImage ResizeImage(const RgbaImage& image, UINT width, UINT height)
{
    if (image.width == width && image.height == height) return image;
    if (image.width == 0 || image.height == 0) return PlaceImage(image, width, height);
    const AxisFilter columns = TriangleFilter(image.width, width);
    const AxisFilter rows = TriangleFilter(image.height, height);
    // The source rows of one output row are consecutive and no more than the
    // widest tap count, so row r can live in slot r % span.
    size_t span = 1;
    for (UINT y = 0; y < height; ++y) span = std::max(span, rows.begin[y + 1] - rows.begin[y]);
    const size_t rowFloats = (size_t)width * 4;
    std::vector<float> ring(span * rowFloats), sum(rowFloats);
    std::vector<UINT> held(span, 0xFFFFFFFF);   // the source row in each slot

    RgbaImage out;
    out.width = width;
    out.height = height;
    out.pixels.resize((size_t)width * height * 4);
    for (UINT y = 0; y < height; ++y) {
        std::fill(sum.begin(), sum.end(), 0.0f);
        for (size_t t = rows.begin[y]; t < rows.begin[y + 1]; ++t) {
            const UINT source = rows.source[t];
            float* filtered = &ring[source % span * rowFloats];
            if (held[source % span] != source) {
                FilterRow(image, source, columns, filtered);
                held[source % span] = source;
            }
            for (size_t k = 0; k < rowFloats; ++k) sum[k] += rows.weight[t] * filtered[k];
        }
        unsigned char* pixel = &out.pixels[(size_t)y * rowFloats];
        for (size_t k = 0; k < rowFloats; k += 4, pixel += 4) {
            const float alpha = sum[k + 3];
            for (int c = 0; c < 3; ++c) pixel[c] = alpha > 0.0f ? ToByte(sum[k + c] / alpha) : 0;
            pixel[3] = ToByte(alpha);
        }
    }
    return out;
}
