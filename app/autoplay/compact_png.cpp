/*
 * Encodes an image as an RGB PNG, leaving out alpha, and writes it to a file. Each row goes
 * through the PNG filter that looks cheapest for it, zlib packs all the rows together, and the
 * result is wrapped in the signature and three chunks. An empty vector reports failure, for an
 * empty image and a zlib error alike.
 */
#include "app/autoplay/compact_png.h"

#include <array>
#include <cstdlib>
#include <fstream>

#include <zlib.h>

namespace wb {
namespace {

constexpr int kChannels = 3;

// Most significant byte first, as PNG requires: 640 becomes 0, 0, 2, 128.
void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void PutChunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::vector<std::uint8_t>& data) {
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    // Taken after the length, because the checksum covers the type and the data but not the
    // length. The type's closing zero is not written.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    PutBigEndian(out, static_cast<std::uint32_t>(crc));
}

// Picks the neighbour nearest to a + b - c, with ties going to a, then b, as a decoder does. For a
// = 10, b = 20, c = 15 the estimate is 15, and c wins with distance 0.
std::uint8_t Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(a);
    return static_cast<std::uint8_t>(pb <= pc ? b : c);
}

// One row filtered with each of the five filters; `previous` is the row above (zeros for the top row).
void FilterRow(const std::vector<std::uint8_t>& row, const std::vector<std::uint8_t>& previous,
               std::vector<std::uint8_t>& out) {
    const std::size_t n = row.size();
    std::array<std::vector<std::uint8_t>, 5> filtered;
    for (auto& f : filtered) f.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        // The left neighbour is the same channel one pixel back, so three bytes; the first pixel
        // has none and uses 0.
        const int a = i >= kChannels ? row[i - kChannels] : 0;
        const int b = previous[i];
        const int c = i >= kChannels ? previous[i - kChannels] : 0;
        const int x = row[i];
        // The index is the PNG filter number. The casts keep differences modulo 256, so 5 - 10 is
        // stored as 251 and a decoder's addition wraps back to 5.
        filtered[0][i] = static_cast<std::uint8_t>(x);
        filtered[1][i] = static_cast<std::uint8_t>(x - a);
        filtered[2][i] = static_cast<std::uint8_t>(x - b);
        filtered[3][i] = static_cast<std::uint8_t>(x - (a + b) / 2);
        filtered[4][i] = static_cast<std::uint8_t>(x - Paeth(a, b, c));
    }
    // The usual choice: the smallest sum of the bytes taken as signed.
    std::size_t best = 0;
    long bestSum = -1;
    for (std::size_t f = 0; f < filtered.size(); ++f) {
        long sum = 0;
        // 251 stands for -5 and adds 5. On equal sums the lower filter number stays.
        for (const std::uint8_t v : filtered[f]) sum += v < 128 ? v : 256 - v;
        if (bestSum < 0 || sum < bestSum) {
            bestSum = sum;
            best = f;
        }
    }
    // A decoder reads the filter number from this leading byte, which is the extra one per row in
    // the reserve below.
    out.push_back(static_cast<std::uint8_t>(best));
    out.insert(out.end(), filtered[best].begin(), filtered[best].end());
}

}  // namespace

std::vector<std::uint8_t> EncodeCompactPng(const RgbaImage& image) {
    if (image.empty()) return {};
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * kChannels;
    std::vector<std::uint8_t> raw;
    raw.reserve((rowBytes + 1) * image.height);
    std::vector<std::uint8_t> previous(rowBytes, 0), row(rowBytes);
    // Row 0 of the image is the bottom one; a PNG starts at the top.
    for (int y = image.height - 1; y >= 0; --y) {
        const std::uint8_t* source = image.Row(y);
        for (int x = 0; x < image.width; ++x)
            for (int c = 0; c < kChannels; ++c) row[x * kChannels + c] = source[x * 4 + c];
        FilterRow(row, previous, raw);
        // Filters refer to the unfiltered row above, so the raw row is kept. The buffer swapped in
        // is fully overwritten on the next round.
        previous.swap(row);
    }
    // Goes into compress2 as the room available and comes out as the size used, hence the resize
    // afterwards.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        return {};
    packed.resize(packedSize);

    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> header;
    PutBigEndian(header, static_cast<std::uint32_t>(image.width));
    PutBigEndian(header, static_cast<std::uint32_t>(image.height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, adaptive filters, no interlace
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", {});
    return png;
}

bool WriteCompactPng(const std::filesystem::path& file, const RgbaImage& image, std::string* error) {
    const std::vector<std::uint8_t> png = EncodeCompactPng(image);
    if (png.empty()) {
        if (error) *error = "nothing to write";
        return false;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    out.close();
    // A failed open, write or close leaves the stream in a failed state, so one test after closing
    // covers all three.
    if (!out) {
        if (error) *error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace wb
