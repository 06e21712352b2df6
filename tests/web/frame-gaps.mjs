// The gaps between animation frames while the bot plays, from navigation on: the longest one after the
// first interactive frame, the 99th percentile and the count over 50 ms (tools/web-sizes.sh prints them
// through measure.mjs), and, run on its own, every long gap with what happened in it: the game's trace
// events, its console lines, the content that arrived and the spans the game marks in the page's
// performance timeline (content-rest.data's files being created, asset loads).
// With --profile, the page runs under the CDP sampling profiler and each long gap lists the functions it
// spent its time in (a site linked with --profiling-funcs names the game's own).
// Usage: node tests/web/frame-gaps.mjs [SITE_DIR] [--seconds N] [--query Q] [--profile]
//        (default build/web/site and 30 s of `autoplay=1&trace=1`)
import { launchOptions, loadPlaywright, runScript, siteDirFrom, waitInPage, watchPage, PHONE } from './browser.mjs';
import { serve } from './server.mjs';

export const LONG_GAP_MS = 50;
const PLAY_SECONDS = 30;
const FIRST_LEVEL_SECONDS = 60;
// A span or long task shorter than this is left out of a gap's name.
const NAMED_SPAN_MS = 8;
// Functions listed for each long gap with --profile, by the samples they are on the stack of.
const PROFILE_FUNCTIONS = 12;

// Runs in the page before its own scripts: every animation frame's time, the trace events and console
// lines with the time they appeared, the long tasks, and the first interactive frame (the first frame
// with the trace's first OnStartPath and `window.pencilbox.ready`).
function recordFrames() {
  performance.setResourceTimingBufferSize(100000);
  const record = window.pencilboxFrames = { frames: [], events: [], lines: [], longTasks: [] };
  for (const kind of ['log', 'warn', 'error']) {
    const original = console[kind].bind(console);
    console[kind] = (...parts) => {
      record.lines.push({ at: performance.now(), text: parts.join(' ').slice(0, 160) });
      original(...parts);
    };
  }
  try {
    new PerformanceObserver((list) => {
      for (const task of list.getEntries()) record.longTasks.push({ at: task.startTime, ms: task.duration });
    }).observe({ type: 'longtask', buffered: true });
  } catch (error) { /* a browser without long tasks: the gaps are still measured */ }
  // A page the game opens (the store, after the bot rates the game) comes in front: the browser then
  // slows the game's hidden tab to about a frame a second, which is not the game's doing.
  const open = window.open.bind(window);
  window.open = (...parts) => {
    record.leftAt ??= performance.now();
    return open(...parts);
  };
  let eventsSeen = 0;
  const onFrame = (time) => {
    record.frames.push(time);
    const events = window.pencilbox?.events ?? [];
    for (; eventsSeen < events.length; ++eventsSeen) {
      const line = events[eventsSeen];
      record.events.push({ at: time, text: `${line.service ?? line.window}.${line.event}` });
    }
    if (record.firstInteractiveAt === undefined && window.pencilbox?.ready === true &&
        events.some((line) => line.service === 'classic' && line.event === 'OnStartPath'))
      record.firstInteractiveAt = time;
    requestAnimationFrame(onFrame);
  };
  requestAnimationFrame(onFrame);
}

// What the page recorded, with the marks, measures and content files of its performance timeline.
function collect() {
  const record = window.pencilboxFrames;
  const spans = performance.getEntriesByType('measure').map((entry) => ({
    at: entry.startTime, ms: entry.duration, text: entry.name,
  }));
  const arrivals = performance.getEntriesByType('resource')
      .filter((entry) => /\.(data|js|wasm|json)$/.test(new URL(entry.name).pathname))
      .map((entry) => ({ at: entry.responseEnd, text: `${new URL(entry.name).pathname.slice(1)} arrived` }));
  return { ...record, spans, arrivals };
}

const percentile = (sorted, fraction) =>
  sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor(fraction * sorted.length))] : 0;

// What happened between two frames: the things that appeared, the spans and long tasks that overlap it.
function nameGap(record, from, to) {
  const within = (item) => item.at > from && item.at <= to;
  const overlaps = (item) => item.ms >= NAMED_SPAN_MS && item.at < to && item.at + item.ms > from;
  const names = [
    ...record.spans.filter(overlaps).map((span) => `${span.text} ${span.ms.toFixed(0)} ms`),
    ...record.events.filter(within).map((event) => event.text),
    ...record.arrivals.filter(within).map((arrival) => arrival.text),
    ...record.lines.filter(within).map((line) => `"${line.text}"`),
    ...record.longTasks.filter(overlaps).map((task) => `task ${task.ms.toFixed(0)} ms`),
  ];
  return [...new Set(names)].join('; ') || 'nothing named';
}

// The gaps of a page recorded by recordFrames: every one after the first interactive frame, its figures,
// and the long ones (over LONG_GAP_MS, before or after the first interactive frame) with their names.
export function analyse(record) {
  const gaps = [];
  for (let i = 1; i < record.frames.length; ++i)
    gaps.push({ from: record.frames[i - 1], to: record.frames[i], ms: record.frames[i] - record.frames[i - 1] });
  const start = record.firstInteractiveAt ?? Infinity;
  const inFront = (gap) => record.leftAt === undefined || gap.to <= record.leftAt;
  const playing = gaps.filter((gap) => gap.from >= start && inFront(gap));
  const sorted = playing.map((gap) => gap.ms).sort((a, b) => a - b);
  const long = gaps.filter((gap) => gap.ms > LONG_GAP_MS && inFront(gap))
      .map((gap) => ({ ...gap, afterStart: gap.from >= start, name: nameGap(record, gap.from, gap.to) }));
  return {
    firstInteractiveAt: record.firstInteractiveAt,
    leftAt: record.leftAt,
    frames: playing.length,
    longest: sorted.at(-1) ?? 0,
    median: percentile(sorted, 0.5),
    p99: percentile(sorted, 0.99),
    over: sorted.filter((ms) => ms > LONG_GAP_MS).length,
    long,
  };
}

// Where the samples between two page times went: the functions they were in ("self") and the game's own
// functions on their stacks, each with its share of the samples ("(idle)" is the page waiting).
function heaviestFunctions(profile, offsetMs, from, to) {
  const parentOf = new Map();
  const byId = new Map(profile.nodes.map((node) => [node.id, node]));
  for (const node of profile.nodes) for (const child of node.children ?? []) parentOf.set(child, node.id);
  const nameOf = (id) => {
    const { functionName, url } = byId.get(id).callFrame;
    return functionName || `(anonymous ${url ? url.split('/').pop() : 'code'})`;
  };
  // The frame loop's own wrappers are on the stack of every frame.
  const isGameFunction = (name) => name.startsWith('pb::') && !/OnAnimationFrame|RunInBrowser/.test(name);
  const self = new Map(), within = new Map();
  const add = (map, name) => map.set(name, (map.get(name) ?? 0) + 1);
  let time = profile.startTime / 1000 - offsetMs, samples = 0;
  profile.samples.forEach((id, i) => {
    time += profile.timeDeltas[i] / 1000;
    if (time <= from || time > to) return;
    ++samples;
    add(self, nameOf(id));
    const seen = new Set();
    for (let node = id; node !== undefined; node = parentOf.get(node)) {
      const name = nameOf(node);
      if (isGameFunction(name) && !seen.has(name)) seen.add(name), add(within, name);
    }
  });
  const top = (map, count) => [...map].sort((a, b) => b[1] - a[1]).slice(0, count)
      .map(([name, hits]) => `${name.slice(0, 90)} ${Math.round((100 * hits) / Math.max(1, samples))}%`);
  return [`self: ${top(self, 5).join(', ')}`, `in: ${top(within, PROFILE_FUNCTIONS).join(', ')}`];
}

// Opens the page in a fresh context with the bot playing and records it for `seconds` from navigation.
export async function recordPlay(browser, base,
                                 { seconds = PLAY_SECONDS, query = 'autoplay=1&trace=1', profile = false } = {}) {
  const context = await browser.newContext(PHONE);
  try {
    const page = await context.newPage();
    const watch = watchPage(page);
    await page.addInitScript(recordFrames);
    let cdp = null;
    if (profile) {
      cdp = await context.newCDPSession(page);
      await cdp.send('Profiler.enable');
      await cdp.send('Profiler.setSamplingInterval', { interval: 500 });
      await cdp.send('Profiler.start');
    }
    const navigated = Date.now();
    await page.goto(`${base}?${query}`);
    await waitInPage(page, watch, 'the first level takes input', FIRST_LEVEL_SECONDS,
                     () => window.pencilboxFrames.firstInteractiveAt !== undefined);
    await page.waitForTimeout(Math.max(0, seconds * 1000 - (Date.now() - navigated)));
    watch.throwIfErrors();
    const record = await page.evaluate(collect);
    const levels = record.events.filter((event) => event.text === 'classic.OnLevelWon').length;
    // The game's marked spans by kind: "pencilbox content-rest: N files", "pencilbox load levels/classic/*".
    const spans = {};
    for (const span of record.spans) {
      const kind = span.text.replace(/\d+/g, 'N').replace(/^(pencilbox load .*\/)[^/]+$/, '$1*');
      const entry = (spans[kind] ??= { count: 0, totalMs: 0, longestMs: 0 });
      entry.count += 1;
      entry.totalMs += span.ms;
      entry.longestMs = Math.max(entry.longestMs, span.ms);
    }
    const result = { ...analyse(record), levels, spans };
    if (cdp) {
      // The profiler counts microseconds of the monotonic clock, the page milliseconds from its time
      // origin: the two are matched at the profile's end (within a round trip to the page).
      const { profile: samples } = await cdp.send('Profiler.stop');
      const pageNow = (await cdp.send('Runtime.evaluate', { expression: 'performance.now()' })).result.value;
      const offsetMs = samples.endTime / 1000 - pageNow;
      for (const gap of result.long) gap.functions = heaviestFunctions(samples, offsetMs, gap.from, gap.to);
    }
    return result;
  } finally {
    await context.close();
  }
}

async function main() {
  const options = process.argv.slice(2);
  const valueOf = (name) => {
    const at = options.indexOf(name);
    return at >= 0 ? options.splice(at, 2)[1] : undefined;
  };
  const seconds = Number(valueOf('--seconds') ?? PLAY_SECONDS);
  const query = valueOf('--query');
  const profile = options.includes('--profile');
  if (profile) options.splice(options.indexOf('--profile'), 1);
  const site = siteDirFrom(options[0]);
  const chromium = await loadPlaywright();
  const server = await serve(site, 0);
  const browser = await chromium.launch(launchOptions());
  try {
    const result = await recordPlay(browser, `http://127.0.0.1:${server.address().port}/`,
                                    { seconds, profile, ...(query ? { query } : {}) });
    console.log(`first interactive frame at ${result.firstInteractiveAt.toFixed(0)} ms; after it ` +
                `${result.frames} gaps, median ${result.median.toFixed(1)} ms, p99 ${result.p99.toFixed(1)} ms, ` +
                `longest ${result.longest.toFixed(1)} ms, ${result.over} over ${LONG_GAP_MS} ms; ` +
                `levels won: ${result.levels}` +
                (result.leftAt !== undefined
                  ? `; the game opened a page at ${result.leftAt.toFixed(0)} ms: the frames after it are a ` +
                    'background tab\'s, not counted'
                  : ''));
    for (const gap of result.long)
      console.log(`  ${gap.afterStart ? ' ' : '*'} at ${gap.from.toFixed(0).padStart(6)} ms ` +
                  `${gap.ms.toFixed(0).padStart(4)} ms: ${gap.name}` +
                  (gap.functions ? `\n        ${gap.functions.join('\n        ')}` : ''));
    if (result.long.some((gap) => !gap.afterStart)) console.log('  (* before the first interactive frame)');
    for (const [kind, span] of Object.entries(result.spans).sort((a, b) => b[1].longestMs - a[1].longestMs))
      console.log(`spans "${kind}": ${span.count}, ${span.totalMs.toFixed(0)} ms in all, the longest ` +
                  `${span.longestMs.toFixed(1)} ms`);
  } finally {
    await browser.close();
    server.close();
  }
}

if (import.meta.url === `file://${process.argv[1]}`) await runScript('frame gaps', main);
