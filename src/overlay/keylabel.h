// overlay/keylabel.h -- key names as a keyboard layout gives them, drawn in
// the stroke font.
//
// A layout names its keys in UTF-8 ("z", "é", ";", "ß"). The stroke font
// draws only capitals, digits and a few marks, so the names of keys are
// drawn with a wider set: the font's glyphs, the other printable ASCII marks
// (! " # $ & ' ( ) * + ; < > ? @ \ ^ _ ` { | } ~), the acute and the
// diaeresis alone, and the Latin-1 capitals that carry a grave, acute,
// circumflex, tilde or diaeresis, or a cedilla (the font's letter with the
// mark above or below it), and ß. Lower case is drawn in capitals.
//
//   labelUpper(name, out, size)  name upper-cased (a-z and the Latin-1
//       letters that have a capital); false, with out empty, when name is
//       empty, is not well-formed UTF-8 or holds a character that cannot be
//       drawn. out holds size bytes, the terminator included.
//   drawLabel(text, x, y, scale)  draws text as drawText would (the same
//       cell for every character, 5 * scale wide, top-left corner of the
//       first at (x, y)); a character that cannot be drawn leaves its cell
//       blank. Colour, projection and state are the caller's.
#pragma once

bool labelUpper(const char* name, char* out, int size);
void drawLabel(const char* text, float x, float y, float scale);
