// SPDX-License-Identifier: MIT
#pragma once
// TIC-80's loader of binary carts (tic_cart_load in its src/cart.c), for the tests: what a
// TIC-80 makes of a.tic. The cart starts all zero; a first pass over the chunks, in order,
// reads the palette and default chunks, a second one the tiles, sprites and code; a size of
// 0 on a code chunk stands for 64 KB, and the code banks are joined from the highest down.
// Unlike TIC-80, it also says where a cart breaks its own rules: a chunk running past the
// end, a reserved byte that is not 0, a chunk of size 0 that TIC-80 would misread.

#include "core/sprite/palettes.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <cstring>

struct LoadedTic80Cart {
    QStringList chunks; // "type.bank:size" in the order they stand, the size as stored
    QString problem;    // empty: the cart is sound
    QByteArray code;
    QByteArray tiles = QByteArray(8192, '\0');   // 256 tiles of 32 bytes
    QByteArray sprites = QByteArray(8192, '\0'); // the same for the sprites bank
    QByteArray palette = QByteArray(96, '\0');   // two palettes of 16 colours, red, green, blue
    bool defaultWaveforms = false;

    // The colour index at (x, y) of a bank as its 128 x 128 sheet: tile (x / 8, y / 8) of
    // 16 in a row, 64 pixels of a tile row by row, the left pixel of a byte in its low nibble.
    static int pixel(const QByteArray& bank, int x, int y)
    {
        const int tile = x / 8 + (y / 8) * 16;
        const int index = tile * 64 + (y % 8) * 8 + x % 8;
        const auto byte = std::uint8_t(bank[index / 2]);
        return index % 2 ? byte >> 4 : byte & 0x0F;
    }
    // The same over the 128 x 256 sheet: the tiles above, the sprites below.
    int sheetPixel(int x, int y) const { return y < 128 ? pixel(tiles, x, y) : pixel(sprites, x, y - 128); }
    // The first palette as 0xRRGGBB colours.
    std::uint32_t colour(int i) const
    {
        return std::uint32_t(std::uint8_t(palette[3 * i])) << 16 |
               std::uint32_t(std::uint8_t(palette[3 * i + 1])) << 8 | std::uint8_t(palette[3 * i + 2]);
    }
};

inline LoadedTic80Cart loadTic80Cart(const QByteArray& cart)
{
    enum { tiles = 1, sprites = 2, code = 5, binary = 19, palette = 12, defaultChunk = 17 };
    constexpr qsizetype bankSize = 65536;
    LoadedTic80Cart out;
    // SWEETIE-16 as this program knows it, which is what TIC-80's default chunk stands for.
    const Palette sweetie =
        paletteFromHex(QString::fromLatin1(paletteTable[sweetie16PaletteIndex].defaultHex));

    struct Header {
        int type;
        int bank;
        int size;       // as stored
        qsizetype skip; // what the loader steps over
        qsizetype at;   // the chunk's first byte
    };
    QList<Header> headers;
    for (qsizetype at = 0; at < cart.size();) {
        if (cart.size() - at < 4) {
            out.problem = QStringLiteral("a header cut short at byte %1").arg(at);
            return out;
        }
        const auto b0 = std::uint8_t(cart[at]);
        Header h{b0 & 0x1F, b0 >> 5, std::uint8_t(cart[at + 1]) | std::uint8_t(cart[at + 2]) << 8, 0, at + 4};
        if (cart[at + 3] != '\0')
            out.problem = QStringLiteral("reserved byte %1 of chunk %2")
                              .arg(int(std::uint8_t(cart[at + 3])))
                              .arg(headers.size());
        h.skip = h.size == 0 && (h.type == code || h.type == binary) ? bankSize : h.size;
        if (h.size == 0 && h.type != code && h.type != defaultChunk)
            out.problem = QStringLiteral("chunk %1 of type %2 has size 0").arg(headers.size()).arg(h.type);
        if (h.at + h.skip > cart.size()) {
            out.problem = QStringLiteral("chunk %1 runs past the end").arg(headers.size());
            return out;
        }
        out.chunks << QStringLiteral("%1.%2:%3").arg(h.type).arg(h.bank).arg(h.size);
        headers << h;
        at = h.at + h.skip;
    }

    // LOAD_CHUNK: as many bytes as the size says (64 KB for a size of 0), at most the target's.
    const auto load = [&](QByteArray& to, qsizetype toOffset, qsizetype toSize, const Header& h) {
        const qsizetype n = std::min(toSize, h.size ? qsizetype(h.size) : bankSize);
        std::memcpy(to.data() + toOffset, cart.constData() + h.at, size_t(std::min(n, cart.size() - h.at)));
    };
    // Only bank 0 is looked at: a bank of another number would fill a cart bank Run never uses.
    for (const Header& h : headers) {
        if (h.bank != 0 && h.type != code)
            out.problem = QStringLiteral("a chunk of type %1 in bank %2").arg(h.type).arg(h.bank);
        if (h.type == palette) {
            load(out.palette, 0, out.palette.size(), h);
        } else if (h.type == defaultChunk) {
            for (int i = 0; i < 16; ++i) {
                out.palette[3 * i] = char(sweetie[i] >> 16);
                out.palette[3 * i + 1] = char(sweetie[i] >> 8);
                out.palette[3 * i + 2] = char(sweetie[i]);
            }
            out.defaultWaveforms = true;
        }
    }
    QByteArray codeBanks[8];
    for (const Header& h : headers) {
        if (h.type == tiles)
            load(out.tiles, 0, out.tiles.size(), h);
        else if (h.type == sprites)
            load(out.sprites, 0, out.sprites.size(), h);
        else if (h.type == code)
            codeBanks[h.bank] = cart.mid(h.at, h.skip);
    }
    for (int bank = 7; bank >= 0; --bank)
        out.code += codeBanks[bank];
    // TIC-80's code memory is 512 KB and ends its text at the first zero byte.
    if (out.code.size() >= 8 * bankSize)
        out.problem =
            QStringLiteral("%1 bytes of code leave no room for the ending zero").arg(out.code.size());
    if (out.code.contains('\0'))
        out.problem = QStringLiteral("a zero byte in the code");
    return out;
}
