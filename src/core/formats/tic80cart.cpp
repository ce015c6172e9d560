// SPDX-License-Identifier: MIT
#include "core/formats/tic80cart.h"

#include <algorithm>
#include <array>

namespace {

enum ChunkType : std::uint8_t {
    tilesChunk = 1,
    spritesChunk = 2,
    codeChunk = 5,
    paletteChunk = 12,
    defaultChunk = 17,
};

constexpr int sheetWidth = 128;
constexpr int bankHeight = 128;
constexpr int tileSide = 8;
constexpr int tilesPerRow = sheetWidth / tileSide;
constexpr qsizetype bankPixels = qsizetype(sheetWidth) * bankHeight;

constexpr std::array<std::uint8_t, 48> sweetie16{
    0x1a, 0x1c, 0x2c, 0x5d, 0x27, 0x5d, 0xb1, 0x3e, 0x53, 0xef, 0x7d, 0x57, 0xff, 0xcd, 0x75, 0xa7,
    0xf0, 0x70, 0x38, 0xb7, 0x64, 0x25, 0x71, 0x79, 0x29, 0x36, 0x6f, 0x3b, 0x5d, 0xc9, 0x41, 0xa6,
    0xf6, 0x73, 0xef, 0xf7, 0xf4, 0xf4, 0xf4, 0x94, 0xb0, 0xc2, 0x56, 0x6c, 0x86, 0x33, 0x3c, 0x57};

// A chunk of size bytes (up to 65,536, which the 16 bits of the header hold as 0).
void putChunk(QByteArray& cart, ChunkType type, int bank, QByteArrayView bytes)
{
    const auto size = std::uint32_t(bytes.size());
    cart.append(char(std::uint8_t(type) | std::uint8_t(bank << 5)));
    cart.append(char(size & 0xFF));
    cart.append(char((size >> 8) & 0xFF));
    cart.append('\0');
    cart.append(bytes);
}

// A tiles or sprites bank as TIC-80 saves it: its trailing zero bytes dropped and no chunk
// at all when nothing is left. A chunk of size 0 would be misread: the loader copies up to
// 64 KB for it while stepping over none.
void putBank(QByteArray& cart, ChunkType type, QByteArrayView indices)
{
    const QByteArray bank = tic80TileBank(indices);
    qsizetype used = bank.size();
    while (used > 0 && bank[used - 1] == '\0')
        --used;
    if (used > 0)
        putChunk(cart, type, 0, QByteArrayView(bank).first(used));
}

} // namespace

std::span<const std::uint8_t, 48> tic80DefaultPalette()
{
    return sweetie16;
}

QByteArray tic80TileBank(QByteArrayView indices)
{
    Q_ASSERT(indices.size() == bankPixels);
    QByteArray bank(tic80TileBankBytes, '\0');
    for (qsizetype i = 0; i < bankPixels; ++i) {
        const qsizetype x = i % sheetWidth;
        const qsizetype y = i / sheetWidth;
        const qsizetype tile = (y / tileSide) * tilesPerRow + x / tileSide;
        const qsizetype at = tile * tileSide * tileSide + (y % tileSide) * tileSide + x % tileSide;
        const auto index = std::uint8_t(indices[i] & 0x0F);
        bank[at / 2] = char(std::uint8_t(bank[at / 2]) | (at % 2 ? index << 4 : index));
    }
    return bank;
}

QByteArray tic80Cart(QByteArrayView code, QByteArrayView sheetIndices,
                     std::span<const std::uint32_t, 16> palette)
{
    Q_ASSERT(code.size() <= tic80CartCodeLimit);
    Q_ASSERT(sheetIndices.size() == 2 * bankPixels);
    QByteArray cart;
    cart.reserve(4 + 4 + 48 + 2 * (4 + tic80TileBankBytes) + code.size() + 4 * tic80CodeBanks);

    putChunk(cart, defaultChunk, 0, {});
    std::array<std::uint8_t, 48> colours{};
    for (int i = 0; i < 16; ++i) {
        colours[3 * i] = std::uint8_t(palette[i] >> 16);
        colours[3 * i + 1] = std::uint8_t(palette[i] >> 8);
        colours[3 * i + 2] = std::uint8_t(palette[i]);
    }
    if (colours != sweetie16)
        putChunk(cart, paletteChunk, 0,
                 QByteArrayView(reinterpret_cast<const char*>(colours.data()), qsizetype(colours.size())));

    putBank(cart, tilesChunk, sheetIndices.first(bankPixels));
    putBank(cart, spritesChunk, sheetIndices.sliced(bankPixels));

    // As tic_cart_save splits it: the first 64 KB into bank (size / 64 KB), and so on down to
    // bank 0, which holds the rest; a rest of nothing gives no chunk.
    qsizetype from = 0;
    for (int bank = int(code.size() / tic80CodeBankBytes); bank >= 0; --bank) {
        const qsizetype piece = std::min(code.size() - from, tic80CodeBankBytes);
        if (piece > 0)
            putChunk(cart, codeChunk, bank, code.sliced(from, piece));
        from += piece;
    }
    return cart;
}
