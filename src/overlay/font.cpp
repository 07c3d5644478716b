// overlay/font.cpp -- drawText: one string in the stroke font.
#include "overlay/font.h"

#include <cctype>            // Required for: toupper()
#include "gl/door.h"         // Required for: GL calls through the door

// Glyph rows run 0 (baseline) to 6 (top) upwards; screen rows run down.
static const float kGlyphTop = 6.0f;
// Each cell is 4 units of glyph and 1 unit of gap.
static const float kAdvance = 5.0f;

// Draws text with its first cell's top-left corner at (x, y), scale screen
// units per glyph unit, one GL_LINES primitive per character with strokes.
void drawText(const char* text, float x, float y, float scale)
{
    float px = x;
    for (const char* p = text; *p; p++) {
        Glyph g = glyphFor(toupper((unsigned char)*p));
        if (g.count > 0) {
            gdBegin(GD_LINES);
            for (int i = 0; i < g.count; i++) {
                const GlyphSegment& s = g.segs[i];
                gdVertex2f(px + s.x0 * scale, y + (kGlyphTop - s.y0) * scale);
                gdVertex2f(px + s.x1 * scale, y + (kGlyphTop - s.y1) * scale);
            }
            gdEnd();
        }
        px += kAdvance * scale;
    }
}
