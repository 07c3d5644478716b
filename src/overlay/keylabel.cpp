// overlay/keylabel.cpp -- the extra glyphs that key names need, and drawing
// a name in them.
//
// The tables follow the stroke font's grid (4 x 6, y up from the baseline);
// marks above a capital reach y = 8, tails below the baseline y = -1.
#include "overlay/keylabel.h"

#include "gl/door.h"         // Required for: GL calls through the door

#include "overlay/font.h"    // Required for: glyphFor(), GlyphSegment, Glyph

static const GlyphSegment kBang[]   = { {2, 6, 2, 2}, {2, 0, 2, 1} };
static const GlyphSegment kQuote[]  = { {1, 6, 1, 4}, {3, 6, 3, 4} };
static const GlyphSegment kHash[]   = { {1, 1, 1, 5}, {3, 1, 3, 5}, {0, 2, 4, 2}, {0, 4, 4, 4} };
static const GlyphSegment kDollar[] = { {4, 5, 3, 6}, {3, 6, 1, 6}, {1, 6, 0, 5}, {0, 5, 1, 3}, {1, 3, 3, 3},
                                        {3, 3, 4, 1}, {4, 1, 3, 0}, {3, 0, 1, 0}, {1, 0, 0, 1}, {2, 7, 2, -1} };
static const GlyphSegment kAmp[]    = { {4, 0, 1, 4}, {1, 4, 1, 5}, {1, 5, 2, 6}, {2, 6, 3, 5}, {3, 5, 0, 2},
                                        {0, 2, 0, 1}, {0, 1, 1, 0}, {1, 0, 2, 0}, {2, 0, 4, 2} };
static const GlyphSegment kApos[]   = { {2, 6, 2, 4} };
static const GlyphSegment kLParen[] = { {3, 6, 1, 4}, {1, 4, 1, 2}, {1, 2, 3, 0} };
static const GlyphSegment kRParen[] = { {1, 6, 3, 4}, {3, 4, 3, 2}, {3, 2, 1, 0} };
static const GlyphSegment kStar[]   = { {2, 5, 2, 1}, {0, 4, 4, 2}, {0, 2, 4, 4} };
static const GlyphSegment kPlus[]   = { {2, 5, 2, 1}, {0, 3, 4, 3} };
static const GlyphSegment kSemi[]   = { {2, 3, 2, 4}, {2, 1, 1, -1} };
static const GlyphSegment kLess[]   = { {4, 6, 0, 3}, {0, 3, 4, 0} };
static const GlyphSegment kMore[]   = { {0, 6, 4, 3}, {4, 3, 0, 0} };
static const GlyphSegment kAsk[]    = { {0, 5, 1, 6}, {1, 6, 3, 6}, {3, 6, 4, 5}, {4, 5, 4, 4}, {4, 4, 2, 3},
                                        {2, 3, 2, 2}, {2, 0, 2, 1} };
static const GlyphSegment kAt[]     = { {3, 2, 3, 4}, {3, 4, 1, 4}, {1, 4, 1, 2}, {1, 2, 4, 2}, {4, 2, 4, 5},
                                        {4, 5, 3, 6}, {3, 6, 1, 6}, {1, 6, 0, 5}, {0, 5, 0, 1}, {0, 1, 1, 0},
                                        {1, 0, 4, 0} };
static const GlyphSegment kBack[]   = { {0, 6, 4, 0} };
static const GlyphSegment kCaret[]  = { {0, 4, 2, 6}, {2, 6, 4, 4} };
static const GlyphSegment kUnder[]  = { {0, -1, 4, -1} };
static const GlyphSegment kGrave[]  = { {1, 6, 2, 4} };
static const GlyphSegment kLBrace[] = { {3, 6, 2, 5}, {2, 5, 2, 4}, {2, 4, 1, 3}, {1, 3, 2, 2}, {2, 2, 2, 1},
                                        {2, 1, 3, 0} };
static const GlyphSegment kBar[]    = { {2, 7, 2, -1} };
static const GlyphSegment kRBrace[] = { {1, 6, 2, 5}, {2, 5, 2, 4}, {2, 4, 3, 3}, {3, 3, 2, 2}, {2, 2, 2, 1},
                                        {2, 1, 1, 0} };
static const GlyphSegment kTilde[]  = { {0, 3, 1, 4}, {1, 4, 3, 2}, {3, 2, 4, 3} };
static const GlyphSegment kAcute[]  = { {1, 4, 3, 6} };
static const GlyphSegment kDiaer[]  = { {1, 5, 1, 6}, {3, 5, 3, 6} };
static const GlyphSegment kSharpS[] = { {0, 0, 0, 5}, {0, 5, 1, 6}, {1, 6, 3, 6}, {3, 6, 4, 5}, {4, 5, 2, 3},
                                        {2, 3, 4, 1}, {4, 1, 3, 0}, {3, 0, 2, 0} };

// The marks over and under a Latin-1 capital.
static const GlyphSegment kOverGrave[] = { {1, 8, 3, 7} };
static const GlyphSegment kOverAcute[] = { {1, 7, 3, 8} };
static const GlyphSegment kOverHat[]   = { {1, 7, 2, 8}, {2, 8, 3, 7} };
static const GlyphSegment kOverTilde[] = { {0, 7, 1, 8}, {1, 8, 3, 7}, {3, 7, 4, 8} };
static const GlyphSegment kOverDots[]  = { {1, 7, 1, 8}, {3, 7, 3, 8} };
static const GlyphSegment kCedilla[]   = { {2, 0, 2, -1}, {2, -1, 1, -1} };

template <int N>
static constexpr Glyph glyph(const GlyphSegment (&segs)[N]) { return {segs, N}; }

// The ASCII marks the font lacks.
static Glyph markGlyph(unsigned c)
{
    switch (c) {
    case '!': return glyph(kBang);   case '"': return glyph(kQuote);  case '#': return glyph(kHash);
    case '$': return glyph(kDollar); case '&': return glyph(kAmp);    case '\'': return glyph(kApos);
    case '(': return glyph(kLParen); case ')': return glyph(kRParen); case '*': return glyph(kStar);
    case '+': return glyph(kPlus);   case ';': return glyph(kSemi);   case '<': return glyph(kLess);
    case '>': return glyph(kMore);   case '?': return glyph(kAsk);    case '@': return glyph(kAt);
    case '\\': return glyph(kBack);  case '^': return glyph(kCaret);  case '_': return glyph(kUnder);
    case '`': return glyph(kGrave);  case '{': return glyph(kLBrace); case '|': return glyph(kBar);
    case '}': return glyph(kRBrace); case '~': return glyph(kTilde);
    case 0xB4: return glyph(kAcute); case 0xA8: return glyph(kDiaer); case 0xDF: return glyph(kSharpS);
    default:  return {nullptr, 0};
    }
}

// A Latin-1 capital with a mark: its letter and the mark, or false.
static bool markedCapital(unsigned c, int* letter, Glyph* mark)
{
    static const char kLetters[] = "AAAAAA?CEEEEIIII?NOOOOO??UUUUY";   // 0xC0 .. 0xDD
    static const char kMarks[]   = "`'^~:?? `'^:`'^:?~`'^~:??`'^:'";   // ' ' the cedilla, ? none drawn
    if (c < 0xC0 || c > 0xDD || kLetters[c - 0xC0] == '?' || kMarks[c - 0xC0] == '?') return false;
    *letter = kLetters[c - 0xC0];
    switch (kMarks[c - 0xC0]) {
    case '`': *mark = glyph(kOverGrave); break;
    case '\'': *mark = glyph(kOverAcute); break;
    case '^': *mark = glyph(kOverHat); break;
    case '~': *mark = glyph(kOverTilde); break;
    case ':': *mark = glyph(kOverDots); break;
    default: *mark = glyph(kCedilla); break;   // Ç, the one capital with a mark below
    }
    return true;
}

// The glyphs of character c (a code point, already upper case): up to two,
// drawn in the same cell; returns how many, 0 when it cannot be drawn.
static int glyphsOf(unsigned c, Glyph out[2])
{
    if (c < 0x80 && glyphFor((int)c).count > 0) { out[0] = glyphFor((int)c); return 1; }
    if (markGlyph(c).count > 0) { out[0] = markGlyph(c); return 1; }
    int letter;
    if (markedCapital(c, &letter, &out[1])) { out[0] = glyphFor(letter); return 2; }
    return 0;
}

// Reads one UTF-8 character of at most two bytes (all Latin-1 needs) from
// *p and moves past it; 0xFFFFFFFF for anything else.
static unsigned nextChar(const char** p)
{
    const unsigned char* s = (const unsigned char*)*p;
    if (s[0] < 0x80) { *p += 1; return s[0]; }
    if (s[0] >= 0xC2 && s[0] <= 0xDF && (s[1] & 0xC0) == 0x80) {
        *p += 2;
        return ((unsigned)(s[0] & 0x1F) << 6) | (s[1] & 0x3F);
    }
    *p += 1;
    return 0xFFFFFFFFu;
}

// The capital of a letter; other characters as they are.
static unsigned upper(unsigned c)
{
    if (c >= 'a' && c <= 'z') return c - 32;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    return c;
}

bool labelUpper(const char* name, char* out, int size)
{
    int n = 0;
    out[0] = 0;
    if (!name || !*name) return false;
    for (const char* p = name; *p;) {
        unsigned c = upper(nextChar(&p));
        Glyph g[2];
        int bytes = c < 0x80 ? 1 : 2;
        if (c == 0xFFFFFFFFu || glyphsOf(c, g) == 0 || n + bytes >= size) {
            out[0] = 0;
            return false;
        }
        if (bytes == 1) out[n++] = (char)c;
        else {
            out[n++] = (char)(0xC0 | (c >> 6));
            out[n++] = (char)(0x80 | (c & 0x3F));
        }
    }
    out[n] = 0;
    return true;
}

void drawLabel(const char* text, float x, float y, float scale)
{
    float px = x;
    for (const char* p = text; *p;) {
        Glyph g[2];
        int count = glyphsOf(upper(nextChar(&p)), g);
        for (int k = 0; k < count; k++) {
            gdBegin(GD_LINES);
            for (int i = 0; i < g[k].count; i++) {
                const GlyphSegment& s = g[k].segs[i];
                gdVertex2f(px + s.x0 * scale, y + (6.0f - s.y0) * scale);
                gdVertex2f(px + s.x1 * scale, y + (6.0f - s.y1) * scale);
            }
            gdEnd();
        }
        px += 5.0f * scale;
    }
}
