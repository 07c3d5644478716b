// tests/support/texts.h -- the program's own console and file texts at the
// built-in defaults, byte for byte, as the tests expect them.
#pragma once

// The settings file saved with the defaults: twelve lines.
inline const char* const kDefaultLines =
    "terrainHue 0.07500\nmountainFreq 1.00000\nmountainRough 0.50000\nmountainMinH 6.00000\n"
    "mountainMaxH 26.00000\ncactusFreq 0.35000\ncactusSizeVar 0.55000\ncactusMinSize 4.00000\n"
    "cactusMaxSize 12.00000\ncactusHue 0.33000\nmaxArms 5\nviewRadius 128.000\n";

// The status line with the defaults: rewritten in place, no newline.
inline const char* const kDefaultStatus =
    "\rterrainHue=0.075 mtnFreq=1.00 mtnRough=0.50 mtnH=6-26 cactusFreq=0.35 "
    "sizeVar=0.55 size=4.0-12.0 cactusHue=0.330 maxArms=5 rDist=128   ";

// The usage text after its first line (which names the program).
inline const char* const kUsageOptions =
    "  --terrain-hue=0..1     --mountain-freq=0.2..4\n"
    "  --mountain-rough=0..1\n"
    "  --mountain-min-height=0..80  --mountain-max-height=0..80\n"
    "  --cactus-freq=0..1\n"
    "  --cactus-size-var=0..0.95  --cactus-hue=0..1\n"
    "  --cactus-min-size=1..30    --cactus-max-size=1..30\n"
    "  --max-arms=0..12\n"
    "  --version\n"
    "  --shots=DIR\n"
    "  --record=DIR\n"
    "  --record-size=WxH  --record-seconds=S\n"
    "  --autopilot\n"
    "  --autopilot-bombs\n"
    "  --render-distance=40..960\n"
    "  --timedemo[=SECONDS]\n"
    "  --seed=N\n"
    "  --screensaver\n"
    "  --root  --window-id=ID (or --window-id ID)\n"
    "  --fps  --no-overlay\n"
    "  --gl=auto|fixed|shader|core   (auto, the default: shader on a software renderer, else fixed)\n";
