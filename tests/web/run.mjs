// The web build played on an emulated phone: the first level comes up, a held finger draws the first
// line, the bot wins the level, and the progress survives a reload and a browser restart.
// Usage: node tests/web/run.mjs [SITE_DIR] [--keep]   (default build/web/site); exit code 0 when every step
// passes. The screenshots and the profile are kept when a step fails, or always with --keep.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import {
  Failure, PHONE, hasTraceEvent, isReadyAndStarted, launchPhone, loadPackage, loadPlaywright, pageSummary,
  siteDirFrom, waitInPage, watchPage,
} from './browser.mjs';
import { serve } from './server.mjs';

// Bounds on each wait, generous for a slow machine; a healthy run takes a fraction of each.
const FIRST_LEVEL_SECONDS = 60;  // download, compile, first content and first frame
const SETTLE_SECONDS = 15;
const LEVEL_WON_SECONDS = 120;
const RELOAD_SECONDS = 45;
const STATE_SECONDS = 5;  // from a level's start until its stored progress is on the page

// A finger held at the middle of the screen finishes the first line within this time (a few seconds).
const HOLD_SECONDS = 20;
// The picture sits in the middle of the screen: this band of rows holds the first line and none of the
// interface's buttons at the top or the tap-to-start hint low in the middle.
const BAND = { top: 1 / 4, bottom: 11 / 20 };
// A pixel further than this from the paper's colour (the sum of the channels' differences) is drawn on:
// the line, whatever its colour, and the pencil that draws it.
const INK_DISTANCE = 90;
// The least number of pixels the first line must add to the band's ink: at device pixel ratio 2 it covers
// tens of thousands; the pencil has left the screen by then.
const MIN_DRAWN_PIXELS = 3000;
// At rest, a few pixels may still flicker (a fading effect, the software renderer's rounding); a picture
// that changes by more than this in half a second is still moving.
const AT_REST_PIXELS = 40;

const options = process.argv.slice(2);
const keep = options.includes('--keep');
const siteArgument = options.find((option) => !option.startsWith('--'));
let outDir = null;  // screenshots and the browser profile
let step = 'start-up';

function stepPassed(what, detail = '') {
  console.log(`PASS ${what}${detail ? ': ' + detail : ''}`);
}

let PNG;  // pngjs, loaded with the browser

// The most common colour of the band: the paper the picture is drawn on.
function paperOf(image) {
  const seen = new Map();
  let paper = 0;
  for (let y = Math.floor(image.height * BAND.top); y < Math.floor(image.height * BAND.bottom); y += 4)
    for (let x = 0; x < image.width; x += 4) {
      const at = (y * image.width + x) * 4;
      const colour = (image.data[at] << 16) | (image.data[at + 1] << 8) | image.data[at + 2];
      const times = (seen.get(colour) || 0) + 1;
      seen.set(colour, times);
      if (times > (seen.get(paper) || 0)) paper = colour;
    }
  return [paper >> 16, (paper >> 8) & 255, paper & 255];
}

// Which pixels of the band are drawn on: one flag per pixel.
function inkInBand(image, paper) {
  const top = Math.floor(image.height * BAND.top);
  const bottom = Math.floor(image.height * BAND.bottom);
  const ink = new Uint8Array((bottom - top) * image.width);
  for (let y = top; y < bottom; ++y)
    for (let x = 0; x < image.width; ++x) {
      const at = (y * image.width + x) * 4;
      const [r, g, b] = [image.data[at], image.data[at + 1], image.data[at + 2]];
      const distance = Math.abs(r - paper[0]) + Math.abs(g - paper[1]) + Math.abs(b - paper[2]);
      ink[(y - top) * image.width + x] = distance > INK_DISTANCE ? 1 : 0;
    }
  return ink;
}

const count = (flags) => flags.reduce((sum, flag) => sum + flag, 0);
const changedInk = (a, b) => a.reduce((sum, flag, i) => sum + (flag !== b[i] ? 1 : 0), 0);

async function canvasShot(page, name) {
  const bytes = await page.locator('#canvas').screenshot({ path: path.join(outDir, `${name}.png`) });
  return PNG.sync.read(bytes);
}

async function checkCanvasSize(page) {
  const size = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    if (!canvas) return null;
    const box = canvas.getBoundingClientRect();
    return { css: [box.width, box.height], backing: [canvas.width, canvas.height], ratio: devicePixelRatio };
  });
  if (!size) throw new Failure('the page has no element with id "canvas"');
  const { width, height } = PHONE.viewport;
  const scale = PHONE.deviceScaleFactor;
  if (size.css[0] !== width || size.css[1] !== height)
    throw new Failure(`the canvas's CSS size is ${size.css.join(' x ')}, not the page's ${width} x ${height}`);
  if (size.backing[0] !== width * scale || size.backing[1] !== height * scale)
    throw new Failure(`the canvas's backing store is ${size.backing.join(' x ')}, not ` +
                      `${width * scale} x ${height * scale} (CSS size x devicePixelRatio ${size.ratio})`);
  return `${size.css.join(' x ')} CSS px, ${size.backing.join(' x ')} backing store`;
}

// Waits until the band stays the same for half a second without a touch: the level's entrance, or the
// pencil's leaving, is over and nothing draws by itself. Returns the band's ink then.
async function settledInk(page, watch, name, paper) {
  const deadline = Date.now() + SETTLE_SECONDS * 1000;
  let previous = inkInBand(await canvasShot(page, name), paper);
  for (;;) {
    await page.waitForTimeout(500);
    watch.throwIfErrors();
    const current = inkInBand(await canvasShot(page, name), paper);
    const changed = changedInk(previous, current);
    if (changed <= AT_REST_PIXELS) return current;
    if (Date.now() > deadline)
      throw new Failure(`the picture keeps changing without a touch (${changed} pixels in the ` +
                        `last half second), so a drawn line cannot be told apart`);
    previous = current;
  }
}

// Holds a finger at `point` until the first path is finished (or the time is up), then lifts it.
async function holdFingerThroughFirstPath(context, page, watch, point) {
  const cdp = await context.newCDPSession(page);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
  try {
    await waitInPage(page, watch, 'a held finger finishes the first line', HOLD_SECONDS, hasTraceEvent,
                     { service: 'classic', event: 'OnPathCompleted', path: 0 });
  } finally {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await cdp.detach();
  }
}

async function openPage(context, url) {
  const page = context.pages()[0] || (await context.newPage());
  const watch = watchPage(page);
  await page.goto(url);
  return { page, watch };
}

async function expectSecondLevel(page, watch, when) {
  await waitInPage(page, watch, `${when}: a classic level starts (OnLevelStarted)`, RELOAD_SECONDS,
                   hasTraceEvent, { service: 'classic', event: 'OnLevelStarted' });
  try {
    await waitInPage(page, watch, '', STATE_SECONDS, () => window.pencilbox.state?.LevelShow === 2);
  } catch (error) {
    if (!(error instanceof Failure) || watch.errors.length) throw error;
    const state = await page.evaluate(() => JSON.stringify(window.pencilbox.state));
    throw new Failure(`${when}: the level started with the stored progress ${state}, not "LevelShow" 2: ` +
                      'the won level was lost');
  }
  const state = await page.evaluate(() => window.pencilbox.state);
  stepPassed(`${when}: the second level started`, `state ${JSON.stringify(state)}`);
}

async function main() {
  const site = siteDirFrom(siteArgument);
  const chromium = await loadPlaywright();
  ({ PNG } = await loadPackage('pngjs'));
  outDir = fs.mkdtempSync(path.join(os.tmpdir(), 'pencilbox-web-test-'));
  const profileDir = path.join(outDir, 'profile');
  const server = await serve(site, 0);
  const base = `http://127.0.0.1:${server.address().port}/`;
  console.log(`site ${site} served at ${base}; screenshots and profile in ${outDir}`);
  let context;
  let current;
  try {
    step = 'first level';
    context = await launchPhone(chromium, profileDir);
    // Without the new-picture announcement, which a first run may open over the level.
    current = await openPage(context, `${base}?trace=1&set=gameplay_largeLevelsPresentationMode=0`);
    const started = Date.now();
    await waitInPage(current.page, current.watch, 'the first level comes up (ready and the first OnStartPath)',
                     FIRST_LEVEL_SECONDS, isReadyAndStarted);
    const canvas = await checkCanvasSize(current.page);
    stepPassed('the first level came up', `${Date.now() - started} ms after navigation; canvas ${canvas}`);

    step = 'held finger';
    const paper = paperOf(await canvasShot(current.page, 'before-hold'));
    const untouched = await settledInk(current.page, current.watch, 'before-hold', paper);
    const middle = { x: PHONE.viewport.width / 2, y: PHONE.viewport.height / 2 };
    await holdFingerThroughFirstPath(context, current.page, current.watch, middle);
    // The pencil leaves the screen while the colour buttons come up; the line stays.
    const held = await settledInk(current.page, current.watch, 'after-hold', paper);
    const drawn = count(held) - count(untouched);
    if (drawn < MIN_DRAWN_PIXELS)
      throw new Failure(`a hold at the middle of the screen through the first line added ${drawn} pixels of ink to the ` +
                        `picture, fewer than ${MIN_DRAWN_PIXELS}: the first line was not drawn ` +
                        `(see ${outDir}/before-hold.png and after-hold.png)`);
    current.watch.throwIfErrors();
    stepPassed('a held finger drew the first line',
               `${drawn} pixels of ink added (${count(untouched)} before, on paper rgb(${paper.join(', ')}))`);

    step = 'bot wins the first level';
    await current.page.goto(`${base}?autoplay=1&levels=1&trace=1`);
    const botStarted = Date.now();
    await waitInPage(current.page, current.watch, 'the bot wins the first level (OnLevelWon)', LEVEL_WON_SECONDS,
                     hasTraceEvent, { service: 'classic', event: 'OnLevelWon' });
    stepPassed('the bot won the first level', `${Date.now() - botStarted} ms after the reload`);
    await waitInPage(current.page, current.watch, 'the won level is stored ("LevelShow" 2)', RELOAD_SECONDS,
                     () => window.pencilbox?.state?.LevelShow === 2);

    step = 'reload';
    await current.page.goto(`${base}?trace=1`);
    await expectSecondLevel(current.page, current.watch, 'after a reload');

    step = 'browser restart';
    await context.close();
    context = await launchPhone(chromium, profileDir);
    current = await openPage(context, `${base}?trace=1`);
    await expectSecondLevel(current.page, current.watch, 'after a browser restart');
    current.watch.throwIfErrors();
  } catch (error) {
    if (current) {
      error.pageSummary = await pageSummary(current.page);
      error.consoleTail = current.watch.console.slice(-25);
    }
    throw error;
  } finally {
    if (context) await context.close().catch(() => {});
    server.close();
  }
}

try {
  await main();
  if (keep) console.log(`screenshots and the browser profile are in ${outDir}`);
  else fs.rmSync(outDir, { recursive: true, force: true });
  console.log('web test passed');
} catch (error) {
  console.error(`FAIL (${step}): ${error instanceof Failure ? error.message : error.stack}`);
  if (error.pageSummary) console.error(`  page: ${error.pageSummary}`);
  if (error.consoleTail?.length)
    console.error(`  console, the last lines:\n    ${error.consoleTail.join('\n    ')}`);
  if (outDir) console.error(`  screenshots and the browser profile are kept in ${outDir}`);
  process.exit(1);
}
