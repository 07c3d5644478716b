// tests/web/browser.mjs -- the web build's page in Debian's chromium,
// headless, driven by playwright-core, the page served on 127.0.0.1 from
// the folder given (scripts/package.sh web's, or a web build directory).
//   node tests/web/browser.mjs DIR
// With MIRAZHUL_DESKTOP naming the desktop program (built from the same
// source), frame 1 of the timedemo is also held to that program's frame
// drawn through --gl=core in the same line style, under Xvfb.
// Every case fails on a console error or an uncaught exception in the page,
// and on the page's "needs WebGL 2" message. Prints one line a case; the
// exit status is the number of cases that failed.
import { mkdtempSync, readFileSync, readdirSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { execFileSync } from 'node:child_process';
import { launchChromium, servePage } from './page.mjs';

const dir = process.argv[2];
if (!dir || !statSync(join(dir, 'index.html'), { throwIfNoEntry: false })) {
  console.error('usage: node tests/web/browser.mjs DIR (a folder holding index.html, mirazhul.js, mirazhul.wasm)');
  process.exit(2);
}

const { origin, server } = await servePage(dir);
const { context, profile } = await launchChromium({ width: 640, height: 400 });

// The page's console as lines, and its faults.
function watch(page) {
  const seen = { lines: [], faults: [] };
  page.on('console', (m) => {
    seen.lines.push(m.text());
    if (m.type() === 'error') seen.faults.push('console error: ' + m.text());
  });
  page.on('pageerror', (e) => seen.faults.push('uncaught: ' + e.message));
  return seen;
}

// The page opened at query, run until it has drawn frames frames.
async function open(page, query, frames = 3) {
  await page.goto(origin + query);
  await page.waitForFunction((n) => window.mirazhulFrames >= n || document.getElementById('message').textContent,
                             frames, { timeout: 60000 });
  const message = await page.locator('#message').textContent();
  if (message) throw new Error('the page says: ' + message);
}

// The first status line the program printed: "terrainHue=... rDist=...".
function statusLine(seen) {
  const line = seen.lines.find((l) => l.includes('rDist='));
  if (!line) throw new Error('no status line among: ' + seen.lines.join(' | '));
  return line.trim();
}

function setting(line, name) {
  const m = line.match(new RegExp('(?:^|\\s)' + name + '=([-0-9.]+)'));
  if (!m) throw new Error(`no ${name} in "${line}"`);
  return parseFloat(m[1]);
}

function expect(what, ok) {
  if (!ok) throw new Error(what);
}

const cases = [];
const only = process.env.MIRAZHUL_WEB_ONLY;
const test = (name, body) => { if (!only || name.includes(only)) cases.push({ name, body }); };

test('the page loads on WebGL 2 and flies without a console error', async (page, seen) => {
  await open(page, '', 10);
  const gl2 = await page.evaluate(() => !!document.createElement('canvas').getContext('webgl2'));
  expect('WebGL 2 offered', gl2);
  const line = await page.locator('#line').textContent();
  expect('the keys line ends "F1 for help": ' + line, line.endsWith('F1 for help'));
  expect('the banner on the console', seen.lines.some((l) => l.startsWith('mirazhul')));
});

test('the canvas fills the window in device pixels and follows its size', async (page) => {
  await open(page, '');
  const size = () => page.evaluate(() => [Module.canvas.width, Module.canvas.height,
                                          Math.round(innerWidth * devicePixelRatio),
                                          Math.round(innerHeight * devicePixelRatio)]);
  let [w, h, ww, wh] = await size();
  expect(`canvas ${w}x${h} for a window of ${ww}x${wh}`, w === ww && h === wh);
  await page.setViewportSize({ width: 500, height: 300 });
  await page.waitForFunction(() => Module.canvas.width === 500 && Module.canvas.height === 300);
});

test('the query string sets what the command line sets, clamped, and ignores the unknown with one note',
     async (page, seen) => {
  await open(page, '?seed=42&render-distance=1&mountain-freq=0&utm_source=x&fbclid=y');
  const line = statusLine(seen);
  expect('the render distance clamped at its floor: ' + line, setting(line, 'rDist') === 40);
  expect('the mountain frequency clamped at its floor: ' + line, setting(line, 'mtnFreq') > 0);
  const notes = seen.lines.filter((l) => l.startsWith('ignored page parameters'));
  expect('one note: ' + notes.join(' | '), notes.length === 1 && notes[0] === 'ignored page parameters: utm_source, fbclid');
  expect('the seed taken', seen.lines.some((l) => l.includes('42')));
});

test('a recording and the screensaver are refused with one line each', async (page, seen) => {
  await open(page, '?record=/tmp/x&screensaver');
  expect('--record refused', seen.lines.includes('--record is not offered in a browser'));
  expect('--screensaver refused', seen.lines.includes('--screensaver is not offered in a browser'));
});

test('a setting changed with a key survives a reload', async (page, seen) => {
  await open(page, '');
  const before = setting(statusLine(seen), 'rDist');
  await page.locator('#canvas').focus();
  await page.keyboard.press('BracketLeft');
  await page.waitForFunction(() => window.mirazhulFrames > 0);
  const framesThen = await page.evaluate(() => window.mirazhulFrames);
  await page.waitForFunction((n) => window.mirazhulFrames > n + 2, framesThen);
  if (process.env.MIRAZHUL_WEB_VERBOSE) console.log(seen.lines.join('\n'));
  seen.lines.length = 0;
  await page.reload();
  await page.waitForFunction(() => window.mirazhulFrames >= 2, null, { timeout: 60000 });
  const after = setting(statusLine(seen), 'rDist');
  expect(`render distance ${before} -> ${after} after [ and a reload`, after === before - 16);
  await page.keyboard.press('BracketRight');   // back as it was, for the cases after this one
  await page.waitForFunction((n) => window.mirazhulFrames > n, await page.evaluate(() => window.mirazhulFrames) + 2);
});

test('P downloads a PNG of the canvas\'s size', async (page) => {
  await open(page, '');
  await page.locator('#canvas').focus();
  const [download] = await Promise.all([page.waitForEvent('download', { timeout: 30000 }), page.keyboard.press('p')]);
  expect('named mirazhul-*.png: ' + download.suggestedFilename(), /^mirazhul-.*\.png$/.test(download.suggestedFilename()));
  const png = readFileSync(await download.path());
  expect('a PNG', png.subarray(1, 4).toString() === 'PNG');
  const [w, h] = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  expect(`PNG ${png.readUInt32BE(16)}x${png.readUInt32BE(20)}, canvas ${w}x${h}`,
         png.readUInt32BE(16) === w && png.readUInt32BE(20) === h);
});

test('G shows the altitude gauge in the top-right corner', async (page) => {
  await open(page, '?seed=3&render-distance=40');   // the nearest view: quick frames
  await page.locator('#canvas').focus();
  expect('no gauge before G', !gaugeShows(await canvasImage(page)));
  await page.keyboard.press('g');
  await page.waitForFunction((n) => window.mirazhulFrames > n, await page.evaluate(() => window.mirazhulFrames) + 2);
  expect('the gauge after G', gaugeShows(await canvasImage(page)));
  await page.keyboard.press('g');   // off again, for the cases after this one
  await page.waitForFunction((n) => window.mirazhulFrames > n, await page.evaluate(() => window.mirazhulFrames) + 2);
});

test('a ?seed= link held at a frame shows the same picture on every load', async (page) => {
  const query = '?seed=1234&autopilot&render-distance=40&hold=30';
  const pictures = [];
  for (let load = 0; load < 2; load++) {
    await open(page, query, 1);
    await page.waitForFunction(() => window.mirazhulHeld === true, null, { timeout: 60000 });
    pictures.push(rgbOf(await canvasPicture(page)));
  }
  await open(page, '?seed=4321&autopilot&render-distance=40&hold=1', 1);
  await page.waitForFunction(() => window.mirazhulHeld === true, null, { timeout: 60000 });
  const other = rgbOf(await canvasPicture(page));
  expect('the two loads alike', pictures[0].equals(pictures[1]));
  expect('another seed elsewhere', !other.equals(pictures[0]));
});

test('the page tells of Escape as a page has it, and P reads the frame without a WebGL warning',
     async (page, seen) => {
  await open(page, '');
  const banner = seen.lines.find((l) => l.includes('renderDist')) || '';
  expect('Escape on the banner: ' + banner, banner.includes('ESC leaves full') && !banner.includes('quit'));
  await page.locator('#canvas').focus();
  await Promise.all([page.waitForEvent('download', { timeout: 30000 }), page.keyboard.press('p')]);
  const warnings = seen.lines.filter((l) => /INVALID_OPERATION|readPixels/.test(l));
  expect('no WebGL warning: ' + warnings.join(' | '), warnings.length === 0);
});

test('F takes the page to full screen and back', async (page) => {
  await open(page, '');
  await page.locator('#canvas').focus();
  await page.keyboard.press('f');
  await page.waitForFunction(() => !!document.fullscreenElement, null, { timeout: 10000 });
  await page.keyboard.press('f');
  await page.waitForFunction(() => !document.fullscreenElement, null, { timeout: 10000 });
});

test('?hold=N stops after N frames with that frame shown', async (page) => {
  await open(page, '?timedemo=1&hold=1', 1);
  await page.waitForFunction(() => window.mirazhulHeld === true);
  await page.waitForTimeout(300);
  expect('still frame 1', (await page.evaluate(() => window.mirazhulFrames)) === 1);
});

test('the right button looks around under pointer lock, and its release frees the pointer', async (page) => {
  await open(page, '');
  const box = await page.locator('#canvas').boundingBox();
  await page.mouse.move(box.width / 2, box.height / 2);
  await page.mouse.down({ button: 'right' });
  await page.mouse.move(box.width / 2 + 40, box.height / 2 + 10, { steps: 4 });
  await page.waitForFunction(() => window.mirazhulFrames > 0);
  await page.mouse.up({ button: 'right' });
  await page.waitForFunction((n) => window.mirazhulFrames > n, await page.evaluate(() => window.mirazhulFrames) + 2);
  expect('the pointer released', (await page.evaluate(() => document.pointerLockElement)) === null);
});

test('the timedemo ends with its report on the console, its frames stopped there', async (page, seen) => {
  await open(page, '?timedemo=1', 1);
  await page.waitForFunction(() => window.mirazhulFrames >= 60);
  await page.waitForTimeout(300);
  const frames = await page.evaluate(() => window.mirazhulFrames);
  expect('stopped after 60 frames, not ' + frames, frames === 60);
  expect('the report', seen.lines.some((l) => l.startsWith('timedemo: frames=60 ')));
});

test('the line style is aliased on SwiftShader, and a page parameter forces either', async (page) => {
  await open(page, '');
  expect('aliased on SwiftShader', (await page.evaluate(() => window.mirazhulLines)) === 'aliased');
  await open(page, '?lines=smooth');
  expect('smooth when asked', (await page.evaluate(() => window.mirazhulLines)) === 'smooth');
});

// A PNG's pixels as packed RGB bytes, through ImageMagick.
function rgbOf(png) {
  return execFileSync('convert', ['png:-', '-alpha', 'off', '-depth', '8', 'rgb:-'], { input: png, maxBuffer: 1 << 26 });
}

// What the canvas shows as an image: its width, height and packed RGB rows.
async function canvasImage(page) {
  const [w, h] = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  return { w, h, rgb: rgbOf(await canvasPicture(page)) };
}

// The gauge's frame in the top-right corner: its blue among the top third's
// rightmost sixth.
function gaugeShows(img) {
  for (let y = 0; y < img.h / 3; y++)
    for (let x = img.w - Math.floor(img.w / 6); x < img.w; x++) {
      const i = 3 * (y * img.w + x);
      if (img.rgb[i + 2] > 150 && img.rgb[i + 1] > 120 && img.rgb[i] < 160) return true;
    }
  return false;
}

// What the canvas shows, as a PNG: the page's line of keys, drawn over the
// canvas's foot, hidden for the picture and shown again.
async function canvasPicture(page) {
  await page.evaluate(() => { document.getElementById('line').style.visibility = 'hidden'; });
  const png = await page.locator('#canvas').screenshot();
  await page.evaluate(() => { document.getElementById('line').style.visibility = ''; });
  return png;
}

// The desktop's frame 1 of the timedemo at w x h through --gl=core, its
// lines in style, as a PNG.
function desktopFrame(program, w, h, style) {
  const dir = mkdtempSync(join(tmpdir(), 'mirazhul-desktop-'));
  try {
    execFileSync('xvfb-run', ['-a', '-s', '-screen 0 1280x1024x24', program, '--gl=core', '--timedemo=1',
                              '--record=' + dir + '/frames', `--record-size=${w}x${h}`, '--record-seconds=0.017'],
                 { env: { ...process.env, MIRAZHUL_LINES: style }, stdio: ['ignore', 'ignore', 'inherit'] });
    const frames = readdirSync(dir + '/frames').sort();
    return readFileSync(join(dir, 'frames', frames[0]));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

if (process.env.MIRAZHUL_DESKTOP) {
  // The page's styles against the desktop's: aliased as it is, and the
  // page's smoothed quads against the GL's own smoothed lines.
  for (const style of ['aliased', 'smooth']) {
    test(`frame 1 of the timedemo is the desktop's --gl=core frame, its lines ${style}`, async (page) => {
      await open(page, '?timedemo=1&hold=1&lines=' + style, 1);
      await page.waitForFunction(() => window.mirazhulHeld === true);
      const [w, h] = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
      const browser = rgbOf(await canvasPicture(page));
      const desktop = rgbOf(desktopFrame(process.env.MIRAZHUL_DESKTOP, w, h, style));
      expect(`sizes ${browser.length} and ${desktop.length} bytes`,
             browser.length === desktop.length && browser.length === w * h * 3);
      let off = 0, sum = 0;
      for (let i = 0; i < browser.length; i += 3) {
        let far = false;
        for (let c = 0; c < 3; c++) {
          const d = Math.abs(browser[i + c] - desktop[i + c]);
          sum += d;
          if (d > 25.5) far = true;
        }
        if (far) off++;
      }
      const offShare = off / (w * h), mean = sum / browser.length / 255;
      console.log(`     ${(100 * offShare).toFixed(3)} % of pixels off by more than 10 %, mean absolute error ${(100 * mean).toFixed(3)} %`);
      expect('at most 1.5 % of pixels off by more than 10 %', offShare <= 0.015);
      expect('a mean absolute error of at most 0.5 %', mean <= 0.005);
    });
  }
}

let failed = 0;
for (const c of cases) {
  const page = await context.newPage();
  const seen = watch(page);
  const started = Date.now();
  try {
    await c.body(page, seen);
    if (seen.faults.length) throw new Error(seen.faults.join('; '));
    console.log(`ok   ${c.name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (e) {
    failed++;
    console.log('FAIL ' + c.name + ': ' + e.message.split('\n')[0]);
    if (process.env.MIRAZHUL_WEB_VERBOSE) console.log(seen.lines.join("\n"));
  }
  await page.close();
}
await context.close();
server.close();
rmSync(profile, { recursive: true, force: true });
process.exit(failed);
