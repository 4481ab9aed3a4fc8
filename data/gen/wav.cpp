/*
 * Reads 16-bit PCM WAV files into mono float waves and converts waves between sample rates with a
 * windowed-sinc filter. read_wav() walks the RIFF chunks up to the data chunk, which has to come
 * after the format chunk, and returns false for input it cannot use, leaving `out` untouched.
 */
#include "data/gen/wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace datagen {
namespace {

uint32_t le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

constexpr int SINC_HALF_TAPS = 24;

}  // namespace

bool read_wav(const std::string& path, Wave& out) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  const std::vector<uint8_t> d((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  if (d.size() < 12 || std::string(d.begin(), d.begin() + 4) != "RIFF" ||
      std::string(d.begin() + 8, d.begin() + 12) != "WAVE")
    return false;
  int channels = 0, bits = 0;
  uint32_t rate = 0;
  for (size_t pos = 12; pos + 8 <= d.size();) {
    const std::string id(d.begin() + pos, d.begin() + pos + 4);
    // Streamed writers leave the data chunk's size open (0 or all ones): take what is there.
    size_t size = le32(&d[pos + 4]);
    if (id == "data" && (size == 0 || size == 0xFFFFFFFFu || pos + 8 + size > d.size()))
      size = d.size() - pos - 8;
    if (pos + 8 + size > d.size()) return false;
    const uint8_t* body = &d[pos + 8];
    if (id == "fmt " && size >= 16) {
      if (le16(body) != 1) return false;  // PCM only
      channels = le16(body + 2);
      rate = le32(body + 4);
      bits = le16(body + 14);
    } else if (id == "data") {
      // bits, channels and rate are still 0 if no format chunk has been read, so this also rejects
      // data that comes first.
      if (bits != 16 || channels < 1 || rate == 0) return false;
      out.rate = rate;
      out.s.clear();
      // Each step takes one frame and averages its channels; an incomplete frame at the end is
      // dropped.
      for (size_t i = 0; i + 2 * channels <= size; i += 2 * channels) {
        double sum = 0;
        for (int c = 0; c < channels; ++c)
          sum += static_cast<int16_t>(le16(body + i + 2 * c)) / 32768.0;
        out.s.push_back(static_cast<float>(sum / channels));
      }
      return true;
    }
    // Chunks are padded to an even length: a size of 5 moves on by 14 bytes, 8 of header, 5 of
    // body and 1 of padding.
    pos += 8 + size + (size & 1);
  }
  return false;
}

Wave resample(const Wave& in, double rate) {
  Wave out;
  out.rate = rate;
  const double ratio = in.rate / rate;
  // Just under half the lower of the two rates, so that frequencies the output cannot hold are
  // filtered out rather than folded back. From 16000 to 8000 Hz it is 0.225, or 3600 Hz.
  const double cutoff = 0.45 * std::min(1.0, rate / in.rate);  // in cycles per input sample
  const size_t n = static_cast<size_t>(in.s.size() / ratio);
  out.s.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const double centre = i * ratio;
    // When the rate goes down, the filter widens in proportion: halving it reaches 48 input
    // samples to each side instead of 24.
    const long first = static_cast<long>(std::floor(centre)) - SINC_HALF_TAPS / std::min(1.0, rate / in.rate);
    const long last = static_cast<long>(std::ceil(centre)) + SINC_HALF_TAPS / std::min(1.0, rate / in.rate);
    double sum = 0, weight = 0;
    for (long k = std::max(0L, first); k <= std::min<long>(last, in.s.size() - 1); ++k) {
      const double x = k - centre;
      const double span = (last - first) / 2.0;
      const double window = 0.5 + 0.5 * std::cos(M_PI * std::clamp(x / span, -1.0, 1.0));
      const double arg = 2 * cutoff * x;
      // At the centre the quotient would be 0 / 0, so its limit, 1, is used.
      const double sinc = std::fabs(arg) < 1e-9 ? 1.0 : std::sin(M_PI * arg) / (M_PI * arg);
      sum += in.s[k] * sinc * window;
      weight += sinc * window;
    }
    // Dividing by the summed weights keeps a constant level constant, even near the ends, where
    // part of the filter falls outside the input.
    out.s[i] = static_cast<float>(weight != 0 ? sum / weight : 0.0);
  }
  return out;
}

}  // namespace datagen
