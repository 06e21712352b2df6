// The faces of the page's language in the browser: the start package holds the default language's fonts
// only, so the page must fetch the faces of any other language before the game starts. Opens the game in
// each language whose faces live elsewhere and checks that the first level comes up without an error
// line (a missing face is one) and that its font package was fetched first.
// Usage: node tests/web/language-fonts.mjs [SITE_DIR]   (default build/web/site); exit code 0 when it holds.
import fs from 'node:fs';
import path from 'node:path';

import {
  Failure, PHONE, isReadyAndStarted, launchOptions, loadPlaywright, runScript, siteDirFrom, waitInPage,
  watchPage,
} from './browser.mjs';
import { serve } from './server.mjs';

const START_SECONDS = 60;

async function main() {
  const site = siteDirFrom(process.argv[2]);
  const manifest = JSON.parse(fs.readFileSync(path.join(site, 'content.json'), 'utf8'));
  const languages = Object.entries(manifest.fontPackages || {});
  if (languages.length === 0) throw new Failure('content.json names no font packages');
  const chromium = await loadPlaywright();
  const server = await serve(site, 0);
  const browser = await chromium.launch(launchOptions());
  try {
    for (const [language, fontPackage] of languages) {
      const context = await browser.newContext({ ...PHONE, locale: language });
      const page = await context.newPage();
      const watch = watchPage(page);
      const fetched = [];
      page.on('request', (request) => fetched.push(new URL(request.url()).pathname.slice(1)));
      await page.goto(`http://127.0.0.1:${server.address().port}/?trace=1`);
      await waitInPage(page, watch, `the first level in "${language}"`, START_SECONDS, isReadyAndStarted);
      // The first lines of the level (its number, the tap hint) are drawn by now.
      await page.waitForTimeout(1000);
      watch.throwIfErrors();
      const packageAt = fetched.indexOf(`${fontPackage}.data`);
      if (packageAt < 0) throw new Failure(`"${language}": ${fontPackage}.data was never fetched`);
      if (packageAt > fetched.indexOf('pencilbox.wasm'))
        throw new Failure(`"${language}": ${fontPackage}.data came after the game code`);
      console.log(`PASS "${language}" (the browser's language): ${fontPackage} fetched before the game, ` +
                  'no error while the first level came up');
      await context.close();
    }
  } finally {
    await browser.close();
    server.close();
  }
}

await runScript('language fonts test', main);
