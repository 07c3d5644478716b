// overlay/help.cpp -- the help screen's lines, their layout and drawing.
#include "overlay/help.h"

#include <cmath>             // Required for: fminf()
#include <cstdio>            // Required for: snprintf()
#include <GLFW/glfw3.h>      // Required for: key codes
#include "gl/door.h"         // Required for: GL calls through the door

#include "state/runstate.h"  // Required for: fbWidth, fbHeight, g_drawing
#include "overlay/font.h"    // Required for: drawText()
#include "overlay/keylabel.h"  // Required for: labelUpper(), drawLabel()
#include "overlay/panel.h"   // Required for: overlayUnit()
#include "state/settings.h"  // Required for: kSettingRows, the settings' labels

// Functions of other modules used here [Module: keys]
int settingKey(int row, int direction);   // the key that steps a setting

// One line of the help: a heading (what is null), or a binding named by its
// keys (keyB 0 for one key, text null) or by a fixed text (mouse, gamepad).
struct HelpLine {
    int         keyA, keyB;
    const char* text;
    const char* what;
};

static const HelpLine kLeftColumn[] = {
    {0, 0, "FLYING", nullptr},
    {GLFW_KEY_W, GLFW_KEY_S, nullptr, "THROTTLE FWD/BACK"},
    {GLFW_KEY_A, GLFW_KEY_D, nullptr, "STRAFE LEFT/RIGHT"},
    {GLFW_KEY_PAGE_UP, GLFW_KEY_PAGE_DOWN, nullptr, "CLIMB/DESCEND"},
    {GLFW_KEY_LEFT, GLFW_KEY_RIGHT, nullptr, "TURN"},
    {GLFW_KEY_UP, GLFW_KEY_DOWN, nullptr, "LOOK UP/DOWN"},
    {GLFW_KEY_X, 0, nullptr, "FULL STOP"},
    {GLFW_KEY_SPACE, 0, nullptr, "DROP A BOMB"},
    {GLFW_KEY_G, 0, nullptr, "ALTITUDE GAUGE"},
    {GLFW_KEY_TAB, 0, nullptr, "AUTOPILOT"},
    {GLFW_KEY_F3, 0, nullptr, "FRAME-TIME GRAPH"},
    {GLFW_KEY_F, 0, nullptr, "FULL SCREEN"},
    {GLFW_KEY_P, 0, nullptr, "SCREENSHOT"},
    {GLFW_KEY_F1, GLFW_KEY_H, nullptr, "THIS HELP"},
    {GLFW_KEY_ESCAPE, 0, nullptr, "QUIT"},
    {0, 0, nullptr, nullptr},
    {0, 0, "MOUSE", nullptr},
    {0, 0, "RIGHT BUTTON", "HOLD, MOVE: LOOK"},
};

// The right column: its heading, a line for each row of the settings table
// (rightColumn fills them in), then the gamepad.
static const HelpLine kShapingHeading = {0, 0, "SHAPING THE WORLD", nullptr};
static const HelpLine kRightTail[] = {
    {0, 0, nullptr, nullptr},
    {0, 0, "GAMEPAD", nullptr},
    {0, 0, "LEFT STICK", "THROTTLE, STRAFE"},
    {0, 0, "RIGHT STICK", "TURN, LOOK"},
    {0, 0, "RT/LT", "CLIMB/DESCEND"},
    {0, 0, "A", "DROP A BOMB"},
    {0, 0, "B", "FULL STOP"},
    {0, 0, "START", "AUTOPILOT"},
};
static const int kTailRows = (int)(sizeof kRightTail / sizeof kRightTail[0]);
static const int kLeftRows = (int)(sizeof kLeftColumn / sizeof kLeftColumn[0]);
static const int kRows = 1 + SETTING_COUNT + kTailRows;   // the longer column

// Fills the right column's kRows lines.
static void rightColumn(HelpLine lines[kRows])
{
    lines[0] = kShapingHeading;
    for (int r = 0; r < SETTING_COUNT; r++)
        lines[1 + r] = {settingKey(r, -1), settingKey(r, +1), nullptr, kSettingRows[r].label};
    for (int t = 0; t < kTailRows; t++) lines[1 + SETTING_COUNT + t] = kRightTail[t];
}

// What Escape does once the help is closed: a program of its own quits, a
// page cannot (helpEscapeDoes).
static const char* hEscapeDoes = "QUIT";

static const char* const kTitle = "MIRAZHUL HELP";
static const char* const kClosing = "F1 OR ESC CLOSES THE HELP";

// The layout in units (u pixels each, as the panel's).
static const float kMargin = 8.0f;          // from the box's edges to the text
static const float kColumnWidth = 150.0f;   // 30 cells
static const float kColumnGap = 10.0f;
static const float kKeyField = 65.0f;       // 13 cells of key names before the description
static const float kPitch = 9.0f;
static const float kTitleScale = 1.1f;
static const float kTitleGap = 1.6f;        // pitches from the title to the first line
static const float kClosingGap = 4.5f;      // extra units above the closing line
static const float kBoxWidth = 2.0f * kMargin + 2.0f * kColumnWidth + kColumnGap;
static const float kBoxHeight =
    kMargin + kTitleGap * kPitch + (float)(kRows - 1) * kPitch + kPitch + kClosingGap + 6.0f + kMargin;
static const float kBackdropAlpha = 0.85f;

static const int kNameBytes = 8;                    // one layout name, upper case
static char hNames[GLFW_KEY_LAST + 1][kNameBytes];  // given names; "" for none

bool helpNameKey(int key, const char* name)
{
    if (key < 0 || key > GLFW_KEY_LAST) return false;
    char upper[kNameBytes];
    if (!labelUpper(name, upper, kNameBytes)) {
        hNames[key][0] = 0;
        return !name || !*name;
    }
    snprintf(hNames[key], kNameBytes, "%s", upper);
    return true;
}

// The usual name of a key that prints nothing; nullptr for a printable one.
static const char* fixedName(int key)
{
    switch (key) {
    case GLFW_KEY_SPACE:     return "SPACE";
    case GLFW_KEY_ESCAPE:    return "ESC";
    case GLFW_KEY_TAB:       return "TAB";
    case GLFW_KEY_F1:        return "F1";
    case GLFW_KEY_F3:        return "F3";
    case GLFW_KEY_PAGE_UP:   return "PGUP";
    case GLFW_KEY_PAGE_DOWN: return "PGDN";
    case GLFW_KEY_LEFT:      return "LEFT";
    case GLFW_KEY_RIGHT:     return "RIGHT";
    case GLFW_KEY_UP:        return "UP";
    case GLFW_KEY_DOWN:      return "DOWN";
    default:                 return nullptr;
    }
}

const char* helpKeyName(int key)
{
    // One name for each character, so that both keys of a pair can be
    // named in one call.
    static char us[127][2];
    if (const char* fixed = fixedName(key)) return fixed;
    if (key >= 0 && key <= GLFW_KEY_LAST && hNames[key][0]) return hNames[key];
    // GLFW's codes of the printable keys are their US characters.
    int c = (key > 32 && key < 127) ? key : '?';
    us[c][0] = (char)c;
    return us[c];
}

void helpEscapeDoes(const char* what) { hEscapeDoes = what; }

const char* helpKeyDoes(int key)
{
    if (key == GLFW_KEY_ESCAPE) return hEscapeDoes;
    for (const HelpLine& l : kLeftColumn)
        if (!l.text && l.what && (l.keyA == key || l.keyB == key)) return l.what;
    return nullptr;
}

// The key field of a line: its fixed text, or its keys' names.
static void keyText(const HelpLine& l, char* out, int size)
{
    if (l.text) snprintf(out, size, "%s", l.text);
    else if (l.keyB) snprintf(out, size, "%s/%s", helpKeyName(l.keyA), helpKeyName(l.keyB));
    else snprintf(out, size, "%s", helpKeyName(l.keyA));
}

// The unit and the box's top-left corner on a W x H framebuffer.
static float helpUnit(int W, int H, float* left, float* top)
{
    float u = fminf(overlayUnit(H), fminf((float)W / kBoxWidth, (float)H / kBoxHeight));
    *left = ((float)W - kBoxWidth * u) * 0.5f;
    *top = ((float)H - kBoxHeight * u) * 0.5f;
    return u;
}

// The top of row r's text, from the box's top.
static float rowTop(int r, float u) { return (kMargin + kTitleGap * kPitch + (float)r * kPitch) * u; }

bool helpKeyCell(int W, int H, int key, float* x, float* y, float* unit)
{
    float left, top;
    float u = helpUnit(W, H, &left, &top);
    HelpLine right[kRows];
    rightColumn(right);
    struct Column { const HelpLine* lines; int count; } columns[] = {
        {kLeftColumn, kLeftRows},
        {right, kRows},
    };
    for (int c = 0; c < 2; c++)
        for (int r = 0; r < columns[c].count; r++) {
            if (columns[c].lines[r].text || columns[c].lines[r].keyA != key) continue;
            *x = left + (kMargin + (float)c * (kColumnWidth + kColumnGap)) * u;
            *y = top + rowTop(r, u);
            *unit = u;
            return true;
        }
    return false;
}

// One column's lines from its left edge x, the box's top at top.
static void drawColumn(const HelpLine* lines, int count, float x, float top, float u)
{
    char keys[32];
    for (int r = 0; r < count; r++) {
        const HelpLine& l = lines[r];
        float y = top + rowTop(r, u);
        if (!l.what) {
            gdColor4f(0.95f, 0.85f, 0.35f, 1.0f);   // heading
            if (l.text) drawText(l.text, x, y, u);
            continue;
        }
        keyText(l, keys, sizeof keys);
        gdColor4f(0.95f, 0.95f, 0.95f, 1.0f);       // keys
        drawLabel(keys, x, y, u);
        gdColor4f(0.55f, 1.0f, 0.75f, 1.0f);        // what they do
        drawText(l.keyA == GLFW_KEY_ESCAPE ? hEscapeDoes : l.what, x + kKeyField * u, y, u);
    }
}

// Draws the help's box, its title, both columns, the closing line and
// beside it the drawing in use.
void drawHelp()
{
    if (fbWidth <= 0 || fbHeight <= 0) return;
    float left, top;
    float u = helpUnit(fbWidth, fbHeight, &left, &top);
    gdColor4f(0.0f, 0.0f, 0.0f, kBackdropAlpha);
    gdBegin(GD_QUADS);
    gdVertex2f(left, top);
    gdVertex2f(left + kBoxWidth * u, top);
    gdVertex2f(left + kBoxWidth * u, top + kBoxHeight * u);
    gdVertex2f(left, top + kBoxHeight * u);
    gdEnd();

    float x = left + kMargin * u;
    gdColor4f(0.95f, 0.85f, 0.35f, 1.0f);
    drawText(kTitle, x, top + kMargin * u, kTitleScale * u);
    HelpLine right[kRows];
    rightColumn(right);
    drawColumn(kLeftColumn, kLeftRows, x, top, u);
    drawColumn(right, kRows, x + (kColumnWidth + kColumnGap) * u, top, u);
    gdColor4f(0.45f, 0.7f, 0.85f, 1.0f);
    float foot = top + rowTop(kRows, u) + kClosingGap * u;
    drawText(kClosing, x, foot, u);
    char drawing[32];
    snprintf(drawing, sizeof drawing, "DRAWING: %s", g_drawing);
    drawText(drawing, x + (kColumnWidth + kColumnGap) * u, foot, u);
}
