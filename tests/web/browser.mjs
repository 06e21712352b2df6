// What the phone test and the size figures share: the emulated phone, the browser, the page's watch for
// errors and the bounded waits on the page's `window.pencilbox`.
import fs from 'node:fs';
import path from 'node:path';

export const REPO_ROOT = path.resolve(new URL('.', import.meta.url).pathname, '../..');
export const DEFAULT_SITE = path.join(REPO_ROOT, 'build/web/site');

const CHROMIUM = process.env.PENCILBOX_CHROMIUM || '/usr/bin/chromium';
// Headless machines have no GPU: WebGL2 runs on the software renderer.
const CHROMIUM_FLAGS = [
  '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required',
];

export const PHONE = {
  viewport: { width: 360, height: 640 },
  deviceScaleFactor: 2,
  isMobile: true,
  hasTouch: true,
  userAgent:
    'Mozilla/5.0 (Linux; Android 13; Mobile) AppleWebKit/537.36 (KHTML, like Gecko) ' +
    'Chrome/120.0.0.0 Mobile Safari/537.36',
};

export class Failure extends Error {}

// The site folder from the command line (default build/web/site), checked to hold a page.
export function siteDirFrom(argument) {
  const site = path.resolve(argument || DEFAULT_SITE);
  if (!fs.existsSync(path.join(site, 'index.html')))
    throw new Failure(`no index.html in ${site}: build the site first (tools/build-web.sh) or name its folder`);
  return site;
}

// An npm package of tests/web/node_modules, with a clear word when it has not been installed.
export async function loadPackage(name) {
  try {
    return await import(name);
  } catch (error) {
    if (error.code !== 'ERR_MODULE_NOT_FOUND') throw error;
    const folder = path.relative(process.cwd(), path.join(REPO_ROOT, 'tests/web')) || '.';
    throw new Failure(`the npm package ${name} is missing: run (cd ${folder} && npm ci)`);
  }
}

export async function loadPlaywright() {
  return (await loadPackage('playwright-core')).chromium;
}

// How to start Debian's browser, headless.
export function launchOptions() {
  if (!fs.existsSync(CHROMIUM)) throw new Failure(`no browser at ${CHROMIUM}: apt-get install chromium`);
  return { executablePath: CHROMIUM, headless: true, args: CHROMIUM_FLAGS };
}

// A phone's browser with a persistent profile: what the page stores there survives closing the browser.
export async function launchPhone(chromium, profileDir) {
  return chromium.launchPersistentContext(profileDir, { ...launchOptions(), ...PHONE });
}

// Collects what must fail a run: the game's own error lines on the console and uncaught page errors.
// Everything else on the console is kept for the failure report.
export function watchPage(page) {
  const watch = { errors: [], console: [] };
  page.on('console', (message) => {
    const where = message.location()?.url;
    const line = `[console.${message.type()}] ${message.text()}${where ? ` (${where})` : ''}`;
    watch.console.push(line);
    const isError = message.type() === 'error' || message.type() === 'warning';
    if (isError && message.text().startsWith('pencilbox:')) watch.errors.push(line);
  });
  page.on('pageerror', (error) => watch.errors.push(`[page error] ${error.message}`));
  page.on('response', (response) => {
    if (response.status() >= 400) watch.console.push(`[network] ${response.status()} ${response.url()}`);
  });
  page.on('requestfailed', (request) =>
    watch.console.push(`[network] failed ${request.url()}: ${request.failure()?.errorText}`));
  watch.throwIfErrors = () => {
    if (watch.errors.length) throw new Failure(`the page reported errors:\n  ${watch.errors.join('\n  ')}`);
  };
  return watch;
}

// What the page's `window.pencilbox` holds now, for failure reports.
export async function pageSummary(page) {
  try {
    return await page.evaluate(() => {
      const pb = window.pencilbox;
      if (!pb) return 'window.pencilbox is missing';
      const events = pb.events || [];
      const last = events.slice(-12).map((line) => JSON.stringify(line)).join('\n    ');
      return `ready=${pb.ready} state=${JSON.stringify(pb.state)} events=${events.length}, the last:\n    ${last}`;
    });
  } catch (error) {
    return `the page cannot be read: ${error.message}`;
  }
}

// Waits until `predicate(arg)` holds in the page, polling; fails with `what` after `seconds`, and at
// once when the page reports an error meanwhile.
export async function waitInPage(page, watch, what, seconds, predicate, arg) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    watch.throwIfErrors();
    let holds = false;
    try {
      holds = await page.evaluate(predicate, arg);
    } catch (error) {
      if (!/Execution context was destroyed|navigation/i.test(error.message)) throw error;
    }
    if (holds) return;
    if (Date.now() > deadline) throw new Failure(`${what}: not within ${seconds} s`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

// Page-side predicates on the trace: a line of `service` with `event` (and `path`, when given).
export const hasTraceEvent = ({ service, event, path }) =>
  !!window.pencilbox &&
  window.pencilbox.events.some(
    (line) => line.service === service && line.event === event && (path === undefined || line.path === path));
export const isReadyAndStarted = () =>
  !!window.pencilbox &&
  window.pencilbox.ready === true &&
  window.pencilbox.events.some((line) => line.service === 'classic' && line.event === 'OnStartPath');

// Runs a script's `main`; a failure prints `name: ` and its message (its stack when it is not a Failure)
// and exits with 1.
export async function runScript(name, main) {
  try {
    await main();
  } catch (error) {
    console.error(`${name}: ${error instanceof Failure ? error.message : error.stack}`);
    process.exit(1);
  }
}
