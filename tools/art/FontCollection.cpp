/*
 * Rebuilds one face of a font file as a stand-alone font: it finds the face's table directory,
 * copies that directory, then appends each table it lists and corrects the offsets. The big-endian
 * helpers do no range checks, so extract compares sizes before it reads through them.
 */
#include "tools/art/FontCollection.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace art {

namespace {
uint32_t be32(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint32_t>(b[at]) << 24 | static_cast<uint32_t>(b[at + 1]) << 16 |
           static_cast<uint32_t>(b[at + 2]) << 8 | b[at + 3];
}
uint16_t be16(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint16_t>(b[at] << 8 | b[at + 1]);
}
void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}
}  // namespace

bool FontCollection::extract(const std::string& in, int index, const std::string& out) {
    std::ifstream file(in, std::ios::binary);
    std::vector<uint8_t> b((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (b.size() < 12) {
        std::fprintf(stderr, "%s is not a font\n", in.c_str());
        return false;
    }
    // A file without the "ttcf" tag keeps face at 0 and takes the same path, with index ignored.
    size_t face = 0;
    if (b[0] == 't' && b[1] == 't' && b[2] == 'c' && b[3] == 'f') {
        uint32_t count = be32(b, 8);
        if (index < 0 || static_cast<uint32_t>(index) >= count || b.size() < 12 + 4 * count) {
            std::fprintf(stderr, "%s has no face %d\n", in.c_str(), index);
            return false;
        }
        face = be32(b, 12 + 4 * static_cast<size_t>(index));
    }
    if (face + 12 > b.size())
        return false;
    uint16_t tables = be16(b, face + 4);
    // The directory is 12 bytes plus 16 per table, so 10 tables give 172 bytes.
    size_t header = 12 + 16 * static_cast<size_t>(tables);
    if (face + header > b.size())
        return false;
    std::vector<uint8_t> o(b.begin() + static_cast<long>(face), b.begin() + static_cast<long>(face + header));
    for (uint16_t t = 0; t < tables; ++t) {
        size_t rec = 12 + 16 * static_cast<size_t>(t);
        uint32_t offset = be32(b, face + rec + 8), length = be32(b, face + rec + 12);
        if (static_cast<size_t>(offset) + length > b.size()) {
            std::fprintf(stderr, "%s: a table lies outside the file\n", in.c_str());
            return false;
        }
        // Tables start on 4-byte boundaries: after a 5-byte table three zeros are added.
        while (o.size() % 4)
            o.push_back(0);
        // Offsets count from the start of the file, so they change with the move; checksum and
        // length still fit the copied bytes.
        put32(o, rec + 8, static_cast<uint32_t>(o.size()));
        o.insert(o.end(), b.begin() + offset, b.begin() + offset + length);
    }
    while (o.size() % 4)
        o.push_back(0);
    // The output is opened only after each table passed its check, so bad input leaves an existing
    // file untouched.
    std::ofstream dst(out, std::ios::binary | std::ios::trunc);
    dst.write(reinterpret_cast<const char*>(o.data()), static_cast<std::streamsize>(o.size()));
    if (!dst) {
        std::fprintf(stderr, "cannot write %s\n", out.c_str());
        return false;
    }
    return true;
}

}  // namespace art
