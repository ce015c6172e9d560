// SPDX-License-Identifier: MIT
#pragma once
// TIC-80's binary cartridge (a.tic), which every TIC-80 build loads, the free ones included.
// A cart is a list of chunks, each a 4-byte header and then its bytes: byte 0 holds the
// chunk type in its low 5 bits and the bank (0 to 7) in its high 3 bits, bytes 1 and 2 the
// size, little-endian, byte 3 is reserved (0). The chunks written here: default (type 17,
// size 0: SWEETIE-16 and the default waveforms), palette (12: 48 bytes of red, green, blue),
// tiles (1) and sprites (2) (each a bank of 256 tiles of 8 x 8 pixels, 32 bytes a tile, row by
// row, the left pixel of a byte in its low nibble; trailing zero bytes dropped, an all-zero
// bank not written), and code (5: at most 64 KB a chunk, where a size of 0 stands for
// 65,536; the text split into 64 KB pieces, the first piece in the highest bank, the last
// in bank 0, since TIC-80 joins the banks from the highest down).

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <span>

inline constexpr qsizetype tic80CodeBankBytes = 65536;
inline constexpr int tic80CodeBanks = 8;
// The longest code a cart holds: eight banks, less the byte TIC-80 keeps for the zero that
// ends its code text.
inline constexpr qsizetype tic80CartCodeLimit = tic80CodeBanks * tic80CodeBankBytes - 1;
// A bank of tiles or sprites in the cart: 256 tiles of 8 x 8 pixels, two pixels a byte.
inline constexpr qsizetype tic80TileBankBytes = 8192;

// The cart holding code (at most tic80CartCodeLimit bytes, no zero byte among them),
// the sheet (128 x 256 colour indices 0 to 15, one a byte, rows from the top: the upper
// half the tiles bank, the lower half the sprites bank) and the palette (16 colours as
// 0xAARRGGBB; the alpha is not stored). A default chunk comes first; a palette other than
// SWEETIE-16 follows it in its own chunk, which TIC-80 reads after the default one.
QByteArray tic80Cart(QByteArrayView code, QByteArrayView sheetIndices,
                     std::span<const std::uint32_t, 16> palette);

// One 128 x 128 bank of colour indices (one a byte, rows from the top) as the cart's 8 KB.
QByteArray tic80TileBank(QByteArrayView indices);

// The 48 bytes the default chunk stands for: SWEETIE-16, red, green and blue of each colour.
std::span<const std::uint8_t, 48> tic80DefaultPalette();
