/*
 * Turns packed pixels into RGB rows and lets libpng write them to a stdio file. Write checks the
 * size, opens the file and words the error; Encode does the conversion and the libpng calls. A
 * libpng failure travels from OnError by a jump back into Encode, which frees the libpng
 * structures and returns false, with the message left in a string that Write owns.
 */
#include "frontend/desktop/PngFile.h"

#include <cstdio>
#include <memory>
#include <vector>

#include <png.h>

namespace frontend {

namespace {

// Lets the unique_ptr in Write close the file on each way out; it is not called for a null
// pointer.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// libpng reports a failure by longjmp; its message is kept for the caller's line.
void OnError(png_structp png, png_const_charp message) {
    // The string passed to png_create_write_struct. The handler must end in the jump, because
    // libpng does not expect it to return.
    auto* reason = static_cast<std::string*>(png_get_error_ptr(png));
    if (reason) *reason = message;
    png_longjmp(png, 1);
}
// An empty handler keeps libpng from printing its warnings to stderr.
void OnWarning(png_structp, png_const_charp) {}

bool Encode(std::FILE* out, int width, int height, const uint32_t* argb, int pitch, std::string& reason) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &reason, OnError, OnWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // Rows converted before the jump point, so nothing that owns memory lives across a longjmp.
    std::vector<png_byte> rgb(static_cast<size_t>(width) * height * 3);
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        png_bytep row = rgb.data() + static_cast<size_t>(y) * width * 3;
        // Source rows are `pitch` pixels apart while output rows are packed at three bytes a
        // pixel, so the two offsets differ.
        const uint32_t* in = argb + static_cast<size_t>(y) * pitch;
        for (int x = 0; x < width; ++x) {
            row[x * 3] = static_cast<png_byte>(in[x] >> 16);
            row[x * 3 + 1] = static_cast<png_byte>(in[x] >> 8);
            row[x * 3 + 2] = static_cast<png_byte>(in[x]);
        }
        rows[static_cast<size_t>(y)] = row;
    }
    bool ok = false;
    // setjmp gives 0 when first called and non-zero after OnError jumps, which skips the block.
    // `ok` is set after the last libpng call, so a jump finds it still false.
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, out);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        // Flat areas and gradients: fast deflate, each row's best filter.
        png_set_compression_level(png, 3);
        png_write_info(png, info);
        png_write_image(png, rows.data());
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return ok;
}

}  // namespace

bool PngFile::Write(const std::filesystem::path& file, int width, int height, const uint32_t* argb, int pitch,
                    std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = "cannot write " + file.string() + ": " + why;
        return false;
    };
    // Refused before fopen, which would empty an existing file.
    if (width <= 0 || height <= 0) return fail("the picture is empty");
    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(file.c_str(), "wb"));
    if (!out) return fail(std::error_code(errno, std::generic_category()).message());
    std::string reason;
    if (!Encode(out.get(), width, height, argb, pitch, reason)) return fail(reason.empty() ? "libpng failed" : reason);
    // stdio holds data back, so a full disk may show up only when the buffer is flushed.
    if (std::fflush(out.get()) != 0 || std::ferror(out.get())) return fail(std::error_code(errno, std::generic_category()).message());
    return true;
}

}  // namespace frontend
