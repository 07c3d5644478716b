// overlay/font.h -- the built-in stroke font.
//
// Each glyph is a handful of straight segments on a 4 x 6 grid (y from 0 at
// the baseline up to 6; only the comma reaches -1). There are 45 glyphs: A-Z,
// 0-9 and % , - . / : = [ ]. Every other character, the space included, has
// none but still takes its cell.
//
//   drawText(text, x, y, scale)  draws text with the top-left corner of its
//       first cell at (x, y) in a y-down screen space, scale screen units per
//       glyph unit. Lower case draws as upper case; each character with a
//       glyph is one GL_LINES primitive; the pen advances 5 * scale per
//       character. Colour, projection and state are the caller's.
//   glyphFor(c)  the glyph of character c as given (drawText upper-cases
//       before it asks), or {nullptr, 0} when the font has none. The
//       tables live in glyphs.cpp.
#pragma once

struct GlyphSegment { float x0, y0, x1, y1; };

struct Glyph { const GlyphSegment* segs; int count; };

Glyph glyphFor(int c);
void  drawText(const char* text, float x, float y, float scale);
