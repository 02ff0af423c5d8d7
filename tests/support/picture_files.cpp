#include "tests/support/picture_files.h"

#include <zlib.h>

#include <vector>

namespace {

void Put32Big(std::string* s, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) s->push_back((char)(v >> shift));
}
void Put32Little(std::string* s, uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) s->push_back((char)(v >> shift));
}
void Put16Little(std::string* s, uint16_t v) {
  s->push_back((char)v);
  s->push_back((char)(v >> 8));
}

void PutChunk(std::string* png, const char* type, const std::string& data) {
  Put32Big(png, (uint32_t)data.size());
  const std::string typed = std::string(type, 4) + data;
  png->append(typed);
  Put32Big(png, (uint32_t)crc32(0, (const Bytef*)typed.data(), (uInt)typed.size()));
}

std::string Signature() { return std::string("\x89PNG\r\n\x1a\n", 8); }

std::string HeaderChunkData(uint32_t width, uint32_t height, char colourType) {
  std::string ihdr;
  Put32Big(&ihdr, width);
  Put32Big(&ihdr, height);
  ihdr += std::string{8, colourType, 0, 0, 0};  // 8 bits, no interlace
  return ihdr;
}

// Deflated rows of zeros: one block of rows compressed with a full flush gives the same bytes
// each time, so a huge picture costs one compression.
std::string ZeroRows(uint32_t rowBytes, uint32_t rows) {
  const uint32_t perBlock = rows < 64 ? rows : 64;
  std::vector<unsigned char> raw((size_t)rowBytes * perBlock, 0);
  z_stream z{};
  deflateInit(&z, 9);
  std::vector<unsigned char> out(deflateBound(&z, (uLong)raw.size()) + 64);
  auto run = [&](unsigned char* in, size_t size, int flush) {
    z.next_in = in;
    z.avail_in = (uInt)size;
    z.next_out = out.data();
    z.avail_out = (uInt)out.size();
    deflate(&z, flush);
    return std::string((const char*)out.data(), out.size() - z.avail_out);
  };
  // The first block carries the stream header; every later full block is the same bytes.
  std::string stream = run(raw.data(), raw.size(), Z_FULL_FLUSH);
  const uLong blockAdler = adler32(1, raw.data(), (uInt)raw.size());
  uLong adler = blockAdler;
  uint32_t done = perBlock;
  std::string block;
  for (; done + perBlock <= rows; done += perBlock) {
    if (block.empty()) block = run(raw.data(), raw.size(), Z_FULL_FLUSH);
    stream += block;
    adler = adler32_combine(adler, blockAdler, (z_off_t)raw.size());
  }
  // The remaining rows, then the end of the stream; zlib's own trailer counts only what it
  // saw, so it is replaced with the checksum of everything.
  const size_t rest = (size_t)(rows - done) * rowBytes;
  std::string tail = run(raw.data(), rest, Z_FINISH);
  deflateEnd(&z);
  adler = adler32_combine(adler, adler32(1, raw.data(), (uInt)rest), (z_off_t)rest);
  tail.resize(tail.size() - 4);
  stream += tail;
  Put32Big(&stream, (uint32_t)adler);
  return stream;
}

}  // namespace

std::string PngOfSize(uint32_t width, uint32_t height) {
  std::string png = Signature();
  PutChunk(&png, "IHDR", HeaderChunkData(width, height, 6));
  PutChunk(&png, "IDAT", ZeroRows(width * 4 + 1, height));
  PutChunk(&png, "IEND", "");
  return png;
}

std::string PngHeaderOnly(uint32_t width, uint32_t height) {
  std::string png = Signature();
  PutChunk(&png, "IHDR", HeaderChunkData(width, height, 2));
  PutChunk(&png, "IEND", "");
  return png;
}

std::string BmpOfSize(int32_t width, int32_t height, size_t pixels) {
  std::string bmp = "BM";
  Put32Little(&bmp, (uint32_t)(54 + pixels));
  Put32Little(&bmp, 0);
  Put32Little(&bmp, 54);
  Put32Little(&bmp, 40);
  Put32Little(&bmp, (uint32_t)width);
  Put32Little(&bmp, (uint32_t)height);
  Put16Little(&bmp, 1);
  Put16Little(&bmp, 24);
  for (int i = 0; i < 6; i++) Put32Little(&bmp, 0);
  bmp.append(pixels, '\0');
  return bmp;
}

std::string TopDownBmp() {
  std::string bmp = BmpOfSize(2, -2, 0);
  // Rows of 2 pixels, blue-green-red, padded to 4 bytes; the first row stored is the top.
  bmp += std::string("\x00\x00\xff" "\x00\xff\x00" "\x00\x00", 8);
  bmp += std::string("\xff\x00\x00" "\xff\xff\xff" "\x00\x00", 8);
  return bmp;
}
