// The browser's figures of the web build, one line each with its goal: the content fetched before the
// first level can be played, the time from navigation to the first interactive frame, the page's heap
// while the bot plays and the gaps between animation frames after the first interactive frame
// (frame-gaps.mjs, which also names each long gap when run on its own).
// Usage: node tests/web/measure.mjs [SITE_DIR]   (tools/web-sizes.sh runs it after the file sizes)
import {
  Failure, PHONE, isReadyAndStarted, launchOptions, loadPlaywright, runScript, siteDirFrom, waitInPage, watchPage,
} from './browser.mjs';
import { LONG_GAP_MS, recordPlay } from './frame-gaps.mjs';
import { serve } from './server.mjs';

const KB = 1024;
const MB = 1024 * 1024;
const CONTENT_GOAL = 300 * KB;
const HEAP_GOAL = 64 * MB;
const PLAY_SECONDS = 20;
const FIRST_LEVEL_SECONDS = 60;
const GAME_CODE = /\/pencilbox\.(js|wasm)$/;
const INTERACTIVE_RUNS = 5;

function figureLine(name, value, unit, goal, note = '') {
  const scale = unit === 'MB' ? MB : KB;
  const parts = [`${name.padEnd(34)} ${(value / scale).toFixed(1).padStart(9)} ${unit}`];
  if (goal !== undefined) parts.push(`goal ${goal / scale} ${unit}  ${value <= goal ? 'ok' : 'over'}`);
  if (note) parts.push(`(${note})`);
  return parts.join('  ');
}

// Notes, from the first animation frame on, when the trace first shows a path started (the moment the
// first level can be played) and when the page is also ready (the first interactive frame: the later of
// the two). Times count from navigation. Runs in the page before any of its own scripts.
function noteFirstStartPath() {
  performance.setResourceTimingBufferSize(100000);
  const look = () => {
    const events = window.pencilbox?.events;
    if (window.firstStartPathAt === undefined &&
        events?.some((line) => line.service === 'classic' && line.event === 'OnStartPath'))
      window.firstStartPathAt = performance.now();
    if (window.firstStartPathAt !== undefined && window.pencilbox?.ready === true)
      window.firstInteractiveAt = performance.now();
    else
      requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
}

async function firstLevelContent(browser, base) {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  const watch = watchPage(page);
  await page.addInitScript(noteFirstStartPath);
  await page.goto(`${base}?trace=1`);
  await waitInPage(page, watch, 'the first level comes up', FIRST_LEVEL_SECONDS,
                   () => window.firstStartPathAt !== undefined);
  const files = await page.evaluate(() => performance.getEntriesByType('resource')
      .filter((entry) => entry.responseEnd <= window.firstStartPathAt && !(entry.responseStatus >= 400))
      .map((entry) => ({
        name: new URL(entry.name).pathname, raw: entry.decodedBodySize, sent: entry.encodedBodySize,
      })));
  await context.close();
  return files.filter((file) => !GAME_CODE.test(file.name));
}

// Milliseconds from navigation to the first interactive frame, each run in a fresh context (no cache).
async function timesToInteractive(browser, base) {
  const times = [];
  for (let run = 0; run < INTERACTIVE_RUNS; ++run) {
    const context = await browser.newContext(PHONE);
    const page = await context.newPage();
    const watch = watchPage(page);
    await page.addInitScript(noteFirstStartPath);
    await page.goto(`${base}?trace=1`);
    await waitInPage(page, watch, 'the first level takes input', FIRST_LEVEL_SECONDS,
                     () => window.firstInteractiveAt !== undefined);
    times.push(await page.evaluate(() => window.firstInteractiveAt));
    await context.close();
  }
  return times;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function heapWhilePlaying(browser, base) {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  const watch = watchPage(page);
  await page.goto(`${base}?autoplay=1&trace=1`);
  await waitInPage(page, watch, 'the bot starts playing', FIRST_LEVEL_SECONDS, isReadyAndStarted);
  await page.waitForTimeout(PLAY_SECONDS * 1000);
  watch.throwIfErrors();
  const cdp = await context.newCDPSession(page);
  const { usedSize } = await cdp.send('Runtime.getHeapUsage');
  const wasmBytes = await page.evaluate(
    () => globalThis.wasmMemory?.buffer.byteLength ?? globalThis.Module?.HEAP8?.buffer.byteLength ?? null);
  const levels = await page.evaluate(
    () => window.pencilbox.events.filter((l) => l.service === 'classic' && l.event === 'OnLevelWon').length);
  await context.close();
  return { usedSize, wasmBytes, levels };
}

async function main() {
  const site = siteDirFrom(process.argv[2]);
  const chromium = await loadPlaywright();
  const server = await serve(site, 0);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch(launchOptions());
  try {
    const files = await firstLevelContent(browser, base);
    const raw = files.reduce((sum, file) => sum + file.raw, 0);
    const sent = files.reduce((sum, file) => sum + file.sent, 0);
    const names = files.map((file) => file.name.replace(/^\//, '')).join(' ') || 'none';
    console.log(figureLine('first-level content', raw, 'KB', CONTENT_GOAL,
                           `${(sent / KB).toFixed(1)} KB sent; fetched before the first OnStartPath: ${names}`));
    const times = await timesToInteractive(browser, base);
    console.log(`${'time to first interactive frame'.padEnd(34)} ${median(times).toFixed(0).padStart(9)} ms` +
                `  (median of ${times.length} fresh contexts, headless chromium: ` +
                `${times.map((time) => time.toFixed(0)).join(' ')} ms)`);
    const heap = await heapWhilePlaying(browser, base);
    console.log(figureLine('JS heap while playing', heap.usedSize, 'MB', HEAP_GOAL,
                           `Runtime.getHeapUsage after ${PLAY_SECONDS} s of bot play; levels won: ${heap.levels}`));
    if (heap.wasmBytes !== null)
      console.log(figureLine('wasm memory while playing', heap.wasmBytes, 'MB', undefined, 'the linear memory'));
    // Headless software rendering is slow: these are reported against the goal, never failed on.
    const gaps = await recordPlay(browser, base);
    const verdict = (ok) => (ok ? 'ok' : 'over');
    const longestGap = gaps.long.filter((gap) => gap.afterStart).sort((a, b) => b.ms - a.ms)[0];
    console.log(`${'longest frame gap after start'.padEnd(34)} ${gaps.longest.toFixed(0).padStart(9)} ms` +
                `  goal ${LONG_GAP_MS} ms  ${verdict(gaps.longest <= LONG_GAP_MS)}  (after the first interactive ` +
                `frame, bot play to 30 s from navigation, ${gaps.levels} levels won` +
                `${longestGap ? `; it was: ${longestGap.name}` : ''})`);
    console.log(`${'frame gap p99 after start'.padEnd(34)} ${gaps.p99.toFixed(0).padStart(9)} ms` +
                `  (median ${gaps.median.toFixed(1)} ms over ${gaps.frames} gaps)`);
    console.log(`${`frame gaps over ${LONG_GAP_MS} ms after start`.padEnd(34)} ${String(gaps.over).padStart(9)}` +
                `     goal 0  ${verdict(gaps.over === 0)}  (node tests/web/frame-gaps.mjs names each)`);
  } finally {
    await browser.close();
    server.close();
  }
}

await runScript('web sizes', main);
