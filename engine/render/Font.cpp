/*
 * Loads a font file into memory and answers glyph, metric and kerning queries from it, in em units
 * so that callers can scale to any size. The queries need a successful load; before it they return
 * false or a fixed default. The UTF-8 decoder and the search for a system font are static and need
 * no loaded font.
 */
#include "engine/render/Font.h"

#include "engine/core/Log.h"

#include <fontconfig/fontconfig.h>
#include <stb_truetype.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace lh {

// info keeps pointers into data, so the bytes must stay unchanged for as long as info is used.
// Holding both in one heap object lets ownership move without moving either.
struct Font::Impl {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  float scale = 1;  // font units -> pixels at kPixelsPerEm
  float emScale = 1;  // font units -> em
};

// Defined here, where Impl is complete, because unique_ptr needs the full type to destroy it.
Font::Font() = default;
Font::~Font() = default;

bool Font::load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    log::error("font: cannot open {}", path);
    return false;
  }
  // Filled as a local and handed over only at the end, so a failed load leaves an earlier font in
  // place.
  auto impl = std::make_unique<Impl>();
  impl->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  const int offset = stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
  if (impl->data.size() < 12 || offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset)) {
    log::error("font: {} is not a TrueType font", path);
    return false;
  }
  impl->scale = stbtt_ScaleForMappingEmToPixels(&impl->info, float(kPixelsPerEm));
  // With 2048 units per em, scale is 48 / 2048 and emScale 1 / 2048, so an advance of 1024 units
  // becomes 0.5 em.
  impl->emScale = impl->scale / float(kPixelsPerEm);
  impl_ = std::move(impl);
  return true;
}

bool Font::loaded() const { return impl_ != nullptr; }

// Glyph index 0 is TrueType's missing glyph, so it counts as not found.
bool Font::hasGlyph(char32_t cp) const { return impl_ && stbtt_FindGlyphIndex(&impl_->info, int(cp)) != 0; }

bool Font::render(char32_t cp, GlyphBitmap* out) const {
  if (!impl_ || !out) return false;
  const int glyph = stbtt_FindGlyphIndex(&impl_->info, int(cp));
  // A space is let through even without a glyph of its own, so it still gets an advance.
  if (glyph == 0 && cp != ' ') return false;
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&impl_->info, glyph, &advance, &bearing);
  out->advance = float(advance) * impl_->emScale;
  int w = 0, h = 0, xoff = 0, yoff = 0;
  // 128 / 5 = 25.6 levels per pixel, so the field falls from 128 on the edge to 0 just where the 5
  // pixels of padding end. A glyph with no outline, such as a space, returns null and ends up with
  // zero size and no pixels.
  unsigned char* sdf = stbtt_GetGlyphSDF(&impl_->info, impl_->scale, glyph, kPadding, 128,
                                         128.0f / float(kPadding), &w, &h, &xoff, &yoff);
  out->width = sdf ? w : 0;
  out->height = sdf ? h : 0;
  out->pixels.assign(sdf, sdf + size_t(out->width) * out->height);
  // stb_truetype counts y downwards from the baseline, hence the sign: a yoff of -36 puts the top
  // 0.75 em above it.
  out->topLeft = {float(xoff) / kPixelsPerEm, -float(yoff) / kPixelsPerEm};
  if (sdf) stbtt_FreeSDF(sdf, nullptr);
  return true;
}

float Font::kerning(char32_t a, char32_t b) const {
  if (!impl_) return 0;
  return float(stbtt_GetCodepointKernAdvance(&impl_->info, int(a), int(b))) * impl_->emScale;
}

float Font::ascent() const {
  // Without a font the fallbacks here and in descent() still add up to one em.
  if (!impl_) return 0.8f;
  int a = 0, d = 0, g = 0;
  stbtt_GetFontVMetrics(&impl_->info, &a, &d, &g);
  return float(a) * impl_->emScale;
}

float Font::descent() const {
  if (!impl_) return -0.2f;
  int a = 0, d = 0, g = 0;
  stbtt_GetFontVMetrics(&impl_->info, &a, &d, &g);
  return float(d) * impl_->emScale;
}

std::vector<char32_t> Font::decodeUtf8(std::string_view s) {
  std::vector<char32_t> out;
  decodeUtf8(s, out);
  return out;
}

// The lead byte tells how many continuation bytes follow, and each of those adds six bits: C3 A9
// gives 3, then 3 * 64 + 0x29 = 0xE9. Each turn consumes at least one byte, so the loop ends on
// any input.
void Font::decodeUtf8(std::string_view s, std::vector<char32_t>& out) {
  out.clear();
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    size_t extra = 0;
    char32_t cp = c;
    if (c >= 0x80) {
      if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
      } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
      } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
      } else {
        out.push_back(0xFFFD);
        ++i;
        continue;
      }
    }
    // Checked before reading on, so a sequence cut off by the end of the text counts as broken.
    bool ok = i + extra < s.size();
    for (size_t k = 1; ok && k <= extra; ++k) {
      const unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80)
        ok = false;
      else
        cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      // Only the lead byte is dropped, so what follows is decoded afresh: C3 41 gives U+FFFD and
      // then 'A'.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += extra + 1;
  }
}

std::string Font::defaultPath() {
  // Asked of fontconfig, as every desktop program does, so the font is found wherever the
  // system keeps it. fontconfig always answers with some font; only a TrueType file, which
  // stb_truetype reads, of a bold face is taken, so a missing DejaVu does not turn into an
  // unreadable or thin substitute.
  if (!FcInit()) return "";
  std::string found;
  FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans:bold"));
  if (!wanted) return "";
  // fontconfig expects both substitutions on a pattern before it is matched.
  FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
  FcDefaultSubstitute(wanted);
  FcResult result = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(nullptr, wanted, &result)) {
    FcChar8* file = nullptr;
    FcChar8* format = nullptr;
    int weight = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetString(match, FC_FONTFORMAT, 0, &format) == FcResultMatch &&
        FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch &&
        std::string_view(reinterpret_cast<const char*>(format)) == "TrueType" && weight >= FC_WEIGHT_BOLD) {
      std::error_code ec;
      // The path belongs to match, so it is copied into found before match is destroyed. The
      // error_code overload reports trouble as false instead of throwing.
      if (std::filesystem::exists(reinterpret_cast<const char*>(file), ec)) found = reinterpret_cast<const char*>(file);
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(wanted);
  return found;
}

}  // namespace lh
