// A broken level file in the browser: the page's copy of the first classic level is cut in half on its
// way from the server. The game must say so in its error log (the console) and keep running, as the
// desktop game does; the JSON library's error must never abort the page.
// Usage: node tests/web/broken-level.mjs [SITE_DIR]   (default build/web/site); exit code 0 when it holds.
import fs from 'node:fs';
import path from 'node:path';

import {
  Failure, PHONE, launchOptions, loadPlaywright, runScript, siteDirFrom, waitInPage,
} from './browser.mjs';
import { serve } from './server.mjs';

const START_SECONDS = 60;
// Frames the game must go on drawing after it has reported the level.
const FRAMES_AFTER = 30;

// The package holding `file` (a path under /content) and its byte range in the package's .data, from
// the site's table of packages.
function locate(site, file) {
  const manifest = JSON.parse(fs.readFileSync(path.join(site, 'content.json'), 'utf8'));
  for (const { name, files } of manifest.packages) {
    const entry = files.find((candidate) => candidate.path === file);
    if (entry) return { name, start: entry.start, end: entry.end };
  }
  throw new Failure(`no content package holds ${file}`);
}

function firstLevelFile(site) {
  const list = locate(site, 'levels/classic.json');
  const bytes = fs.readFileSync(path.join(site, `${list.name}.data`)).subarray(list.start, list.end);
  return `${JSON.parse(bytes.toString('utf8')).listOfLevels[0]}.json`;
}

async function main() {
  const site = siteDirFrom(process.argv[2]);
  const level = firstLevelFile(site);
  const where = locate(site, level);
  const chromium = await loadPlaywright();
  const server = await serve(site, 0);
  const browser = await chromium.launch(launchOptions());
  try {
    const context = await browser.newContext(PHONE);
    const page = await context.newPage();
    const errors = [];
    const pageErrors = [];
    page.on('console', (message) => {
      if (message.type() === 'error') errors.push(message.text());
    });
    page.on('pageerror', (error) => pageErrors.push(error.message));
    // The level's second half becomes spaces: the file stays the same size, so the package still fits
    // its table, and its JSON ends in the middle of an object.
    await page.route(`**/${where.name}.data`, async (route) => {
      const response = await route.fetch();
      const body = Buffer.from(await response.body());
      body.fill(0x20, where.start + Math.floor((where.end - where.start) / 2), where.end);
      await route.fulfill({ response, body, headers: { ...response.headers(), 'content-encoding': 'identity' } });
    });
    await page.goto(`http://127.0.0.1:${server.address().port}/?trace=1`);
    const watch = { throwIfErrors: () => {
      if (pageErrors.length) throw new Failure(`the page failed: ${pageErrors.join('; ')}`);
    } };
    await page.exposeFunction('pencilboxErrorSeen', () => errors.some((line) => line.includes(level)));
    await waitInPage(page, watch, `the error log names ${level}`, START_SECONDS,
                     async () => window.pencilboxErrorSeen());
    // Still running: animation frames keep coming, and nothing has stopped the game meanwhile.
    const framesSeen = await page.evaluate((frames) => new Promise((resolve) => {
      let seen = 0;
      const next = () => (++seen >= frames ? resolve(seen) : requestAnimationFrame(next));
      requestAnimationFrame(next);
    }), FRAMES_AFTER);
    watch.throwIfErrors();
    const aborted = errors.find((line) => line.startsWith('pencilbox: aborted'));
    if (aborted) throw new Failure(`the page aborted: ${aborted}`);
    if (await page.evaluate(() => document.querySelector('.failed') !== null))
      throw new Failure('the page shows its failure message');
    const line = errors.find((text) => text.includes(level));
    console.log(`PASS a broken ${level} is reported and the game runs on (${framesSeen} frames): ${line}`);
    await context.close();
  } finally {
    await browser.close();
    server.close();
  }
}

await runScript('broken level test', main);
