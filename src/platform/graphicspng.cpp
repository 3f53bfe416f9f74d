// Writing the framebuffer as a PNG image (4-bit palette with the VGA colours).
#include "platform/graphicspng.h"

#include <png.h>

#include <cstdio>

#include "platform/graphicspresenter.h"

// Packs the framebuffer two pixels to a byte and hands it to libpng row by row, after the header
// and the palette. Each way out releases the libpng structures and closes the file, and a libpng
// error also removes the partly written image.
bool WriteGraphicsPng(const Framebuffer& frame, const std::string& hostPath) {
    FILE* out = std::fopen(hostPath.c_str(), "wb");
    if (!out) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, nullptr);
        std::fclose(out);
        return false;
    }
    // libpng reports errors by jumping back here.
    if (setjmp(png_jmpbuf(png))) {
        // png, info and out were set before setjmp and do not change afterwards, so they are still
        // valid after the jump.
        png_destroy_write_struct(&png, &info);
        std::fclose(out);
        std::remove(hostPath.c_str());
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, GraphicsWidth, GraphicsHeight, 4, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[16];
    for (int i = 0; i < 16; i++) {
        // The casts keep the low byte: 0xAA5500 splits into AA, 55 and 00.
        palette[i].red = static_cast<png_byte>(VgaPalette[i] >> 16);
        palette[i].green = static_cast<png_byte>(VgaPalette[i] >> 8);
        palette[i].blue = static_cast<png_byte>(VgaPalette[i]);
    }
    png_set_PLTE(png, info, palette, 16);
    png_write_info(png, info);
    static png_byte row[GraphicsWidth / 2];
    for (int y = 0; y < GraphicsHeight; y++) {
        // The left pixel takes the high four bits: colours 1 and 14 become 0x1E.
        for (int x = 0; x < GraphicsWidth; x += 2)
            row[x / 2] = static_cast<png_byte>(((frame.Pixels[y][x] & 15) << 4) |
                                               (frame.Pixels[y][x + 1] & 15));
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    bool ok = std::fflush(out) == 0;
    // fclose stands first so that it runs even when the flush failed.
    ok = std::fclose(out) == 0 && ok;
    return ok;
}
