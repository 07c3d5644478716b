// tests/web/bench.mjs -- frames a second of the web build in Debian's
// chromium, headless, WebGL 2 on SwiftShader, at 1280 x 720: the timedemo
// at the default view (?timedemo=2) in each line style, its report as the
// page prints it (wall p50 is the median frame, in milliseconds). A
// measurement, not a test; the README gives its figures.
//   node tests/web/bench.mjs DIR              (DIR: scripts/package.sh web's)
//   taskset -c 0,1 node tests/web/bench.mjs DIR   on two cores, as CI has
import { rmSync } from 'node:fs';
import { launchChromium, servePage } from './page.mjs';

const dir = process.argv[2];
if (!dir) {
  console.error('usage: node tests/web/bench.mjs DIR');
  process.exit(2);
}
const { origin, server } = await servePage(dir);
const { context, profile } = await launchChromium({ width: 1280, height: 720 });
for (const style of ['aliased', 'smooth']) {
  const page = await context.newPage();
  let report = '';
  page.on('console', (m) => { if (m.text().startsWith('timedemo:')) report = m.text(); });
  await page.goto(origin + '?timedemo=2&lines=' + style);
  await page.waitForFunction(() => window.mirazhulFrames >= 120, null, { timeout: 900000, polling: 500 });
  while (!report) await page.waitForTimeout(200);
  const median = parseFloat(report.match(/wall p50=([0-9.]+)/)[1]);
  console.log(`${style}: ${median.toFixed(1)} ms a frame (median), ${(1000 / median).toFixed(1)} frames a second`);
  console.log('  ' + report);
  await page.close();
}
await context.close();
server.close();
rmSync(profile, { recursive: true, force: true });
