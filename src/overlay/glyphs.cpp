// overlay/glyphs.cpp -- the stroke font's glyph tables and their lookup.
//
// One table per glyph: the segments {x0, y0, x1, y1} on the 4 x 6 grid, y up
// from the baseline (0) to the top (6). Only the comma's tail dips below the
// baseline, to -1. The tables are in character-code order.
#include "overlay/font.h"

// Holds the font's strokes as constant arrays and turns a character code into a pointer to one of
// them plus its segment count. The lookup is a plain switch over the code, and drawText asks it
// once per character, then sends both ends of each segment as a GL_LINES pair. Because the pairs
// are independent, strokes that meet must each repeat the shared point, and their order within a
// table does not change the shape. The handle points into static storage, so callers may keep it
// for the whole run and must not free it. Nothing here changes at run time.
static const GlyphSegment gPct[]    = { {0, 0, 4, 6}, {0, 5, 1, 4}, {3, 2, 4, 1} };
// The tail ends at y -1, which drawText places (6 + 1) * scale below the cell's top. Text lines
// therefore need a pitch above 7 units to keep clear of it; the gauge and the help use 9.
static const GlyphSegment gComma[]  = { {2, 1, 1, -1} };
// This also serves as the minus sign when a formatted number is negative.
static const GlyphSegment gDash[]   = { {1, 3, 3, 3} };
// A GL line needs some length to show, so the dot is an upright stroke one unit high instead of a
// single point.
static const GlyphSegment gDot[]    = { {2, 0, 2, 1} };
static const GlyphSegment gSlash[]  = { {0, 0, 4, 6} };
// The first eight segments are the same as in gO; the last, the slash from (0, 1) to (4, 5), is
// what tells zero from the letter.
static const GlyphSegment g0[]      = { {1, 0, 3, 0}, {3, 0, 4, 2}, {4, 2, 4, 4}, {4, 4, 3, 6}, {3, 6, 1, 6},
                                        {1, 6, 0, 4}, {0, 4, 0, 2}, {0, 2, 1, 0}, {0, 1, 4, 5} };
static const GlyphSegment g1[]      = { {1, 4, 2, 6}, {2, 6, 2, 0}, {1, 0, 3, 0} };
static const GlyphSegment g2[]      = { {0, 5, 1, 6}, {1, 6, 3, 6}, {3, 6, 4, 5}, {4, 5, 4, 4}, {4, 4, 0, 0},
                                        {0, 0, 4, 0} };
static const GlyphSegment g3[]      = { {0, 6, 3, 6}, {3, 6, 4, 5}, {4, 5, 3, 3}, {2, 3, 3, 3}, {3, 3, 4, 2},
                                        {4, 2, 3, 0}, {3, 0, 1, 0}, {1, 0, 0, 1} };
static const GlyphSegment g4[]      = { {3, 0, 3, 6}, {3, 6, 0, 2}, {0, 2, 4, 2} };
// The square upper left corner sets this apart from gS, whose stroke slants there from (0, 5) to
// (1, 3).
static const GlyphSegment g5[]      = { {4, 6, 0, 6}, {0, 6, 0, 3}, {0, 3, 3, 3}, {3, 3, 4, 2}, {4, 2, 4, 1},
                                        {4, 1, 3, 0}, {3, 0, 1, 0}, {1, 0, 0, 1} };
static const GlyphSegment g6[]      = { {4, 5, 3, 6}, {3, 6, 1, 6}, {1, 6, 0, 4}, {0, 4, 0, 1}, {0, 1, 1, 0},
                                        {1, 0, 3, 0}, {3, 0, 4, 1}, {4, 1, 4, 2}, {4, 2, 3, 3}, {3, 3, 0, 3} };
static const GlyphSegment g7[]      = { {0, 6, 4, 6}, {4, 6, 1, 0} };
// Fourteen segments trace both loops as one closed outline pinched at y 3, and the first one is
// the bar across the pinch. With 15 segments, or 30 vertices, this is the longest table.
static const GlyphSegment g8[]      = { {1, 3, 3, 3}, {1, 3, 0, 4}, {0, 4, 0, 5}, {0, 5, 1, 6}, {1, 6, 3, 6},
                                        {3, 6, 4, 5}, {4, 5, 4, 4}, {4, 4, 3, 3}, {3, 3, 4, 2}, {4, 2, 4, 1},
                                        {4, 1, 3, 0}, {3, 0, 1, 0}, {1, 0, 0, 1}, {0, 1, 0, 2}, {0, 2, 1, 3} };
static const GlyphSegment g9[]      = { {0, 1, 1, 0}, {1, 0, 3, 0}, {3, 0, 4, 2}, {4, 2, 4, 5}, {4, 5, 3, 6},
                                        {3, 6, 1, 6}, {1, 6, 0, 5}, {0, 5, 0, 4}, {0, 4, 1, 3}, {1, 3, 4, 3} };
static const GlyphSegment gColon[]  = { {2, 1, 2, 2}, {2, 3, 2, 4} };
static const GlyphSegment gEq[]     = { {0, 2, 4, 2}, {0, 4, 4, 4} };
static const GlyphSegment gA[]      = { {0, 0, 2, 6}, {2, 6, 4, 0}, {1, 2, 3, 2} };
static const GlyphSegment gB[]      = { {0, 0, 0, 6}, {0, 6, 3, 6}, {0, 3, 3, 3}, {0, 0, 3, 0}, {3, 6, 3, 3},
                                        {3, 3, 3, 0} };
static const GlyphSegment gC[]      = { {4, 6, 1, 6}, {1, 6, 0, 5}, {0, 5, 0, 1}, {0, 1, 1, 0}, {1, 0, 4, 0} };
static const GlyphSegment gD[]      = { {0, 0, 0, 6}, {0, 6, 2, 6}, {2, 6, 4, 4}, {4, 4, 4, 2}, {4, 2, 2, 0},
                                        {2, 0, 0, 0} };
static const GlyphSegment gE[]      = { {4, 6, 0, 6}, {0, 6, 0, 0}, {0, 0, 4, 0}, {0, 3, 3, 3} };
static const GlyphSegment gF[]      = { {4, 6, 0, 6}, {0, 6, 0, 0}, {0, 3, 3, 3} };
// The first five segments repeat gC, so a change to that curve belongs in both tables.
static const GlyphSegment gG[]      = { {4, 6, 1, 6}, {1, 6, 0, 5}, {0, 5, 0, 1}, {0, 1, 1, 0}, {1, 0, 4, 0},
                                        {4, 0, 4, 3}, {4, 3, 2, 3} };
static const GlyphSegment gH[]      = { {0, 0, 0, 6}, {4, 0, 4, 6}, {0, 3, 4, 3} };
// The bar at the top separates this from g1, which has the same stem and foot but a slanted flag
// instead.
static const GlyphSegment gI[]      = { {1, 6, 3, 6}, {2, 6, 2, 0}, {1, 0, 3, 0} };
static const GlyphSegment gJ[]      = { {4, 6, 4, 1}, {4, 1, 3, 0}, {3, 0, 1, 0}, {1, 0, 0, 1} };
static const GlyphSegment gK[]      = { {0, 0, 0, 6}, {4, 6, 0, 3}, {0, 3, 4, 0} };
static const GlyphSegment gL[]      = { {0, 6, 0, 0}, {0, 0, 4, 0} };
static const GlyphSegment gM[]      = { {0, 0, 0, 6}, {0, 6, 2, 3}, {2, 3, 4, 6}, {4, 6, 4, 0} };
static const GlyphSegment gN[]      = { {0, 0, 0, 6}, {0, 6, 4, 0}, {4, 0, 4, 6} };
static const GlyphSegment gO[]      = { {1, 0, 3, 0}, {3, 0, 4, 2}, {4, 2, 4, 4}, {4, 4, 3, 6}, {3, 6, 1, 6},
                                        {1, 6, 0, 4}, {0, 4, 0, 2}, {0, 2, 1, 0} };
static const GlyphSegment gP[]      = { {0, 0, 0, 6}, {0, 6, 3, 6}, {3, 6, 3, 3}, {3, 3, 0, 3} };
// This is gO's outline plus a tail from (2, 2) to (4, 0); keep the eight shared segments in step.
static const GlyphSegment gQ[]      = { {1, 0, 3, 0}, {3, 0, 4, 2}, {4, 2, 4, 4}, {4, 4, 3, 6}, {3, 6, 1, 6},
                                        {1, 6, 0, 4}, {0, 4, 0, 2}, {0, 2, 1, 0}, {2, 2, 4, 0} };
// The four segments of gP come first, then a leg that starts at the stem, at (0, 3), not under the
// bowl.
static const GlyphSegment gR[]      = { {0, 0, 0, 6}, {0, 6, 3, 6}, {3, 6, 3, 3}, {3, 3, 0, 3}, {0, 3, 4, 0} };
static const GlyphSegment gS[]      = { {4, 5, 3, 6}, {3, 6, 1, 6}, {1, 6, 0, 5}, {0, 5, 1, 3}, {1, 3, 3, 3},
                                        {3, 3, 4, 1}, {4, 1, 3, 0}, {3, 0, 1, 0}, {1, 0, 0, 1} };
static const GlyphSegment gT[]      = { {0, 6, 4, 6}, {2, 6, 2, 0} };
static const GlyphSegment gU[]      = { {0, 6, 0, 1}, {0, 1, 1, 0}, {1, 0, 3, 0}, {3, 0, 4, 1}, {4, 1, 4, 6} };
static const GlyphSegment gV[]      = { {0, 6, 2, 0}, {2, 0, 4, 6} };
static const GlyphSegment gW[]      = { {0, 6, 1, 0}, {1, 0, 2, 4}, {2, 4, 3, 0}, {3, 0, 4, 6} };
static const GlyphSegment gX[]      = { {0, 0, 4, 6}, {0, 6, 4, 0} };
static const GlyphSegment gY[]      = { {0, 6, 2, 3}, {4, 6, 2, 3}, {2, 3, 2, 0} };
static const GlyphSegment gZ[]      = { {0, 6, 4, 6}, {4, 6, 0, 0}, {0, 0, 4, 0} };
static const GlyphSegment gLBrk[]   = { {3, 6, 1, 6}, {1, 6, 1, 0}, {1, 0, 3, 0} };
// Mirrors gLBrk about the cell's middle, each x becoming 4 - x.
static const GlyphSegment gRBrk[]   = { {1, 6, 3, 6}, {3, 6, 3, 0}, {3, 0, 1, 0} };

// A glyph handle over one of the tables above.
template <int N>
static constexpr Glyph glyph(const GlyphSegment (&segs)[N]) { return {segs, N}; }

// The glyph of character c as it stands (drawText upper-cases first), or
// {nullptr, 0} for a character the font has no strokes for.
Glyph glyphFor(int c)
{
    // The match is exact, so 'a' finds nothing while 'A' does. A new glyph needs a case here as
    // well as a table, or it draws as a blank cell. Its count needs no upkeep: glyph() takes N
    // from the array's type, giving 1 for gComma and 15 for g8.
    switch (c) {
    case '%': return glyph(gPct);   case ',': return glyph(gComma); case '-': return glyph(gDash);  case '.': return glyph(gDot);
    case '/': return glyph(gSlash); case '0': return glyph(g0);     case '1': return glyph(g1);     case '2': return glyph(g2);
    case '3': return glyph(g3);     case '4': return glyph(g4);     case '5': return glyph(g5);     case '6': return glyph(g6);
    case '7': return glyph(g7);     case '8': return glyph(g8);     case '9': return glyph(g9);     case ':': return glyph(gColon);
    case '=': return glyph(gEq);    case 'A': return glyph(gA);     case 'B': return glyph(gB);     case 'C': return glyph(gC);
    case 'D': return glyph(gD);     case 'E': return glyph(gE);     case 'F': return glyph(gF);     case 'G': return glyph(gG);
    case 'H': return glyph(gH);     case 'I': return glyph(gI);     case 'J': return glyph(gJ);     case 'K': return glyph(gK);
    case 'L': return glyph(gL);     case 'M': return glyph(gM);     case 'N': return glyph(gN);     case 'O': return glyph(gO);
    case 'P': return glyph(gP);     case 'Q': return glyph(gQ);     case 'R': return glyph(gR);     case 'S': return glyph(gS);
    case 'T': return glyph(gT);     case 'U': return glyph(gU);     case 'V': return glyph(gV);     case 'W': return glyph(gW);
    case 'X': return glyph(gX);     case 'Y': return glyph(gY);     case 'Z': return glyph(gZ);     case '[': return glyph(gLBrk);
    case ']': return glyph(gRBrk);
    // The zero count is what callers must test before using segs: drawText then skips its glBegin
    // block, never reads the null pointer, and still moves the pen 5 units.
    default:  return {nullptr, 0};
    }
}
